#include "platform/sdl_texture.hpp"

#include <cstdint>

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

}  // namespace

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

SDL_Texture* createTexture(SDL_Renderer* renderer, const SDL_Surface& prepared)
{
    SDL_Texture* tex =
        SDL_CreateTexture(renderer, prepared.format->format, SDL_TEXTUREACCESS_STATIC, prepared.w, prepared.h);
    if (tex == nullptr) {
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, prepared.pixels, prepared.pitch);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

std::shared_ptr<SdlTexture> uploadTexture(SDL_Renderer* renderer, SDL_Surface* surface)
{
    SDL_Surface* prepared = preparePixels(surface);
    if (prepared == nullptr) {
        return nullptr;
    }
    SDL_Texture* tex = createTexture(renderer, *prepared);
    const int w = prepared->w;
    const int h = prepared->h;
    if (prepared != surface) {
        SDL_FreeSurface(prepared);
    }
    return tex == nullptr ? nullptr : std::make_shared<SdlTexture>(tex, w, h);
}

}  // namespace tam::platform
