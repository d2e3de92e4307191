// The locomotive, which drives in once and then stands while the world
// scrolls past, and the three wagons that couple behind it: dropped on the
// rails a wagon sinks onto them and slides into the first free slot, and
// lifting a coupled wagon lets the ones behind it close up.

#include <cmath>

#include "levels/frame/bodies.hpp"
#include "levels/train/train_scene.hpp"

namespace tam::levels::train {

using engine::TouchPhase;
using sound::SoundKind;
using toolkit::DropResult;

namespace {

// Transition slots belong to one object. In this file a new glide in slot 1 first cancels the one
// before it, and bumping has its own slot, so it can be stopped alone.
constexpr int wagonMoveSlot = 1;
constexpr int wagonBumpSlot = 2;
constexpr int smoke1Slot = 3;
constexpr int smoke2Slot = 4;
constexpr double driveInMs = 3000;
constexpr float wagonY = TrainScene::locomotiveY - 1;
constexpr int closeUpDistance = 10;

// Rounded down to whole units. A move along a circle around the origin reads as no move, since the
// caller only compares distances.
int distFromOrigin(const engine::Object& obj)
{
    return static_cast<int>(std::floor(std::hypot(obj.x, obj.y)));
}

}  // namespace

void TrainScene::buildTrain()
{
    const toolkit::Metrics& m = common().metrics;
    machine_ = figures_.machine();
    engine::Group& loco = *machine_.group;
    loco.setPosition(m.leftEdge - loco.width() - 2, locomotiveY);
    common().createTransitions(loco);
    common().rotateInfinitely(
        {.obj = machine_.smoke1, .spd = 7, .transIndex = smoke1Slot, .parentLvl = 1, .dir = toolkit::Dir::decr});
    common().rotateInfinitely(
        {.obj = machine_.smoke2, .spd = 10, .transIndex = smoke2Slot, .parentLvl = 1, .dir = toolkit::Dir::incr});

    for (int n = 1; n <= static_cast<int>(wagonCount); ++n) {
        Wagon& w = wagon(n);
        w.fig = figures_.vagon(n);
        w.num = n;
        engine::Group& g = *w.fig.group;
        g.setPosition(350 - static_cast<float>(n - 1) * 140, m.topEdge + g.height() + 2);
        const auto box = toolkit::Common::rectContentBounds(g, {.dyMin = 5, .dyMax = -8});
        const engine::FixtureParams shape = standardFixture(engine::Polygon{{box.begin(), box.end()}}, defaultFilter);
        engine().physics().addBody(g, {.fixtures = {shape}, .isFixedRotation = true, .linearDamping = 1});
        // The only region, a band across the full width from y 260 to 420, so a good drop reports
        // 1 in onWagonTouch.
        fields(g).valRegs = toolkit::addValidRegion({}, m.leftEdge, 260, m.rightEdge, 420);
        common().initObject(g, "vagon" + std::to_string(n));
    }
}

void TrainScene::driveInLocomotive()
{
    engine::Group& loco = *machine_.group;
    loco.isVisible = true;
    common().cancelTrans(&loco, wagonMoveSlot);
    common().storeTrans(
        loco, wagonMoveSlot,
        engine().tweens().to(loco, {.x = locomotiveX, .time = driveInMs, .ease = engine::Ease::outQuad}));
}

// The link is kept only on the passenger's side, hence the search. Null means an empty wagon.
Passenger* TrainScene::passengerOf(const Wagon& w)
{
    for (Passenger& p : riders_) {
        if (p.vagon == &w) {
            return &p;
        }
    }
    return nullptr;
}

// Frees the slot for coupleWagon's search. On a wagon that holds no slot it only clears the flag
// and finalX.
void TrainScene::uncouple(Wagon& w)
{
    w.inPlace = false;
    w.finalX.reset();
    if (w.pos) {
        slots_.at(static_cast<std::size_t>(*w.pos - 1)) = {};
        w.pos.reset();
    }
}

// Picking a wagon up empties its slot at once, but the others wait until it has really moved. A
// drop on the rails sinks it first and couples it from the tween's callback; a missed drop throws
// its rider off.
bool TrainScene::onWagonTouch(Wagon& w, const engine::TouchEvent& e)
{
    engine::Group& g = *w.fig.group;
    const int r = dragPiece(e);
    if (!taken(e, r)) {
        return false;
    }
    const auto& firstWagon = fields(*wagons_[0].fig.group).sounds;
    if (e.phase == TouchPhase::began) {
        wagonBump(w, false, true);
        uncouple(w);
        updateSeatRegions(w);
        if (Passenger* p = passengerOf(w)) {
            common().reorderGroup(&view(), p->group.get(), &g);
        }
        // Lifted from the first slot at 404, 355 the wagon starts at distance 537, so the others
        // close up once it reads 526 or less, or 548 or more.
        w.distFromOriginOnTouch = distFromOrigin(g);
    } else if (e.phase == TouchPhase::moved && w.distFromOriginOnTouch) {
        if (std::abs(distFromOrigin(g) - *w.distFromOriginOnTouch) > closeUpDistance) {
            w.distFromOriginOnTouch.reset();
            // The wagons behind close up towards the locomotive.
            for (const std::size_t slot : {1U, 2U}) {
                // Front to back: with the first slot empty, the second wagon moves up and so frees
                // its own slot for the third. An empty slot matches no wagon.
                auto* behind = slots_.at(slot).get();
                for (Wagon& other : wagons_) {
                    if (other.fig.group.get() == behind && other.inPlace) {
                        uncouple(other);
                        coupleWagon(other);
                    }
                }
            }
        }
    } else if (released(e) && r == 1) {
        sounds().playSounds(firstWagon, SoundKind::sound, 1);
        common().reorderGroup(&view(), &g, machine_.group.get(), toolkit::Place::aft);
        if (Passenger* p = passengerOf(w)) {
            common().reorderGroup(&view(), p->group.get(), &g);
        }
        common().cancelTrans(&g, wagonMoveSlot);
        engine::TweenParams tp{
            .y = wagonY, .time = common().setDuration(0, g.y, 0, wagonY, 10), .ease = engine::Ease::outQuad};
        tp.onComplete = [this, &w](engine::Object& /*wagon*/) { coupleWagon(w); };
        common().storeTrans(g, wagonMoveSlot, engine().tweens().to(g, tp));
        updateSeatRegions(w);
        if (autoAdvance_) {
            advance();
        }
    } else if (released(e) && r == DropResult::missed) {
        if (Passenger* p = passengerOf(w)) {
            throwOff(*p);
        }
    }
    return true;
}

// Claims the slot before the glide starts, so a wagon coupled in the meantime takes the next one.
// The wagon must hold no slot by then, which is why onWagonTouch uncouples it first.
void TrainScene::coupleWagon(Wagon& w)
{
    engine::Group& g = *w.fig.group;
    const auto& firstWagon = fields(*wagons_[0].fig.group).sounds;
    sounds().playSounds(firstWagon, SoundKind::sound, 1);
    std::size_t slot = 0;
    // Stops at the last index even if that is taken, which keeps the index in range.
    while (slot + 1 < wagonCount && slots_.at(slot)) {
        ++slot;
    }
    slots_.at(slot) = engine::Handle<engine::Group>(w.fig.group);
    w.pos = static_cast<int>(slot) + 1;
    // The slots lie at x 404, 261 and 117.
    w.finalX = locomotiveX - slotDist.at(slot);
    // Worked out now, because on completion the wagon stands at finalX either way. A wagon already
    // at its place makes no arrival sound.
    const bool moving = g.x != *w.finalX;
    common().cancelTrans(&g, wagonMoveSlot);
    engine::TweenParams tp{
        .x = *w.finalX, .time = common().setDuration(g.x, 0, *w.finalX, 0, 18), .ease = engine::Ease::outQuad};
    tp.onComplete = [this, &w, moving](engine::Object& /*wagon*/) {
        if (moving) {
            sounds().playSounds(fields(*wagons_[0].fig.group).sounds, SoundKind::sound, 2);
        }
        // Must come before the next two calls, which skip a wagon that is not in place.
        w.inPlace = true;
        wagonBump(w, true, true);
        sortTrainDepth();
    };
    common().storeTrans(g, wagonMoveSlot, engine().tweens().to(g, tp));
}

// Goes from the last slot to the first, then places the riders; they come last because their
// wagons have just changed places in the view.
void TrainScene::sortTrainDepth()
{
    for (const std::size_t slot : {2U, 1U, 0U}) {
        auto* g = slots_.at(slot).get();
        for (Wagon& w : wagons_) {
            if (w.fig.group.get() == g && w.inPlace) {
                common().reorderGroup(&view(), g, machine_.group.get());
            }
        }
    }
    for (Passenger& p : riders_) {
        if (p.vagon != nullptr) {
            common().reorderGroup(&view(), p.group.get(), p.vagon->fig.group.get());
        }
    }
}

// Switching on needs a wagon in its slot and a machine that is bumping, otherwise neither wagon
// nor rider starts. Switching off has no such condition.
void TrainScene::wagonBump(Wagon& w, bool on, bool withRider)
{
    Passenger* p = withRider ? passengerOf(w) : nullptr;
    if (on) {
        if (!w.inPlace || !drive_.machine().bumping()) {
            return;
        }
        common().moveYLoop(
            {.obj = w.fig.group, .v1 = wagonY, .v2 = wagonY - 1.5, .spd = 2.5, .transIndex = wagonBumpSlot});
    } else {
        common().cancelTrans(w.fig.group.get(), wagonBumpSlot);
    }
    if (p != nullptr) {
        passengerBump(*p, on);
    }
}

// Carries the rider along while the wagon is held, or while it sinks, couples or closes up. Once
// the wagon is in place the rider is left alone, so its own bump is not overwritten.
void TrainScene::followWagon(Wagon& w)
{
    const toolkit::SceneObject* f = common().objects().find(w.fig.group.get());
    if (f == nullptr) {
        return;
    }
    const bool settling = f->corrPos == true && !w.inPlace;
    if (!f->isFocus && !settling) {
        return;
    }
    if (Passenger* p = passengerOf(w)) {
        p->group->setPosition(w.fig.group->x + p->fixXinVagon, w.fig.group->y + p->fixYinVagon);
    }
}

}  // namespace tam::levels::train
