// Pixel tests of the GPU renderer, on the offscreen driver.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/frame_list.hpp"
#include "platform/offscreen.hpp"
#include "platform/pictures.hpp"

namespace tam::platform {
namespace {

using engine::Blend;
using engine::Color;
using testing::near;
using testing::Rgba;
using testing::show;
using testing::writePng;

Rgb rgb(float r, float g, float b)
{
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    return {byte(r), byte(g), byte(b)};
}

engine::Quad box(float x0, float y0, float x1, float y1, Color color)
{
    return {
        .pos = {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, .uv = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, .color = color};
}

class Render : public ::testing::Test {
protected:
    testing::TempDir dir_;
    OffscreenPlatform platform_{800, 480, dir_.path()};
};

// A half-transparent orange over a known blue, three ways of giving the
// alpha: on a plain colour, on a picture's tint, and in the picture's pixels.
TEST_F(Render, BlendModesOnPremultipliedColour)
{
    const Color back{0.2F, 0.4F, 0.8F, 1};
    const Color orange{1, 0.5F, 0, 0.6F};
    writePng(dir_.path() / "opaque.png", 4, 4, [](int, int) { return Rgba{255, 128, 0, 255}; });
    writePng(dir_.path() / "half.png", 4, 4, [](int, int) { return Rgba{255, 128, 0, 153}; });
    const auto opaque = platform_.images().decode(dir_.path() / "opaque.png");
    const auto half = platform_.images().decode(dir_.path() / "half.png");
    ASSERT_TRUE(opaque && half);

    struct Row {
        Blend blend = Blend::normal;
        Rgb want;
    };
    // normal: d(1-a) + s a; add: d + s a; multiply: d (s a + 1 - a), so at 0.6 it is 60% as strong.
    const Row rows[] = {
        {Blend::normal, rgb(0.68F, 0.46F, 0.32F)},
        {Blend::add, rgb(0.8F, 0.7F, 0.8F)},
        {Blend::multiply, rgb(0.2F, 0.28F, 0.32F)},
    };
    struct Source {
        const char* name = "";
        const engine::Texture* texture = nullptr;
        Color tint;
    };
    const Source sources[] = {{"plain colour", nullptr, orange},
                              {"tinted picture", opaque.get(), {1, 1, 1, 0.6F}},
                              {"transparent picture", half.get(), {1, 1, 1, 1}}};
    for (const Source& src : sources) {
        for (const Row& row : rows) {
            auto& r = platform_.renderer();
            r.beginFrame();
            r.drawQuad(nullptr, Blend::normal, box(0, 0, 64, 64, back));
            r.drawQuad(src.texture, row.blend, box(16, 16, 48, 48, src.tint));
            const Frame f = r.readFrame();
            const Rgb got = f.at(32, 32);
            EXPECT_TRUE(near(got, row.want, 4)) << src.name << " blend " << static_cast<int>(row.blend) << ": got "
                                                << show(got) << " want " << show(row.want);
            EXPECT_TRUE(near(f.at(8, 8), rgb(0.2F, 0.4F, 0.8F))) << "background outside the quad";
        }
    }
}

TEST_F(Render, AnchorAndMirrorPlaceThePicturesPixels)
{
    // Left half red, right half green: 8 x 4 pixels at scale 1.
    writePng(dir_.path() / "two.png", 8, 4, [](int x, int) { return x < 4 ? Rgba{255, 0, 0} : Rgba{0, 255, 0}; });
    engine::Engine engine(platform_.engineOptions(), platform_.services());
    const Rgb red{255, 0, 0};
    const Rgb green{0, 255, 0};
    const Rgb black{0, 0, 0};
    struct Row {
        const char* name = "";
        float anchor = 0;
        float xScale = 1;
        int left = 0;  // first pixel column covered, at y = 100
        Rgb leftColour;
    };
    const Row rows[] = {
        {"anchor 0,0", 0, 1, 100, red},
        {"anchor 0.5,0.5", 0.5F, 1, 96, red},
        {"mirrored about its centre", 0.5F, -1, 96, green},
    };
    for (const Row& row : rows) {
        auto img = engine.newImage("two.png");
        img->setAnchor(row.anchor, row.anchor);
        img->setPosition(100, 100);
        img->xScale = row.xScale;
        engine.stage().insert(img);
        const Frame f = platform_.drawFrame(engine);
        const int y = row.anchor == 0 ? 101 : 99;
        const Rgb rightColour = row.leftColour == red ? green : red;
        EXPECT_EQ(f.at(row.left - 1, y), black) << row.name;
        EXPECT_EQ(f.at(row.left, y), row.leftColour) << row.name;
        EXPECT_EQ(f.at(row.left + 3, y), row.leftColour) << row.name;
        EXPECT_EQ(f.at(row.left + 4, y), rightColour) << row.name;
        EXPECT_EQ(f.at(row.left + 7, y), rightColour) << row.name;
        EXPECT_EQ(f.at(row.left + 8, y), black) << row.name;
        img->removeSelf();
    }
}

TEST_F(Render, ScaledPictureHasNoFringeAtItsTransparentEdge)
{
    // A red square in a transparent border whose hidden colour is green,
    // scaled up over blue. The filtered edge must be a mix of red and blue
    // alone: darker would be a dark fringe, green a halo of unpremultiplied
    // colour.
    writePng(dir_.path() / "dot.png", 16, 16, [](int x, int y) {
        return x >= 4 && x < 12 && y >= 4 && y < 12 ? Rgba{255, 0, 0} : Rgba{0, 255, 0, 0};
    });
    engine::Engine engine(platform_.engineOptions(), platform_.services());
    auto back = engine.newRect(800, 480);
    back->setAnchor(0, 0);
    back->setFillColor(0, 0, 1);
    engine.stage().insert(back);
    auto dot = engine.newImage("dot.png");
    dot->setAnchor(0, 0);
    dot->setPosition(10.4F, 10.4F);
    dot->setScale(7.3F);
    engine.stage().insert(dot);
    const Frame f = platform_.drawFrame(engine);
    int darkest = 255;
    int greenest = 0;
    int edge = 0;
    for (int y = 8; y < 10 + 16 * 8; ++y) {
        for (int x = 8; x < 10 + 16 * 8; ++x) {
            const Rgb c = f.at(x, y);
            darkest = std::min(darkest, c.r + c.b);
            greenest = std::max(greenest, int{c.g});
            edge += c.r > 20 && c.b > 20 ? 1 : 0;
        }
    }
    EXPECT_GE(darkest, 252);
    EXPECT_LE(greenest, 2);
    EXPECT_GT(edge, 100) << "the edge is filtered, not cut";
}

TEST_F(Render, TilesShowNoSeamAtFractionalScales)
{
    writePng(dir_.path() / "tile.png", 5, 5, [](int, int) { return Rgba{255, 0, 0}; });
    engine::Engine engine(platform_.engineOptions(), platform_.services());
    for (const float scale : {0.83F, 1.37F, 1.5F, 2.71F, 6.13F}) {
        auto group = engine.newGroup();
        group->setPosition(10.3F, 20.6F);
        group->setScale(scale);
        for (int i = 0; i < 4; ++i) {  // a 2 x 2 block of tiles
            auto tile = engine.newImage("tile.png");
            tile->setAnchor(0, 0);
            tile->setPosition(i % 2 == 0 ? 0.0F : 5.0F, i < 2 ? 0.0F : 5.0F);
            group->insert(tile);
        }
        engine.stage().insert(group);
        const Frame f = platform_.drawFrame(engine);
        const int x0 = 12;
        const int y0 = 22;
        const int x1 = static_cast<int>(10.3F + 10 * scale) - 1;
        const int y1 = static_cast<int>(20.6F + 10 * scale) - 1;
        int gaps = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                gaps += f.at(x, y) == Rgb{255, 0, 0} ? 0 : 1;
            }
        }
        EXPECT_EQ(gaps, 0) << "scale " << scale;
        group->removeSelf();
    }
}

TEST_F(Render, QuadsSharingTextureAndBlendGoInOneCall)
{
    writePng(dir_.path() / "a.png", 2, 2, [](int, int) { return Rgba{255, 255, 255}; });
    writePng(dir_.path() / "b.png", 2, 2, [](int, int) { return Rgba{0, 0, 255}; });
    const auto a = platform_.images().decode(dir_.path() / "a.png");
    const auto b = platform_.images().decode(dir_.path() / "b.png");
    auto& r = platform_.renderer();
    struct Row {
        const char* name;
        std::function<const engine::Texture*(int)> texture;
        std::function<Blend(int)> blend;
        int calls;
    };
    const Row rows[] = {
        {"one texture", [&](int) { return a.get(); }, [](int) { return Blend::normal; }, 1},
        {"alternating textures", [&](int i) { return i % 2 ? a.get() : b.get(); }, [](int) { return Blend::normal; },
         100},
        {"alternating blends", [&](int) { return a.get(); }, [](int i) { return i % 2 ? Blend::add : Blend::normal; },
         100},
        {"two runs", [&](int i) { return i < 50 ? a.get() : b.get(); }, [](int) { return Blend::normal; }, 2},
    };
    for (const Row& row : rows) {
        r.beginFrame();
        for (int i = 0; i < 100; ++i) {
            const int column = i % 10;
            const int line = i / 10;
            const auto x = static_cast<float>(column * 10);
            const auto y = static_cast<float>(line * 10);
            r.drawQuad(row.texture(i), row.blend(i), box(x, y, x + 8, y + 8, {}));
        }
        r.flush();
        EXPECT_EQ(r.drawCalls(), row.calls) << row.name;
    }
}

TEST_F(Render, ScreenshotRoundTripsThroughPng)
{
    auto& r = platform_.renderer();
    r.beginFrame();
    r.drawQuad(nullptr, Blend::normal, box(0, 0, 400, 480, {0.9F, 0.3F, 0.1F, 1}));
    r.drawQuad(nullptr, Blend::normal, box(400, 240, 800, 480, {0.1F, 0.6F, 0.9F, 1}));
    const Frame frame = r.readFrame();
    const auto file = dir_.path() / "shot.png";
    ASSERT_TRUE(r.saveScreenshot(file)) << SDL_GetError();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgb24 = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(rgb24->w, 800);
    ASSERT_EQ(rgb24->h, 480);
    int differ = 0;
    for (int y = 0; y < 480; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(rgb24->pixels) + static_cast<std::ptrdiff_t>(y) * rgb24->pitch;
        for (int x = 0; x < 800; ++x) {
            const auto* p = row + static_cast<std::ptrdiff_t>(x) * 3;
            differ += Rgb{p[0], p[1], p[2]} == frame.at(x, y) ? 0 : 1;
        }
    }
    SDL_FreeSurface(rgb24);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(frame.at(10, 10), rgb(0.9F, 0.3F, 0.1F));
    EXPECT_EQ(frame.at(790, 470), rgb(0.1F, 0.6F, 0.9F));
    EXPECT_EQ(frame.at(790, 10), (Rgb{0, 0, 0}));
}

// Ten frames of quads that move by fractions of a pixel, appear, vanish,
// fade, add light, and a still one that a changed box cuts through.
// A frame of a scene drawn whole, as a renderer without a kept copy shows it.
template <typename Draw>
Frame wholeFrame(SdlRenderer& r, const Draw& draw, int frame)
{
    engine::FrameList list(r.viewport());
    draw(list, frame);
    list.cull();
    r.beginFrame(!list.coversScreen());
    list.replay(r);
    return r.readFrame();
}

// Its first frames, to compare a kept copy's with.
template <typename Draw>
std::vector<Frame> wholeFrames(SdlRenderer& r, int frames, const Draw& draw)
{
    std::vector<Frame> all;
    all.reserve(static_cast<std::size_t>(frames));
    for (int frame = 0; frame < frames; ++frame) {
        all.push_back(wholeFrame(r, draw, frame));
    }
    return all;
}

class KeptScene {
public:
    explicit KeptScene(OffscreenPlatform& platform, const std::filesystem::path& dir)
    {
        writePng(dir / "back.png", 64, 32, [](int x, int y) {
            return Rgba{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 8), 90, 255};
        });
        writePng(dir / "ball.png", 16, 16, [](int x, int y) {
            const int dx = x - 8;
            const int dy = y - 8;
            return dx * dx + dy * dy < 49 ? Rgba{250, 200, 20, 255} : Rgba{0, 0, 0, 0};
        });
        back_ = platform.images().decode(dir / "back.png");
        ball_ = platform.images().decode(dir / "ball.png");
    }
    [[nodiscard]] bool ready() const { return back_ && ball_; }
    void draw(engine::Renderer& out, int frame) const
    {
        const auto t = static_cast<float>(frame);
        out.drawQuad(back_.get(), Blend::normal, box(0, 0, 800, 480, {}));
        out.drawQuad(nullptr, Blend::normal, box(300, 100, 500, 300, {0.2F, 0.5F, 0.3F, 1}));  // still
        out.drawQuad(ball_.get(), Blend::normal, box(40 + 13.3F * t, 60 + 2.6F * t, 72 + 13.3F * t, 92 + 2.6F * t, {}));
        if (frame >= 3) {
            out.drawQuad(ball_.get(), Blend::normal, box(600, 50, 664, 114, {}));  // appears
        }
        if (frame < 5) {
            out.drawQuad(nullptr, Blend::normal, box(100, 350, 180, 420, {0.9F, 0.1F, 0.4F, 1}));  // vanishes
        }
        const float fade = std::max(0.0F, 1 - (0.15F * t));
        out.drawQuad(ball_.get(), Blend::normal, box(350, 150, 430, 230, {1, 1, 1, fade}));  // over the still one
        out.drawQuad(nullptr, Blend::add, box(250 + 7.5F * t, 200, 330 + 7.5F * t, 260, {0.3F, 0.1F, 0.6F, 0.5F}));
    }
    // The frame drawn whole, and the first frames drawn whole.
    Frame whole(SdlRenderer& r, int frame) const
    {
        return wholeFrame(
            r, [this](engine::Renderer& out, int f) { draw(out, f); }, frame);
    }
    std::vector<Frame> wholeFrames(SdlRenderer& r, int frames) const
    {
        return platform::wholeFrames(r, frames, [this](engine::Renderer& out, int f) { draw(out, f); });
    }

private:
    engine::TextureRef back_;
    engine::TextureRef ball_;
};

