/*
 * Drags pieces by finger and checks what is reported on release, which state stays on the scene
 * object and what happens to the physics body. Events go through the touch listener to onTouchDrag
 * or onTouchDragSimple, which keep the drag's state in the piece's SceneObject. A drag either
 * pulls the body by a temporary joint or, with directDrag, sets the position itself while the body
 * is inactive. A result above 0 is the number of the region hit; missed, refused and undecided
 * cover the rest. Regions and rects are set on the scene object before the finger goes down.
 */
#include <gtest/gtest.h>

#include "scene_fixture.hpp"

namespace tam::toolkit {
namespace {

using engine::TouchPhase;

class Drag : public test::SceneTest {};

TEST_F(Drag, ReleasesReportTheFirstRegionThatHoldsThePieceBoundsIncluded)
{
    struct Case {
        const char* what;
        engine::Vec2 to;
        float rotation;
        int expected;
    };
    // Region 1 takes rotations -20..20 only; region 2 overlaps it with no limit.
    const Case cases[] = {
        {"exactly on x2 of region 1", {300, 200}, 0, 1},
        {"exactly on x1 and y2 of region 1", {250, 260}, 0, 1},
        {"in both regions: the lower number", {280, 220}, 0, 1},
        {"turned past maxRot: the next region", {280, 220}, 25, 2},
        {"turned exactly to minRot", {280, 220}, -20, 1},
        {"only in region 2", {400, 220}, 0, 2},
        {"outside every region", {600, 400}, 0, DropResult::missed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& obj = piece(100, 100);
        obj.rotation = c.rotation;
        // The inner call makes region 1 and the outer one appends region 2, so list order gives
        // the numbers. The arguments are x1, y1, x2, y2, and the rotation limits are then put on
        // region 1 alone.
        auto regions = addValidRegion(addValidRegion({}, 250, 150, 300, 260), 250, 150, 500, 300);
        regions[0].minRot = -20;
        regions[0].maxRot = 20;
        common.objects().of(obj).valRegs = regions;
        draggable(obj, {.directDrag = true});
        drag({100, 100}, c.to);
        EXPECT_EQ(last(), c.expected);
        const SceneObject& f = *common.objects().find(&obj);
        EXPECT_EQ(f.corrPos, c.expected > 0);
        // beenPlacedOnce may still be unset after a miss, which reads as false here. The piece is
        // new in each case, so an earlier hit cannot show through.
        EXPECT_EQ(f.beenPlacedOnce.value_or(false), c.expected > 0);
        obj.removeSelf();
    }
}

TEST_F(Drag, ARegionMovesWithItsGroup)
{
    auto& group = engine.stage().add<engine::Group>();
    group.x = 300;
    auto& obj = piece(100, 100, false);
    common.objects().of(obj).valRegs = addValidRegion({}, 0, 0, 50, 480, group.handleAs<engine::Group>());
    draggable(obj, {.directDrag = true});
    drag({100, 100}, {40, 100});
    EXPECT_EQ(last(), DropResult::missed);
    // The region's 0..50 is measured in the group, which stands at x 300, so on screen it covers
    // 300..350: 40 misses and 340 hits. This drag starts where the first one left the piece.
    drag({40, 100}, {340, 100});
    EXPECT_EQ(last(), 1);
}

TEST_F(Drag, IncludeAndExcludeRectsDecideWhereADragMayBegin)
{
    // The piece spans 150..250; include 160..200 by 160..200; exclude 180..190 square.
    auto& obj = engine.stage().add<engine::Group>();
    auto& body = obj.add<engine::Rect>(100.0F, 100.0F);
    body.setPosition(200, 200);
    auto& include = obj.add<engine::Rect>(40.0F, 40.0F);
    include.setPosition(180, 180);
    auto& exclude = obj.add<engine::Rect>(10.0F, 10.0F);
    exclude.setPosition(185, 185);
    SceneObject& f = common.objects().of(obj);
    struct Case {
        engine::Vec2 at;
        bool withInclude;
        bool withExclude;
        int expected;
    };
    const Case cases[] = {
        {{160, 160}, true, false, DropResult::undecided},  // on the include edge
        {{230, 230}, true, false, DropResult::refused},    // on the piece, outside the include
        {{180, 190}, false, true, DropResult::undecided},  // on the exclude edge
        {{185, 185}, false, true, DropResult::refused},    // inside the exclude
        {{185, 185}, true, true, DropResult::refused},     // inside both: excluded
        {{230, 230}, true, true, DropResult::refused},     // outside the include
        {{170, 170}, true, true, DropResult::undecided},
    };
    draggable(obj, {.directDrag = true});
    for (const Case& c : cases) {
        // One piece serves all the cases, so both lists are cleared first. An unset list sets no
        // limit, which is how the cases with a single kind of rect work.
        f.includeRects.reset();
        f.excludeRects.reset();
        if (c.withInclude) {
            f.includeRects = ObjectList{include.handleAs<engine::Object>()};
        }
        if (c.withExclude) {
            f.excludeRects = ObjectList{exclude.handleAs<engine::Object>()};
        }
        results.clear();
        finger(TouchPhase::began, c.at.x, c.at.y);
        ASSERT_FALSE(results.empty()) << c.at.x << "," << c.at.y;
        // The front entry is the answer to began, the moment when the rects are asked.
        EXPECT_EQ(results.front(), c.expected) << c.at.x << "," << c.at.y;
        EXPECT_EQ(f.isFocus, c.expected != DropResult::refused);
        // The finger is lifted even after a refusal, so the next case starts with no finger down.
        finger(TouchPhase::ended, c.at.x, c.at.y);
    }
}

TEST_F(Drag, ExcludeRectsTurnWithTheirPiece)
{
    auto& obj = engine.stage().add<engine::Group>();
    obj.add<engine::Rect>(200.0F, 200.0F);
    auto& bar = obj.add<engine::Rect>(100.0F, 10.0F);  // a thin bar across the middle
    obj.setPosition(400, 240);
    common.objects().of(obj).excludeRects = ObjectList{bar.handleAs<engine::Object>()};
    const auto* rects = &*common.objects().of(obj).excludeRects;
    // The bar covers 350..450 by 235..245, so (440, 240) is on it. Turned upright it covers
    // 395..405 by 190..290, which frees that point and takes in (400, 280). The null include list
    // sets no limit.
    EXPECT_FALSE(Common::touchableArea(440, 240, nullptr, rects));
    obj.rotation = 90;  // now the bar stands upright
    EXPECT_TRUE(Common::touchableArea(440, 240, nullptr, rects));
    EXPECT_FALSE(Common::touchableArea(400, 280, nullptr, rects));
}

TEST_F(Drag, ASecondFingerTakesTheDragOverInsideAndStopsItOutside)
{
    auto& obj = piece(200, 200);
    common.objects().of(obj).valRegs = addValidRegion({}, 0, 0, 50, 50);
    draggable(obj);
    SceneObject& f = *common.objects().find(&obj);
    finger(TouchPhase::began, 200, 200, 1);
    ASSERT_TRUE(f.tempJoint);
    finger(TouchPhase::began, 220, 220, 2);  // inside: a new joint for the new finger
    EXPECT_EQ(last(), DropResult::undecided);
    EXPECT_TRUE(f.tempJoint);
    // Still one joint: the second finger's joint replaces the first finger's. Had both stayed, the
    // piece would be pulled to two points.
    EXPECT_EQ(engine.physics().jointCount(), 1U);
    EXPECT_EQ(f.touchId, 2);
    finger(TouchPhase::ended, 200, 200, 1);  // the old finger no longer counts
    EXPECT_TRUE(f.isFocus);
    // A finger that reaches the held piece outside its bounds stops the drag.
    const engine::TouchEvent outside{.phase = TouchPhase::began, .id = 4, .pos = {700, 400}, .target = &obj};
    EXPECT_EQ(common.onTouchDrag(outside), DropResult::missed);
    EXPECT_FALSE(f.isFocus);
    EXPECT_FALSE(f.tempJoint);
    EXPECT_EQ(f.corrPos, false);
    // A stopped drag leaves the body active, so the piece goes back to the physics; a hit would
    // have frozen it.
    EXPECT_TRUE(obj.body()->isActive());
}

TEST_F(Drag, AJointDragPullsThePieceAndAHitFreezesIt)
{
    auto& obj = piece(200, 200);
    common.objects().of(obj).valRegs = addValidRegion({}, 350, 150, 450, 250);
    draggable(obj);
    finger(TouchPhase::began, 200, 200);
    finger(TouchPhase::moved, 400, 200);
    // A joint pulls the piece over time instead of setting its place, so the engine has to run
    // before the piece is near 400.
    engine.run(1000);
    EXPECT_NEAR(obj.x, 400, 5);
    finger(TouchPhase::ended, 400, 200);
    EXPECT_EQ(last(), 1);
    EXPECT_FALSE(obj.body()->isActive());
    EXPECT_EQ(engine.physics().jointCount(), 0U);
    const float x = obj.x;
    engine.run(500);
    // Compared exactly: with the body inactive, not even a small drift is allowed after the hit.
    EXPECT_EQ(obj.x, x);
}

TEST_F(Drag, AMissedDirectDropIsThrownByItsLastMove)
{
    struct Case {
        engine::Vec2 to;
        float vx, vy;
    };
    // The last move is the only move: from (200, 200) to the release point.
    for (const Case c : {Case{{200, 200}, 0, 0}, Case{{230, 190}, 1500, -500}}) {
        auto& obj = piece(200, 200);
        common.objects().of(obj).valRegs = addValidRegion({}, 0, 0, 10, 10);
        draggable(obj, {.directDrag = true});
        finger(TouchPhase::began, 200, 200);
        EXPECT_FALSE(obj.body()->isActive());
        finger(TouchPhase::moved, c.to.x, c.to.y);
        // A single frame runs between the release and the reading, so the speed is still close to
        // the one given at the throw.
        engine.touch(TouchPhase::ended, 1, c.to);
        engine.step();
        EXPECT_EQ(last(), DropResult::missed);
        EXPECT_TRUE(obj.body()->isActive());
        EXPECT_NEAR(obj.body()->linearVelocity().x, c.vx, 0.5);
        EXPECT_NEAR(obj.body()->linearVelocity().y, c.vy, 0.5);
        obj.removeSelf();
    }
    // A piece never dragged directly counts its moves as 1: thrown at 50, 50.
    auto& frozen = piece(300, 300);
    frozen.body()->setActive(false);
    common.objects().of(frozen).valRegs = addValidRegion({}, 0, 0, 10, 10);
    // Called directly, with no drag before it, and returns 0 for a miss.
    EXPECT_EQ(common.checkObjValidPos(&frozen), 0);
    EXPECT_NEAR(frozen.body()->linearVelocity().x, 50, 0.01);
    EXPECT_NEAR(frozen.body()->linearVelocity().y, 50, 0.01);
}

TEST_F(Drag, DirectDragFollowsOneAxisWithinItsClamps)
{
    auto& obj = piece(200, 200, false);
    draggable(obj, {.directDrag = true, .touchParams = {.axis = DragAxis::x, .xMin = 100, .xMax = 300}});
    finger(TouchPhase::began, 210, 200);
    struct Step {
        engine::Vec2 to;
        float x, moveX;
    };
    // The finger went down 10 right of the centre and keeps that distance: 260 gives 250. At 500
    // the piece stops at xMax, and dragMoveX is the distance it really moved, 50, not the finger's
    // 240. From 300 down to xMin is -200. The y of the finger changes nothing.
    for (const Step s : {Step{{260, 260}, 250, 50}, Step{{500, 100}, 300, 50}, Step{{0, 0}, 100, -200}}) {
        finger(TouchPhase::moved, s.to.x, s.to.y);
        EXPECT_EQ(obj.x, s.x);
        EXPECT_EQ(obj.y, 200);
        EXPECT_EQ(common.objects().find(&obj)->dragMoveX, s.moveX);
    }
    finger(TouchPhase::ended, 0, 0);
    EXPECT_EQ(last(), DropResult::undecided);  // no regions
}

TEST_F(Drag, APieceLyingOffScreenIsBroughtInsideAtBegan)
{
    auto& obj = piece(-30, 200, false);  // its centre 30 left of the left edge
    draggable(obj, {.directDrag = true});
    finger(TouchPhase::began, 10, 200);
    // The piece is moved at began already, before any move event arrives.
    EXPECT_EQ(obj.x, 10);
    finger(TouchPhase::ended, 10, 200);
    auto& stays = piece(-30, 300, false);
    draggable(stays, {.directDrag = true, .noBringInside = true});
    finger(TouchPhase::began, 10, 300);
    EXPECT_EQ(stays.x, -30);
}

TEST_F(Drag, CallbacksAndTheirOrder)
{
    auto& obj = piece(200, 200);
    common.objects().of(obj).valRegs = addValidRegion({}, 0, 0, 800, 480);
    std::vector<std::string> seen;
    const auto start = engine.tweens().to(obj, {.alpha = 0.5F, .time = 1000});
    common.createTransitions(obj);
    // The drag finds running transitions through the piece's table, so this one has to be stored
    // there, after createTransitions, for the keepTransitions check to mean anything.
    common.storeTrans(obj, 1, start);
    // Records the focus at the moment of the call: seeing "began" and not "focused" shows that
    // onBegan runs before the piece is marked as held.
    draggable(obj, {.keepTransitions = true,
                    .onBegan = [&] { seen.push_back(common.objects().find(&obj)->isFocus ? "focused" : "began"); },
                    .onEnded = [&](int r) { seen.push_back("ended " + std::to_string(r)); }});
    drag({200, 200}, {210, 210});
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "ended 1"}));
    EXPECT_TRUE(engine.tweens().isRunning(start));  // kept
    auto& other = piece(500, 200);
    const auto cancelled = engine.tweens().to(other, {.alpha = 0.5F, .time = 1000});
    common.createTransitions(other);
    common.storeTrans(other, 3, cancelled);
    draggable(other);
    drag({500, 200}, {510, 210});
    // Without keepTransitions, starting the drag cancels the stored transition.
    EXPECT_FALSE(engine.tweens().isRunning(cancelled));
    EXPECT_EQ(last(), DropResult::undecided);  // no regions
}

