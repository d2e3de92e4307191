#include "platform/sdl_texture.hpp"

#include <cstdint>
#include <vector>

namespace tam::platform {

namespace {

// As SDL_PremultiplyAlpha rounds, so both paths give the same pixels.
constexpr std::uint32_t premultiplied(std::uint32_t c, std::uint32_t a)
{
    return c * a / 255;
}

// The decoders' usual layouts (PNG's RGBA, JPEG's RGB) straight to
// premultiplied ARGB8888 in one pass: converting and then premultiplying
// walks a large picture twice and costs a scene change several ms a picture.
// Empty for any other layout.
std::vector<std::uint32_t> premultipliedArgb(const SDL_Surface& s)
{
    std::vector<std::uint32_t> out;
    const Uint32 format = s.format->format;
    if (SDL_MUSTLOCK(&s) || (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_RGB24)) {
        return out;
    }
    const auto w = static_cast<std::size_t>(s.w);
    out.resize(w * static_cast<std::size_t>(s.h));
    const auto* rows = static_cast<const std::uint8_t*>(s.pixels);
    for (std::size_t y = 0; y < static_cast<std::size_t>(s.h); ++y) {
        const std::uint8_t* row = rows + y * static_cast<std::size_t>(s.pitch);
        std::uint32_t* dst = out.data() + y * w;
        if (format == SDL_PIXELFORMAT_RGB24) {
            for (std::size_t x = 0; x < w; ++x) {
                const std::uint8_t* p = row + x * 3;
                dst[x] = 0xFF000000U | std::uint32_t{p[0]} << 16U | std::uint32_t{p[1]} << 8U | p[2];
            }
            continue;
        }
        const auto* src = reinterpret_cast<const std::uint32_t*>(row);  // NOLINT: SDL rows are 4-byte aligned
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t v = src[x];  // ABGR8888: A<<24 | B<<16 | G<<8 | R
            const std::uint32_t a = v >> 24U;
            dst[x] = a << 24U | premultiplied(v & 0xFFU, a) << 16U | premultiplied((v >> 8U) & 0xFFU, a) << 8U |
                     premultiplied((v >> 16U) & 0xFFU, a);
        }
    }
    return out;
}

std::shared_ptr<SdlTexture> makeTexture(SDL_Renderer* renderer, int w, int h, const void* pixels, int pitch)
{
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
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
    if (const auto pixels = premultipliedArgb(*surface); !pixels.empty()) {
        return makeTexture(renderer, surface->w, surface->h, pixels.data(), surface->w * 4);
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (rgba == nullptr) {
        return nullptr;
    }
    // In place: the converted copy is ours.
    SDL_PremultiplyAlpha(rgba->w, rgba->h, SDL_PIXELFORMAT_ARGB8888, rgba->pixels, rgba->pitch,
                         SDL_PIXELFORMAT_ARGB8888, rgba->pixels, rgba->pitch);
    auto out = makeTexture(renderer, rgba->w, rgba->h, rgba->pixels, rgba->pitch);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace tam::platform