// The kept copy in the window's back buffer, its parts shown to no one, or
// in a texture of the screen's size.
void keepIn(SdlRenderer& r, bool window)
{
    if (window) {
        r.showPartsWith([](int /*x*/, int /*y*/, int /*w*/, int /*h*/) {});
    } else {
        r.showPartsWith({});
    }
}

// The frame due's still layers, their picture made again first where the
// pacer says it must be.
engine::FramePacer::Under stillLayers(SdlRenderer& r, engine::FramePacer& pacer)
{
    const engine::FramePacer::Under under = pacer.under();
    if (under.make) {
        EXPECT_TRUE(r.beginUnder()) << SDL_GetError();
        pacer.drawUnder(r);
        r.endUnder();
    }
    return under;
}

int pixelsUnlike(const Frame& a, const Frame& b)
{
    int differ = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        differ += a.pixels[i] == b.pixels[i] ? 0 : 1;
    }
    return differ;
}

// Pixels that differ by more than `levels` in a channel, and pixels that
// differ at all.
struct Unlike {
    int beyond = 0;
    int any = 0;
};
Unlike pixelsUnlikeBy(const Frame& a, const Frame& b, int levels)
{
    Unlike n;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const Rgb& p = a.pixels[i];
        const Rgb& q = b.pixels[i];
        const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        n.beyond += most > levels ? 1 : 0;
        n.any += most > 0 ? 1 : 0;
    }
    return n;
}

