#pragma once
// Textures on the GPU. Pictures are uploaded with premultiplied alpha and
// linear filtering, so a scaled picture's edge fades to transparent rather
// than to a dark fringe. A picture may keep only the box of its pixels that
// are not wholly transparent: it still measures and draws as the whole
// picture, and the renderer maps its quads onto the part stored.

#include <memory>

#include <SDL.h>

#include "engine/render.hpp"

namespace tam::platform {

class SdlTexture final : public engine::Texture {
public:
    SdlTexture(SDL_Texture* texture, int pixelWidth, int pixelHeight)
        : Texture(pixelWidth, pixelHeight), texture_(texture), stored_{0, 0, pixelWidth, pixelHeight}
    {
    }
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;
    SdlTexture(SdlTexture&&) = delete;
    SdlTexture& operator=(SdlTexture&&) = delete;
    ~SdlTexture() override { SDL_DestroyTexture(texture_); }
    // Null while its pixels are still being decoded.
    [[nodiscard]] SDL_Texture* get() const { return texture_; }
    // The part of the picture that the texture holds, in the picture's pixels.
    [[nodiscard]] const SDL_Rect& stored() const { return stored_; }
    [[nodiscard]] bool trimmed() const
    {
        return stored_.x != 0 || stored_.y != 0 || stored_.w != pixelWidth() || stored_.h != pixelHeight();
    }
    // Takes the texture that the pixels arrived in, holding that part.
    void fill(SDL_Texture* texture, const SDL_Rect& stored, const engine::Bounds& opaqueBox = {})
    {
        SDL_DestroyTexture(texture_);
        texture_ = texture;
        stored_ = stored;
        setOpaqueBox(texture != nullptr ? opaqueBox : engine::Bounds{});
        changed();
    }

private:
    SDL_Texture* texture_;
    SDL_Rect stored_;
};

// Whether a picture's wholly transparent border is left out on the GPU.
enum class Margins { keep, trim };

// Uploads a surface of any format (straight alpha); null on failure. The
// surface's own pixels may be premultiplied on the way: free it after.
std::shared_ptr<SdlTexture> uploadTexture(SDL_Renderer* renderer, SDL_Surface* surface,
                                          Margins margins = Margins::keep);
// The same for pixels that preparePixels has already made ready.
std::shared_ptr<SdlTexture> uploadPrepared(SDL_Renderer* renderer, const SDL_Surface& prepared,
                                           Margins margins = Margins::keep);

// The two halves of uploadTexture. preparePixels touches no renderer, so a
// worker thread may run it: it premultiplies in place and returns the same
// surface, or returns a new one in a layout that the GPU takes (the caller
// then frees both); null on failure. createTexture is for the renderer's
// thread only.
SDL_Surface* preparePixels(SDL_Surface* surface);
SDL_Texture* createTexture(SDL_Renderer* renderer, const SDL_Surface& prepared, const SDL_Rect& part);

// Of prepared pixels, the box that holds every pixel not wholly transparent,
// grown by one transparent pixel on each side where the picture has it:
// linear filtering then reads the same texels at the box's edge as in the
// whole picture, and outside the box it would have read only transparent
// ones. The whole picture for layouts without alpha; at least 1x1.
SDL_Rect visibleBox(const SDL_Surface& prepared);

// Of prepared pixels, a box in 0..1 across the picture whose pixels are all
// wholly opaque, a pixel in from its edges so that filtering reads none
// beyond it: the whole picture for layouts without alpha, the middle of a
// panel with round corners, empty where the middle is transparent.
engine::Bounds opaqueBox(const SDL_Surface& prepared);

// A quad drawn over a picture, mapped onto the part its texture stores and
// cut to it, so the margins left out cost no fill. False when nothing of the
// quad lies on the stored part.
bool onStoredPart(const SdlTexture& texture, engine::Quad& quad);

}  // namespace tam::platform
