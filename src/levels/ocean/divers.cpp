// The boy and the girl as divers. Let go near the surface a child swims
// there, rocking and kicking; lower down it treads water, sinks a little and
// swims back up. Under the surface its mouth shuts, an underwater sound loops
// and bubbles rise from its mouth. Until placed, each floats at a floor of
// its own instead of sinking to the bottom.

#include "levels/frame/touch_rects.hpp"
#include "levels/ocean/ocean_scene.hpp"

namespace tam::levels::ocean {

namespace {

// Slots of a child beyond the frame's; the limbs' tweens are kept on the figure.
constexpr int lLegSlot = 6;
constexpr int rLegSlot = 7;
constexpr int mouthSlot = 9;

constexpr float surfaceLine = 210;  // a release at or above it is at the surface
// The surface loop dips to swimY + 7 at most, short of this 10, so rocking on the waves doesn't
// shut the mouth.
constexpr float mouthLine = 10;     // below swimY by this much the mouth shuts
// Counted on the right arm, whose leg lasts 0.95 * 700 = 665 ms, so a child treads water for about
// 6.65 s before it rises.
constexpr int totalLoopsDive = 10;
constexpr double diveLegMs = 700;
// Limits the sinking in kidRise: from y 380 a child sinks to 400, from 400 only to 410.
constexpr float lowestDive = 410;
constexpr float boyFloor = 335;  // less topEdge, while not placed
constexpr float girlFloor = 348;

enum class Sound { surface = 1, underwater = 2 };

}  // namespace

void OceanScene::buildDivers()
{
    const auto& m = metrics();
    auto make = [&](Diver& kid, DiverFigure fig, const char* name, float x, float y) {
        kid.fig = fig;
        auto& g = *fig.group;
        hold(fig.group);
        g.setPosition(x, y);
        const toolkit::RectPolygon box = toolkit::Common::rectContentBounds(g, {.dyMin = 70});
        addPieceBody(g, engine::Polygon{{box.begin(), box.end()}});
        auto& f = fields(g);
        // The order matters: onKidTouch takes drop result 1 as the region above surfaceLine and 2
        // as the one below it.
        f.valRegs = toolkit::addValidRegion(toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.screenW, surfaceLine),
                                            m.leftEdge, surfaceLine, m.screenW, m.botEdge);
        common().initObject(g, name);
        bubbleGroup(kid.emitter);
    };
    make(p_.boy, oceanBoy(art()), "boy", 200, m.topEdge + 170);
    fields(*p_.boy.fig.group).includeRects = touchRects(engine(), *p_.boy.fig.group, {{0, 0, 120, 280}});
    make(p_.girl, oceanGirl(art()), "girl", 500, m.topEdge + 250);
    p_.girl.girl = true;
    fields(*p_.girl.fig.group).includeRects = touchRects(engine(), *p_.girl.fig.group,
                                                         {{0, -74, 120, 120},
                                                          {-75, -49, 30, 70},
                                                          {73, -49, 30, 70},
                                                          {0, 57.5F, 70, 143},
                                                          {-52.5F, 23.5F, 35, 75},
                                                          {52.5F, 23.5F, 35, 75}});
}

// Left arm, right arm, left leg, right leg: one linear turn each to the
// given angles; `then` when the right arm's turn ends.
void OceanScene::limbsTo(Diver& kid, std::array<float, 4> rots, double ms, std::function<void()> then)
{
    // In the same order as the angles in rots, since both are read with one index.
    const std::pair<engine::Handle<engine::Image>, int> limbs[] = {{kid.fig.lArm, ChildSlot::lArm},
                                                                   {kid.fig.rArm, ChildSlot::rArm},
                                                                   {kid.fig.lLeg, lLegSlot},
                                                                   {kid.fig.rLeg, rLegSlot}};
    for (std::size_t i = 0; i < 4; ++i) {
        common().rotateObj({.obj = limbs[i].first,
                            .v1 = rots.at(i),
                            .dur = ms,
                            .transIndex = limbs[i].second,
                            .parentLvl = 1,
                            .func = i == 1 ? then : std::function<void()>{}});
    }
}

