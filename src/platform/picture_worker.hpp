#pragma once
// Threads that read and decode picture files into premultiplied pixels, so
// the app's thread only uploads them. Nothing here touches the renderer.

#include <filesystem>
#include <memory>
#include <optional>

#include <SDL.h>

#include "engine/images.hpp"
#include "platform/decode_worker.hpp"

namespace tam::platform {

// A decoded surface and the part of it worth uploading, freed with its
// owner on whichever thread drops it.
class SurfacePixels final : public engine::ImageDecoder::Pixels {
public:
    SurfacePixels(SDL_Surface* surface, const SDL_Rect& part, const engine::Bounds& opaque = {})
        : surface_(surface), part_(part), opaque_(opaque)
    {
    }
    SurfacePixels(const SurfacePixels&) = delete;
    SurfacePixels& operator=(const SurfacePixels&) = delete;
    SurfacePixels(SurfacePixels&&) = delete;
    SurfacePixels& operator=(SurfacePixels&&) = delete;
    ~SurfacePixels() override { SDL_FreeSurface(surface_); }
    [[nodiscard]] const SDL_Surface& surface() const { return *surface_; }
    [[nodiscard]] const SDL_Rect& part() const { return part_; }
    [[nodiscard]] const engine::Bounds& opaque() const { return opaque_; }

private:
    SDL_Surface* surface_;
    SDL_Rect part_;
    engine::Bounds opaque_;
};

// A picture file's pixels, premultiplied, in a layout the GPU takes; null
// when it cannot be read. JPEGs are read straight into 32 bits.
// sixteenths below 16: at that many sixteenths of its size in each
// direction, rounded up (a JPEG mostly in its decode, with fewer pixels
// decoded).
SDL_Surface* loadPrepared(const std::filesystem::path& file, int sixteenths = 16);

class PictureWorker {
public:
    explicit PictureWorker(int threads);

    void start(int ticket, std::filesystem::path file, int sixteenths = 16)
    {
        worker_.start(ticket, {.file = std::move(file), .sixteenths = sixteenths});
    }
    // A finished decode, waiting at most waitMs for one.
    std::optional<engine::ImageDecoder::Decoded> take(double waitMs);

private:
    // The engine bounds the decodes in flight itself.
    struct Request {
        std::filesystem::path file;
        int sixteenths = 16;
    };
    DecodeWorker<std::unique_ptr<engine::ImageDecoder::Pixels>, Request> worker_;
};

}  // namespace tam::platform
