// The sledge and the hill: the sledge comes in behind the hill, rests on its
// flat top, and carries a child down the slope, over the lip beyond the
// screen's edge and out below it; then it comes back, fading in, and the
// rider falls back into the scene.

#include <cmath>

#include "levels/snowman/snowman_scene.hpp"

namespace tam::levels::snowman {

using engine::TouchPhase;

namespace {

constexpr int seatSlot = 1;
constexpr int fadeSlot = 1;
constexpr float restX = 160;
constexpr float launchSpeed = 360;  // units a second, to the right
constexpr double returnFadeMs = 800;
constexpr int stallFrames = 30;  // a second standing still

engine::Vec2 seatOf(Kid kid)
{
    return kid == Kid::boy ? engine::Vec2{106, 82} : engine::Vec2{100, 88};
}

}  // namespace

void SnowmanScene::buildGround()
{
    ground_ = figures_.ground();
    fields(*ground_).myName = "ground";
    const ShapeSet shapes = physicsData(snowmanShapes(), sledgeFilter);
    addBodyAt(*ground_, {.type = engine::BodyType::staticBody, .fixtures = shapes.get("ground")}, hillOrigin);
}

void SnowmanScene::buildSledge()
{
    const toolkit::Metrics& m = metrics();
    sledge_.image = figures_.sled();
    sledge_.image->setPosition(restX, m.topEdge);
    const ShapeSet shapes = physicsData(snowmanShapes(), sledgeFilter);
    addBodyAt(*sledge_.image, {.fixtures = shapes.get("sledge"), .isFixedRotation = true, .linearDamping = 0.1F});
    common().initObject(*sledge_.image, "sledge");
}

bool SnowmanScene::onSledgeTouch(const engine::TouchEvent& e)
{
    if (e.phase == TouchPhase::began) {
        sounds().playSounds(fields(*sledge_.image).sounds, sound::SoundKind::word);
    }
    return true;
}

void SnowmanScene::activateSledge()
{
    if (sledge_.activated) {
        return;
    }
    sledge_.activated = true;
    // Behind the hill's front edge.
    common().reorderGroup(&view(), sledge_.image.get(), ground_.get(), toolkit::Place::bef);
}

void SnowmanScene::sledgeMonitor()
{
    engine::Image& s = *sledge_.image;
    // Whichever call revealed it, the sledge goes behind the hill at once.
    if (!sledge_.activated && s.isVisible) {
        activateSledge();
    }
    const engine::Body* body = s.body();
    if (body == nullptr) {
        return;
    }
    if (!sledge_.isEnabled && body->linearVelocity().y == 0 && s.y > 100) {
        sledge_.isEnabled = true;
    }
    if (!sledge_.isIdle && sledge_.isEnabled && s.y > metrics().fullH) {
        endRide();
        return;
    }
    // A ride that has come to a standstill on the hill would leave its rider
    // out of reach for good: it ends there as if the sledge had gone.
    if (sledge_.launched && std::abs(body->linearVelocity().x) < 1 && std::abs(body->linearVelocity().y) < 1) {
        if (++sledge_.stillFrames >= stallFrames) {
            endRide();
        }
    } else {
        sledge_.stillFrames = 0;
    }
}

void SnowmanScene::startRide(KidPiece& kid)
{
    engine::Image& s = *sledge_.image;
    fields(s).beenPlacedOnce = true;
    common().activateNextObject(&view(), liveOrder(),
                                {.extraGroupForPrevObj = engine::Handle<engine::Group>(snowman_)});
    sledge_.isIdle = false;
    s.body()->setFixedRotation(false);

    engine::Group& g = *kid.group;
    common().removeTouchListener(&g, true);
    kidBody(kid, riderFilter);
    kid.isOnSledge = true;
    fields(g).valPosName = "sledge";
    const engine::Vec2 seat = seatOf(kid.kind);
    common().moveXY({.obj = g,
                     .spd = 18,
                     .ease = engine::Ease::inQuad,
                     .transIndex = seatSlot,
                     .func = [this, &kid] { seatRider(kid); },
                     .x = seat.x,
                     .y = seat.y});
}

void SnowmanScene::seatRider(KidPiece& kid)
{
    engine::Group& g = *kid.group;
    engine::Image& s = *sledge_.image;
    common().reorderGroup(&view(), &g, &s, toolkit::Place::aft);
    g.body()->setActive(true);
    kid.myJoint = engine().physics().addWeldJoint(*s.body(), *g.body(), {.x = g.x, .y = g.y});
    sounds().playSounds(fields(s).sounds, sound::SoundKind::sound, 1);
    // The pair sets off together: given to the sledge alone, the speed would
    // be shared with the rider through the weld and fall short of the lip.
    s.body()->setLinearVelocity(launchSpeed, 0);
    g.body()->setLinearVelocity(launchSpeed, 0);
    sledge_.launched = true;
    sledge_.stillFrames = 0;
}

void SnowmanScene::endRide()
{
    sledge_.launched = false;
    KidPiece& rider = boy_.isOnSledge ? boy_ : girl_;
    KidPiece& other = otherKid(rider);
    engine::Group& g = *rider.group;
    if (rider.myJoint) {
        engine().physics().removeJoint(rider.myJoint);
        rider.myJoint = {};
    }
    g.body()->setActive(true);
    kidBody(rider, defaultFilter);
    showSeated(rider, false);
    g.rotation = 0;
    toDragAnchor(g);

    // The sledge comes back upright above its resting place and falls onto
    // it again while it fades in.
    engine::Image& s = *sledge_.image;
    engine::Body& body = *s.body();
    body.setLinearVelocity(0, 0);
    body.setAngularVelocity(0);
    body.setFixedRotation(true);
    s.alpha = 0;
    s.rotation = 0;
    s.setPosition(restX, s.height() / 2);
    common().gradualAlpha(
        {.obj = s, .v1 = 1, .dur = returnFadeMs, .transIndex = fadeSlot, .func = [this] { finishRide(); }});

    const auto* otherFields = common().objects().find(other.group.get());
    const bool otherHeld = otherFields != nullptr && otherFields->isFocus;
    g.x = !otherHeld && other.group->x < 145 ? static_cast<float>(engine().random().between(310, 430)) : 57;
    g.y = s.y;
    common().addTouchListener(&g);
}

void SnowmanScene::finishRide()
{
    sledge_.isIdle = true;
    if (boy_.isOnSledge) {
        boy_.isOnSledge = false;
    } else {
        girl_.isOnSledge = false;
    }
    levelCompleted();
}

}  // namespace tam::levels::snowman
