// The duck and its three ducklings. The duck swims or walks ahead; it waits
// while the ducklings lag behind and goes on once they have come up. Duck
// and ducklings leave the screen and come back from the other side, the
// ducklings always out of sight.

#include "levels/frame/bodies.hpp"
#include "levels/frame/touch_rects.hpp"
#include "levels/river/river_scene.hpp"

namespace tam::levels::river {

using engine::TouchPhase;
using sound::SoundKind;

namespace {

// Distance per duckFollow call, before the river's flow is taken off.
constexpr float swimSpeed = 4;
constexpr float walkSpeed = 4;
constexpr float swimY = 310;
// Border between the duck's two drop regions: above it is river, below it is ground.
constexpr float waterBottom = 347;
// The ducklings' group is kept 30 to the left of the duck; the two y distances are added to the
// duck's rest height, one for water and one for land.
constexpr float distXFromDuck = -30;
constexpr float distYSwim = 48;
constexpr float distYWalk = 72;
// A sitting body drops by this much while its legs are lifted by the same amount, so the feet stay
// on the ground.
constexpr float sitDrop = 22;
constexpr float babySitDrop = 14;
constexpr float sameFeet = 6;

// Slots, on the duck and on each duckling.
constexpr int duckSettleSlot = 1;
// Transitions of the head and legs are also kept on the figure's group, so cancelAllTrans on the
// group stops the parts along with the body.
constexpr int duckBumpSlot = 2;
constexpr int headRotSlot = 3;
constexpr int headMoveSlot = 4;
constexpr int legFrontRotSlot = 5;
constexpr int legFrontMoveSlot = 6;
constexpr int legBackRotSlot = 7;
constexpr int legBackMoveSlot = 8;
constexpr int rockSlot = 10;

// Any other name, the empty one included, counts as land.
bool inWater(const std::string& place)
{
    return place == "river";
}

}  // namespace

void RiverScene::buildDuck()
{
    const toolkit::Metrics& m = metrics();
    duck_.fig = figures_.duck();
    engine::Group& duck = *duck_.fig.group;
    // Rest positions are recorded before anything moves. The duck's y is 0 here because
    // duckStartMove puts currMoveY in its place; the ducklings use their recorded y as it is.
    duck_.rest = {
        .y = 0, .backLegY = duck_.fig.backLeg->y, .frontLegY = duck_.fig.frontLeg->y, .headY = duck_.fig.head->y};
    auto rects = touchRects(engine(), duck, {{65, -70, 130, 80}, {5, 21, 120, 102}});
    duck.setPosition(m.fullW - duck.width() / 2 - 150, m.topEdge + duck.height() / 2 + 10);
    const toolkit::RectPolygon box = toolkit::Common::rectContentBounds(duck, {.dxMin = 40, .dxMax = -50, .dyMax = -2});
    engine().physics().addBody(duck,
                               {.fixtures = {standardFixture(engine::Polygon{{box.begin(), box.end()}}, defaultFilter)},
                                .isFixedRotation = true,
                                .linearDamping = 1,
                                .angularDamping = 0.1F});
    auto& f = fields(duck);
    f.includeRects = std::move(rects);
    // The river region comes first, as onDuckTouch takes result 1 for the river and 2 for the
    // ground.
    f.valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, waterBottom);
    f.valRegs = toolkit::addValidRegion(std::move(*f.valRegs), m.leftEdge, waterBottom, m.rightEdge, m.botEdge);
    f.valPosName = "ground";
    common().createTransitions(duck);
    common().initObject(duck, "duck");

    babies_.group = engine().newGroup();
    for (std::size_t i = 0; i < babies_.babies.size(); ++i) {
        Duck baby = figures_.duckling(static_cast<int>(i) + 1);
        // Recorded and inserted before the move at the end of the loop, which leaves baby without
        // its parts.
        babies_.rest.at(i) = {
            .y = baby.group->y, .backLegY = baby.backLeg->y, .frontLegY = baby.frontLeg->y, .headY = baby.head->y};
        babies_.group->insert(baby.group);
        babies_.babies.at(i) = std::move(baby);
    }
    // The ducklings stand to the left of the group's origin, so the origin goes a whole group
    // width and 60 more past the edge to keep them out of sight.
    babies_.group->setPosition(m.rightEdge + babies_.group->width() + 60, 430);
    auto& b = fields(*babies_.group);
    b.corrPos = true;
    b.valPosName = "ground";
    common().createTransitions(*babies_.group);
}

