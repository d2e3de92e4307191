// The opening: the dark curtain that lifts as the moon rises, the balloon
// that drifts over the fair, the tent with its stars, gift boxes and basket,
// and Tavo and Mip, who stand before the tent without hiding the basket or
// the duck box.

#include "levels/frame/screen_fit.hpp"
#include "levels/frame/touch_rects.hpp"
#include "levels/theme_park/shapes.hpp"
#include "levels/theme_park/theme_park_scene.hpp"

namespace tam::levels::theme_park {

namespace {

constexpr float skyBottom = 300;        // the moon and the balloon hang above it
constexpr float highLine = 480.0F / 5;  // where they rise to
constexpr float moonOverTentY = 40;
constexpr double moonSpeed = 15;
constexpr double balloonUprightSpeed = 10;
constexpr double balloonRiseSpeed = 20;
constexpr double kidGlideSpeed = 22;
constexpr float kidEdgeMargin = 12;  // the swaying head's reach past the figure at rest
// Shared by both children; the range of the sway comes from the fifth entries of minRot and
// maxRot.
constexpr double headSwaySpeed = 1.3;
constexpr double fadeInDelay = 1000;  // the furniture that a drop brings into view
constexpr double fadeInTime = 1500;
constexpr double kickAfterSettle = 4200;
constexpr double kickAfterGlide = 2000;
constexpr double settleStepDelay = 3;
constexpr double glideStepDelay = 2;

// Slots.
constexpr int glideSlot = 1;    // the moon's, a child's and the curtain's
constexpr int uprightSlot = 1;  // the balloon's
constexpr int swingSlot = 2;
constexpr int riseSlot = 3;
constexpr int driftSlot = 4;
constexpr int bobSlot = 5;
// Kept clear of slots 2 to 5, which cheerJump uses for the arms and legs, so a jump does not stop
// the head.
constexpr int headSlot = 6;  // on the child
constexpr int fadeSlot = 1;

// One star for each round, from left to right: revealGift lights the child at duckRound - 1. The
// gift boxes below follow the same order.
constexpr std::array<float, 5> starOffsets{-212, -100, 0, 102, 214};
constexpr std::array<float, 5> giftOffsets{-216, -102, 0, 100, 212};

// The two poles, the roof and the roof's top, in the tent's coordinates.
constexpr std::array<TouchRect, 4> tentRects{
    {{-230, 77.5F, 30, 275}, {219, 77.5F, 30, 275}, {2, -102.5F, 540, 125}, {-5, -181.5F, 250, 37}}};

}  // namespace

// Builds the scene with everything but the curtain, the ground, the moon and the balloon
// transparent. The tent, stars, gift boxes and basket come into view later, in answer to the
// child's drops. buildGame reads the tent's bounds, so this has to run before it.
void ThemeParkScene::buildOpening()
{
    const toolkit::Metrics& m = metrics();
    const Figures f = figures();
    const ShapeSet shapes = physicsData(themeParkShapes(), defaultFilter);
    // The moon and the balloon share this region: the full width of the screen, from its top edge
    // down to 300.
    const auto sky = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, skyBottom);

    auto curtain = engine().newImageRect(common().folders.cImgDir + "border.png", m.screenW, m.screenH, true);
    curtain->setPosition(m.halfW, m.halfH);
    curtain->alpha = curtainAlpha;
    common().createTransitions(*curtain);
    p_.fadeCurtain = curtain;
    hold(curtain);

    // The ground reaches up under the background's lower edge and out to
    // both sides of the widest screen, so no band or corner is left bare.
    auto ground = engine().newGroup();
    // Each half is at least 435 wide and otherwise reaches 2 past the screen's side. A screen 800
    // wide takes 435, one 1000 wide takes 502.
    const float groundW = std::max(435.0F, m.screenW / 2 + 2);
    // The halves stand on 580, so without a visEdgeTop value their upper edge is at 403, which is
    // 2 above the background's lower edge at 405.
    const float groundH = 177 + m.visEdgeTop.value_or(0);
    for (const float side : {-1.0F, 1.0F}) {
        auto half = engine().newImageRect(imgDir() + "park_ground.jpg", groundW, groundH, true);
        half->setAnchor(0.5F, 1);
        // Each half is centred half its width from the middle, so the inner edges meet there
        // without a gap.
        half->setPosition(m.halfW + side * groundW / 2, 580);
        half->xScale = side < 0 ? 1 : -1;  // the right half is the mirror image
        ground->insert(half);
    }
    p_.ground = ground;
    hold(ground);

