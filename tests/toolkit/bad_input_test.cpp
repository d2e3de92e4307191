// Missing and removed objects, objects without slots, and callbacks that
// remove their own object or cancel their own slot: each helper says why
// through the debug printer and does nothing else.

#include <functional>

#include "anim_fixture.hpp"

namespace tam::toolkit {
namespace {

using BadInput = AnimTest;

// Calls the slot operations on three kinds of target: an object made straight on the stage, which
// has no slot table, a removed one, and null. Each call must print exactly one line.
TEST_F(BadInput, MessagesOfTheSharedOperations)
{
    auto& bare = engine.stage().add<engine::Rect>(1.0F, 1.0F);
    named(bare, "crab");
    auto& gone = rect();
    named(gone, "ball");
    // Holds the removed object in memory, so that the reference and the pointers taken from it
    // below stay valid.
    const auto keep = gone.shared();
    gone.removeSelf();
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    // A removed object and null share their wording. cancelAllTrans also adds a name from the
    // fixture's map, so the removed one ends in "/, ball", while null has no name and ends at the
    // slash. cancelTrans gives no name.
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
    // The queries accept the same targets and answer false or null.
    EXPECT_FALSE(slots.transActive(&bare, 1));
    EXPECT_FALSE(slots.transActive(&gone, 1));
    EXPECT_EQ(slots.objToStoreTrans(&gone), nullptr);
    EXPECT_FALSE(slots.hasTransitions(&gone));  // the table ended with its object
}

// Runs the loops, motions and tiling helpers with no object, a removed one, one without a table
// and a sound one called without a slot number. The texts are compared to the last character,
// because helpers differ in the number of exclamation marks and in whether they add the name.
TEST_F(BadInput, HelperMessagesFollowTheTable)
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
    // The cases with fine lack only transIndex, and the message says that the transition will not
    // be stored, not that it is refused. alphaLoop names the object in that message, gradualAlpha
    // does not.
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
        // The test stops here if nothing was printed, because front() needs an element. Only the
        // first line is compared, which leaves a helper free to print more.
        ASSERT_FALSE(lines.empty()) << c.line;
        EXPECT_EQ(lines.front(), c.line);
    }
    // The debug switch off, as shipped: nothing is printed.
    lines.clear();
    // Both calls below printed a line while the switch was on, so an empty list shows the effect
    // of the switch and not of the input.
    out.setOn(false);
    loops.alphaLoop({.v1 = 0});
    slots.cancelTrans(nullptr, 1);
    EXPECT_TRUE(lines.empty());
}

// Four objects each have a callback that pulls the animation away while the helper is still inside
// it. The callbacks of the loops return goOn all the same, so the helper has to look again at the
// object and its slot before it starts another leg.
TEST_F(BadInput, CallbacksThatRemoveTheirObjectOrCancelTheirSlot)
{
    // Each callback ends the animation under it; nothing else may happen.
    auto& a = rect();
    int legs = 0;
    // With legs of 100 ms, an unchecked loop would call this about 30 times in the 3000 ms run.
    // The count must stay at 1.
    loops.alphaLoop({.obj = a, .v1 = 0, .v2 = 1, .dur = 100, .transIndex = 1, .loopFunc = [&] {
                         ++legs;
                         a.removeSelf();
                         return LoopResult::goOn;
                     }});
    auto& b = rect();
    int ends = 0;
    // This object stays on the stage and only its slot is emptied. The loop then counts as
    // finished, so func still runs, once.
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
    // The removal comes from the function called at the end of a single motion, not from a loop.
    motions.moveXY({.obj = c, .dur = 100, .transIndex = 3, .func = [&] { c.removeSelf(); }, .x = 10});
    auto& d = rect();
    // Does both at once: all slots are emptied and then the object goes, inside the same callback.
    tiling.moveXAndReappearLoop({.obj = d,
                                 .transIndex = 2,
                                 .loopFunc =
                                     [&] {
                                         slots.cancelAllTrans(&d);
                                         d.removeSelf();
                                         return LoopResult::goOn;
                                     },
                                 .spd1 = 100});
    // Taken before the run, because the callbacks remove these three during it and the references
    // are used again afterwards. The object b is never removed and needs no such hold.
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
