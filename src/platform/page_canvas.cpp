/*
 * Paints boxes and pictures into an array of premultiplied ARGB pixels on the CPU. fill and draw
 * share one path: covered turns the box into a span of whole pixels inside the canvas and the
 * current clip, spend charges its area to a budget set at construction, and over blends what
 * remains. Pictures must be premultiplied as well, which pagePixelsOf sees to. Once a box has gone
 * over the budget, nothing more is painted.
 */
#include "platform/page_canvas.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace tam::platform {

namespace {

// Channels as floats, from 0 to 255 for a pixel, so that fractions last until channel rounds them.
// draw also keeps its tint in one, as factors instead.
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// Alpha sits in the top byte: 0x80402010 gives a 128, r 64, g 32 and b 16.
Rgba unpack(std::uint32_t p)
{
    return {static_cast<float>((p >> 16U) & 0xFFU), static_cast<float>((p >> 8U) & 0xFFU),
            static_cast<float>(p & 0xFFU), static_cast<float>(p >> 24U)};
}

// Rounds to the nearest whole and holds the result to a byte: 127.5 becomes 128, and 300 becomes
// 255.
std::uint32_t channel(float v)
{
    v += 0.5F;
    return v <= 0 ? 0U : (v >= 255.0F ? 255U : static_cast<std::uint32_t>(v));
}

// Premultiplied source over the destination, as the GPU's blend does it.
void over(std::uint32_t& dst, const Rgba& src)
{
    // Alpha 0 alone is not enough to skip: a premultiplied colour without alpha still adds light.
    if (src.a <= 0 && src.r <= 0 && src.g <= 0 && src.b <= 0) {
        return;
    }
    const std::uint32_t d = dst;
    // The share of the destination that shows through. Red at alpha 127.5 over opaque white keeps
    // half: red 255, green and blue 128, alpha 255.
    const float keep = 1.0F - src.a / 255.0F;
    dst = (channel(src.a + static_cast<float>(d >> 24U) * keep) << 24U) |
          (channel(src.r + static_cast<float>((d >> 16U) & 0xFFU) * keep) << 16U) |
          (channel(src.g + static_cast<float>((d >> 8U) & 0xFFU) * keep) << 8U) |
          channel(src.b + static_cast<float>(d & 0xFFU) * keep);
}

// One row of a picture's texels, read between texel centres with its edges
// clamped: the rows above and below a row of the canvas and how far it
// lies between them.
struct TexelRows {
    // Both point into the picture's own texels, so they are good only while it lives. At the top
    // and bottom edge they are the same row.
    const std::uint32_t* above = nullptr;
    const std::uint32_t* below = nullptr;
    float ay = 0;
};

TexelRows texelRows(const PagePixels& p, float t)
{
    // Floor, not a plain cast, which would cut -0.5 to 0. Here -0.5 gives row -1 and ay 0.5, and
    // both rows clamp to row 0.
    const float ft = std::floor(t);
    const int y = static_cast<int>(ft);
    const int y0 = std::clamp(y, 0, p.height - 1);
    const int y1 = std::clamp(y + 1, 0, p.height - 1);
    const std::uint32_t* texels = p.argb.data();
    return {texels + static_cast<std::size_t>(y0) * static_cast<std::size_t>(p.width),
            texels + static_cast<std::size_t>(y1) * static_cast<std::size_t>(p.width), t - ft};
}

// The texel at s in texel units along the rows, linearly filtered. Where all
// four texels are clear (most of a word's picture) the result is clear too,
// and is known before any of them is unpacked.
bool sample(const TexelRows& rows, int width, float s, Rgba& out)
{
    const float fs = std::floor(s);
    const int x = static_cast<int>(fs);
    const int x0 = std::clamp(x, 0, width - 1);
    const int x1 = std::clamp(x + 1, 0, width - 1);
    const std::uint32_t pa = rows.above[x0];
    const std::uint32_t pb = rows.above[x1];
    const std::uint32_t pc = rows.below[x0];
    const std::uint32_t pd = rows.below[x1];
    if ((pa | pb | pc | pd) == 0) {
        // out is left untouched, so the caller must skip the pixel.
        return false;
    }
    const float ax = s - fs;
    const float ay = rows.ay;
    const Rgba a = unpack(pa);
    const Rgba b = unpack(pb);
    const Rgba c = unpack(pc);
    const Rgba d = unpack(pd);
    // Mixes along both rows by ax, then between them by ay. As the values are premultiplied, clear
    // texels bring no colour of their own into an edge.
    const auto mix = [ax, ay](float va, float vb, float vc, float vd) {
        return (va * (1 - ax) + vb * ax) * (1 - ay) + (vc * (1 - ax) + vd * ax) * ay;
    };
    out = {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
    return true;
}

}  // namespace

// Null when there is no surface or it cannot be converted. The given surface stays with the
// caller; only the converted copy is freed.
std::shared_ptr<const PagePixels> pagePixelsOf(SDL_Surface* surface)
{
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) {
        return nullptr;
    }
    auto out = std::make_shared<PagePixels>();
    out->width = argb->w;
    out->height = argb->h;
    out->argb.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    // SDL rows may be padded, hence the pitch. The result is packed at width * 4 bytes a row, as
    // the row arithmetic elsewhere expects.
    SDL_PremultiplyAlpha(argb->w, argb->h, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch,
                         SDL_PIXELFORMAT_ARGB8888, out->argb.data(), argb->w * 4);
    SDL_FreeSurface(argb);
    return out;
}

