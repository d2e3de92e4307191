// Pictures reach the GPU premultiplied and in the right channel order
// whatever layout the decoder handed over: PNG's RGBA and the text
// renderer's BGRA are premultiplied in place, JPEG's RGB widened in one pass,
// anything else goes through SDL's conversion. A picture trimmed of its
// transparent margins draws as the whole one did.
#include <cmath>
#include <fstream>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/jpeg_decoder.hpp"
#include "platform/offscreen.hpp"
#include "platform/picture_worker.hpp"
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

// A picture with a soft-edged, half-transparent blob inside a transparent
// border of uneven widths, and the box that trimming keeps of it.
TEST(Upload, VisibleBoxKeepsOneTransparentPixelAroundWhatShows)
{
    struct Case {
        const char* what;
        int w, h;
        SDL_Rect shows;  // pixels not wholly transparent
        SDL_Rect want;
    };
    const Case cases[] = {
        {"margins on every side", 40, 30, {9, 5, 20, 12}, {8, 4, 22, 14}},
        {"touching two edges", 40, 30, {0, 0, 12, 30}, {0, 0, 13, 30}},
        {"one pixel", 10, 10, {4, 7, 1, 1}, {3, 6, 3, 3}},
        {"nothing", 10, 10, {0, 0, 0, 0}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, 0);
        SDL_FillRect(s, &c.shows, SDL_MapRGBA(s->format, 10, 20, 30, 1));
        const SDL_Rect got = visibleBox(*s);
        EXPECT_TRUE(got.x == c.want.x && got.y == c.want.y && got.w == c.want.w && got.h == c.want.h)
            << c.what << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
        SDL_FreeSurface(s);
    }
    // Without alpha every pixel shows.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 24, SDL_PIXELFORMAT_RGB24);
    const SDL_Rect whole = visibleBox(*rgb);
    EXPECT_TRUE(whole.x == 0 && whole.y == 0 && whole.w == 6 && whole.h == 4);
    SDL_FreeSurface(rgb);
}

SDL_Surface* blob()
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ABGR8888);
    auto* rows = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        auto* px = reinterpret_cast<Uint32*>(rows + static_cast<std::ptrdiff_t>(y) * s->pitch);  // NOLINT
        for (int x = 0; x < s->w; ++x) {
            const bool inside = x >= 11 && x < 31 && y >= 4 && y < 20;
            // Full alpha at the blob's edge, so a wrong clamp there would show.
            const auto a = static_cast<std::uint8_t>(inside ? (x == 11 || y == 19 ? 255 : 60 + 5 * (x + y)) : 0);
            px[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(8 * x), static_cast<Uint8>(200 - 6 * y), 90, a);
        }
    }
    return s;
}

// Pixel for pixel as the whole picture, however it is drawn: scaled up and
// down, turned, mirrored, as a frame of a sheet half in the margin, a frame
// wholly in the margin, and in each blend mode over a background.
TEST(Upload, TrimmedPictureDrawsAsTheWholeOne)
{
    OffscreenPlatform platform(160, 120);
    SDL_Renderer* sdl = platform.window().sdlRenderer();
    SDL_Surface* whole = blob();
    SDL_Surface* copy = SDL_DuplicateSurface(whole);
    const auto kept = uploadTexture(sdl, whole, Margins::keep);
    const auto trimmed = uploadTexture(sdl, copy, Margins::trim);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(copy);
    ASSERT_TRUE(kept && trimmed);
    ASSERT_TRUE(trimmed->trimmed());
    EXPECT_EQ(trimmed->stored().w * trimmed->stored().h, 22 * 18);
    EXPECT_EQ(trimmed->pixelWidth(), 40);

    // A quad over the picture's uv box u0..u1, v0..v1: centre, size, angle.
    const auto quad = [](float cx, float cy, float w, float h, float degrees, std::array<float, 4> uv) {
        const float c = std::cos(degrees * 3.14159265F / 180);
        const float s = std::sin(degrees * 3.14159265F / 180);
        const auto at = [&](float dx, float dy) { return engine::Vec2{cx + dx * c - dy * s, cy + dx * s + dy * c}; };
        return engine::Quad{.pos = {{at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, h / 2), at(-w / 2, h / 2)}},
                            .uv = {{{uv[0], uv[2]}, {uv[1], uv[2]}, {uv[1], uv[3]}, {uv[0], uv[3]}}},
                            .color = {1, 1, 1, 0.9F}};
    };
    const std::array<float, 4> all{0, 1, 0, 1};
    struct Case {
        const char* what;
        engine::Quad quad;
    };
    const Case cases[] = {
        {"at its size", quad(80, 60, 40, 30, 0, all)},
        {"scaled down", quad(80, 60, 14.3F, 10.7F, 0, all)},
        {"scaled up", quad(77.3F, 61.1F, 151, 113, 0, all)},
        {"turned", quad(80, 60, 97, 73, 33, all)},
        {"mirrored", quad(80, 60, 90, 67, 0, {1, 0, 0, 1})},
        {"frame half in the margin", quad(80, 60, 120, 90, 0, {0.5F, 1, 0, 0.5F})},
        {"frame in the margin", quad(80, 60, 120, 90, 0, {0, 0.25F, 0, 1})},
    };
    auto& r = platform.renderer();
    const auto draw = [&](const SdlTexture& texture, const engine::Quad& q, engine::Blend blend) {
        r.beginFrame();
        r.drawQuad(nullptr, engine::Blend::normal,
                   {.pos = {{{0, 0}, {160, 0}, {160, 120}, {0, 120}}}, .color = {0.3F, 0.6F, 0.9F, 1}});
        r.drawQuad(&texture, blend, q);
        return r.readFrame();
    };
    for (const Case& c : cases) {
        for (const engine::Blend blend : {engine::Blend::normal, engine::Blend::add, engine::Blend::multiply}) {
            const Frame want = draw(*kept, c.quad, blend);
            const Frame got = draw(*trimmed, c.quad, blend);
            ASSERT_EQ(got.pixels.size(), want.pixels.size());
            int differing = 0;
            for (int y = 0; y < want.height; ++y) {
                for (int x = 0; x < want.width; ++x) {
                    if (!near(got.at(x, y), want.at(x, y), 1)) {
                        ADD_FAILURE_AT(__FILE__, __LINE__)
                            << c.what << ", blend " << static_cast<int>(blend) << " at " << x << "," << y << ": "
                            << show(got.at(x, y)) << " for " << show(want.at(x, y));
                        if (++differing == 3) {
                            break;
                        }
                    }
                }
                if (differing == 3) {
                    break;
                }
            }
        }
    }
}