// True once the ducklings' origin is at least 30 behind the duck's. With the duck at 500,
// ducklings at 470 give true and at 480 false. This one test decides both when the duck sets off
// and when the ducklings do.
bool RiverScene::duckAhead() const
{
    return duck_.fig.group->x >= babies_.group->x - distXFromDuck;
}

float RiverScene::formationY() const
{
    // The cast is there to reach the object lookup from a const method; nothing is changed through
    // it.
    auto& objects = const_cast<RiverScene*>(this)->common().objects();
    const toolkit::SceneObject* f = objects.find(duck_.fig.group.get());
    if (f != nullptr && inWater(f->valPosName)) {
        return duck_.currMoveY + distYSwim;
    }
    // Lift is how far the duck's legs are drawn up at this moment. With currMoveY at 400 it is 0
    // for a walking duck, giving 472, and 22 for a sitting one, giving 494. In the river the
    // result is 310 + 48 = 358.
    const float lift = duck_.rest.backLegY - duck_.fig.backLeg->y;
    return duck_.currMoveY + distYWalk + lift;
}

bool RiverScene::onDuckTouch(const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    engine::Group* duck = duck_.fig.group.get();
    if (duck == nullptr) {
        return true;
    }
    if (e.phase == TouchPhase::began) {
        if (taken(e, r)) {
            // duckStartMove returns early when the state is unchanged, so the state is reset here
            // to make sure that the next landing starts the animation afresh.
            duck_.state = DuckState::none;
            duck_.currAnimSpeed = 0;
            babiesStartWaitAnim(false);
        }
        return taken(e, r);
    }
    if (!released(e) || (r != 1 && r != 2)) {
        return true;
    }
    requestGlow("duck");
    auto& f = fields(*duck);
    if (r == 1) {
        f.valPosName = "river";
        // currMoveY has to be set before duckLanded, since both sitting and moving take their
        // height from it. In the river the duck first glides to swimY and lands when it gets
        // there; on the ground it lands at once, at the height where it was let go.
        duck_.currMoveY = swimY;
        common().reorderGroup(&view(), duck, waves_[2].get(), toolkit::Place::bef);
        engine::TweenParams tp{.y = swimY,
                               .time = common().setDuration(duck->x, duck->y, duck->x, swimY, 20),
                               .ease = engine::Ease::inQuad};
        tp.onComplete = [this](engine::Object& /*duck*/) { duckLanded(); };
        common().storeTrans(*duck, duckSettleSlot, engine().tweens().to(*duck, tp));
    } else {
        f.valPosName = "ground";
        duck_.currMoveY = duck->y;
        duckLanded();
        common().reorderGroupMulti(&view(), duck, depthList_, treeRows_[5].get(), toolkit::Place::aft, "ground");
    }
    // Still beyond the right edge: they wait there for the duck to come round.
    if (babies_.group->contentBounds().xMin > metrics().rightEdge) {
        // Forced, because the pick-up has already put them in the wait state and an unforced call
        // would return without moving them to the duck's new place and height.
        babiesStartWaitAnim(true);
    }
    return true;
}

// A duck already ahead sits down and lets the ducklings come; otherwise it sets off and they stay
// waiting until duckFollow finds it ahead.
void RiverScene::duckLanded()
{
    if (duckAhead()) {
        duckWait();
        babiesStartWalkAnim();
    } else {
        duckStartMove(inWater(fields(*duck_.fig.group).valPosName) ? DuckState::swim : DuckState::walk);
    }
}