// The kept copy of the screen, drawn again only inside the box where the
// frame changed, shows exactly what a whole redraw shows, frame after frame:
// quads that move by fractions of a pixel, appear, vanish, fade, add light,
// and a still one that the box cuts through.
TEST_F(Render, KeptCopyRedrawnInItsChangedBoxMatchesAWholeRedraw)
{
    const KeptScene scene(platform_, dir_.path());
    ASSERT_TRUE(scene.ready());
    auto& r = platform_.renderer();
    engine::FramePacer pacer(r.viewport());
    for (int frame = 0; frame < 10; ++frame) {
        scene.draw(pacer.start(), frame);
        ASSERT_TRUE(pacer.due()) << "frame " << frame;
        const std::vector<engine::Bounds> changed = pacer.changedBoxes(1);
        ASSERT_EQ(changed.size(), 1U) << "frame " << frame;
        bool clear = pacer.needsClear();
        ASSERT_TRUE(r.beginKept(clear)) << SDL_GetError();
        r.keepBoxes(changed, clear, false);
        pacer.drawFrom(r, 0);
        pacer.shown();
        const Frame kept = r.readFrame();
        r.presentKept();

        const Frame want = scene.whole(r, frame);
        ASSERT_EQ(kept.width, want.width);
        EXPECT_EQ(pixelsUnlike(kept, want), 0) << "frame " << frame << ": pixels unlike a whole redraw";
        if (frame > 0) {
            EXPECT_LT(changed[0].xMax - changed[0].xMin, 800) << "frame " << frame << " redrew the whole width";
        }
    }
}

