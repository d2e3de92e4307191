// The bubble emitter frame by frame: bubbles of a burst start 15 frames
// apart, rise 4 units a frame, grow by 0.03 to just under their drawn final
// scale and fade over their last 80 units below the line y 150.

#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "levels/ocean/ocean_scene.hpp"

namespace tam::levels::ocean::test {

namespace {

class Bubbles : public ::testing::Test {
protected:
    Bubbles()
    {
        auto group = engine.newGroup();
        for (int i = 0; i < 4; ++i) {
            auto bubble = engine.newRect(64, 64);
            bubble->alpha = 0;
            group->insert(bubble);
        }
        emitter.bubbles = group;
        keep = group;
    }
    // One frame as the level runs it; whether the burst ended in it.
    bool frame(engine::Vec2 source, bool plant = true)
    {
        const bool over = OceanScene::updateBubbles(emitter, engine.random(), source, plant);
        ++emitter.bubCount;
        return over;
    }
    engine::Object& bubble(std::size_t i) { return *keep->child(i); }

    engine::Engine engine{{.seed = 3}};
    Emitter emitter;
    std::shared_ptr<engine::Group> keep;
};

}  // namespace

TEST_F(Bubbles, EachOfABurstStartsFifteenFramesAfterTheOneBefore)
{
    const engine::Vec2 plant{300, 460};
    for (int f = 0; f < 46; ++f) {
        frame(plant);
        for (std::size_t i = 0; i < 4; ++i) {
            const bool started = emitter.bubCount > static_cast<int>(i) * Emitter::bubDelay;
            EXPECT_EQ(bubble(i).alpha > 0, started) << "bubble " << i + 1 << " after frame " << f + 1;
        }
    }
    // A plant's bubble starts 50 to 70 above its foot and about its x, tiny.
    const auto& b4 = bubble(3);
    EXPECT_GE(b4.y, 460 - 70 - 4);
    EXPECT_LE(b4.y, 460 - 50 - 4);
    EXPECT_NEAR(b4.x, 300, 18);
    EXPECT_NEAR(b4.xScale, 0.08, 1e-4);
}

TEST_F(Bubbles, GrowthStopsJustUnderTheFinalScaleAndFadingOnlyNearTheLine)
{
    // Final scale: where growth stops, and after how many steps.
    const std::map<int, std::pair<double, int>> ends{
        {4, {0.38, 11}}, {5, {0.47, 14}}, {6, {0.59, 18}}, {7, {0.68, 21}}};
    std::map<int, bool> seen;
    for (int burst = 0; burst < 40 && seen.size() < ends.size(); ++burst) {
        emitter.bubCount = 0;
        frame({400, 500});  // spawns bubble 1 low, at 430 to 450
        const int tenths = static_cast<int>(std::lround(emitter.finalSc[0] * 10));
        int grown = bubble(0).xScale > 0.05F ? 1 : 0;  // the first step is in the spawning frame
        double last = bubble(0).xScale;
        double firstFade = 0;
        for (int f = 0; f < 40; ++f) {
            emitter.bubCount = 1;  // bubble 1 alone
            OceanScene::updateBubbles(emitter, engine.random(), {400, 500}, true);
            if (bubble(0).xScale > last) {
                ++grown;
            }
            if (firstFade == 0 && bubble(0).alpha < 1) {
                firstFade = bubble(0).y;
            }
            last = bubble(0).xScale;
        }
        EXPECT_EQ(grown, ends.at(tenths).second) << tenths;
        EXPECT_NEAR(bubble(0).xScale, ends.at(tenths).first, 1e-4) << tenths;
        EXPECT_EQ(firstFade, 0) << "no fading 160 units and more below the line";
        seen[tenths] = true;
    }
    EXPECT_EQ(seen.size(), ends.size());
}

TEST_F(Bubbles, OneBornAboveTheLineVanishesAtOnceAndEndsTheBurstAlone)
{
    // A mouth just under the surface: the bubble cannot rise and only grows.
    int frames = 0;
    bool over = false;
    while (!over && frames < 40) {
        over = frame({400, 120}, false);
        EXPECT_EQ(bubble(0).alpha, 0);
        ++frames;
    }
    ASSERT_TRUE(over);
    // It ends when it stops growing: at 0.4 or 0.5, before the second starts.
    if (emitter.finalSc[0] < 0.55) {
        EXPECT_LE(frames, Emitter::bubDelay);
        EXPECT_EQ(bubble(1).alpha, 0);
    }
    // A bubble high in the sea rises to the line and fades out there.
    emitter.bubCount = 0;
    for (int f = 0; f < 200; ++f) {
        frame({400, 190}, false);
    }
    EXPECT_NEAR(bubble(0).y, 152, 2);
    EXPECT_LT(bubble(0).alpha, 0.02);
}

}  // namespace tam::levels::ocean::test