TEST_F(Drag, HandlersThatRemoveTheirOwnPieceMidDragDoNoHarm)
{
    for (int phase = 0; phase < 3; ++phase) {
        auto& obj = piece(200, 200);
        common.objects().of(obj).valRegs = addValidRegion({}, 0, 0, 800, 480);
        // The callbacks capture a handle and not the piece, since it is gone after removeSelf and
        // the handle can still be asked whether it is alive.
        auto handle = obj.handleAs<engine::Object>();
        DragOptions options;
        if (phase == 0) {
            options.onBegan = [handle] { handle->removeSelf(); };
        } else {
            options.onEnded = [handle](int /*result*/) { handle->removeSelf(); };
        }
        draggable(obj, options);
        if (phase == 2) {
            // This handler removes the piece on the first event, after onTouchDrag has already
            // begun the drag, and then takes the listener off as well. The later events of the
            // drag come when the piece has gone.
            common.objects().of(obj).touch = [this](SceneObject& self, const engine::TouchEvent& event) {
                common.onTouchDrag(event);
                self.obj->removeSelf();
                common.removeTouchListener(self.obj.get());
                return true;
            };
        }
        drag({200, 200}, {220, 220});
        EXPECT_FALSE(handle.alive());
        // A joint left behind would still refer to the removed body.
        EXPECT_EQ(engine.physics().jointCount(), 0U);
        engine.run(200);
    }
    common.forceStopTouch(nullptr);
    EXPECT_EQ(common.checkObjValidPos(nullptr), DropResult::missed);
}