// Kept in the window's own back buffer, which is never swapped, and drawn
// in its boxes as the app's loop draws them, with only those boxes shown each
// frame: the back buffer holds what a whole redraw shows, and the parts
// shown, counted from the bottom as GL counts, hold every changed box and
// less than the screen.
TEST_F(Render, WindowKeptCopyShowsOnlyItsChangedBoxes)
{
    const KeptScene scene(platform_, dir_.path());
    ASSERT_TRUE(scene.ready());
    auto& r = platform_.renderer();
    const std::vector<Frame> want = scene.wholeFrames(r, 10);
    struct Part {
        int x, y, w, h;
    };
    std::vector<Part> shown;
    r.showPartsWith([&](int x, int y, int w, int h) { shown.push_back({x, y, w, h}); });
    engine::FramePacer pacer(r.viewport());
    std::size_t severalBoxes = 0;
    for (int frame = 0; frame < 10; ++frame) {
        scene.draw(pacer.start(), frame);
        ASSERT_TRUE(pacer.due()) << "frame " << frame;
        const std::vector<engine::Bounds> boxes = pacer.changedBoxes();
        severalBoxes += boxes.size() > 1 ? 1 : 0;
        bool clear = pacer.needsClear();
        ASSERT_TRUE(r.beginKept(clear)) << SDL_GetError();
        r.keepBoxes(boxes, clear, false);
        pacer.drawFrom(r, 0);
        pacer.shown();
        shown.clear();
        r.presentKept();
        // Near boxes may be shown as one part, but every box lies in one.
        ASSERT_GE(shown.size(), 1U) << "frame " << frame;
        ASSERT_LE(shown.size(), boxes.size()) << "frame " << frame;
        for (const engine::Bounds& b : boxes) {
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                    [&](const Part& part) {
                                        const auto top = static_cast<float>(480 - part.y - part.h);
                                        return part.x <= b.xMin && part.x + part.w >= b.xMax && top <= b.yMin &&
                                               top + static_cast<float>(part.h) >= b.yMax;
                                    }))
                << "frame " << frame << ": no part shown holds a box";
        }
        int area = 0;
        for (const Part& part : shown) {
            EXPECT_TRUE(frame == 0 || part.w < 800) << "frame " << frame << " showed the whole width";
            area += part.w * part.h;
        }
        if (frame > 0) {
            EXPECT_LT(area, 800 * 480) << "frame " << frame << " showed the whole screen";
        }
        EXPECT_EQ(pixelsUnlike(r.readFrame(), want[static_cast<std::size_t>(frame)]), 0)
            << "frame " << frame << ": pixels unlike a whole redraw";
    }
    EXPECT_GT(severalBoxes, 0U) << "no frame was drawn in boxes apart";
    r.showPartsWith({});
}

