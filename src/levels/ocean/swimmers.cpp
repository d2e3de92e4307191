// The fish, the seahorse, the starfish and the whale swim off one side of the
// screen and come back from the other, for as long as the scene lives,
// waving their tails and fins while they go. The fish keep their heading, the
// seahorse and the whale swim to the left, and the starfish rolls the way the
// child last moved it.

#include "levels/frame/touch_rects.hpp"
#include "levels/ocean/ocean_scene.hpp"

namespace tam::levels::ocean {

namespace {

// Tweens are filed by object and slot. Loops that run together on one object need different slots,
// while the tail and the starfish can share a number because they are different objects.
constexpr int ySlot = 1;
constexpr int xSlot = 2;
constexpr int wobbleSlot = 3;  // the starfish's spin
constexpr int scaleSlot = 4;   // the tail's, or the starfish's breath
constexpr int tailRotSlot = 5;
constexpr int finSlot = 6;

constexpr float reentryGapMin = 200;
constexpr float reentryGapMax = 500;

}  // namespace

// Builds the five pieces in the same order: place the group, note its parts and limits, add the
// body, then register it under its name. None of them starts to swim here; that is left to
// startSwimming.
void OceanScene::buildSwimmers()
{
    const auto& m = metrics();
    auto piece = [&](SwimPiece& s, Swimmer kind, std::shared_ptr<engine::Group> g, float x, float dy) {
        hold(g);
        s.kind = kind;
        s.group = g;
        // Puts the top of the figure dy below the top edge: one 100 high with dy 20 gets its
        // centre 70 below it. The height is read from the finished group, so the figure must have
        // its parts by now.
        g->setPosition(x, m.topEdge + g->height() / 2 + dy);
        fields(*g).valRegs = wholeScreen();
        return g;
    };
    auto box = [](engine::Group& g, toolkit::RectInset inset = {}) {
        const toolkit::RectPolygon b = toolkit::Common::rectContentBounds(g, inset);
        return engine::Polygon{{b.begin(), b.end()}};
    };

    FishFigure orange = oceanFish(art(), true);
    auto& fo = *piece(p_.fishOr, Swimmer::fish, orange.group, m.halfW - 100, 20);
    p_.fishOr.tail = orange.tail;
    p_.fishOr.fin = orange.fin;
    addPieceBody(fo, box(fo));
    common().initObject(fo, "fishOr");

    // Mirrored once its body is made, so it faces right.
    FishFigure green = oceanFish(art(), false);
    auto& fg = *piece(p_.fishGr, Swimmer::fish, green.group, m.halfW, 20);
    p_.fishGr.tail = green.tail;
    p_.fishGr.fin = green.fin;
    addPieceBody(fg, box(fg, {.dxMin = -32, .dxMax = -32}));
    // The sign set here also decides the heading: startSwimming sends a fish with a negative
    // xScale to the right and the other one to the left.
    fg.xScale = -1;
    common().initObject(fg, "fishGr");

    auto& sh = *piece(p_.seahorse, Swimmer::seahorse, oceanSeahorse(art()), m.halfW, 0);
    // The highest y at which it may swim. Let go above it, the seahorse is first brought down to
    // 252 by onSwimmerTouch.
    p_.seahorse.minY = 242;
    addPieceBody(sh, box(sh));
    fields(sh).includeRects = touchRects(engine(), sh, {{12.5F, 0, 75, 216}, {-37.5F, -67, 25, 32}});
    common().initObject(sh, "seahorse");

    auto& st = *piece(p_.starfish, Swimmer::starfish, oceanStarfish(art()), m.halfW - 150, 0);
    p_.starfish.minY = 250;
    // A circle keeps its outline at any angle, so the starfish's roll does not change the shape
    // that is hit.
    addPieceBody(st, engine::Circle{.radius = 60}, false, 1);
    common().initObject(st, "star");

    WhaleFigure whale = oceanWhale(art());
    auto& wh = *piece(p_.whale, Swimmer::whale, whale.group, m.halfW + 100, 20);
    p_.whale.tail = whale.tail;
    p_.whale.fin = whale.fin;
    // The whale is the one piece with a lower limit of its own here: let go below 260, it glides
    // back up to 250 while it swims.
    p_.whale.maxY = 260;
    addPieceBody(wh, box(wh, {.dyMax = -30}));
    common().initObject(wh, "whale");
}

// Bobs a piece up to 20 units above and below where it is now, kept between minY and the bottom
// edge. A seahorse at 252 gets 242 to 272 if the bottom leaves room. The y must already be near
// minY or below it: at 200 the limits would come out as 242 and 220, the wrong way round.
void OceanScene::depthBob(SwimPiece& s)
{
    auto* g = s.group.get();
    if (g == nullptr || held(*g)) {
        return;
    }
    // The old vertical tween goes first, because the new range is measured from the present y and
    // uses the same slot.
    common().cancelTrans(g, ySlot);
    const double lo = std::max(g->y - 20, s.minY);
    const double hi = std::min(g->y + 20, metrics().botEdge - g->height() / 2);
    const double spd = s.kind == Swimmer::seahorse ? 3 : 2;
    common().moveYLoop(
        {.obj = g, .v1 = lo, .v2 = hi, .dur = common().setDuration(0, lo, 0, hi, spd), .transIndex = ySlot});
}

// Starts the loops of the piece's kind and then the sideways swim. It can run late, at the end of
// the glide begun in onSwimmerTouch, so it gives up if the child has picked the piece up again in
// the meantime.
void OceanScene::startSwimming(SwimPiece& s)
{
    auto* g = s.group.get();
    if (g == nullptr || held(*g)) {
        return;
    }
    auto& c = common();
    const auto& m = metrics();
    // Leftward is the default, which the seahorse and the whale keep; the fish and the starfish
    // set their own direction below.
    toolkit::AnimOptions swim{.obj = g, .transIndex = xSlot, .dir = toolkit::Dir::decr};
    swim.x1 = reentryGapMin;
    swim.x2 = reentryGapMax;
    switch (s.kind) {
    case Swimmer::fish:
        c.scaleLoop({.obj = s.tail,
                     .v1 = 0.7,
                     .v2 = 1,
                     .dur = 600,
                     .transIndex = scaleSlot,
                     .parentLvl = 1,
                     .scaleAxis = toolkit::ScaleAxis::x});
        c.rotateLoop({.obj = s.tail, .v1 = -4, .v2 = 4, .dur = 600, .transIndex = tailRotSlot, .parentLvl = 1});
        c.scaleLoop({.obj = s.fin,
                     .v1 = 0.7,
                     .v2 = 1,
                     .dur = 600,
                     .transIndex = finSlot,
                     .parentLvl = 1,
                     .scaleAxis = toolkit::ScaleAxis::x});
        c.rotateLoop({.obj = g, .v1 = -8, .v2 = 8, .dur = 1800, .transIndex = wobbleSlot});
        swim.dir = g->xScale < 0 ? toolkit::Dir::incr : toolkit::Dir::decr;
        swim.spd1 = 8;
        // The fish and the whale hand the swim a range of depths. The seahorse and the starfish
        // hand it none, as depthBob already drives their y.
        swim.y1 = s.minY + 10;
        swim.y2 = m.botEdge - g->height() / 2;
        break;
    case Swimmer::seahorse:
        depthBob(s);
        c.rotateLoop({.obj = g, .v1 = -11, .v2 = 0, .dur = 900, .transIndex = wobbleSlot});
        swim.spd1 = 5;
        swim.spd2 = 10;
        break;
    case Swimmer::starfish:
        depthBob(s);
        c.scaleLoop({.obj = g, .v1 = 0.85, .v2 = 1, .dur = 2000, .transIndex = scaleSlot});
        // Rolls to the right if the piece has not been dragged sideways yet.
        swim.dir = s.rollLeft.value_or(false) ? toolkit::Dir::decr : toolkit::Dir::incr;
        swim.spd1 = 4;
        break;
    case Swimmer::whale:
        c.scaleLoop({.obj = s.tail,
                     .v1 = 0.8,
                     .v2 = 1,
                     .dur = 1000,
                     .transIndex = scaleSlot,
                     .parentLvl = 1,
                     .scaleAxis = toolkit::ScaleAxis::x});
        c.rotateLoop({.obj = s.fin, .v1 = -30, .v2 = 0, .dur = 1200, .transIndex = finSlot, .parentLvl = 1});
        c.rotateLoop({.obj = g, .v1 = -4, .v2 = 4, .dur = 1800, .transIndex = wobbleSlot});
        swim.spd1 = 4;
        swim.y1 = s.minY + 10;
        swim.y2 = s.maxY - 10;
        break;
    }
    c.moveXAndReappearLoop(swim);
}

// Passes each event to the common drag code first and acts on its result. A refused press returns
// false; later events are reported as handled even when they start nothing. A release with result
// 1 sets the piece swimming.
bool OceanScene::onSwimmerTouch(SwimPiece& s, const engine::TouchEvent& e)
{
    auto* g = s.group.get();
    if (g == nullptr) {
        return false;
    }
    const int r = common().onTouchDrag(e);
    if (e.phase == engine::TouchPhase::began) {
        if (r == toolkit::DropResult::refused) {
            return false;
        }
        s.prevMoveX = e.pos.x;
        return true;
    }
    if (e.phase == engine::TouchPhase::moved && held(*g)) {
        // Compares with the event before, not with the press, so the last move decides: 300 to 290
        // means left. A move straight up or down counts as right.
        s.rollLeft = e.pos.x < s.prevMoveX;
        s.prevMoveX = e.pos.x;
        return true;
    }
    if (!released(e) || r != 1) {
        return true;
    }
    // The depth is set at the first good release and left alone afterwards.
    if (!s.placedOnce) {
        s.placedOnce = true;
        // Behind the front wave; the whale behind the back one too.
        auto* ref = s.kind == Swimmer::whale ? p_.wave1.get() : p_.wave2.get();
        common().reorderGroup(&view(), g, ref, toolkit::Place::bef);
    }
    advance();
    auto& c = common();
    if (s.kind == Swimmer::starfish) {
        // Uses the same direction rule as startSwimming, so roll and travel agree. The spin begins
        // at once, even if the starfish must first sink to its depth.
        c.rotateInfinitely({.obj = g,
                            .spd = 4,
                            .transIndex = wobbleSlot,
                            .dir = s.rollLeft.value_or(false) ? toolkit::Dir::decr : toolkit::Dir::incr});
    }
    // The whale has no bob, so its glide back into range can run beside the swim: they use
    // different slots. From y 300 it goes to 250.
    if (s.kind == Swimmer::whale) {
        if (g->y < s.minY || g->y > s.maxY) {
            const float to = g->y < s.minY ? s.minY + 10 : s.maxY - 10;
            c.moveXY({.obj = g,
                      .dur = c.setDuration(g->x, g->y, g->x, to, 2),
                      .ease = engine::Ease::outQuad,
                      .transIndex = ySlot,
                      .y = to});
        }
        startSwimming(s);
        return true;
    }
    // Here the swim waits for the glide to end. For the seahorse and the starfish an earlier start
    // would let depthBob cancel the glide and measure its range from a y that is still too high.
    // The callback holds a reference to s, so s has to outlive the tween.
    if (g->y < s.minY) {
        const float to = s.minY + 10;
        c.moveXY({.obj = g,
                  .dur = c.setDuration(g->x, g->y, g->x, to, 10),
                  .ease = engine::Ease::outQuad,
                  .transIndex = ySlot,
                  .func = [this, &s] { startSwimming(s); },
                  .y = to});
    } else {
        startSwimming(s);
    }
    return true;
}

}  // namespace tam::levels::ocean