    auto moon = f.moon();
    moon->setPosition(200, m.topEdge + 63);
    engine().physics().addBody(*moon, {.fixtures = shapes.get("moon")});
    common().initObject(*moon, "moon");
    fields(*moon).valRegs = sky;
    p_.moon = moon;
    hold(moon);

    auto balloon = f.balloon();
    balloon->setPosition(300, m.topEdge + 100);
    engine().physics().addBody(*balloon, {.fixtures = shapes.get("balloon")});
    common().initObject(*balloon, "balloon");
    fields(*balloon).valRegs = sky;
    p_.balloon = balloon;
    hold(balloon);

    auto tent = engine().newGroup();
    tent->insert(f.tent());
    // The rectangles are kept in the tent's fields, where onTentTouch reads them to tell the poles
    // and the roof from the open space between.
    const auto rects = touchRects(engine(), *tent, tentRects);
    tent->setPosition(Layout::tentX, Layout::tentY);
    tent->alpha = 0;
    common().createTransitions(*tent);
    fields(*tent).myName = "tent";
    fields(*tent).includeRects = rects;
    p_.tent = tent;
    hold(tent);

    auto stars = engine().newGroup();
    for (const float dx : starOffsets) {
        auto star = f.own("park_star.png", 43, 43);
        star->x = dx;
        // Each star is transparent by itself, not the group, so that revealGift can light one at a
        // time. The gift boxes are handled in the same way.
        star->alpha = 0;
        stars->insert(star);
    }
    stars->setPosition(Layout::tentX - 6, Layout::tentY - 186);
    fields(*stars).myName = "stars";
    common().createTransitions(*stars);
    p_.stars = stars;
    hold(stars);

    auto boxes = engine().newGroup();
    for (const float dx : giftOffsets) {
        auto box = f.gift(0.68F);
        box->x = dx;
        box->alpha = 0;
        boxes->insert(box);
    }
    boxes->setPosition(Layout::tentX, Layout::tentY - 136);
    fields(*boxes).myName = "giftBox";
    common().createTransitions(*boxes);
    p_.giftBox = boxes;
    hold(boxes);

    // Built transparent; firstSettleSteps fades it in when the girl first settles.
    auto basket = f.basket(false);
    p_.basket = basket;
    common().createTransitions(*basket);
    hold(basket);
}

// --- the moon and the curtain ------------------------------------------------

bool ThemeParkScene::onMoonTouch(const engine::TouchEvent& e)
{
    auto* moon = p_.moon.get();
    auto* curtain = p_.fadeCurtain.get();
    // Taken before dragPiece handles the event, so the curtain follows the height the moon had
    // until then.
    const float a = curtainFor(moon->y);
    const int r = dragPiece(e);
    if (e.phase == engine::TouchPhase::began && r != toolkit::DropResult::refused) {
        // A curtain still fading from an earlier drop would work against the finger, so the fade
        // stops as soon as the moon is held.
        common().cancelAllTrans(curtain);
    } else if (e.phase == engine::TouchPhase::moved && fields(*moon).isFocus) {
        curtain->alpha = a;
    } else if (released(e)) {
        if (r >= 1) {
            curtain->alpha = a;
            common().reorderGroup(&view(), moon, p_.background.get(), toolkit::Place::aft);
            raiseMoon();
        } else if (r == toolkit::DropResult::missed) {
            // Only a moon let go outside the sky darkens the fair again; a
            // finger lifting over it without holding it leaves it be.
            curtain->alpha = curtainAlpha;
        }
    }
    return true;
}

