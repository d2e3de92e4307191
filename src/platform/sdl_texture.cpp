#include "platform/sdl_texture.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace tam::platform {

namespace {

// As SDL_PremultiplyAlpha rounds, so every path gives the same pixels.
constexpr std::uint32_t premultiplied(std::uint32_t c, std::uint32_t a)
{
    return c * a / 255;
}

// Both 32-bit layouts keep alpha in the top byte and treat the other three
// alike, so one loop serves PNG's RGBA and the text renderer's BGRA.
void premultiplyInPlace(SDL_Surface& s)
{
    auto* rows = static_cast<std::uint8_t*>(s.pixels);
    for (std::size_t y = 0; y < static_cast<std::size_t>(s.h); ++y) {
        auto* px =
            reinterpret_cast<std::uint32_t*>(rows + y * static_cast<std::size_t>(s.pitch));  // NOLINT: 4-byte rows
        for (std::size_t x = 0; x < static_cast<std::size_t>(s.w); ++x) {
            const std::uint32_t v = px[x];
            const std::uint32_t a = v >> 24U;
            px[x] = a << 24U | premultiplied((v >> 16U) & 0xFFU, a) << 16U | premultiplied((v >> 8U) & 0xFFU, a) << 8U |
                    premultiplied(v & 0xFFU, a);
        }
    }
}

// JPEG's RGB, opaque, widened to ARGB8888.
SDL_Surface* widenRgb(const SDL_Surface& s)
{
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr) {
        return nullptr;
    }
    const auto w = static_cast<std::size_t>(s.w);
    const auto* rows = static_cast<const std::uint8_t*>(s.pixels);
    auto* outRows = static_cast<std::uint8_t*>(out->pixels);
    for (std::size_t y = 0; y < static_cast<std::size_t>(s.h); ++y) {
        const std::uint8_t* row = rows + y * static_cast<std::size_t>(s.pitch);
        auto* dst = reinterpret_cast<std::uint32_t*>(outRows + y * static_cast<std::size_t>(out->pitch));  // NOLINT
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint8_t* p = row + x * 3;
            dst[x] = 0xFF000000U | std::uint32_t{p[0]} << 16U | std::uint32_t{p[1]} << 8U | p[2];
        }
    }
    return out;
}

// The share of the way from..to that lies within lo..hi, as s0..s1 in 0..1;
// false when none does. A span of no length lies wholly in or out.
bool shareWithin(float from, float to, float lo, float hi, float& s0, float& s1)
{
    if (from == to) {
        s0 = 0;
        s1 = 1;
        return from >= lo && from <= hi;
    }
    float a = (lo - from) / (to - from);
    float b = (hi - from) / (to - from);
    if (a > b) {
        std::swap(a, b);
    }
    s0 = std::max(0.0F, a);
    s1 = std::min(1.0F, b);
    return s0 < s1;
}

// The point at s along the edges 0-1 and 3-2, t from the first to the second.
engine::Vec2 across(const std::array<engine::Vec2, 4>& c, float s, float t)
{
    const engine::Vec2 top = c[0] + (c[1] - c[0]) * s;
    const engine::Vec2 bottom = c[3] + (c[2] - c[3]) * s;
    return top + (bottom - top) * t;
}

}  // namespace