// Tells whether the touch was taken: false if the figure is gone or the start of the drag is
// refused. A pick-up stops the body's own motion; a release in region 1 leads through a glide to
// kidSurfaceLoop, one in region 2 straight to kidDiveLoop.
bool OceanScene::onKidTouch(Diver& kid, const engine::TouchEvent& e)
{
    auto* fig = kid.fig.group.get();
    if (fig == nullptr) {
        return false;
    }
    // Read before onTouchDrag handles the drop, so that the first placing can still be recognised
    // below.
    const bool wasPlaced = fields(*fig).beenPlacedOnce.value_or(false);
    // The limbs go on swinging while the child is held.
    const int r = common().onTouchDrag(e, {.keepTransitions = true});
    if (e.phase == engine::TouchPhase::began) {
        if (r == toolkit::DropResult::refused) {
            return false;
        }
        // Left running, these would pull the child away from the finger or rock it in the hand.
        for (const int slot : {ChildSlot::moveY, ChildSlot::moveX, ChildSlot::rotate}) {
            common().cancelTrans(fig, slot);
        }
        common().rotateObj({.obj = fig, .v1 = 0, .dur = 500, .transIndex = ChildSlot::rotate});
        // The dive count starts over with each pick-up, so a child let go again treads water for
        // the full ten legs.
        kid.loopsDive = 0;
        kid.onSurface = false;
        return true;
    }
    if (!released(e) || (r != 1 && r != 2)) {
        return true;
    }
    if (!wasPlaced) {
        // Between the waves, its bubbles just above it.
        common().reorderGroup(&view(), fig, p_.wave2.get(), toolkit::Place::bef);
        common().reorderGroup(&view(), kid.emitter.bubbles.get(), p_.wave2.get(), toolkit::Place::bef);
        revealCorals(kid);
    }
    common().cancelAllTrans(fig, mouthSlot);
    // A release within the 500 ms of the turn begun at pick-up would otherwise leave the child
    // tilted.
    fig->rotation = 0;
    advance();
    if (r == 2) {
        // The depth of the release becomes the middle of the treading: let go at 300, the child
        // bobs between 296 and 304.
        kid.diveY = fig->y;
        kidDiveLoop(kid);
        return true;
    }
    kid.onSurface = true;
    auto& s = fields(*fig).sounds;
    sounds().stopSound(s, static_cast<int>(Sound::surface));
    sounds().stopSound(s, static_cast<int>(Sound::underwater));
    sounds().playSounds(s, sound::SoundKind::sound, static_cast<int>(Sound::surface));
    const double glide = common().setDuration(fig->x, fig->y, fig->x, kid.swimY, 8);
    common().moveXY(
        {.obj = fig, .dur = glide, .ease = engine::Ease::outQuad, .transIndex = ChildSlot::moveY, .y = kid.swimY});
    const std::array<float, 4> swim =
        kid.girl ? std::array<float, 4>{-10, 10, -2, 2} : std::array<float, 4>{-10, 10, -10, 7};
    // The limbs take at least 400 ms, so after a short glide of 150 the surface loop waits for
    // them, and after one of 900 it starts as the child arrives.
    limbsTo(kid, swim, std::max(400.0, glide), [this, &kid] { kidSurfaceLoop(kid); });
    return true;
}

void OceanScene::keepApart(Diver& kid)
{
    Diver& other = otherKid(kid);
    auto* otherFig = other.fig.group.get();
    // The other child matters only when it has been placed and both have the same onSurface flag;
    // at different levels they may share an x.
    if (otherFig == nullptr || !fields(*otherFig).corrPos.value_or(false) || other.onSurface != kid.onSurface) {
        return;
    }
    common().moveXYVisible(kid.fig.group, other.fig.group, toolkit::Axis::xAxis, 0.8, 4, ChildSlot::moveX);
}

