// The dog: let go on the slide it climbs to the top, and a leftward swipe
// there sends it down in four scripted legs; let go on the ground it settles
// among the swing's frames. Wherever it rests, its head sways and its tail
// wags.

#include "levels/playground/playground_scene.hpp"

namespace tam::levels::playground {

using engine::TouchPhase;

namespace {

// The height the dog comes down to when it is let go above it; from here on down it stays where it
// is.
constexpr float groundY = 360;
constexpr int turnSlot = 2;
// The head turns and bobs at the same time, so it needs two slots.
constexpr int headRotSlot = 3;
constexpr int headMoveSlot = 4;
constexpr int tailSlot = 5;

// One leg of the slide down: where the dog goes, how it turns, how long each takes.
struct SlideLeg {
    engine::Vec2 to;
    float rotation = 0;
    double moveMs = 0;
    double turnMs = 0;
};
// In no leg does the turn last longer than the move, so a turn is over when the next leg asks for
// another one in the same slot. The last leg ends at y 380, below groundY, so no further descent
// follows it.
constexpr std::array<SlideLeg, 4> slideLegs{{
    {{PlaygroundScene::dogSlideTop.x - 40, PlaygroundScene::dogSlideTop.y + 12}, -25, 180, 180},
    {{500, 320}, -35, 1000, 400},
    {{390, 340}, -9, 1000, 800},
    {{375, 380}, 0, 1000, 300},
}};

}  // namespace

// Places the dog 30 below the top edge, gives it a body and sets where it may be dropped. The body
// has a fixed rotation, which leaves turning the dog to the tweens of the slide.
void PlaygroundScene::buildDog()
{
    const auto& m = metrics();
    p_.dog.fig = playgrDog(art());
    auto& dog = *p_.dog.fig.group;
    dog.setPosition(600, m.topEdge + dog.height() / 2 + 30);
    const toolkit::RectPolygon box =
        toolkit::Common::rectContentBounds(dog, {.dxMin = 30, .dxMax = -38, .dyMin = 60, .dyMax = 0});
    engine().physics().addBody(dog, {.fixtures = {{.shape = engine::Polygon{{box.begin(), box.end()}},
                                                   .density = 5,
                                                   .friction = 0.5F,
                                                   .bounce = 0.3F,
                                                   .filter = defaultFilter}},
                                     .isFixedRotation = true,
                                     .linearDamping = 1});
    common().createTransitions(dog);
    // The order of the two regions matters: onDogTouch takes result 1 as the slide and 2 as the
    // ground. The first lies to the right of x 500 and above y 330, the second spans the full
    // width from y 300 down.
    fields(dog).valRegs = toolkit::addValidRegion(toolkit::addValidRegion({}, 500, m.topEdge, m.rightEdge, 330),
                                                  m.leftEdge, 300, m.rightEdge, m.botEdge);
    common().initObject(dog, "dog");
    hold(p_.dog.fig.group);
}

// The slide phase decides what a touch may do. With none the dog can be dragged; while it climbs
// or slides, touches are swallowed; at the top a leftward swipe sends it down. The phases run
// none, climbing, top, sliding and back to none.
bool PlaygroundScene::onDogTouch(const engine::TouchEvent& e)
{
    auto* dog = p_.dog.fig.group.get();
    if (dog == nullptr) {
        return false;
    }
    Dog& d = p_.dog;
    if (d.slidePhase == SlidePhase::top) {
        // The exact comparison holds because the climb ends on these very coordinates. Anywhere
        // else the touch is swallowed.
        if (dog->x != dogSlideTop.x || dog->y != dogSlideTop.y) {
            return true;
        }
        if (e.phase == TouchPhase::began) {
            d.pressX = e.pos.x;
            engine().touches().setFocus(*dog, e.id);
        } else if (e.phase == TouchPhase::moved && d.pressX && e.pos.x < *d.pressX) {
            advance();
            dogSlideDown();
        }
        return true;
    }
    if (d.slidePhase != SlidePhase::none) {
        return true;
    }
    const int r = dragPiece(e);
    if (!released(e)) {
        return taken(e, r);
    }
    if (r == 1) {
        // Set before the climb begins, so that touches on the way up no longer reach the drag
        // code.
        d.slidePhase = SlidePhase::climbing;
        startDogLoops();
        // The time follows from the distance, so the dog climbs at walkSpeed from wherever it was
        // dropped.
        const double ms = common().setDuration(dog->x, dog->y, dogSlideTop.x, dogSlideTop.y, walkSpeed);
        common().storeTrans(*dog, moveSlot,
                            engine().tweens().to(*dog, {.x = dogSlideTop.x,
                                                        .y = dogSlideTop.y,
                                                        .time = ms,
                                                        .ease = engine::Ease::inQuad,
                                                        .onComplete = [this](engine::Object& obj) {
                                                            if (p_.dog.slidePhase != SlidePhase::climbing) {
                                                                return;
                                                            }
                                                            p_.dog.slidePhase = SlidePhase::top;
                                                            // At the top the dog goes just before the slide's
                                                            // front part in the view, so that part is drawn over
                                                            // it on the way down.
                                                            common().reorderGroup(&view(), &obj, p_.slideFront.get(),
                                                                                  toolkit::Place::bef);
                                                        }}));
        playSlideSound(1);
        advance();
    } else if (r == 2) {
        dogToGround();
    }
    return true;
}

// Brings the dog straight down to groundY and then settles it. Reached both from a drop on the
// ground and from the end of the slide.
void PlaygroundScene::dogToGround()
{
    auto* dog = p_.dog.fig.group.get();
    if (dog == nullptr) {
        return;
    }
    // May run at the end of a tween, so it fetches the dog again instead of keeping the pointer
    // from above.
    auto settle = [this] {
        auto* d = p_.dog.fig.group.get();
        if (d == nullptr) {
            return;
        }
        common().reorderGroupMulti(&view(), d, swingDepthList_);
        startDogLoops();
        advance();
    };
    // A dog at 380 settles at once; one at 320 first goes down 40 units with its x unchanged.
    if (dog->y >= groundY) {
        settle();
        return;
    }
    const double ms = common().setDuration(dog->x, dog->y, dog->x, groundY, walkSpeed);
    common().storeTrans(
        *dog, moveSlot,
        engine().tweens().to(
            *dog, {.y = groundY, .time = ms, .ease = engine::Ease::inQuad, .onComplete = [settle](engine::Object&) {
                       settle();
                   }}));
}

// Starts the idle loops of head and tail, or none at all if either is gone.
void PlaygroundScene::startDogLoops()
{
    auto* head = p_.dog.fig.head.get();
    auto* tail = p_.dog.fig.tail.get();
    if (head == nullptr || tail == nullptr) {
        return;
    }
    // The bob is measured from the stored rest height, not from the head's present y, so starting
    // the loops again does not make the head drift. A rest y of -60 gives -63 to -57.
    const double headY = p_.dog.fig.headY;
    common().rotateLoop({.obj = head, .v1 = -6, .v2 = 6, .spd = 1.3, .transIndex = headRotSlot, .parentLvl = 1});
    common().moveYLoop(
        {.obj = head, .v1 = headY - 3, .v2 = headY + 3, .spd = 1.3, .transIndex = headMoveSlot, .parentLvl = 1});
    common().rotateLoop({.obj = tail, .v1 = 10, .v2 = -15, .spd = 4, .transIndex = tailSlot, .parentLvl = 1});
}

void PlaygroundScene::dogSlideDown()
{
    // The phase changes before the first leg, which shuts out touches until endDogSlide clears it.
    p_.dog.slidePhase = SlidePhase::sliding;
    playSlideSound(2);
    slideLeg(0);
}

// Each leg starts when the one before it ends, while the dog is there.
void PlaygroundScene::slideLeg(std::size_t i)
{
    auto* dog = p_.dog.fig.group.get();
    if (dog == nullptr) {
        return;
    }
    // The end of the chain: after legs 0 to 3 the last completion calls in with 4.
    if (i == slideLegs.size()) {
        endDogSlide();
        return;
    }
    const SlideLeg& l = slideLegs[i];
    engine::TweenParams move{.x = l.to.x,
                             .y = l.to.y,
                             .time = l.moveMs,
                             .ease = engine::Ease::inQuad,
                             .onComplete = [this, i](engine::Object&) { slideLeg(i + 1); }};
    // In the first leg move and turn both take 180 ms, so one tween does both. Later turns are
    // shorter than their moves and get a tween of their own.
    if (i == 0) {
        move.rotation = l.rotation;
    } else {
        common().rotateObj(
            {.obj = dog, .v1 = l.rotation, .dur = l.turnMs, .ease = engine::Ease::inQuad, .transIndex = turnSlot});
    }
    common().storeTrans(*dog, moveSlot, engine().tweens().to(*dog, move));
}

void PlaygroundScene::endDogSlide()
{
    auto* dog = p_.dog.fig.group.get();
    // Cleared before the check on the dog, so the phase does not stay at sliding when the dog is
    // gone.
    p_.dog.slidePhase = SlidePhase::none;
    if (dog == nullptr) {
        return;
    }
    // Empties the move slot before dogToGround, which may file a new descent there.
    common().cancelTrans(*dog, moveSlot);
    playSlideSound(3);
    common().rotateObj({.obj = dog, .v1 = 0, .dur = 300, .ease = engine::Ease::inQuad, .transIndex = turnSlot});
    dogToGround();
}

}  // namespace tam::levels::playground