// The walk or swim: bob about the rest height, head nodding, legs paddling.
void RiverScene::walkCycle(Duck& fig, const DuckRest& rest, float r, double v)
{
    engine::Group* g = fig.group.get();
    // Eases to the rest height before the bobbing begins, so the figure does not jump. y is
    // captured by value because rest may be a local of the caller, gone when the tween ends.
    engine::TweenParams settle{.y = rest.y, .time = 200, .ease = engine::Ease::outQuad};
    settle.onComplete = [this, r, v, y = rest.y](engine::Object& obj) {
        common().moveYLoop({.obj = obj, .v1 = y - r, .v2 = y + r, .spd = v, .transIndex = duckBumpSlot});
    };
    // The easing and the bobbing that follows share a slot, so one cancel stops whichever is
    // running.
    common().storeTrans(*g, duckBumpSlot, engine().tweens().to(*g, settle));
    common().rotateLoop({.obj = fig.head, .v1 = 0, .v2 = 10, .spd = 1.2, .transIndex = headRotSlot, .parentLvl = 1});
    common().moveYLoop({.obj = fig.head,
                        .v1 = rest.headY - 3,
                        .v2 = rest.headY + 2,
                        .spd = 3,
                        .transIndex = headMoveSlot,
                        .parentLvl = 1});
    common().rotateLoop(
        {.obj = fig.backLeg, .v1 = -16, .v2 = 15, .spd = 18, .transIndex = legBackRotSlot, .parentLvl = 1});
    common().rotateLoop(
        {.obj = fig.frontLeg, .v1 = -15, .v2 = 16, .spd = 18, .transIndex = legFrontRotSlot, .parentLvl = 1});
}

// Legs lifted by `lift` against the rest (0: back to rest), in 200 ms.
void RiverScene::moveDuckParts(Duck& fig, const DuckRest& rest, float lift, int /*slotBase*/)
{
    // A smaller y is higher: a duck's back leg resting at 45 goes to 23 with a lift of 22. The
    // tweens are kept on the figure's group, though they move its parts.
    engine::Group* g = fig.group.get();
    auto to = [&](engine::Object& part, int slot, float y) {
        common().storeTrans(*g, slot, engine().tweens().to(part, {.y = y, .time = 200, .ease = engine::Ease::outQuad}));
    };
    to(*fig.backLeg, legBackMoveSlot, rest.backLegY - lift);
    to(*fig.frontLeg, legFrontMoveSlot, rest.frontLegY - lift);
}

void RiverScene::duckStartMove(DuckState state)
{
    // Keeps the running loops from being restarted when the duck is already moving this way.
    if (duck_.state == state) {
        return;
    }
    const bool swim = state == DuckState::swim;
    duck_.currAnimSpeed = swim ? swimSpeed : walkSpeed;
    duck_.state = state;
    moveDuckParts(duck_.fig, duck_.rest, 0, 0);
    // Works on a copy, so the recorded rest stays as built. Swimming bobs by 8 about currMoveY,
    // that is from 302 to 318 in the river; walking bobs by 3.
    DuckRest rest = duck_.rest;
    rest.y = duck_.currMoveY;
    walkCycle(duck_.fig, rest, swim ? 8 : 3, swim ? 2 : 3);
}

// The speed is not touched here: onDuckTouch set it to 0 at the pick-up, so a waiting duck just
// drifts with the flow.
void RiverScene::duckWait()
{
    engine::Group* duck = duck_.fig.group.get();
    duck_.state = DuckState::wait;
    common().cancelAllTrans(duck);
    // Sitting is for land only. Body and legs move by sitDrop in opposite directions, with the
    // same time and easing, so the feet hold still throughout. In water the height stays as it is.
    if (!inWater(fields(*duck).valPosName)) {
        common().storeTrans(
            *duck, duckBumpSlot,
            engine().tweens().to(*duck, {.y = duck_.currMoveY + sitDrop, .time = 200, .ease = engine::Ease::outQuad}));
        moveDuckParts(duck_.fig, duck_.rest, sitDrop, 0);
    }
    common().rotateObj({.obj = duck_.fig.head, .v1 = 32, .spd = 2, .transIndex = headRotSlot, .parentLvl = 1});
    common().rotateLoop({.obj = duck, .v1 = -3, .v2 = 3, .spd = 1, .transIndex = rockSlot});
}