void OceanScene::kidSurfaceLoop(Diver& kid)
{
    kid.onSurface = true;
    auto* fig = kid.fig.group.get();
    // Reached from the end of a tween, by which time the child may have been picked up again;
    // loops started then would work against the finger.
    if (fig == nullptr || held(*fig)) {
        return;
    }
    auto& c = common();
    c.rotateLoop({.obj = fig, .v1 = -3, .v2 = 3, .dur = 800, .transIndex = ChildSlot::rotate});
    c.moveYLoop({.obj = fig, .v1 = kid.swimY - 4, .v2 = kid.swimY + 7, .dur = 800, .transIndex = ChildSlot::moveY});
    keepApart(kid);
    const auto legs = kid.girl ? std::array<double, 4>{-2, 11, -11, 2} : std::array<double, 4>{-9, 9, -9, 7};
    c.rotateLoop(
        {.obj = kid.fig.lLeg, .v1 = legs[0], .v2 = legs[1], .dur = 800, .transIndex = lLegSlot, .parentLvl = 1});
    c.rotateLoop(
        {.obj = kid.fig.rLeg, .v1 = legs[2], .v2 = legs[3], .dur = 800, .transIndex = rLegSlot, .parentLvl = 1});
    c.rotateLoop({.obj = kid.fig.lArm, .v1 = -7, .v2 = 10, .dur = 800, .transIndex = ChildSlot::lArm, .parentLvl = 1});
    c.rotateLoop({.obj = kid.fig.rArm, .v1 = -10, .v2 = 6, .dur = 800, .transIndex = ChildSlot::rArm, .parentLvl = 1});
}

// Treads water around diveY until the right arm's loop ends, which hands over to kidRise. The
// legs, the left arm and the bobbing loop on without an end and are stopped there.
void OceanScene::kidDiveLoop(Diver& kid)
{
    auto* fig = kid.fig.group.get();
    if (fig == nullptr) {
        return;
    }
    auto& c = common();
    keepApart(kid);
    c.moveYLoop(
        {.obj = fig, .v1 = kid.diveY - 4, .v2 = kid.diveY + 4, .dur = diveLegMs, .transIndex = ChildSlot::moveY});
    const auto legs = kid.girl ? std::array<double, 4>{-2, 5, -5, 2} : std::array<double, 4>{-4, 3, -3, 4};
    c.rotateLoop(
        {.obj = kid.fig.lLeg, .v1 = legs[0], .v2 = legs[1], .dur = diveLegMs, .transIndex = lLegSlot, .parentLvl = 1});
    c.rotateLoop(
        {.obj = kid.fig.rLeg, .v1 = legs[2], .v2 = legs[3], .dur = diveLegMs, .transIndex = rLegSlot, .parentLvl = 1});
    c.rotateLoop(
        {.obj = kid.fig.lArm, .v1 = -4, .v2 = 3, .dur = diveLegMs, .transIndex = ChildSlot::lArm, .parentLvl = 1});
    // The right arm counts the legs; a leg that ends while held is not counted.
    c.rotateLoop({.obj = kid.fig.rArm,
                  .v1 = -3,
                  .v2 = 4,
                  .dur = diveLegMs * 0.95,
                  .transIndex = ChildSlot::rArm,
                  .parentLvl = 1,
                  .func = [this, &kid] { kidRise(kid); },
                  .loopFunc =
                      [this, &kid] {
                          // Only the tenth counted leg returns exitLoop, so that kidRise follows
                          // once. The test before the increment keeps the count from passing ten.
                          auto* g = kid.fig.group.get();
                          if (g == nullptr || kid.loopsDive >= totalLoopsDive || held(*g)) {
                              return toolkit::LoopResult::goOn;
                          }
                          ++kid.loopsDive;
                          return kid.loopsDive == totalLoopsDive ? toolkit::LoopResult::exitLoop
                                                                 : toolkit::LoopResult::goOn;
                      }});
}

