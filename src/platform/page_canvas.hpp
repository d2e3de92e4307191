#pragma once
// A page painted in memory rather than on the GPU, so that any thread may
// paint one: boxes, words and pictures as the GPU renderer draws them
// (premultiplied alpha, linear filtering, edges clamped, a pixel covered
// when its centre lies inside the box), clipped to whole-pixel rectangles.

#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/object.hpp"

namespace tam::platform {

// Premultiplied ARGB pixels, row by row from the top.
struct PagePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// A surface of any format as premultiplied pixels; null when it cannot be
// converted.
std::shared_ptr<const PagePixels> pagePixelsOf(SDL_Surface* surface);

class PageCanvas {
public:
    // An opaque canvas in this colour.
    PageCanvas(int width, int height, SDL_Color background);

    // A box in pixels, in a colour of straight alpha.
    void fill(float x, float y, float w, float h, engine::Color color);
    // A picture over a box, from the part of it between (u0, v0) and
    // (u1, v1), its colour multiplied by `color`.
    void draw(const PagePixels& picture, float x, float y, float w, float h, engine::Color color, float u0 = 0,
              float v0 = 0, float u1 = 1, float v1 = 1);
    // Clips what follows to the rectangle, until the matching pop.
    void pushClip(const SDL_Rect& clip);
    void popClip();

    [[nodiscard]] std::shared_ptr<PagePixels> take() { return std::move(pixels_); }

private:
    struct Span {
        int x0 = 0;
        int x1 = 0;
        int y0 = 0;
        int y1 = 0;
    };
    [[nodiscard]] Span covered(float x, float y, float w, float h) const;

    std::shared_ptr<PagePixels> pixels_;
    std::vector<SDL_Rect> clips_;
};

}  // namespace tam::platform
