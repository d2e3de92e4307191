// The two shopping carts and the children who ride in them: a child let go
// anywhere rides into its seat and sits down; a cart drives to a place,
// drifts a little while the aisle moves, and can be pushed and flung.

#include <algorithm>
#include <cmath>

#include "levels/frame/bodies.hpp"
#include "levels/grocery/grocery_scene.hpp"

namespace tam::levels::grocery {

using engine::TouchPhase;
using sound::SoundKind;
using toolkit::DropResult;

namespace {

// Slots one to three are kept together on the child's group, so the ride and the two fades must
// not share a number.
constexpr int kidRideSlot = 1;
constexpr int standAlphaSlot = 2;
constexpr int seatedAlphaSlot = 3;
constexpr double seatSpeed = 60;
constexpr double seatedCloseBy = 180;  // the seated figure takes over nearer than this
constexpr double postureCheckMs = 200;
constexpr float arrivalPush = 150;
constexpr float driftStep = 80;
// A last move of 8 units before the release sends the cart 200 further, limits aside.
constexpr float flingFactor = 25;
// Measured from the cart's origin to either side, so a child may be dropped up to 800 away across
// and 500 up or down.
constexpr float regionHalfW = 800;
constexpr float regionHalfH = 500;

// The seated figure's children, from 1.
constexpr std::size_t backLegChild = 0;
constexpr std::size_t frontLegChild = 1;
constexpr std::size_t armChild = 3;
constexpr std::size_t headChild = 4;

}  // namespace

// The carts come first, because buildKid ties the child's drop region to its cart's group. The
// links between cart and child are set last, and the rest of the code follows them both ways.
void GroceryScene::buildCartsAndKids()
{
    buildCart(girlCart_, true);
    buildCart(boyCart_, false);
    buildKid(girl_, true);
    buildKid(boy_, false);
    girlCart_.kid = &girl_;
    boyCart_.kid = &boy_;
    girl_.cart = &girlCart_;
    boy_.cart = &boyCart_;
}

void GroceryScene::buildCart(Cart& cart, bool girls)
{
    cart.fig = figures_.cartFigure();
    cart.girls = girls;
    cart.finalX = girls ? 480 : 300;
    cart.finalY = girls ? 323 : 350;
    engine::Group& g = *cart.fig.group;
    // Both carts wait off to the left until boostCart brings them in.
    g.setPosition(-300, cart.finalY);
    common().createTransitions(g);
    fields(g).myName = girls ? "girlCart" : "boyCart";
    cart.prevX = g.x;
    for (const auto& [img, rest] :
         {std::pair{cart.fig.bubbleSmall, smallBubble}, {cart.fig.bubbleLarge, largeBubble}}) {
        img->setPosition(rest.initX, rest.initY);
        img->setScale(rest.initScale);
        img->alpha = 0;
        common().createTransitions(*img);
    }
    // Stays apart from the cart's group; driveFrame copies the cart's x to it, but the y is set
    // here.
    cart.temp = engine().newGroup();
    cart.temp->setPosition(g.x, g.y);
}

void GroceryScene::buildKid(Kid& kid, bool girls)
{
    kid.fig = girls ? figures_.girl() : figures_.boy();
    kid.name = girls ? "tavo" : "mip";
    kid.seatX = girls ? -217 : -207;
    kid.seatY = girls ? -55 : -61;
    engine::Group& g = *kid.fig.group;
    common().createTransitions(g);
    // The body covers the standing figure, less its loose edges.
    const engine::Bounds b = kid.fig.stand.group->contentBounds();
    // Positive minimums and negative maximums both pull the edges inwards: bounds from x -100 to
    // 100 would leave a body from -60 to 60.
    const toolkit::RectInset inset = girls ? toolkit::RectInset{.dxMin = 40, .dxMax = -40, .dyMin = 30, .dyMax = -28}
                                           : toolkit::RectInset{.dxMin = 40, .dxMax = -40, .dyMin = 0, .dyMax = -5};
    const float x1 = b.xMin + inset.dxMin;
    const float x2 = b.xMax + inset.dxMax;
    const float y1 = b.yMin + inset.dyMin;
    const float y2 = b.yMax + inset.dyMax;
    const engine::FixtureParams fixture =
        standardFixture(engine::Polygon{{x1, y1, x2, y1, x2, y2, x1, y2}}, defaultFilter);
    g.setPosition(380, g.height() + 20 - (girls ? 139.0F : 151.0F));
    engine().physics().addBody(g, {.fixtures = {fixture}, .isFixedRotation = true, .linearDamping = 1});
    // The girl's picture stands 25 higher than the standing figure's own
    // place (`offY`); her touch areas go up with it, so that the top of her
    // hair takes a touch. Her body and start spot keep the figure's.
    for (const auto& rect : kid.fig.stand.includeRects) {
        if (auto* r = rect.get()) {
            r->y += kid.fig.stand.options.offY;
        }
    }
    // The standing figure's touch rectangles are copied to the outer group, since that is the
    // object the child is dragged by.
    auto& f = fields(g);
    if (const auto* standFields = common().objects().find(kid.fig.stand.group.get())) {
        f.includeRects = standFields->includeRects;
    }
    Cart& cart = girls ? girlCart_ : boyCart_;
    f.valRegs = toolkit::addValidRegion({}, -regionHalfW, -regionHalfH, regionHalfW, regionHalfH,
                                        engine::Handle<engine::Group>(cart.fig.group));
    if (!girls) {
        f.circleOffX = -15;
    }
    common().initObject(g, girls ? "girl" : "boy");
}

// Sends a cart along the aisle at the given speed, replacing any earlier drive in the same slot. A
// cart under a finger is left alone, so callers need not check. The target is clamped, so x may
// lie beyond the aisle's ends.
void GroceryScene::boostCart(Cart& cart, float x, double speed, engine::Ease ease)
{
    engine::Group& g = *cart.fig.group;
    if (fields(g).isFocus) {
        return;
    }
    cart.targetX = std::clamp(x, cartMinX, cartMaxX);
    cart.movingTarget = true;
    // Both y values are passed as 0, so the time depends on the distance across alone.
    engine::TweenParams tp{
        .x = cart.targetX, .time = common().setDuration(g.x, 0, cart.targetX, 0, speed), .ease = ease};
    tp.onComplete = [this, &cart](engine::Object& /*obj*/) {
        // Touches are enabled on arrival, so a cart cannot be grabbed during its first drive in
        // from the left.
        cart.movingTarget = false;
        makeCartTouchable(cart);
    };
    common().storeTrans(g, CartSlot::drive, engine().tweens().to(g, tp));
}

void GroceryScene::makeCartTouchable(Cart& cart)
{
    engine::Group& g = *cart.fig.group;
    // Each arrival comes here, and this check keeps a second listener from being added.
    if (!fields(g).touch) {
        listen(g, [this, &cart](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) {
            return onCartTouch(cart, e);
        });
    }
}

// One link of the drift chain. With both carts idle it picks one at random, with one idle it takes
// that one, and with both under way it moves neither.
void GroceryScene::boostCartsRandomly()
{
    if (drive_.state() == DriveState::move) {
        Cart* chosen = nullptr;
        if (!girlCart_.movingTarget && !boyCart_.movingTarget) {
            chosen = engine().random().between(0, 1) == 0 ? &girlCart_ : &boyCart_;
        } else if (!girlCart_.movingTarget || !boyCart_.movingTarget) {
            chosen = girlCart_.movingTarget ? &boyCart_ : &girlCart_;
        }
        if (chosen != nullptr && !fields(*chosen->fig.group).isFocus) {
            const float x = chosen->fig.group->x;
            float dx = engine().random().between(0, 1) == 0 ? driftStep : -driftStep;
            // A step that would bring the carts nearer than `cartSpread`
            // goes the other way, away from the other cart, instead.
            const Cart& other = chosen == &girlCart_ ? boyCart_ : girlCart_;
            // For a cart under way the place it is heading for counts, not the place it is
            // passing.
            const float otherX = other.movingTarget ? other.targetX : other.fig.group->x;
            auto apart = [&](float step) { return std::abs(std::clamp(x + step, cartMinX, cartMaxX) - otherX); };
            // With the other cart at 300 and this one at 400, a step of -80 leaves a gap of 20 and
            // +80 one of 180, so the step is turned. The second test keeps the first choice where
            // the aisle's end makes turning no better.
            if (apart(dx) < cartSpread && apart(-dx) > apart(dx)) {
                dx = -dx;
            }
            boostCart(*chosen, x + dx, 2, engine::Ease::linear);
        }
    }
    // Arms the next link even when nothing moved, or one busy moment would end the drifting. The
    // chain stops when stopDrive cancels the timer.
    armDrift(engine().random().between(1000, 3000));
}

// As a wish's bubble opens, carts nearer than `cartSpread` roll apart: the
// other cart away from the wishing one, and the wishing one too where the
// aisle's end stops the other, so the bubble covers neither child's face.
void GroceryScene::spreadCarts(Cart& wishing)
{
    Cart& other = &wishing == &girlCart_ ? boyCart_ : girlCart_;
    const float wx = wishing.movingTarget ? wishing.targetX : wishing.fig.group->x;
    const float ox = other.movingTarget ? other.targetX : other.fig.group->x;
    if (std::abs(ox - wx) >= cartSpread) {
        return;
    }
    // Carts at the same x count as the other being on the right, so the direction is never zero.
    const float side = ox >= wx ? 1.0F : -1.0F;
    const float otherTo = std::clamp(wx + side * cartSpread, cartMinX, cartMaxX);
    // Say the spread is 200 and the aisle ends at 500, with the wishing cart at 400 and the other
    // at 450. The other can reach only 500, so the wishing one must go back to 300.
    const float wishTo = std::clamp(otherTo - side * cartSpread, cartMinX, cartMaxX);
    // Quick enough to be apart before the bubble is open (1100 ms).
    constexpr double speed = 20;
    if (otherTo != ox) {
        boostCart(other, otherTo, speed);
    }
    // The side factor makes this one test work both ways: the wishing cart moves only away from
    // the other, never towards it.
    if (side * (wx - wishTo) > 0) {
        boostCart(wishing, wishTo, speed);
    }
}

bool GroceryScene::onCartTouch(Cart& cart, const engine::TouchEvent& e)
{
    engine::Group& g = *cart.fig.group;
    // Read before the drag handling, so that a release still counts as held even if that call
    // drops the focus.
    const bool held = fields(g).isFocus;
    const int r = common().onTouchDrag(e, {.directDrag = true, .keepTransitions = true});
    // The drag moves the cart freely, so each event puts its height back and leaves only the
    // movement along the aisle.
    g.y = cart.finalY;
    if (e.phase == TouchPhase::began) {
        if (r == DropResult::refused) {
            return false;
        }
        if (r == DropResult::missed) {
            return true;  // a second finger beside the cart ended the drag
        }
        // Taking hold of the cart whose trip has ended is what begins the next trip.
        if (&cart == wishCart_ && tripEnded_) {
            startNewTrip();
        }
        common().cancelTrans(&g, CartSlot::drive);
        // Cleared with the glide, so that the drift and spreadCarts read the cart's real x and not
        // a target it has given up.
        cart.movingTarget = false;
        cart.prevX = g.x;
        // Without this reset a tap that never moves could be flung by the previous drag's last
        // step.
        cart.prevDist = 0;
        const engine::Vec2 at = g.contentToLocal(e.pos);
        // The wide box is the cart itself, and either cart says the word kept on the girl's cart.
        // The strip to its left holds both seats, at x -217 and -207, and says the child's word.
        if (at.x > -133 && at.x < 135 && at.y > -140 && at.y < 23) {
            play(*girlCart_.fig.group, SoundKind::word);
        } else if (at.x > -250 && at.x <= -133 && cart.kid != nullptr) {
            play(*cart.kid->fig.group, SoundKind::word);
        }
        return true;
    }
    if (!held) {
        return true;  // only the finger that took the cart moves or flings it
    }
    if (e.phase == TouchPhase::moved) {
        // Holds just the latest step, so a cart held still after its last move keeps that step
        // until the release.
        cart.prevDist = g.x - cart.prevX;
        cart.prevX = g.x;
    } else if (released(e) && cart.prevDist != 0) {
        play(*girlCart_.fig.group, SoundKind::sound, 1);
        boostCart(cart, g.x + flingFactor * cart.prevDist);
    }
    return true;
}

bool GroceryScene::onKidTouch(Kid& kid, const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    if (!taken(e, r)) {
        return false;
    }
    // Only a release that the drag reports as a valid drop starts the ride.
    if (released(e) && r == 1) {
        rideToSeat(kid);
    }
    return true;
}

// Moves a dropped child into its cart and glides it to the seat. The girl's ride calls the boy's
// cart in; the end of the boy's ride starts the aisle and the wishes.
void GroceryScene::rideToSeat(Kid& kid)
{
    engine::Group& g = *kid.fig.group;
    Cart& cart = *kid.cart;
    // Removed before anything moves, so the child cannot be picked up again on the way.
    common().removeTouchListener(&g);
    // Must come before g.x and g.y are read for the glide, because the seat's coordinates are in
    // the cart's space.
    common().reorderGroup(cart.fig.group.get(), &g);
    engine::TweenParams tp{
        .x = kid.seatX, .y = kid.seatY, .time = common().setDuration(g.x, g.y, kid.seatX, kid.seatY, seatSpeed)};
    const bool isBoy = &kid == &boy_;
    tp.onComplete = [this, &cart, isBoy](engine::Object& /*obj*/) {
        // The arriving child gives the cart a push of 150 from wherever it is by then.
        boostCart(cart, cart.fig.group->x + arrivalPush);
        if (isBoy) {
            startDrive();
            showStock();
            wishTimer_.cancel();
            wishTimer_ = engine().timers().after(engine().random().between(1000, 2000), [this] { nextWish(); });
        }
    };
    common().storeTrans(g, kidRideSlot, engine().tweens().to(g, tp));
    kid.switchPostureTimer.cancel();
    // The count of 0 keeps the check repeating until switchPosture cancels it from inside.
    kid.switchPostureTimer = engine().timers().after(
        postureCheckMs, [this, &kid] { switchPosture(kid); }, 0);
    // Checked at once as well, so a child dropped right beside the seat need not wait for the
    // first 200 ms.
    switchPosture(kid);
    if (!isBoy) {
        boostCart(boyCart_, boyCart_.finalX);
    }
    advance();
}

// Fades the standing figure into the seated one, once, when the child is near. A girl at (-117,
// 45) is 100 off her seat both ways, about 141 in all, and so changes over.
void GroceryScene::switchPosture(Kid& kid)
{
    engine::Group& g = *kid.fig.group;
    if (kid.seated || std::hypot(g.x - kid.seatX, g.y - kid.seatY) >= seatedCloseBy) {
        return;
    }
    kid.seated = true;
    kid.switchPostureTimer.cancel();
    kid.fig.seated->isVisible = true;
    engine::Handle<engine::Object> stand(kid.fig.stand.group);
    // The two fades run for the same 500 ms. The standing figure is hidden only at the end,
    // through a handle because it may be gone by then.
    common().gradualAlpha({.obj = kid.fig.stand.group,
                           .v1 = 0,
                           .dur = 500,
                           .transIndex = standAlphaSlot,
                           .parentLvl = 1,
                           .func = [stand] {
                               if (auto* s = stand.get()) {
                                   s->isVisible = false;
                               }
                           }});
    common().gradualAlpha({.obj = kid.fig.seated, .v1 = 1, .dur = 500, .transIndex = seatedAlphaSlot, .parentLvl = 1});
}

// Starts the seated child's arm and leg swings. The loops are stored three parents up, from limb
// to seated figure to child to cart, so the child must already ride in the cart; that is also why
// the old ones are cancelled on the cart's group.
void GroceryScene::animateKid(Cart& cart)
{
    if (cart.kid == nullptr) {
        return;
    }
    engine::Group& seated = *cart.kid->fig.seated;
    engine::Group& g = *cart.fig.group;
    for (const int slot : {CartSlot::arm, CartSlot::legFront, CartSlot::legBack}) {
        common().cancelTrans(&g, slot);
    }
    const double legMs = cart.girls ? 800 : 840;
    const double armBound = cart.girls ? -19 : -14;
    common().rotateLoop({.obj = seated.child(armChild),
                         .v1 = armBound,
                         .v2 = 7,
                         .dur = legMs,
                         .transIndex = CartSlot::arm,
                         .parentLvl = 3});
    engine::Object* front = seated.child(frontLegChild);
    front->rotation = -14;
    common().rotateLoop({.obj = seated.child(backLegChild),
                         .v1 = -14,
                         .v2 = 7,
                         .dur = legMs,
                         .transIndex = CartSlot::legBack,
                         .parentLvl = 3});
    common().rotateLoop(
        {.obj = front, .v1 = -14, .v2 = 7, .dur = legMs, .transIndex = CartSlot::legFront, .parentLvl = 3});
}

// Shakes the head and makes the child hop. As with the limbs, these loops are kept on the cart's
// group, which is one parent above the child's own group and three above the head.
void GroceryScene::animateKidHead(Cart& cart)
{
    if (cart.kid == nullptr) {
        return;
    }
    Kid& kid = *cart.kid;
    common().rotateLoop({.obj = kid.fig.seated->child(headChild),
                         .v1 = -7,
                         .v2 = 7,
                         .dur = 250,
                         .transIndex = CartSlot::head,
                         .parentLvl = 3,
                         .decr = 1.6});
    // From the seat, so that a jump begun during another lands in the seat.
    common().moveYLoop({.obj = kid.fig.group,
                        .v1 = kid.seatY - 30,
                        .v2 = kid.seatY,
                        .dur = 250,
                        .ease = engine::Ease::outQuad,
                        .transIndex = CartSlot::jump,
                        .parentLvl = 1,
                        .times = 2});
    // Picks one of the child's sounds 2 to 4.
    play(*kid.fig.group, SoundKind::sound, common().randChoose(std::vector<int>{2, 3, 4}));
}

}  // namespace tam::levels::grocery