PageCanvas::PageCanvas(int width, int height, SDL_Color background) : pixels_(std::make_shared<PagePixels>())
{
    // At least one pixel each way, so there is always a last row and column.
    pixels_->width = std::max(1, width);
    pixels_->height = std::max(1, height);
    // The budget in pixels: a canvas of 100 by 50 gets 5000 for each layer. Widened before
    // multiplying, so a large canvas does not overflow an int.
    left_ = static_cast<long long>(layers) * pixels_->width * pixels_->height;
    const std::uint32_t bg = 0xFF000000U | (std::uint32_t{background.r} << 16U) | (std::uint32_t{background.g} << 8U) |
                             std::uint32_t{background.b};
    pixels_->argb.assign(static_cast<std::size_t>(pixels_->width) * static_cast<std::size_t>(pixels_->height), bg);
}

// Gives half-open ranges: x 0.5 and w 2 cover pixels 0 and 1, not 2. Boxes that share an edge
// therefore neither overlap nor leave a gap. A box outside gives x1 <= x0 or y1 <= y0, which
// callers must test.
PageCanvas::Span PageCanvas::covered(float x, float y, float w, float h) const
{
    // A pixel is drawn when its centre lies inside the box, left and top
    // edges included.
    Span s{static_cast<int>(std::ceil(x - 0.5F)), static_cast<int>(std::ceil(x + w - 0.5F)),
           static_cast<int>(std::ceil(y - 0.5F)), static_cast<int>(std::ceil(y + h - 0.5F))};
    s.x0 = std::max(s.x0, 0);
    s.y0 = std::max(s.y0, 0);
    s.x1 = std::min(s.x1, pixels_->width);
    s.y1 = std::min(s.y1, pixels_->height);
    if (!clips_.empty()) {
        // Only the innermost clip counts. pushClip stores its rectangle as given, without cutting
        // it to the one around it.
        const SDL_Rect& c = clips_.back();
        s.x0 = std::max(s.x0, c.x);
        s.y0 = std::max(s.y0, c.y);
        s.x1 = std::min(s.x1, c.x + c.w);
        s.y1 = std::min(s.y1, c.y + c.h);
    }
    return s;
}

// The same test as spend, but nothing is charged, so asking does not change what can be drawn
// later.
bool PageCanvas::wouldDraw(float x, float y, float w, float h) const
{
    const Span s = covered(x, y, w, h);
    return s.x0 < s.x1 && s.y0 < s.y1 && static_cast<long long>(s.x1 - s.x0) * (s.y1 - s.y0) <= left_;
}

bool PageCanvas::spend(const Span& s)
{
    if (s.x0 >= s.x1 || s.y0 >= s.y1) {
        return false;
    }
    const long long area = static_cast<long long>(s.x1 - s.x0) * (s.y1 - s.y0);
    if (area > left_) {
        // The rest is given up too: with 300 left, a box of 400 is refused, and so is one of 10
        // after it. An empty span returns earlier and costs nothing.
        left_ = 0;
        return false;
    }
    left_ -= area;
    return true;
}