// The still layers kept as a picture and copied into the boxes, with only
// what lies above them drawn there, show what a whole redraw shows, in the
// window's back buffer and in the kept texture alike; and the picture is
// used in most frames.
TEST_F(Render, StillLayersDrawnFromTheirPictureMatchAWholeRedraw)
{
    const KeptScene scene(platform_, dir_.path());
    ASSERT_TRUE(scene.ready());
    auto& r = platform_.renderer();
    const std::vector<Frame> want = scene.wholeFrames(r, 10);
    for (const bool inWindow : {true, false}) {
        SCOPED_TRACE(inWindow ? "in the window's back buffer" : "in the kept texture");
        keepIn(r, inWindow);
        engine::FramePacer pacer(r.viewport());
        int fromPicture = 0;
        for (int frame = 0; frame < 10; ++frame) {
            scene.draw(pacer.start(), frame);
            ASSERT_TRUE(pacer.due()) << "frame " << frame;
            bool clear = pacer.needsClear();
            const engine::FramePacer::Under under = stillLayers(r, pacer);
            const std::vector<engine::Bounds> boxes = pacer.changedBoxes();
            ASSERT_TRUE(r.beginKept(clear)) << SDL_GetError();
            r.keepBoxes(boxes, clear, under.count > 0);
            pacer.drawFrom(r, under.count);
            fromPicture += under.count > 0 ? 1 : 0;
            pacer.shown();
            const Frame kept = r.readFrame();
            r.presentKept();
            EXPECT_EQ(pixelsUnlike(kept, want[static_cast<std::size_t>(frame)]), 0)
                << "frame " << frame << ": pixels unlike a whole redraw";
        }
        EXPECT_GE(fromPicture, 7);
    }
    r.showPartsWith({});
}

// Snow over the kept scene: small flakes far apart, two a pixel and a half
// apart and one that crosses both, a picture turning, and light added over the flakes' row, so
// that a box drawn twice or a quad cut wrongly shows. No flake's edge falls
// on a pixel's centre, where a texture target, drawn upside down, may take
// the pixel that the window leaves.
void drawSnow(engine::Renderer& out, const KeptScene& scene, int frame, const engine::TextureRef& ball)
{
    scene.draw(out, frame);
    const auto t = static_cast<float>(frame);
    for (int i = 0; i < 12; ++i) {
        const float x = 20.21F + (55 * static_cast<float>(i)) + (1.37F * t);
        const float y = 390.13F + (9 * static_cast<float>(i % 3)) + (2.41F * t);
        out.drawQuad(nullptr, Blend::normal, box(x, y, x + 6, y + 6, {0.95F, 0.97F, 1, 0.7F}));
    }
    const float pair = 1.13F * t;
    out.drawQuad(nullptr, Blend::normal, box(700.3F + pair, 200, 706.3F + pair, 206, {1, 1, 1, 0.8F}));
    out.drawQuad(nullptr, Blend::normal, box(707.8F + pair, 203, 713.8F + pair, 209, {1, 1, 1, 0.8F}));
    out.drawQuad(nullptr, Blend::normal, box(704.1F - pair, 204.3F, 711.1F - pair, 211.3F, {0.8F, 0.9F, 1, 0.6F}));
    const float turn = 0.17F * t;
    engine::Quad spun = box(0, 0, 1, 1, {});
    const std::array<engine::Vec2, 4> corner{{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}};
    for (std::size_t i = 0; i < 4; ++i) {
        spun.pos[i] = {560 + (corner[i].x * std::cos(turn)) - (corner[i].y * std::sin(turn)),
                       300 + (corner[i].x * std::sin(turn)) + (corner[i].y * std::cos(turn))};
    }
    out.drawQuad(ball.get(), Blend::normal, spun);
    out.drawQuad(nullptr, Blend::add, box(0, 196, 800, 214, {0.2F, 0.1F, 0.05F, 0.5F}));
}