// SDL refuses a whole batch of geometry if any uv lies outside 0..1, so a
// quad cut to the stored part must land exactly on its edges: a rounding
// error of a billionth below 0 once left every wheel of a street undrawn.
// Whole pictures of many sizes with narrow margins, mapped whole, turned
// half round and as a frame of a sheet.
TEST(Upload, CutQuadsKeepTheirUvWithinTheStoredPart)
{
    const std::array<std::array<float, 4>, 3> boxes{{{0, 1, 0, 1}, {1, 0, 1, 0}, {0.25F, 0.75F, 0.1F, 0.9F}}};
    int outside = 0;
    for (int size = 2; size <= 300 && outside < 3; ++size) {
        for (int margin = 1; margin <= 9 && 2 * margin < size; ++margin) {
            SdlTexture texture(nullptr, size, size + 3);
            texture.fill(nullptr, {margin, margin, size - 2 * margin + 1, size + 3 - margin});
            for (const auto& b : boxes) {
                engine::Quad q{.pos = {{{10, 20}, {90, 20}, {90, 70}, {10, 70}}},
                               .uv = {{{b[0], b[2]}, {b[1], b[2]}, {b[1], b[3]}, {b[0], b[3]}}}};
                if (!onStoredPart(texture, q)) {
                    continue;
                }
                for (const engine::Vec2& c : q.uv) {
                    if (c.x < 0 || c.x > 1 || c.y < 0 || c.y > 1) {
                        ADD_FAILURE() << size << "x" << size + 3 << ", margin " << margin << ": uv " << c.x << ","
                                      << c.y;
                        ++outside;
                        break;
                    }
                }
            }
        }
    }
}

// Two pictures of the app that trimming once made vanish: a wheel whose only
// transparent margin is its top row, and a lamp's body with margins of a few
// pixels, each drawn at a size and turned as on the street.
TEST(Upload, TrimmedPicturesWithNarrowMarginsStillDraw)
{
    struct Case {
        const char* what;
        int w, h;
        SDL_Rect shows;
        float size, degrees;
    };
    const Case cases[] = {
        {"wheel", 164, 164, {1, 2, 163, 162}, 78.7F, 0},
        {"wheel turned", 164, 164, {1, 2, 163, 162}, 78.7F, 31},
        {"lamp body", 246, 276, {9, 5, 230, 267}, 98.4F, 0},
    };
    OffscreenPlatform platform(160, 120);
    auto& r = platform.renderer();
    for (const Case& c : cases) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, 0);
        SDL_FillRect(s, &c.shows, SDL_MapRGBA(s->format, 240, 200, 20, 255));
        const auto texture = uploadTexture(platform.window().sdlRenderer(), s, Margins::trim);
        SDL_FreeSurface(s);
        ASSERT_TRUE(texture && texture->trimmed()) << c.what;
        const float co = std::cos(c.degrees * 3.14159265F / 180);
        const float si = std::sin(c.degrees * 3.14159265F / 180);
        const float half = c.size / 2;
        const float ratio = static_cast<float>(c.h) / static_cast<float>(c.w);
        const auto at = [&](float dx, float dy) {
            return engine::Vec2{80 + dx * co - dy * si, 60 + dx * si + dy * co};
        };
        const engine::Quad q{.pos = {{at(-half, -half * ratio), at(half, -half * ratio), at(half, half * ratio),
                                      at(-half, half * ratio)}},
                             .uv = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                             .color = {1, 1, 1, 1}};
        r.beginFrame();
        r.drawQuad(texture.get(), engine::Blend::normal, q);
        const Frame f = r.readFrame();
        EXPECT_TRUE(near(f.at(80, 60), {240, 200, 20})) << c.what << ": " << show(f.at(80, 60));
    }
}

}  // namespace
}  // namespace tam::platform

