// The duck game: ducks stand stacked on a box at the foot of the tent and
// the child throws a ball at them. Once every duck of the round has left the
// box the round is won: praise, the children cheer, a star lights up, a gift
// box spins to the middle of the fair and turns into a toy that drops into
// the basket. Five rounds of 3, 6, 6, 7 and 8 ducks bring the five toys; the
// fifth toy's landing completes the level, and the rounds go on without toys.

#include "levels/frame/bodies.hpp"
#include "levels/theme_park/shapes.hpp"
#include "levels/theme_park/theme_park_scene.hpp"

namespace tam::levels::theme_park {

namespace {

// The size of the picture that Figures::duck builds. placeDuckForRound works out the columns and
// the rows from these two numbers, so a duck picture of another size needs both places changed.
constexpr float duckW = 61;
constexpr float duckH = 63;
// Half of the 90 by 90 picture that buildGame puts in the ball's group, so the body's circle has
// the picture's width.
constexpr float ballRadius = 45;
constexpr float ballDamping = 0.2F;
constexpr engine::Vec2 ballStart{474, 95};
constexpr engine::Vec2 handOverSpot{200, 300};
constexpr engine::Vec2 toySpot{800.0F / 2 + 80, 480.0F / 2 + 40};  // where the gift turns into its toy
// Where the demonstration ball stops before it is pushed. The same x is handed to applyForce, so
// the push goes through the ball's middle.
constexpr float kickX = 250;
constexpr engine::Vec2 kickForce{2500, -100};
constexpr double kickSpeed = 45;
constexpr double handOverSpeed = 40;
constexpr double asideSpeedAfterReward = 22;
constexpr double asideSpeedAfterToy = 18;
constexpr double toySpeed = 18;
constexpr double jumpSpeed = 18;
constexpr double kickResetDelay = 2500;
constexpr double girlCheerDelay = 200;
constexpr double duckFadeIn = 500;
constexpr double duckFadeOut = 1000;
constexpr double starFadeIn = 1000;
constexpr double giftFlight = 1450;
constexpr double giftTurn = 1080;  // three turns on its way
constexpr double giftToToy = 500;
// checkDucksDown measures the ducks on one call in ten, since comparing bounds on every call is
// not needed to notice a fallen duck.
constexpr int downCheckEvery = 10;
constexpr float offBoxMargin = 10;  // a duck counts down once this far below the box's top

// Slots.
constexpr int moveSlot = 1;     // the ball's, a duck's, the toys' group's, a child's jump
constexpr int giftFlySlot = 1;  // on the gift-box group
constexpr int giftTurnSlot = 2;
constexpr int giftFadeSlot = 3;
constexpr int toyFadeSlot = 2;  // on the toys' group
constexpr int ringScaleSlot = 1;
constexpr int ringAlphaSlot = 2;

// The praise said at a reward; "bravo" twice as often as the others.
const std::vector<int> praise{1, 2, 2, 3, 4, 5, 6, 7, 8};

// The basket's five slots, by round, from its middle.
constexpr std::array<engine::Vec2, 5> basketSlots{{{-15, 10}, {15, 10}, {0, -30}, {-20, -30}, {20, -30}}};

// A duck's spot in a round: its number, its column and its row (1 bottom).
enum class Column { a, b, c, p, q, left, right, top };
// One entry of a round's layout. The duck's number is 1-based and stands for p_.ducks at number -
// 1; it is independent of the entry's place in the list.
struct Spot {
    int duck;
    Column column;
    int row;
};
using C = Column;
// Indexed by duckRound - 1. The order within a round matters at its end: the fade-in of the last
// entry's duck hands the ball to the child. In the second round the second entry is duck 4, so a
// place in this list must not be used as an index into p_.ducks or isDown.
const std::array<std::vector<Spot>, 5> layouts{{
    {{1, C::c, 1}, {2, C::c, 2}, {3, C::c, 3}},
    {{1, C::left, 1}, {4, C::right, 1}, {2, C::left, 2}, {5, C::right, 2}, {3, C::left, 3}, {6, C::right, 3}},
    {{1, C::a, 1}, {2, C::c, 1}, {3, C::b, 1}, {4, C::p, 2}, {5, C::q, 2}, {6, C::top, 3}},
    {{1, C::a, 1}, {2, C::c, 1}, {3, C::b, 1}, {4, C::p, 2}, {5, C::q, 2}, {6, C::p, 3}, {7, C::q, 3}},
    {{1, C::a, 1}, {2, C::c, 1}, {3, C::b, 1}, {4, C::a, 2}, {5, C::c, 2}, {6, C::b, 2}, {7, C::p, 3}, {8, C::q, 3}},
}};

// The shared flag chooses the loader in buildGame: Figures::shared when true, Figures::own when
// false.
struct Toy {
    const char* file;
    float w;
    float h;
    bool shared;
};
// The order here becomes the order of the children in the gifts group, and so the index into
// giftPosition. The number of toys has to match giftPosition and the taken array in
// shuffleGiftOrder.
constexpr std::array<Toy, 5> toys{{{"park_bear.png", 62, 67, true},
                                   {"park_bucket.png", 57, 67, false},
                                   {"park_train.png", 75, 53, true},
                                   {"park_ball.png", 67, 67, false},
                                   {"park_doll.png", 47, 67, true}}};

}  // namespace

// Builds the box, the ducks, the toys and the ball, with the box, ducks and toys still
// transparent. The tent must exist already, because the box is placed from its lower edge, and the
// box must exist before a round is set up, because the ducks are placed from its bounds.
void ThemeParkScene::buildGame()
{
    const Figures f = figures();
    const ShapeSet boxShapes = physicsData(themeParkShapes(), boxFilter);
    const ShapeSet duckShapes = physicsData(themeParkShapes(), duckFilter);

    auto box = f.own("park_box.jpg", 126, 63);
    const float tentBottom = p_.tent->contentBounds().yMax;
    // With the tent's centre at 505 and its lower edge at 460, the box's centre comes to (631,
    // 429.5). It then spans 568 to 694 across, has its top at 398 and reaches 1 below the tent.
    box->setPosition(Layout::tentX + 126, tentBottom + 1 - 63.0F / 2);
    // A kinematic body is not moved by gravity or by hits, so the box holds the stack however hard
    // the ball strikes.
    engine().physics().addBody(*box, {.type = engine::BodyType::kinematic, .fixtures = boxShapes.get("box")});
    // The box stays transparent until onBalloonTouch fades it in together with the tent.
    box->alpha = 0;
    common().createTransitions(*box);
    fields(*box).myName = "box";
    p_.box = box;
    hold(box);

    for (std::size_t i = 0; i < p_.ducks.size(); ++i) {
        auto duck = f.duck();
        // The bodies start inactive so that the ducks neither fall nor get hit before
        // placeDuckForRound has given them a place and switches them on.
        engine().physics().addBody(
            *duck,
            {.fixtures = duckShapes.get("duck"), .linearDamping = 0.5F, .angularDamping = 0.2F, .isActive = false});
        duck->alpha = 0;
        common().createTransitions(*duck);
        fields(*duck).myName = "duck" + std::to_string(i + 1);
        p_.ducks.at(i) = duck;
        hold(duck);
    }

    // The toys all lie at the group's own origin and the group stands at toySpot, so whichever toy
    // is faded in appears exactly where the flying gift box ends.
    auto gifts = engine().newGroup();
    for (const Toy& toy : toys) {
        auto image = toy.shared ? f.shared(toy.file, toy.w, toy.h) : f.own(toy.file, toy.w, toy.h);
        image->alpha = 0;
        gifts->insert(image);
    }
    gifts->setPosition(toySpot.x, toySpot.y);
    fields(*gifts).myName = "gifts";
    common().createTransitions(*gifts);
    p_.gifts = gifts;
    hold(gifts);
    shuffleGiftOrder();

    auto ball = engine().newGroup();
    ball->insert(f.shared("park_ball_small.png", 90, 90));
    // The ring is a child of the ball's group, so it follows the ball by itself. Its alpha of 0
    // also tells showRing that no loop is running.
    auto ring = f.shared("circle.png", 90, 90);
    ring->alpha = 0;
    common().createTransitions(*ring);
    ball->insert(ring);
    ball->setPosition(ballStart.x, ballStart.y);
    p_.ball = {.obj = ball, .ring = ring};
    p_.ball.full = false;
    // setBallBody works on p_.ball.obj, so the ball has to be stored before this call. With no
    // body there yet, the call builds one whatever value full holds.
    setBallBody(true);
    common().initObject(*ball, "ball");
    fields(*ball).noHelpCircle = true;
    hold(ball);
}

// Compares the duck's lower edge with the box's top, y growing downwards. A duck of the bottom row
// stands with its lower edge 2 below the top, so with the top at 398 it rests at 400 and counts
// from just past 408. A duck that has merely toppled over on the box does not count.
bool ThemeParkScene::duckOffBox(const engine::Object& duck) const
{
    return duck.contentBounds().yMax > p_.box->contentBounds().yMin + offBoxMargin;
}

// --- the ducks between rounds ---------------------------------------------------

void ThemeParkScene::setUpDuckRound()
{
    // Sets up the round that duckRound names at this moment, so callers have to advance duckRound
    // before the fade-out in resetDucks ends. The list keeps the layout's order, which resetDucks
    // relies on when it takes the last duck.
    game_.roundDucks.clear();
    const auto& layout = layouts.at(static_cast<std::size_t>(game_.duckRound - 1));
    for (std::size_t i = 0; i < layout.size(); ++i) {
        auto& duck = p_.ducks.at(static_cast<std::size_t>(layout[i].duck - 1));
        placeDuckForRound(static_cast<int>(i), *duck, i + 1 == layout.size());
        game_.roundDucks.push_back(duck);
    }
    // The count starts afresh together with the ducks. A count left over from the round before
    // would end the new round too early.
    game_.allDucksDown = false;
    game_.ducksDownCount = 0;
    game_.downCheckFrame = 0;
}

// The number n is the 0-based place in the round's layout, and duck must be the one that entry
// names. The duck is put back upright and at rest at its spot, its body is switched on, and it
// fades in; the round's last duck may also pass the ball on.
void ThemeParkScene::placeDuckForRound(int n, engine::Image& duck, bool last)
{
    const engine::Bounds box = p_.box->contentBounds();
    const float left = box.xMin;
    const float right = box.xMax;
    const float boxX = p_.box->x;
    // For a box from 568 to 694 with its centre at 631, a is 584.5, c is 627 and b is 677.5. The
    // outer ducks stick out 14 past the box's sides, which makes room for three in a row.
    const float a = left + duckW / 2 - 14;
    const float c = boxX - 4;
    const float b = right - duckW / 2 + 14;
    const Spot& spot = layouts.at(static_cast<std::size_t>(game_.duckRound - 1)).at(static_cast<std::size_t>(n));
    float x = c;
    switch (spot.column) {
    case Column::a:
        x = a;
        break;
    case Column::b:
        x = b;
        break;
    case Column::c:
        x = c;
        break;
    case Column::p:
        // The p and q columns stand over the gaps of the row below, shifted 4 to the left: 601.75
        // and 648.25 for the same box.
        x = (a + c) / 2 - 4;
        break;
    case Column::q:
        x = (b + c) / 2 - 4;
        break;
    case Column::left:
        x = left + duckW / 2 + 10;
        break;
    case Column::right:
        x = right - duckW / 2 - 10;
        break;
    case Column::top:
        x = boxX - 12;
        break;
    }
    // Sinks the bottom row 2 into the box's top and stacks the others one duck height apart. With
    // the top at 398 the rows stand at 368.5, 305.5 and 242.5.
    const float y = box.yMin - duckH / 2 + 2 - static_cast<float>(spot.row - 1) * duckH;
    // A transition left from the round before would go on changing the duck while it is being
    // placed, so all of them are stopped first.
    common().cancelAllTrans(duck);
    duck.rotation = 0;
    duck.setPosition(x, y);
    if (auto* body = duck.body()) {
        // The body keeps the speed it had when it was switched off. Without these two lines a duck
        // that was knocked away would go on moving as soon as it is active again.
        body->setLinearVelocity(0, 0);
        body->setAngularVelocity(0);
        body->setActive(true);
    }
    // isDown goes by the duck's number, as checkDucksDown reads it, and not by n.
    game_.isDown.at(static_cast<std::size_t>(spot.duck - 1)) = false;
    std::function<void()> then;
    // Decided now, not when the fade ends. While the first hand-over is pending the demonstration
    // kick comes next, and resetAfterKick passes the ball on instead.
    if (last && !game_.firstHandOverPending) {
        engine::Handle<engine::Object> handle(duck.shared());
        then = [this, handle] {
            if (handle) {
                handBallToChild();
            }
        };
    }
    common().gradualAlpha({.obj = duck, .v1 = 1, .dur = duckFadeIn, .transIndex = moveSlot, .func = std::move(then)});
}

// Clears the old stack and then sets up the new one. The fades start together and last equally
// long, and the last duck alone carries the follow-up, so setUpDuckRound runs once, when the
// others are gone too. With no round set up yet there is nothing to fade and the set-up runs at
// once.
void ThemeParkScene::resetDucks()
{
    if (game_.roundDucks.empty()) {
        setUpDuckRound();
        return;
    }
    const auto lastDuck = game_.roundDucks.back();
    for (const auto& duck : game_.roundDucks) {
        if (!duck) {
            continue;
        }
        if (auto* body = duck->body()) {
            // Switched off before the fade, so that a vanishing duck is no longer pushed about or
            // struck by the ball.
            body->setActive(false);
        }
        std::function<void()> then;
        if (duck.get() == lastDuck.get()) {
            then = [this, duck] {
                if (duck) {
                    setUpDuckRound();
                }
            };
        }
        common().gradualAlpha(
            {.obj = duck, .v1 = 0, .dur = duckFadeOut, .transIndex = moveSlot, .func = std::move(then)});
    }
}

// --- the ball -------------------------------------------------------------------

void ThemeParkScene::setBallBody(bool full)
{
    // Swaps the ball's body for one with the other collision filter: ballFilter when full,
    // defaultFilter when held or carried. If the wanted kind is already in place nothing is
    // rebuilt, so the ball's movement is not disturbed.
    auto* ball = p_.ball.obj.get();
    if (ball == nullptr || (full == p_.ball.full && ball->body() != nullptr)) {
        return;
    }
    p_.ball.full = full;
    // The new body takes over whether the old one was active; the very first body starts active.
    const bool active = ball->body() == nullptr || ball->body()->isActive();
    auto* body = rebuildBody(engine().physics(), *ball,
                             {.fixtures = {{.shape = engine::Circle{.radius = ballRadius},
                                            .density = 1,
                                            .friction = 0.5F,
                                            .bounce = 0.5F,
                                            .filter = full ? ballFilter : defaultFilter}},
                              .linearDamping = ballDamping,
                              .angularDamping = ballDamping,
                              .isActive = active});
    // Held or carried, it starts from rest; thrown, it keeps its speed.
    if (body != nullptr && !full) {
        body->setLinearVelocity(0, 0);
        body->setAngularVelocity(0);
    }
    // The new body answers the ball's collision handler as the old one did.
    auto& f = fields(*ball);
    if (f.hasCL) {
        // The flag still stands from the old body. It is cleared first so that
        // addCollisionListener meets the ball as one that has no listener yet.
        f.hasCL = false;
        common().addCollisionListener(ball);
    }
}

// Pulses the ring between scale 1 and 1.6 and between half and full alpha, each on its own slot so
// that both loops run at once. A ring already showing is taken back to its resting state first, so
// the loops start from scale 1.
void ThemeParkScene::showRing()
{
    auto* ring = p_.ball.ring.get();
    if (ring == nullptr) {
        return;
    }
    if (ring->alpha != 0) {
        hideRing();
    }
    common().scaleLoop({.obj = ring, .v1 = 1, .v2 = 1.6, .dur = 500, .transIndex = ringScaleSlot});
    common().alphaLoop({.obj = ring, .v1 = 0.5, .v2 = 1, .dur = 500, .transIndex = ringAlphaSlot});
}

void ThemeParkScene::hideRing()
{
    if (auto* ring = p_.ball.ring.get()) {
        // The loops must be stopped before the values are set, or their next step would make the
        // ring visible again.
        common().cancelAllTrans(ring);
        ring->alpha = 0;
        ring->setScale(1);
    }
}

// The demonstration: the ball glides to the left of the stack, is pushed at it, and after
// kickResetDelay resetAfterKick clears up. firstSettleSteps starts it by timer once the first
// round's ducks are placed.
void ThemeParkScene::kickBallAtDucks()
{
    auto* ball = p_.ball.obj.get();
    // In the first round duck 2 stands in the middle of the column of three, so the ball is aimed
    // at the stack's middle. The height is read before the glide starts.
    const float y = p_.ducks[1]->y;
    engine::Handle<engine::Object> handle(p_.ball.obj);
    common().moveXY({.obj = ball,
                     .spd = kickSpeed,
                     .ease = engine::Ease::outQuad,
                     .transIndex = moveSlot,
                     .func =
                         [this, handle, y] {
                             auto* b = handle.get();
                             if (b == nullptr || b->body() == nullptr) {
                                 return;
                             }
                             // The push starts from rest, so the shot does not depend on any speed
                             // left over from the glide. The force points right and slightly up,
                             // since y grows downwards.
                             b->body()->setLinearVelocity(0, 0);
                             b->body()->applyForce(kickForce.x, kickForce.y, kickX, y);
                             sounds().playSounds(fields(*b).sounds, sound::SoundKind::sound, 1);
                             game_.kickResetTimer =
                                 engine().timers().after(kickResetDelay, [this] { resetAfterKick(); });
                         },
                     .x = kickX,
                     .y = y});
}

// Both start at once: the ducks fade out and are set up again while the ball is already on its way
// to the child.
void ThemeParkScene::resetAfterKick()
{
    resetDucks();
    handBallToChild();
}

// Gives the child the ball in one of two ways. The first time it is carried to handOverSpot and
// gets its listeners on arrival; later it stays where it lies and gets back what rewardRound and
// checkDucksDown took from it.
void ThemeParkScene::handBallToChild()
{
    auto* ball = p_.ball.obj.get();
    if (ball == nullptr) {
        return;
    }
    if (game_.firstHandOverPending) {
        // Carried with the default filter and turned back into the full ball on arrival, before it
        // is released to fall.
        setBallBody(false);
        engine::Handle<engine::Object> handle(p_.ball.obj);
        common().moveXY({.obj = ball,
                         .spd = handOverSpeed,
                         .ease = engine::Ease::outQuad,
                         .transIndex = moveSlot,
                         .func =
                             [this, handle] {
                                 auto* b = handle.get();
                                 if (b == nullptr) {
                                     return;
                                 }
                                 setBallBody(true);
                                 // From here on hits count: onBallCollision ignores ducks while
                                 // this is set, and placeDuckForRound leaves the hand-over to
                                 // others.
                                 game_.firstHandOverPending = false;
                                 // From rest it drops to the ground and waits there.
                                 if (b->body() != nullptr) {
                                     b->body()->setLinearVelocity(0, 0);
                                     b->body()->setAwake(true);
                                 }
                                 common().addTouchListener(b);
                                 showRing();
                                 common().addCollisionListener(b);
                             },
                         .x = handOverSpot.x,
                         .y = handOverSpot.y});
        return;
    }
    // rewardRound sets listener to false when it takes the touch away. A ball that was in the
    // child's hand at the reward kept its touch listener and its ring, so neither is added a
    // second time.
    if (p_.ball.listener == false) {
        p_.ball.listener = true;
        common().addTouchListener(ball);
        showRing();
    }
    // Needed on every later hand-over, because checkDucksDown removes the collision listener at
    // the end of a round even when the ball is being held.
    common().addCollisionListener(ball);
    // Ducks knocked off while the stack was still fading in met no listener:
    // they count, or nothing would be left to hit and the round would never end.
    for (const auto& duck : game_.roundDucks) {
        if (duck && duckOffBox(*duck)) {
            game_.ducksHit = true;
        }
    }
}

// Picking the ball up arms one hit sound and swaps in the held body; letting go plays the release
// sound and swaps the full body back. isTouched tells rewardRound not to take the ball out of the
// child's hand.
bool ThemeParkScene::onBallTouch(const engine::TouchEvent& e)
{
    if (e.phase == engine::TouchPhase::began) {
        p_.ball.isTouched = true;
        game_.ballHitSoundArmed = true;
        setBallBody(false);
        dragPiece(e);
        return true;
    }
    dragPiece(e);
    if (released(e)) {
        p_.ball.isTouched = false;
        sounds().playSounds(fields(*p_.ball.obj).sounds, sound::SoundKind::sound, 1);
        setBallBody(true);  // a throw: the ball flies on with the finger's speed
    }
    return true;
}

// Reacts to the start of a contact with one of the ducks and to nothing else. The sound plays once
// for each time the ball is picked up, however many ducks it strikes. ducksHit merely opens the
// counting in checkDucksDown; which ducks fell is measured there.
void ThemeParkScene::onBallCollision(const engine::CollisionEvent& e)
{
    if (e.phase != engine::CollisionPhase::began || e.other == nullptr) {
        return;
    }
    const auto& ducks = p_.ducks;
    const bool isDuck = std::any_of(ducks.begin(), ducks.end(), [&](const auto& d) { return d.get() == e.other; });
    if (!isDuck) {
        return;
    }
    if (game_.ballHitSoundArmed) {
        sounds().playSounds(fields(*p_.ball.obj).sounds, sound::SoundKind::sound, 2);
        game_.ballHitSoundArmed = false;
    }
    // The demonstration kick never counts.
    if (!game_.firstHandOverPending && !game_.ducksHit) {
        game_.ducksHit = true;
    }
}

// --- counting and the reward ---------------------------------------------------

void ThemeParkScene::checkDucksDown()
{
    // Until a duck has been hit this returns at once, so an untouched stack costs no measuring.
    if (!game_.ducksHit) {
        return;
    }
    // The reward comes on the call after the one that counted the last duck. The collision
    // listener goes first, so ducks still rolling against the ball cannot set ducksHit again after
    // rewardRound has cleared it.
    if (game_.allDucksDown) {
        common().removeCollisionListener(p_.ball.obj.get(), true);
        rewardRound();
        return;
    }
    if (game_.downCheckFrame != downCheckEvery) {
        ++game_.downCheckFrame;
        return;
    }
    // Back to 1 and not to 0, because this call counts as one of the ten. After a set-up the
    // counter starts at 0, so the first measuring falls on the eleventh call and the following
    // ones ten calls apart.
    game_.downCheckFrame = 1;
    const auto count = static_cast<int>(game_.roundDucks.size());
    for (const auto& duck : game_.roundDucks) {
        // roundDucks is in layout order and isDown in the order of p_.ducks, so the duck's place
        // has to be looked up.
        const auto i = static_cast<std::size_t>(
            std::find_if(p_.ducks.begin(), p_.ducks.end(), [&](const auto& d) { return d.get() == duck.get(); }) -
            p_.ducks.begin());
        if (!duck || i >= p_.ducks.size() || game_.isDown.at(i) || !duckOffBox(*duck)) {
            continue;
        }
        // Once marked, a duck stays down for the round and is not counted twice, wherever it rolls
        // afterwards.
        game_.isDown.at(i) = true;
        if (++game_.ducksDownCount == count) {
            game_.allDucksDown = true;
            break;
        }
    }
}

// Ends a round. While toys are still to be won it starts the chain revealGift, putGiftInBasket,
// resetDucks, and duckRound moves on at the chain's end. Afterwards it advances the round itself
// and brings the ducks back directly.
void ThemeParkScene::rewardRound()
{
    // Cleared before anything else, or the next checkDucksDown would reward the same round again.
    game_.ducksHit = false;
    game_.allDucksDown = false;
    auto* ball = p_.ball.obj.get();
    // A ball lying free cannot be picked up until the next stack stands. One in the child's hand
    // is left there, with its listener and its ring.
    if (!p_.ball.isTouched) {
        p_.ball.listener = false;
        common().removeTouchListener(ball, true);
        hideRing();
    }
    sounds().playSounds(fields(*p_.background).sounds, sound::SoundKind::sound, 2);
    sounds().playSounds(fields(*p_.ground).sounds, sound::SoundKind::sound, common().randChoose(praise));
    if (!p_.boy.isTouched) {
        cheerJump(p_.boy);
    }
    if (!p_.girl.isTouched) {
        // The girl jumps a little after the boy.
        game_.girlCheerTimer = engine().timers().after(girlCheerDelay, [this] {
            // Taken by a finger in the meantime: she stays in the hand.
            if (!p_.girl.isTouched) {
                cheerJump(p_.girl);
            }
        });
    }
    if (!game_.giftsComplete) {
        p_.redlight.isOn = true;
        revealGift();
        return;
    }
    resetChaserLight();
    // Counts 1 to 5 and round again: 2 becomes 3, and 5 becomes 1.
    game_.duckRound = game_.duckRound % DuckGame::roundCount + 1;
    if (p_.ball.isTouched) {
        resetDucks();
    } else {
        // The ducks return after the ball has moved out of the way, so the new stack is not set up
        // on top of it.
        glideBallAside(asideSpeedAfterReward, [this] { resetDucks(); });
    }
}

// Moves the ball left and down, never right or up: from (600, 300) it goes to (220, 350), while
// one at (100, 400) keeps its place. The follow-up may be empty and runs after the ball has
// stopped; if the ball is gone it does not run.
void ThemeParkScene::glideBallAside(double spd, std::function<void()> then)
{
    auto* ball = p_.ball.obj.get();
    if (ball == nullptr) {
        return;
    }
    engine::Handle<engine::Object> handle(p_.ball.obj);
    common().moveXY({.obj = ball,
                     .spd = spd,
                     .ease = engine::Ease::outQuad,
                     .transIndex = moveSlot,
                     .func =
                         [handle, then = std::move(then)] {
                             auto* b = handle.get();
                             if (b == nullptr) {
                                 return;
                             }
                             if (b->body() != nullptr) {
                                 b->body()->setLinearVelocity(0, 0);
                                 b->body()->setAngularVelocity(0);
                                 b->body()->setAwake(true);  // stopped, not hung in the air
                             }
                             if (then) {
                                 then();
                             }
                         },
                     .x = std::min(220.0F, ball->x),
                     .y = std::max(350.0F, ball->y)});
}

void ThemeParkScene::cheerJump(Kid& kid)
{
    auto* fig = kid.fig.group.get();
    // A child on its way to its line would be left in the air, and its
    // landing steps would never run; one not standing in place stays put too.
    if (fig == nullptr || kid.gliding || kid.isTouched || !fields(*fig).corrPos.value_or(false)) {
        return;
    }
    // The child cannot be taken during the jump. The listener comes back when the last limb has
    // closed on the way down, so each path through the jump has to reach that point.
    common().removeTouchListener(fig, true);
    sounds().playSounds(fields(*p_.background).sounds, sound::SoundKind::sound, 3);
    const float rise = fig->height() / 3;
    // The time follows from the height at a fixed speed, and the limbs use the same time, so they
    // finish with the body.
    const double d = common().setDuration(0, 0, 0, rise, jumpSpeed);
    const float y0 = fig->y;
    // The order must match minRot and maxRot, whose first four places are left arm, right arm,
    // left leg and right leg.
    engine::Object* limbs[] = {kid.fig.leftArm.get(), kid.fig.rightArm.get(), kid.fig.leftLeg.get(),
                               kid.fig.rightLeg.get()};
    // Up: arms and legs spread; down: they close again.
    auto turnLimbs = [this, &kid, limbs, d](bool up, std::function<void()> lastDone) {
        for (int i = 0; i < 4; ++i) {
            // Going up, the left limbs turn to their maximum and the right ones to their minimum;
            // going down it is the reverse. The boy's limbs go to 20, -20, 15 and -15 and then to
            // 0, 0, -5 and 5.
            const bool out = (i % 2 == 0) == up;
            const float target =
                out ? kid.maxRot.at(static_cast<std::size_t>(i)) : kid.minRot.at(static_cast<std::size_t>(i));
            // The limbs take slots 2 to 5, between the jump on slot 1 and the swaying head on slot
            // 6, so the head goes on swaying. The last limb alone carries the follow-up, which
            // therefore runs once.
            common().rotateObj({.obj = limbs[i],
                                .v1 = target,
                                .dur = d,
                                .transIndex = 2 + i,
                                .parentLvl = 1,
                                .func = i == 3 ? lastDone : std::function<void()>{}});
        }
    };
    engine::Handle<engine::Object> handle(kid.fig.group);
    turnLimbs(true, {});
    common().moveXY({.obj = fig,
                     .dur = d,
                     .ease = engine::Ease::outExpo,
                     .transIndex = moveSlot,
                     .func =
                         [this, handle, turnLimbs, d, y0] {
                             auto* f = handle.get();
                             if (f == nullptr) {
                                 return;
                             }
                             common().moveXY(
                                 {.obj = f, .dur = d, .ease = engine::Ease::inExpo, .transIndex = moveSlot, .y = y0});
                             turnLimbs(false, [this, handle] {
                                 if (auto* g = handle.get()) {
                                     common().addTouchListener(g);
                                 }
                             });
                         },
                     .y = y0 - rise});
}

// --- the gifts ------------------------------------------------------------------

void ThemeParkScene::shuffleGiftOrder()
{
    const int n = static_cast<int>(game_.giftPosition.size());
    std::array<bool, 5> taken{};
    for (int i = 1; i <= n; ++i) {
        int r = engine().random().between(1, n);
        if (taken.at(static_cast<std::size_t>(r - 1))) {
            // Zero means not found yet, which works because the places searched are 1-based. Fewer
            // than n toys are taken at any draw, so a free one is found.
            int found = 0;
            for (int j = r + 1; j <= n && found == 0; ++j) {
                found = taken.at(static_cast<std::size_t>(j - 1)) ? 0 : j;
            }
            for (int j = 1; j < r && found == 0; ++j) {
                found = taken.at(static_cast<std::size_t>(j - 1)) ? 0 : j;
            }
            r = found;
        }
        taken.at(static_cast<std::size_t>(r - 1)) = true;
        game_.giftPosition.at(static_cast<std::size_t>(r - 1)) = i;
    }
}

// Lights the round's star and sends its gift box to toySpot, where it fades out while the toy
// fades in. The round's number is kept in k, so the callbacks do not depend on duckRound.
void ThemeParkScene::revealGift()
{
    const int k = game_.duckRound;
    auto* star = p_.stars->child(static_cast<std::size_t>(k - 1));
    common().gradualAlpha({.obj = star, .v1 = 1, .dur = starFadeIn});
    auto* box = p_.giftBox->child(static_cast<std::size_t>(k - 1));
    // The box moves in its group's coordinates, so the target is converted. With the group at
    // (505, 99), the spot (480, 280) becomes (-25, 181).
    const engine::Vec2 to = p_.giftBox->contentToLocal(toySpot);
    common().moveXY({.obj = box,
                     .dur = giftFlight,
                     .ease = engine::Ease::inQuad,
                     .transIndex = giftFlySlot,
                     .parentLvl = 1,
                     .x = to.x,
                     .y = to.y});
    engine::Handle<engine::Object> handle(box->shared());
    // The turn lasts as long as the flight, so its end also marks the arrival, and the follow-up
    // hangs on this transition alone.
    common().rotateObj({.obj = box,
                        .v1 = giftTurn,
                        .dur = giftFlight,
                        .ease = engine::Ease::inQuad,
                        .transIndex = giftTurnSlot,
                        .parentLvl = 1,
                        .func = [this, handle, k] {
                            auto* b = handle.get();
                            if (b == nullptr) {
                                return;
                            }
                            common().gradualAlpha(
                                {.obj = b, .v1 = 0, .dur = giftToToy, .transIndex = giftFadeSlot, .parentLvl = 1});
                            for (std::size_t i = 0; i < game_.giftPosition.size(); ++i) {
                                // Exactly one toy matches, because shuffleGiftOrder gives every
                                // round to a different toy.
                                if (game_.giftPosition.at(i) == k) {
                                    common().gradualAlpha({.obj = p_.gifts->child(i),
                                                           .v1 = 1,
                                                           .dur = giftToToy,
                                                           .transIndex = toyFadeSlot,
                                                           .parentLvl = 1,
                                                           .func = [this] { putGiftInBasket(); }});
                                }
                            }
                        }});
}

// Drops the round's toy into its place in the basket, then moves the game on to the next round. It
// runs when the toy has fully faded in.
void ThemeParkScene::putGiftInBasket()
{
    const int k = game_.duckRound;
    engine::Object* toy = nullptr;
    for (std::size_t i = 0; i < game_.giftPosition.size(); ++i) {
        if (game_.giftPosition.at(i) == k) {
            toy = p_.gifts->child(i);
        }
    }
    if (toy == nullptr || !p_.basket) {
        return;
    }
    const engine::Vec2 slot = basketSlots.at(static_cast<std::size_t>(k - 1));
    const engine::Vec2 to = p_.gifts->contentToLocal({p_.basket->x + slot.x, p_.basket->y + slot.y});
    common().moveXY({.obj = toy,
                     .spd = toySpeed,
                     .ease = engine::Ease::outQuad,
                     .transIndex = moveSlot,
                     .parentLvl = 1,
                     .func =
                         [this] {
                             if (!p_.ball.obj) {
                                 return;
                             }
                             sounds().playSounds(fields(*p_.basket).sounds, sound::SoundKind::sound, 1);
                             resetChaserLight();
                             // Advanced before resetDucks, whose set-up reads it. After the fifth
                             // toy it goes back to 1, and giftsComplete sends later rounds past
                             // the gifts in rewardRound.
                             if (++game_.duckRound == DuckGame::roundCount + 1) {
                                 game_.giftsComplete = true;
                                 game_.duckRound = 1;
                                 levelCompleted();
                             }
                             resetDucks();
                             // The touch was taken away at the reward and has not been given back,
                             // so the ball is free to be moved. No follow-up is needed: the ducks
                             // are already on their way, and the last one to fade in hands the
                             // ball over.
                             if (p_.ball.listener == false) {
                                 glideBallAside(asideSpeedAfterToy, {});
                             }
                         },
                     .x = to.x,
                     .y = to.y});
}

}  // namespace tam::levels::theme_park
