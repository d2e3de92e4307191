// The ocean's pieces after their drop, through real touches: the divers at
// the surface and in the depth, their mouths and bubbles, the coral chains,
// the swimmers' headings, the octopus coming back from the left and the crab.

#include "ocean_life_test.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "autoplay/play_core.hpp"

namespace tam::levels::ocean::test {

namespace {

class OceanWide : public OceanLife {
protected:
    OceanWide() : OceanLife({.windowWidth = 1600, .windowHeight = 720}) {}
};

class OceanWidest : public OceanLife {
protected:
    OceanWidest() : OceanLife({.windowWidth = 2200, .windowHeight = 900}) {}
};

}  // namespace

TEST_F(OceanLife, UnplacedChildrenFloatAtTheirFloorsAndTheBoyComesFirst)
{
    auto* boy = p().boy.fig.group.get();
    ASSERT_TRUE(waitFor([&] { return boy->isVisible; }, 2500));
    EXPECT_EQ(head(), "boy");
    engine.run(3000);
    EXPECT_NEAR(boy->y, 335, 1);  // 335 less the top edge, 0 here
    // Let go outside every region (no drop region reaches off the bottom),
    // he comes back to his floor.
    place(*boy, {400, 330});
    EXPECT_TRUE(placed(boy));
    playUntil("fishOr");
    auto* girl = p().girl.fig.group.get();
    EXPECT_TRUE(placed(girl));
}

TEST_F(OceanLife, AtTheSurfaceAChildSwimsAtOneThirtyInTheDepthItTreadsTenLegsThenRises)
{
    auto* boy = p().boy.fig.group.get();
    place(*boy, {300, 195}, 100);
    ASSERT_TRUE(placed(boy));
    EXPECT_TRUE(p().boy.onSurface);
    engine.run(1500);
    EXPECT_GE(boy->y, 126 - 0.5F);
    EXPECT_LE(boy->y, 137 + 0.5F);
    EXPECT_FALSE(p().boy.mouthClosed);

    auto* girl = p().girl.fig.group.get();
    place(*girl, {550, 300}, 100);
    ASSERT_TRUE(placed(girl));
    const double released = engine.now();
    const float diveY = p().girl.diveY;
    // Under the surface: mouth shut, the underwater loop, bubbles from her mouth.
    engine.run(300);
    EXPECT_TRUE(p().girl.mouthClosed);
    EXPECT_FLOAT_EQ(p().girl.fig.mouth->alpha, 1);
    EXPECT_TRUE(app.sounds().soundPlaying(*fields(girl)->sounds, 2));
    EXPECT_TRUE(p().girl.emitter.bubbles->child(0)->alpha > 0);
    // Ten legs of 665 ms treading water about where she was let go ...
    ASSERT_TRUE(waitFor([&] { return engine.now() - released >= 6500; }, 7000));
    EXPECT_NEAR(girl->y, diveY, 4.5);
    EXPECT_FALSE(p().girl.onSurface);
    // ... then 20 down in 400 ms and up to the surface.
    ASSERT_TRUE(waitFor([&] { return girl->y > diveY + 15; }, 1000));
    EXPECT_GT(engine.now() - released, 6650);
    EXPECT_LT(engine.now() - released, 6650 + 400);
    ASSERT_TRUE(waitFor([&] { return p().girl.onSurface; }, 2000));
    EXPECT_NEAR(girl->y, 130, 1);
    EXPECT_FALSE(p().girl.mouthClosed);
    EXPECT_TRUE(app.sounds().soundPlaying(*fields(girl)->sounds, 1));
}

TEST_F(OceanLife, APlacedChildHeldUnderTheSurfaceShutsItsMouthWhileStillHeld)
{
    auto* boy = p().boy.fig.group.get();
    place(*boy, {300, 160});
    ASSERT_TRUE(placed(boy));
    engine.run(1000);
    const auto grab = autoplay::grabPoint(app.common(), *boy);
    ASSERT_TRUE(grab.has_value());
    engine.touch(engine::TouchPhase::began, 1, *grab);
    engine.step();
    for (int i = 1; i <= 10; ++i) {
        engine.touch(engine::TouchPhase::moved, 1, {grab->x, grab->y + 20.0F * static_cast<float>(i)});
        engine.step();
    }
    engine.run(500);
    EXPECT_TRUE(fields(boy)->isFocus);
    EXPECT_TRUE(p().boy.mouthClosed);
    EXPECT_TRUE(app.sounds().soundPlaying(*fields(boy)->sounds, 2));
    engine.touch(engine::TouchPhase::ended, 1, {grab->x, grab->y + 200});
    engine.step();
}

TEST_F(OceanLife, EachChildsFirstPlacementRevealsItsCoralsInChains)
{
    const auto& c = p().corals;
    auto alpha = [&](CoralId id) { return c.at(id).obj->alpha; };
    place(*p().boy.fig.group, {300, 160}, 50);
    const double at = engine.now();
    // The boy: three steps of 800 ms, one coral each.
    ASSERT_TRUE(waitFor([&] { return alpha(fan3) == 1; }, 1000));
    EXPECT_NEAR(engine.now() - at, 800, 70);
    EXPECT_LT(alpha(tubes1), 0.2F);
    // The bubbling coral starts on its first frame at full alpha.
    auto* bubbles = c.at(tubes1).emitter->bubbles.get();
    ASSERT_TRUE(waitFor(
        [&] {
            if (alpha(tubes1) < 1) {
                EXPECT_EQ(bubbles->child(0)->alpha, 0) << "bubbles while fading in";
                return false;
            }
            return true;
        },
        1000));
    EXPECT_NEAR(engine.now() - at, 1600, 70);
    EXPECT_GT(bubbles->child(0)->alpha, 0.9F);
    ASSERT_TRUE(waitFor([&] { return alpha(branch1) == 1; }, 1000));
    EXPECT_NEAR(engine.now() - at, 2400, 70);
    // The girl: one, then a pair, then the pair that waits for the second of those.
    playUntil("girl");
    place(*p().girl.fig.group, {550, 160}, 50);
    const double g = engine.now();
    ASSERT_TRUE(waitFor([&] { return alpha(fan2) == 1; }, 1000));
    EXPECT_NEAR(engine.now() - g, 800, 70);
    ASSERT_TRUE(waitFor([&] { return alpha(brain1) == 1 && alpha(brain2) == 1; }, 1000));
    EXPECT_NEAR(engine.now() - g, 1600, 70);
    ASSERT_TRUE(waitFor([&] { return alpha(tubes2) == 1 && alpha(weed1) == 1; }, 1000));
    EXPECT_NEAR(engine.now() - g, 2400, 70);
    // The faint ones stay as they were, and one of them never moves.
    EXPECT_FLOAT_EQ(alpha(fan1), 0.3F);
    EXPECT_FLOAT_EQ(c.at(fan1).obj->rotation, 0);
}

TEST_F(OceanLife, FishGlideToTheirDepthAndKeepTheirHeadingsTheWhaleGoesBehindTheBackWave)
{
    playUntil("fishOr");
    auto* orange = p().fishOr.group.get();
    place(*orange, {400, 100}, 50);
    ASSERT_TRUE(placed(orange));
    const double at = engine.now();
    // 80 units at 10 ms a unit, then a swim to the left.
    ASSERT_TRUE(waitFor([&] { return std::abs(orange->y - 180) < 0.5F; }, 1500));
    EXPECT_NEAR(engine.now() - at, 800, 70);
    float x = orange->x;
    engine.run(1000);
    EXPECT_LT(orange->x, x - 70);
    EXPECT_LT(index(orange), index(p().wave2.get()));

    auto* green = p().fishGr.group.get();
    place(*green, {300, 300}, 50);
    ASSERT_TRUE(placed(green));
    x = green->x;
    engine.run(1000);
    EXPECT_GT(green->x, x + 70);  // mirrored, it swims right

    playUntil("whale");
    auto* whale = p().whale.group.get();
    place(*whale, {400, 400}, 50);
    ASSERT_TRUE(placed(whale));
    EXPECT_LT(index(whale), index(p().wave1.get()));
    // It swims at once while it glides up to 250 at 50 ms a unit.
    x = whale->x;
    engine.run(2000);
    EXPECT_LT(whale->x, x - 60);
    EXPECT_LT(whale->y, 400);
    EXPECT_GT(whale->y, 250);
}

TEST_F(OceanLife, TwoChildrenAtTheSurfaceOneOverTheOtherSlideApart)
{
    auto* boy = p().boy.fig.group.get();
    auto* girl = p().girl.fig.group.get();
    place(*boy, {400, 160}, 50);
    ASSERT_TRUE(placed(boy));
    playUntil("girl");
    place(*girl, {400, 160}, 50);
    ASSERT_TRUE(placed(girl));
    ASSERT_LT(std::abs(girl->x - boy->x), 40);
    engine.run(4000);
    // At least 0.8 of her width shows beside him.
    EXPECT_GT(std::abs(girl->x - boy->x), 0.8F * girl->width() / 2);
}

// The starfish rolls the way it was last dragged: swims that way while its
// rotation turns that way.
TEST_F(OceanLife, TheStarfishRollsTheWayItWasLastMoved)
{
    playUntil("star");
    auto* star = p().starfish.group.get();
    ASSERT_TRUE(waitFor([&] { return star->isVisible; }, 4000));
    engine.run(300);
    // Dragged right, then a last move to the left.
    const auto grab = autoplay::grabPoint(app.common(), *star);
    ASSERT_TRUE(grab.has_value());
    const engine::Vec2 to{grab->x + 150 - star->x + 300, grab->y - star->y + 300};
    drag(*grab, to, 50);
    ASSERT_TRUE(placed(star));
    float x = star->x;
    float rot = star->rotation;
    engine.run(1500);
    EXPECT_GT(star->x, x + 40);
    EXPECT_GT(star->rotation, rot + 40);
    const auto again = autoplay::grabPoint(app.common(), *star);
    ASSERT_TRUE(again.has_value());
    engine.touch(engine::TouchPhase::began, 1, *again);
    engine.step();
    for (int i = 1; i <= 10; ++i) {
        engine.touch(engine::TouchPhase::moved, 1, {again->x - 8.0F * static_cast<float>(i), again->y});
        engine.step();
    }
    engine.run(400);
    engine.touch(engine::TouchPhase::ended, 1, {again->x - 80, again->y});
    engine.step();
    ASSERT_TRUE(placed(star));
    x = star->x;
    rot = star->rotation;
    engine.run(1500);
    EXPECT_LT(star->x, x - 40);
    EXPECT_LT(star->rotation, rot - 40);
}

TEST_F(OceanLife, TheCrabsFirstReleaseCompletesTheLevelAndItWalksOnTheBottom)
{
    playUntil("crab");
    auto* crab = p().crab.sprite.get();
    place(*crab, {400, 250}, 50);
    ASSERT_TRUE(placed(crab));
    EXPECT_TRUE(scene->completedOnce());
    EXPECT_EQ(index(crab), index(p().corals[brain2].obj.get()) + 1);
    ASSERT_TRUE(waitFor([&] { return std::abs(crab->y - p().crab.fixY) < 0.5F; }, 3000));
    EXPECT_FLOAT_EQ(p().crab.fixY, 480 - 55);
    engine.run(500);
    EXPECT_TRUE(crab->isPlaying());
}

// On a wide screen the octopus that strokes off the right side comes back
// wholly beyond the left edge, not already on screen.
TEST_F(OceanWide, TheOctopusComesBackFromBeyondTheVisibleLeftEdge)
{
    const auto& m = app.common().metrics;
    ASSERT_LT(m.leftEdge, -100);
    playUntil("octopus");
    auto* octopus = p().octopus.fig.group.get();
    place(*octopus, {400, 300}, 50);
    ASSERT_TRUE(placed(octopus));
    engine.run(100);
    octopus->x = m.rightEdge + 400;  // as if it had stroked off the right side
    float before = octopus->x;
    ASSERT_TRUE(waitFor(
        [&] {
            const bool wrapped = octopus->x < before - 300;
            before = octopus->x;
            return wrapped;
        },
        40000));
    EXPECT_LE(octopus->x, m.leftEdge - 170 + 1);
    EXPECT_GE(octopus->x, m.leftEdge - 400 - 1);
    EXPECT_LT(octopus->contentBounds().xMax, m.leftEdge);
    EXPECT_GE(octopus->y, 260);
    EXPECT_LE(octopus->y, 360);
}

}  // namespace tam::levels::ocean::test

