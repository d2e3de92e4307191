#include "platform/sdl_texture.hpp"

namespace tam::platform {

std::shared_ptr<SdlTexture> uploadTexture(SDL_Renderer* renderer, SDL_Surface* surface)
{
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (rgba == nullptr) {
        return nullptr;
    }
    // In place: the converted copy is ours.
    SDL_PremultiplyAlpha(rgba->w, rgba->h, SDL_PIXELFORMAT_ARGB8888, rgba->pixels, rgba->pitch,
                         SDL_PIXELFORMAT_ARGB8888, rgba->pixels, rgba->pitch);
    SDL_Texture* tex =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, rgba->w, rgba->h);
    if (tex == nullptr) {
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, rgba->pixels, rgba->pitch);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    auto out = std::make_shared<SdlTexture>(tex, rgba->w, rgba->h);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace tam::platform
