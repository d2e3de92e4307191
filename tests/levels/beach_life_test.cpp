// Each beach piece's life after its drop, through real touches: how it moves,
// what it plays and how it answers a second touch; and the frame around them.

#include "beach_life_test.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace tam::levels::beach::test {

TEST_F(BeachLife, SunFirstThenHelpCircleAfterSixSecondsOverIt)
{
    ASSERT_NE(scene, nullptr);
    auto* sun = p().sun.group.get();
    // Still hidden 1900 ms after opening and visible within 300 more: together the two checks
    // bracket the reveal at about 2000 ms.
    engine.run(1900);
    EXPECT_FALSE(sun->isVisible);
    ASSERT_TRUE(waitFor([&] { return sun->isVisible; }, 300));
    const double revealed = engine.now();
    EXPECT_NEAR(revealed - shownAt, 2000, 67);
    auto& circle = app.common().helpCircle();
    engine.run(5800);
    ASSERT_NE(circle.object(), nullptr);
    EXPECT_FALSE(circle.object()->isVisible && circle.object()->alpha > 0);
    ASSERT_TRUE(waitFor([&] { return circle.object()->isVisible && circle.object()->alpha > 0; }, 500));
    EXPECT_NEAR(engine.now() - revealed, 6000, 100);
    EXPECT_EQ(circle.target(), sun);
    engine.run(500);
    EXPECT_NEAR(circle.object()->x, sun->x, 60);
    EXPECT_NEAR(circle.object()->y, sun->y, 60);
}

TEST_F(BeachLife, SkyFollowsTheHeldSunAndKeepsItsReleaseLevel)
{
    playUntil("sun");
    auto* sun = p().sun.group.get();
    auto* sky = p().background.get();
    // Before the sun is touched the sky is at 0.5, which is also the lowest level of the formula
    // below: 1 - 250 / 500, from a height of 350 down.
    EXPECT_FLOAT_EQ(sky->alpha, 0.5F);
    // Held high the sky is full; at 250 it is 1 - 150 / 500.
    engine::Vec2 at = sun->position();
    engine.touch(engine::TouchPhase::began, 1, at);
    engine.step();
    // The sky reads the sun's height at each move of the finger.
    auto moveTo = [&](float y) {
        // Each move covers a quarter of the way left, so 30 of them leave under a thousandth of
        // it: the finger ends practically at y without one big jump.
        for (int i = 0; i < 30; ++i) {
            at.y += (y - at.y) / 4;
            engine.touch(engine::TouchPhase::moved, 1, at);
            engine.step();
        }
    };
    for (const auto& [y, alpha] : {std::pair{90.0F, 1.0F}, {200.0F, 0.8F}, {240.0F, 0.72F}}) {
        moveTo(y);
        // The first check uses the height the sun really has, the second the height asked of the
        // finger, with a wider margin as the sun may lie a little off it. At 200 the formula gives
        // 1 - 100 / 500 = 0.8; at 90 the clamp makes it 1.
        EXPECT_NEAR(sky->alpha, 1 - std::clamp(sun->y - 100, 0.0F, 250.0F) / 500, 0.02) << y;
        EXPECT_NEAR(sky->alpha, alpha, 0.03) << y;
    }
    // Held, the sun lies just below the celebration's group, so the
    // celebration will be drawn over every piece.
    const engine::Group& view = scene->view();
    EXPECT_EQ(view.indexOf(*sun) + 1, view.indexOf(*scene->endAnimGroup()));
    engine.touch(engine::TouchPhase::ended, 1, at);
    engine.step();
    EXPECT_TRUE(placed(sun));
    EXPECT_NEAR(sky->alpha, 1 - std::clamp(sun->y - 100, 0.0F, 250.0F) / 500, 0.01);
    EXPECT_TRUE(p().sun.glow->isVisible);
}

