// The snow: 130 flakes that appear one a frame from the first show, fall and
// drift by their scale, start again above the top edge once past their own
// depth, and stand still while the scene is hidden.

#include <algorithm>
#include <cmath>

#include "snowman_life_test.hpp"

namespace tam::levels::snowman::test {

namespace {

int shownFlakes(const Snowfall& snow)
{
    return static_cast<int>(std::count_if(snow.flakes().begin(), snow.flakes().end(),
                                          [](const Snowflake& f) { return f.image->isVisible; }));
}

}  // namespace

TEST_F(SnowmanLife, FlakesAppearOneAFrameAndThenItSnows)
{
    Snowfall& snow = scene->snowfall();
    ASSERT_EQ(snow.state(), SnowState::accel);
    // Every frame since the first show has shown one more flake, in order.
    const int shown = shownFlakes(snow);
    EXPECT_EQ(shown, snow.curVisIndex() - 1);
    EXPECT_EQ(shown, snow.time());
    for (int i = 0; i < Snowfall::flakeCount; ++i) {
        EXPECT_EQ(snow.flakes()[static_cast<std::size_t>(i)].image->isVisible, i < shown) << "flake " << i + 1;
    }
    while (snow.curVisIndex() < Snowfall::flakeCount) {
        engine.step();
        ASSERT_EQ(snow.state(), SnowState::accel);
    }
    engine.step();  // the 130th
    EXPECT_EQ(shownFlakes(snow), Snowfall::flakeCount);
    EXPECT_EQ(snow.state(), SnowState::snowing);
}

TEST_F(SnowmanLife, EachFlakeStepsByItsScaleAndStartsAgainAboveTheTop)
{
    const auto& m = app.common().metrics;
    Snowfall& snow = scene->snowfall();
    engine.run(5000);
    ASSERT_EQ(snow.state(), SnowState::snowing);
    for (std::size_t i = 0; i < snow.flakes().size(); ++i) {
        const Snowflake& f = snow.flakes()[i];
        EXPECT_GE(f.scale, 0.3F);
        EXPECT_LE(f.scale, 1.0F);
        if (i + 1 <= 43) {
            EXPECT_EQ(f.maxY, m.botEdge) << "flake " << i + 1;
        } else {
            EXPECT_GE(f.maxY, static_cast<float>(static_cast<int>(m.topEdge + 300))) << "flake " << i + 1;
            EXPECT_LE(f.maxY, m.botEdge) << "flake " << i + 1;
        }
    }
    int restarts = 0;
    for (int frame = 0; frame < 60; ++frame) {
        std::vector<engine::Vec2> before;
        for (const Snowflake& f : snow.flakes()) {
            before.push_back(f.image->position());
        }
        const int time = snow.time();
        engine.step();
        for (std::size_t i = 0; i < snow.flakes().size(); ++i) {
            const Snowflake& f = snow.flakes()[i];
            const float dx = f.image->x - before[i].x;
            const float dy = f.image->y - before[i].y;
            if (dy < 0) {
                // Past its depth: again from just above the top edge.
                ++restarts;
                EXPECT_GE(f.image->y, m.topEdge - 60);
                EXPECT_LE(f.image->y, m.topEdge - 10);
                EXPECT_GT(before[i].y + f.scale * 5 - 10, f.maxY);
                continue;
            }
            // Sideways a whole step of its scale in its drift's direction, or none.
            const float side = dx / f.scale;
            EXPECT_NEAR(side, std::round(side), 1e-3) << "flake " << i + 1;
            EXPECT_TRUE(std::round(side) == 0 || std::round(side) == static_cast<float>(f.dir)) << "flake " << i + 1;
            const float fall = dy / f.scale;
            EXPECT_GE(fall, 2 - 1e-3) << "flake " << i + 1;
            EXPECT_LE(fall, 5 + 1e-3) << "flake " << i + 1;
        }
        EXPECT_EQ(snow.time(), time + 1);
    }
    EXPECT_GT(restarts, 0);
}

TEST_F(SnowmanLife, TheSnowStandsStillWhileTheSceneIsHiddenAndGoesOnAfter)
{
    Snowfall& snow = scene->snowfall();
    engine.run(5000);
    ASSERT_EQ(snow.state(), SnowState::snowing);
    engine.key(engine::Key::back);  // the leave-the-level question covers it
    ASSERT_TRUE(waitFor([&] { return engine.scenes().current() == "navExitLevel"; }, 3000));
    engine.run(600);
    const int time = snow.time();
    const engine::Vec2 at = snow.flakes()[5].image->position();
    engine.run(2000);
    EXPECT_EQ(snow.time(), time);
    EXPECT_EQ(snow.flakes()[5].image->position().y, at.y);

    app.navigation().onResumeLevel();  // "no": back to the level
    ASSERT_TRUE(waitFor([&] { return engine.scenes().current() == "snowman"; }, 3000));
    engine.run(1000);
    EXPECT_GT(snow.time(), time);
    EXPECT_EQ(snow.state(), SnowState::snowing);
}

}  // namespace tam::levels::snowman::test
