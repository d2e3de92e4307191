// The pieces of the sky and the fields: the sun that lights the sky, the two
// clouds that bring in the tree's trunk, the crown that calls the locomotive
// in, and the windmill whose sails, pinned to its hub, end the level.

#include "levels/frame/bodies.hpp"
#include "levels/frame/touch_rects.hpp"
#include "levels/train/train_scene.hpp"

namespace tam::levels::train {

using engine::TouchPhase;
using sound::SoundKind;
using toolkit::DropResult;

namespace {

// The glides of a cloud, the crown, the windmill and the sails share this slot number, each on its
// own object. Cancelling the slot before a new glide therefore drops that piece's earlier glide
// and leaves the other pieces alone.
constexpr int sceneryMoveSlot = 1;
constexpr float skyBottom = 250;
constexpr float cloudBottom = 180;
// The crown's resting place, in the trunk's own coordinates. It has to stay inside the drop region
// that buildSkyPieces gives the crown (x -78.5 to 118.5, y -165 to 50).
constexpr float crownX = 0;
constexpr float crownY = -140;
// Height of the hub in the windmill's own coordinates. The sails glide here and the pivot is set
// where they land, so this value must follow the drawing of the mill.
constexpr float sailsHubY = -215.5F;
constexpr float sailsSpinLimit = 250;
constexpr float sailsImpulse = 10000;
constexpr float sailsReach = 90;  // the hub's touch circle, whatever the sails' angle

}  // namespace

void TrainScene::buildSkyPieces()
{
    const toolkit::Metrics& m = common().metrics;
    sun_ = sunFigure(common(), true);
    engine::Group& sun = *sun_.group;
    sun.setPosition(400, m.topEdge + sun.height() / 2 + 1);
    engine().physics().addBody(sun, {.fixtures = {standardFixture(engine::Circle{.radius = 55}, defaultFilter)},
                                     .linearDamping = 1,
                                     .angularDamping = 0.1F});
    fields(sun).valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, skyBottom);
    common().initObject(sun, "sun");

    // Both clouds are 80 high, so topEdge + 40 puts the top of the picture at the screen's edge,
    // and the random 0 to 30 lowers it a little. With topEdge at 0 the centre starts between 40
    // and 70, well above cloudBottom.
    auto cloud = [&](const char* file, float w, float x) {
        auto c = engine().newImageRect(common().folders.cImgDir + file, w, 80);
        c->setPosition(x, m.topEdge + 40 + static_cast<float>(engine().random().between(0, 30)));
        engine().physics().addBody(*c, {.fixtures = {standardFixture(engine::ObjectRect{}, defaultFilter)},
                                        .linearDamping = 1,
                                        .angularDamping = 0.1F});
        fields(*c).valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, cloudBottom);
        common().createTransitions(*c);
        common().initObject(*c, "cloud");
        return c;
    };
    cloud1_ = cloud("beach_cloud1.png", 124, 300);
    cloud2_ = cloud("beach_cloud2.png", 134, 500);

    tree_ = figures_.tree(false);
    // The trunk is no piece to drag: it gets a name but no body and no initObject call. The crown
    // is the draggable part and registers as "leaf", the name that pieceOrder lists.
    engine::Group& trunk = *tree_.group;
    trunk.setPosition(140, 268);
    // Invisible until onCloudTouch has seen both clouds placed and fades it in.
    trunk.alpha = 0;
    common().createTransitions(trunk);
    fields(trunk).myName = "tree";
    engine::Image& crown = *tree_.leaf;
    engine().physics().addBody(
        crown, {.fixtures = {standardFixture(engine::Circle{.radius = crown.width() / 2.5F}, defaultFilter)},
                .linearDamping = 0.5F});
    // This region is counted from the trunk, not from the screen. With the unscaled trunk at 140,
    // 268 it covers x 61.5 to 258.5 and y 103 to 318 on the screen, and it moves along if the
    // trunk is moved.
    fields(crown).valRegs =
        toolkit::addValidRegion({}, -78.5F, -165, 118.5F, 50, engine::Handle<engine::Group>(tree_.group));
    common().initObject(crown, "leaf");
}

