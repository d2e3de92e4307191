// The slide and the children. A child let go on the slide climbs to the top,
// where a seated figure takes its place; a leftward swipe sends it down the
// chute, and the foot stops it; another swipe there, or someone else coming,
// makes it step off. Each frame the queue makes room for whoever climbs.

#include "levels/frame/touch_rects.hpp"
#include "levels/playground/playground_scene.hpp"
#include "levels/playground/shapes.hpp"

namespace tam::levels::playground {

using engine::TouchPhase;
using toolkit::DropResult;

namespace {

// The lower edge of the region in which a child let go starts to climb; it reaches up to the
// screen's top.
constexpr float slideRegionTop = 330;
// Negative x is to the left, the way the chute runs.
constexpr float pushDown = -100;     // units a second, down the chute
constexpr float stepOffPush = -500;  // newtons, for one step

}  // namespace

void PlaygroundScene::buildSlide()
{
    // The back comes first, because the front is placed from its position.
    p_.slideBack = hold(playgrSlideBack(art()));
    auto front = playgrSlideFront(art(), p_.slideBack->position());
    // Rectangles in the front's own coordinates that follow its parts. onSlideTouch turns down a
    // touch that begins outside them, so the empty corners of the picture do not answer as the
    // slide.
    fields(*front).includeRects = touchRects(engine(), *front,
                                             {{-124, 77.5F, 120, 65},
                                              {-82.5F, 32, 95, 26},
                                              {-57.5F, 6, 95, 26},
                                              {-22.5F, -31.5F, 95, 53},
                                              {44.9F, -81, 129.8F, 50},
                                              {105.3F, -19.27F, 64.7F, 83.45F},
                                              {137.6F, 66.3F, 64.6F, 87.85F}});
    fields(*front).myName = "slide";
    // Two bodies meet only if each one's mask has the other's category. The slide is 16 with mask
    // 4, a child seated on it 4 with mask 17, which is 16 + 1, so these two meet; whatever lacks
    // category 4 passes through the slide.
    engine().physics().addBody(
        *front, {.type = engine::BodyType::staticBody, .fixtures = bodyAboutOrigin(*front, "slide", slideFilter)});
    p_.slideFront = hold(front);
}

void PlaygroundScene::buildKids()
{
    auto& c = common();
    const auto& m = metrics();
    // A seated figure: the body sitting, the head on its neck. It shows only
    // by fading in, never by the sequencer.
    auto seated = [&](bool girl, engine::Vec2 headAt, bool mirrored, const char* shape, engine::CollisionFilter filter,
                      const char* name) {
        auto group = engine().newGroup();
        auto body = girl ? art().shared("playgr_girlsit.png", 125, 148) : art().shared("playgr_boysit.png", 118, 150);
        body->setPosition(girl ? 32 : 20, girl ? 48 : 52);
        group->insert(body);
        toolkit::HeadFigure head = girl ? c.girlHead() : c.boyHead();
        head.group->setPosition(headAt.x, headAt.y);
        // The whole group is mirrored further down, so flipping the girl's head here cancels out
        // and it keeps its own facing. The boy's head turns with his body.
        if (girl && mirrored) {
            head.group->xScale = -1;
        }
        group->insert(head.group);
        if (mirrored) {
            group->xScale = -1;
        }
        // Both seated figures start at the swing's seat; climb() moves the one for the slide to
        // the top before it is shown.
        group->setPosition(p_.seatRest.x, p_.seatRest.y);
        // The filter tells the two kinds apart. On the slide a figure may not rotate, so it keeps
        // its pose down the chute; on the swing it is free to turn.
        const bool onSlide = filter.categoryBits == slideKidFilter.categoryBits;
        engine().physics().addBody(*group, {.fixtures = bodyAboutOrigin(*group, shape, filter),
                                            .isFixedRotation = onSlide,
                                            .linearDamping = onSlide ? 0.5F : 0,
                                            .angularDamping = onSlide ? 0 : 0.3F});
        c.createTransitions(*group);
        c.initObject(*group, name);
        // Stays after initObject so that it has the last word on visibility; the alpha of 0 is
        // what hides the figure.
        group->isVisible = true;
        group->alpha = 0;
        return hold(group);
    };
    auto standing = [&](toolkit::StandingFigure fig, const char* name) {
        auto& g = *fig.group;
        g.setPosition(550, m.topEdge + g.height() / 2 + 5);
        engine().physics().addBody(
            g, {.fixtures = bodyAboutOrigin(g, name, defaultFilter), .isFixedRotation = true, .linearDamping = 1});
        c.createTransitions(g);
        // The order gives onKidTouch its numbers: region 1 is the slide, region 2 the swing. A
        // child let go at (650, 200) climbs, one at (100, 300) walks to the seat.
        fields(g).valRegs = toolkit::addValidRegion(
            toolkit::addValidRegion({}, 600, m.topEdge, m.rightEdge, slideRegionTop), m.leftEdge, 230, 240, 360);
        c.initObject(g, name);
        return hold(fig.group);
    };
    // This assignment replaces the whole Kid, so fig has to be set after it. Each child has its
    // own climbTarget, as the two seated figures differ in shape.
    p_.boy = {.slideFig = seated(false, {-9, -32}, true, "boySlide", slideKidFilter, "boySlide"),
              .swingFig = seated(false, {-5, -34}, false, "boySwing", swingFilter, "boySwing"),
              .climbTarget = {665, 158}};
    p_.boy.fig = standing(c.boyStand(), "boy");
    p_.girl = {.slideFig = seated(true, {2, -16}, true, "girlSlide", slideKidFilter, "girlSlide"),
               .swingFig = seated(true, {-1, -21}, false, "girlSwing", swingFilter, "girlSwing"),
               .girl = true,
               .climbTarget = {670, 175}};
    p_.girl.fig = standing(c.girlStand(), "girl");
}

bool PlaygroundScene::onSlideTouch(const engine::TouchEvent& e)
{
    // Only the start of a touch can play the word; later phases are simply claimed.
    if (e.phase != TouchPhase::began) {
        return true;
    }
    auto* front = p_.slideFront.get();
    const auto& areas = fields(*front).includeRects;
    // Answering false leaves the touch unclaimed when it begins beside the slide's areas.
    if (!toolkit::Common::touchableArea(e.pos.x, e.pos.y, areas ? &*areas : nullptr, nullptr)) {
        return false;
    }
    sounds().playSounds(fields(*front).sounds, sound::SoundKind::word);
    return true;
}

bool PlaygroundScene::onKidTouch(Kid& kid, const engine::TouchEvent& e)
{
    auto* fig = kid.fig.get();
    if (fig == nullptr) {
        return false;
    }
    // Transitions are kept so that a fade still running on the figure can finish; only the walk in
    // moveSlot is stopped, by hand, below.
    const int r = dragPiece(e, {.keepTransitions = true});
    if (e.phase == TouchPhase::began) {
        if (r == DropResult::refused) {
            return false;
        }
        // A climb or a walk to the seat stops where it is.
        common().cancelTrans(*fig, moveSlot);
        // One not yet seated gets off the swing's way, and the swing is free.
        if (kid.isOnSwing && !kid.seatWeld) {
            kid.isOnSwing = false;
            setSwingLimits(swingLimit);
        }
        return true;
    }
    if (!released(e)) {
        return true;
    }
    if (r == 1 || r == 2) {
        sounds().playSounds(fields(*fig).sounds, sound::SoundKind::sound,
                            common().randChoose(std::vector<int>{1, 2, 3}), 5);
    }
    if (r == 1) {
        climb(kid);
    } else if (r == 2) {
        walkToSwing(kid);
    } else {
        // Let go outside both regions, the child neither climbs nor walks, and its body is
        // switched on.
        fields(*fig).corrPos = false;
        if (auto* body = fig->body()) {
            body->setActive(true);
        }
    }
    return true;
}

void PlaygroundScene::climb(Kid& kid)
{
    auto* fig = kid.fig.get();
    auto* seated = kid.slideFig.get();
    if (fig == nullptr || seated == nullptr) {
        return;
    }
    // Set at the start of the walk, not on arrival, so that the queue makes room at once: a child
    // waiting at the top is sent off in the next frame.
    kid.slidePhase = SlidePhase::climbing;
    // Moved now, while still unseen, because slideQueue already watches this figure during the
    // climb. Left at the foot after an earlier ride, it would be taken for a child that has
    // arrived there.
    seated->setPosition(kid.climbTarget.x, kid.climbTarget.y);
    // At 22 units per 100 ms, a climb of 220 units takes a second.
    const double ms = common().setDuration(fig->x, fig->y, kid.climbTarget.x, kid.climbTarget.y, walkSpeed);
    // The tween ends much later, so the callback holds a handle it can check rather than a bare
    // pointer.
    engine::Handle<engine::Object> handle(fig->shared());
    common().storeTrans(*fig, moveSlot,
                        engine().tweens().to(*fig, {.x = kid.climbTarget.x,
                                                    .y = kid.climbTarget.y,
                                                    .time = ms,
                                                    .ease = engine::Ease::inQuad,
                                                    .onComplete = [this, &kid, handle](engine::Object&) {
                                                        // If either figure is gone, or the child is no
                                                        // longer climbing, the arrival changes nothing.
                                                        auto* standing = handle.get();
                                                        auto* seat = kid.slideFig.get();
                                                        if (standing == nullptr || seat == nullptr ||
                                                            kid.slidePhase != SlidePhase::climbing) {
                                                            return;
                                                        }
                                                        kid.slidePhase = SlidePhase::top;
                                                        // The standing figure stays at the top while it
                                                        // fades, and its body must not go on moving or
                                                        // colliding there; standUp() switches it on again.
                                                        if (auto* body = standing->body()) {
                                                            body->setActive(false);
                                                        }
                                                        fade(*standing, 0, fadeOutSlot);
                                                        if (auto* body = seat->body()) {
                                                            // The body may still carry speed from its last ride,
                                                            // so it is stopped as it is switched on and the
                                                            // child waits at the top.
                                                            body->setActive(true);
                                                            body->setLinearVelocity(0, 0);
                                                        }
                                                        fade(*seat, 1, moveSlot);
                                                        // Just below the front, so the child sits between
                                                        // the slide's two halves.
                                                        common().reorderGroup(&view(), seat, p_.slideFront.get(),
                                                                              toolkit::Place::bef);
                                                        // The step moves on only when the child has reached
                                                        // the top, not when it is let go.
                                                        advance();
                                                    }}));
    // Heard as the climb starts; the callback above runs only once the tween is done.
    playSlideSound(1);
}

bool PlaygroundScene::onSlideKidTouch(Kid& kid, const engine::TouchEvent& e)
{
    auto* seated = kid.slideFig.get();
    if (seated == nullptr) {
        return false;
    }
    if (e.phase == TouchPhase::began) {
        // Zero stands for no reference yet, so each new touch measures its swipe afresh.
        kid.slideMouseX = 0;
        // The swipe is the figure's until the finger lifts, wherever it goes.
        engine().touches().setFocus(*seated, e.id);
    } else if (e.phase == TouchPhase::moved) {
        // The first move only sets the reference, and a later one to its left acts. With moves at
        // 640, 650 and 638, the third one does. While the child is sliding nothing happens, but a
        // finger still moving there when it reaches the foot makes it step off.
        if (kid.slideMouseX == 0) {
            kid.slideMouseX = e.pos.x;
        } else if (e.pos.x < kid.slideMouseX) {
            if (kid.slidePhase == SlidePhase::top) {
                startSlide(kid);
            } else if (kid.slidePhase == SlidePhase::bottom) {
                leaveSlide(kid);
            }
        }
    }
    return true;
}

void PlaygroundScene::startSlide(Kid& kid)
{
    // Besides a swipe, the queue calls this too, so a child sent down to make room also counts as
    // having played.
    kid.slidePhase = SlidePhase::sliding;
    if (auto* body = kid.slideFig ? kid.slideFig->body() : nullptr) {
        body->setLinearVelocity(pushDown, 0);
    }
    playSlideSound(2);
    p_.slideUsed = true;
    kid.playedAtLeastOnce = true;
    // The slide and this child were marked just above, so only the swing and the other child are
    // left to check. If the boy has already had his swing, the girl's first ride completes the
    // level.
    if (p_.swingUsed && otherKid(kid).playedAtLeastOnce) {
        levelCompleted();
    }
}

void PlaygroundScene::leaveSlide(Kid& kid)
{
    // Cleared before the checks, so the queue lets go of the child even if a figure is gone.
    kid.slidePhase = SlidePhase::none;
    auto* seated = kid.slideFig.get();
    auto* fig = kid.fig.get();
    if (seated == nullptr || fig == nullptr) {
        return;
    }
    if (auto* body = seated->body()) {
        body->setActive(false);
    }
    fade(*seated, 0, moveSlot);
    // Needs the seated figure's position, and switches on the standing body that the push below
    // acts on.
    standUp(kid, *seated);
    if (auto* body = fig->body()) {
        // Pushes to the left, away from the foot. The force lasts one step, and the body's linear
        // damping then slows the child down.
        body->applyForce(stepOffPush, 0, fig->x, fig->y);
    }
    // The standing figure fades on this slot both in and out, never on moveSlot. Grabbing the
    // child cancels moveSlot, and would otherwise leave it half faded.
    fade(*fig, 1, fadeOutSlot);
    playSlideSound(3);
}

void PlaygroundScene::slideQueue(Kid& kid)
{
    auto* seated = kid.slideFig.get();
    auto* front = p_.slideFront.get();
    if (seated == nullptr || front == nullptr) {
        return;
    }
    // A body at rest sleeps, and then reads a velocity of exactly zero.
    const auto* body = seated->body();
    // A figure without a body counts as being at rest.
    const engine::Vec2 v = body != nullptr ? body->linearVelocity() : engine::Vec2{};
    // Both tests are needed: a child waiting at the top is at rest too, but its lower edge is
    // still above the front's middle line, while one in mid-slide may be low enough but still
    // moves.
    if (v.x == 0 && v.y == 0 && seated->y + seated->height() / 2 > front->y) {
        kid.slidePhase = SlidePhase::bottom;
    }
    const Kid& other = otherKid(kid);
    const bool dogComing = nearSlide(p_.dog.slidePhase);
    if (kid.slidePhase == SlidePhase::top) {
        // With two others coming, the child gives up its place at the top; with one, it slides
        // down to make room. If the boy steps off like this while the girl climbs and the dog is
        // still near, she later finds only the dog and slides.
        if (dogComing && nearSlide(other.slidePhase)) {
            leaveSlide(kid);
        } else if (dogComing || nearSlide(other.slidePhase)) {
            startSlide(kid);
        }
    } else if (kid.slidePhase == SlidePhase::bottom) {
        // At the foot a child gives way to the other one in whatever phase that is, but to the dog
        // only while it climbs or waits at the top. With the boy at the foot, letting the girl go
        // on the slide makes him step off in the next frame.
        if (dogComing || other.slidePhase != SlidePhase::none) {
            leaveSlide(kid);
        }
    }
}

}  // namespace tam::levels::playground
