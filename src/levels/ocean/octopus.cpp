// The octopus and the crab. Once placed, the octopus alternates runs of
// bobbing, rising while its legs open and sinking while they close, with runs
// of strokes of its eight legs that carry it to the right; off the right
// side it comes back from the left. The crab walks down to the bottom and
// to and fro along it; its first placement completes the level.

#include "levels/frame/touch_rects.hpp"
#include "levels/ocean/ocean_scene.hpp"

namespace tam::levels::ocean {

namespace {

// The octopus's slots; legs 1 to 8 turn in the slots of their numbers.
constexpr int octoYSlot = 9;
// Slots 1 to 8 belong to the legs, so the body uses 9 and 10. With one slot for each axis, a
// sideways stroke and an up-and-down movement can run together and be cancelled separately.
constexpr int octoXSlot = 10;
// With minY at its initial 200, a bob runs between y 210 and y 315.
constexpr float bobTop = 10;      // below minY: where a bob rises to
constexpr float bobBottom = 115;  // below minY: where it sinks back to
constexpr double strokeMs = 1400;
constexpr double recoveryMs = 900;
constexpr float wrapMargin = 30;  // beyond the right edge before it comes back

// One leg's turn in a stroke: to initRot plus `to`, after `delay` ms.
struct LegTurn {
    std::size_t leg;  // 0 to 7
    float to;
    double delay;
};
// Leg 7 starts last and all turns take 1400 ms, so it also ends last, at 400 + 1400 = 1800 ms.
// That is why octopusMove hangs the push on it; changed delays may call for another leg.
constexpr std::array<LegTurn, 8> stroke{
    {{0, -70, 0}, {2, -60, 150}, {4, -30, 300}, {6, -20, 340}, {1, 0, 0}, {3, 0, 150}, {5, -20, 300}, {7, -20, 400}}};
// The next step hangs on leg 1, which ends at 250 + 900 = 1150 ms. Leg 0 would run until 1300, so
// the following run begins before its turn is due to end.
constexpr std::array<LegTurn, 8> recovery{
    {{4, 0, 0}, {6, 15, 150}, {2, 0, 300}, {0, 15, 400}, {5, 25, 0}, {7, 15, 80}, {3, 50, 180}, {1, 50, 250}}};
// How far each leg opens in a bob, left legs one way and right legs the other.
constexpr std::array<float, 4> bobOpen{75, 75, 35, 8};

// The crab's slots.
constexpr int crabYSlot = 1;
constexpr int crabXSlot = 2;

}  // namespace

void OceanScene::buildOctopusAndCrab()
{
    const auto& m = metrics();
    Octopus& o = p_.octopus;
    o.fig = oceanOctopus(art());
    auto& g = *hold(o.fig.group);
    g.setPosition(m.halfW, m.topEdge + g.height() / 2 + 20);
    // The body is 80 narrower than the picture on each side.
    const toolkit::RectPolygon box = toolkit::Common::rectContentBounds(g, {.dxMin = 80, .dxMax = -80});
    addPieceBody(g, engine::Polygon{{box.begin(), box.end()}});
    fields(g).includeRects = touchRects(engine(), g, {{0, 50, 290, 120}, {0, 40, 140, 220}});
    fields(g).valRegs = wholeScreen();
    common().initObject(g, "octopus");

    Crab& crab = p_.crab;
    auto sprite = hold(oceanCrab(art(), 0.5F));
    // Frame 2 is the crab's still pose; onCrabTouch returns to it whenever the crab is picked up.
    sprite->setFrame(2);
    sprite->setPosition(350, m.topEdge + sprite->height() / 2);
    const toolkit::RectPolygon crabBox =
        toolkit::Common::rectContentBounds(*sprite, {.dxMin = 90, .dxMax = -90, .dyMin = 60, .dyMax = -60});
    addPieceBody(*sprite, engine::Polygon{{crabBox.begin(), crabBox.end()}});
    fields(*sprite).valRegs = wholeScreen();
    common().initObject(*sprite, "crab");
    crab.sprite = sprite;
    crab.fixY = m.botEdge - 55;
}

// Stops only turns that are still waiting for their delay. A rotation already under way is not
// touched.
void OceanScene::cancelLegTimers()
{
    for (const auto& leg : p_.octopus.fig.legs) {
        if (auto* obj = leg.get()) {
            fields(*obj).myTimer.cancel();
        }
    }
}

// Turns one leg, counted from 0, to the absolute angle `to`, and hands `then` to the rotation as
// its follow-up. If the leg no longer exists, `then` is dropped, which ends the chain of bobs or
// strokes that depended on it.
void OceanScene::legTurn(std::size_t leg, float to, double ms, double delay, std::function<void()> then)
{
    auto* obj = p_.octopus.fig.legs.at(leg).get();
    if (obj == nullptr) {
        return;
    }
    // Looks the leg up again when it runs instead of keeping obj, since the picture may have gone
    // during the delay.
    auto turn = [this, leg, to, ms, then = std::move(then)] {
        common().rotateObj({.obj = p_.octopus.fig.legs.at(leg),
                            .v1 = to,
                            .dur = ms,
                            .ease = engine::Ease::outQuad,
                            .transIndex = static_cast<int>(leg) + 1,
                            .parentLvl = 1,
                            .func = then});
    };
    if (delay > 0) {
        fields(*obj).myTimer = engine().timers().after(delay, turn);
    } else {
        turn();
    }
}

// One bob: the legs open while the body rises, then `close` brings them back while it sinks. The
// last leg's end starts the next bob or, once the count reaches the total, a run of strokes. With
// a total of 4, the bobs carry counts 1 to 4 and the fourth hands over to octopusMove.
void OceanScene::octopusBob()
{
    Octopus& o = p_.octopus;
    auto* g = o.fig.group.get();
    auto* leg1 = o.fig.legs[0].get();
    if (g == nullptr || leg1 == nullptr) {
        return;
    }
    auto& c = common();
    ++o.currAnimCount;
    const float top = o.minY + bobTop;
    // The longer of the two times is used for both movements, so legs and body arrive together
    // even if the octopus was let go far from the top of its bob.
    const double open = std::max(c.setDuration(0, leg1->rotation, 0, o.fig.initRot[0] - bobOpen[0], 5),
                                 c.setDuration(0, g->y, 0, top, 5));
    c.moveXY({.obj = g, .dur = open, .ease = engine::Ease::outQuad, .transIndex = octoYSlot, .y = top});
    auto close = [this] {
        Octopus& oc = p_.octopus;
        auto* gr = oc.fig.group.get();
        auto* l1 = oc.fig.legs[0].get();
        if (gr == nullptr || l1 == nullptr) {
            return;
        }
        auto& cc = common();
        const double back = cc.setDuration(0, l1->rotation, 0, oc.fig.initRot[0], 3);
        // y grows downwards, so this lets the body sink only if it is at or below the top of the
        // bob.
        if (gr->y >= oc.minY + bobTop) {
            cc.moveXY({.obj = gr,
                       .dur = back,
                       .ease = engine::Ease::outQuad,
                       .transIndex = octoYSlot,
                       .y = oc.minY + bobBottom});
        }
        for (std::size_t i = 0; i < 8; ++i) {
            // Only the last of the eight legs carries the follow-up. All eight take the same time,
            // and a follow-up on each would start eight chains at once.
            legTurn(i, oc.fig.initRot.at(i), back, 0,
                    i == 7 ? std::function<void()>{[this] {
                        Octopus& ot = p_.octopus;
                        if (ot.currAnimCount < ot.totalAnimCount) {
                            octopusBob();
                            return;
                        }
                        ot.currAnimCount = 0;
                        ot.totalAnimCount = engine().random().between(4, 10);
                        octopusMove();
                    }}
                           : std::function<void()>{});
        }
    };
    for (std::size_t i = 0; i < 8; ++i) {
        // Even indexes open one way and odd ones the other, with one bobOpen value for each pair:
        // legs 4 and 5 share 35 and go to initRot - 35 and initRot + 35.
        const float sign = i % 2 == 0 ? -1.0F : 1.0F;
        legTurn(i, o.fig.initRot.at(i) + sign * bobOpen.at(i / 2), open, 0,
                i == 7 ? std::function<void()>{close} : std::function<void()>{});
    }
}

// One cycle: the legs stroke while the body drifts 60 to the right, at 1800 ms `push` drives it
// 200 further while the legs recover, and 1150 ms later afterRecovery decides what follows. Each
// cycle raises the count by one.
void OceanScene::octopusMove()
{
    Octopus& o = p_.octopus;
    auto* g = o.fig.group.get();
    if (g == nullptr) {
        return;
    }
    auto& c = common();
    const auto& m = metrics();
    ++o.currAnimCount;
    // Clears what an earlier bob or cycle left running on either axis before new movements start.
    c.cancelTrans(g, octoXSlot);
    c.cancelTrans(g, octoYSlot);
    // Tests the left side of the picture, so the whole octopus has to be past the right edge by
    // more than 30 before it is moved.
    if (g->contentBounds().xMin > m.rightEdge + wrapMargin) {
        // Back in from beyond the visible left edge, whatever the screen's width.
        cancelLegTimers();
        g->x = m.leftEdge - static_cast<float>(engine().random().between(170, 400));
        g->y = static_cast<float>(engine().random().between(260, 360));
    }
    c.moveXY({.obj = g, .dur = strokeMs * 1.4, .transIndex = octoXSlot, .x = g->x + 60});
    // Deep enough, it sways 30 up and down around its present height, so at y 300 between 270 and
    // 330. Higher up, it first sinks to the top of the bobbing range.
    if (g->y >= o.minY + bobTop) {
        c.moveYLoop({.obj = g, .v1 = g->y - 30, .v2 = g->y + 30, .dur = 1700, .transIndex = octoYSlot});
    } else {
        c.moveXY({.obj = g, .dur = 900, .ease = engine::Ease::outQuad, .transIndex = octoYSlot, .y = o.minY + bobTop});
    }
    auto afterRecovery = [this] {
        Octopus& oc = p_.octopus;
        auto* gr = oc.fig.group.get();
        if (gr == nullptr) {
            return;
        }
        auto& cc = common();
        // While its visible bounds are not centred on its own x, the octopus does not count as
        // shown. Strokes then go on past the total, so that bobbing does not begin with it off the
        // side.
        const bool shown = cc.objectBoundsVisible(*gr).mX == gr->x;
        cc.cancelAllTrans(gr);
        if (oc.currAnimCount < oc.totalAnimCount || !shown) {
            octopusMove();
            return;
        }
        oc.currAnimCount = 0;
        oc.totalAnimCount = engine().random().between(4, 10);
        octopusBob();
    };
    auto push = [this, afterRecovery] {
        Octopus& oc = p_.octopus;
        auto* gr = oc.fig.group.get();
        if (gr == nullptr) {
            return;
        }
        common().moveXY(
            {.obj = gr, .dur = strokeMs, .ease = engine::Ease::outQuad, .transIndex = octoXSlot, .x = gr->x + 200});
        // A delayed turn reaches its leg through legTurn's timer, so picking the octopus up can
        // still cancel it.
        for (const LegTurn& t : recovery) {
            legTurn(t.leg, oc.fig.initRot.at(t.leg) + t.to, recoveryMs, t.delay,
                    t.leg == 1 ? std::function<void()>{afterRecovery} : std::function<void()>{});
        }
    };
    for (const LegTurn& t : stroke) {
        legTurn(t.leg, o.fig.initRot.at(t.leg) + t.to, strokeMs, t.delay,
                t.leg == 7 ? std::function<void()>{push} : std::function<void()>{});
    }
}

bool OceanScene::onOctopusTouch(const engine::TouchEvent& e)
{
    Octopus& o = p_.octopus;
    auto* g = o.fig.group.get();
    if (g == nullptr) {
        return false;
    }
    const int r = common().onTouchDrag(e);
    if (e.phase == engine::TouchPhase::began) {
        // A refused touch returns false and leaves the current movement alone. An accepted one
        // drops waiting leg turns and resets the count, so the run after the drop has its full
        // length.
        if (r == toolkit::DropResult::refused) {
            return false;
        }
        cancelLegTimers();
        o.currAnimCount = 0;
        return true;
    }
    if (!released(e) || r != 1) {
        return true;
    }
    // The first placement moves the octopus from its place above the corals to just behind the
    // second wave. Later drops leave the layer alone but still call advance().
    if (!o.placedOnce) {
        o.placedOnce = true;
        common().reorderGroup(&view(), g, p_.wave2.get(), toolkit::Place::bef);
    }
    advance();
    if (engine().random().between(1, 2) == 1) {
        octopusBob();
    } else {
        octopusMove();
    }
    return true;
}

bool OceanScene::onCrabTouch(const engine::TouchEvent& e)
{
    Crab& crab = p_.crab;
    auto* sprite = crab.sprite.get();
    if (sprite == nullptr) {
        return false;
    }
    const int r = common().onTouchDrag(e);
    if (e.phase == engine::TouchPhase::began) {
        if (r == toolkit::DropResult::refused) {
            return false;
        }
        sprite->pause();
        sprite->setFrame(2);
        return true;
    }
    if (!released(e) || r != 1) {
        return true;
    }
    // The flag keeps later drops from completing the level a second time.
    if (!crab.placedOnce) {
        crab.placedOnce = true;
        // Among the front corals, in front of the clear front sea.
        common().reorderGroup(&view(), sprite, p_.corals[brain2].obj.get(), toolkit::Place::aft);
        levelCompleted();
    }
    auto& c = common();
    // The same x is passed twice, so the duration depends only on the height still to cover. The
    // sideways walk starts in the follow-up, when the crab has reached fixY, and turns back half a
    // width before the right edge so that the picture stays in view.
    c.moveXY({.obj = sprite,
              .dur = c.setDuration(sprite->x, sprite->y, sprite->x, crab.fixY, 10),
              .ease = engine::Ease::outQuad,
              .transIndex = crabYSlot,
              .func =
                  [this] {
                      auto* s = p_.crab.sprite.get();
                      if (s == nullptr) {
                          return;
                      }
                      s->play();
                      const auto& m = metrics();
                      common().moveXLoop({.obj = s,
                                          .v1 = m.leftEdge + 200,
                                          .v2 = m.rightEdge - s->width() / 2,
                                          .spd = 8,
                                          .transIndex = crabXSlot});
                  },
              .y = crab.fixY});
    return true;
}

}  // namespace tam::levels::ocean