void TrainScene::buildWindmill()
{
    const toolkit::Metrics& m = common().metrics;
    windmill_ = figures_.windmill(false);
    engine::Group& mill = *windmill_.group;
    // The tower is the fixed end of the sails' pivot joint. Without this body pinSails finds
    // nothing to hang the sails on when they land.
    engine().physics().addBody(*windmill_.main,
                               {.type = engine::BodyType::staticBody,
                                .fixtures = {{.shape = engine::ObjectRect{}, .friction = 1, .filter = defaultFilter}}});
    mill.setPosition(m.halfW, m.topEdge + mill.height() + 2);
    const auto box = toolkit::Common::rectContentBounds(mill, {.dyMin = 70});
    // Fixed rotation keeps the mill upright while it is dragged, so the hub stays straight above
    // the mill's origin.
    engine().physics().addBody(mill,
                               {.fixtures = {standardFixture(engine::Polygon{{box.begin(), box.end()}}, defaultFilter)},
                                .isFixedRotation = true,
                                .linearDamping = 0.5F});
    fields(mill).valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, m.botEdge);
    common().createTransitions(mill);
    common().initObject(mill, "windmill");

    engine::Group& sails = *windmill_.elikas;
    // A drag or a spin starts only on the hub and the inner blades: within
    // the circle that this square holds (`onHub`).
    fields(sails).includeRects = touchRects(engine(), sails, {{0, 0, 180, 180}});
    sails.setPosition(m.halfW + 100, windmill_.sails->height() / 2 + 5);
    engine().physics().addBody(sails, {.fixtures = {standardFixture(engine::Circle{.radius = 50}, defaultFilter)},
                                       .linearDamping = 0.5F,
                                       .angularDamping = 1});
    // The region belongs to the mill and follows it wherever it lands. For a mill at x 400 the
    // sails are accepted from 322.5 to 477.5, and the hub at 0, -215.5 lies inside.
    fields(sails).valRegs =
        toolkit::addValidRegion({}, -77.5F, -305, 77.5F, -50, engine::Handle<engine::Group>(windmill_.group));
    common().createTransitions(sails);
    common().initObject(sails, "elikas");
}

bool TrainScene::onSunTouch(const engine::TouchEvent& e)
{
    const int r =
        sunTouch(e, {.sun = sun_, .sky = background_.get(), .dimmest = 0.5F, .lowY = skyBottom + 100}, autoAdvance_);
    if (released(e) && r == 1) {
        // Where a back mountain hides it, the sun slides until 40 % shows; it
        // stays behind the mountains.
        common().moveXYVisible(sun_.group, backMountains1_->children().front(), toolkit::Axis::yAxis, 0.4, 13, 2);
        common().moveXYVisible(sun_.group, backMountains2_->children().front(), toolkit::Axis::yAxis, 0.4, 13, 3);
    }
    return taken(e, r);
}

// Either cloud may come first: its drop sets its own flag, and the trunk appears once the other
// flag is set too. A touch that dragPiece took is reported as handled even when it ends without a
// valid drop.
bool TrainScene::onCloudTouch(toolkit::SceneObject& f, const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    if (!taken(e, r)) {
        return false;
    }
    engine::Object* cloud = f.obj.get();
    if (cloud == nullptr || !released(e) || r != 1) {
        return true;
    }
    // For a cloud 80 high the drift runs from topEdge + 50 down to cloudBottom, so a placed cloud
    // stays in the band where it could be dropped.
    dropCloud(*cloud, {.beside = backMountains1_.get(),
                       .turn = {.slot = sceneryMoveSlot, .speed = 23, .ease = engine::Ease::inQuad},
                       .drift = {.yMin = metrics().topEdge + cloud->height() / 2 + 10,
                                 .yMax = cloudBottom,
                                 .slowSpd = 1.2,
                                 .fastSpd = 4,
                                 .gapMax = 200}});
    (cloud == cloud1_.get() ? cloud1Placed_ : cloud2Placed_) = true;
    if (cloud1Placed_ && cloud2Placed_) {
        common().gradualAlpha({.obj = tree_.group, .v1 = 1, .spd = 1, .transIndex = 1});
        if (autoAdvance_) {
            advance();
        }
    }
    return true;
}

bool TrainScene::onCrownTouch(toolkit::SceneObject& f, const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    if (!taken(e, r)) {
        return false;
    }
    if (!released(e) || r != 1) {
        return true;
    }
    engine::Image& crown = *tree_.leaf;
    engine::Group& trunk = *tree_.group;
    // The position must be converted before the insert, because afterwards x and y count from the
    // trunk. A crown at 160, 150 over a trunk at 140, 268 becomes 20, -118 and stays where the
    // child let go, instead of jumping.
    const engine::Vec2 at = toolkit::Common::xyLocalToGroup(crown, trunk);
    trunk.insert(tree_.leaf);
    crown.setPosition(at.x, at.y);
    const float rot = toolkit::Common::closestRot0(crown.rotation);
    // One tween does both the move and the turn, so it takes the longer of the two times. From 20,
    // -118 the way to the rest place is about 30 units; a turn of 90 degrees is longer and sets
    // the time.
    const double time = std::max(common().setDuration(crown.x, crown.y, crownX, crownY, 19),
                                 common().setDuration(crown.rotation, 0, rot, 0, 19));
    common().cancelTrans(&crown, sceneryMoveSlot);
    common().storeTrans(
        crown, sceneryMoveSlot,
        engine().tweens().to(crown,
                             {.x = crownX, .y = crownY, .rotation = rot, .time = time, .ease = engine::Ease::inQuad}));
    // A crown that is dropped again after the locomotive has arrived does not call it in a second
    // time.
    if (machine_.group->x != locomotiveX) {
        driveInLocomotive();
    }
    if (autoAdvance_) {
        common().activateNextObject(&view(), liveOrder(), {.stepDelay = 3});
    }
    (void)f;
    return true;
}

