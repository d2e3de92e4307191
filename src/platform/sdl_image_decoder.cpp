#include "platform/sdl_image_decoder.hpp"

#include <SDL_image.h>

#include "platform/sdl_texture.hpp"

namespace tam::platform {

engine::TextureRef SdlImageDecoder::decode(const std::filesystem::path& file)
{
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (surface == nullptr) {
        return nullptr;  // the engine reports it, once, by path
    }
    auto texture = uploadTexture(renderer_, surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace tam::platform
