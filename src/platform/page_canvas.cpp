#include "platform/page_canvas.hpp"

#include <algorithm>
#include <cmath>

namespace tam::platform {

namespace {

struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

Rgba unpack(std::uint32_t p)
{
    return {static_cast<float>((p >> 16U) & 0xFFU), static_cast<float>((p >> 8U) & 0xFFU),
            static_cast<float>(p & 0xFFU), static_cast<float>(p >> 24U)};
}

std::uint32_t channel(float v)
{
    return static_cast<std::uint32_t>(std::clamp(v + 0.5F, 0.0F, 255.0F));
}

// Premultiplied source over the destination, as the GPU's blend does it.
void over(std::uint32_t& dst, const Rgba& src)
{
    if (src.a <= 0 && src.r <= 0 && src.g <= 0 && src.b <= 0) {
        return;
    }
    const Rgba d = unpack(dst);
    const float keep = 1.0F - src.a / 255.0F;
    dst = (channel(src.a + d.a * keep) << 24U) | (channel(src.r + d.r * keep) << 16U) |
          (channel(src.g + d.g * keep) << 8U) | channel(src.b + d.b * keep);
}

// The picture's texel at (s, t) in texel units, between texel centres,
// its edges clamped.
Rgba sample(const PagePixels& p, float s, float t)
{
    const float fs = std::floor(s);
    const float ft = std::floor(t);
    const float ax = s - fs;
    const float ay = t - ft;
    const int x0 = std::clamp(static_cast<int>(fs), 0, p.width - 1);
    const int x1 = std::clamp(static_cast<int>(fs) + 1, 0, p.width - 1);
    const int y0 = std::clamp(static_cast<int>(ft), 0, p.height - 1);
    const int y1 = std::clamp(static_cast<int>(ft) + 1, 0, p.height - 1);
    const auto at = [&p](int x, int y) {
        return unpack(
            p.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)]);
    };
    const Rgba a = at(x0, y0);
    const Rgba b = at(x1, y0);
    const Rgba c = at(x0, y1);
    const Rgba d = at(x1, y1);
    const auto mix = [ax, ay](float pa, float pb, float pc, float pd) {
        return (pa * (1 - ax) + pb * ax) * (1 - ay) + (pc * (1 - ax) + pd * ax) * ay;
    };
    return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

}  // namespace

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
    SDL_PremultiplyAlpha(argb->w, argb->h, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch,
                         SDL_PIXELFORMAT_ARGB8888, out->argb.data(), argb->w * 4);
    SDL_FreeSurface(argb);
    return out;
}

PageCanvas::PageCanvas(int width, int height, SDL_Color background) : pixels_(std::make_shared<PagePixels>())
{
    pixels_->width = std::max(1, width);
    pixels_->height = std::max(1, height);
    const std::uint32_t bg = 0xFF000000U | (std::uint32_t{background.r} << 16U) | (std::uint32_t{background.g} << 8U) |
                             std::uint32_t{background.b};
    pixels_->argb.assign(static_cast<std::size_t>(pixels_->width) * static_cast<std::size_t>(pixels_->height), bg);
}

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
        const SDL_Rect& c = clips_.back();
        s.x0 = std::max(s.x0, c.x);
        s.y0 = std::max(s.y0, c.y);
        s.x1 = std::min(s.x1, c.x + c.w);
        s.y1 = std::min(s.y1, c.y + c.h);
    }
    return s;
}

void PageCanvas::fill(float x, float y, float w, float h, engine::Color color)
{
    if (!pixels_ || w <= 0 || h <= 0 || color.a <= 0) {
        return;
    }
    const Span s = covered(x, y, w, h);
    const float a = std::clamp(color.a, 0.0F, 1.0F);
    const Rgba src{color.r * a * 255.0F, color.g * a * 255.0F, color.b * a * 255.0F, a * 255.0F};
    const std::uint32_t solid =
        (channel(src.a) << 24U) | (channel(src.r) << 16U) | (channel(src.g) << 8U) | channel(src.b);
    const auto width = static_cast<std::size_t>(pixels_->width);
    for (int py = s.y0; py < s.y1; ++py) {
        std::uint32_t* row = pixels_->argb.data() + static_cast<std::size_t>(py) * width;
        for (int px = s.x0; px < s.x1; ++px) {
            if (a >= 1.0F) {
                row[px] = solid;
            } else {
                over(row[px], src);
            }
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
    const float a = std::clamp(color.a, 0.0F, 1.0F);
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
        for (int px = s.x0; px < s.x1; ++px) {
            const float sv = sx * static_cast<float>(px) + s0;
            Rgba texel;
            if (exact) {
                const int tx = std::clamp(static_cast<int>(std::lround(sv)), 0, picture.width - 1);
                const int tyi = std::clamp(static_cast<int>(std::lround(t)), 0, picture.height - 1);
                texel = unpack(picture.argb[static_cast<std::size_t>(tyi) * static_cast<std::size_t>(picture.width) +
                                            static_cast<std::size_t>(tx)]);
            } else {
                texel = sample(picture, sv, t);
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
    if (!clips_.empty()) {
        clips_.pop_back();
    }
}

}  // namespace tam::platform
