// The trampoline and its jumpers: the girl, the boy and the dog fall onto the
// ring and bounce; let go outside their standing places they jump again; a
// jumper high enough picks the apples it reaches, and one that falls off
// stands on the ground.

#include "levels/frame/bodies.hpp"
#include "levels/yard/shapes.hpp"
#include "levels/yard/yard_scene.hpp"

namespace tam::levels::yard {

namespace {
// Both slots may be 1 because they serve different objects here: fades run on the rings and nets,
// glides on the figures.
constexpr int fadeSlot = 1;
constexpr int glideSlot = 1;
constexpr int firstLimbSlot = 2;  // arms, legs and head in slots 2 to 6
// Must equal firstLimbSlot + 4, the slot that the limb loop in onKidTouch gives the head, so that
// both head movements share one slot.
constexpr int headSlot = 6;
constexpr float bigBounceMin = 140;  // a landing between these flexes the net
constexpr float bigBounceMax = 460;
constexpr float firstLandingSpeed = 150;
constexpr float limbTopY = 140;  // the limb pose's height band
constexpr float limbLowY = 270;
// Measured to each side of the apple, from the figure's x.
constexpr float appleReach = 110;
// The stronger damping belongs to a child that is held or standing, the weaker one to a child that
// jumps.
constexpr float kidDamping = 1.5F;
constexpr float jumpDamping = 0.1F;

// Rotation ranges of the left arm, right arm, left leg, right leg and head.
struct LimbRanges {
    std::array<float, 5> min;
    std::array<float, 5> max;
};
// The right limbs' ranges are the left ones negated and swapped, as in the boy's legs: -5 to 11
// and -11 to 5. poseLimbsByHeight relies on this to open both sides evenly.
constexpr LimbRanges girlLimbs{{0, -20, 0, -20, -6}, {20, 0, 20, 0, 6}};
constexpr LimbRanges boyLimbs{{0, -20, -5, -11, -6}, {20, 0, 11, 5, 6}};
}  // namespace

// Builds the two rings as one group and the net as two separate pictures, one at rest and one
// pressed down. Only the front ring gets a body, so it alone stops the jumpers. Everything starts
// transparent and waits for showTrampoline.
void YardScene::buildTrampoline()
{
    auto& c = common();
    const Art a = art();
    auto group = hold(engine().newGroup());
    auto back = yardTrampBRing(a);
    auto front = yardTrampFrRing(a);
    group->insert(back);
    group->insert(front);
    addBody(*front,
            {.type = engine::BodyType::staticBody, .fixtures = shapeFixtures(*front, "trampoline", trampolineFilter)});
    p_.trampoline = group;
    p_.frRing = front;
    p_.bRing = back;
    p_.netUp = hold(yardTrampNet(a));
    p_.netDown = hold(yardTrampNet(a, true));
    for (engine::Object* part :
         {static_cast<engine::Object*>(back.get()), static_cast<engine::Object*>(front.get()),
          static_cast<engine::Object*>(p_.netUp.get()), static_cast<engine::Object*>(p_.netDown.get())}) {
        part->alpha = 0;
        c.createTransitions(*part);
    }
}

// Both children go through one lambda, so they differ only in figure, name, start x, limb ranges
// and the height at which they count as fallen. The name must be set before rebuildBody, which
// picks the outline by it.
void YardScene::buildKids()
{
    auto& c = common();
    const auto& m = metrics();
    auto make = [&](Jumper& kid, toolkit::StandingFigure fig, const char* name, float x, const LimbRanges& ranges,
                    float frontHouseMinY) {
        auto& group = *hold(fig.group);
        group.setPosition(x, m.topEdge + group.height() / 2 + 5);
        kid.fig = fig.group;
        kid.phBody = name;
        kid.frontHouseMinY = frontHouseMinY;
        using H = engine::Handle<engine::Object>;
        // The order must match LimbRanges: left arm, right arm, left leg, right leg, head. The
        // loops below address limbs by these indices.
        kid.limbs = {H(fig.leftArm), H(fig.rightArm), H(fig.leftLeg), H(fig.rightLeg), H(fig.head.group)};
        kid.minRot = ranges.min;
        kid.maxRot = ranges.max;
        c.createTransitions(group);
        rebuildBody(kid, true, jumpDamping);
        auto& f = fields(group);
        // Two standing places: the ground from y 275 down, and the full height from x 546 to the
        // right edge. A child let go at (300, 200) is in neither and jumps again.
        f.valRegs = toolkit::addValidRegion(toolkit::addValidRegion({}, m.leftEdge, 275, m.rightEdge, m.botEdge), 546,
                                            m.topEdge, m.rightEdge, m.botEdge);
        f.stopCircleValPos0 = true;
        c.initObject(group, name);
    };
    make(p_.girl, c.girlStand(), "girl", 240, girlLimbs, 285);
    make(p_.boy, c.boyStand(), "boy", 360, boyLimbs, 300);
}

// Replaces the figure's body and records in trampColl whether it now meets the trampoline;
// jumperChecks reads that flag to tell jumpers from standing figures. The free function of the
// same name needs its levels:: prefix, since this member hides it. Fixed rotation keeps the figure
// upright while it bounces. Without a figure nothing changes, the flag included.
void YardScene::rebuildBody(Jumper& j, bool trampColl, float linDamp)
{
    auto* fig = j.fig.get();
    if (fig == nullptr) {
        return;
    }
    j.trampColl = trampColl;
    const engine::CollisionFilter filter = trampColl ? jumperFilter : defaultFilter;
    std::vector<engine::FixtureParams> fixtures;
    if (j.phBody == "dog") {
        // A box over the body, clear of the head and the tail.
        const engine::Bounds b = fig->localBounds();
        const float x1 = b.xMin + 50;
        const float x2 = b.xMax - 40;
        const float y1 = b.yMin + 60;
        const float y2 = b.yMax;
        // The box's offset is taken from the centre of the bounds. For bounds of -100 to 100 by
        // -80 to 80, the box runs from -50 to 60 and from -20 to 80, which makes it 110 by 100
        // with its centre at (5, 30).
        fixtures.push_back({.shape = engine::Box{.width = x2 - x1,
                                                 .height = y2 - y1,
                                                 .x = (x1 + x2) / 2 - (b.xMin + b.xMax) / 2,
                                                 .y = (y1 + y2) / 2 - (b.yMin + b.yMax) / 2},
                            .density = 0.1F,
                            .friction = 1,
                            .bounce = 0.2F,
                            .filter = filter});
    } else {
        fixtures = shapeFixtures(*fig, j.phBody, filter);
    }
    // A bullet, so that a fast fall cannot pass through the thin net.
    levels::rebuildBody(
        engine().physics(), *fig,
        {.fixtures = std::move(fixtures), .isFixedRotation = true, .isBullet = true, .linearDamping = linDamp});
}

// The pressed net is left out: it stays transparent until a landing shows it.
void YardScene::showTrampoline()
{
    for (auto* part : {p_.frRing.get(), p_.bRing.get(), p_.netUp.get()}) {
        common().gradualAlpha({.obj = part, .v1 = 1, .dur = 1200, .transIndex = fadeSlot});
    }
}

// Returns the scene's own record, or null for any other object. The null test matters because a
// jumper without a figure would otherwise match a null object.
Jumper* YardScene::jumperOf(const engine::Object* obj)
{
    for (Jumper* j : {&p_.girl, &p_.boy, &p_.dog}) {
        if (obj != nullptr && j->fig.get() == obj) {
            return j;
        }
    }
    return nullptr;
}

// Acts when a jumper's contact begins and ignores other objects and phases. Setting tramps lets
// jumperChecks pose a released child's limbs by height from now on.
void YardScene::onTrampolineHit(const engine::CollisionEvent& e)
{
    Jumper* j = jumperOf(e.other);
    if (e.phase != engine::CollisionPhase::began || j == nullptr) {
        return;
    }
    auto& c = common();
    sounds().playSounds(fields(*p_.frRing).sounds, sound::SoundKind::sound, 1);
    j->tramps = true;
    if (!j->initialized) {
        // Only the very first landing is damped.
        if (auto* body = e.other->body()) {
            // Drops the sideways speed and fixes the vertical one, so the first bounce does not
            // depend on how far the figure fell. Later landings keep the speed that physics gives
            // them.
            body->setLinearVelocity(0, firstLandingSpeed);
        }
        j->initialized = true;
    }
    // The limits themselves are excluded: a landing at x 300 flexes the net, one at x 480 hits the
    // firm side and only sounds.
    if (e.other->x > bigBounceMin && e.other->x < bigBounceMax) {
        // The two nets cross-fade for 200 ms, then each callback fades its own net back, so a flex
        // takes about 400 ms.
        c.gradualAlpha({.obj = p_.netUp, .v1 = 0, .dur = 200, .transIndex = fadeSlot, .func = [this] {
                            common().gradualAlpha({.obj = p_.netUp, .v1 = 1, .dur = 200, .transIndex = fadeSlot});
                        }});
        c.gradualAlpha({.obj = p_.netDown, .v1 = 1, .dur = 200, .transIndex = fadeSlot, .func = [this] {
                            common().gradualAlpha({.obj = p_.netDown, .v1 = 0, .dur = 200, .transIndex = fadeSlot});
                        }});
    }
}

void YardScene::toTrampoline(Jumper& j)
{
    if (j.fig && p_.trampoline) {
        common().reorderGroup(p_.trampoline.get(), j.fig.get());
    }
}

bool YardScene::held(const Jumper& j)
{
    const auto* f = j.fig ? common().objects().find(j.fig.get()) : nullptr;
    return f != nullptr && f->isFocus;
}

// A touch takes the child out of the jump, and the release decides what follows: in a standing
// place it settles, elsewhere it gets a jumping body again. While held it has the default filter,
// so dragging it across the ring does not count as a landing.
bool YardScene::onKidTouch(Jumper& kid, const engine::TouchEvent& e)
{
    auto* fig = kid.fig.get();
    if (fig == nullptr) {
        return false;
    }
    auto& c = common();
    const int r = dragPiece(e, {.onBegan = [this, &kid] { rebuildBody(kid, false, kidDamping); }});
    if (e.phase == engine::TouchPhase::began && r != toolkit::DropResult::refused) {
        kid.tramps = false;
        // The low end of the limb pose.
        const std::array<float, 5> pose{kid.minRot[0], kid.maxRot[1], kid.minRot[2], kid.maxRot[3], 0};
        // Turns each limb to its low angle in its own slot, so the five turns run side by side.
        // For the boy the targets are 0, 0, -5, 5 and 0.
        for (std::size_t i = 0; i < kid.limbs.size(); ++i) {
            c.rotateObj({.obj = kid.limbs[i],
                         .v1 = pose[i],
                         .spd = 10,
                         .transIndex = firstLimbSlot + static_cast<int>(i),
                         .parentLvl = 1});
        }
        return true;
    }
    // The end of a touch that the figure did not hold changes nothing.
    if (!released(e) || r == toolkit::DropResult::undecided) {
        return taken(e, r);
    }
    // Until this is set, jumperChecks neither settles the child nor poses its limbs, so the first
    // fall after the build plays out untouched.
    fields(*fig).beenPlacedOnce = true;
    // The girl's first release, while the boy is still hidden, moves the yard on to step 4.
    if (&kid == &p_.girl && p_.boy.fig && !p_.boy.fig->isVisible) {
        advanceYard(4);
    }
    auto& f = fields(*fig);
    if (r == 1 || r == 2) {
        settleFigure(kid, r);
        // Sound 1 stands twice in the list and so comes up more often; a child sent back to jump
        // favours sound 0 in the same way.
        sounds().playSounds(f.sounds, sound::SoundKind::sound, c.randChoose(std::vector<int>{1, 1, 2, 3, 4}));
    } else {
        sounds().playSounds(f.sounds, sound::SoundKind::sound, c.randChoose(std::vector<int>{0, 0, 2, 3, 4}));
        rebuildBody(kid, true, jumpDamping);
        toTrampoline(kid);
    }
    return true;
}

// Puts a child on the ground, either after a drop in a standing place or, with no region, after it
// has fallen off the trampoline. It corrects the height, sorts the child into the yard's depth
// order and starts the head swinging.
void YardScene::settleFigure(Jumper& kid, std::optional<int> region)
{
    auto* fig = kid.fig.get();
    if (fig == nullptr) {
        return;
    }
    auto& c = common();
    // Stops the limb posing, whose cancelAllTrans would cut off the glide started below.
    kid.tramps = false;
    float ty = fig->y;
    // A fallen child still has its jumping body, so it is exchanged here. A dropped one already
    // received the standing body when the touch began.
    if (!region) {
        rebuildBody(kid, false, kidDamping);
        c.checkObjValidPos(fig);
    } else if (fig->x > kid.maxTrampX && fig->y < kid.frontHouseMinY) {
        ty = kid.frontHouseMinY;
    } else if (fig->x < kid.maxTrampX && fig->y > kid.maxYTrampBack && metrics().topEdge > -10) {
        ty = kid.maxYTrampBack;
    }
    // The depth sort must see the height where the child will end, while the glide must start from
    // where it is now. So y is set to the target for the sort and then put back.
    const float was = fig->y;
    fig->y = ty;
    c.reorderGroupMulti(&view(), fig, yardDepthList(), p_.house.get(), toolkit::Place::aft);
    fig->y = was;
    // Right of maxTrampX, a girl dropped at y 200 glides to 285; one dropped at 320 is low enough
    // and does not move.
    if (ty != was) {
        c.moveXY({.obj = fig, .spd = 23, .ease = engine::Ease::inQuad, .transIndex = glideSlot, .y = ty});
    }
    c.rotateLoop({.obj = kid.limbs[4],
                  .v1 = kid.minRot[4],
                  .v2 = kid.maxRot[4],
                  .spd = 2,
                  .transIndex = headSlot,
                  .parentLvl = 1});
}

void YardScene::poseLimbsByHeight(Jumper& kid)
{
    auto* fig = kid.fig.get();
    if (fig == nullptr) {
        return;
    }
    common().cancelAllTrans(fig);
    // Runs from 0 at y 140 or higher up to 1 at y 270 or lower. At y 205 it is 0.5, so the girl's
    // arms stand at 10 and -10 and the boy's legs at 3 and -3.
    const float t = (std::clamp(fig->y, limbTopY, limbLowY) - limbTopY) / (limbLowY - limbTopY);
    // Stops before index 4: the head keeps its angle during a jump.
    for (std::size_t i = 0; i < 4; ++i) {
        auto* limb = kid.limbs[i].get();
        if (limb == nullptr) {
            continue;
        }
        // The left limbs open from their low end to their high end as the
        // child rises; the right ones mirror them.
        const bool left = i == 0 || i == 2;
        const float high = left ? kid.maxRot[i] : kid.minRot[i];
        const float low = left ? kid.minRot[i] : kid.maxRot[i];
        limb->rotation = high + (low - high) * t;
    }
}

// Picks the apples still on the tree that lie within reach sideways and no higher than the
// figure's top. For an apple at (300, 120), a figure at x 380 with its top at 110 gets it, while
// one at x 410 is just too far. The basket is checked once at the end, even if nothing was picked.
void YardScene::pickApplesNear(const Jumper& j)
{
    const auto* fig = j.fig.get();
    AppleSet* set = currentApples_;
    if (fig == nullptr || set == nullptr) {
        return;
    }
    const float top = fig->contentBounds().yMin;
    for (Apple& apple : set->apples) {
        const auto* obj = apple.obj.get();
        if (obj != nullptr && apple.onTree && fig->x > obj->x - appleReach && fig->x < obj->x + appleReach &&
            top <= obj->y) {
            pickApple(apple);
        }
    }
    checkBasketFull();
}

void YardScene::jumperChecks()
{
    // Once its body is active, a figure is moved to the trampoline in the drawing order;
    // hasDropped keeps this from being repeated.
    for (Jumper* j : {&p_.girl, &p_.boy, &p_.dog}) {
        const auto* body = j->fig ? j->fig->body() : nullptr;
        if (body != nullptr && body->isActive() && !j->hasDropped) {
            j->hasDropped = true;
            toTrampoline(*j);
        }
    }
    // True for a figure that was let go at least once, has its jumping body and is not held. It
    // implies that the figure exists, which the code below relies on when reading its y.
    const auto releasedJumper = [this](const Jumper& j) {
        const auto* f = j.fig ? common().objects().find(j.fig.get()) : nullptr;
        return f != nullptr && f->beenPlacedOnce.value_or(false) && j.trampColl && !f->isFocus;
    };
    for (Jumper* kid : {&p_.girl, &p_.boy}) {
        if (!releasedJumper(*kid)) {
            continue;
        }
        // The 15 units of slack make the girl count as fallen below y 300 and the boy below 315.
        // Settling clears trampColl, so the next call does not settle the child again.
        if (kid->fig->y > kid->frontHouseMinY + 15) {
            settleFigure(*kid, std::nullopt);
        } else if (kid->fig->y < kid->pickY) {
            pickApplesNear(*kid);
        }
        // Tested after the settling, which clears tramps, so a child that has just landed on the
        // ground is not posed.
        if (kid->tramps) {
            poseLimbsByHeight(*kid);
        }
    }
    // The dog follows the same rules, but settles through its own method and has no limbs to pose.
    if (releasedJumper(p_.dog)) {
        if (p_.dog.fig->y > p_.dog.frontHouseMinY + 15) {
            settleDog(std::nullopt);
        } else if (p_.dog.fig->y < p_.dog.pickY) {
            pickApplesNear(p_.dog);
        }
    }
    // A held figure can pick apples too. The checks above leave held figures out, so none picks
    // twice in one call.
    for (Jumper* j : {&p_.girl, &p_.boy, &p_.dog}) {
        if (held(*j) && j->fig->y < j->pickY) {
            pickApplesNear(*j);
        }
    }
}

}  // namespace tam::levels::yard
