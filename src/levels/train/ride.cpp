// The countryside that scrolls past the standing train, the traffic light
// that starts and stops each ride, and the train level's use of the shared
// drive: which layers move how fast, what a start and a stop do.

#include "levels/frame/sky.hpp"
#include "levels/train/train_scene.hpp"

namespace tam::levels::train {

using engine::TouchPhase;
using sound::SoundKind;

namespace {

// The layers scale from this one value, and nearer ones move faster to give depth. With base 8 the
// front grass moves at 8, the ground at 6.24, the tree at 3.2 and the back mountains at 0.936.
constexpr double base = Figures::baseMoveSpeed;
constexpr double groundSpeed = 0.78 * base;  // the ground and whoever stands on the grass
constexpr double railSpeed = 0.58 * base;    // the rails and the ground under them
constexpr double lightSpeed = 0.4 * 1.1 * base;
constexpr double treeSpeed = 0.4 * base;
constexpr double windmillSpeed = 0.4 * 0.9 * base;
constexpr double frontMountainSpeed = 0.18 * base;
constexpr double backMountainSpeed = 0.18 * 0.65 * base;
constexpr double wheelsRotSpeed = 16;
constexpr double stopTapSpeed = 0.2;  // a tap stops the train only from this speed on
// The glow and the fade-in both belong to the traffic light, so their slots must differ.
constexpr int glowSlot = 1;
constexpr int showSlot = 3;
constexpr int bumpSlot = 2;

}  // namespace

void TrainScene::buildScenery()
{
    const toolkit::Metrics& m = common().metrics;
    const float top = m.visEdgeTopOr0();
    background_ = skyStrip(common(), common().folders.cImgDir + "train_sky.jpg", 435);
    background_->alpha = 0.5F;

    auto mountains = [&](float x, std::initializer_list<MountainOptions> list) {
        auto g = engine().newGroup();
        for (const MountainOptions& o : list) {
            auto mountain = figures_.mountain(o);
            // Centres the panel on its group's origin while mX still reads as a screen position:
            // mX = 440 becomes 40, and a group at 400 shows it at 440 again.
            mountain->x -= 400;
            g->insert(mountain);
        }
        g->x = x;
        return g;
    };
    // The second panels wait off to the right. With fullW 800 and halfW 400 they start at x =
    // 1600.
    const float far = m.fullW + m.halfW + 400;
    backMountains1_ = mountains(400, {{.mX = 440, .mY = 240, .fade = true}});
    backMountains2_ = mountains(far, {{.mX = 350, .mY = 240, .fade = true}});
    frontMountains1_ = mountains(400, {{.mX = 250, .mY = 290, .flip = true}, {.mX = 450, .mY = 350}});
    frontMountains2_ = mountains(far, {{.mX = 470, .mY = 310, .flip = true}});

    groundRails_ = figures_.groundRails();
    rails_ = figures_.rails();
    groundFront_ = engine().newGroup();
    const float groundH = 212 + top;
    // Half the extra height goes into the centre, which pins the upper edge at y = 379 on all
    // screens: with top = 40 the strip is 252 high, centred at 505, and 505 - 126 = 379.
    const float groundY = 485 + top / 2;
    common().repeatGraphic({.module = groundFront_.get(),
                            .img = imgDir() + "train_ground.jpg",
                            .w = 435,
                            .h = groundH,
                            .y = groundY,
                            .startLeft = true,
                            .flip = true,
                            .coverScreenWithSafe = true,
                            .stretched = m.visEdgeTop.has_value()});  // taller on tall screens
    shadow_ = engine().newGroup();
    // Half its own height above the ground's upper edge, so the shadow's lower edge meets the
    // ground.
    common().repeatGraphic({.module = shadow_.get(),
                            .img = imgDir() + "train_rails_shadow.png",
                            .w = 128,
                            .h = 10.5F,
                            .y = groundY - groundH / 2 - 5.25F,
                            .startLeft = true,
                            .coverScreenWithSafe = true});
    frontGrass_ = figures_.frontGrass();
}

void TrainScene::buildLight()
{
    const toolkit::Metrics& m = common().metrics;
    light_ = figures_.light(false);
    light_.group->setPosition(715, 270);
    // Alpha 0 also serves as the mark for a pole not yet shown; afterPlacement, onLightHeadDrop
    // and driveEarly all test it.
    light_.group->alpha = 0;
    common().createTransitions(*light_.group);

    makeHeadPiece(common(), light_, 600, m.topEdge + 100, defaultFilter);
}

// The drive calls back through these at its own moments. They capture the scene by pointer, so the
// scene must outlive their use.
DriveHooks TrainScene::driveHooks()
{
    return {.early = [this](double /*time*/) { driveEarly(); },
            .started = [this] { driveStarted(); },
            .stopped = [this] { driveStopped(); },
            .bump = [this](bool on) { setBumping(on); },
            .frame = [this](const DriveMachine::Frame& f) { driveFrame(f); },
            .rideEnded = [this] { advance(0); }};
}

DriveOptions TrainScene::driveOptions()
{
    return {.rideMs = autoStopDelay,
            .glowNeedsNextName = false,
            .glow = {{.outline = handleOf(light_.outline),
                      .maxAlpha = 0.45,
                      .minAlpha = 0.08,
                      .spd = 1.3,
                      .transIndex = glowSlot,
                      .parentLvl = 1}},
            // The windmill is done only with its sails.
            .piecePlaced = [this](const toolkit::SceneObject& f) {
                if (f.myDropName != "windmill") {
                    return true;
                }
                // Sails that are not registered yet count as not placed.
                const toolkit::SceneObject* s = common().objects().find(windmill_.elikas.get());
                return s != nullptr && s->beenPlacedOnce == true;
            }};
}

void TrainScene::wireDriveLayers()
{
    // Strips and panels belong to the scenery and move on each ride, while drifters are single
    // objects sent round again after a gap. Layers that touch must share a speed, or they would
    // slide over each other.
    Parallax& p = drive_.layers();
    p.addStrip(*frontGrass_, base);
    p.addStrip(*groundFront_, groundSpeed);
    p.addStrip(*rails_, railSpeed);
    p.addStrip(*groundRails_, railSpeed);
    p.addStrip(*shadow_, railSpeed);  // the rail's shadow keeps under the rail
    p.addPanel(*backMountains1_, backMountainSpeed);
    p.addPanel(*backMountains2_, backMountainSpeed);
    p.addPanel(*frontMountains1_, frontMountainSpeed);
    p.addPanel(*frontMountains2_, frontMountainSpeed);
    p.addDrifter({.obj = handleOf(tree_.group), .speed = treeSpeed, .gapMin = 400, .gapMax = 800});
    // The light controls the ride, so it gets shorter gaps than the other drifters and a range of
    // x, 100 to 850, to be kept in while the train slows.
    p.addDrifter({.obj = handleOf(light_.group),
                  .speed = lightSpeed,
                  .gapMin = 200,
                  .gapMax = 500,
                  .keepInViewSlowing = KeepInView{.minX = 100, .maxX = 850}});
    for (const Rider r : {Rider::girl, Rider::boy, Rider::dog, Rider::horse, Rider::cow}) {
        // The pointer is copied into the lambda below, so riders_ must keep its elements where
        // they are.
        Passenger* pass = &rider(r);
        // Standers move at the ground's speed, so their feet don't slip. The condition is asked
        // afresh, which leaves out a passenger once it takes a seat, because there it follows its
        // wagon.
        p.addDrifter(
            {.obj = handleOf(pass->group), .speed = groundSpeed, .gapMin = 400, .gapMax = 800, .active = [this, pass] {
                 return standing(*pass);
             }});
    }
    // Equal limits hold the windmill at one height, and it drifts only once placed.
    p.addDrifter({.obj = handleOf(windmill_.group),
                  .speed = windmillSpeed,
                  .gapMin = 400,
                  .gapMax = 800,
                  .yMin = windmillY,
                  .yMax = windmillY,
                  .active = [this] { return placed(windmill_.group.get()); }});
}

bool TrainScene::onLightHeadDrop(toolkit::SceneObject& f, const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    if (!taken(e, r)) {
        return false;
    }
    // Region 1 is where the head fits; a release elsewhere leaves it a loose piece.
    if (!released(e) || r != 1) {
        return true;
    }
    engine::Group& head = *light_.top.group;
    // From here on, placing a child no longer advances the level by itself.
    autoAdvance_ = false;
    // The head stops being draggable before it is mounted, so a touch can't pull it off on the
    // way.
    common().removeTouchListener(&head);
    mountHead(common(), light_, 18, [this] { drive_.helpGlow(true); });
    if (light_.group->alpha == 0) {
        // No glow is asked for here, since the mounting above ends with it.
        showPole(false);
    }
    (void)f;
    return true;
}

void TrainScene::showPole(bool glow)
{
    // The glow waits for the end of the fade, so that it doesn't pulse around a pole still
    // appearing.
    common().gradualAlpha({.obj = light_.group, .v1 = 1, .spd = 5, .transIndex = showSlot, .func = [this, glow] {
                               if (glow) {
                                   drive_.helpGlow(true);
                               }
                           }});
}

bool TrainScene::onDriveControlTouch(const engine::TouchEvent& e)
{
    // tapLight handles the tap, including a stop, and returns true when a ride should begin. The
    // touch is consumed in either case.
    if (e.phase == TouchPhase::began && tapLight(common(), view(), light_, drive_, stopTapSpeed)) {
        drive_.startRide();
    }
    return true;
}

void TrainScene::driveStarted()
{
    auto& s = sounds();
    const auto& loco = fields(*machine_.group).sounds;
    // The stopping sound may still be playing if a new ride starts right after the last one.
    s.stopSound(loco, 3);
    s.playSounds(loco, SoundKind::sound, 1);
    s.playSounds(loco, SoundKind::sound, 2);
    light_.top.green->isVisible = true;
    light_.top.red->isVisible = false;
    machine_.smoke1->isVisible = true;
    machine_.smoke2->isVisible = true;
}

// Mirrors driveStarted: sound 2 lasts for the ride and is cut here, sound 3 marks the stop, and
// lamps and smoke swap back. A change to one of the two needs its match in the other.
void TrainScene::driveStopped()
{
    auto& s = sounds();
    const auto& loco = fields(*machine_.group).sounds;
    s.stopSound(loco, 2);
    s.playSounds(loco, SoundKind::sound, 3);
    light_.top.green->isVisible = false;
    light_.top.red->isVisible = true;
    machine_.smoke1->isVisible = false;
    machine_.smoke2->isVisible = false;
}

void TrainScene::driveEarly()
{
    // The pinned sails slow down but never quite stop.
    if (sailsPinned_) {
        if (engine::Body* b = windmill_.elikas->body(); b != nullptr && b->angularVelocity() > 5) {
            // Each call takes off about 0.7 percent while the speed is above 5. From 100 it goes
            // to about 99.3 and, left alone, needs some 430 calls to reach 5, where the braking
            // ends.
            b->setAngularVelocity(b->angularVelocity() / 1.007F);
        }
    }
    // A head that shows before its pole finds the pole there.
    if (light_.top.group->isVisible && light_.group->alpha == 0 && !common().transActive(light_.group, showSlot)) {
        // The test for a running fade matters because alpha can still be 0 just after it starts;
        // without it the fade could be started again on the next call.
        showPole(false);
    }
    for (Wagon& w : wagons_) {
        followWagon(w);
    }
}

void TrainScene::driveFrame(const DriveMachine::Frame& f)
{
    if (f.reachedStop) {
        // Done on the frame that reaches the stop, when the ground no longer carries the standers
        // along and a step to the side can hold.
        bringStandersIntoView();
    }
    if (f.step > 0) {
        // Scaled by the distance step, so the wheels slow and speed up with the ride, the same for
        // locomotive and wagons.
        const double w = wheelsRotSpeed * f.step;
        turnWheels(*machine_.wheel1, *machine_.wheel2, w);
        for (Wagon& wagon : wagons_) {
            if (placed(wagon.fig.group.get())) {
                turnWheels(*wagon.fig.wheel1, *wagon.fig.wheel2, w);
            }
        }
        return;
    }
    // Standing: the wheels turn only while the locomotive drives in and a
    // wagon slides to its slot, slowing over their last 80 units.
    const double w = wheelsRotSpeed * f.dt;
    auto slowing = [](float x, float finalX) {
        const double d = std::abs(x - finalX);
        // Full speed from 80 units away, then in proportion: 20 units from the end the factor is
        // 0.25, and at the end it is 0.
        return d >= 80 ? 1.0 : d / 80;
    };
    engine::Group& loco = *machine_.group;
    if (loco.x != locomotiveX && loco.isVisible) {
        turnWheels(*machine_.wheel1, *machine_.wheel2, w * slowing(loco.x, locomotiveX));
    }
    for (Wagon& wagon : wagons_) {
        // Without a finalX the wagon has no slot to slide to, and there is no distance to measure.
        if (placed(wagon.fig.group.get()) && !wagon.inPlace && wagon.finalX) {
            turnWheels(*wagon.fig.wheel1, *wagon.fig.wheel2, w * slowing(wagon.fig.group->x, *wagon.finalX));
        }
    }
}

// Copying the angle rather than adding to both keeps the pair in step, whatever rotation wheel2
// had before.
void TrainScene::turnWheels(engine::Object& wheel1, engine::Object& wheel2, double by)
{
    wheel1.rotation += static_cast<float>(by);
    wheel2.rotation = wheel1.rotation;
}

void TrainScene::setBumping(bool on)
{
    if (on) {
        // Measured from the fixed rail height, not from the present y, so repeated starts can't
        // lift the locomotive.
        common().moveYLoop(
            {.obj = machine_.group, .v1 = locomotiveY, .v2 = locomotiveY - 1.5, .spd = 2.5, .transIndex = bumpSlot});
    } else {
        common().cancelTrans(machine_.group.get(), bumpSlot);
    }
    for (Wagon& w : wagons_) {
        wagonBump(w, on, false);
    }
    // The whole list can be passed: on a start, passengerBump turns away standers and those still
    // gliding to a seat.
    for (Passenger& p : riders_) {
        passengerBump(p, on);
    }
}

}  // namespace tam::levels::train
