// Tavo's and Mip's scooters: each rolls in along the pavement, takes its
// rider, and from then on rolls ahead at green, falls back a little at red,
// takes small rolls of its own while the street moves, and can be pushed and
// flicked by finger, the rider kicking off at every forward roll.

#include "levels/city/city_scene.hpp"

namespace tam::levels::city {

using engine::TouchPhase;
using sound::SoundKind;

namespace {

// These three slots belong to the scooter's group, the next three to the kid's group, so equal
// numbers don't clash. Within one group they must differ, since roll, leg and arm tweens run at
// the same time.
constexpr int rollSlot = 1;
constexpr int legSlot = 2;
constexpr int armSlot = 3;
constexpr int boardSlot = 1;
constexpr int standAlphaSlot = 2;
constexpr int sideAlphaSlot = 3;
constexpr double rollSpd = 12;
constexpr double boardSpd = 18;
constexpr double flickFactor = 25;
constexpr float startX = -300;
constexpr float pavementMargin = 80;  // a roll ends this far inside the visible edges (78 on the right)

// The measures by which the two riding figures differ. Leg, arm and head positions are offsets
// from the side picture's place at (28, 30) in makeKid: the girl's leg lands at (28 - 27, 30 +
// 125) = (1, 155). The anchors are the joints about which kidPushPose turns the limbs, and shiftX
// moves the whole riding figure.
struct RideParts {
    const char* side;
    const char* leg;
    float legW;
    float legAnchorX, legAnchorY, legX, legY;
    const char* arm;
    float armAnchorX, armAnchorY, armX, armY;
    float headX, headY;
    float shiftX;
};

constexpr RideParts girlRide{"city_girl_side.png",
                             "city_girl_leg.png",
                             65,
                             0.5F,
                             0.1304F,
                             -27,
                             125,
                             "city_girl_side_arm.png",
                             0.2678F,
                             0.2363F,
                             -35,
                             58,
                             -30,
                             14,
                             -4};
constexpr RideParts boyRide{"city_boy_side.png",
                            "city_boy_leg.png",
                            69,
                            0.413F,
                            0.1884F,
                            -31,
                            130,
                            "city_boy_side_arm.png",
                            0.3035F,
                            0.2F,
                            -35,
                            63,
                            -25,
                            -13,
                            -15};

}  // namespace

// Both scooters are parked at startX until boostScooter rolls them in. This must run before
// buildKids, because each kid's drop region refers to its scooter's group.
void CityScene::buildScooters()
{
    const toolkit::Metrics& m = metrics();
    for (const Rider r : {Rider::girl, Rider::boy}) {
        CityScooter& s = scooter(r);
        s.fig = figures_.scooter(r);
        const bool boy = r == Rider::boy;
        const float y = boy ? 408 : 386;
        // On a tall screen they ride a share of the extra height lower.
        s.finalY = m.topEdge < 0 ? y - m.topEdge / (boy ? 1.6F : 2.4F) : y;
        s.fig.group->setPosition(startX, s.finalY);
        common().createTransitions(*s.fig.group);
        fields(*s.fig.group).myName = "scooter";
    }
}

// A kid is one group with two figures: the standing one that the child drags, and the riding one,
// hidden until board cross-fades them. finalX and finalY are the kid's place inside the scooter's
// group, not on the screen.
Kid CityScene::makeKid(bool boy)
{
    const RideParts& p = boy ? boyRide : girlRide;
    Kid kid{.group = engine().newGroup(),
            .stand = boy ? common().boyStand() : common().girlStand(),
            .ride = engine().newGroup(),
            .boy = boy,
            .finalX = boy ? -5.F : -17.F,
            .finalY = boy ? -57.F : -56.F,
            .maxLegRot = boy ? 40.0 : 45.0};
    if (boy) {
        kid.stand.group->y = -7;
    }
    kid.group->insert(kid.stand.group);
    engine::Group& g = *kid.group;
    // Measured while the group holds only the standing figure, so the physics body fits what is
    // seen and dragged. Inserting the riding figure first would change the box.
    const toolkit::RectPolygon box = toolkit::Common::rectContentBounds(g, {.dxMin = 40, .dxMax = -40, .dyMax = -5});

    constexpr float bodyX = 28;
    constexpr float bodyY = 30;
    auto side = image(p.side, 136, 166);
    side->setAnchor(0.5F, 0);
    side->setPosition(bodyX, bodyY);
    toolkit::HeadFigure head = boy ? common().boyHead() : common().girlHead();
    head.group->setPosition(bodyX + p.headX, bodyY + p.headY);
    kid.leg = image(p.leg, p.legW, 69);
    kid.leg->setAnchor(p.legAnchorX, p.legAnchorY);
    kid.leg->setPosition(bodyX + p.legX, bodyY + p.legY);
    kid.arm = image(p.arm, 56, 55);
    kid.arm->setAnchor(p.armAnchorX, p.armAnchorY);
    kid.arm->setPosition(bodyX + p.armX, bodyY + p.armY);
    auto helmet = image("city_helmet.png", 120, 128);
    helmet->setPosition(0, -20);
    kid.ride->insert(side);
    kid.ride->insert(head.group);
    kid.ride->insert(kid.leg);
    kid.ride->insert(kid.arm);
    kid.ride->insert(helmet);
    kid.ride->setPosition(p.shiftX, -85);
    // Transparent as well as invisible: board switches visibility on at once and then raises alpha
    // from 0.
    kid.ride->alpha = 0;
    kid.ride->isVisible = false;
    kid.group->insert(kid.ride);
    common().createTransitions(g);

    g.setPosition(380, g.height() - (boy ? 113.F : 112.F));
    engine().physics().addBody(g, {.fixtures = {{.shape = engine::Polygon{{box.begin(), box.end()}},
                                                 .density = 0.9F,
                                                 .friction = 1,
                                                 .bounce = 0.3F,
                                                 .filter = defaultFilter}},
                                   .isFixedRotation = true,
                                   .linearDamping = 1});
    auto& f = fields(g);
    f.includeRects = toolkit::ObjectList(kid.stand.includeRects.begin(), kid.stand.includeRects.end());
    const CityScooter& s = boy ? boyScooter_ : girlScooter_;
    // The region is tied to the scooter's group, since the scooter moves and its seat with it.
    const auto seat = engine::Handle<engine::Group>(s.fig.group);
    f.valRegs = boy ? toolkit::addValidRegion({}, -100, -120, 110, 250, seat)
                    : toolkit::addValidRegion({}, -90, -162, 110, 118, seat);
    common().initObject(g, boy ? "boy" : "girl");
    return kid;
}

// The scooters point at the girl_ and boy_ members themselves, so these must be filled in place
// and not moved elsewhere. Until then a scooter's kid is null, and the pose methods do nothing.
void CityScene::buildKids()
{
    girl_ = makeKid(false);
    boy_ = makeKid(true);
    girlScooter_.kid = &girl_;
    boyScooter_.kid = &boy_;
}

// Rolls a scooter to targetX by a tween that driveFrame follows to turn the wheels. A forward roll
// with the kid aboard also plays a kick and, shortly after, the return to rest.
void CityScene::boostScooter(CityScooter& s, float targetX, std::optional<double> spd, std::optional<engine::Ease> ease,
                             bool randomBoost)
{
    engine::Group& g = *s.fig.group;
    // A scooter under the child's finger is left alone; a tween would pull it away from the drag.
    if (fields(g).isFocus) {
        return;
    }
    // Requested rolls sound in either direction, random ones only when they go forward. Both
    // scooters use the sounds kept on the girl's scooter.
    if (!randomBoost || g.x < targetX) {
        sounds().playSounds(fields(*girlScooter_.fig.group).sounds, SoundKind::sound, 1);
    }
    const toolkit::Metrics& m = metrics();
    // With visible edges at 0 and 960 the target is held between 80 and 882, so a flick towards
    // 1200 ends at 882.
    s.targetX = std::clamp(targetX, m.leftEdge + pavementMargin, m.rightEdge - pavementMargin + 2);
    s.movingTarget = true;
    // A new roll takes over the slot from the one under way, as two tweens on x would fight each
    // other.
    common().cancelTrans(&g, rollSlot);
    const double time = common().setDuration(g.x, 0, s.targetX, 0, spd.value_or(rollSpd));
    engine::TweenParams tp{.x = s.targetX, .time = time, .ease = ease.value_or(engine::Ease::outQuad)};
    tp.onComplete = [this, &s](engine::Object& /*g*/) {
        s.movingTarget = false;
        // The scooter can be touched only after its first completed roll, so it can't be grabbed
        // while it is still coming in. The flag keeps later rolls from adding the listener again.
        if (!s.touchable) {
            s.touchable = true;
            listen(*s.fig.group, [this, &s](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) {
                return onScooterTouch(s, e);
            });
        }
    };
    common().storeTrans(g, rollSlot, engine().tweens().to(g, tp));

    const float d = targetX - g.x;
    if (s.kid != nullptr && s.kid->onScooter && d > 0) {
        // A short roll gets a smaller kick: for 80 units the girl's leg swings to the full 45
        // degrees, for 40 units to 45 / 1.8 = 25.
        const double div = d > 50 ? 1 : 1.8;
        kidPushPose(s, s.kid->maxLegRot / div, s.kid->maxArmRot / div);
        s.delayTimer.cancel();
        // The limbs return after two thirds of the roll, but after 400 ms at the latest: a 300 ms
        // roll gives 200, a 900 ms roll gives 400. The earlier timer is cancelled first, so that
        // an old return can't cut this kick short.
        s.delayTimer = engine().timers().after(std::min(time / 1.5, 400.0), [this, &s] { kidRestPose(s); });
    }
}

// Turns arm and leg from wherever they are now, so an interrupted kick continues without a jump.
// The tweens are stored on the scooter's group beside its roll.
void CityScene::kidPushPose(CityScooter& s, double legRot, double armRot, double spd)
{
    Kid* k = s.kid;
    if (k == nullptr) {
        return;
    }
    auto turn = [this, &s, spd](const ImagePtr& part, double rot, int slot) {
        common().cancelTrans(s.fig.group.get(), slot);
        // The time grows with the angle left to turn: 45 degrees at a spd of 10 take 450 ms.
        const double time = std::abs(rot - part->rotation) / spd * 100;
        common().storeTrans(
            *s.fig.group, slot,
            engine().tweens().to(*part,
                                 {.rotation = static_cast<float>(rot), .time = time, .ease = engine::Ease::outQuad}));
    };
    turn(k->arm, armRot, armSlot);
    turn(k->leg, legRot, legSlot);
}

void CityScene::kidRestPose(CityScooter& s)
{
    if (s.kid != nullptr) {
        kidPushPose(s, s.kid->minLegRot, s.kid->minArmRot, 10);
    }
}

// Starts at most one roll per call, then sets its own timer again whether or not anything rolled.
// The chain goes on until driveStopped cancels scooterBoostTimer_.
void CityScene::boostScootersRandomly()
{
    if (drive_.machine().state() == DriveState::move) {
        auto& rnd = engine().random();
        CityScooter* chosen = nullptr;
        // With both idle a coin decides; with one rolling the other is chosen; with both rolling
        // nobody is.
        if (!boyScooter_.movingTarget && !girlScooter_.movingTarget) {
            chosen = rnd.between(1, 2) == 1 ? &boyScooter_ : &girlScooter_;
        } else if (boyScooter_.movingTarget != girlScooter_.movingTarget) {
            chosen = boyScooter_.movingTarget ? &girlScooter_ : &boyScooter_;
        }
        if (chosen != nullptr && !fields(*chosen->fig.group).isFocus) {
            const float x = chosen->fig.group->x;
            // Forward is a push at the usual speed, with sound and kick. Backward is a slow, even
            // drift at speed 2, silent and without a kick.
            if (rnd.between(1, 2) == 1) {
                boostScooter(*chosen, x + 80, {}, {}, true);
            } else {
                boostScooter(*chosen, x - 80, 2, engine::Ease::linear, true);
            }
        }
    }
    scooterBoostTimer_ =
        engine().timers().after(engine().random().between(1000, 3000), [this] { boostScootersRandomly(); });
}

bool CityScene::onScooterTouch(CityScooter& s, const engine::TouchEvent& e)
{
    engine::Group& g = *s.fig.group;
    // Along the pavement, and no further than a roll goes: a scooter pushed
    // off the screen could never be reached again, nor its seat.
    const toolkit::Metrics& m = metrics();
    const int r = dragPiece(e, {.directDrag = true,
                                .touchParams = {.axis = toolkit::DragAxis::x,
                                                .xMin = m.leftEdge + pavementMargin,
                                                .xMax = m.rightEdge - pavementMargin + 2}});
    if (!taken(e, r)) {
        return false;
    }
    // The drag is along x, and y is put back to the riding height on every event.
    g.y = s.finalY;
    auto& f = fields(g);
    if (e.phase == TouchPhase::began) {
        // With the flag cleared, driveFrame stops turning the wheels by the distance to an old
        // target, and the drag below sets them instead.
        s.movingTarget = false;
        s.startTouchX = s.prevX = g.x;
        s.startRot = s.fig.leftWheel->rotation;
        // Starting from 0 means that a tap without movement ends without a flick.
        s.prevDist = 0;
        s.delayTimer.cancel();
        if (s.kid != nullptr && s.kid->onScooter) {
            kidRestPose(s);
        }
        const engine::Vec2 p = g.contentToLocal(e.pos);
        // The point is in the scooter's own coordinates. (50, -60) lies on its front part and
        // plays the scooter's word; (0, -60) lies higher than the footboard zone and plays the
        // kid's.
        if (p.y > 0 || (p.x > 38 && p.y > -80)) {
            sounds().playSounds(fields(*girlScooter_.fig.group).sounds, SoundKind::word);
        } else if (s.kid != nullptr) {
            sounds().playSounds(fields(*s.kid->group).sounds, SoundKind::word);
        }
    } else if (e.phase == TouchPhase::moved && f.isFocus) {
        s.prevDist = g.x - s.prevX;
        if (s.prevDist != 0) {
            // The angle comes from the whole distance since the touch began, not from added steps,
            // so pushing the scooter back to its start also brings the wheels back.
            s.fig.leftWheel->rotation = s.startRot + static_cast<float>((g.x - s.startTouchX) * scooterWheelSpeed / 3);
            s.fig.rightWheel->rotation = s.fig.leftWheel->rotation;
        }
        s.prevX = g.x;
    } else if (released(e) && s.prevDist != 0) {
        // The last step of the drag sets the flick's direction and length: a final step of 4 units
        // rolls it 100 further, one of -4 rolls it 100 back.
        boostScooter(s, g.x + s.prevDist * static_cast<float>(flickFactor));
    }
    return true;
}

// Boards the kid only on a release with result 1; other touches that were taken are just reported
// as handled.
bool CityScene::onKidTouch(Kid& kid, const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    if (!taken(e, r)) {
        return false;
    }
    if (released(e) && r == 1) {
        board(kid, scooterOf(kid));
    }
    return true;
}

// Moves the kid from the pavement onto the scooter, cross-fades the standing figure into the
// riding one, and opens the next step of the scene.
void CityScene::board(Kid& kid, CityScooter& s)
{
    engine::Group& g = *kid.group;
    kid.onScooter = true;
    common().removeTouchListener(&g);
    // This must come before the duration and the tween, because finalX and finalY are measured
    // inside the scooter's group. From here on the kid travels with the scooter.
    common().reorderGroup(s.fig.group.get(), &g);
    common().cancelTrans(&g, boardSlot);
    const double time = common().setDuration(g.x, g.y, kid.finalX, kid.finalY, boardSpd);
    engine::TweenParams tp{.x = kid.finalX, .y = kid.finalY, .time = time, .ease = engine::Ease::inQuad};
    // The ride begins once the kid has landed. 150 units is more than 50, so it comes with a full
    // kick.
    tp.onComplete = [this, &s](engine::Object& /*g*/) { boostScooter(s, s.fig.group->x + 150); };
    common().storeTrans(g, boardSlot, engine().tweens().to(g, tp));

    // The fades never outlast the jump and take a second at most. They use their own slots so that
    // they can run alongside it.
    const double fade = std::min(1000.0, time);
    kid.ride->isVisible = true;
    common().gradualAlpha({.obj = kid.ride, .v1 = 1, .dur = fade, .transIndex = sideAlphaSlot, .parentLvl = 1});
    // The standing figure is hidden at the end of its fade. The callback holds a handle and tests
    // it, since the figure may be gone by then.
    common().gradualAlpha(
        {.obj = kid.stand.group,
         .v1 = 0,
         .dur = fade,
         .transIndex = standAlphaSlot,
         .parentLvl = 1,
         .func = [stand = engine::Handle<engine::Object>(std::shared_ptr<engine::Object>(kid.stand.group))] {
             if (auto* obj = stand.get()) {
                 obj->isVisible = false;
             }
         }});
    // The girl's boarding brings in the boy's scooter if it has not come yet; the boy's boarding
    // brings the traffic light.
    if (kid.boy) {
        revealLight();
    } else if (!boyScooter_.rolledIn) {
        boyScooter_.rolledIn = true;
        boostScooter(boyScooter_, boyScooter_.fig.finalX);
    }
    advance(3);
}

// Adds the scooter's own roll to the street's share. The roll's part is full from 100 units away
// and shrinks near the target, as the eased roll does: 40 units to go give 0.4, and 40 units to go
// backwards give -0.4. Only the left wheel is turned here; driveFrame copies it to the right.
void CityScene::turnScooterWheels(CityScooter& s, double dt, double speed)
{
    const double d = s.targetX - s.fig.group->x;
    const double ratio = std::abs(d) < 100 ? d / 100 : (d > 0 ? 1 : -1);
    s.fig.leftWheel->rotation +=
        static_cast<float>(scooterWheelSpeed * dt * ratio + scooterWheelSpeed * dt * speed / 1.3);
}

}  // namespace tam::levels::city
