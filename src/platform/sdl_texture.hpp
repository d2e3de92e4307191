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
    // Null while its pixels are still being decoded.
    [[nodiscard]] SDL_Texture* get() const { return texture_; }
    // Takes the texture that the pixels arrived in.
    void fill(SDL_Texture* texture)
    {
        SDL_DestroyTexture(texture_);
        texture_ = texture;
    }

private:
    SDL_Texture* texture_;
};

// Uploads a surface of any format (straight alpha); null on failure. The
// surface's own pixels may be premultiplied on the way: free it after.
std::shared_ptr<SdlTexture> uploadTexture(SDL_Renderer* renderer, SDL_Surface* surface);

// The two halves of uploadTexture. preparePixels touches no renderer, so a
// worker thread may run it: it premultiplies in place and returns the same
// surface, or returns a new one in a layout that the GPU takes (the caller
// then frees both); null on failure. createTexture is for the renderer's
// thread only.
SDL_Surface* preparePixels(SDL_Surface* surface);
SDL_Texture* createTexture(SDL_Renderer* renderer, const SDL_Surface& prepared);

}  // namespace tam::platform