TEST_F(Drag, ForceStopEndsAHeldDragAndLeavesOthersAlone)
{
    auto& obj = piece(200, 200);
    draggable(obj);
    SceneObject& f = *common.objects().find(&obj);
    // Stopping a piece that is not held must leave corrPos unset. Stopping a held one sets it to
    // false, as a miss does.
    common.forceStopTouch(&obj);  // not held: nothing
    EXPECT_FALSE(f.corrPos.has_value());
    finger(TouchPhase::began, 200, 200);
    common.forceStopTouch(&obj);
    EXPECT_FALSE(f.isFocus);
    EXPECT_EQ(f.corrPos, false);
    EXPECT_EQ(engine.physics().jointCount(), 0U);
    EXPECT_FALSE(engine.touches().hasFocus(obj));
    results.clear();
    finger(TouchPhase::ended, 200, 200);
    // After a forced stop the release may go unreported or come back as undecided, but it must not
    // count as a hit or a miss.
    EXPECT_TRUE(results.empty() || results.back() == DropResult::undecided);
}

TEST_F(Drag, TouchMomentsChooseWordSoundOrBoth)
{
    using sound::TouchMoment;
    struct Case {
        TouchMoment word;
        std::optional<TouchMoment> sound;  // of currSound
        TouchMoment at;
        TouchSound expected;
    };
    const Case cases[] = {
        {TouchMoment::began, TouchMoment::placed, TouchMoment::began, TouchSound::word},
        {TouchMoment::began, TouchMoment::placed, TouchMoment::placed, TouchSound::sound},
        {TouchMoment::moved, TouchMoment::moved, TouchMoment::moved, TouchSound::both},
        {TouchMoment::never, TouchMoment::never, TouchMoment::began, TouchSound::none},
        {TouchMoment::began, std::nullopt, TouchMoment::placed, TouchSound::none},  // currSound 0
    };
    for (const Case& c : cases) {
        sound::ObjectSounds s;
        s.wOnTouch = c.word;
        s.hasSounds = true;
        s.sounds[1].onTouch = c.sound.value_or(TouchMoment::placed);
        // Sounds are counted from 1, and 0 means that none is current. In the last case slot 1 is
        // still set to placed, the very moment asked for, so the result none shows that the slot
        // was not consulted.
        s.currSound = c.sound ? 1 : 0;
        EXPECT_EQ(touchSoundKind(s, c.at), c.expected);
    }
}

