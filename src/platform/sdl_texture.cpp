#include "platform/sdl_texture.hpp"

#include <cstdint>
#include <vector>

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
std::vector<std::uint32_t> widenRgb(const SDL_Surface& s)
{
    const auto w = static_cast<std::size_t>(s.w);
    std::vector<std::uint32_t> out(w * static_cast<std::size_t>(s.h));
    const auto* rows = static_cast<const std::uint8_t*>(s.pixels);
    for (std::size_t y = 0; y < static_cast<std::size_t>(s.h); ++y) {
        const std::uint8_t* row = rows + y * static_cast<std::size_t>(s.pitch);
        std::uint32_t* dst = out.data() + y * w;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint8_t* p = row + x * 3;
            dst[x] = 0xFF000000U | std::uint32_t{p[0]} << 16U | std::uint32_t{p[1]} << 8U | p[2];
        }
    }
    return out;
}

std::shared_ptr<SdlTexture> makeTexture(SDL_Renderer* renderer, Uint32 format, int w, int h, const void* pixels,
                                        int pitch)
{
    SDL_Texture* tex = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (tex == nullptr) {
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, pixels, pitch);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(tex, w, h);
}

}  // namespace

std::shared_ptr<SdlTexture> uploadTexture(SDL_Renderer* renderer, SDL_Surface* surface)
{
    if (surface == nullptr) {
        return nullptr;
    }
    // The usual layouts skip a converted copy: a scene change uploads tens
    // of large pictures, and each copy costs time and peak memory.
    const Uint32 format = surface->format->format;
    if (!SDL_MUSTLOCK(surface) && (format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_ARGB8888)) {
        premultiplyInPlace(*surface);
        return makeTexture(renderer, format, surface->w, surface->h, surface->pixels, surface->pitch);
    }
    if (!SDL_MUSTLOCK(surface) && format == SDL_PIXELFORMAT_RGB24) {
        const auto pixels = widenRgb(*surface);
        return makeTexture(renderer, SDL_PIXELFORMAT_ARGB8888, surface->w, surface->h, pixels.data(), surface->w * 4);
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (rgba == nullptr) {
        return nullptr;
    }
    // In place: the converted copy is ours.
    SDL_PremultiplyAlpha(rgba->w, rgba->h, SDL_PIXELFORMAT_ARGB8888, rgba->pixels, rgba->pitch,
                         SDL_PIXELFORMAT_ARGB8888, rgba->pixels, rgba->pitch);
    auto out = makeTexture(renderer, SDL_PIXELFORMAT_ARGB8888, rgba->w, rgba->h, rgba->pixels, rgba->pitch);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace tam::platform
