// The swing: a chain on one pivot at the top of the A-frame, and a seat
// welded to its end, swinging from the start. A child let go by the swing
// walks to the seat and sits; dragged and let go beyond 8 degrees it has
// swung; a downward flick, a swing far to the right or the other child
// coming gets it off.

#include "levels/frame/touch_rects.hpp"
#include "levels/playground/playground_scene.hpp"

namespace tam::levels::playground {

using engine::TouchPhase;

namespace {

// The chain turns about the top of this circle, not its centre, so a new radius also moves the
// pivot (see buildSwing).
constexpr float hangRadius = 15;
constexpr float chainHeight = chainRings * ringH;
constexpr float heldStill = 1;  // degrees either way while a child walks to the seat
// Sideways play allowed in a downward flick: pressed at x 300 and let go at 320 still counts, let
// go at 330 does not.
constexpr float flickWidth = 25;
constexpr float startPush = 1000;  // newtons, once, at create

}  // namespace

// Builds from the top down, since each step uses the one before: the circle gives the pivot, the
// pivot places the chain, and the chain's lower end places the seat. Each pair of bodies is in
// position before the joint between them is made.
void PlaygroundScene::buildSwing()
{
    auto& physics = engine().physics();
    p_.swingBack = hold(playgrSwingBack(art()));
    auto front = playgrSwingFront(art());
    // The nine areas follow the frame's legs in an upside-down V, from (-141, 139.6) up to (6.45,
    // -167.6) and down to (157, 139). onSwingTouch tests against them, so a touch in the open
    // middle of the picture is refused.
    fields(*front).includeRects = touchRects(engine(), *front,
                                             {{-141, 139.6F, 80, 100},
                                              {-109, 52, 70, 76},
                                              {-71, -23.5F, 70, 76},
                                              {-40, -99.25F, 70, 76},
                                              {6.45F, -167.6F, 98.9F, 62},
                                              {45, -99.25F, 70, 76},
                                              {87, -23.59F, 70, 76},
                                              {117, 52, 70, 76},
                                              {157, 139, 70, 100}});
    p_.swingFront = hold(front);

    // The pivot is the top of a small static circle under the frame's cap.
    auto hang = engine().newRect(2 * hangRadius, 2 * hangRadius);
    // The circle is nothing but a fixed anchor for the joint.
    hang->isVisible = false;
    hang->setPosition(front->x - 2, front->y - front->height() / 2 + 28);
    physics.addBody(*hang, {.type = engine::BodyType::staticBody,
                            .fixtures = {{.shape = engine::Circle{.radius = hangRadius},
                                          .density = 6,
                                          .friction = 0.5F,
                                          .bounce = 0,
                                          .filter = swingFilter}}});
    p_.swingHang = hold(hang);
    const engine::Vec2 pivot{hang->x, hang->y - hangRadius};

    auto chain = playgrChain(art());
    chain->setPosition(pivot.x - ringW / 2, pivot.y);
    physics.addBody(*chain, {.fixtures = {{.shape = engine::Box{.width = ringW, .height = chainHeight},
                                           .density = 2,
                                           .friction = 0.5F,
                                           .bounce = 0,
                                           .filter = swingFilter}},
                             .angularDamping = 0.8F});
    common().createTransitions(*chain);
    p_.chain = hold(chain);
    // The joint starts with the full range. walkToSwing narrows it through setSwingLimits and
    // sitDown opens it again.
    p_.pivot = physics.addPivotJoint(
        *hang->body(), *chain->body(),
        {.x = pivot.x, .y = pivot.y, .isLimitEnabled = true, .lowerAngle = -swingLimit, .upperAngle = swingLimit});

    auto seat = playgrSwingSeat(art());
    // Worked out while the chain hangs straight down. walkToSwing uses it later to put the seat
    // back and to aim the child's walk, so it must not follow the moving seat.
    p_.seatRest = {pivot.x, chain->y + chainHeight};
    seat->setPosition(p_.seatRest.x, p_.seatRest.y);
    physics.addBody(
        *seat,
        {.fixtures = {
             {.shape = engine::ObjectRect{}, .density = 6, .friction = 0.2F, .bounce = 0, .filter = swingFilter}}});
    common().createTransitions(*seat);
    p_.seatWeld = physics.addWeldJoint(*chain->body(), *seat->body(), {.x = p_.seatRest.x, .y = p_.seatRest.y});
    // It swings, empty, from the start.
    seat->body()->applyForce(startPush, 0, seat->x, seat->y);
    p_.seat = hold(seat);
}

// Sets the same limit on both sides, in degrees: 1 lets the chain turn from -1 to 1. Without a
// joint nothing happens.
void PlaygroundScene::setSwingLimits(float limit)
{
    if (auto* pivot = p_.pivot.get()) {
        pivot->setLimits(true, -limit, limit);
    }
}

bool PlaygroundScene::onSwingTouch(const engine::TouchEvent& e)
{
    if (e.phase != TouchPhase::began) {
        return true;
    }
    // The area test is for the front picture alone; a touch that begins on another target goes
    // straight on to the word.
    if (e.target == p_.swingFront.get()) {
        const auto& areas = fields(*e.target).includeRects;
        if (!toolkit::Common::touchableArea(e.pos.x, e.pos.y, areas ? &*areas : nullptr, nullptr)) {
            return false;
        }
    }
    if (auto* chain = p_.chain.get()) {
        sounds().playSounds(fields(*chain).sounds, sound::SoundKind::word);
    }
    return true;
}

// Plays the word on the press and drags the swing by its seat. At the limit further moves are
// dropped, so the finger can't pull against the joint, but the press and the release still reach
// onTouchDrag so that a drag is both opened and closed.
bool PlaygroundScene::onSeatTouch(const engine::TouchEvent& e)
{
    if (e.phase == TouchPhase::moved) {
        if (std::abs(swingAngle()) < swingLimit) {
            common().onTouchDrag(e);
        }
        return true;
    }
    if (e.phase == TouchPhase::began) {
        if (auto* chain = p_.chain.get()) {
            sounds().playSounds(fields(*chain).sounds, sound::SoundKind::word);
        }
    }
    common().onTouchDrag(e);
    return true;
}

// Starts the first half of getting on: the swing is stopped, the child walks to it, and sitDown
// does the rest when the walk ends. It does nothing unless the child's two figures, the seat and
// the chain all exist.
void PlaygroundScene::walkToSwing(Kid& kid)
{
    auto* fig = kid.fig.get();
    auto* seat = p_.seat.get();
    auto* chain = p_.chain.get();
    auto* swingFig = kid.swingFig.get();
    if (fig == nullptr || seat == nullptr || chain == nullptr || swingFig == nullptr) {
        return;
    }
    Kid& other = otherKid(kid);
    // One child at a time. The flag is set as soon as a walk starts, so this also turns back
    // another child who hasn't reached the seat yet.
    if (other.isOnSwing) {
        leaveSwing(other);
    }
    kid.isOnSwing = true;
    setSwingLimits(heldStill);
    // Held nearly still, hanging straight down, while the child comes.
    chain->rotation = 0;
    seat->rotation = 0;
    // Straightening the seat doesn't move it, and in mid-swing it is off to one side, so its
    // position is put back as well.
    seat->setPosition(p_.seatRest.x, p_.seatRest.y);
    for (auto* part : {static_cast<engine::Object*>(chain), static_cast<engine::Object*>(seat)}) {
        if (auto* body = part->body()) {
            // Resetting the rotation leaves the momentum. Both welded bodies must lose it, or one
            // would drag the other off again.
            body->setLinearVelocity(0, 0);
            body->setAngularVelocity(0);
        }
    }
    // With a seat 20 high and a seated figure 150 high, the point is 10 + 50 - 13 = 47 above the
    // seat's resting point. The same point becomes the anchor of the seat weld.
    const engine::Vec2 target{p_.seatRest.x, p_.seatRest.y - seat->height() / 2 - swingFig->height() / 3 + 13};
    const double ms = common().setDuration(fig->x, fig->y, target.x, target.y, walkSpeed);
    // The figure may be gone by the time the walk ends, so the callback asks the handle rather
    // than keeping a bare pointer.
    engine::Handle<engine::Object> handle(fig->shared());
    common().storeTrans(*fig, moveSlot,
                        engine().tweens().to(*fig, {.x = target.x,
                                                    .y = target.y,
                                                    .time = ms,
                                                    .ease = engine::Ease::inQuad,
                                                    .onComplete = [this, &kid, handle, target](engine::Object&) {
                                                        // leaveSwing clears isOnSwing, so a child turned
                                                        // back on the way doesn't sit down. The Kid itself
                                                        // is captured by reference and has to outlive the
                                                        // tween.
                                                        if (handle.get() != nullptr && kid.isOnSwing) {
                                                            sitDown(kid, target);
                                                        }
                                                    }}));
    playChainSound(1);
}

// Swaps the walking figure for the seated one and fastens that to the swing. Until the welds are
// made the chain stays within the narrow limits set by walkToSwing.
void PlaygroundScene::sitDown(Kid& kid, engine::Vec2 at)
{
    auto* fig = kid.fig.get();
    auto* swingFig = kid.swingFig.get();
    auto* seat = p_.seat.get();
    auto* chain = p_.chain.get();
    if (fig == nullptr || swingFig == nullptr || seat == nullptr || chain == nullptr) {
        return;
    }
    if (auto* body = fig->body()) {
        // The walking figure is merely faded out, so without this its body would go on colliding
        // unseen.
        body->setActive(false);
    }
    fade(*fig, 0, fadeOutSlot);
    // The seated figure takes over the spot and stands upright before its body is woken and
    // welded, as the welds hold it in the pose it has then.
    swingFig->setPosition(fig->x, fig->y);
    swingFig->rotation = 0;
    if (auto* body = swingFig->body()) {
        body->setActive(true);
    }
    fade(*swingFig, 1, moveSlot);
    // In front of the chain, holding it, and behind the near frame.
    common().reorderGroup(&view(), swingFig, p_.swingFront.get(), toolkit::Place::bef);
    auto& physics = engine().physics();
    // Two welds, to the seat and to the chain, make the child turn with both. leaveSwing has to
    // remove the two of them.
    kid.seatWeld = physics.addWeldJoint(*seat->body(), *swingFig->body(), {.x = at.x, .y = at.y});
    kid.chainWeld = physics.addWeldJoint(*chain->body(), *swingFig->body(), {.x = chain->x, .y = chain->y});
    // Opened after the welding, so the swing can't move off before the child is fixed to it.
    setSwingLimits(swingLimit);
    if (auto* body = chain->body()) {
        // Less than the 0.8 set in buildSwing, so the swing dies down more slowly with a child on
        // it.
        body->setAngularDamping(0.5F);
    }
    advance();
}

// Drags the seated child and decides on release. A flick is tested first and gets the child off
// without counting; otherwise the angle decides whether it has swung and whether it gets off.
bool PlaygroundScene::onSwingKidTouch(Kid& kid, const engine::TouchEvent& e)
{
    if (e.phase == TouchPhase::moved) {
        if (std::abs(swingAngle()) < swingLimit) {
            common().onTouchDrag(e, {.keepTransitions = true});
        }
        return true;
    }
    if (e.phase == TouchPhase::began) {
        kid.swingPress = e.pos;
    }
    common().onTouchDrag(e, {.keepTransitions = true});
    if (!released(e)) {
        return true;
    }
    // Larger y is lower on the screen. Pressed at (400, 200) and let go at (415, 260) is a flick:
    // 60 down and 15 across, under the 25 allowed.
    if (kid.swingPress && e.pos.y > kid.swingPress->y && std::abs(kid.swingPress->x - e.pos.x) < flickWidth) {
        leaveSwing(kid);
        return true;
    }
    const float angle = swingAngle();
    if (angle > swingCounts || angle < -swingCounts) {
        countSwing(kid);
        // The right side has the negative angles, hence the less-than. The test sits inside the
        // counted branch, so a child thrown off this way has had its swing counted first.
        if (angle < swingDismount) {
            leaveSwing(kid);
        }
    }
    return true;
}

// The level needs the swing and the slide used and both children to have played. If one child did
// both, the other is still missing and nothing is completed yet. Once the conditions hold, each
// further counted swing calls levelCompleted again.
void PlaygroundScene::countSwing(Kid& kid)
{
    p_.swingUsed = true;
    kid.playedAtLeastOnce = true;
    if (p_.slideUsed && otherKid(kid).playedAtLeastOnce) {
        levelCompleted();
    }
}

// Undoes sitDown, and also serves for a child still walking to the seat.
void PlaygroundScene::leaveSwing(Kid& kid)
{
    // Cleared before the null test, so that a walk ending later finds it false even if the rest is
    // skipped.
    kid.isOnSwing = false;
    auto* swingFig = kid.swingFig.get();
    auto* fig = kid.fig.get();
    if (swingFig == nullptr || fig == nullptr) {
        return;
    }
    auto& physics = engine().physics();
    // The joints go before the seated body is put to sleep, and the handles are emptied so that
    // the next sitDown starts afresh.
    physics.removeJoint(engine::Handle<engine::Joint>(kid.seatWeld));
    physics.removeJoint(engine::Handle<engine::Joint>(kid.chainWeld));
    kid.seatWeld = {};
    kid.chainWeld = {};
    swingFig->rotation = 0;
    if (auto* body = swingFig->body()) {
        body->setActive(false);
    }
    fade(*swingFig, 0, moveSlot);
    // One still on its way to the seat stops walking there.
    common().cancelTrans(*fig, moveSlot);
    standUp(kid, *swingFig);
    fade(*fig, 1, fadeOutSlot);
    if (auto* body = fig->body()) {
        // Sends the child off to the right, and the zero clears any speed up or down.
        body->setLinearVelocity(100, 0);
    }
    playChainSound(2);
}

}  // namespace tam::levels::playground
