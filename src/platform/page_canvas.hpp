#pragma once
// A page painted in memory rather than on the GPU, so that any thread may
// paint one: boxes, words and pictures as the GPU renderer draws them
// (premultiplied alpha, linear filtering, edges clamped, a pixel covered
// when its centre lies inside the box), clipped to whole-pixel rectangles.
//
// A paint covers no more than `layers` times the canvas's pixels: a page
// lays a few boxes and its words over one another, and one that piles
// hundreds of them on one place is drawn up to the box that would pass it.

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
    static constexpr int layers = 8;

    // An opaque canvas in this colour.
    PageCanvas(int width, int height, SDL_Color background);

    [[nodiscard]] int width() const { return pixels_->width; }
    [[nodiscard]] int height() const { return pixels_->height; }
    // Whether a box this size and place would be drawn: it covers a pixel
    // inside the clip, and the paint has the pixels left for it.
    [[nodiscard]] bool wouldDraw(float x, float y, float w, float h) const;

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
    // Takes the span's pixels from what the paint has left; false, and
    // nothing left, when it has not that many.
    bool spend(const Span& s);

    std::shared_ptr<PagePixels> pixels_;
    std::vector<SDL_Rect> clips_;
    long long left_;  // pixels the paint may still cover
};

}  // namespace tam::platform