bool TrainScene::onWindmillTouch(toolkit::SceneObject& f, const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    if (!taken(e, r)) {
        return false;
    }
    if (!released(e) || r != 1) {
        return true;
    }
    engine::Group& mill = *windmill_.group;
    common().reorderGroup(&view(), &mill, tree_.group.get());
    common().cancelTrans(&mill, sceneryMoveSlot);
    // Only y is tweened: the mill keeps the x where it was dropped. That is why both x values
    // given to setDuration are 0 and the time depends on the height alone.
    engine::TweenParams tp{
        .y = windmillY, .time = common().setDuration(0, mill.y, 0, windmillY, 18), .ease = engine::Ease::inQuad};
    // The sails come 2 s after the landing, whatever phase the level is in.
    tp.onComplete = [this](engine::Object& /*mill*/) { advance(2); };
    common().storeTrans(mill, sceneryMoveSlot, engine().tweens().to(mill, tp));
    (void)f;
    return true;
}

// Works in the sails' own coordinates, so turned sails give the same answer. The point 54, 72
// gives 8100, exactly 90 squared, and counts as inside; 64, 64 gives 8192 and is outside, though
// the square of the touch rects still contains it.
bool TrainScene::onHub(engine::Vec2 at) const
{
    const engine::Vec2 p = windmill_.elikas->contentToLocal(at);
    return p.x * p.x + p.y * p.y <= sailsReach * sailsReach;
}

bool TrainScene::onSailsTouch(toolkit::SceneObject& f, const engine::TouchEvent& e)
{
    engine::Group& sails = *windmill_.elikas;
    // corrPos has to be exactly true to count as placed; unset and false both lead to the drag
    // branch.
    if (f.corrPos != true) {
        if (e.phase == TouchPhase::began && !onHub(e.pos)) {
            return true;  // off the hub: no drag, and nothing underneath either
        }
        const int r = dragPiece(e);
        if (e.phase == TouchPhase::began && r == DropResult::refused) {
            return true;
        }
        if (released(e) && r == 1) {
            pinSails();
        }
        return true;
    }
    if (e.phase != TouchPhase::began) {
        return true;
    }
    // Unlike loose sails, placed ones let a touch beside the hub through to what lies beneath.
    if (!onHub(e.pos)) {
        return false;
    }
    // Placed, they spin at a tap, also while they still glide to the hub:
    // that spin waits for the pivot, and counts as a fast turn meanwhile.
    engine::Body* body = sails.body();
    // Once pinned, a missing body counts as turning, which is what keeps the impulse below from
    // using a null body. Sails at speed 50 accept a tap; at 250 or more the tap gives neither push
    // nor sound. Before the pin, one queued tap is enough and later ones are ignored.
    const bool turning = sailsPinned_ ? body == nullptr || body->angularVelocity() >= sailsSpinLimit : spinQueued_;
    if (!turning) {
        if (sailsPinned_) {
            body->applyAngularImpulse(sailsImpulse);
        } else {
            spinQueued_ = true;
        }
        sounds().playSounds(f.sounds, SoundKind::both, 2);
    }
    return true;
}

void TrainScene::pinSails()
{
    engine::Group& sails = *windmill_.elikas;
    engine::Group& mill = *windmill_.group;
    const engine::Vec2 at = toolkit::Common::xyLocalToGroup(sails, mill);
    mill.insert(windmill_.elikas);
    sails.setPosition(at.x, at.y);
    common().cancelTrans(&sails, sceneryMoveSlot);
    engine::TweenParams tp{.x = 0,
                           .y = sailsHubY,
                           .time = common().setDuration(sails.x, sails.y, 0, sailsHubY, 18),
                           .ease = engine::Ease::inQuad};
    tp.onComplete = [this](engine::Object& obj) {
        engine::Body* tower = windmill_.main->body();
        // With no tower there is no joint: the sails stop listening, and sailsPinned_ stays false.
        if (tower == nullptr) {
            common().removeTouchListener(&obj);
            return;
        }
        // The small drag body is replaced before the joint is made, since the joint must hold the
        // body that will spin.
        engine::Body* spun = rebuildBody(
            engine().physics(), obj,
            {.fixtures = {
                 {.shape = engine::Circle{.radius = 100}, .density = 1, .friction = 1, .filter = sailsFilter}}});
        sailsJoint_ = engine().physics().addPivotJoint(*spun, *tower, {.x = obj.x, .y = obj.y});
        // A gentle first turn, below sailsSpinLimit, so that the next tap can still speed the
        // sails up.
        spun->setAngularVelocity(50);
        if (spinQueued_) {
            spun->applyAngularImpulse(sailsImpulse);
            spinQueued_ = false;
        }
        // Set last, because from here on onSailsTouch reads the speed of the new body and pushes
        // it directly.
        sailsPinned_ = true;
    };
    common().storeTrans(sails, sceneryMoveSlot, engine().tweens().to(sails, tp));
    // Runs as soon as the glide is stored, so completion does not wait for the sails to reach the
    // hub.
    levelCompleted();
}

}  // namespace tam::levels::train
