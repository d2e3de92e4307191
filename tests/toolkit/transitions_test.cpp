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
        lines.clear();
        EXPECT_DOUBLE_EQ(slots.setDuration(c.x1, c.y1, c.x2, c.y2, c.spd, c.minDur, c.maxDur), c.ms);
        const bool missing = !c.y1 || !c.spd || *c.spd <= 0;
        EXPECT_EQ(printed("In setDuration some values are missing. Duration will be 0."), missing);
    }
}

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
    const float rot = limb.rotation;
    run(1000);
    EXPECT_FLOAT_EQ(limb.rotation, rot);
}

TEST_F(TransitionSlots, AncestorLevels)
{
    // parentLvl 1 to 5 name that many levels up; any other value six.
    std::vector<engine::Group*> chain{&engine.stage()};
    for (int i = 0; i < 7; ++i) {
        chain.push_back(&chain.back()->add<engine::Group>());
    }
    auto& leaf = chain.back()->add<engine::Rect>(1.0F, 1.0F);
    const auto up = [&](int n) { return chain[chain.size() - static_cast<std::size_t>(n)]; };
    EXPECT_EQ(slots.objToStoreTrans(&leaf).get(), &leaf);
    for (const int lvl : {1, 2, 3, 4, 5}) {
        EXPECT_EQ(slots.objToStoreTrans(&leaf, lvl).get(), up(lvl)) << lvl;
    }
    for (const int lvl : {0, 6, 9, -1}) {
        EXPECT_EQ(slots.objToStoreTrans(&leaf, lvl).get(), up(6)) << lvl;
    }
    auto& shallow = engine.stage().add<engine::Rect>(1.0F, 1.0F);
    EXPECT_EQ(slots.objToStoreTrans(&shallow, 3), nullptr);  // no such ancestor
}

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