void PageCanvas::fill(float x, float y, float w, float h, engine::Color color)
{
    if (!pixels_ || w <= 0 || h <= 0 || color.a <= 0) {
        return;
    }
    const Span s = covered(x, y, w, h);
    if (!spend(s)) {
        return;
    }
    const float a = std::clamp(color.a, 0.0F, 1.0F);
    // The colour comes in with channels from 0 to 1, not premultiplied; it is multiplied by its
    // alpha here, as over expects.
    const Rgba src{color.r * a * 255.0F, color.g * a * 255.0F, color.b * a * 255.0F, a * 255.0F};
    const std::uint32_t solid =
        (channel(src.a) << 24U) | (channel(src.r) << 16U) | (channel(src.g) << 8U) | channel(src.b);
    const auto width = static_cast<std::size_t>(pixels_->width);
    // An opaque colour hides what lies below, so the row is overwritten without blending.
    if (a >= 1.0F) {
        for (int py = s.y0; py < s.y1; ++py) {
            std::uint32_t* row = pixels_->argb.data() + static_cast<std::size_t>(py) * width;
            std::fill(row + s.x0, row + s.x1, solid);
        }
        return;
    }
    // One colour over any: each channel of the result follows from the same
    // channel below it alone, so the 256 answers of each are worked out once.
    std::array<std::array<std::uint32_t, 256>, 4> blended{};
    for (std::uint32_t v = 0; v < 256; ++v) {
        // The same value in all four channels lets one blend answer for each of them. The mask
        // keeps every answer in its own byte, so the four lookups only need to be joined with OR.
        const std::uint32_t gray = (v << 24U) | (v << 16U) | (v << 8U) | v;
        std::uint32_t out = gray;
        over(out, src);
        for (std::uint32_t c = 0; c < 4; ++c) {
            blended[c][v] = out & (0xFFU << (8U * c));
        }
    }
    const std::uint32_t* b = blended[0].data();  // plain pointers: a debug build calls nothing a pixel
    const std::uint32_t* g = blended[1].data();
    const std::uint32_t* r = blended[2].data();
    const std::uint32_t* al = blended[3].data();
    for (int py = s.y0; py < s.y1; ++py) {
        std::uint32_t* row = pixels_->argb.data() + static_cast<std::size_t>(py) * width;
        for (int px = s.x0; px < s.x1; ++px) {
            const std::uint32_t d = row[px];
            row[px] = b[d & 0xFFU] | g[(d >> 8U) & 0xFFU] | r[(d >> 16U) & 0xFFU] | al[d >> 24U];
        }
    }
}

void PageCanvas::draw(const PagePixels& picture, float x, float y, float w, float h, engine::Color color, float u0,
                      float v0, float u1, float v1)
{
    if (!pixels_ || w <= 0 || h <= 0 || picture.width <= 0 || picture.height <= 0) {
        return;
    }
    const Span s = covered(x, y, w, h);
    if (!spend(s)) {
        return;
    }
    const float a = std::clamp(color.a, 0.0F, 1.0F);
    // Texels are premultiplied already, so colour is scaled by tint and alpha together, and alpha
    // by alpha alone; the product stays premultiplied.
    const Rgba tint{color.r * a, color.g * a, color.b * a, a};
    const auto texW = static_cast<float>(picture.width);
    const auto texH = static_cast<float>(picture.height);
    // Texel coordinates of a pixel's centre: s = sx * px + s0, t = ty * py + t0.
    const float sx = (u1 - u0) * texW / w;
    const float ty = (v1 - v0) * texH / h;
    const float s0 = u0 * texW + (0.5F - x) * sx - 0.5F;
    const float t0 = v0 * texH + (0.5F - y) * ty - 0.5F;
    // Drawn at its own size on whole pixels, each pixel is one texel.
    const bool exact = std::abs(sx - 1) < 1e-4F && std::abs(ty - 1) < 1e-4F && std::abs(s0 - std::round(s0)) < 1e-3F &&
                       std::abs(t0 - std::round(t0)) < 1e-3F;
    const auto width = static_cast<std::size_t>(pixels_->width);
    for (int py = s.y0; py < s.y1; ++py) {
        std::uint32_t* row = pixels_->argb.data() + static_cast<std::size_t>(py) * width;
        const float t = ty * static_cast<float>(py) + t0;
        // In the exact case t is rounded to a whole row, so the above row alone holds the texel.
        const TexelRows rows =
            exact ? texelRows(picture, std::round(std::clamp(t, 0.0F, texH - 1))) : texelRows(picture, t);
        for (int px = s.x0; px < s.x1; ++px) {
            const float sv = sx * static_cast<float>(px) + s0;
            Rgba texel;
            if (exact) {
                // Rounding takes up the small error exact allows, and the clamp keeps the index
                // inside the row.
                const std::uint32_t p = rows.above[std::clamp(static_cast<int>(std::lround(sv)), 0, picture.width - 1)];
                if (p == 0) {
                    continue;
                }
                texel = unpack(p);
            } else if (!sample(rows, picture.width, sv, texel)) {
                continue;
            }
            over(row[px], {texel.r * tint.r, texel.g * tint.g, texel.b * tint.b, texel.a * tint.a});
        }
    }
}

void PageCanvas::pushClip(const SDL_Rect& clip)
{
    clips_.push_back(clip);
}

void PageCanvas::popClip()
{
    // A pop without a matching push is ignored.
    if (!clips_.empty()) {
        clips_.pop_back();
    }
}

}  // namespace tam::platform