// Asks the ducklings' own place, not the duck's, as the two can differ until the ducklings have
// been moved across. On land the body goes from its rest y of -45 to -31.
void RiverScene::ducklingWait(std::size_t i)
{
    Duck& baby = babies_.babies.at(i);
    const DuckRest& rest = babies_.rest.at(i);
    common().cancelAllTrans(baby.group.get());
    if (!inWater(fields(*babies_.group).valPosName)) {
        common().storeTrans(
            *baby.group, duckBumpSlot,
            engine().tweens().to(*baby.group, {.y = rest.y + babySitDrop, .time = 200, .ease = engine::Ease::outQuad}));
        moveDuckParts(baby, rest, babySitDrop, 0);
    }
    common().rotateObj({.obj = baby.head, .v1 = 40, .spd = 2, .transIndex = headRotSlot, .parentLvl = 1});
    common().rotateLoop({.obj = baby.group, .v1 = -3, .v2 = 3, .spd = 1, .transIndex = rockSlot});
}

void RiverScene::ducklingMove(std::size_t i)
{
    Duck& baby = babies_.babies.at(i);
    // Must come first, since it would also stop the tweens started below.
    common().cancelAllTrans(baby.group.get());
    moveDuckParts(baby, babies_.rest.at(i), 0, 0);
    const bool swim = inWater(fields(*babies_.group).valPosName);
    walkCycle(baby, babies_.rest.at(i), swim ? 8 : 3, swim ? 2 : 3);
}

// Without force this does nothing for ducklings that already wait. With force it also moves them
// to the duck's place, height and depth in one jump, so it is meant for when they are out of
// sight.
void RiverScene::babiesStartWaitAnim(bool force)
{
    if (babies_.state == DuckState::wait && !force) {
        return;
    }
    babies_.alignYDuck = false;
    babies_.currAnimSpeed = 0;
    babies_.state = DuckState::wait;
    auto& b = fields(*babies_.group);
    const std::string& duckPlace = fields(*duck_.fig.group).valPosName;
    if (force && b.valPosName != duckPlace) {
        // Set before the loop below, because ducklingWait reads it to choose between sitting and
        // floating.
        b.valPosName = duckPlace;
        babies_.group->y = formationY();
        common().reorderGroup(&view(), babies_.group.get(), duck_.fig.group.get(), toolkit::Place::bef);
    }
    for (std::size_t i = 0; i < babies_.babies.size(); ++i) {
        ducklingWait(i);
    }
}

// A place name moves the ducklings to that place; without one they set off where they are.
void RiverScene::babiesStartWalkAnim(const std::optional<std::string>& placeName)
{
    auto& b = fields(*babies_.group);
    if (placeName) {
        babies_.alignYDuck = true;
        b.valPosName = *placeName;
    }
    const bool swim = inWater(b.valPosName);
    const DuckState state = swim ? DuckState::swim : DuckState::walk;
    babies_.currAnimSpeed = swim ? swimSpeed : walkSpeed;
    // duckFollow calls this again and again while the duck is ahead; returning here leaves the
    // loops running undisturbed.
    if (state == babies_.state) {
        return;
    }
    babies_.state = state;
    for (std::size_t i = 0; i < babies_.babies.size(); ++i) {
        ducklingMove(i);
    }
}

void RiverScene::snapDucklingsToDuck()
{
    engine::Group* g = babies_.group.get();
    const toolkit::Metrics& m = metrics();
    const float oldX = g->x;
    // The new x is set first so that the bounds can be measured there, and it is taken back if any
    // part would show. Height, depth and place follow the duck in either case.
    g->x = duck_.fig.group->x + distXFromDuck;
    // Never put down where it would be seen.
    const engine::Bounds box = g->contentBounds();
    if (box.xMin <= m.rightEdge && box.xMax >= m.leftEdge) {
        g->x = oldX;
    }
    g->y = formationY();
    common().reorderGroup(&view(), g, duck_.fig.group.get(), toolkit::Place::bef);
    const std::string& duckPlace = fields(*duck_.fig.group).valPosName;
    if (fields(*g).valPosName != duckPlace) {
        babiesStartWalkAnim(duckPlace);
    }
}