namespace tam::levels::ocean::test {

// The back wave's strip stands at the left edge and sways 15 further left:
// on a 22:9 screen it still reaches past the right edge all the way.
TEST_F(OceanWidest, TheWavesCoverTheWholeWidthThroughTheirSway)
{
    const auto& m = app.common().metrics;
    float reach = 1e9F;
    float from = -1e9F;
    for (int f = 0; f < 90; ++f) {
        engine.step();
        for (const auto* wave : {p().wave1.get(), p().wave2.get()}) {
            reach = std::min(reach, wave->contentBounds().xMax);
            from = std::max(from, wave->contentBounds().xMin);
        }
    }
    EXPECT_GE(reach, m.rightEdge);
    EXPECT_LE(from, m.leftEdge);
}

}  // namespace tam::levels::ocean::test

namespace tam::levels::ocean::test {

namespace {

struct IdleSide {
    const char* name;
    float x;
};

void PrintTo(const IdleSide& s, std::ostream* os)
{
    *os << s.name << " at x " << s.x;
}

class OceanWideIdle : public OceanLife, public ::testing::WithParamInterface<IdleSide> {
protected:
    OceanWideIdle() : OceanLife({.windowWidth = 1600, .windowHeight = 720}) {}
};

}  // namespace

// An idle sound may come from anything in view, from the left edge to the
// right one: the boy, set down in view beside the content, is heard when
// the idle timer goes off (his mouth at the surface plays the same sound at
// other times).
TEST_P(OceanWideIdle, ABoyInViewBesideTheContentIsHeard)
{
    const auto& m = app.common().metrics;
    ASSERT_LT(m.leftEdge, -130);
    ASSERT_GT(m.rightEdge, 930);
    auto* boy = p().boy.fig.group.get();
    place(*boy, {GetParam().x, 300});
    ASSERT_TRUE(placed(boy));
    ASSERT_TRUE(boy->x < 0 || boy->x > 800) << boy->x;
    const auto sounds = fields(boy)->sounds;
    bool heard = false;
    double due = scene->idleDueAt();
    const double end = engine.now() + 90000;
    while (!heard && engine.now() < end) {
        const bool before = app.sounds().soundPlaying(*sounds, 1);
        engine.step();
        if (scene->idleDueAt() != due) {
            due = scene->idleDueAt();
            heard = !before && app.sounds().soundPlaying(*sounds, 1);
        }
    }
    EXPECT_TRUE(heard);
}

INSTANTIATE_TEST_SUITE_P(Sides, OceanWideIdle, ::testing::Values(IdleSide{"left", -90}, IdleSide{"right", 880}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace tam::levels::ocean::test
