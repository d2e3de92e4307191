// The shared drive on the real headless engine: the speed ramp by frames,
// distances by elapsed time, layers that wrap without a seam, rides that
// stop by themselves, the glow with its horn, and the horn of a standstill.

#include "levels/frame/drive.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "toolkit/common_fixture.hpp"

namespace tam::levels {
namespace {

using toolkit::CommonTest;

// Checks that the ramp advances by one fixed amount per frame: 50 frames from rest to full speed
// means 0.02 a frame. Bumping needs a speed above 0.3, so it turns on at frame 16 (0.32, as frame
// 15 gives only 0.30) and off at frame 35 of slowing (1 - 0.70 = 0.30).
TEST(DriveMachineTest, RampsCountFramesAndBumpAtTheirThresholds)
{
    struct Case {
        const char* name;
        bool fromFull;
        int bumpFrame;  // the frame on which bumping turns on (accel) or off (decel)
        int endFrame;   // the frame on which it reaches move (accel) or stop (decel)
    };
    for (const Case c : {Case{"accel", false, 16, 50}, Case{"decel", true, 35, 50}}) {
        SCOPED_TRACE(c.name);
        DriveMachine m(0);
        double t = 0;
        if (c.fromFull) {
            m.start();
            // Sixty frames cover the 50 of the ramp, so slowing is measured from full speed and
            // not from somewhere on the way up.
            for (int i = 0; i < 60; ++i) {
                m.frame(t += 1000.0 / 30);
            }
            ASSERT_EQ(m.state(), DriveState::move);
            ASSERT_TRUE(m.stop());
        } else {
            ASSERT_TRUE(m.start());
        }
        int bumpAt = 0;
        int endAt = 0;
        // The loop ends on the frame that reaches the end state. If it is never reached, endAt
        // stays 0 and the check below fails instead of the test hanging.
        for (int frame = 1; frame <= 60 && endAt == 0; ++frame) {
            const auto f = m.frame(t += 1000.0 / 30);
            // The optional holds a value only on a frame where bumping changes, so its presence is
            // tested before its value; the value sought is true for accel and false for decel.
            if (f.bump && *f.bump == !c.fromFull) {
                bumpAt = frame;
            }
            if (m.state() == (c.fromFull ? DriveState::stop : DriveState::move)) {
                endAt = frame;
            }
        }
        EXPECT_EQ(bumpAt, c.bumpFrame);
        EXPECT_EQ(endAt, c.endFrame);
        EXPECT_EQ(m.bumping(), !c.fromFull);
    }
}

TEST(DriveMachineTest, StartsAndStopsOnlyWhereTheyApply)
{
    DriveMachine m(0);
    EXPECT_FALSE(m.stop());  // standing
    EXPECT_TRUE(m.start());
    EXPECT_FALSE(m.start());  // already accelerating
    double t = 0;
    // Ten frames of 100 ms raise the speed only to 0.2, since the ramp counts frames and not their
    // length; the threshold for bumping is not reached.
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(m.frame(t += 100).bump.has_value());  // never above 0.3
    }
    EXPECT_TRUE(m.stop());
    // Neither call changes the speed itself: it is still 0.2 here, and the next frame adds 0.02.
    // That gives the 0.22 below and a step of 0.66.
    EXPECT_TRUE(m.start());                               // a start while slowing accelerates from there
    EXPECT_NEAR(m.frame(t += 100).step, 3 * 0.22, 1e-9);  // 100 ms x 0.03 x speed
    EXPECT_FALSE(m.bumping());
}

// Owns everything the drive is wired to. Members are initialised in the order they are declared,
// so the view must precede the vehicle, the outline must precede both the vehicle and the drive,
// and the drive comes last because its setup uses the others.
struct DriveTest : CommonTest {
    // A strip of three tiles 400 wide, laid from the left edge.
    std::shared_ptr<engine::Group> strip(float w = 400, int n = 3)
    {
        auto g = engine.newGroup();
        for (int i = 0; i < n; ++i) {
            auto r = engine.newRect(w, 50);
            // Objects are placed by their centre, hence the half width: with the defaults the
            // centres are 200, 600 and 1000, and the strip spans 0 to 1200.
            r->setPosition(w / 2 + static_cast<float>(i) * w, 100);
            g->insert(r);
        }
        view->insert(g);
        return g;
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine.step();
        }
    }
    std::shared_ptr<engine::Group> view = [this] {
        auto g = engine.newGroup();
        engine.stage().insert(g);
        return g;
    }();
    // Two names, because a ride gets its timer only while more than the last name is left. Tests
    // assign to this table later and the drive sees the change.
    toolkit::OrderTable order{"lion", "tiger"};
    int rideEnds = 0;
    int horns = 0;
    int fulls = 0;
    int stops = 0;
    std::shared_ptr<engine::Rect> outline = engine.newRect(100, 50);
    std::shared_ptr<engine::Group> vehicle = [this] {
        auto g = engine.newGroup();
        g->insert(outline);
        view->insert(g);
        common.createTransitions(*g);
        return g;
    }();
    Drive drive{common,
                order,
                {.rideMs = 7400,
                 .glow = {{.outline = handleOf(outline), .transIndex = 2, .parentLvl = 1}},
                 .horn = GlowHorn{.play = [this] { ++horns; }}},
                {.rideEnded = [this] { ++rideEnds; }}};
};

