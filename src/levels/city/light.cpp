// The traffic light that the child mounts and then taps to start and stop
// the street, and the city's use of the shared drive: which layers scroll
// how fast, what green and red do, and what else each frame moves.

#include "levels/city/city_scene.hpp"

namespace tam::levels::city {

using engine::TouchPhase;
using sound::SoundKind;

namespace {

constexpr double base = CityScene::baseMoveSpeed;
// The back trees lag slightly behind the back houses: while those cover 100 units, these cover 94.
constexpr double backTreeSpeed = 0.94 * CityScene::backRowSpeed;
constexpr double farSpeed = 0.18 * base;
constexpr double stopTapSpeed = 0.5;  // a tap stops the street only from this speed on
constexpr int glowSlot = 1;
constexpr int showSlot = 3;
constexpr double revealDelayMs = 1500;
constexpr double firstRandomRollMs = 800;

}  // namespace

// The light is built fully transparent and stays so until revealLight fades it in. Its head is
// made as a separate piece with its own transitions, because it is dragged and mounted apart from
// the post.
void CityScene::buildLight()
{
    const toolkit::Metrics& m = metrics();
    light_ = trafficLight(art(), false);
    light_.group->setPosition(695, 310);
    light_.group->alpha = 0;
    common().createTransitions(*light_.group);
    makeHeadPiece(common(), light_, 600, m.topEdge + 100, defaultFilter);
    common().createTransitions(*light_.top.group);
}

// The horn's callbacks read landedCount_ and sceneShown_ when they are called, not when the
// options are built, so this can run before anything has landed.
DriveOptions CityScene::driveOptions()
{
    return {.rideMs = 7000,
            .timesToStopHelp = 500,
            .glowNeedsNextName = false,
            .glow = {{.outline = handleOf(light_.outline),
                      .maxAlpha = 0.55,
                      .minAlpha = 0.08,
                      .spd = 1.8,
                      .transIndex = glowSlot,
                      .parentLvl = 1}},
            .standstillHorn = StandstillHorn{.waitMs = hornWaitMs,
                                             .armed = [this] { return landedCount_ > 0; },
                                             .audible = [this] { return sceneShown_; },
                                             .play =
                                                 [this] {
                                                     // One of the road's two horn sounds, chosen afresh
                                                     // for each honk.
                                                     sounds().playSounds(fields(*road_).sounds, SoundKind::sound,
                                                                         engine().random().between(1, 2));
                                                 }}};
}

DriveHooks CityScene::driveHooks()
{
    return {.early = [this](double /*time*/) { driveEarly(); },
            .started = [this] { driveStarted(); },
            .stopped = [this] { driveStopped(); },
            .frame = [this](const DriveMachine::Frame& f) { driveFrame(f); },
            .rideEnded = [this] { advance(0); }};
}

// Layers given the same speed stay fixed to each other, so a layer moved to another constant
// visibly slides against its former neighbours. Houses change through the panel callbacks, which
// lets them be swapped or straightened while their row is out of sight.
void CityScene::wireDriveLayers()
{
    Parallax& p = drive_.layers();
    for (const auto& [strip, speed] : {std::pair{road_, roadSpeed},
                                       {grassBack_, roadSpeed},
                                       {ledgeBack_, roadSpeed},
                                       {grassFr_, frontSpeed},
                                       {kolones_, frontSpeed},
                                       {pavem_, frontSpeed},
                                       {ledgeFr_, frontSpeed},
                                       {backPavement_, backRowSpeed},
                                       {middlePavement_, frontRowSpeed},
                                       {skyline_, farSpeed}}) {
        p.addStrip(*strip, speed);
    }
    p.addPanel(*backTrees1_, backTreeSpeed);
    p.addPanel(*backTrees2_, backTreeSpeed, 70);
    p.addPanel(*frontTrees1_, roadSpeed);
    p.addPanel(*frontTrees2_, roadSpeed, 70);
    // Only the first front panel holds the child's loose pieces, so it alone asks for them to be
    // restored; the second just alternates its two sets of houses.
    p.addPanel(*frontBuild1_.group, frontRowSpeed, {}, [this] { alternateFrontRow(frontBuild1_, true); });
    p.addPanel(*frontBuild2_.group, frontRowSpeed, {}, [this] { alternateFrontRow(frontBuild2_, false); });
    p.addPanel(*backBuild1_.group, backRowSpeed, {}, [this] { restoreBackRow(); });
    p.addPanel(*backBuild2_.group, backRowSpeed);
    // The light moves at frontSpeed like the front grass, columns and pavement, so it looks
    // planted among them.
    p.addDrifter({.obj = handleOf(light_.group),
                  .speed = frontSpeed,
                  .gapMin = 300,
                  .gapMax = 700,
                  .keepInViewSlowing = KeepInView{.minX = 100, .maxX = 850}});
}

// A touch that dragPiece did not take is passed on with false. One that is still dragging, or that
// ended without a hit, is handled but mounts nothing.
bool CityScene::onLightHeadDrop(const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    if (!taken(e, r)) {
        return false;
    }
    if (!released(e) || r != 1) {
        return true;
    }
    // From here on onPieceTouch no longer calls advance when a house lands. The listener goes
    // before the mounting starts, so the head can't be dragged off while it moves into place.
    autoAdvance_ = false;
    common().removeTouchListener(light_.top.group.get(), true);
    // The next piece comes with the first ride, not with this drop.
    mountHead(common(), light_, 15, [this] { drive_.helpGlow(true); });
    return true;
}

// Called when the boy boards his scooter. The flag makes a repeated call harmless, and the glow
// waits for the end of the fade because an outline inside a transparent group would not be seen.
void CityScene::revealLight()
{
    if (lightRevealed_) {
        return;
    }
    lightRevealed_ = true;
    common().gradualAlpha(
        {.obj = light_.group, .v1 = 1, .spd = 2, .del = revealDelayMs, .transIndex = showSlot, .func = [this] {
             drive_.helpGlow(true);
         }});
}

bool CityScene::onDriveControlTouch(const engine::TouchEvent& e)
{
    // A ride starts only on a began touch for which tapLight returns true. Every phase is still
    // reported as handled, so nothing beneath the light reacts to it.
    if (e.phase == TouchPhase::began && tapLight(common(), view(), light_, drive_, stopTapSpeed)) {
        sounds().playSounds(fields(*light_.group).sounds, SoundKind::sound, 2);
        drive_.startRide();
    }
    return true;
}

void CityScene::driveStarted()
{
    // freezeBuildings adds a listener to each row of houses, so it must run on the first start
    // only; a second run would add them again.
    if (!driveStartedOnce_) {
        driveStartedOnce_ = true;
        freezeBuildings();
    }
    light_.top.green->isVisible = true;
    light_.top.red->isVisible = false;
    auto& rnd = engine().random();
    for (CityScooter* s : {&boyScooter_, &girlScooter_}) {
        // Each scooter draws its own distance and speed, so the two don't roll in step.
        // boostScooter keeps the target on the visible pavement, whatever the draw.
        const int ahead = rnd.between(30, 120);
        boostScooter(*s, s->fig.group->x + static_cast<float>(ahead), rnd.between(7, 14));
    }
    // The timer is kept in a member so that driveStopped can end the chain of random rolls.
    scooterBoostTimer_ = engine().timers().after(firstRandomRollMs, [this] { boostScootersRandomly(); });
}

void CityScene::driveStopped()
{
    light_.top.green->isVisible = false;
    light_.top.red->isVisible = true;
    auto& rnd = engine().random();
    const double speed = drive_.machine().speed();
    for (CityScooter* s : {&boyScooter_, &girlScooter_}) {
        // The fall back scales with the street's speed at this moment: a draw of 100 at speed 0.6
        // gives 60 units, and at speed 0 the scooter stays where it is.
        const double back = rnd.between(30, 120) * speed;
        boostScooter(*s, s->fig.group->x - static_cast<float>(back), rnd.between(7, 14));
    }
    scooterBoostTimer_.cancel();
}

void CityScene::driveEarly()
{
    // The girl's seat must be on screen by the time she comes: her scooter
    // rolls in at her reveal at the latest, even while her row still misses
    // a piece.
    if (!girlScooter_.rolledIn && girl_.group->isVisible) {
        // Set before the roll, so the next call does not start it again.
        girlScooter_.rolledIn = true;
        boostScooter(girlScooter_, girlScooter_.fig.finalX);
    }
}

void CityScene::driveFrame(const DriveMachine::Frame& f)
{
    const double speed = drive_.machine().speed();
    for (const VehicleKind k : {VehicleKind::schoolBus, VehicleKind::fireTruck, VehicleKind::ambulance,
                                VehicleKind::truck, VehicleKind::taxi}) {
        CityVehicle& v = vehicle(k);
        // A vehicle still in motion of its own is moved even at street speed 0, so that it can
        // finish its movement instead of freezing with the street.
        if (placed(v.fig.group.get()) && (speed > 0 || v.currAnimSpeed != 0)) {
            moveVehicle(v, f.dt);
        }
    }
    for (CityScooter* s : {&boyScooter_, &girlScooter_}) {
        // During a roll the wheels follow both the roll and the street. Otherwise the scooter
        // keeps its place on screen while the street passes under it, so the street's speed alone
        // turns them.
        if (s->movingTarget) {
            turnScooterWheels(*s, f.dt, speed);
        } else if (speed > 0) {
            s->fig.leftWheel->rotation += static_cast<float>(scooterWheelSpeed * f.dt * speed);
        }
        // Only the left wheel is ever computed; copying its angle keeps the two from drifting
        // apart.
        s->fig.rightWheel->rotation = s->fig.leftWheel->rotation;
    }
}

}  // namespace tam::levels::city
