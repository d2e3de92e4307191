// Pictures reach the GPU premultiplied and in the right channel order
// whatever layout the decoder handed over: PNG's RGBA and the text
// renderer's BGRA are premultiplied in place, JPEG's RGB widened in one pass,
// anything else goes through SDL's conversion.
#include <fstream>

#include <gtest/gtest.h>

#include "platform/offscreen.hpp"
#include "platform/pictures.hpp"
#include "platform/sdl_texture.hpp"

namespace tam::platform {
namespace {

using testing::near;
using testing::show;

engine::Quad box(float x0, float x1)
{
    return {.pos = {{{x0, 0}, {x1, 0}, {x1, 32}, {x0, 32}}},
            .uv = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
            .color = {1, 1, 1, 1}};
}

// Over black a premultiplied pixel shows as itself: c * a.
Rgb shown(testing::Rgba c)
{
    const auto mul = [&](std::uint8_t v) { return static_cast<std::uint8_t>(v * c.a / 255); };
    return {mul(c.r), mul(c.g), mul(c.b)};
}

TEST(Upload, EveryLayoutGivesPremultipliedPixelsInOrder)
{
    OffscreenPlatform platform(64, 32);
    // Left a half-transparent orange, right an opaque sky blue; layouts
    // without alpha see both opaque.
    const testing::Rgba left{250, 120, 10, 128};
    const testing::Rgba right{30, 160, 220, 255};
    struct Layout {
        Uint32 format;
        bool alpha;
    };
    const Layout layouts[] = {{SDL_PIXELFORMAT_ABGR8888, true},
                              {SDL_PIXELFORMAT_RGB24, false},
                              {SDL_PIXELFORMAT_ARGB8888, true},
                              {SDL_PIXELFORMAT_BGR24, false}};
    for (const Layout& l : layouts) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, l.format);
        ASSERT_NE(s, nullptr);
        auto* px = static_cast<std::uint8_t*>(s->pixels);
        const std::size_t bpp = s->format->BytesPerPixel;
        for (std::size_t x = 0; x < 2; ++x) {
            const testing::Rgba c = x == 0 ? left : right;
            const Uint32 v = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            SDL_memcpy(px + x * bpp, &v, bpp);  // little-endian: the low bytes
        }
        const auto texture = uploadTexture(platform.window().sdlRenderer(), s);
        SDL_FreeSurface(s);
        ASSERT_TRUE(texture) << SDL_GetPixelFormatName(l.format);
        auto& r = platform.renderer();
        r.beginFrame();
        r.drawQuad(texture.get(), engine::Blend::normal, box(0, 64));
        const Frame f = r.readFrame();
        const Rgb wantLeft = shown({left.r, left.g, left.b, l.alpha ? left.a : std::uint8_t{255}});
        EXPECT_TRUE(near(f.at(8, 16), wantLeft)) << SDL_GetPixelFormatName(l.format) << ": " << show(f.at(8, 16));
        EXPECT_TRUE(near(f.at(56, 16), shown(right))) << SDL_GetPixelFormatName(l.format) << ": " << show(f.at(56, 16));
    }
}

// The worker's path reads, premultiplies and uploads as the direct one does;
// a file it cannot decode comes back without pixels. The generous wait is a
// bound, not a pace: a decode takes microseconds.
TEST(Upload, DecodingAheadGivesTheSamePixelsAndReportsBrokenFiles)
{
    const testing::TempDir dir;
    const testing::Rgba orange{250, 120, 10, 128};
    testing::writePng(dir.path() / "half.png", 4, 4, [&](int, int) { return orange; });
    std::ofstream(dir.path() / "broken.png") << "not a picture";
    OffscreenPlatform platform(64, 32);
    SdlImageDecoder decoder(platform.window().sdlRenderer(), 1);
    ASSERT_TRUE(decoder.decodesAhead());
    decoder.startDecode(1, dir.path() / "half.png");
    decoder.startDecode(2, dir.path() / "broken.png");
    auto texture = decoder.emptyTexture(4, 4);
    for (int i = 0; i < 2; ++i) {
        auto decoded = decoder.takeDecoded(10000);
        ASSERT_TRUE(decoded);
        if (decoded->ticket == 2) {
            EXPECT_EQ(decoded->pixels, nullptr);
            continue;
        }
        ASSERT_NE(decoded->pixels, nullptr);
        ASSERT_TRUE(decoder.fill(*texture, *decoded->pixels));
    }
    EXPECT_FALSE(decoder.takeDecoded(0));
    auto& r = platform.renderer();
    r.beginFrame();
    r.drawQuad(texture.get(), engine::Blend::normal, box(0, 64));
    const Frame f = r.readFrame();
    EXPECT_TRUE(near(f.at(32, 16), shown(orange))) << show(f.at(32, 16));
}

}  // namespace
}  // namespace tam::platform