// Every box of a frame drawn at once, each quad cut on the processor to the
// boxes it reaches into, shows what a whole redraw shows, from black and
// from the still layers' picture, in the window's back buffer and in the
// kept texture, also where the boxes overlap; it costs the calls of a whole
// frame however many boxes it has, and near boxes reach the window as one
// part.
TEST_F(Render, BoxesDrawnAtOnceMatchAWholeRedraw)
{
    const KeptScene scene(platform_, dir_.path());
    ASSERT_TRUE(scene.ready());
    writePng(dir_.path() / "spun.png", 16, 16, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x * 16), 60, static_cast<std::uint8_t>(y * 16), 255};
    });
    const auto spun = platform_.images().decode(dir_.path() / "spun.png");
    ASSERT_TRUE(spun);
    auto& r = platform_.renderer();
    constexpr int frames = 10;
    std::vector<Frame> want;
    std::vector<int> wholeCalls;
    for (int frame = 0; frame < frames; ++frame) {
        engine::FrameList list(r.viewport());
        drawSnow(list, scene, frame, spun);
        list.cull();
        r.beginFrame(!list.coversScreen());
        list.replay(r);
        want.push_back(r.readFrame());
        wholeCalls.push_back(r.drawCalls());
    }
    // Boxes apart, or boxes that overlap, which the renderer draws as their union.
    struct Case {
        bool inWindow;
        bool fromPicture;
        bool overlapping;
    };
    for (const Case c :
         {Case{true, true, false}, Case{true, false, false}, Case{false, true, false}, Case{false, false, false},
          Case{true, true, true}, Case{true, false, true}, Case{false, true, true}, Case{false, false, true}}) {
        SCOPED_TRACE(std::string(c.inWindow ? "in the window's back buffer" : "in the kept texture") +
                     (c.fromPicture ? ", from the still layers' picture" : ", from black") +
                     (c.overlapping ? ", boxes overlapping" : ", boxes apart"));
        std::size_t shownParts = 0;
        if (c.inWindow) {
            r.showPartsWith([&](int /*x*/, int /*y*/, int /*w*/, int /*h*/) { ++shownParts; });
        } else {
            r.showPartsWith({});
        }
        engine::FramePacer pacer(r.viewport());
        std::size_t mostBoxes = 0;
        bool joinedParts = false;
        for (int frame = 0; frame < frames; ++frame) {
            drawSnow(pacer.start(), scene, frame, spun);
            ASSERT_TRUE(pacer.due()) << "frame " << frame;
            const bool clear = pacer.needsClear();
            const engine::FramePacer::Under under = c.fromPicture ? stillLayers(r, pacer) : engine::FramePacer::Under{};
            const std::vector<engine::Bounds> boxes = c.overlapping ? pacer.changedParts(64) : pacer.changedBoxes(64);
            bool keptClear = clear;
            ASSERT_TRUE(r.beginKept(keptClear)) << SDL_GetError();
            r.keepBoxes(boxes, keptClear, under.count > 0);
            pacer.drawFrom(r, under.count);
            pacer.shown();
            const Frame kept = r.readFrame();
            if (frame > 0) {
                EXPECT_LE(r.drawCalls(), wholeCalls[static_cast<std::size_t>(frame)] + 1)
                    << "frame " << frame << " in " << boxes.size() << " boxes";
            }
            shownParts = 0;
            r.presentKept();
            mostBoxes = std::max(mostBoxes, boxes.size());
            joinedParts = joinedParts || (shownParts > 0 && shownParts < boxes.size());
            EXPECT_EQ(pixelsUnlike(kept, want[static_cast<std::size_t>(frame)]), 0)
                << "frame " << frame << ": pixels unlike a whole redraw";
        }
        EXPECT_GE(mostBoxes, 12U) << "the flakes were not drawn in boxes apart";
        EXPECT_TRUE(!c.inWindow || joinedParts) << "near boxes were shown apart";
    }
    r.showPartsWith({});
}

