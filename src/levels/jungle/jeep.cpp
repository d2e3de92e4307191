// The jeep, the two children who ride in it, and the jungle's use of the
// shared drive: which layers scroll how fast, what a start and a stop do,
// and the jeep's touch that starts and stops the rides.

#include "levels/jungle/jungle_scene.hpp"

namespace tam::levels::jungle {

using engine::TouchPhase;
using sound::SoundKind;
using toolkit::DropResult;

namespace {

constexpr double base = Figures::baseMoveSpeed;
// Bump, glows and lever all run as transitions kept on jeep_, so their slot numbers must differ
// for one to be cancelled without the others. The parentLvl values count the groups up to jeep_: 1
// for the lever and the jeep's outline, 2 for the lever's outline.
constexpr int bumpSlot = 1;
constexpr int glowSlotMain = 2;
constexpr int glowSlotLever = 3;
constexpr int leverSlot = 4;
constexpr float leverRest = -10;
constexpr float seatDrop = 109;

}  // namespace

// Has to run before driveOptions, which takes handles to the two outlines made here.
void JungleScene::buildJeepAndKids()
{
    const toolkit::Metrics& m = common().metrics;
    jeep_ = engine().newGroup();
    common().createTransitions(*jeep_);
    jeepBody_ = figures_.jeep();
    jeepBody_->setPosition(m.halfW, m.botEdge - 83);
    lever_ = engine().newGroup();
    lever_->setPosition(jeepBody_->x + 125, jeepBody_->y);
    auto leverImg = figures_.image("jungle_jeep_lever.png", 64, 85);
    leverOutline_ = figures_.image("jungle_jeep_lever_outline.png", 64, 85);
    for (auto* part : {leverImg.get(), leverOutline_.get()}) {
        part->setPosition(30, -40);
        lever_->insert(*part);
    }
    lever_->rotation = leverRest;
    jeepOutline_ = figures_.image("jungle_jeep_outline.png", 430, 166);
    jeepOutline_->setPosition(jeepBody_->x, jeepBody_->y);
    // The outlines are invisible until the glow raises their alpha.
    for (auto* glow : {leverOutline_.get(), jeepOutline_.get()}) {
        glow->blendMode = engine::Blend::add;
        glow->alpha = 0;
    }
    // The lever goes in before the body, so its lower end is hidden behind the jeep.
    jeep_->insert(lever_);
    jeep_->insert(jeepBody_);
    jeep_->insert(jeepOutline_);

    // The name does three jobs: it picks the physics shape, names the object, and lets onKidTouch
    // tell the boy from the girl.
    auto kid = [&](ImagePtr img, float x, const char* name) {
        img->setPosition(x, m.topEdge + 96.5F);
        engine().physics().addBody(*img,
                                   {.fixtures = kidShapes_.get(name), .isFixedRotation = true, .linearDamping = 1});
        fields(*img).valRegs = toolkit::addValidRegion({}, 160, 230, 570, m.botEdge);
        common().initObject(*img, name);
        return img;
    };
    girl_ = kid(figures_.girl(), 180, "girl");
    boy_ = kid(figures_.boy(), 600, "boy");
}

// The hooks capture this, so the scene must outlive the drive's use of them.
DriveHooks JungleScene::driveHooks()
{
    return {.started = [this] { driveStarted(); },
            .stopped = [this] { driveStopped(); },
            .bump = [this](bool on) { setBumping(on); },
            .rideEnded = [this] { advance(0); }};
}

DriveOptions JungleScene::driveOptions()
{
    return {.rideMs = autoStopDelay,
            .glow = {{.outline = handleOf(jeepOutline_), .transIndex = glowSlotMain, .parentLvl = 1},
                     {.outline = handleOf(leverOutline_), .transIndex = glowSlotLever, .parentLvl = 2}},
            .horn = GlowHorn{.part = 1, .play = [this] {
                                 common().sounds().playSounds(fields(*jeep_).sounds, SoundKind::sound, 2);
                             }}};
}

// Speeds are shares of the base, with the far layers slowest: 0.2 * 8.7 = 1.74 for the back trees,
// 3.48 for the middle grass and 8.7 for the front grass. The difference gives the depth.
void JungleScene::wireDriveLayers()
{
    Parallax& p = drive_.layers();
    p.addStrip(*groundFront_, 0.4 * base);
    p.addStrip(*groundBack_, 0.2 * base);
    p.addStrip(*middleGrass_, 0.4 * base);
    p.addStrip(*frontGrass_, base);
    p.addPanel(*backTrees1_, 0.2 * base);
    p.addPanel(*backTrees2_, 0.2 * base);
    p.addPanel(*middleTrees1_, 0.93 * 0.4 * base);
    p.addPanel(*middleTrees2_, 0.9 * 0.4 * base);
    const float top = common().metrics.topEdge;
    p.addDrifter({.obj = handleOf(treeType1a_),
                  .speed = 0.85 * base,
                  .gapMin = 400,
                  .gapMax = 1600,
                  .yMin = 250 - top,
                  .yMax = 340 - top});
    p.addDrifter({.obj = handleOf(treeType4a_), .speed = 0.4 * base, .gapMin = 200, .gapMax = 800});
    for (AnimalPiece& a : animals_) {
        const bool near = a.kind == Animal::elephant || a.kind == Animal::tiger;
        const bool flips = a.kind == Animal::elephant || a.kind == Animal::giraffe || a.kind == Animal::croc;
        const double gapMax = a.kind == Animal::gorilla ? 2500 : (near ? 2692 : 3500);  // 3500 / 1.3 cut
        engine::Object* obj = a.group.get();
        // The speed is only the starting value; for the rhino it is changed later through
        // setSpeed. The active test keeps an animal that has not been placed yet from scrolling
        // with the landscape.
        p.addDrifter({.obj = handleOf(a.group),
                      .speed = a.moveSpeed,
                      .gapMin = 200,
                      .gapMax = gapMax,
                      .randFlip = flips,
                      .active = [this, obj] { return placed(obj); }});
    }
}

void JungleScene::driveStarted()
{
    // Only the first start does this: leaves already placed can no longer be touched, while those
    // not yet placed keep their listener.
    if (!driveStartedOnce_) {
        for (Leaf& leaf : leaves_) {
            if (placed(leaf.image.get())) {
                common().removeTouchListener(leaf.image.get());
            }
        }
    }
    driveStartedOnce_ = true;
    common().rotateObj({.obj = lever_, .v1 = 10, .spd = 8, .transIndex = leverSlot, .parentLvl = 1});
    pauseLeafSway();
    common().sounds().playSounds(fields(*jeep_).sounds, SoundKind::sound, 1);
    updateDriveSounds();
}

void JungleScene::driveStopped()
{
    common().rotateObj({.obj = lever_, .v1 = leverRest, .spd = 8, .transIndex = leverSlot, .parentLvl = 1});
    resumeLeafSway();
    common().sounds().playSounds(fields(*jeep_).sounds, SoundKind::sound, 1);
    updateDriveSounds();
}

// Reads the state from the drive machine, so both the start and the stop can call it. Driving
// plays the loop in slot 2 and lowers slot 1 to 0.2; otherwise the loop stops and slot 1 goes back
// to 0.4.
void JungleScene::updateDriveSounds()
{
    auto& s = common().sounds();
    const auto& bg = fields(*background_).sounds;
    if (drive_.machine().driving()) {
        const sound::SoundSlot* loop = bg->loaded(2);
        // The loop is started only when it is not already sounding, so a repeated call does not
        // lay a second copy over it.
        if (loop == nullptr || !engine().audio().isActive(loop->channel)) {
            s.playSounds(bg, SoundKind::sound, 2);
        }
        s.setVolume(bg, 1, 0.2F);
    } else {
        s.stopSound(bg, 2);
        s.setVolume(bg, 1, 0.4F);
    }
}

// The three periods, 68, 60 and 50, differ so that jeep and children do not bob in step. Switching
// off cancels just the bump slot on the jeep, since its lever and glows run in other slots, but
// everything on the children.
void JungleScene::setBumping(bool on)
{
    if (on) {
        common().moveYLoop({.obj = jeep_, .v1 = jeep_->y, .v2 = jeep_->y - 2, .dur = 68, .transIndex = bumpSlot});
        common().moveYLoop({.obj = boy_, .v1 = boy_->y, .v2 = boy_->y - 2, .dur = 60, .transIndex = 2});
        common().moveYLoop({.obj = girl_, .v1 = girl_->y, .v2 = girl_->y - 3, .dur = 50, .transIndex = 2});
    } else {
        common().cancelTrans(jeep_.get(), bumpSlot);
        common().cancelAllTrans(boy_.get());
        common().cancelAllTrans(girl_.get());
    }
}

// Acts on the start of a touch only. With both children seated, a standing jeep starts if the
// current object is placed, and a moving one stops. While it is still speeding up, a touch counts
// only from bumpSpeed on; before that it is ignored, so a quick second tap does not undo the
// start.
bool JungleScene::onDriveControlTouch(const engine::TouchEvent& e)
{
    if (e.phase != TouchPhase::began) {
        return true;
    }
    if (placed(girl_.get()) && placed(boy_.get())) {
        const DriveMachine& m = drive_.machine();
        if (m.state() == DriveState::stop) {
            if (drive_.currentObjectPlaced(view())) {
                drive_.startRide();
            }
        } else if (m.state() == DriveState::move ||
                   (m.state() == DriveState::accel && m.speed() >= DriveMachine::bumpSpeed)) {
            drive_.stop();
        }
    } else {
        common().sounds().playSounds(fields(*jeep_).sounds, SoundKind::both, 2);
    }
    return true;
}

// A drop with result 1 seats the child for good: the tween carries it to its seat and its touch
// listener is removed. Other results leave it to dragPiece.
bool JungleScene::onKidTouch(toolkit::SceneObject& f, const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    engine::Object* kid = f.obj.get();
    if (kid == nullptr) {
        return true;
    }
    if (e.phase == TouchPhase::began) {
        if (r == DropResult::refused) {
            return false;
        }
        return true;
    }
    const bool done = e.phase == TouchPhase::ended || e.phase == TouchPhase::cancelled;
    if (!done || r != 1) {
        return true;
    }
    const bool isBoy = f.myName == "boy";
    engine::Object* other = isBoy ? girl_.get() : boy_.get();
    common().reorderGroup(&view(), kid, jeep_.get());
    common().cancelTrans(kid, 1);
    const toolkit::Metrics& m = common().metrics;
    // The boy sits at the middle of the screen and the girl 100 to his left: with halfW at 480,
    // that is 480 and 380.
    const float seatX = isBoy ? m.halfW : m.halfW - 100;
    const float seatY = m.botEdge - seatDrop;
    engine::TweenParams tp{.x = seatX,
                           .y = seatY,
                           .time = common().setDuration(kid->x, kid->y, seatX, seatY, 20),
                           .ease = engine::Ease::inQuad};
    // Whether the other child is placed is asked on landing, not at the drop, so the answer can
    // change while this one is on its way.
    tp.onComplete = [this, other](engine::Object& /*kid*/) {
        if (placed(other)) {
            drive_.helpGlow(true);
        }
    };
    common().storeTrans(*kid, 1, engine().tweens().to(*kid, tp));
    common().removeTouchListener(kid);
    // The first child seated moves the level on at once. The second only turns autoAdvance_ off;
    // from then on the rideEnded hook calls advance when a ride is over.
    if (placed(other)) {
        autoAdvance_ = false;
    } else {
        advance();
    }
    return true;
}

}  // namespace tam::levels::jungle
