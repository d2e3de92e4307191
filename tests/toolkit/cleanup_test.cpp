/*
 * Checks that taking display objects away also ends what hangs on them: tweens, timers, touch
 * handlers, physics bodies and joints. A test puts handlers and timers into the record that
 * common.objects().of gives for an object, registers them through common, cleans up, and then runs
 * frames or sends touches to see that nothing answers. Handlers go into the record before the
 * listener is added. Where an object is used after its removal, a shared hold keeps it in memory.
 */
#include <gtest/gtest.h>

#include "scene_fixture.hpp"

namespace tam::toolkit {
namespace {

using engine::TouchPhase;

class Cleanup : public test::SceneTest {};

// Goes through the three stages in order: the view is cleaned down to its help circle, clearCommon
// empties it, and a last clean-up without the flag removes the view itself.
TEST_F(Cleanup, ALevelViewIsTornDownToItsHelpCircleThenEmptied)
{
    auto view = engine.newGroup();
    engine.stage().insert(view);
    int completions = 0;
    int fired = 0;
    // These handles do not keep the pieces alive, so they can tell afterwards whether the pieces
    // are gone.
    std::vector<engine::Handle<engine::Object>> pieces;
    for (float x : {100.0F, 300.0F}) {
        auto& obj = piece(x, 200, true, view.get());
        common.initObject(obj, "piece");
        obj.isVisible = true;
        const auto move = engine.tweens().to(
            obj, {.x = x + 50, .time = 1000, .onComplete = [&](engine::Object& /*o*/) { ++completions; }});
        // The move is stored in slot 2 by hand, while alphaLoop fills slot 1 itself, so the
        // clean-up has two slots to cancel for each piece.
        common.storeTrans(obj, 2, move);
        common.alphaLoop({.obj = obj, .v1 = 0.5, .v2 = 1, .dur = 100, .transIndex = 1, .func = [&] { ++completions; }});
        SceneObject& f = common.objects().of(obj);
        f.myTimer = engine.timers().after(500, [&] { ++fired; });
        f.myTimers.emplace_back();  // a missing entry
        f.myTimers.push_back(engine.timers().after(500, [&] { ++fired; }));
        f.touch = [](SceneObject& /*self*/, const engine::TouchEvent& /*event*/) { return true; };
        common.addTouchListener(&obj);
        pieces.emplace_back(obj.handleAs<engine::Object>());
    }
    // A group nested three deep, and the top layers.
    auto& outer = view->add<engine::Group>();
    auto& middle = outer.add<engine::Group>();
    auto& inner = middle.add<engine::Group>();
    auto& deepest = inner.add<engine::Rect>(5.0F, 5.0F);
    view->add<engine::Group>();  // the end-animation group, empty
    view->insert(common.circle());
    view->insert(common.paperTexture());
    auto& late = view->add<engine::Rect>(10.0F, 10.0F);  // made in play, above the circle
    const std::vector<engine::Handle<engine::Object>> rest{
        outer.handleAs<engine::Object>(), middle.handleAs<engine::Object>(), inner.handleAs<engine::Object>(),
        deepest.handleAs<engine::Object>(), late.handleAs<engine::Object>()};

    // With true the help circle stays. Everything else goes, including the paper texture and the
    // rectangle added above the circle.
    common.cleanUpDisplayObjects(view.get(), true);
    ASSERT_EQ(view->numChildren(), 1U);
    EXPECT_EQ(common.nameOf(view->child(0)), "helpCircle");
    for (const auto& p : pieces) {
        EXPECT_FALSE(p.alive());
    }
    for (const auto& h : rest) {
        EXPECT_FALSE(h.alive());
    }
    EXPECT_EQ(engine.physics().bodyCount(), 0U);
    // Runs past the 500 ms timers and the 1000 ms moves, so counts of 0 mean cancelled and not
    // just still waiting.
    engine.run(1500);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(fired, 0);

    common.clearCommon();
    EXPECT_EQ(view->numChildren(), 0U);
    EXPECT_FALSE(view->isRemoved());  // the scene manager removes the view itself
    common.cleanUpDisplayObjects(view.get());
    EXPECT_TRUE(view->isRemoved());
}

// The touch creates one joint to drag the piece with. Cleaning up in mid-drag has to remove both
// joint and body, and the rest of the gesture must add nothing to the single result from its
// beginning.
TEST_F(Cleanup, AHeldPieceLetsGoBeforeItsBodyGoes)
{
    auto& obj = piece(200, 200);
    draggable(obj);
    finger(TouchPhase::began, 200, 200);
    ASSERT_EQ(engine.physics().jointCount(), 1U);
    common.cleanUpDisplaySingleObject(&obj);
    EXPECT_EQ(engine.physics().jointCount(), 0U);
    EXPECT_EQ(engine.physics().bodyCount(), 0U);
    finger(TouchPhase::moved, 300, 300);
    finger(TouchPhase::ended, 300, 300);
    EXPECT_EQ(results.size(), 1U);  // nothing more reached it
}

// Adding a listener twice still gives one call per touch. Removing it with true clears the flag
// but keeps the handler, so adding it again works without setting touch anew. Removing without
// true drops the touch and tap handlers together.
TEST_F(Cleanup, RegistryFlagsAndHandlersFollowRegistration)
{
    auto& obj = piece(200, 200, false);
    SceneObject& f = common.objects().of(obj);
    int touches = 0;
    f.touch = [&](SceneObject& /*self*/, const engine::TouchEvent& /*event*/) { return ++touches > 0; };
    f.tap = [](SceneObject& /*self*/, const engine::TapEvent& /*event*/) { return true; };
    common.addTouchListener(&obj);
    common.addTouchListener(&obj);  // once is enough
    finger(TouchPhase::began, 200, 200);
    EXPECT_EQ(touches, 1);
    common.removeTouchListener(&obj, true);
    EXPECT_FALSE(f.hasTL);
    EXPECT_TRUE(f.touch);  // kept for later
    finger(TouchPhase::ended, 200, 200);
    EXPECT_EQ(touches, 1);
    common.addTouchListener(&obj);
    finger(TouchPhase::began, 200, 200);
    EXPECT_EQ(touches, 2);

    common.addTapListener(&obj);
    common.removeTouchListener(&obj);  // touch and tap, handlers dropped
    EXPECT_FALSE(f.hasTL || f.hasTapL);
    EXPECT_FALSE(f.touch || f.tap);
    EXPECT_FALSE(obj.onTouch || obj.onTap);

    common.mOut.setOn(true);
    common.addTouchListener(nullptr);
    const auto kept = obj.shared();  // removed, but still about
    obj.removeSelf();
    common.removeCollisionListener(&obj);
    common.cleanUpDisplaySingleObject(&obj);
    common.cleanUpDisplayObjects(&obj);
    common.cleanTimers(&obj);
    common.reorderGroup(&engine.stage(), &obj);
    // Only the two listener functions report a missing object. The other four calls return
    // silently when given a removed one.
    EXPECT_EQ(printed, (std::vector<std::string>{"addTouchListener has no obj", "removeCollisionListener has no obj"}));
}

// With gravity on, the body would fall as soon as the world took a step. An exact comparison is
// right, because a stopped world leaves y untouched.
TEST_F(Cleanup, DestroyCommonStopsThePhysicsWorld)
{
    auto& obj = piece(200, 200);
    obj.body()->setGravityScale(1);
    common.destroyCommon();
    const float y = obj.y;
    engine.run(500);
    EXPECT_EQ(obj.y, y);
}

}  // namespace
}  // namespace tam::toolkit