// A net swaying, its threads' boxes crossing so many others that cutting
// them into pieces that do not overlap would make thousands; they are
// joined instead, and still show what a whole redraw shows, each
// half-transparent thread blended once where they cross.
TEST_F(Render, ANetOfCrossingBoxesMatchesAWholeRedraw)
{
    auto& r = platform_.renderer();
    const auto crowd = [](engine::Renderer& out, int frame) {
        out.drawQuad(nullptr, Blend::normal, box(0, 0, 800, 480, {0.1F, 0.3F, 0.5F, 1}));
        const float t = 0.7F * static_cast<float>(frame);
        for (int i = 0; i < 40; ++i) {
            const float y = 60.3F + (10 * static_cast<float>(i)) + t;
            out.drawQuad(nullptr, Blend::normal, box(100.2F, y, 702.2F, y + 2, {0.9F, 0.6F, 0.2F, 0.5F}));
        }
        for (int i = 0; i < 40; ++i) {
            const float x = 100.3F + (14 * static_cast<float>(i)) + t;
            out.drawQuad(nullptr, Blend::normal, box(x, 60.1F, x + 2, 462.1F, {0.3F, 0.9F, 0.4F, 0.5F}));
        }
    };
    const std::vector<Frame> want = wholeFrames(r, 3, crowd);
    keepIn(r, true);
    engine::FramePacer pacer(r.viewport());
    for (int frame = 0; frame < 3; ++frame) {
        crowd(pacer.start(), frame);
        ASSERT_TRUE(pacer.due()) << "frame " << frame;
        const std::vector<engine::Bounds> boxes = pacer.changedParts(256);
        EXPECT_TRUE(frame == 0 || boxes.size() == 80) << "frame " << frame << " in " << boxes.size() << " boxes";
        bool clear = pacer.needsClear();
        ASSERT_TRUE(r.beginKept(clear)) << SDL_GetError();
        r.keepBoxes(boxes, clear, false);
        pacer.drawFrom(r, 0);
        pacer.shown();
        EXPECT_EQ(pixelsUnlike(r.readFrame(), want[static_cast<std::size_t>(frame)]), 0)
            << "frame " << frame << ": pixels unlike a whole redraw";
        r.presentKept();
    }
    r.showPartsWith({});
}

