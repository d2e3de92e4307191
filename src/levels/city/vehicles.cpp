// The five vehicles: dropped onto the road, each sinks into its own lane and
// drives on by itself, brakes before the red light, bumps while it waits and
// pulls away with the street at green. Once the school bus, the ambulance
// and the taxi are all down, two of them drive at a time, the third parked
// out of sight until another leaves. A landed vehicle can be pushed along
// its lane by finger.

#include "levels/city/city_scene.hpp"

namespace tam::levels::city {

using engine::TouchPhase;

namespace {

// Sinking and bumping have slots of their own, so that stopping the one leaves the other alone.
constexpr int vehicleSinkSlot = 1;
constexpr int bumpSlot = 2;
constexpr double sinkSpd = 13;
constexpr float brakeZone = 150;
// The stop line lies this far from the light on the side the vehicle comes from: with the light at
// 500 it is 460 for one driving right and 540 for one driving left.
constexpr float stopOffset = 40;
constexpr float wrapMargin = 20;

// One row per vehicle: where it first stands, how far its picture's box is cut at left and right
// for the body, its direction (1 right, -1 left), its speed as a multiple of roadSpeed and its
// lane's y.
struct VehicleSpec {
    VehicleKind kind;
    const char* name;
    float startX;
    float startY;  // below the visible top
    float insetLeft;
    float insetRight;
    int dir;
    double factor;
    float lane;
};

// The size is written out, so a row taken away without lowering the 5 would leave a zeroed spec
// with a null name, which buildVehicles would still walk over.
constexpr std::array<VehicleSpec, 5> vehicleSpecs{{
    {VehicleKind::schoolBus, "schoolBus", 840, 360, 150, 150, 1, 1.6, CityScene::busLaneY},
    {VehicleKind::fireTruck, "fireTruck", 800, 430, 100, 130, -1, 1.9, CityScene::ambulanceLaneY - 80},
    {VehicleKind::ambulance, "ambulance", 740, 360, 100, 130, 1, 2, CityScene::ambulanceLaneY},
    {VehicleKind::truck, "truck", 880, 350, 100, 130, -1, 1.6, CityScene::ambulanceLaneY - 115},
    {VehicleKind::taxi, "taxi", 700, 360, 100, 130, 1, 1.8, (CityScene::busLaneY + CityScene::ambulanceLaneY) / 2},
}};

}  // namespace

void CityScene::buildVehicles()
{
    const toolkit::Metrics& m = metrics();
    for (const VehicleSpec& s : vehicleSpecs) {
        CityVehicle& v = vehicle(s.kind);
        v.kind = s.kind;
        v.name = s.name;
        v.fig = figures_.vehicle(s.kind);
        engine::Group& g = *v.fig.group;
        g.setPosition(s.startX, m.topEdge + s.startY);
        const toolkit::RectPolygon box =
            toolkit::Common::rectContentBounds(g, {.dxMin = s.insetLeft, .dxMax = -s.insetRight, .dyMax = -3});
        // This body serves only until the vehicle is dropped on the road: landVehicle removes it,
        // and from then on x and y are set directly.
        engine().physics().addBody(g, {.fixtures = {{.shape = engine::Polygon{{box.begin(), box.end()}},
                                                     .density = 0.9F,
                                                     .friction = 1,
                                                     .bounce = 0.3F,
                                                     .filter = defaultFilter}},
                                       .isFixedRotation = true,
                                       .linearDamping = 1});
        common().initObject(g, s.name);
        // setupVehicle
        v.dir = s.dir;
        // The sign carries the direction: the bus gets 1.6 times roadSpeed, the truck -1.6 times.
        // Every factor is above 1, so one driving right still gains on a street at full speed.
        v.animSpeed = s.dir * roadSpeed * s.factor;
        v.wheelsRotSpeed = v.animSpeed / 4;
        // Only the starting lane: freeNearLane may give a vehicle of the near trio another one
        // when it comes back from parking.
        v.finalY = s.lane;
        fields(g).valRegs = toolkit::addValidRegion({}, m.leftEdge - 400, 210, m.rightEdge + 400, 580);
        common().createTransitions(g);
    }
}

// Before the first placing the vehicle is a free piece that can be dropped; afterwards it slides
// along its lane. Answers whether the touch was taken. While held it has no speed of its own, and
// resumeVehicle gives it back.
bool CityScene::onVehicleTouch(CityVehicle& v, const engine::TouchEvent& e)
{
    engine::Group& g = *v.fig.group;
    auto& f = fields(g);
    if (f.beenPlacedOnce != true) {
        const int r = dragPiece(e);
        if (!taken(e, r)) {
            return false;
        }
        if (e.phase == TouchPhase::began) {
            v.currAnimSpeed = 0;
            v.decelRatio = 1;
        } else if (released(e) && r == 1) {
            landVehicle(v);
        }
        return true;
    }

    // Along its lane only, wherever the finger goes.
    const int r = dragPiece(e, {.directDrag = true, .noBringInside = true});
    if (!taken(e, r)) {
        return false;
    }
    // The drag may have moved it up or down, so y is put back at each event. A vehicle caught
    // while sinking jumps to its lane here.
    g.y = v.finalY;
    if (e.phase == TouchPhase::began) {
        v.currAnimSpeed = 0;
        v.decelRatio = 1;
        v.startTouchX = v.prevX = g.x;
        v.startRot = v.fig.leftWheel->rotation;
        v.prevDist = 0;
        // The touch cut the landing short: what its end does still happens.
        if (v.landing) {
            v.landing = false;
            landed(v);
        }
    } else if (e.phase == TouchPhase::moved && f.isFocus) {
        v.prevDist = g.x - v.prevX;
        if (v.prevDist != 0) {
            // Counted from the start of the touch and not added up per move, so a finger back at
            // startTouchX finds the wheel at startRot again.
            v.fig.leftWheel->rotation = v.startRot + static_cast<float>((g.x - v.startTouchX) * v.wheelsRotSpeed / 1.5);
            v.fig.rightWheel->rotation = v.fig.leftWheel->rotation;
        }
        v.prevX = g.x;
    } else if (released(e)) {
        f.corrPos = true;
        sortVehicle(v);
        resumeVehicle(v);
    }
    return true;
}

// Takes the vehicle out of physics, so that nothing but the tween moves it down, and sinks it to
// finalY. It counts in landedCount_ as soon as the sinking starts, not when it ends.
void CityScene::landVehicle(CityVehicle& v)
{
    engine::Group& g = *v.fig.group;
    ++landedCount_;
    engine().physics().removeBody(g);
    sortVehicle(v);
    v.landing = true;
    common().cancelTrans(&g, vehicleSinkSlot);
    engine::TweenParams tp{
        .y = v.finalY, .time = common().setDuration(0, g.y, 0, v.finalY, sinkSpd), .ease = engine::Ease::inQuad};
    tp.onComplete = [this, &v](engine::Object& /*g*/) {
        // A touch during the sinking has already cleared the flag and called landed, so this end
        // must not do it a second time or drive off under the finger.
        if (!v.landing) {
            return;
        }
        v.landing = false;
        landed(v);
        resumeVehicle(v);
    };
    common().storeTrans(g, vehicleSinkSlot, engine().tweens().to(g, tp));
}

// Runs once per vehicle, from the sink's end or from the touch that cuts it short. The taxi's
// landing is what completes the level.
void CityScene::landed(CityVehicle& v)
{
    sortVehicle(v);
    if (!liveOrder().empty() && liveOrder().front() == v.name) {
        drive_.helpGlow(true);
    }
    if (v.kind == VehicleKind::taxi) {
        levelCompleted();
    }
}

void CityScene::sortVehicle(CityVehicle& v)
{
    engine::Group& g = *v.fig.group;
    // Sorted as if it stood in its lane already.
    const float y = g.y;
    // While it sinks, its real y is still above the lane and would give it the wrong depth, so the
    // lane's y is lent for the sorting and the real one put back after.
    g.y = v.finalY;
    toolkit::ObjectList list(vehicleDepthList_.begin(), vehicleDepthList_.end());
    if (v.dir > 0) {
        common().reorderGroupMulti(&view(), &g, list, ledgeBack_.get(), toolkit::Place::aft);
    } else {
        common().reorderGroupMulti(&view(), &g, list, light_.group.get(), toolkit::Place::bef);
    }
    g.y = y;
}

void CityScene::resumeVehicle(CityVehicle& v)
{
    v.currAnimSpeed = v.animSpeed;
    const float x = v.fig.group->x;
    const float lx = light_.group->x;
    // Measured at the group's x: with the light at 500, one driving right is held between 460 and
    // 620, one driving left between 380 and 540. The hold lasts while the street slows or stands,
    // since brakeAtLight sets the ratio anew when it moves or pulls away.
    const bool inStopZone = v.dir > 0 ? (lx - 40 < x && x < lx + 120) : (lx - 120 < x && x < lx + 40);
    if (inStopZone) {
        v.decelRatio = 0;
    }
}

void CityScene::moveVehicle(CityVehicle& v, double dt)
{
    if (!v.fig.group->isVisible) {
        return;
    }
    brakeAtLight(v);
    const double own = v.currAnimSpeed * v.decelRatio;
    // The street slides left under the vehicles, so its speed comes off their own. With both at
    // full speed the bus gains 1.6 - 1 = 0.6 of roadSpeed to the right, and the fire truck goes
    // -1.9 - 1 = -2.9, to the left.
    const double step = (own - roadSpeed * drive_.machine().speed()) * dt;
    if (step > 0) {
        moveVehicleRight(v, step);
    } else {
        moveVehicleLeft(v, -step);
    }
    // Turned by its own driving alone, so a vehicle waiting at the light and carried by the street
    // keeps its wheels still. The sign of wheelsRotSpeed gives the sense of the turn, hence the
    // abs.
    v.fig.leftWheel->rotation += static_cast<float>(v.wheelsRotSpeed * std::abs(own * dt));
    v.fig.rightWheel->rotation = v.fig.leftWheel->rotation;
}

// Sets decelRatio, the share of its own speed a vehicle drives at, from the street's state and the
// distance of its front to the stop line.
void CityScene::brakeAtLight(CityVehicle& v)
{
    engine::Group& g = *v.fig.group;
    switch (drive_.machine().state()) {
    case DriveState::stop:
    case DriveState::decel: {
        const engine::Bounds b = g.contentBounds();
        const float lx = light_.group->x;
        if (v.dir > 0) {
            const float line = lx - stopOffset;
            // With the light at 500 the line is 460, and the ratio goes from 1 with the front at
            // 310 to 0 at 460. A front already past the line keeps its ratio and drives on.
            if (b.xMax > line - brakeZone && b.xMax < line) {
                v.decelRatio = toolkit::Common::twoDistMatch(b.xMax, line - brakeZone, line, 1, 0);
            }
        } else {
            const float line = lx + stopOffset;
            if (b.xMin > line && b.xMin < line + brakeZone) {
                v.decelRatio = toolkit::Common::twoDistMatch(b.xMin, line, line + brakeZone, 0, 1);
            }
        }
        // The nearer the line, the slower it goes, so without this cut it would creep on and never
        // quite stand.
        if (v.decelRatio < 0.05) {
            v.decelRatio = 0;
        }
        // Asked on each step, so a bump already running must not be started again.
        if (v.decelRatio < 0.2 && !common().transActive(&g, bumpSlot)) {
            common().moveYLoop({.obj = v.fig.body,
                                .v1 = v.fig.normalY,
                                .v2 = v.fig.normalY + 1,
                                .dur = 100,
                                .ease = engine::Ease::linear,
                                .transIndex = bumpSlot,
                                .parentLvl = 1});
        }
        break;
    }
    case DriveState::accel:
        common().cancelTrans(&g, bumpSlot);
        v.decelRatio = drive_.machine().speed();
        break;
    case DriveState::move:
        v.decelRatio = 1;
        break;
    }
}

void CityScene::moveVehicleRight(CityVehicle& v, double d)
{
    engine::Group& g = *v.fig.group;
    const toolkit::Metrics& m = metrics();
    const engine::Bounds b = g.contentBounds();
    // Wrapped at the visible edge, so that no vehicle vanishes in sight on a
    // wide screen.
    if (b.xMin < m.rightEdge + wrapMargin) {
        g.x += static_cast<float>(d);
        return;
    }
    // With the trio down, the one leaving at the right is parked and the one parked before takes
    // its place. The first time nobody is parked yet, so it is only hidden, and two remain on the
    // road.
    if (nearTrioPlaced()) {
        g.isVisible = false;
        if (CityVehicle* back = parked_) {
            back->fig.group->isVisible = true;
            // Needs v hidden already, as freeNearLane tells by visibility who is still driving.
            back->finalY = freeNearLane(*back);
            back->fig.group->y = back->finalY;
            sortVehicle(*back);
        }
        parked_ = &v;
    }
    // Done for the parked one too: moveVehicle skips it while hidden, so it waits here and later
    // drives in from the left. With the edge at 0, a width of 200 and a draw of 300, x is -400.
    g.x = m.leftEdge - b.width() / 2 - static_cast<float>(engine().random().between(300, 600));
}

void CityScene::moveVehicleLeft(CityVehicle& v, double d)
{
    engine::Group& g = *v.fig.group;
    const toolkit::Metrics& m = metrics();
    const engine::Bounds b = g.contentBounds();
    if (b.xMax > m.leftEdge - wrapMargin) {
        g.x -= static_cast<float>(d);
        return;
    }
    g.x = m.rightEdge + b.width() / 2 + static_cast<float>(engine().random().between(700, 1200));
}

bool CityScene::nearTrioPlaced()
{
    return std::ranges::all_of(std::array{VehicleKind::schoolBus, VehicleKind::ambulance, VehicleKind::taxi},
                               [this](VehicleKind k) {
                                   // A vehicle with no record yet counts as not placed.
                                   const toolkit::SceneObject* f = common().objects().find(vehicle(k).fig.group.get());
                                   return f != nullptr && f->beenPlacedOnce == true;
                               });
}

// Finds the one other vehicle of the trio still on the road and answers the lane it does not use.
// If the taxi leaves and the ambulance returns, the bus is the one staying; in busLaneY it leaves
// ambulanceLaneY free.
float CityScene::freeNearLane(const CityVehicle& v)
{
    auto shown = [this](VehicleKind k) -> CityVehicle& { return vehicle(k); };
    const CityVehicle* staying = nullptr;
    auto pick = [&](VehicleKind a, VehicleKind b) { staying = shown(a).fig.group->isVisible ? &shown(a) : &shown(b); };
    switch (v.kind) {
    case VehicleKind::ambulance:
        pick(VehicleKind::taxi, VehicleKind::schoolBus);
        break;
    case VehicleKind::taxi:
        pick(VehicleKind::schoolBus, VehicleKind::ambulance);
        break;
    default:
        pick(VehicleKind::ambulance, VehicleKind::taxi);
        break;
    }
    // The comparison can be exact, since finalY is copied from the constant. A taxi still in its
    // first lane, halfway between the two, sends the returning one to busLaneY.
    return staying->finalY == busLaneY ? ambulanceLaneY : busLaneY;
}

}  // namespace tam::levels::city
