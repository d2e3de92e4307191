#pragma once
// Decodes PNG and JPEG files into GPU textures. Sharing and the "-x2"
// choice are the engine's Images cache; this only decodes.

#include <SDL.h>

#include "engine/images.hpp"

namespace tam::platform {

class SdlImageDecoder final : public engine::ImageDecoder {
public:
    explicit SdlImageDecoder(SDL_Renderer* renderer) : renderer_(renderer) {}
    engine::TextureRef decode(const std::filesystem::path& file) override;

private:
    SDL_Renderer* renderer_;
};

}  // namespace tam::platform