// Lifts a dropped moon to its resting height and brightens the curtain with it, then lets the
// level go on. A moon that is already high and clear of the tent needs no flight, and the level
// advances at once.
void ThemeParkScene::raiseMoon()
{
    auto* moon = p_.moon.get();
    const float tentLeft = p_.tent->contentBounds().xMin;
    // The tent's left edge is at 212 and the moon is 133 wide, so the moon counts as over the tent
    // from x 278.5 on, when its whole width is past the edge.
    const bool overTent = moon->x > tentLeft + moon->width() / 2;
    if (moon->y <= highLine && !overTent) {
        advance(settleStepDelay);
        return;
    }
    // Over the tent the moon goes to 40, even if it was dropped higher. Elsewhere it ends between
    // 76 and 95, at a slightly different height each time.
    const float target = overTent ? moonOverTentY : highLine - static_cast<float>(engine().random().between(1, 20));
    // The time comes from the moon's distance and is used for the curtain too, so both arrive
    // together and the step that follows the curtain also follows the moon.
    const double d = common().setDuration(moon->x, moon->y, moon->x, target, moonSpeed);
    common().moveXY({.obj = moon, .dur = d, .ease = engine::Ease::inQuad, .transIndex = glideSlot, .y = target});
    engine::Handle<engine::Object> curtain(p_.fadeCurtain);
    common().gradualAlpha({.obj = p_.fadeCurtain,
                           .v1 = curtainFor(target),
                           .dur = d,
                           .ease = engine::Ease::inQuad,
                           .transIndex = glideSlot,
                           .func = [this, curtain] {
                               if (curtain) {
                                   advance(settleStepDelay);
                               }
                           }});
}

// --- the balloon ----------------------------------------------------------------

bool ThemeParkScene::onBalloonTouch(const engine::TouchEvent& e)
{
    auto* balloon = p_.balloon.get();
    const int r = dragPiece(e);
    // Nothing below happens for touches still in progress or for a drop that was not accepted.
    if (!released(e) || r < 1) {
        return true;
    }
    // The casts give both pointers one common type, without which the braced list would not
    // compile.
    for (engine::Object* obj :
         {static_cast<engine::Object*>(p_.box.get()), static_cast<engine::Object*>(p_.tent.get())}) {
        common().gradualAlpha({.obj = obj, .v1 = 1, .dur = fadeInTime, .del = fadeInDelay, .transIndex = fadeSlot});
    }
    common().reorderGroup(&view(), balloon, p_.moon.get(), toolkit::Place::aft);
    advance(settleStepDelay);
    engine::Handle<engine::Object> handle(p_.balloon);
    common().rotateObj({.obj = balloon,
                        .v1 = toolkit::Common::closestRot0(balloon->rotation),
                        .spd = balloonUprightSpeed,
                        .transIndex = uprightSlot,
                        .func = [this, handle] {
                            if (auto* b = handle.get()) {
                                // Whatever angle the turn ended on, the swing between -7 and 7
                                // starts from a plain 0.
                                b->rotation = 0;
                                common().rotateLoop(
                                    {.obj = b, .v1 = -7, .v2 = 7, .dur = 1800, .transIndex = swingSlot});
                            }
                        }});
    // A low balloon rises first and drifts after that, because driftBalloon takes its resting
    // height from where the balloon is when it is called.
    if (balloon->y > highLine) {
        common().moveXY({.obj = balloon,
                         .spd = balloonRiseSpeed,
                         .ease = engine::Ease::inQuad,
                         .transIndex = riseSlot,
                         .func =
                             [this, handle] {
                                 if (handle) {
                                     driftBalloon();
                                 }
                             },
                         .y = highLine - static_cast<float>(engine().random().between(1, 20))});
    } else {
        driftBalloon();
    }
    return true;
}

// Sends the balloon across the sky in a loop while it bobs 6 up and down around its present
// height, so from 80 it moves between 74 and 86. Drift, bob and swing have slots of their own and
// run at the same time.
void ThemeParkScene::driftBalloon()
{
    auto* balloon = p_.balloon.get();
    common().moveXAndReappearLoop({.obj = balloon,
                                   .transIndex = driftSlot,
                                   .dir = toolkit::Dir::incr,
                                   .spd1 = 2,
                                   .x1 = 50,
                                   .x2 = 200,
                                   .y1 = balloon->height() / 2 + 6,
                                   .y2 = highLine});
    common().moveYLoop({.obj = balloon, .v1 = balloon->y - 6, .v2 = balloon->y + 6, .spd = 0.4, .transIndex = bobSlot});
}

// --- the tent -------------------------------------------------------------------