namespace tam::platform {
namespace {

// A JPEG read straight into 32 bits holds the general loader's colours,
// opaque, in every pixel; scaled, it has the eighths of the size rounded up;
// a file that is not a whole JPEG gives nothing, for the general loader.
TEST(Upload, JpegsAreReadStraightIntoOpaqueArgbAndScaledInTheDecode)
{
    const auto dir = std::filesystem::temp_directory_path() / ("tam-jpeg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(src, nullptr);
    for (int y = 0; y < src->h; ++y) {
        auto* row = static_cast<std::uint8_t*>(src->pixels) + static_cast<std::ptrdiff_t>(y) * src->pitch;
        for (int x = 0; x < src->w; ++x) {
            row[3 * x] = static_cast<std::uint8_t>(7 * x);
            row[3 * x + 1] = static_cast<std::uint8_t>(11 * y);
            row[3 * x + 2] = static_cast<std::uint8_t>((x * y) % 256);
        }
    }
    const auto file = dir / "gradient.jpg";
    ASSERT_EQ(IMG_SaveJPG(src, file.c_str(), 90), 0);
    SDL_FreeSurface(src);
    ASSERT_TRUE(isJpeg(file));

    SDL_Surface* general = IMG_Load(file.c_str());
    SDL_Surface* straight = decodeJpeg(file);
    ASSERT_NE(general, nullptr);
    ASSERT_NE(straight, nullptr);
    ASSERT_EQ(general->format->format, SDL_PIXELFORMAT_RGB24);
    EXPECT_EQ(straight->format->format, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(straight->w, general->w);
    ASSERT_EQ(straight->h, general->h);
    int differing = 0;
    for (int y = 0; y < general->h; ++y) {
        const auto* g =
            static_cast<const std::uint8_t*>(general->pixels) + static_cast<std::ptrdiff_t>(y) * general->pitch;
        const auto* s = reinterpret_cast<const std::uint32_t*>(  // NOLINT: 4-byte rows
            static_cast<const std::uint8_t*>(straight->pixels) + static_cast<std::ptrdiff_t>(y) * straight->pitch);
        for (int x = 0; x < general->w; ++x) {
            const std::uint32_t want =
                0xFF000000U | std::uint32_t{g[3 * x]} << 16U | std::uint32_t{g[3 * x + 1]} << 8U | g[3 * x + 2];
            differing += s[x] != want ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(general);
    SDL_FreeSurface(straight);

    for (const auto& [eighths, w, h] : {std::tuple{8, 37, 23}, std::tuple{5, 24, 15}, std::tuple{1, 5, 3}}) {
        SDL_Surface* scaled = decodeJpeg(file, eighths);
        ASSERT_NE(scaled, nullptr) << eighths;
        EXPECT_EQ(scaled->w, w) << eighths;
        EXPECT_EQ(scaled->h, h) << eighths;
        SDL_FreeSurface(scaled);
    }

    // Any picture asked for at sixteenths of its size gets them, rounded up.
    SDL_Surface* back = IMG_Load(file.c_str());
    ASSERT_EQ(IMG_SavePNG(back, (dir / "gradient.png").c_str()), 0);
    SDL_FreeSurface(back);
    for (const auto& [name, sixteenths, w, h] :
         {std::tuple{"gradient.jpg", 13, 31, 19}, std::tuple{"gradient.jpg", 10, 24, 15},
          std::tuple{"gradient.png", 8, 19, 12}, std::tuple{"gradient.png", 16, 37, 23}}) {
        SDL_Surface* reduced = loadPrepared(dir / name, sixteenths);
        ASSERT_NE(reduced, nullptr) << name << " " << sixteenths;
        EXPECT_EQ(reduced->w, w) << name << " " << sixteenths;
        EXPECT_EQ(reduced->h, h) << name << " " << sixteenths;
        SDL_FreeSurface(reduced);
    }

    const auto cut = dir / "cut.jpg";
    std::ofstream(cut, std::ios::binary) << "\xFF\xD8\xFF\xE0 not the rest of a picture";
    EXPECT_TRUE(isJpeg(cut));
    EXPECT_EQ(decodeJpeg(cut), nullptr);
    EXPECT_FALSE(isJpeg(dir / "missing.jpg"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tam::platform
