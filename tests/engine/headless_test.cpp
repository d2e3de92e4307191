#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"

namespace tam::engine {
namespace {

// A small world run by the clock alone: a picture that pops a sound when
// touched, a tween that bounces it about, a timer that moves it at random.
struct Playground {
    Engine engine;
    SoundRef pop;
    std::vector<Timer> timers;
    std::vector<std::string> events;

    explicit Playground(std::uint64_t seed) : engine({.assets = TAM_ASSET_DIR, .seed = seed})
    {
        pop = engine.audio().load("zSounds/com_s_blop.mp3");
        auto& ball = engine.stage().add<Rect>(80.0F, 80.0F);
        ball.setPosition(400, 240);
        ball.onTouch = [this](const TouchEvent& e) {
            if (e.phase == TouchPhase::began) {
                engine.audio().play(pop);
                events.push_back("touch " + std::to_string(engine.clock().frame()));
            }
            return true;
        };
        Handle<Rect> h = ball.handleAs<Rect>();
        timers.push_back(engine.timers().after(
            700,
            [this, h] {
                if (auto* b = h.get()) {
                    b->x = static_cast<float>(engine.random().between(100, 700));
                    events.push_back("jump " + std::to_string(static_cast<int>(b->x)));
                }
            },
            0));
    }

    void tapEverySecond(double ms)
    {
        for (double t = 0; t < ms; t += 1000) {
            engine.touch(TouchPhase::began, 1, {400, 240});
            engine.run(100);
            engine.touch(TouchPhase::ended, 1, {400, 240});
            engine.run(900);
        }
    }
};

TEST(Headless, MinutesOfPlayRunInMillisecondsAndTheSameSeedGivesTheSameRun)
{
    Playground a(7);
    const auto began = std::chrono::steady_clock::now();
    a.tapEverySecond(5 * 60 * 1000);
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_NEAR(a.engine.now(), 5 * 60 * 1000, 1);
    EXPECT_LT(took, std::chrono::seconds(5));  // five minutes of play, even under the sanitizers

    // Which sounds played, and when: a real clip's real length, silently.
    const auto& played = a.engine.audio().history();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front().path, "zSounds/com_s_blop.mp3");
    EXPECT_GT(played.front().endTime, played.front().startTime);
    EXPECT_TRUE(a.engine.assetLog().problems().empty());

    Playground b(7);
    b.tapEverySecond(5 * 60 * 1000);
    EXPECT_EQ(a.events, b.events);
    Playground c(8);
    c.tapEverySecond(5 * 60 * 1000);
    EXPECT_NE(a.events, c.events);
}

// Counts what the tree hands to the renderer.
struct CountingRenderer : Renderer {
    int quads = 0;
    void drawQuad(const Texture* /*texture*/, Blend /*blend*/, const Quad& /*quad*/) override { ++quads; }
    [[nodiscard]] Bounds viewport() const override { return {0, 0, 800, 480}; }
};

TEST(Headless, HiddenAndOffScreenObjectsCostNoDrawing)
{
    Engine engine({});
    auto& shown = engine.stage().add<Group>();
    for (int i = 0; i < 10; ++i) {
        shown.add<Rect>(10.0F, 10.0F).setPosition(static_cast<float>(50 * i), 100);
    }
    auto& hidden = engine.stage().add<Group>();
    hidden.isVisible = false;
    auto& transparent = engine.stage().add<Group>();
    transparent.alpha = 0;
    for (int i = 0; i < 100; ++i) {
        hidden.add<Rect>(10.0F, 10.0F);
        transparent.add<Rect>(10.0F, 10.0F);
        engine.stage().add<Rect>(10.0F, 10.0F).setPosition(-500, static_cast<float>(i));  // off screen
    }
    CountingRenderer renderer;
    engine.draw(renderer);
    EXPECT_EQ(renderer.quads, 10);
}

}  // namespace
}  // namespace tam::engine

namespace tam::engine {
namespace {

struct FirstCornerRenderer : Renderer {
    Vec2 corner;
    void drawQuad(const Texture* /*texture*/, Blend /*blend*/, const Quad& quad) override { corner = quad.pos[0]; }
    [[nodiscard]] Bounds viewport() const override { return {-1000, -1000, 2000, 2000}; }
};

TEST(Headless, DrawingInterpolatesBetweenFramesAndSnapsAfterAJump)
{
    Engine engine({});  // 800 x 480 window: one pixel a unit
    auto& r = engine.stage().add<Rect>(10.0F, 10.0F);
    r.setAnchor(0, 0);
    engine.step();
    r.x = 20;  // a motion
    FirstCornerRenderer out;
    engine.draw(out, 0.5F);
    EXPECT_FLOAT_EQ(out.corner.x, 10);
    engine.step();
    r.x = 600;  // a jump
    engine.draw(out, 0.5F);
    EXPECT_FLOAT_EQ(out.corner.x, 600);
    engine.step();
    r.xScale = -1;  // a flip
    engine.draw(out, 0.5F);
    EXPECT_FLOAT_EQ(out.corner.x, 600);
}

}  // namespace
}  // namespace tam::engine
