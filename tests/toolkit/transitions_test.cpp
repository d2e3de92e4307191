/*
 * Checks how durations are worked out and how animations are kept in numbered slots, on an object
 * or on one of its ancestors. The tests start loops, one-shot motions or raw tweens in a slot,
 * advance the clock with run, and then ask the slot table whether the slot is filled and whether
 * anything still moves. Together they pin down the rules that callers depend on: a new animation
 * replaces the one in its slot, a cancelled one does not call its func, and a slot is free again
 * by the time a completion callback runs.
 */
#include "toolkit/transitions.hpp"

#include <optional>

#include "anim_fixture.hpp"

namespace tam::toolkit {
namespace {

using TransitionSlots = AnimTest;

TEST_F(TransitionSlots, SetDurationWorkedNumbers)
{
    struct Case {
        std::optional<double> x1, y1, x2, y2, spd, minDur, maxDur;
        double ms;
    };
    // The duration is the whole-number part of the distance times 100, divided by the speed, and
    // then held between minDur and maxDur. For (0, 0) to (300, 400) at speed 25 that is 500 * 100
    // / 25 = 2000 ms. A start equal to its end gives 0 without the message, unlike a missing
    // value.
    const Case cases[] = {
        {0, 0, 3.9, 0, 10, {}, {}, 30},  // the distance is cut down to 3
        {100, 0, 100, 0, 5, {}, {}, 0},
        {0, 0, 300, 400, 25, {}, {}, 2000},
        {0, 0, 10, 0, 3, {}, {}, 1000.0 / 3},  // not rounded to whole ms
        {0, 0, 10, 0, 10, 200, {}, 200},       // raised to minDur
        {0, 0, 500, 0, 25, {}, 1000, 1000},    // lowered to maxDur
        {0, std::nullopt, 10, 0, 10, {}, {}, 0},
        {0, 0, 10, 0, std::nullopt, {}, {}, 0},
        {0, 0, 10, 0, 0, {}, {}, 0},  // a speed that is not positive counts as missing
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that a message printed by an earlier one cannot satisfy the
        // check.
        lines.clear();
        EXPECT_DOUBLE_EQ(slots.setDuration(c.x1, c.y1, c.x2, c.y2, c.spd, c.minDur, c.maxDur), c.ms);
        const bool missing = !c.y1 || !c.spd || *c.spd <= 0;
        EXPECT_EQ(printed("In setDuration some values are missing. Duration will be 0."), missing);
    }
}

// The first loop fades from 1 towards 0 and stands at 2/3 after 100 of its 300 ms. If it were
// still running beside the second, alpha would leave 1 again during the long last run.
TEST_F(TransitionSlots, StartingInAFilledSlotReplacesTheLoopThere)
{
    auto& r = rect();
    int oldEnds = 0;
    loops.alphaLoop({.obj = r, .v1 = 0, .v2 = 1, .dur = 300, .transIndex = 2, .func = [&] { ++oldEnds; }});
    run(100);
    const float at = r.alpha;
    // From 2/3 the farther end is 1; one leg there, and then it rests.
    loops.alphaLoop({.obj = r, .v1 = 0.5, .v2 = 1, .dur = 300, .transIndex = 2, .times = 1});
    EXPECT_FLOAT_EQ(r.alpha, at);  // the new loop starts from where the old one stood
    run(400);
    EXPECT_FLOAT_EQ(r.alpha, 1);
    run(2000);
    EXPECT_FLOAT_EQ(r.alpha, 1);
    EXPECT_EQ(oldEnds, 0);
}

// The first motion is cut off at 100 ms; its func must stay silent even though the run goes well
// past the time at which it would have ended.
TEST_F(TransitionSlots, OnlyTheSecondOfTwoOneShotsInASlotCallsFunc)
{
    auto& r = rect();
    std::vector<int> ends;
    motions.moveXY({.obj = r, .dur = 300, .transIndex = 1, .func = [&] { ends.push_back(1); }, .x = 100});
    run(100);
    motions.moveXY({.obj = r, .dur = 300, .transIndex = 1, .func = [&] { ends.push_back(2); }, .x = 50});
    run(1000);
    EXPECT_EQ(ends, std::vector<int>{2});
    EXPECT_FLOAT_EQ(r.x, 50);
}

// A tween that ended stays in its slot: the slot is filled but nothing runs
// there, for the engine's tweens and the pausable ones alike, and a paused
// or delayed tween still counts as running.
TEST_F(TransitionSlots, ATweenRunsInItsSlotUntilItEndsThoughTheSlotStaysFilled)
{
    auto& group = this->group();
    auto& r = rect(10, 10, &group);
    // The times are chosen so that at 600 ms the three slots differ: the first tween ended at 300,
    // the second was paused at 200 with 100 ms to go, and the third waits until 700.
    slots.storeTrans(r, 1, engine.tweens().to(r, {.x = 100, .time = 300}));
    slots.storeTrans(r, 2, improved.to(r, {.y = 50, .time = 300}));
    slots.storeTrans(r, 3, engine.tweens().to(r, {.alpha = 0.5F, .time = 100, .delay = 700}));
    run(200);
    // Stops only the pausable tweens; the engine's own go on, which lets slot 1 finish meanwhile.
    improved.pauseAll();
    run(400);
    for (const int slot : {1, 2}) {
        EXPECT_TRUE(slots.transActive(r, slot)) << slot;
    }
    EXPECT_FALSE(slots.transRunning(r, 1));
    EXPECT_TRUE(slots.transRunning(r, 2));  // paused
    EXPECT_TRUE(slots.transRunning(r, 3));  // still in its delay
    improved.resumeAll();
    // This brings the clock to 1000 ms: the resumed tween ends at 700 and the delayed one at 800.
    run(400);
    for (const int slot : {1, 2, 3}) {
        EXPECT_TRUE(slots.transActive(r, slot)) << slot;
        EXPECT_FALSE(slots.transRunning(r, slot)) << slot;
    }
    EXPECT_FALSE(slots.transRunning(r, 4));
    EXPECT_FLOAT_EQ(r.y, 50);
    // A slot on the parent, as a child's parts keep theirs.
    slots.createTransitions(group);
    slots.storeTrans(group, 1, engine.tweens().to(group, {.x = 5, .time = 300}));
    EXPECT_TRUE(slots.transRunning(r, 1, 1));
    slots.cancelTrans(r, 1, 1);
    EXPECT_FALSE(slots.transRunning(r, 1, 1));
}

// Slots 2 and 4 are gaps between filled ones, and by the second call 1 and 5 are empty too.
// Neither may stop the sweep or print a message.
TEST_F(TransitionSlots, CancelAllKeepsTheGivenSlotAndPassesOverEmptyOnes)
{
    auto& r = rect();
    for (const int slot : {1, 3, 5}) {
        loops.rotateInfinitely({.obj = r, .dur = 1000, .transIndex = slot});
    }
    slots.cancelAllTrans(r, 3);
    EXPECT_FALSE(slots.transActive(r, 1));
    EXPECT_TRUE(slots.transActive(r, 3));
    EXPECT_FALSE(slots.transActive(r, 5));
    slots.cancelAllTrans(r);
    EXPECT_FALSE(slots.transActive(r, 3));
    EXPECT_TRUE(lines.empty());
}

// The animation moves the limb, but its slot lies in the table two levels up. Cancelling therefore
// has to name the same level from the limb, or go to the grandparent directly; the limb's own
// level knows nothing of it.
TEST_F(TransitionSlots, ALoopHeldByTheGrandparentIsStoppedOnlyThroughIt)
{
    auto& top = group();
    auto& mid = top.add<engine::Group>();  // no table of its own
    auto& limb = mid.add<engine::Rect>(5.0F, 5.0F);
    const auto start = [&] {
        loops.rotateLoop({.obj = limb, .v1 = -10, .v2 = 10, .dur = 200, .transIndex = 4, .parentLvl = 2});
    };

    start();
    EXPECT_TRUE(slots.transActive(limb, 4, 2));
    EXPECT_TRUE(slots.transActive(top, 4));
    EXPECT_EQ(slots.objToStoreTrans(&limb, 2).get(), &top);
    lines.clear();
    slots.cancelTrans(limb, 4);  // the limb has no table
    EXPECT_TRUE(printed("cancelTrans: object has no transitions table"));
    EXPECT_TRUE(slots.transActive(top, 4));

    slots.cancelTrans(limb, 4, 2);
    EXPECT_FALSE(slots.transActive(top, 4));
    start();
    slots.cancelTrans(top, 4);
    EXPECT_FALSE(slots.transActive(top, 4));
    // Both loops have been cancelled by now, so a rotation that still changes would come from a
    // tween that lost its slot but kept running.
    const float rot = limb.rotation;
    run(1000);
    EXPECT_FLOAT_EQ(limb.rotation, rot);
}

TEST_F(TransitionSlots, AncestorLevels)
{
    // parentLvl 1 to 5 name that many levels up; any other value six.
    std::vector<engine::Group*> chain{&engine.stage()};
    // The chain holds the stage and seven nested groups, one more than the six levels needed plus
    // the stage, so up(6) is still a group and cannot be confused with the top.
    for (int i = 0; i < 7; ++i) {
        chain.push_back(&chain.back()->add<engine::Group>());
    }
    auto& leaf = chain.back()->add<engine::Rect>(1.0F, 1.0F);
    const auto up = [&](int n) { return chain[chain.size() - static_cast<std::size_t>(n)]; };
    EXPECT_EQ(slots.objToStoreTrans(&leaf).get(), &leaf);
    for (const int lvl : {1, 2, 3, 4, 5}) {
        EXPECT_EQ(slots.objToStoreTrans(&leaf, lvl).get(), up(lvl)) << lvl;
    }
    // Level 0 does not mean the object itself; leaving the argument out does.
    for (const int lvl : {0, 6, 9, -1}) {
        EXPECT_EQ(slots.objToStoreTrans(&leaf, lvl).get(), up(6)) << lvl;
    }
    auto& shallow = engine.stage().add<engine::Rect>(1.0F, 1.0F);
    EXPECT_EQ(slots.objToStoreTrans(&shallow, 3), nullptr);  // no such ancestor
}

// If the slot were emptied after func, the rotation that func has just stored there would be
// thrown away with the finished fade.
TEST_F(TransitionSlots, ACompletionEmptiesTheSlotBeforeFuncSoFuncMayRefillIt)
{
    auto& r = rect();
    bool slotWasEmpty = false;
    motions.gradualAlpha({.obj = r, .v1 = 0, .dur = 100, .transIndex = 1, .func = [&] {
                              slotWasEmpty = !slots.transActive(&r, 1);
                              loops.rotateInfinitely({.obj = &r, .dur = 300, .transIndex = 1});
                          }});
    run(200);
    EXPECT_TRUE(slotWasEmpty);
    EXPECT_TRUE(slots.transActive(r, 1));
    const float rot = r.rotation;
    run(100);
    EXPECT_NE(r.rotation, rot);
}

// Slots accept pausable records as well as engine tweens. Cancelling has to reach the system that
// runs the record, since clearing the slot alone would leave the object moving.
TEST_F(TransitionSlots, ASlotHoldsAnImprovedTransRecordAndCancelReachesIt)
{
    auto& r = rect();
    const auto rec = improved.to(r, {.x = 200, .time = 1000});
    slots.storeTrans(r, 2, rec);
    run(500);
    slots.cancelTrans(r, 2);
    EXPECT_FALSE(improved.isRunning(rec));
    const float x = r.x;
    run(1000);
    EXPECT_FLOAT_EQ(r.x, x);
    // A record replaced in its slot by an engine tween is cancelled too.
    const auto second = improved.to(r, {.x = 0, .time = 1000});
    slots.storeTrans(r, 2, second);
    loops.rotateInfinitely({.obj = r, .dur = 1000, .transIndex = 2});
    EXPECT_FALSE(improved.isRunning(second));
}

// Ten legs would fit into the run, yet only the one from 0 to 40 is made: continuing depends on a
// slot.
TEST_F(TransitionSlots, ALoopWithoutASlotRunsOneLegThenEnds)
{
    auto& r = rect();
    int ends = 0;
    loops.moveYLoop({.obj = r, .v1 = 0, .v2 = 40, .dur = 100, .func = [&] { ++ends; }});
    run(1000);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(r.y, 40);
}

// Follows a piece through a drag: three animations of both kinds are running when the touch
// begins, the handler clears them all, and a release removes the piece while a new loop is under
// way.
TEST_F(TransitionSlots, APickUpStopsEverythingOnThePieceAndARemovalEndsItsTable)
{
    auto& piece = rect(60, 60);
    piece.setPosition(200, 200);
    loops.moveYLoop({.obj = piece, .v1 = 150, .v2 = 250, .dur = 400, .transIndex = 1});
    loops.rotateInfinitely({.obj = piece, .dur = 900, .transIndex = 2});
    const auto rec = improved.to(piece, {.alpha = 0, .time = 2000});
    slots.storeTrans(piece, 3, rec);
    bool touched = false;
    piece.onTouch = [&](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::began) {
            touched = true;
            slots.cancelAllTrans(e.target);  // what a drag does when it picks a piece up
        } else if (e.phase == engine::TouchPhase::ended) {
            e.target->removeSelf();
        }
        return true;
    };
    run(200);
    // The piece is bobbing, so the touch takes its present y to be sure to hit it.
    engine.touch(engine::TouchPhase::began, 1, {200, piece.y});
    engine.step();
    ASSERT_TRUE(touched);
    const engine::Pose held = piece.pose();
    run(1000);
    EXPECT_EQ(piece.pose().y, held.y);
    EXPECT_EQ(piece.pose().rotation, held.rotation);
    EXPECT_EQ(piece.pose().alpha, held.alpha);
    EXPECT_FALSE(improved.isRunning(rec));

    loops.alphaLoop({.obj = piece, .v1 = 0, .v2 = 1, .dur = 100, .transIndex = 1});
    // Removal takes the piece from its parent; this shared handle keeps the object alive for the
    // checks that follow.
    const auto keep = piece.shared();
    engine.touch(engine::TouchPhase::ended, 1, {200, piece.y});
    // Long enough for several legs of the 100 ms loop, so a leg started on the removed piece would
    // have a chance to raise a warning.
    run(300);
    EXPECT_TRUE(piece.isRemoved());
    EXPECT_FALSE(slots.hasTransitions(&piece));
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace tam::toolkit
