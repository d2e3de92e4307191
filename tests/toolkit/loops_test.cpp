/*
 * Runs back-and-forth loops, endless turns and blinks on test rectangles and checks where each leg
 * ends and when the callbacks come. A loop heads first for the end farther from the current value,
 * or for v2 on a tie, and then alternates. It occupies the numbered slot given as transIndex until
 * its legs and closing glide are over, or until slots.cancelTrans stops it without calling func.
 * The returned record shows the loop's state and can still be read after the loop has ended.
 */
#include "toolkit/loops.hpp"

#include <set>

#include "anim_fixture.hpp"

namespace tam::toolkit {
namespace {

using LoopHelpers = AnimTest;

TEST_F(LoopHelpers, AlphaLegsAlternateFromTheFartherEnd)
{
    struct Case {
        double v1, v2;
        std::vector<float> ends;  // alpha after each 300 ms leg
    };
    // The rectangle starts at alpha 1, so in the first case 0.4 is the farther end and comes
    // first. Ends are held to the range 0 to 1, which turns the 2 of the last case into 1.
    const Case cases[] = {
        {0.4, 1, {0.4F, 1, 0.4F, 1}},
        {-0.5, 1, {0, 1, 0}},  // an end below 0 acts as 0
        {1, 2, {1, 1}},        // both ends 1: the loop stands still
    };
    for (const Case& c : cases) {
        auto& r = rect();
        loops.alphaLoop({.obj = r, .v1 = c.v1, .v2 = c.v2, .dur = 300, .transIndex = 1});
        for (const float end : c.ends) {
            run(300);
            EXPECT_NEAR(r.alpha, end, 1e-6) << c.v1;
        }
    }
}

TEST_F(LoopHelpers, ALegStartedHalfwayGoesToV2First)
{
    auto& r = rect();
    // Halfway between the ends neither is farther, so this pins down the tie.
    r.y = 50;
    loops.moveYLoop({.obj = r, .v1 = 0, .v2 = 100, .dur = 100, .transIndex = 1});
    run(100);
    EXPECT_FLOAT_EQ(r.y, 100);
    run(100);
    EXPECT_FLOAT_EQ(r.y, 0);
}

TEST_F(LoopHelpers, BookPicturePopIsTwoLegsOf250Ms)
{
    auto& r = rect();
    int ends = 0;
    // From scale 1 the farther end is 1.1, so the two legs go out and back, and the picture
    // finishes at its own size.
    const auto rec =
        loops.scaleLoop({.obj = r, .v1 = 1.1, .v2 = 1, .spd = 4, .transIndex = 1, .func = [&] { ++ends; }, .times = 2});
    run(250);
    EXPECT_NEAR(r.xScale, 1.1, 1e-6);
    EXPECT_NEAR(r.yScale, 1.1, 1e-6);
    run(200);
    EXPECT_EQ(ends, 0);
    run(50);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(r.xScale, 1);
    EXPECT_EQ(rec->currentRun, 2);
    EXPECT_EQ(rec->ease, engine::Ease::linear);  // written when none was given
    EXPECT_FALSE(slots.transActive(r, 1));
}

TEST_F(LoopHelpers, ScaleAxisMovesOneScaleOnly)
{
    auto& r = rect();
    // The unequal scales show which one is used to choose the first end: judged on xScale = 2, the
    // loop would head for 1 instead of 1.5.
    r.setScale(2, 1);
    loops.scaleLoop({.obj = r, .v1 = 1.5, .v2 = 1, .dur = 100, .transIndex = 1, .scaleAxis = ScaleAxis::y});
    run(100);
    EXPECT_FLOAT_EQ(r.yScale, 1.5);  // judged on yScale: 1.5 is farther from 1
    EXPECT_FLOAT_EQ(r.xScale, 2);
}

TEST_F(LoopHelpers, BookPictureShakeGlidesBackThenCallsFunc)
{
    auto& r = rect();
    r.x = 100;
    int ends = 0;
    std::vector<float> legEnds;
    // x = 100 lies midway, so 108 comes first. The legs take 8 / 12 * 100 = 66.7 ms and then four
    // times 133.3, which is 600 in all; the glide back adds 66.7.
    const auto rec = loops.moveXLoop({.obj = r,
                                      .v1 = 92,
                                      .v2 = 108,
                                      .spd = 12,
                                      .transIndex = 1,
                                      .func = [&] { ++ends; },
                                      .loopFunc =
                                          [&] {
                                              legEnds.push_back(r.x);
                                              return LoopResult::goOn;
                                          },
                                      .times = 5,
                                      .restoreToX = 100});
    // 8 units at 12 a 100 ms, then four legs of 16, then the glide of 8.
    run(600);
    EXPECT_EQ(legEnds, (std::vector<float>{108, 92, 108, 92, 108}));
    EXPECT_EQ(ends, 0);
    run(67);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(r.x, 100);
    // The glide is not counted as a run.
    EXPECT_EQ(rec->currentRun, 5);
    EXPECT_FALSE(slots.transActive(r, 1));
}

TEST_F(LoopHelpers, ExitLoopAfterTheFirstLegStillGlidesAndCallsFunc)
{
    auto& r = rect();
    int calls = 0;
    int ends = 0;
    // No times is given, so the exitLoop result is what ends the legs. The glide that follows does
    // not call loopFunc again, hence one call in total.
    loops.moveYLoop({.obj = r,
                     .v1 = 0,
                     .v2 = 20,
                     .dur = 100,
                     .transIndex = 1,
                     .func = [&] { ++ends; },
                     .loopFunc =
                         [&] {
                             ++calls;
                             return LoopResult::exitLoop;
                         },
                     .restoreToY = 0});
    run(100);
    EXPECT_FLOAT_EQ(r.y, 20);
    EXPECT_TRUE(slots.transActive(r, 1));  // the glide holds the slot
    run(200);                              // 20 units at the default speed 10
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(r.y, 0);
}

TEST_F(LoopHelpers, CancellingMidLegLeavesThePropertyAndNeverEnds)
{
    auto& r = rect();
    int ends = 0;
    // With times = 1 the loop would call func at 300 ms; the cancel at 100 ms must prevent that
    // for good.
    loops.rotateLoop({.obj = r, .v1 = -30, .v2 = 30, .dur = 300, .transIndex = 6, .func = [&] { ++ends; }, .times = 1});
    run(100);
    slots.cancelTrans(r, 6);
    const float rot = r.rotation;
    EXPECT_NE(rot, 0);
    run(1000);
    EXPECT_FLOAT_EQ(r.rotation, rot);
    EXPECT_EQ(ends, 0);
}

TEST_F(LoopHelpers, DampedSwingNarrowsUntilItsEndsCross)
{
    struct Case {
        double v1, v2;
        std::vector<float> swings;
    };
    // Both ends move in by decr after each pair of swings. From 1 and -1 they would cross, which
    // stops the loop; from 2 and -2 they meet at 0, which still gives a last pair. The third case
    // shows that v1 may be the larger end.
    const Case cases[] = {
        {-7, 7, {7, -7, 5, -5, 3, -3, 1, -1}},
        {-6, 6, {6, -6, 4, -4, 2, -2, 0, 0}},  // ends that meet run one more swing
        {6, -6, {-6, 6, -4, 4, -2, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        auto& r = rect();
        std::vector<float> swings;
        int ends = 0;
        loops.rotateLoop({.obj = r,
                          .v1 = c.v1,
                          .v2 = c.v2,
                          .dur = 100,
                          .transIndex = 1,
                          .func = [&] { ++ends; },
                          .loopFunc =
                              [&] {
                                  swings.push_back(r.rotation);
                                  return LoopResult::goOn;
                              },
                          .restoreToRot = 0,
                          .decr = 2});
        run(800);
        EXPECT_EQ(swings, c.swings);
        EXPECT_EQ(ends, 1);
        // Time for a further swing, which must not come. The first case swings last to -1, so
        // reading 0 afterwards also shows the return to restoreToRot.
        run(500);
        EXPECT_EQ(swings.size(), c.swings.size());
        EXPECT_FLOAT_EQ(r.rotation, 0);
    }
}

TEST_F(LoopHelpers, MoveXLoopFitsItsEndsToTheScreen)
{
    metrics.leftEdge = -50;
    metrics.rightEdge = 850;
    struct Case {
        double x, v1, v2;
        std::set<double> fitted;
        float firstTarget;
    };
    // The screen runs from -50 to 850. A pair that fits is shifted whole: -100 and 100 move by 50
    // to -50 and 150. In the third case both fitted ends are 450 from x = 400, but of the ends as
    // given -1000 is the farther, and the loop goes to its fitted counterpart, -50.
    const Case cases[] = {
        {0, -20, 300, {-20, 300}, 300},
        {0, -100, 100, {-50, 150}, 150},      // shifted right as a pair
        {400, -1000, 1000, {-50, 850}, -50},  // squeezed to the screen
        {0, 900, 700, {650, 850}, 850},       // shifted left
    };
    for (const Case& c : cases) {
        auto& r = rect();
        r.x = static_cast<float>(c.x);
        const auto rec = loops.moveXLoop({.obj = r, .v1 = c.v1, .v2 = c.v2, .dur = 100, .transIndex = 1});
        run(100);
        EXPECT_FLOAT_EQ(r.x, c.firstTarget) << c.v1;
        // Compared as a set because the record's v1 and v2 trade places as the loop runs.
        EXPECT_EQ((std::set<double>{*rec->v1, *rec->v2}), c.fitted) << c.v1;
        EXPECT_EQ(*rec->v1, c.firstTarget);  // the end just reached
    }
}

TEST_F(LoopHelpers, MoveXLoopHoldsTheObjectNearTheScreenUnlessAllowedOut)
{
    metrics.leftEdge = -50;
    for (const bool allowed : {false, true}) {
        auto& r = rect(10, 10);
        r.x = -200;
        // Held in, the 10 wide object jumps at the call to -50 - 5 = -55 and the ends become -50
        // and 150. Allowed out, it starts at -200 and keeps -100 and 100. Both times the larger
        // end is farther.
        loops.moveXLoop({.obj = r, .v1 = -100, .v2 = 100, .dur = 300, .transIndex = 1, .canGoOutOfBorders = allowed});
        EXPECT_FLOAT_EQ(r.x, allowed ? -200 : -55);  // within half its width of the edge
        run(300);
        EXPECT_FLOAT_EQ(r.x, allowed ? 100 : 150);
    }
}

TEST_F(LoopHelpers, TheFirstLegAloneIsDelayed)
{
    auto& r = rect();
    const auto rec = loops.alphaLoop({.obj = r, .v1 = 0, .v2 = 1, .dur = 100, .del = 200, .transIndex = 1});
    // The record's delay is cleared as soon as the first leg is set up, so later legs follow
    // without a gap.
    EXPECT_EQ(rec->del, 0);
    run(200);
    EXPECT_FLOAT_EQ(r.alpha, 1);
    run(100);
    EXPECT_FLOAT_EQ(r.alpha, 0);
    run(100);
    EXPECT_FLOAT_EQ(r.alpha, 1);
}

TEST_F(LoopHelpers, RotateInfinitelyTurnsOnceEvery36000OverSpdMs)
{
    for (const auto dir : {std::optional<Dir>(Dir::incr), std::optional<Dir>()}) {
        auto& r = rect();
        loops.rotateInfinitely({.obj = r, .spd = 10, .del = 100, .transIndex = 2, .dir = dir});
        // Without a dir the turn runs towards negative angles. The rotation is not wrapped, so two
        // turns read 720 or -720.
        const float turn = dir ? 360 : -360;
        run(100 + 3600);
        EXPECT_NEAR(r.rotation, turn, 1e-3);
        run(3600);  // no delay before later turns
        EXPECT_NEAR(r.rotation, 2 * turn, 1e-3);
        slots.cancelTrans(r, 2);
    }
}

TEST_F(LoopHelpers, BlinkShutsHoldsOpensAndWaits)
{
    auto& lid = rect();
    lid.alpha = 0;
    loops.blink({.lid = lid});
    run(100);  // 70 ms, to the frame
    EXPECT_FLOAT_EQ(lid.alpha, 1);
    run(100);  // 25 ms held, 70 ms to open
    EXPECT_FLOAT_EQ(lid.alpha, 0);
    EXPECT_TRUE(slots.transActive(lid, 1));  // the next blink waits in slot 1
    loops.blink({.lid = lid});               // busy: nothing happens
    double next = 0;
    // The limit of 7000 ms keeps the loop from running on if no blink comes; next then stays 0 and
    // fails the lower bound.
    while (engine.now() < 7000 && next == 0) {
        engine.step();
        if (lid.alpha > 0) {
            next = engine.now();
        }
    }
    EXPECT_GE(next, 200 + 2000);
    EXPECT_LE(next, 200 + 6000 + 100);
    run(200);
    // The second blink is over and its pause has begun. Freeing the slot drops that pause, so the
    // next call shuts the lid at once.
    slots.cancelTrans(lid, 1);
    const double shutAt = engine.now();
    loops.blink({.lid = lid});
    run(100);
    EXPECT_FLOAT_EQ(lid.alpha, 1) << shutAt;
}

TEST_F(LoopHelpers, BlinkDoesNothingWhileSlotOneIsBusy)
{
    auto& lid = rect();
    lid.alpha = 0;
    // A turn, not a blink, holds slot 1 here: whatever occupies the slot keeps blink from
    // starting.
    loops.rotateInfinitely({.obj = lid, .dur = 1000, .transIndex = 1});
    loops.blink({.lid = lid});
    run(300);
    EXPECT_FLOAT_EQ(lid.alpha, 0);
}

TEST_F(LoopHelpers, AnimateValueStepsUpAndDown)
{
    struct Case {
        double value;
        Dir dir;
        double next;
        Dir nextDir;
    };
    // min 0, max 10, step 1
    const Case cases[] = {
        {5, Dir::incr, 6, Dir::incr}, {5, Dir::decr, 4, Dir::decr}, {9, Dir::incr, 9, Dir::decr},
        {1, Dir::decr, 1, Dir::incr}, {1, Dir::incr, 2, Dir::incr}, {0.5, Dir::incr, 1.5, Dir::incr},
    };
    for (const Case& c : cases) {
        // A step that would reach a limit is not taken; the value stays and the direction flips.
        // From 9 upwards, 9 + 1 = 10 is the maximum, so the result is 9 and decr; from 1 downwards
        // it is 1 and incr. A value off the step grid is not rounded: 0.5 becomes 1.5.
        const CounterStep s = Loops::animateValue(c.value, 0, 10, 1, c.dir);
        EXPECT_DOUBLE_EQ(s.value, c.next) << c.value;
        EXPECT_EQ(s.direction, c.nextDir) << c.value;
    }
}

}  // namespace
}  // namespace tam::toolkit