TEST_F(BeachLife, BranchesFlyToTheCrownAndSwayEachWithinItsOwnAngle)
{
    playUntil("branch");
    // Each let go anywhere in its region flies to the one joint point.
    for (int i = 0; i < 4; ++i) {
        placeDue();
    }
    engine.run(2500);
    const std::array<float, 4> widest{15, 12, 10, 10};
    for (std::size_t i = 0; i < p().branches.size(); ++i) {
        auto* branch = p().branches[i].obj.get();
        ASSERT_TRUE(placed(branch)) << i;
        EXPECT_NEAR(branch->x, p().jointX, 0.5) << i;
        EXPECT_NEAR(branch->y, p().jointY, 0.5) << i;
    }
    // Over a few swings each turns between upright and its own angle.
    std::array<float, 4> lo{99, 99, 99, 99};
    // lo starts above and hi below the angles expected, so the first step already sets both.
    std::array<float, 4> hi{-99, -99, -99, -99};
    for (int f = 0; f < 8 * 30; ++f) {
        engine.step();
        for (std::size_t i = 0; i < 4; ++i) {
            lo[i] = std::min(lo[i], p().branches[i].obj->rotation);
            hi[i] = std::max(hi[i], p().branches[i].obj->rotation);
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(lo[i], 0, 0.3) << i;
        EXPECT_NEAR(hi[i], widest[i], 0.3) << i;
    }
}

TEST_F(BeachLife, CloudsDriftOffRightAndComeBackFromTheLeft)
{
    playUntil("cloud");
    placeDue();
    auto* cloud = p().cloud1.get();
    ASSERT_TRUE(placed(cloud));
    const auto& m = app.common().metrics;
    bool wentOff = false;
    bool cameBack = false;
    float last = cloud->x;
    for (int i = 0; i < 30 * 120 && !cameBack; ++i) {
        engine.step();
        // wentOff stays true once set: the jump back happens in a single step, after which x no
        // longer tells that the cloud had left on the right.
        wentOff = wentOff || cloud->x - 62 > m.rightEdge - 2;  // its last column
        // The drift goes right by small steps, so a fall in x of over 100 within one step is the
        // wrap. The cloud's right end, x + 62, must then lie between 201 left of the screen's edge
        // and 1 inside it.
        if (cloud->x < last - 100) {
            cameBack = true;
            EXPECT_TRUE(wentOff);
            EXPECT_LT(cloud->x + 62, m.leftEdge + 1);
            EXPECT_GE(cloud->x + 62, m.leftEdge - 201);
        }
        // Updated after the comparison; on leaving the loop it holds the place of the return, from
        // which the next check measures the drift.
        last = cloud->x;
    }
    EXPECT_TRUE(cameBack);
    engine.run(200);
    EXPECT_GT(cloud->x, last);  // on to the right again
    EXPECT_GE(cloud->y, m.topEdge + 50 - 1);
    EXPECT_LE(cloud->y, 210 + 1);
}

TEST_F(BeachLife, GirlInTheSeaFallsToHerLineAndBobsBoyOnTheSandHopsThrice)
{
    playUntil("girl");
    auto* girl = p().girl.fig.get();
    // This spot overrides the table's {620, 380}, and a drop here counts as the sea.
    placeDue(Spot{600, 170});
    EXPECT_EQ(fields(girl)->valPosName, "sea");
    // She is let go at about 170 and falls to 267; the flag clears when the jump is over, and the
    // bob is measured after that, from 4 above the line to 7 below it.
    ASSERT_TRUE(waitFor([&] { return !p().girl.jumpingToWater; }, 3000));
    EXPECT_FLOAT_EQ(girl->y, 267);
    EXPECT_FALSE(girl->body()->isActive());
    float lo = 1e9F;
    float hi = -1e9F;
    for (int i = 0; i < 60; ++i) {
        engine.step();
        lo = std::min(lo, girl->y);
        hi = std::max(hi, girl->y);
    }
    EXPECT_NEAR(lo, 263, 1.5);
    EXPECT_NEAR(hi, 274, 1.5);
    EXPECT_NEAR(p().girl.forearm->rotation, 110, 1);

    playUntil("boy");
    auto* boy = p().boy.fig.get();
    placeDue(Spot{320, 420});
    EXPECT_EQ(fields(boy)->valPosName, "sand");
    const float stand = boy->y;
    int hops = 0;
    bool up = false;
    for (int i = 0; i < 40; ++i) {
        engine.step();
        // Two thresholds keep one hop from counting twice: with a stand of 400 he is up once y is
        // under 388 and down once it is over 398, so trembling between the two changes nothing.
        if (!up && boy->y < stand - 12) {
            up = true;
            ++hops;
        } else if (up && boy->y > stand - 2) {
            up = false;
        }
    }
    EXPECT_EQ(hops, 3);
    EXPECT_NEAR(boy->y, stand, 0.5);
    EXPECT_EQ(boy->body()->bodyType(), engine::BodyType::staticBody);
}

TEST_F(BeachLife, AChildInTheSeaMissesTheBallAndOneOnTheSandStopsIt)
{
    // Two bodies meet when each one's category is in the other's mask.
    auto meets = [](const engine::CollisionFilter& a, const engine::CollisionFilter& b) {
        return (a.categoryBits & b.maskBits) != 0 && (b.categoryBits & a.maskBits) != 0;
    };
    playUntil("girl");
    placeDue(Spot{600, 170});  // into the sea
    // playUntil places the boy on the way, at his usual {320, 390}, and stops with the ball
    // revealed but not placed.
    playUntil("ball");
    const Kid& girl = p().girl;
    const Kid& boy = p().boy;
    EXPECT_FALSE(meets(girl.filter, BeachScene::ballFilter));  // jumped into the sea
    EXPECT_TRUE(meets(boy.filter, BeachScene::ballFilter));    // stands on the sand
    // The ball let go in the sky over the boy stays a live body, falls onto
    // him and stays above him: it does not pass through.
    auto* ball = p().ball.get();
    auto* fig = boy.fig.get();
    engine.run(1500);
    const auto b = fig->contentBounds();
    dragPiece(*ball, {(b.xMin + b.xMax) / 2, 120});
    ASSERT_NE(ball->body(), nullptr);
    ASSERT_TRUE(ball->body()->isActive());
    float lowest = -1e9F;
    for (int i = 0; i < 45; ++i) {
        engine.step();
        // Steps with the ball outside his width do not count, since it may roll off and drop
        // beside him, where it can well lie lower.
        if (ball->x > b.xMin && ball->x < b.xMax) {
            lowest = std::max(lowest, ball->y);
        }
    }
    EXPECT_LT(lowest, (b.yMin + b.yMax) / 2);
}

TEST_F(BeachLife, DolphinSettlesSwimsItsCycleAndWrapsToTheLeft)
{
    playUntil("dolphin");
    auto* dolphin = p().dolphin.get();
    placeDue(Spot{330, 200});
    ASSERT_TRUE(placed(dolphin));
    // The cycle is measured from the swimming line at 253, so the sinking from the drop at 200
    // must be over first.
    ASSERT_TRUE(waitFor([&] { return std::abs(dolphin->y - 253) < 0.01F; }, 3000));
    // With y downward the lowest point is the largest y: the dives reach 253 + 120 = 373 and the
    // leap 253 - 80 = 173.
    float lowest = 0;
    float highest = 1000;
    float maxRot = -1000;
    float minRot = 1000;
    bool wrapped = false;
    float last = dolphin->x;
    for (int i = 0; i < 30 * 60 && !wrapped; ++i) {
        engine.step();
        lowest = std::max(lowest, dolphin->y);
        highest = std::min(highest, dolphin->y);
        maxRot = std::max(maxRot, dolphin->rotation);
        minRot = std::min(minRot, dolphin->rotation);
        // A step of over 200 to the left is the wrap; last still holds the x before it, which must
        // be beyond 820.
        if (dolphin->x < last - 200) {
            wrapped = true;
            EXPECT_GT(last, 940 - 120);
            EXPECT_GE(dolphin->x, -240 - 1);
            EXPECT_LE(dolphin->x, -140 + 16);
            EXPECT_NEAR(dolphin->y, 253, 1);
        }
        last = dolphin->x;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_NEAR(lowest, 253 + 120, 1);  // the dives
    EXPECT_NEAR(highest, 253 - 80, 1);  // the leap
    EXPECT_NEAR(maxRot, 70, 0.5);
    EXPECT_NEAR(minRot, -60, 0.5);
}

TEST_F(BeachLife, BallFloatsOnTheFrontWaveAndBobs)
{
    playUntil("ball");
    auto* ball = p().ball.get();
    placeDue(Spot{470, 270});
    ASSERT_TRUE(placed(ball));
    // An inactive body no longer falls, which leaves the height to the bob alone, between 298 and
    // 308 once it has settled.
    EXPECT_FALSE(ball->body()->isActive());
    engine.run(3000);
    float lo = 1e9F;
    float hi = -1e9F;
    for (int i = 0; i < 90; ++i) {
        engine.step();
        lo = std::min(lo, ball->y);
        hi = std::max(hi, ball->y);
    }
    EXPECT_NEAR(lo, 298, 1);
    EXPECT_NEAR(hi, 308, 1);
}

TEST_F(BeachLife, BoatSmokesSettlesAndDriftsLeftThenReturnsFromTheRight)
{
    playUntil("boat");
    auto& boat = p().boat;
    EXPECT_FALSE(boat.smoke1->isVisible);
    placeDue();
    ASSERT_TRUE(placed(boat.group.get()));
    EXPECT_TRUE(boat.smoke1->isVisible && boat.smoke2->isVisible);
    ASSERT_TRUE(waitFor([&] { return std::abs(boat.group->y - 196) < 0.5F; }, 2000));
    const float r1 = boat.smoke1->rotation;
    const float r2 = boat.smoke2->rotation;
    const float x = boat.group->x;
    engine.run(1000);
    EXPECT_LT(boat.group->x, x - 20);  // 3 units a tenth
    // The two smokes turn opposite ways: in this second the first loses over 50 degrees and the
    // second gains over 80.
    EXPECT_LT(boat.smoke1->rotation, r1 - 50);
    EXPECT_GT(boat.smoke2->rotation, r2 + 80);
    const auto& m = app.common().metrics;
    float last = boat.group->x;
    bool back = false;
    for (int i = 0; i < 30 * 120 && !back; ++i) {
        engine.step();
        // The mirror of the cloud's wrap: the boat drifts left, so a gain of over 100 in one step
        // means it was set down again, with its whole box still more than 40 beyond the right
        // edge.
        if (boat.group->x > last + 100) {
            back = true;
            EXPECT_GT(boat.group->contentBounds().xMin, m.rightEdge + 40);
        }
        last = boat.group->x;
    }
    EXPECT_TRUE(back);
}

TEST_F(BeachLife, UmbrellaSlidesDownToItsLineTurnsBackToItsLimitAndSways)
{
    playUntil("umbrella");
    auto* umbrella = p().umbrella.get();
    engine.run(1500);  // it has fallen into view
    // Gripped where it takes a touch, carried to (640, 200), tilted to 50
    // degrees in the hand, and let go.
    engine::Vec2 grip{};
    // The bounds are read anew for each try, as the free umbrella may move between touches.
    for (const float dy : {0.0F, 40.0F, -40.0F, 80.0F, -80.0F}) {
        const auto b = umbrella->contentBounds();
        grip = {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2 + dy};
        engine.touch(engine::TouchPhase::began, 1, grip);
        engine.step();
        if (fields(umbrella)->isFocus) {
            break;
        }
        engine.touch(engine::TouchPhase::ended, 1, grip);
        engine.step();
    }
    ASSERT_TRUE(fields(umbrella)->isFocus);
    const engine::Vec2 offset{grip.x - umbrella->x, grip.y - umbrella->y};
    const engine::Vec2 to{640 + offset.x, 200 + offset.y};
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10;
        engine.touch(engine::TouchPhase::moved, 1, {grip.x + (to.x - grip.x) * t, grip.y + (to.y - grip.y) * t});
        engine.step();
    }
    umbrella->setPosition(640, 200);  // exactly, past the joint's lag
    umbrella->rotation = 50;
    engine.step();
    engine.touch(engine::TouchPhase::ended, 1, to);
    engine.step();
    ASSERT_TRUE(placed(umbrella));
    // The slide to its sand line takes 300 ms, the turn back to 35 degrees
    // 400 ms; the sway starts with the first of them to end.
    engine.run(300);
    EXPECT_NEAR(umbrella->y, 260, 1);
    EXPECT_GT(umbrella->rotation, 35.5F);
    // The sway turns the image inside the umbrella while the return turns the umbrella itself, so
    // the two can run at once and be checked apart.
    const float inside = p().umbrellaImage->rotation;
    engine.run(100);
    EXPECT_NE(p().umbrellaImage->rotation, inside);  // swaying
    // Now 500 ms after the release, past the 400 ms of the turn.
    engine.run(100);
    EXPECT_NEAR(umbrella->rotation, 35, 0.01);
    float lo = 1e9F;
    float hi = -1e9F;
    for (int i = 0; i < 90; ++i) {
        engine.step();
        lo = std::min(lo, p().umbrellaImage->rotation);
        hi = std::max(hi, p().umbrellaImage->rotation);
    }
    EXPECT_NEAR(lo, -2.2, 0.1);
    EXPECT_NEAR(hi, 2, 0.1);
}

TEST_F(BeachLife, StereoPlaysAndATapSwitchesItOffAndOn)
{
    playUntil("stereo");
    auto* stereo = p().stereo.get();
    placeDue();
    ASSERT_TRUE(placed(stereo));
    auto& snd = app.sounds();
    auto playing = [&] { return snd.soundPlaying(*fields(stereo)->sounds, 1); };
    engine.run(1300);
    EXPECT_TRUE(playing());
    EXPECT_GT(p().lightL->alpha, 0.2F);
    EXPECT_NEAR(p().antenna->rotation, -65, 0.5);
    tap(stereo->position());
    engine.run(1500);
    EXPECT_FLOAT_EQ(p().lightL->alpha, 0);
    EXPECT_NEAR(p().antenna->rotation, 15, 0.5);  // down again: off
    tap(stereo->position());
    // Switching on takes its time, as after the drop: nothing is lit at 700 ms, but at 1300 ms
    // light and sound are back.
    engine.run(700);
    EXPECT_FLOAT_EQ(p().lightL->alpha, 0);  // the antenna rises first
    engine.run(600);
    EXPECT_GT(p().lightL->alpha, 0.2F);
    EXPECT_TRUE(playing());
}

TEST_F(BeachLife, CrabWalksBetween200And640AndCastleSortsInFrontOfTheUmbrella)
{
    playUntil("castle");
    auto* castle = p().castle.get();
    // Let go close to the umbrella in x but lower than its spot at {640, 300}; the later place in
    // the view's list is drawn in front.
    placeDue(Spot{600, 430});
    auto& kids = scene->view();
    EXPECT_GT(kids.indexOf(*castle), kids.indexOf(*p().umbrella));  // it stands lower, nearer
    playUntil("crab");
    auto* crab = p().crab.get();
    placeDue();
    float lo = 1e9F;
    float hi = -1e9F;
    // 900 steps give the crab time to reach both ends, so the extremes show that it turns at 200
    // and at 640.
    for (int i = 0; i < 30 * 30; ++i) {
        engine.step();
        lo = std::min(lo, crab->x);
        hi = std::max(hi, crab->x);
    }
    EXPECT_NEAR(lo, 200, 1);
    EXPECT_NEAR(hi, 640, 1);
}

TEST_F(BeachLife, BackFromTheDialogKeepsThePiecesAndRestartsTheIdleWait)
{
    playUntil("cloud");
    auto* sun = p().sun.group.get();
    const engine::Vec2 at = sun->position();
    ASSERT_TRUE(openExitDialog());
    engine.run(1000);
    // The open dialog suspends the idle wait; resuming must set it going again, without touching
    // the order or the placed sun.
    EXPECT_FALSE(scene->idlePending());
    app.navigation().onResumeLevel();
    ASSERT_TRUE(waitFor([&] { return scene->idlePending(); }, 3000));
    EXPECT_EQ(sun->position().x, at.x);
    EXPECT_EQ(scene->orderTable().front(), "cloud");
    EXPECT_TRUE(placed(sun));
}

TEST_F(BeachLife, RemovedPiecesEndTheirCyclesQuietly)
{
    playUntil("dolphin");
    // Gone in the middle of its swim: no step of its cycle comes after.
    placeDue();
    engine.run(1500);
    p().dolphin->removeSelf();
    engine.run(500);
    // The scene's handle reads null once the object is gone, while a plain pointer taken earlier
    // must not be used; so after a removal the handle is asked again.
    EXPECT_EQ(p().dolphin.get(), nullptr);
    // Gone while held: the finger moves on and lifts over nothing.
    ASSERT_TRUE(waitFor([&] { return p().ball->isVisible; }, 5000));
    engine.run(300);
    auto* ball = p().ball.get();
    engine.touch(engine::TouchPhase::began, 1, ball->position());
    engine.step();
    ASSERT_TRUE(fields(ball)->isFocus);
    ball->removeSelf();
    engine.touch(engine::TouchPhase::moved, 1, {300, 250});
    engine.step();
    engine.touch(engine::TouchPhase::ended, 1, {300, 250});
    engine.run(4000);
    EXPECT_EQ(p().ball.get(), nullptr);
    // A piece removed from the hand does not count as placed, so the order stays on its step.
    EXPECT_EQ(scene->orderTable().front(), "ball");
}

// On screens of about 2.06:1 to 2.1:1 the far wave's sway once opened a
// sliver of bare screen at its left end.
class BeachWide : public levels::test::LevelLife {
protected:
    // 1664 / 800 is 2.08, inside the range of ratios named above.
    BeachWide() : LevelLife(1, "beach", 7, {.windowWidth = 1664, .windowHeight = 800}) {}
};

TEST_F(BeachWide, TheFarWaveCoversTheScreenThroughoutItsSway)
{
    auto* beach = dynamic_cast<BeachScene*>(level);
    ASSERT_NE(beach, nullptr);
    const auto& m = app.common().metrics;
    auto* back = beach->pieces().backWave.get();
    // The bounds are checked after each step, so a gap that opens only in the middle of the sway
    // is caught too, and the first one ends the test with its step number.
    for (int i = 0; i < 3 * 30; ++i) {  // one whole sway, out and back
        engine.step();
        const auto b = back->contentBounds();
        ASSERT_LE(b.xMin, m.leftEdge) << i;
        ASSERT_GE(b.xMax, m.rightEdge) << i;
    }
}

}  // namespace tam::levels::beach::test