bool ThemeParkScene::onTentTouch(const engine::TouchEvent& e)
{
    if (e.phase != engine::TouchPhase::began) {
        return true;
    }
    const auto& rects = fields(*p_.tent).includeRects;
    // Returning false passes the touch on, so the pieces seen through the tent's opening can still
    // be taken.
    if (!toolkit::Common::touchableArea(e.pos.x, e.pos.y, rects ? &*rects : nullptr, nullptr)) {
        return false;  // beside the poles and the roof: to what lies behind
    }
    sounds().playSounds(fields(*p_.tent).sounds, sound::SoundKind::word);
    return true;
}

// --- the children ---------------------------------------------------------------

void ThemeParkScene::buildKids()
{
    const toolkit::Metrics& m = metrics();
    // The x ranges are wider than the things they protect, to allow for the child's own width: the
    // box spans 568 to 694 and the girl counts as hiding it between 512 and 728. The rotation
    // limits are in the order left arm, right arm, left leg, right leg, head, as cheerJump and
    // swayHead read them.
    p_.girl = {.fig = common().girlStand({.offX = 5, .offY = 20}),
               .name = "girl",
               .line = 287,
               .maxYHidingObjects = 309,
               .minXHidingBasket = 290,
               .maxXHidingBasket = 443,
               .minXHidingBox = 512,
               .maxXHidingBox = 728,
               .minRot = {0, -30, 0, -20, -6},
               .maxRot = {30, 0, 20, 0, 6}};
    p_.girl.fig.group->setPosition(100, m.topEdge + 200);
    // The boy flag decides which branch of firstSettleSteps he takes: his first drop brings the
    // ducks, the girl's brings the basket and the gift boxes.
    p_.boy = {.fig = common().boyStand({.offX = 0, .offY = 32}),
              .name = "boy",
              .line = 275,
              .maxYHidingObjects = 302,
              .minXHidingBasket = 280,
              .maxXHidingBasket = 462,
              .minXHidingBox = 520,
              .maxXHidingBox = 730,
              .minRot = {0, -20, -5, -15, -6},
              .maxRot = {20, 0, 15, 5, 6},
              .boy = true};
    p_.boy.fig.group->setPosition(260, m.topEdge + 200);
    initKid(p_.girl);
    initKid(p_.boy);
}

// The name both picks the body's outline from the shapes and names the object, so it must be one
// the shape set has. The fixed rotation keeps a child from toppling, and the drop region is the
// whole visible screen.
void ThemeParkScene::initKid(Kid& kid)
{
    const toolkit::Metrics& m = metrics();
    auto& fig = *kid.fig.group;
    const ShapeSet shapes = physicsData(themeParkShapes(), defaultFilter);
    engine().physics().addBody(fig, {.fixtures = shapes.get(kid.name), .isFixedRotation = true});
    common().initObject(fig, kid.name);
    fields(fig).valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, m.botEdge);
    hold(kid.fig.group);
}

// A child hides something when it stands lower than maxYHidingObjects and within either range. A
// girl at (600, 320) hides the box, as 320 is over 309. The comparisons are strict, so a child
// moved to exactly 309 no longer does, which is what onKidTouch relies on.
bool ThemeParkScene::hidesBasketOrBox(const Kid& kid) const
{
    const float x = kid.fig.group->x;
    const bool overBasket = x > kid.minXHidingBasket && x < kid.maxXHidingBasket;
    const bool overBox = x > kid.minXHidingBox && x < kid.maxXHidingBox;
    return kid.fig.group->y > kid.maxYHidingObjects && (overBasket || overBox);
}