void RiverScene::duckFollow(double d)
{
    engine::Group* duck = duck_.fig.group.get();
    engine::Group* g = babies_.group.get();
    if (duck == nullptr || g == nullptr) {
        return;
    }
    // Everything is moved relative to the river: with a speed of 4 and a flow of 6, v is -2 and
    // the figure slips 2 to the left although it is walking.
    const auto flow = static_cast<float>(baseMoveSpeed * d);
    if (placed(duck)) {
        // Ends the wait once the ducklings have closed up to less than 30 behind.
        if (duck_.state == DuckState::wait && !duckAhead()) {
            duckStartMove(inWater(fields(*duck).valPosName) ? DuckState::swim : DuckState::walk);
        }
        const float v = duck_.currAnimSpeed - flow;
        if (v > 0) {
            duckStepRight(v);
        } else {
            duckStepLeft(-v);
        }
    }
    // Until the duck has been set down for the first time, the ducklings stay parked beyond the
    // right edge.
    if (fields(*duck).beenPlacedOnce != true) {
        return;
    }
    // A duck held by the finger does not call them, however far ahead it is carried.
    if (duckAhead() && !fields(*duck).isFocus) {
        babiesStartWalkAnim();
    }
    const float v = babies_.currAnimSpeed - flow;
    if (v > 0) {
        g->x += v;
    } else {
        g->x += v;
        // Drifting out on the left is dealt with here; for a duck walking out on the right,
        // duckStepRight brings the ducklings along.
        if (g->contentBounds().xMax < metrics().leftEdge) {
            snapDucklingsToDuck();
        }
    }
}

void RiverScene::duckStepRight(float m)
{
    engine::Group* duck = duck_.fig.group.get();
    const toolkit::Metrics& mt = metrics();
    // Waits until the duck is a whole ducklings' width past the edge, which gives those behind it
    // time to leave too. It then comes back 200 to 600 beyond the left edge, so the pause varies.
    if (duck->contentBounds().xMin >= mt.rightEdge + babies_.group->width()) {
        duck->x = mt.leftEdge - duck->width() / 2 - static_cast<float>(engine().random().between(200, 600));
        snapDucklingsToDuck();
    } else {
        duck->x += m;
    }
}

void RiverScene::duckStepLeft(float m)
{
    engine::Group* duck = duck_.fig.group.get();
    const toolkit::Metrics& mt = metrics();
    const engine::Bounds box = duck->contentBounds();
    if (box.xMax <= mt.leftEdge - 50) {
        // Past the left edge the duck stands still until the ducklings are further out than it is;
        // then both go over to the right. The added group width leaves room for them between the
        // screen and the duck.
        if (babies_.group->contentBounds().xMax < box.xMax) {
            duck->x = mt.rightEdge + duck->width() / 2 + babies_.group->width();
            snapDucklingsToDuck();
        }
    } else {
        duck->x -= m;
    }
}

void RiverScene::checkToReorderBabies()
{
    engine::Group* duck = duck_.fig.group.get();
    const float duckFeet = duck->contentBounds().yMax;
    const float babyFeet = babies_.group->contentBounds().yMax;
    // Feet at 500 and 505 count as level, and the ducklings then go next to the duck in the
    // drawing order. alignYDuck forces this at any height, even while the duck is held.
    if ((std::abs(duckFeet - babyFeet) <= sameFeet && !fields(*duck).isFocus) || babies_.alignYDuck) {
        common().reorderGroup(&view(), babies_.group.get(), duck, toolkit::Place::bef);
    }
}

// The ducklings are not dragged: a press says the word, and the release plays a sound if the press
// was theirs, which isFocus remembers.
bool RiverScene::onDucklingsTouch(toolkit::SceneObject& f, const engine::TouchEvent& e)
{
    if (e.phase == TouchPhase::began) {
        sounds().playSounds(f.sounds, SoundKind::word);
        f.isFocus = true;
        // The finger's release comes back here wherever it is lifted.
        if (engine::Object* g = f.obj.get()) {
            engine().touches().setFocus(*g, e.id);
        }
    } else if (released(e) && f.isFocus) {
        sounds().playSounds(f.sounds, SoundKind::sound, 1);
        f.isFocus = false;
    }
    return true;
}

}  // namespace tam::levels::river
