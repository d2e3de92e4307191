// The boat, the river's use of the shared drive, and the boat's front, which
// the child taps to send it on a trip and slides to move it sideways.

#include "levels/river/river_scene.hpp"

namespace tam::levels::river {

using engine::TouchPhase;
using sound::SoundKind;

namespace {

// The parts are lowered by this inside the group and the group is placed higher by the same
// amount. The picture stays where it was, but the point the boat rolls about moves up within it.
constexpr float partsDrop = 7.75F;
// Each movement of the boat has its own slot, so rolling, bobbing and the two glows can run
// together.
constexpr int settleSlot = 1;
constexpr int bumpSlot = 2;
constexpr int rotSlot = 3;
constexpr int glowSlotBack = 4;
constexpr int glowSlotFront = 5;
// Range of the boat's x while the child slides it.
constexpr float slideMin = 130;
constexpr float slideMax = 670;
constexpr float tapSlop = 20;
// Under this speed a tap on the front doesn't stop the ride (see onDriveControlTouch).
constexpr double stopSpeed = 0.3;

}  // namespace

void RiverScene::buildBoat()
{
    const toolkit::Metrics& m = metrics();
    Boat& b = boat_;
    b.group = engine().newGroup();
    b.back = figures_.boatBack();
    b.backGlow = image("river_boat_back_glow.png", 390, 57);
    b.arm = image("river_umbrella_arm.png", 95, 55);
    b.front = figures_.boatFront();
    b.frontGlow = image("river_boat_front_glow.png", 390, 160);
    b.back->y = -67;
    b.backGlow->y = -67;
    b.arm->setPosition(-50, -65);
    b.arm->isVisible = false;
    b.arm->alpha = 0;  // it fades in once the umbrella is held
    // The order of the list is the drawing order, from back to front. The umbrella's arm comes
    // between the two halves, so it stands inside the boat.
    for (const ImagePtr& part : {b.back, b.backGlow, b.arm, b.front, b.frontGlow}) {
        part->y += partsDrop;
        b.group->insert(part);
    }
    for (engine::Image* glow : {b.backGlow.get(), b.frontGlow.get()}) {
        glow->alpha = 0;
        // Added to the colours below, so a glow brightens the boat instead of covering it.
        // wireDrive hands both to the drive, which pulses them.
        glow->blendMode = engine::Blend::add;
    }
    common().createTransitions(*b.group);
    b.group->setPosition(m.halfW, m.topEdge + b.group->height() / 2 + 10 - partsDrop);
    const toolkit::RectPolygon box = toolkit::Common::rectContentBounds(*b.group, {.dyMax = -6});
    engine().physics().addBody(*b.group, {.fixtures = {{.shape = engine::Polygon{{box.begin(), box.end()}},
                                                        .density = 0.9F,
                                                        .friction = 1,
                                                        .bounce = 0.2F,
                                                        .filter = defaultFilter}},
                                          .isFixedRotation = true,
                                          .linearDamping = 1});
    fields(*b.group).valRegs = toolkit::addValidRegion({}, m.leftEdge, 180, m.rightEdge, 350);
    common().initObject(*b.group, "boat");
}

// Connects the river to the shared drive: what to do as a ride starts, runs and stops, and which
// things move past the boat. The boat, children, animals, strips and trees have to be built
// before, since their pointers and handles are taken here.
void RiverScene::wireDrive()
{
    DriveHooks hooks{
        .started =
            [this] {
                sounds().playSounds(fields(*boat_.group).sounds, SoundKind::sound, 2);
                // From now on one child is enough for a ride; see enoughKidsAboard.
                boat_.startedOnce = true;
            },
        .stopped = [this] { sounds().fadeOutSound(fields(*boat_.group).sounds, 2, 0.5); },
        .frame = [this](const DriveMachine::Frame& f) { afterScroll(f); },
        .rideEnded = [this] { advance(0); },
    };
    DriveOptions options{
        .rideMs = autoStopDelay,
        .timesToStopHelp = std::numeric_limits<int>::max(),
        .glow = {{.outline = handleOf(boat_.frontGlow), .spd = 2.9, .transIndex = glowSlotFront, .parentLvl = 1},
                 {.outline = handleOf(boat_.backGlow), .spd = 2.9, .transIndex = glowSlotBack, .parentLvl = 1}},
    };
    drive_.setup(std::move(options), std::move(hooks));

    Parallax& p = drive_.layers();
    for (const GroupPtr& strip : {groundB_, groundM_, groundF_, frontGrass_, waves_[0], waves_[1], waves_[2]}) {
        p.addStrip(*strip, common().strip(*strip).moveSpeed);
    }
    // Both tables go by the index in treeRows_ and must be kept in step with it. The farthest rows
    // move at a quarter of the base speed, the nearest at the full speed of the ground, which
    // gives the depth.
    constexpr std::array<std::optional<int>, 6> comeBack{std::nullopt, 70, std::nullopt, 70, 50, 50};
    constexpr std::array<double, 6> rowSpeed{0.25, 0.25, 0.4, 0.4, 1, 1};
    for (std::size_t i = 0; i < treeRows_.size(); ++i) {
        p.addPanel(*treeRows_.at(i), rowSpeed.at(i) * baseMoveSpeed, comeBack.at(i));
    }
    for (Kid* kid : {&girl_, &boy_}) {
        engine::Object* obj = kid->group.get();
        p.addDrifter(
            {.obj = handleOf(kid->group), .speed = baseMoveSpeed, .gapMin = 400, .gapMax = 800, .active = [this, obj] {
                 // A child drifts by while it stands on the bank. One aboard must not, or it would
                 // slide out of the boat.
                 return placed(obj) && fields(*obj).valPosName == "ground";
             }});
    }
    // Adds an animal that drifts once it is placed. extra is a further condition, copied into the
    // stored function because it is asked long after this method has returned; an empty one adds
    // nothing.
    auto animal = [&](const GroupPtr& g, double speed, double gapMin, double gapMax, std::function<bool()> extra) {
        engine::Object* obj = g.get();
        p.addDrifter(
            {.obj = handleOf(g), .speed = speed, .gapMin = gapMin, .gapMax = gapMax, .active = [this, obj, extra] {
                 return placed(obj) && (!extra || extra());
             }});
    };
    // The same 0.4 as the third and fourth tree rows, so the deer keeps its place among them.
    animal(deer_.group, 0.4 * baseMoveSpeed, 500, 2000, {});
    animal(horse_.fig.group, baseMoveSpeed, 800, 1200, {});
    // During a hop frogHopStep sets the position from fixed offsets, so drifting has to pause
    // until the frog lands.
    animal(frog_.group, baseMoveSpeed, 500, 2000, [this] { return !frog_.jumping; });
}

// Starts the rolling and bobbing, stronger in rain. The weather is read at the call, so a change
// of weather needs another call. The bobbing is set around finalY, 8 either way when dry and 15
// when wet, so calling again doesn't shift the boat.
void RiverScene::boatBumps()
{
    engine::Group* boat = boat_.group.get();
    const bool wet = raining();
    const float lift = wet ? 15 : 8;
    common().rotateLoop(
        {.obj = boat, .v1 = wet ? -5 : -1, .v2 = wet ? 5 : 1, .dur = wet ? 900 : 850, .transIndex = rotSlot});
    common().moveYLoop({.obj = boat,
                        .v1 = boat_.finalY - lift,
                        .v2 = boat_.finalY + lift,
                        .dur = wet ? 1400 : 1200,
                        .transIndex = bumpSlot});
}

// Turning the glow on also ends the automatic advance; turning it off does not bring that back.
void RiverScene::driveHelpGlow(bool on)
{
    if (on) {
        autoAdvance_ = false;
    }
    drive_.helpGlow(on);
}

// The first ride needs both children aboard, later ones at least one.
bool RiverScene::enoughKidsAboard() const
{
    const int aboard = kidsOnBoat();
    return boat_.startedOnce ? aboard > 0 : aboard == 2;
}

// Handles the boat until it is on the water. A valid drop advances the level, puts the boat behind
// the second wave and lets it down to finalY, where boatSettled takes over.
bool RiverScene::onBoatTouch(const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    engine::Group* boat = boat_.group.get();
    if (boat == nullptr) {
        return true;
    }
    if (e.phase == TouchPhase::began) {
        return taken(e, r);
    }
    if (!released(e) || r != 1) {
        return true;
    }
    advance();
    common().reorderGroup(&view(), boat, waves_[1].get(), toolkit::Place::bef);
    // Fades this row in on the first valid drop; on a repeated one it is no longer at 0 and is
    // left alone.
    if (engine::Group* trees = treeRows_[4].get(); trees->alpha == 0) {
        common().gradualAlpha({.obj = trees, .v1 = 1, .dur = 1500, .transIndex = 1});
    }
    engine::TweenParams tp{.y = boat_.finalY,
                           .time = common().setDuration(boat->x, boat->y, boat_.finalX, boat_.finalY, 18),
                           .ease = engine::Ease::inQuad};
    tp.onComplete = [this](engine::Object& /*boat*/) { boatSettled(); };
    common().storeTrans(*boat, settleSlot, engine().tweens().to(*boat, tp));
    return true;
}

// From here the boat can't be picked up: the listener on the group goes, and its front becomes the
// control. The bobbing starts last, since it moves the same y that the settling tween has just
// finished with.
void RiverScene::boatSettled()
{
    boat_.settled = true;
    common().removeTouchListener(boat_.group.get());
    listen(*boat_.front,
           [this](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) { return onDriveControlTouch(e); });
    boatBumps();
}

// One touch on the front can be a tap or a slide. The press already starts a ride if it may, moves
// slide the boat, and the release stops a running ride if the finger hardly moved sideways.
bool RiverScene::onDriveControlTouch(const engine::TouchEvent& e)
{
    Boat& b = boat_;
    engine::Group* boat = b.group.get();
    if (boat == nullptr) {
        return true;
    }
    switch (e.phase) {
    case TouchPhase::began:
        b.frontFocus = true;
        // Keeps the boat from jumping to the finger. Pressed at 420 with the boat at 400 gives 20,
        // so a move to 500 puts it at 480, and one to 720 would give 700 and is held at 670.
        b.grabX = e.pos.x - boat->x;
        b.touchStartX = e.pos.x;
        sounds().playSounds(fields(*boat).sounds, SoundKind::word);
        // A ride starts from a standstill, with enough children aboard and the current piece
        // placed. The word is played even when it can't start.
        if (enoughKidsAboard() && drive_.machine().state() == DriveState::stop && drive_.currentObjectPlaced(view())) {
            drive_.startRide();
        }
        break;
    case TouchPhase::moved:
        if (b.frontFocus) {
            boat->x = std::clamp(e.pos.x - b.grabX, slideMin, slideMax);
        }
        break;
    case TouchPhase::ended:
    case TouchPhase::cancelled:
        // The tap that starts a ride ends here too. While the speed is still under stopSpeed, its
        // release leaves the ride running. A slide of 20 or more sideways doesn't stop it either.
        if (b.frontFocus && enoughKidsAboard() && drive_.machine().driving() && drive_.machine().speed() >= stopSpeed &&
            std::abs(e.pos.x - b.touchStartX) < tapSlop) {
            drive_.stop();
        }
        // Moves that arrive without a new press are then ignored.
        b.frontFocus = false;
        break;
    }
    return true;
}

}  // namespace tam::levels::river