TEST_F(TransitionSlots, MessagesOfTheSharedOperations)
{
    auto& bare = engine.stage().add<engine::Rect>(1.0F, 1.0F);
    named(bare, "crab");
    auto& gone = rect();
    named(gone, "ball");
    const auto keep = gone.shared();
    gone.removeSelf();
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    const Case cases[] = {
        {[&] { slots.cancelTrans(&gone, 1); }, "cancelTrans: called on removed object"},
        {[&] { slots.cancelTrans(nullptr, 1); }, "cancelTrans: called on removed object"},
        {[&] { slots.cancelTrans(&bare, 1); }, "cancelTrans: object has no transitions table"},
        {[&] { slots.cancelAllTrans(&bare); }, "cancelAllTrans: object has no transitions table /, crab"},
        {[&] { slots.cancelAllTrans(&gone); }, "cancelAllTrans: called on removed object /, ball"},
        {[&] { slots.cancelAllTrans(nullptr); }, "cancelAllTrans: called on removed object /"},
    };
    for (const Case& c : cases) {
        lines.clear();
        c.call();
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
    EXPECT_FALSE(slots.transActive(&bare, 1));
    EXPECT_FALSE(slots.transActive(&gone, 1));
    EXPECT_EQ(slots.objToStoreTrans(&gone), nullptr);
    EXPECT_FALSE(slots.hasTransitions(&gone));  // the table ended with its object
}

TEST_F(TransitionSlots, HelperMessagesFollowTheTable)
{
    auto& bare = engine.stage().add<engine::Rect>(1.0F, 1.0F);
    named(bare, "crab");
    auto& removed = rect();
    named(removed, "ball");
    const auto keep = removed.shared();
    removed.removeSelf();
    auto& fine = rect();
    named(fine, "sun");
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    const Case cases[] = {
        {[&] { loops.alphaLoop({.v1 = 0, .v2 = 1}); }, "alphaLoop: object is nil"},
        {[&] { loops.alphaLoop({.obj = removed, .v1 = 0}); }, "alphaLoop: called on removed object!, ball"},
        {[&] { loops.alphaLoop({.obj = fine, .v1 = 0, .dur = 100}); },
         "alphaLoop: transIndex is nil. Transition will not be stored!, sun"},
        {[&] { loops.alphaLoop({.obj = bare, .v1 = 0, .dur = 100, .transIndex = 1}); },
         "alphaLoop: Object has no transitions table. Transition will not be stored!!!, crab"},
        {[&] { loops.rotateLoop({.obj = bare, .v1 = 5, .dur = 100, .transIndex = 1}); },
         "rotateLoop: Object has no transitions table. Transition will not be stored!, crab"},
        {[&] { motions.gradualAlpha({.obj = fine, .v1 = 0, .dur = 100}); },
         "gradualAlpha: transIndex is nil. Transition will not be stored!"},
        {[&] { motions.gradualAlpha({.obj = bare, .v1 = 0, .dur = 100, .transIndex = 1}); },
         "gradualAlpha: Object has no transitions table. Transition will not be stored!!!"},
        {[&] { motions.rotateObj({.obj = removed, .v1 = 5}); }, "rotateObj: called on removed object!, ball"},
        {[&] { motions.moveXY({.x = 5}); }, "moveXY: object is nil"},
        {[&] { tiling.moveXAndReappearLoop({.spd1 = 3}); }, "moveXAndReappearLoop: object is nil"},
        {[&] { loops.rotateInfinitely({.obj = removed, .dur = 100}); },
         "rotateInfinitely: called on removed object!, ball"},
    };
    for (const Case& c : cases) {
        lines.clear();
        c.call();
        ASSERT_FALSE(lines.empty()) << c.line;
        EXPECT_EQ(lines.front(), c.line);
    }
    // The debug switch off, as shipped: nothing is printed.
    lines.clear();
    out.setOn(false);
    loops.alphaLoop({.v1 = 0});
    slots.cancelTrans(nullptr, 1);
    EXPECT_TRUE(lines.empty());
}

TEST_F(TransitionSlots, ALoopWithoutASlotRunsOneLegThenEnds)
{
    auto& r = rect();
    int ends = 0;
    loops.moveYLoop({.obj = r, .v1 = 0, .v2 = 40, .dur = 100, .func = [&] { ++ends; }});
    run(1000);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(r.y, 40);
}

TEST_F(TransitionSlots, CallbacksThatRemoveTheirObjectOrCancelTheirSlot)
{
    // Each callback ends the animation under it; nothing else may happen.
    auto& a = rect();
    int legs = 0;
    loops.alphaLoop({.obj = a, .v1 = 0, .v2 = 1, .dur = 100, .transIndex = 1, .loopFunc = [&] {
                         ++legs;
                         a.removeSelf();
                         return LoopResult::goOn;
                     }});
    auto& b = rect();
    int ends = 0;
    loops.scaleLoop({.obj = b,
                     .v1 = 2,
                     .v2 = 1,
                     .dur = 100,
                     .transIndex = 1,
                     .func = [&] { ++ends; },
                     .loopFunc =
                         [&] {
                             slots.cancelTrans(&b, 1);
                             return LoopResult::goOn;
                         }});
    auto& c = rect();
    motions.moveXY({.obj = c, .dur = 100, .transIndex = 3, .func = [&] { c.removeSelf(); }, .x = 10});
    auto& d = rect();
    tiling.moveXAndReappearLoop({.obj = d,
                                 .transIndex = 2,
                                 .loopFunc =
                                     [&] {
                                         slots.cancelAllTrans(&d);
                                         d.removeSelf();
                                         return LoopResult::goOn;
                                     },
                                 .spd1 = 100});
    const auto keepA = a.shared();
    const auto keepC = c.shared();
    const auto keepD = d.shared();
    run(3000);
    EXPECT_EQ(legs, 1);
    EXPECT_EQ(ends, 1);  // an emptied slot ends the loop normally
    EXPECT_TRUE(a.isRemoved());
    EXPECT_TRUE(c.isRemoved());
    EXPECT_TRUE(d.isRemoved());
    // Helpers and slot operations given the removed objects do nothing.
    loops.blink({.lid = a});
    motions.scaleObj({.obj = c, .sc = 2});
    slots.cancelAllTrans(&a);
    slots.storeTrans(c, 1, engine::TweenRef{});
    tiling.moveXAndReappearEF({.obj = d, .spd = 5});
    run(100);
}

}  // namespace
}  // namespace tam::toolkit
