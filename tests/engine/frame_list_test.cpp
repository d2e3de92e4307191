// Which frames reach the screen: one whose picture differs from the last
// presented, and nothing while the picture stays the same.
#include "engine/frame_list.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"

namespace tam::engine {
namespace {

constexpr Bounds screen{0, 0, 800, 480};

float areaOf(const std::vector<Bounds>& boxes)
{
    float area = 0;
    for (const Bounds& b : boxes) {
        area += b.width() * b.height();
    }
    return area;
}

// Whether one of the boxes holds all of `inside`.
bool heldByOne(const std::vector<Bounds>& boxes, const Bounds& inside)
{
    return std::any_of(boxes.begin(), boxes.end(), [&](const Bounds& b) {
        return b.xMin <= inside.xMin && b.yMin <= inside.yMin && b.xMax >= inside.xMax && b.yMax >= inside.yMax;
    });
}

// Snow: the frames before and after every flake falls a pixel and a half.
struct Fall {
    Fall(Engine& engine, const std::vector<Rect*>& flakes)
    {
        engine.draw(before);
        for (Rect* f : flakes) {
            f->y += 1.5F;
        }
        engine.draw(after);
    }
    FrameList before{screen};
    FrameList after{screen};
};

// What a 6 x 6 flake covered in both of them, from where it fell to.
Bounds fallenBox(const Rect& f)
{
    return {f.x - 3, f.y - 4.5F, f.x + 3, f.y + 3};
}

// Draws the engine as the app's loop does, twice a logic frame (a 60 Hz
// display), and counts the frames presented.
struct Loop {
    Engine engine{{}};
    FramePacer pacer{screen};
    int draws = 0;

    struct Null : Renderer {
        void drawQuad(const Texture* /*texture*/, Blend /*blend*/, const Quad& /*quad*/) override {}
        [[nodiscard]] Bounds viewport() const override { return screen; }
    } out;