TEST_F(Drag, SimpleDragMovesByPositionAndCallsItsHooks)
{
    auto& column = piece(400, 240, false);
    SceneObject& f = common.objects().of(column);
    std::vector<std::string> hooks;
    f.touchBegan = [&](SceneObject& /*self*/, const DragStart& at) {
        hooks.push_back("began " + std::to_string(int(at.eventY)));
    };
    f.touchMoved = [&](SceneObject& self) { hooks.push_back("moved " + std::to_string(int(*self.dragMoveY))); };
    f.touchEnd = [&](SceneObject& /*self*/) { hooks.push_back("end"); };
    f.touch = [this](SceneObject& /*self*/, const engine::TouchEvent& event) {
        // Just yMax is given, so the column may go up freely but stops at 260. Every event for the
        // piece comes through here, and the three hooks are called from inside the drag.
        return common.onTouchDragSimple({.event = event, .touchParams = {.axis = DragAxis::y, .yMax = 260}});
    };
    common.addTouchListener(&column);
    drag({400, 240}, {450, 300});
    EXPECT_EQ(column.x, 400);
    EXPECT_EQ(column.y, 260);
    // The finger moves down 60, but the column stops after 20, and the moved hook already sees
    // that shortened distance in dragMoveY.
    EXPECT_EQ(hooks, (std::vector<std::string>{"began 240", "moved 20", "end"}));
}

}  // namespace
}  // namespace tam::toolkit