void OceanScene::kidRise(Diver& kid)
{
    auto* fig = kid.fig.group.get();
    if (fig == nullptr) {
        return;
    }
    auto& c = common();
    // The right arm is not in the list because its loop has just ended by itself. The others would
    // go on and work against the sinking and the new limb turns.
    for (const int slot : {ChildSlot::moveY, lLegSlot, rLegSlot, ChildSlot::lArm}) {
        c.cancelTrans(fig, slot);
    }
    c.moveXY({.obj = fig,
              .dur = 400,
              .ease = engine::Ease::outQuad,
              .transIndex = ChildSlot::moveY,
              .y = std::min(fig->y + 20, lowestDive)});
    // Lasts 400 ms like the sinking, so the rise begins when the child is at its lowest. If it was
    // picked up meanwhile, the rise is dropped and the next release decides.
    limbsTo(kid, {10, -10, 10, -7}, 400, [this, &kid] {
        auto* g = kid.fig.group.get();
        if (g == nullptr || held(*g)) {
            return;
        }
        common().moveXY({.obj = g,
                         .dur = common().setDuration(g->x, g->y, g->x, kid.swimY, 30),
                         .ease = engine::Ease::outQuad,
                         .transIndex = ChildSlot::moveY,
                         .func = [this, &kid] { kidSurfaceLoop(kid); },
                         .y = kid.swimY});
        const std::array<float, 4> up =
            kid.girl ? std::array<float, 4>{-10, 10, -3, 3} : std::array<float, 4>{-10, 10, -10, 7};
        limbsTo(kid, up, 300);
    });
}

// Compares the depth with the mouth's last state and acts only on a change, so calling it again
// and again doesn't restart the sounds or the fade.
void OceanScene::updateMouth(Diver& kid)
{
    auto* fig = kid.fig.group.get();
    if (fig == nullptr) {
        return;
    }
    auto& s = fields(*fig).sounds;
    // y grows downwards: with swimY at 180, a child at 190 still has its mouth open, and at 191 it
    // shuts.
    const bool under = fig->y > kid.swimY + mouthLine;
    if (under == kid.mouthClosed) {
        return;
    }
    const Sound stop = under ? Sound::surface : Sound::underwater;
    const Sound play = under ? Sound::underwater : Sound::surface;
    sounds().stopSound(s, static_cast<int>(stop));
    sounds().playSounds(s, sound::SoundKind::sound, static_cast<int>(play));
    if (under) {
        // Starts a fresh round of bubbles. Surfacing doesn't clear the flag; breathStep lets the
        // round run out first.
        kid.bubbling = true;
        kid.emitter.bubCount = 0;
    }
    kid.mouthClosed = under;
    common().gradualAlpha(
        {.obj = kid.fig.mouth, .v1 = under ? 1.0 : 0.0, .dur = 150, .transIndex = mouthSlot, .parentLvl = 1});
}

void OceanScene::breathStep(Diver& kid)
{
    auto* mouth = kid.fig.mouth.get();
    if (!kid.bubbling || mouth == nullptr) {
        return;
    }
    // From the mouth's own origin to the screen and on to the scene's coordinates, so the bubbles
    // start at the mouth however the child has moved or turned.
    const engine::Vec2 source = view().contentToLocal(mouth->localToContent({0, 0}));
    const bool over = updateBubbles(kid.emitter, engine().random(), source, false);
    ++kid.emitter.bubCount;
    // At the end of a round a shut mouth begins the next one at 0, while an open one stops the
    // bubbles until the child goes under again.
    if (over) {
        if (kid.mouthClosed) {
            kid.emitter.bubCount = 0;
        } else {
            kid.bubbling = false;
        }
    }
}

void OceanScene::kidFloors()
{
    const float top = metrics().topEdge;
    for (auto [kid, floor] : {std::pair{&p_.boy, boyFloor}, std::pair{&p_.girl, girlFloor}}) {
        auto* fig = kid->fig.group.get();
        if (fig == nullptr || fields(*fig).corrPos.value_or(false) || held(*fig) || fig->y <= floor - top) {
            continue;
        }
        // With topEdge at -20 the boy's floor lies at 335 + 20 = 355.
        fig->y = floor - top;
        // Only downward speed is taken away; kept, it would carry the child below the floor again
        // at the next step. Sideways and upward motion may go on.
        if (auto* body = fig->body(); body != nullptr && body->linearVelocity().y > 0) {
            body->setLinearVelocity(body->linearVelocity().x, 0);
        }
    }
}

}  // namespace tam::levels::ocean