// Large still pictures over something that moves, scaled, mirrored, tinted
// and multiplied as a level's sea and paper are, drawn in the kept frames
// from pictures of their own pixels once they have stood still; a tint
// that changes, and the others while its box reaches past what their
// pictures hold, are drawn as they are until new pictures hold them. Pictures of noise, where a
// texel's weight a 256th off shows: a quad cut to a box samples a level or
// two otherwise at a few pixels (as many with the pictures as without
// them), but a picture a pixel astray, or its bytes rounded twice, would
// be unlike a whole redraw at most of its pixels.
TEST_F(Render, StillLayersOverWhatMovesDrawnFromTheirOwnPixelsMatchAWholeRedraw)
{
    const KeptScene scene(platform_, dir_.path());
    ASSERT_TRUE(scene.ready());
    const auto noise = [](int x, int y, unsigned salt) {
        return static_cast<std::uint8_t>(((static_cast<unsigned>((x * 73) + (y * 151)) + salt) * 2654435761U) >> 24U);
    };
    writePng(dir_.path() / "wave.png", 61, 47, [&](int x, int y) {
        return Rgba{noise(x, y, 1), noise(x, y, 2), 200, static_cast<std::uint8_t>(255 - (y * 5))};
    });
    writePng(dir_.path() / "front.png", 97, 61, [&](int x, int y) {
        return Rgba{noise(x, y, 3), 150, noise(x, y, 4), static_cast<std::uint8_t>(40 + (y * 3))};
    });
    writePng(dir_.path() / "paper.png", 130, 163, [&](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(230 + (noise(x, y, 5) % 26)), 240, 235, noise(x, y, 6)};
    });
    const auto wave = platform_.images().decode(dir_.path() / "wave.png");
    const auto front = platform_.images().decode(dir_.path() / "front.png");
    const auto paper = platform_.images().decode(dir_.path() / "paper.png");
    ASSERT_TRUE(wave && front && paper);
    const auto mirrored = [](engine::Quad q) {
        q.uv = {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}};
        return q;
    };
    const auto draw = [&](engine::Renderer& out, int frame) {
        const auto t = static_cast<float>(frame);
        scene.draw(out, 0);
        // Sways by a third of a pixel a frame.
        out.drawQuad(wave.get(), Blend::normal, box(-20 + (0.37F * t), 100.3F, 820 + (0.37F * t), 300.7F, {}));
        out.drawQuad(front.get(), Blend::normal, box(0, 120.2F, 400, 480, {}));
        const float fade = frame < 14 ? 0.78F : 0.6F;  // changes once, then stands still again
        out.drawQuad(front.get(), Blend::normal, mirrored(box(400, 120.2F, 800, 480, {1, 1, 1, fade})));
        out.drawQuad(nullptr, Blend::normal, box(380.3F, 150.6F, 420.7F, 170.2F, {0.9F, 0.2F, 0.1F, 0.8F}));
        out.drawQuad(paper.get(), Blend::multiply, box(0, 0, 400.4F, 480, {}));
        out.drawQuad(paper.get(), Blend::multiply, mirrored(box(400.4F, 0, 800, 480, {})));
    };
    auto& r = platform_.renderer();
    constexpr int frames = 28;
    const std::vector<Frame> want = wholeFrames(r, frames, draw);
    for (const bool inWindow : {true, false}) {
        SCOPED_TRACE(inWindow ? "in the window's back buffer" : "in the kept texture");
        keepIn(r, inWindow);
        engine::FramePacer pacer(r.viewport(), 0);
        std::vector<int> drawnOwn;
        for (int frame = 0; frame < frames; ++frame) {
            draw(pacer.start(), frame);
            ASSERT_TRUE(pacer.due()) << "frame " << frame;
            bool clear = pacer.needsClear();
            const engine::FramePacer::Under under = stillLayers(r, pacer);
            const std::vector<engine::Bounds> boxes = pacer.changedParts(64);
            ASSERT_TRUE(r.beginKept(clear)) << SDL_GetError();
            r.keepBoxes(boxes, clear, under.count > 0);
            pacer.drawFrom(r, under.count);
            pacer.shown();
            const Frame kept = r.readFrame();
            r.presentKept();
            drawnOwn.push_back(r.ownPicturesDrawn());
            const Unlike unlike = pixelsUnlikeBy(kept, want[static_cast<std::size_t>(frame)], 2);
            EXPECT_EQ(unlike.beyond, 0) << "frame " << frame << ", " << r.ownPicturesDrawn()
                                        << " from their own pixels";
            EXPECT_LT(unlike.any, 800 * 480 / 1000) << "frame " << frame;
        }
        // Seen alike in eight kept frames after its first, a quad is drawn
        // from its own pixels: the front's halves and the paper's (not the
        // small one). None where the new tint's box reaches past their
        // pictures; the three whose box is back within them at once, the new
        // tint's eight frames later. In the kept texture, the pictures made
        // for the window are drawn from the start, as the quads are the same.
        std::vector<int> own(10, 0);
        own.insert(own.end(), {4, 4, 4, 4, 0});
        own.insert(own.end(), 8, 3);
        own.insert(own.end(), 5, 4);
        if (inWindow) {
            EXPECT_EQ(drawnOwn, own);
        } else {
            EXPECT_GE(*std::min_element(drawnOwn.begin() + 1, drawnOwn.end()), 3);
        }
    }
    r.showPartsWith({});
}

// Flakes far apart under a still paper: their boxes reach across the whole
// paper but fill little of it, so no picture of the paper is made.
TEST_F(Render, SmallBoxesFarApartMakeNoPictureOfWhatLiesOverThem)
{
    writePng(dir_.path() / "paper.png", 130, 163, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(200 + (x % 50)), 240, static_cast<std::uint8_t>(190 + (y % 60)), 120};
    });
    const auto paper = platform_.images().decode(dir_.path() / "paper.png");
    ASSERT_TRUE(paper);
    auto& r = platform_.renderer();
    keepIn(r, true);
    engine::FramePacer pacer(r.viewport(), 0);
    for (int frame = 0; frame < 24; ++frame) {
        engine::FrameList& list = pacer.start();
        list.drawQuad(nullptr, Blend::normal, box(0, 0, 800, 480, {0.1F, 0.3F, 0.5F, 1}));
        const auto wobble = static_cast<float>(frame % 2);  // so their boxes keep to one place
        for (int i = 0; i < 6; ++i) {
            const float x = 30.3F + (130 * static_cast<float>(i)) + (1.7F * wobble);
            const float y = 40.6F + (70 * static_cast<float>(i)) + wobble;
            list.drawQuad(nullptr, Blend::normal, box(x, y, x + 8, y + 8, {1, 1, 1, 0.8F}));
        }
        list.drawQuad(paper.get(), Blend::multiply, box(0, 0, 800, 480, {}));
        ASSERT_TRUE(pacer.due()) << "frame " << frame;
        bool clear = pacer.needsClear();
        ASSERT_TRUE(r.beginKept(clear)) << SDL_GetError();
        r.keepBoxes(pacer.changedParts(64), clear, false);
        pacer.drawFrom(r, 0);
        pacer.shown();
        r.presentKept();
        EXPECT_EQ(r.ownPicturesDrawn(), 0) << "frame " << frame;
    }
    r.showPartsWith({});
}

}  // namespace
}  // namespace tam::platform