engine::Bounds opaqueBox(const SDL_Surface& prepared)
{
    const Uint32 format = prepared.format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) {
        return SDL_ISPIXELFORMAT_ALPHA(format) ? engine::Bounds{} : engine::Bounds{0, 0, 1, 1};
    }
    const int w = prepared.w;
    const int h = prepared.h;
    const auto* rows = static_cast<const std::uint8_t*>(prepared.pixels);
    const auto solid = [&](int x, int y) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(  // NOLINT: 4-byte rows
            rows + static_cast<std::size_t>(y) * static_cast<std::size_t>(prepared.pitch));
        return (px[x] >> 24U) == 0xFFU;
    };
    const auto allSolid = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (!solid(x, y)) {
                    return false;
                }
            }
        }
        return true;
    };
    if (w < 3 || h < 3 || !solid(w / 2, h / 2)) {
        return {};
    }
    if (allSolid(0, 0, w, h)) {
        return {0, 0, 1, 1};
    }
    // The opaque run through the middle row and column, then shrunk towards
    // the middle until the box they span is wholly opaque.
    int x0 = w / 2;
    int x1 = w / 2 + 1;
    while (x0 > 0 && solid(x0 - 1, h / 2)) {
        --x0;
    }
    while (x1 < w && solid(x1, h / 2)) {
        ++x1;
    }
    int y0 = h / 2;
    int y1 = h / 2 + 1;
    while (y0 > 0 && solid(w / 2, y0 - 1)) {
        --y0;
    }
    while (y1 < h && solid(w / 2, y1)) {
        ++y1;
    }
    for (int tries = 0; tries < 6; ++tries) {
        // A pixel in from each edge, where filtering blends in the pixels beyond.
        const int bx0 = x0 + 1;
        const int by0 = y0 + 1;
        const int bx1 = x1 - 1;
        const int by1 = y1 - 1;
        if (bx1 - bx0 < 2 || by1 - by0 < 2) {
            return {};
        }
        if (allSolid(x0, y0, x1, y1)) {
            return {static_cast<float>(bx0) / static_cast<float>(w), static_cast<float>(by0) / static_cast<float>(h),
                    static_cast<float>(bx1) / static_cast<float>(w), static_cast<float>(by1) / static_cast<float>(h)};
        }
        const int dx = std::max(1, (x1 - x0) / 10);
        const int dy = std::max(1, (y1 - y0) / 10);
        x0 += dx;
        x1 -= dx;
        y0 += dy;
        y1 -= dy;
    }
    return {};
}

SDL_Rect visibleBox(const SDL_Surface& prepared)
{
    const SDL_Rect whole{0, 0, prepared.w, prepared.h};
    const Uint32 format = prepared.format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) {
        return whole;
    }
    const auto w = static_cast<std::size_t>(prepared.w);
    const auto h = static_cast<std::size_t>(prepared.h);
    const auto* rows = static_cast<const std::uint8_t*>(prepared.pixels);
    std::size_t left = w;
    std::size_t right = 0;  // one past the last
    std::size_t top = h;
    std::size_t bottom = 0;
    for (std::size_t y = 0; y < h; ++y) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(  // NOLINT: 4-byte rows
            rows + y * static_cast<std::size_t>(prepared.pitch));
        std::size_t x = 0;
        while (x < w && (px[x] >> 24U) == 0) {
            ++x;
        }
        if (x == w) {
            continue;
        }
        std::size_t end = w;
        while ((px[end - 1] >> 24U) == 0) {
            --end;
        }
        left = std::min(left, x);
        right = std::max(right, end);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (top == h) {
        return {0, 0, 1, 1};  // nothing to see: one transparent pixel stands in
    }
    left = left > 0 ? left - 1 : 0;
    top = top > 0 ? top - 1 : 0;
    right = std::min(w, right + 1);
    bottom = std::min(h, bottom + 1);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