    bool drawn(float between)
    {
        ++draws;
        engine.draw(pacer.start(), between);
        if (!pacer.due()) {
            return false;
        }
        pacer.present(out);
        return true;
    }
    // Presents counted over the frames run.
    long long run(int frames)
    {
        const long long before = pacer.presented();
        for (int i = 0; i < frames; ++i) {
            engine.step();
            drawn(0.5F);
            drawn(1);
        }
        return pacer.presented() - before;
    }
};

TEST(FramePacer, AStillScreenPresentsOnceAndThenNothing)
{
    Loop loop;
    loop.engine.stage().add<Rect>(100.0F, 100.0F).setPosition(200, 200);
    auto& hidden = loop.engine.stage().add<Rect>(50.0F, 50.0F);
    hidden.isVisible = false;
    EXPECT_EQ(loop.run(1), 1);
    // Timers and changes that do not show run on without a frame.
    int fired = 0;
    const Timer timer = loop.engine.timers().after(
        100,
        [&] {
            hidden.x += 10;
            ++fired;
        },
        0);
    EXPECT_EQ(loop.run(90), 0);
    EXPECT_GT(fired, 20);
}

TEST(FramePacer, AMovingScreenPresentsEveryFrameUntilItStops)
{
    Loop loop;
    auto& r = loop.engine.stage().add<Rect>(100.0F, 100.0F);
    loop.run(1);
    loop.engine.tweens().to(r, {.x = 600, .time = 1000});
    const int before = loop.draws;
    const long long moving = loop.run(30);
    EXPECT_EQ(moving, loop.draws - before);  // every refresh, the halfway ones included
    EXPECT_LE(loop.run(30), 1);              // the last interpolated step, at most
    EXPECT_FLOAT_EQ(r.x, 600);
}

// A picture whose pixels the test controls.
struct Picture : Texture {
    Picture() : Texture(64, 64) {}
};

TEST(FramePacer, EveryChangeThatShowsPresentsAFrame)
{
    // Two overlapping rectangles, the second hidden, and a picture.
    struct Scene {
        Group& stage;
        Rect& a;
        Rect& b;
        Image& image;
        std::shared_ptr<Picture>& picture;
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
    };
    const std::vector<Case> cases{
        {"alpha", [](Scene& s) { s.a.alpha = 0.5F; }},
        {"colour",
         [](Scene& s) {
             s.a.fill = {1, 0, 0, 1};
         }},
        {"blend", [](Scene& s) { s.a.blendMode = Blend::add; }},
        {"size", [](Scene& s) { s.a.setWidth(101); }},
        {"order", [](Scene& s) { s.stage.toFront(s.a); }},
        {"shown", [](Scene& s) { s.b.isVisible = true; }},
        {"pixels changed in place", [](Scene& s) { s.picture->changed(); }},
        {"another picture", [](Scene& s) { s.image.setTexture(std::make_shared<Picture>()); }},
        {"the picture freed, another made",
         [](Scene& s) {
             s.image.setTexture(nullptr);
             s.picture = std::make_shared<Picture>();
             s.image.setTexture(s.picture);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop loop;
        auto& a = loop.engine.stage().add<Rect>(100.0F, 100.0F);
        a.setPosition(100, 100);
        auto& b = loop.engine.stage().add<Rect>(100.0F, 100.0F);
        b.setPosition(150, 150);
        b.isVisible = false;
        auto picture = std::make_shared<Picture>();
        auto& image = loop.engine.stage().add<Image>(picture, 64.0F, 64.0F);
        image.setPosition(400, 200);
        loop.run(2);
        Scene scene{loop.engine.stage(), a, b, image, picture};
        c.change(scene);
        EXPECT_EQ(loop.run(2), 1);
    }
}

// A slow drift beside a fast mover: the mover is presented every refresh
// while the drifting strip (two tiles side by side) keeps its place on
// screen, drawn again only when it has drifted half a pixel, both tiles
// together, and where it stops.
TEST(FramePacer, ASlowDriftIsHeldWhileSomethingFasterMoves)
{
    Engine engine{{}};
    FramePacer pacer{screen};
    auto& strip = engine.stage().add<Group>();
    strip.add<Rect>(100.0F, 100.0F).setPosition(150, 200);
    strip.add<Rect>(100.0F, 100.0F).setPosition(250, 200);
    auto& ball = engine.stage().add<Rect>(20.0F, 20.0F);
    ball.setPosition(600, 100);
    // Every quad as drawn, and as last presented.
    struct Quads : Renderer {
        std::vector<Quad> quads;
        void drawQuad(const Texture* /*texture*/, Blend /*blend*/, const Quad& q) override { quads.push_back(q); }
        [[nodiscard]] Bounds viewport() const override { return screen; }
    };
    Quads shown;
    const auto drawOnce = [&](float between) {
        Quads drawn;
        FrameList& list = pacer.start();
        engine.draw(list, between);
        list.replay(drawn);
        bool stripInBoxes = false;
        if (pacer.due()) {
            const Bounds tiles{100, 150, 300, 250};
            for (const Bounds& b : pacer.changedBoxes(16)) {
                stripInBoxes = stripInBoxes || b.overlaps(tiles);
            }
            shown.quads.clear();
            pacer.present(shown);
        }
        return std::pair{drawn.quads, stripInBoxes};
    };
    drawOnce(1);
    engine.tweens().to(strip, {.x = 3, .time = 1000});
    engine.tweens().to(ball, {.y = 400, .time = 1000});
    const long long before = pacer.presented();
    int stripDrawn = 0;
    for (int frame = 0; frame < 30; ++frame) {
        engine.step();
        for (const float between : {0.5F, 1.0F}) {
            const auto [drawn, stripInBoxes] = drawOnce(between);
            stripDrawn += stripInBoxes ? 1 : 0;
            ASSERT_EQ(shown.quads.size(), 3U);
            EXPECT_EQ(shown.quads[2].pos, drawn[2].pos) << "the ball, frame " << frame;
            EXPECT_LT(std::abs(shown.quads[0].pos[0].x - drawn[0].pos[0].x), 0.5F) << "frame " << frame;
            EXPECT_FLOAT_EQ(shown.quads[1].pos[0].x - shown.quads[0].pos[0].x, 100)
                << "the tiles parted, frame " << frame;
        }
    }
    EXPECT_EQ(pacer.presented() - before, 60);  // every refresh, for the ball
    EXPECT_LE(stripDrawn, 8);                   // three pixels, half a pixel at a time
    for (int frame = 0; frame < 3; ++frame) {
        engine.step();
        drawOnce(0.5F);
        drawOnce(1);
    }
    const auto [drawn, stripInBoxes] = drawOnce(1);
    EXPECT_EQ(shown.quads[0].pos, drawn[0].pos) << "at rest, the strip where it stopped";
}

TEST(FramePacer, AWindowThatLostItsPixelsIsPresentedAgain)
{
    Loop loop;
    loop.engine.stage().add<Rect>(100.0F, 100.0F);
    loop.run(1);
    loop.pacer.lost();
    EXPECT_EQ(loop.run(3), 1);
}

// Records what a replay draws.
struct Recorder : Renderer {
    std::vector<Color> colors;
    void drawQuad(const Texture* /*texture*/, Blend /*blend*/, const Quad& quad) override
    {
        colors.push_back(quad.color);
    }
    [[nodiscard]] Bounds viewport() const override { return screen; }
};

// Two frames of one quad, the second changed: the same picture where the
// GPU gets the same bytes, a near one where it only moved by less than the
// tolerance, and neither for any other change.
TEST(FrameList, SubPixelMotionAndSubLevelFadesAreNear)
{
    struct Case {
        const char* name;
        std::function<void(Quad&)> change;
        bool same;
        bool near;  // within half a pixel
    };
    const std::vector<Case> cases{
        {"alike", [](Quad&) {}, true, true},
        {"faded by a third of a level", [](Quad& q) { q.color.a -= 0.33F / 255; }, true, true},
        {"faded by a level", [](Quad& q) { q.color.a -= 1.0F / 255; }, false, false},
        {"recoloured by a level", [](Quad& q) { q.color.g -= 1.0F / 255; }, false, false},
        {"moved by 0.4 pixels",
         [](Quad& q) {
             for (Vec2& p : q.pos) {
                 p.x += 0.4F;
             }
         },
         false, true},
        {"one corner moved by 0.49 pixels up", [](Quad& q) { q.pos[2].y -= 0.49F; }, false, true},
        {"moved by half a pixel",
         [](Quad& q) {
             for (Vec2& p : q.pos) {
                 p.y += 0.5F;
             }
         },
         false, false},
        {"its picture scrolled a little",
         [](Quad& q) {
             for (Vec2& uv : q.uv) {
                 uv.x += 0.001F;
             }
         },
         false, false},
    };
    auto picture = std::make_shared<Picture>();
    const Quad base{.pos = {{{100, 100}, {164, 100}, {164, 164}, {100, 164}}},
                    .uv = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                    .color = {1, 1, 1, 0.6F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameList before(screen);
        before.drawQuad(picture.get(), Blend::normal, base);
        Quad changed = base;
        c.change(changed);
        FrameList after(screen);
        after.drawQuad(picture.get(), Blend::normal, changed);
        EXPECT_EQ(after.samePicture(before), c.same);
        EXPECT_EQ(after.nearPicture(before, 0.5F), c.near);
    }
    FrameList before(screen);
    before.drawQuad(picture.get(), Blend::normal, base);
    picture->changed();
    FrameList after(screen);
    after.drawQuad(picture.get(), Blend::normal, base);
    EXPECT_FALSE(after.nearPicture(before, 0.5F)) << "its pixels changed in place";
}

// Slow changes, drawn twice a logic frame as the app's loop draws them: a
// frame is presented only once what it shows has moved half a pixel or
// changed a level since the one on screen, so the screen never lags by
// more, and where the change ends its last frame is presented exactly.
TEST(FramePacer, SlowChangesArePresentedAsTheyShowAndWhereTheyEnd)
{
    struct Case {
        const char* name;
        TweenParams props;
        int most;  // presents while it runs, of the 60 draws of its second
    };
    const std::vector<Case> cases{
        {"a slide of three pixels in a second", {.x = 203, .time = 1000}, 8},
        {"a turn of two degrees in a second", {.rotation = 2, .time = 1000}, 6},
        {"a fade of two and a half levels in a second", {.alpha = 0.99F, .time = 1000}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine{{}};
        FramePacer pacer{screen};
        auto& r = engine.stage().add<Rect>(100.0F, 100.0F);
        r.setPosition(200, 200);
        // The one quad as drawn, and as last presented.
        struct Last : Renderer {
            Quad quad;
            void drawQuad(const Texture* /*texture*/, Blend /*blend*/, const Quad& q) override { quad = q; }
            [[nodiscard]] Bounds viewport() const override { return screen; }
        } drawn, shown;
        engine.tweens().to(r, c.props);
        int presents = 0;
        for (int frame = 0; frame < 45; ++frame) {
            engine.step();
            for (const float between : {0.5F, 1.0F}) {
                FrameList& list = pacer.start();
                engine.draw(list, between);
                list.replay(drawn);
                if (pacer.due()) {
                    pacer.present(shown);
                    presents += frame < 30 ? 1 : 0;
                }
                float lag = 0;
                for (std::size_t i = 0; i < 4; ++i) {
                    lag = std::max({lag, std::abs(drawn.quad.pos[i].x - shown.quad.pos[i].x),
                                    std::abs(drawn.quad.pos[i].y - shown.quad.pos[i].y)});
                }
                ASSERT_LT(lag, 0.5F) << "frame " << frame;
                ASSERT_EQ(premultipliedBytes(drawn.quad.color), premultipliedBytes(shown.quad.color))
                    << "frame " << frame;
            }
        }
        EXPECT_GE(presents, 3);
        EXPECT_LE(presents, c.most);
        EXPECT_EQ(shown.quad.pos, drawn.quad.pos) << "at rest, the last frame presented where it is";
    }
}

TEST(FrameList, NothingUnderTheOpaquePartOfAQuadAboveIsDrawn)
{
    struct Case {
        const char* name;
        std::function<void(Image&)> cover;  // the full-screen cover over two small rectangles
        std::size_t drawn;                  // of the four quads
        bool coversScreen;
    };
    auto opaque = std::make_shared<Picture>();
    opaque->setOpaqueBox({0, 0, 1, 1});
    auto middle = std::make_shared<Picture>();  // a panel with round corners, say
    middle->setOpaqueBox({0.25F, 0.25F, 0.75F, 0.75F});
    const std::vector<Case> cases{
        {"an opaque picture", [&](Image& i) { i.setTexture(opaque); }, 2, true},
        {"a picture with transparent pixels", [](Image&) {}, 4, false},
        {"an opaque middle", [&](Image& i) { i.setTexture(middle); }, 3, false},
        {"faded", [&](Image& i) { i.setTexture(opaque), i.alpha = 0.99F; }, 4, false},
        {"multiplied", [&](Image& i) { i.setTexture(opaque), i.blendMode = Blend::multiply; }, 4, false},
        {"turned", [&](Image& i) { i.setTexture(opaque), i.rotation = 1; }, 4, false},
        {"short of an edge", [&](Image& i) { i.setTexture(opaque), i.setWidth(799); }, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine({});
        engine.stage().add<Rect>(10.0F, 10.0F).setPosition(100, 100);  // under the cover's edge
        engine.stage().add<Rect>(10.0F, 10.0F).setPosition(400, 240);  // under its middle
        auto& cover = engine.stage().add<Image>(std::make_shared<Picture>(), 800.0F, 480.0F);
        cover.setPosition(400, 240);
        cover.fill = {0.5F, 0.5F, 0.5F, 1};
        engine.stage().add<Rect>(10.0F, 10.0F).setPosition(300, 100);
        c.cover(cover);
        FrameList list(screen);
        engine.draw(list);
        list.cull();
        EXPECT_EQ(list.coversScreen(), c.coversScreen);  // then the screen needs no clearing
        Recorder out;
        EXPECT_EQ(list.replay(out), c.drawn);
        ASSERT_EQ(out.colors.size(), c.drawn);
        if (c.coversScreen) {
            EXPECT_EQ(out.colors.front(), (Color{0.5F, 0.5F, 0.5F, 1}));  // from the cover up
        }
    }
}

TEST(FramePacer, AChangeUnderAnOpaqueLayerPresentsNothing)
{
    Loop loop;
    auto& pulse = loop.engine.stage().add<Rect>(20.0F, 20.0F);
    pulse.setPosition(400, 240);
    auto& dialog = loop.engine.stage().add<Rect>(300.0F, 300.0F);
    dialog.setPosition(400, 240);
    loop.run(1);
    loop.engine.tweens().to(pulse, {.xScale = 2, .alpha = 0.5F, .time = 1000});
    EXPECT_EQ(loop.run(20), 0);
    dialog.alpha = 0.9F;  // now the pulse shows through
    const int before = loop.draws;
    const long long presented = loop.run(5);
    EXPECT_EQ(presented, loop.draws - before);
}

TEST(FrameList, TheChangedBoxHoldsEveryQuadThatDiffersOfBothFrames)
{
    struct Case {
        const char* name;
        std::function<void(Group&, Rect&, Rect&)> change;
        Bounds box;
        std::size_t drawn;  // of the quads after the change, those that reach into the box
    };
    // Two 10 x 10 rectangles at (100, 100) and (300, 100), one unit a pixel.
    const std::vector<Case> cases{
        {"nothing", [](Group&, Rect&, Rect&) {}, {}, 0},
        {"moved", [](Group&, Rect& a, Rect&) { a.x = 150; }, {95, 95, 155, 105}, 1},
        {"recoloured",
         [](Group&, Rect&, Rect& b) {
             b.fill = {0, 0, 1, 1};
         },
         {295, 95, 305, 105},
         1},
        {"one added on top",
         [](Group& g, Rect&, Rect&) { g.add<Rect>(10.0F, 10.0F).setPosition(500, 300); },
         {495, 295, 505, 305},
         1},
        {"the first removed", [](Group&, Rect& a, Rect&) { a.removeSelf(); }, {95, 95, 105, 105}, 0},
        {"swapped", [](Group& g, Rect& a, Rect&) { g.toFront(a); }, {95, 95, 305, 105}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine({});
        auto& a = engine.stage().add<Rect>(10.0F, 10.0F);
        a.setPosition(100, 100);
        auto& b = engine.stage().add<Rect>(10.0F, 10.0F);
        b.setPosition(300, 100);
        FrameList before(screen);
        engine.draw(before);
        c.change(engine.stage(), a, b);
        FrameList after(screen);
        engine.draw(after);
        const Bounds box = after.changedBox(before);
        EXPECT_EQ(box.empty(), c.box.empty());
        if (!c.box.empty()) {
            EXPECT_FLOAT_EQ(box.xMin, c.box.xMin);
            EXPECT_FLOAT_EQ(box.yMin, c.box.yMin);
            EXPECT_FLOAT_EQ(box.xMax, c.box.xMax);
            EXPECT_FLOAT_EQ(box.yMax, c.box.yMax);
        }
        // Drawing only what reaches into the box leaves out the one that did not change.
        Recorder out;
        EXPECT_EQ(after.replay(out, &box), c.drawn);
    }
}

// Boxes apart: where as many quads are drawn, only those that differ in
// place count, so a still quad between two that move is left out, and at
// most as many boxes as asked for hold every quad that differs.
TEST(FrameList, TheChangedBoxesLeaveOutWhatStaysBetweenThem)
{
    struct Case {
        const char* name;
        std::function<void(Group&, std::vector<Rect*>&)> change;
        std::size_t most;
        std::size_t boxes;
        bool holdsStill;  // whether a box reaches the still one at (300, 100)
    };
    // Rectangles 10 x 10 at (100, 100), the still one at (300, 100), and
    // then (500, 100), (100, 400), (500, 400).
    const std::vector<Case> cases{
        {"two apart", [](Group&, std::vector<Rect*>& r) { r[0]->x = 110, r[2]->x = 490; }, 4, 2, false},
        {"one across the still one", [](Group&, std::vector<Rect*>& r) { r[0]->x = 500; }, 4, 2, false},
        {"overlapping become one", [](Group&, std::vector<Rect*>& r) { r[0]->x = 104; }, 4, 1, false},
        {"four moved, two asked for",
         [](Group&, std::vector<Rect*>& r) {
             for (const std::size_t i : {0, 2, 3, 4}) {
                 r[i]->y += 20;
             }
         },
         2, 2, false},
        {"one added: a box over all that differs",
         [](Group& g, std::vector<Rect*>& r) {
             r[0]->x = 110;
             g.add<Rect>(10.0F, 10.0F).setPosition(500, 300);
         },
         4, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine({});
        std::vector<Rect*> rects;
        for (const Vec2 at : {Vec2{100, 100}, Vec2{300, 100}, Vec2{500, 100}, Vec2{100, 400}, Vec2{500, 400}}) {
            rects.push_back(&engine.stage().add<Rect>(10.0F, 10.0F));
            rects.back()->setPosition(at.x, at.y);
        }
        FrameList before(screen);
        engine.draw(before);
        c.change(engine.stage(), rects);
        FrameList after(screen);
        engine.draw(after);
        const std::vector<Bounds> boxes = after.changedBoxes(before, c.most);
        EXPECT_EQ(boxes.size(), c.boxes);
        const Bounds still{296, 96, 304, 104};
        EXPECT_EQ(std::any_of(boxes.begin(), boxes.end(), [&](const Bounds& b) { return b.overlaps(still); }),
                  c.holdsStill);
        // Every box together covers what the one changed box covers.
        Bounds all;
        for (const Bounds& b : boxes) {
            all.add(b);
        }
        const Bounds one = after.changedBox(before);
        EXPECT_TRUE(all.xMin <= one.xMin && all.yMin <= one.yMin && all.xMax >= one.xMax && all.yMax >= one.yMax);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << "boxes " << i << " and " << j << " overlap";
            }
        }
    }
}

// Many small things moving all over the screen (falling snow) keep boxes
// apart that hold each of them and far less than the screen, where joining
// them all made one box of the whole screen.
TEST(FrameList, ManySmallChangesAllOverKeepTheirBoxesApart)
{
    Engine engine({});
    std::vector<Rect*> flakes;
    for (int i = 0; i < 64; ++i) {
        flakes.push_back(&engine.stage().add<Rect>(6.0F, 6.0F));
        flakes.back()->setPosition(static_cast<float>(50 + (i % 8) * 100), static_cast<float>(40 + (i / 8) * 55));
    }
    const Fall fall(engine, flakes);
    // How many boxes at most, and what share of the screen they may hold.
    struct Case {
        std::size_t most;
        float share;
    };
    for (const Case c : {Case{4, 1}, Case{16, 0.3F}, Case{64, 0.01F}}) {
        SCOPED_TRACE(c.most);
        const std::vector<Bounds> boxes = fall.after.changedBoxes(fall.before, c.most);
        EXPECT_LE(boxes.size(), c.most);
        EXPECT_LE(areaOf(boxes), 800 * 480 * c.share);
        for (const Rect* f : flakes) {
            EXPECT_TRUE(heldByOne(boxes, fallenBox(*f)))
                << "a flake at " << f->x << ", " << f->y << " outside every box";
        }
    }
}

// Thick snow, each flake overlapping the next along a diagonal: joining
// boxes that overlap makes one box of the whole diagonal's square, while
// the parts keep each flake's own box for a renderer that draws their
// union; past `most` they are the joined boxes again.
TEST(FrameList, ThePartsOfThickSnowAreEachFlakesOwnBox)
{
    Engine engine({});
    std::vector<Rect*> flakes;
    for (int i = 0; i < 20; ++i) {
        flakes.push_back(&engine.stage().add<Rect>(6.0F, 6.0F));
        flakes.back()->setPosition(static_cast<float>(100 + (5 * i)), static_cast<float>(50 + (5 * i)));
    }
    const Fall fall(engine, flakes);
    const std::vector<Bounds> joined = fall.after.changedBoxes(fall.before, 64);
    const std::vector<Bounds> parts = fall.after.changedParts(fall.before, 64);
    ASSERT_EQ(parts.size(), flakes.size());
    EXPECT_LT(areaOf(parts), 0.2F * areaOf(joined));
    for (const Rect* f : flakes) {
        EXPECT_TRUE(heldByOne(parts, fallenBox(*f))) << "a flake at " << f->x << ", " << f->y << " outside every part";
    }
    EXPECT_LE(fall.after.changedParts(fall.before, 8).size(), 8U);

    // A flake gone from the middle: the rest still keep their own boxes,
    // the one gone among them.
    flakes[10]->isVisible = false;
    FrameList fewer(screen);
    engine.draw(fewer);
    const Rect* gone = flakes[10];
    for (Rect* f : flakes) {
        f->y += 1.5F;
    }
    flakes[10]->isVisible = true;
    FrameList more(screen);
    engine.draw(more);
    const std::vector<Bounds> across = more.changedParts(fewer, 64);
    EXPECT_LT(areaOf(across), 0.3F * areaOf(more.changedBoxes(fewer, 64)));
    EXPECT_TRUE(heldByOne(across, {gone->x - 3, gone->y - 3, gone->x + 3, gone->y + 3}))
        << "the flake that came back outside every part";
}

// The still layers under what moves are kept as a picture once they stood
// still two frames running, used while they stay alike, and made again
// only when one of them changes; never across a loss of the window.
TEST(FramePacer, TheStillLayersAreKeptWhileTheyStayAlike)
{
    Loop loop;
    auto& back = loop.engine.stage().add<Rect>(800.0F, 480.0F);
    back.setPosition(400, 240);
    auto& still = loop.engine.stage().add<Rect>(100.0F, 100.0F);
    still.setPosition(200, 200);
    auto& mover = loop.engine.stage().add<Rect>(20.0F, 20.0F);
    struct Step {
        const char* name;
        std::function<void()> change;
        std::size_t count;
        bool make;
    };
    int x = 100;
    const auto move = [&] { mover.setPosition(static_cast<float>(x += 7), 300); };
    const std::vector<Step> steps{
        {"the first frame, the window's pixels new", move, 0, false},
        {"moving, the layers still one frame", move, 0, false},
        {"moving, the layers still two frames", move, 2, true},
        {"moving on", move, 2, false},
        {"moving on again", move, 2, false},
        {"a layer under the mover recoloured",
         [&] {
             still.setFillColor(0, 0, 1);
             move();
         },
         0, false},
        {"moving, still again one frame", move, 0, false},
        {"moving, still again two frames", move, 2, true},
        {"the mover alone stops, the frame its last", move, 2, false},
        {"the window lost its pixels",
         [&] {
             loop.pacer.lost();
             move();
         },
         0, false},
        {"moving after the loss", move, 0, false},
        {"moving, still two frames after it", move, 2, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        loop.engine.draw(loop.pacer.start(), 1);
        ASSERT_TRUE(loop.pacer.due());
        const FramePacer::Under under = loop.pacer.under();
        EXPECT_EQ(under.count, s.count);
        EXPECT_EQ(under.make, s.make);
        // The picture holds exactly the layers under the mover.
        struct Count : Renderer {
            std::size_t quads = 0;
            void drawQuad(const Texture* /*texture*/, Blend /*blend*/, const Quad& /*quad*/) override { ++quads; }
            [[nodiscard]] Bounds viewport() const override { return screen; }
        } counted;
        EXPECT_EQ(loop.pacer.drawUnder(counted), s.count == 0 ? 0 : 2);
        loop.pacer.present(loop.out);
    }
}

}  // namespace
}  // namespace tam::engine
