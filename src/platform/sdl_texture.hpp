#pragma once
// Textures on the GPU. Pictures are uploaded with premultiplied alpha and
// linear filtering, so a scaled picture's edge fades to transparent rather
// than to a dark fringe.

#include <memory>

#include <SDL.h>

#include "engine/render.hpp"

namespace tam::platform {

class SdlTexture final : public engine::Texture {
public:
    SdlTexture(SDL_Texture* texture, int pixelWidth, int pixelHeight)
        : Texture(pixelWidth, pixelHeight), texture_(texture)
    {
    }
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;
    SdlTexture(SdlTexture&&) = delete;
    SdlTexture& operator=(SdlTexture&&) = delete;
    ~SdlTexture() override { SDL_DestroyTexture(texture_); }
    [[nodiscard]] SDL_Texture* get() const { return texture_; }

private:
    SDL_Texture* texture_;
};

// Uploads a surface of any format (straight alpha); null on failure. The
// surface's own pixels may be premultiplied on the way: free it after.
std::shared_ptr<SdlTexture> uploadTexture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace tam::platform