// Drags a child and, after an accepted drop, brings it to rest in one of three ways: down to its
// line if let go above it, up or sideways if it hides something or is cut by the edge, or settled
// where it stands.
bool ThemeParkScene::onKidTouch(Kid& kid, const engine::TouchEvent& e)
{
    auto* fig = kid.fig.group.get();
    engine::Handle<engine::Object> handle(kid.fig.group);
    const int r = common().onTouchDrag(
        e, {.onEnded = [this, handle](int result) {
            // The release sound is none or one of the four, each as likely.
            if (result == 1 && handle) {
                fields(*handle).sounds->currSound = common().randChoose(std::vector<int>{0, 1, 2, 3, 4});
            }
        }});
    if (e.phase == engine::TouchPhase::began) {
        // The park's children take every touch that begins on them.
        kid.isTouched = true;
        // A touch ends any glide under way. cheerJump reads both flags and leaves a child alone
        // while either is set.
        kid.gliding = false;
        toDragAnchor(*fig);
        return true;
    }
    if (!released(e)) {
        return true;
    }
    kid.isTouched = false;
    if (r < 1) {
        return true;
    }
    // Let go at a side, the child steps in as it lands, not cut by the edge.
    const float inViewX = fig->x + intoViewX(fig->contentBounds(), metrics(), kidEdgeMargin);
    if (fig->y < kid.line) {
        // Set for the length of the glide, so that a cheer does not replace this movement and lose
        // the steps at its end.
        kid.gliding = true;
        common().moveXY({.obj = fig,
                         .spd = kidGlideSpeed,
                         .ease = engine::Ease::inQuad,
                         .transIndex = glideSlot,
                         .func =
                             [this, &kid, handle] {
                                 if (!handle) {
                                     return;
                                 }
                                 kid.gliding = false;
                                 swayHead(kid);
                                 // The same steps as settleChild, but with the shorter delays,
                                 // since the glide has already taken some time.
                                 common().reorderGroupMulti(&view(), kid.fig.group.get(), depthList_);
                                 advance(glideStepDelay);
                                 firstSettleSteps(kid, kickAfterGlide);
                             },
                         .x = inViewX,
                         .y = kid.line});
    } else if (hidesBasketOrBox(kid) || inViewX != fig->x) {
        kid.gliding = true;
        common().moveXY({.obj = fig,
                         .spd = kidGlideSpeed,
                         .transIndex = glideSlot,
                         .func =
                             [this, &kid, handle] {
                                 if (handle) {
                                     kid.gliding = false;
                                     settleChild(kid);
                                 }
                             },
                         .x = inViewX,
                         .y = hidesBasketOrBox(kid) ? kid.maxYHidingObjects : fig->y});
    } else {
        settleChild(kid);
    }
    return true;
}

void ThemeParkScene::swayHead(Kid& kid)
{
    common().rotateLoop({.obj = kid.fig.head.group,
                         .v1 = kid.minRot[4],
                         .v2 = kid.maxRot[4],
                         .spd = headSwaySpeed,
                         .transIndex = headSlot,
                         .parentLvl = 1});
}

void ThemeParkScene::settleChild(Kid& kid)
{
    swayHead(kid);
    common().reorderGroupMulti(&view(), kid.fig.group.get(), depthList_);
    advance(settleStepDelay);
    firstSettleSteps(kid, kickAfterSettle);
}

// Brings in what a child's first arrival unlocks. For the boy that is the first stack of ducks
// and, after kickDelay, the demonstration kick; for the girl, the basket and the gift boxes. Later
// drops of the boy do nothing here.
void ThemeParkScene::firstSettleSteps(Kid& kid, double kickDelay)
{
    if (kid.boy) {
        if (game_.firstBoyDrop) {
            setUpDuckRound();
            game_.firstBoyDrop = false;
            // Both delays passed in are longer than the ducks' fade-in of 500, so the stack is
            // fully visible when the ball sets off.
            game_.kickTimer = engine().timers().after(kickDelay, [this] { kickBallAtDucks(); });
        }
        return;
    }
    if (p_.basket->alpha < 1) {
        common().gradualAlpha(
            {.obj = p_.basket, .v1 = 1, .dur = fadeInTime, .del = fadeInDelay, .transIndex = fadeSlot});
    }
    // A flag is used and not the boxes' alpha, because revealGift fades out the boxes it has
    // opened. Judged by alpha, those would come back when the girl is moved again.
    if (!p_.giftBoxesPlaced) {
        p_.giftBoxesPlaced = true;
        int k = 0;
        for (const auto& box : p_.giftBox->children()) {
            // The fades run on the group, so each box needs a slot of its own there, 1 to 5.
            common().gradualAlpha(
                {.obj = box.get(), .v1 = 1, .dur = fadeInTime, .del = fadeInDelay, .transIndex = ++k, .parentLvl = 1});
        }
    }
}

}  // namespace tam::levels::theme_park
