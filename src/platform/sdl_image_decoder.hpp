#pragma once
// Decodes PNG and JPEG files into GPU textures. Sharing and the "-x2"
// choice are the engine's Images cache; this only decodes, on the app's
// thread or, given worker threads, ahead on those.

#include <memory>

#include <SDL.h>

#include "engine/images.hpp"
#include "platform/picture_worker.hpp"

namespace tam::platform {

class SdlImageDecoder final : public engine::ImageDecoder {
public:
    // workers 0: every picture is decoded when it is asked for.
    explicit SdlImageDecoder(SDL_Renderer* renderer, int workers = 0);
    // Two on a machine with cores to spare, else one: the app's thread and
    // the software rasteriser's need the rest.
    [[nodiscard]] static int defaultWorkers();
    engine::TextureRef decode(const std::filesystem::path& file) override;

    [[nodiscard]] bool decodesAhead() const override { return worker_ != nullptr; }
    std::shared_ptr<engine::Texture> emptyTexture(int pixelWidth, int pixelHeight) override;
    void startDecode(int ticket, const std::filesystem::path& file) override;
    std::optional<Decoded> takeDecoded(double waitMs) override;
    bool fill(engine::Texture& texture, Pixels& pixels) override;
    [[nodiscard]] int reductionStep(const std::filesystem::path& file) const override;
    engine::TextureRef decodeReduced(const std::filesystem::path& file, int sixteenths) override;
    void startReduced(int ticket, const std::filesystem::path& file, int sixteenths) override;

private:
    SDL_Renderer* renderer_;
    std::unique_ptr<PictureWorker> worker_;
};

}  // namespace tam::platform