// At 30 frames a second and full speed a layer moves its own speed each frame: 30 x 8.7 = 261 for
// the strip, and a fifth of that, 52.2, for the panel.
TEST_F(DriveTest, LayersMoveByElapsedTimeAndTheirOwnSpeeds)
{
    auto front = strip();
    auto panel = engine.newGroup();
    panel->x = 400;
    view->insert(panel);
    drive.layers().addStrip(*front, 8.7);
    drive.layers().addPanel(*panel, 0.2 * 8.7);
    drive.listen();
    drive.start();
    frames(60);  // 50 frames of ramp, then full speed
    const float panelX = panel->x;
    // Holds the tile itself, not its place in the group, so the same tile is measured even if the
    // group's order changes as the strip wraps.
    const auto tile = front->children().back();
    const float tileX = tile->x;
    frames(30);  // one second at full speed
    EXPECT_NEAR(panelX - panel->x, 0.2 * 261, 0.01);
    const float moved = tileX - tile->x;
    // The second alternative is a tile that wrapped during this second: it jumped right by the
    // whole strip, 3 x 400 = 1200, so its apparent move is 261 - 1200.
    EXPECT_TRUE(std::abs(moved - 261) < 0.01 || std::abs(moved - 261 + 1200) < 0.01) << moved;
}