bool onStoredPart(const SdlTexture& texture, engine::Quad& quad)
{
    if (!texture.trimmed()) {
        return true;
    }
    const SDL_Rect& part = texture.stored();
    const auto w = static_cast<float>(texture.pixelWidth());
    const auto h = static_cast<float>(texture.pixelHeight());
    auto& uv = quad.uv;
    // The quads that pictures and sprite frames make: a box of the picture,
    // its edges along the picture's axes, corners in drawing order. Cut to
    // the stored part. Any other mapping is only remapped, so it must lie on
    // the stored part.
    if (uv[0].y == uv[1].y && uv[1].x == uv[2].x && uv[2].y == uv[3].y && uv[3].x == uv[0].x) {
        float s0 = 0;
        float s1 = 1;
        float t0 = 0;
        float t1 = 1;
        const auto px = static_cast<float>(part.x);
        const auto py = static_cast<float>(part.y);
        if (!shareWithin(uv[0].x * w, uv[1].x * w, px, px + static_cast<float>(part.w), s0, s1) ||
            !shareWithin(uv[0].y * h, uv[3].y * h, py, py + static_cast<float>(part.h), t0, t1)) {
            return false;
        }
        if (s0 > 0 || s1 < 1 || t0 > 0 || t1 < 1) {
            const std::array<engine::Vec2, 4> pos = quad.pos;
            const std::array<engine::Vec2, 4> tex = uv;
            const std::array<std::pair<float, float>, 4> corners{{{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}}};
            for (std::size_t i = 0; i < 4; ++i) {
                quad.pos[i] = across(pos, corners[i].first, corners[i].second);
                uv[i] = across(tex, corners[i].first, corners[i].second);
            }
        }
    }
    // A cut quad's corners lie on the part's edges, but the arithmetic may put
    // them a rounding error outside it, and SDL refuses a whole batch of
    // geometry if any uv lies outside 0..1: held to the part's edges.
    for (engine::Vec2& c : uv) {
        c = {std::clamp((c.x * w - static_cast<float>(part.x)) / static_cast<float>(part.w), 0.0F, 1.0F),
             std::clamp((c.y * h - static_cast<float>(part.y)) / static_cast<float>(part.h), 0.0F, 1.0F)};
    }
    return true;
}

SDL_Surface* preparePixels(SDL_Surface* surface)
{
    if (surface == nullptr) {
        return nullptr;
    }
    // The usual layouts skip a converted copy: a scene change uploads tens
    // of large pictures, and each copy costs time and peak memory.
    const Uint32 format = surface->format->format;
    if (!SDL_MUSTLOCK(surface) && (format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_ARGB8888)) {
        premultiplyInPlace(*surface);
        return surface;
    }
    if (!SDL_MUSTLOCK(surface) && format == SDL_PIXELFORMAT_RGB24) {
        return widenRgb(*surface);
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (rgba == nullptr) {
        return nullptr;
    }
    // In place: the converted copy is ours.
    SDL_PremultiplyAlpha(rgba->w, rgba->h, SDL_PIXELFORMAT_ARGB8888, rgba->pixels, rgba->pitch,
                         SDL_PIXELFORMAT_ARGB8888, rgba->pixels, rgba->pitch);
    return rgba;
}

SDL_Texture* createTexture(SDL_Renderer* renderer, const SDL_Surface& prepared, const SDL_Rect& part)
{
    SDL_Texture* tex = SDL_CreateTexture(renderer, prepared.format->format, SDL_TEXTUREACCESS_STATIC, part.w, part.h);
    if (tex == nullptr) {
        return nullptr;
    }
    const auto* first = static_cast<const std::uint8_t*>(prepared.pixels) +
                        static_cast<std::size_t>(part.y) * static_cast<std::size_t>(prepared.pitch) +
                        static_cast<std::size_t>(part.x) * prepared.format->BytesPerPixel;
    SDL_UpdateTexture(tex, nullptr, first, prepared.pitch);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

std::shared_ptr<SdlTexture> uploadPrepared(SDL_Renderer* renderer, const SDL_Surface& prepared, Margins margins)
{
    const SDL_Rect part = margins == Margins::trim ? visibleBox(prepared) : SDL_Rect{0, 0, prepared.w, prepared.h};
    SDL_Texture* tex = createTexture(renderer, prepared, part);
    if (tex == nullptr) {
        return nullptr;
    }
    auto texture = std::make_shared<SdlTexture>(nullptr, prepared.w, prepared.h);
    texture->fill(tex, part, opaqueBox(prepared));
    return texture;
}

std::shared_ptr<SdlTexture> uploadTexture(SDL_Renderer* renderer, SDL_Surface* surface, Margins margins)
{
    SDL_Surface* prepared = preparePixels(surface);
    if (prepared == nullptr) {
        return nullptr;
    }
    auto texture = uploadPrepared(renderer, *prepared, margins);
    if (prepared != surface) {
        SDL_FreeSurface(prepared);
    }
    return texture;
}

}  // namespace tam::platform