TEST_F(DriveTest, StripsWrapWithoutASeamAndPanelsRecurTwoScreensOn)
{
    auto s = strip();
    auto panel = engine.newGroup();
    panel->insert(engine.newRect(100, 100));
    panel->x = 400;
    view->insert(panel);
    drive.layers().addStrip(*s, 8.7);
    drive.layers().addPanel(*panel, 5);
    drive.listen();
    drive.start();
    float lastPanelX = panel->x;
    bool wrapped = false;
    for (int i = 0; i < 600; ++i) {
        engine.step();
        const auto& tiles = s->children();
        // Neighbours in the child list must also be neighbours on screen, so a tile that wraps has
        // to move to the end of the list as well as to the right; the front and back checks below
        // rely on this order too.
        for (std::size_t k = 1; k < tiles.size(); ++k) {
            ASSERT_NEAR(tiles[k]->x - tiles[k - 1]->x, 400, 0.01) << "frame " << i;  // no gap, no overlap
        }
        ASSERT_LE(tiles.front()->x - 200, common.metrics.leftEdge);  // the screen stays covered
        ASSERT_GE(tiles.back()->x + 200, common.metrics.rightEdge);
        if (panel->x > lastPanelX) {
            wrapped = true;
            // The jump is seen together with that frame's own move of 5 to the left. The ramp uses
            // up only 25.5 x 5 = 127.5, leaving the panel at 272.5, so the wrap falls at full
            // speed, where the step is the full 5.
            EXPECT_NEAR(panel->x - lastPanelX, 2 * common.metrics.screenW - 5, 0.01);
        }
        lastPanelX = panel->x;
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(DriveTest, DriftersMoveOnlyWhileActiveAndReturnAfterTheirGap)
{
    auto animal = engine.newRect(100, 100);
    animal->setPosition(300, 200);
    view->insert(animal);
    bool placed = false;
    drive.layers().addDrifter(
        {.obj = handleOf(animal), .speed = 3.48, .gapMin = 200, .gapMax = 300, .active = [&placed] { return placed; }});
    drive.listen();
    drive.start();
    frames(60);
    // The drive has reached full speed by now, so only the inactive state can be holding the
    // animal at 300.
    EXPECT_FLOAT_EQ(animal->x, 300);
    placed = true;
    float last = animal->x;
    int reentries = 0;
    for (int i = 0; i < 1500; ++i) {
        engine.step();
        if (animal->x > last) {
            ++reentries;
            // The gap runs from the right screen edge to the animal's left side, which is 50, half
            // its width, left of its centre.
            const float gap = animal->x - 50 - common.metrics.rightEdge;
            EXPECT_GE(gap, 200);
            EXPECT_LE(gap, 300);
        }
        last = animal->x;
    }
    EXPECT_GE(reentries, 2);
    drive.layers().setSpeed(*animal, 1);
    EXPECT_EQ(drive.layers().speedOf(*animal), 1);
}

// A ride's end is timed from its first start. 7400 ms are 222 frames: 30 and 30 around the early
// stop, then 161 to frame 221, where nothing has ended yet, and one more.
TEST_F(DriveTest, ARideStopsByItselfAtItsTimeWhateverTheTapsBetween)
{
    drive.listen();
    ASSERT_TRUE(drive.startRide());
    frames(30);
    ASSERT_TRUE(drive.stop());  // a tap stops it early
    frames(30);
    ASSERT_TRUE(drive.startRide());  // and starts it again: no second timer
    EXPECT_EQ(drive.startedManually(), 2);
    frames(7400 * 30 / 1000 - 61);
    EXPECT_EQ(rideEnds, 0);
    frames(1);  // 7400 ms after the first start
    EXPECT_EQ(rideEnds, 1);
    EXPECT_EQ(drive.machine().state(), DriveState::decel);
    // Long enough to expose a second timer: one set by the second start, at frame 60, would run
    // out 60 frames after the first.
    frames(400);
    EXPECT_EQ(rideEnds, 1);

    order = {"tiger"};  // the last name: rides are free
    ASSERT_TRUE(drive.startRide());
    EXPECT_FALSE(drive.ridePending());
}

TEST_F(DriveTest, GlowHonksAfterTwentyLegsAndLightsOnlyWhenAllowed)
{
    drive.helpGlow(true);
    ASSERT_TRUE(drive.glowLit());
    int hornFrame = 0;
    // A leg of 280 ms takes 8.4 frames, so at most 9 whole ones, or 300 ms. Twenty legs thus end
    // between 5600 and 6000 ms, well within the 300 frames (10 s) allowed here.
    for (int frame = 1; frame <= 300 && hornFrame == 0; ++frame) {
        engine.step();
        hornFrame = horns > 0 ? frame : 0;
    }
    // Twenty legs of 0.7 alpha at 2.5 a 100 ms, each rounded to whole frames.
    EXPECT_GE(hornFrame * 1000 / 30, 20 * 280);
    EXPECT_LE(hornFrame * 1000 / 30, 20 * 300 + 100);
    EXPECT_GT(outline->alpha, 0.F);
    drive.startRide();  // a start puts it out
    EXPECT_FALSE(drive.glowLit());
    EXPECT_FLOAT_EQ(outline->alpha, 0);
    // Runs on to show that no leg of the glow is still at work and brings the outline back; the
    // ride of 222 frames is still under way after these 120.
    frames(120);
    EXPECT_FLOAT_EQ(outline->alpha, 0);
    drive.helpGlow(true);  // not while driving
    EXPECT_FALSE(drive.glowLit());

    struct Case {
        const char* name;
        toolkit::OrderTable order;
        bool lit;
    };
    for (const auto& c : {Case{"names left", {"a", "b"}, true}, Case{"last name", {"a"}, false}}) {
        SCOPED_TRACE(c.name);
        drive.stop();
        // Sixty frames exceed the 50 that slowing takes from full speed, so the drive stands and
        // only the order decides whether the glow may light.
        frames(60);
        order = c.order;
        drive.helpGlow(true);
        EXPECT_EQ(drive.glowLit(), c.lit);
        drive.helpGlow(false);
    }
}

TEST_F(DriveTest, StandstillHornWaitsFromTheStopAndOnlyFullSpeedClearsIt)
{
    bool armed = false;
    bool audible = true;
    std::vector<double> at;  // the times the horn sounded
    drive.setup({.standstillHorn = StandstillHorn{.armed = [&armed] { return armed; },
                                                  .audible = [&audible] { return audible; },
                                                  .play = [this, &at] { at.push_back(engine.now()); }}},
                {});
    drive.listen();
    const auto runFor = [this](double ms) {
        const double end = engine.now() + ms;
        while (engine.now() < end) {
            engine.step();
        }
    };
    runFor(20000);
    EXPECT_TRUE(at.empty());  // nothing has landed: no wait runs

    armed = true;
    engine.step();
    const double since = engine.now();
    runFor(31000);
    ASSERT_EQ(at.size(), 2U);
    EXPECT_NEAR(at[0] - since, 15000, 40);
    EXPECT_NEAR(at[1] - at[0], 15000, 40);

    // A stop before full speed keeps the wait; the hidden scene keeps counting.
    audible = false;
    // 300 ms are about 9 frames, a speed near 0.18, so the wait from arming goes on. Its third
    // horn is due at 45 s, and passes unheard before about 51 s, when the scene becomes audible
    // again.
    drive.start();
    runFor(300);
    drive.stop();
    runFor(20000);
    EXPECT_EQ(at.size(), 2U);
    audible = true;
    engine.step();
    ASSERT_EQ(at.size(), 3U);  // at once on the first audible frame

    // Full speed clears it: the next horn is a whole wait after the next stop.
    drive.start();
    runFor(3000);
    ASSERT_EQ(drive.machine().state(), DriveState::move);
    drive.stop();
    double stoppedAt = 0;
    // Slowing takes frames of its own, and the wait is counted from the frame that reaches the
    // stop, not from the call to stop.
    while (drive.machine().state() != DriveState::stop) {
        engine.step();
        stoppedAt = engine.now();
    }
    runFor(16000);
    // Without the clearing, the horn would come 15 s after the third one, roughly 10.3 s after
    // this stop, and the time check below would fail.
    ASSERT_EQ(at.size(), 4U);
    EXPECT_NEAR(at[3] - stoppedAt, 15000, 80);
}

// The shared pointers still hold the removed objects, so the drive meets things that exist but are
// no longer in the view. The outline goes while its glow is lit, so the start must also put out a
// glow whose outline has gone.
TEST_F(DriveTest, RemovedLayersAndOutlinesAreSkipped)
{
    auto s = strip();
    auto panel = engine.newGroup();
    auto animal = engine.newRect(10, 10);
    view->insert(panel);
    view->insert(animal);
    drive.layers().addStrip(*s, 2);
    drive.layers().addPanel(*panel, 2);
    drive.layers().addDrifter({.obj = handleOf(animal), .speed = 2});
    drive.helpGlow(true);
    s->removeSelf();
    panel->removeSelf();
    animal->removeSelf();
    outline->removeSelf();
    drive.listen();
    drive.startRide();
    // The ride's 222 frames and the 50 of slowing make 272, so the drive stands again before the
    // last glow calls.
    frames(300);
    drive.helpGlow(true);
    drive.helpGlow(false);
    EXPECT_EQ(rideEnds, 1);  // the ride ended as usual
    EXPECT_EQ(drive.machine().state(), DriveState::stop);
}

TEST_F(DriveTest, CurrentObjectIsPlacedOnceEveryPieceOfTheHeadNameWas)
{
    auto lion = engine.newRect(10, 10);
    view->insert(lion);
    common.initObject(*lion, "lion");
    EXPECT_FALSE(drive.currentObjectPlaced(*view));
    common.objects().of(*lion).beenPlacedOnce = true;
    EXPECT_TRUE(drive.currentObjectPlaced(*view));
    // With no name left nothing is waiting to be placed, and that counts as placed.
    order.clear();
    EXPECT_TRUE(drive.currentObjectPlaced(*view));
}

TEST_F(DriveTest, FramesTellTheStopAndFullSpeedOnceAndTheEarlyHookComesFirst)
{
    std::vector<double> speedsSeenEarly;
    drive.setup({.rideMs = 7400},
                {.early = [&](double /*time*/) { speedsSeenEarly.push_back(drive.machine().speed()); },
                 .frame =
                     [&](const DriveMachine::Frame& f) {
                         if (f.reachedFull) {
                             ++fulls;
                         }
                         if (f.reachedStop) {
                             ++stops;
                         }
                     }});
    drive.listen();
    drive.start();
    frames(1);
    ASSERT_EQ(speedsSeenEarly.size(), 1U);
    EXPECT_EQ(speedsSeenEarly.front(), 0);  // before this frame's step of the ramp
    // With the frame above this makes 50, the one that reaches full speed; the next 20 show that
    // it is not told again.
    frames(49);
    EXPECT_EQ(fulls, 1);
    frames(20);
    EXPECT_EQ(fulls, 1);
    drive.stop();
    frames(70);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(fulls, 1);
}

// Calls the scroll directly with one ramp step, so each case is a single move of 3.52 x 0.02 =
// 0.0704. The tolerance of 0.01 is small enough to tell that move from standing still.
TEST_F(DriveTest, ADrifterKeptInViewComesBackOnlyWhileTheDriveSlows)
{
    const auto& m = common.metrics;
    auto light = engine.newRect(40, 100);
    view->insert(light);
    drive.layers().addDrifter({.obj = handleOf(light),
                               .speed = 3.52,
                               .gapMin = 200,
                               .gapMax = 500,
                               .keepInViewSlowing = KeepInView{.minX = 100, .maxX = 850}});
    drive.listen();
    struct Case {
        const char* name;
        float from;
        bool slowing;
        float expect;  // where it stands after one frame
    };
    const float step = 3.52F * static_cast<float>(DriveMachine::speedStep);
    for (const Case c :
         {Case{"cut by the left edge, slowing", m.leftEdge + 10, true, m.leftEdge + 20 + 1},
          Case{"beyond 850, slowing", 900, true, m.rightEdge - 20 - 1}, Case{"inside, slowing", 400, true, 400 - step},
          Case{"cut by the left edge, speeding up", m.leftEdge + 10, false, m.leftEdge + 10 - step}}) {
        SCOPED_TRACE(c.name);
        light->x = c.from;
        drive.layers().scroll(DriveMachine::speedStep, c.slowing);
        EXPECT_NEAR(light->x, c.expect, 0.01);
    }
}

TEST_F(DriveTest, ALevelsOwnRuleHoldsBackAPiecePlacedOnce)
{
    auto mill = engine.newRect(10, 10);
    auto hut = engine.newRect(10, 10);
    view->insert(mill);
    view->insert(hut);
    common.initObject(*mill, "lion");
    common.initObject(*hut, "lion");
    common.objects().of(*mill).beenPlacedOnce = true;
    common.objects().of(*hut).beenPlacedOnce = true;
    bool millDone = false;
    // Both pieces carry the head name, so the rule tells them apart by object. It lets the hut
    // through at once and holds the mill until its flag is set; one piece held back is enough to
    // keep the whole name unplaced.
    drive.setup({.piecePlaced = [&](const toolkit::SceneObject& f) { return f.obj.get() != mill.get() || millDone; }},
                {});
    EXPECT_FALSE(drive.currentObjectPlaced(*view));
    millDone = true;
    EXPECT_TRUE(drive.currentObjectPlaced(*view));
}

}  // namespace
}  // namespace tam::levels
