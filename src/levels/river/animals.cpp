// The river's animals, each revealed by a trip that ends by itself: the deer
// on the far bank, the bird in the sky, the frog that hops along the front
// bank, the two fish in the water and the horse, whose placing completes the
// level. The duck and its ducklings are in duck.cpp.

#include "levels/frame/bodies.hpp"
#include "levels/frame/touch_rects.hpp"
#include "levels/river/river_scene.hpp"

namespace tam::levels::river {

using engine::TouchPhase;
using sound::SoundKind;

namespace {

// Both the height the deer settles at and the line that decides when it goes behind the first
// wave.
constexpr float deerFinalY = 184;
// Lower edge of the region where the bird may be let go; birdFly picks its new heights down to the
// same 180.
constexpr float birdMaxY = 180;
// Smallest y, so the highest place, where the frog may stand. horseMinY does the same for the
// horse.
constexpr float frogMinY = 430;
constexpr float horseMinY = 270;
constexpr float frogEdge = 20;

// The frog's hop, from where it crouches to 231 units on at the same height.
constexpr std::array<engine::Vec2, 19> frogPath{{{221, 400},
                                                 {228, 373},
                                                 {239, 350},
                                                 {253, 332},
                                                 {266, 318},
                                                 {279, 308},
                                                 {291, 302},
                                                 {301, 298},
                                                 {308, 295},
                                                 {321, 293},
                                                 {336, 292},
                                                 {353, 293},
                                                 {371, 297},
                                                 {389, 305},
                                                 {406, 318},
                                                 {421, 334},
                                                 {435, 354},
                                                 {446, 377},
                                                 {452, 400}}};

}  // namespace

// Each animal goes through the same order: picture, position, body, valid region, transitions and
// last initObject with its name. Those names are the ones the touch handlers hand to requestGlow.
void RiverScene::buildAnimals()
{
    const toolkit::Metrics& m = metrics();
    // The body is a box cut from the picture's bounds by the inset, so that empty margins don't
    // collide; dxMin 80 brings the left side in by 80. Fixed rotation keeps the animals from
    // tipping over when they bump into something.
    auto body = [&](engine::Object& obj, const toolkit::RectInset& inset, float angularDamping) {
        const toolkit::RectPolygon box = toolkit::Common::rectContentBounds(obj, inset);
        engine().physics().addBody(
            obj, {.fixtures = {standardFixture(engine::Polygon{{box.begin(), box.end()}}, defaultFilter)},
                  .isFixedRotation = true,
                  .linearDamping = 1,
                  .angularDamping = angularDamping});
    };
    // The region spans the screen from its top and both sides; the lower edge alone differs
    // between animals.
    auto region = [&](engine::Object& obj, float y2) {
        fields(obj).valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, y2);
    };

    // The frog: crouching, with the leaping picture above it for the hops.
    frog_.group = engine().newGroup();
    frog_.down = figures_.frogDown();
    frog_.up = figures_.frogUp();
    // Both pictures live in one group, so moving the group moves the pose that shows and the one
    // that waits. A change of pose is then a change of the two alphas.
    frog_.up->y = -90;
    frog_.up->alpha = 0;
    frog_.group->insert(frog_.down);
    frog_.group->insert(frog_.up);
    frog_.group->setPosition(150, m.topEdge + frog_.group->height() / 2 + 10);
    body(*frog_.group, {.dyMin = 105, .dyMax = -97}, 0.1F);
    region(*frog_.group, m.botEdge);
    // The same 97 that the inset above takes off the foot of the body; the two belong together.
    fields(*frog_.group).bottomBoundOffset = 97;
    // The name sortOnBank passes when it sorts the pieces on the front bank by depth.
    fields(*frog_.group).valPosName = "ground";
    common().createTransitions(*frog_.group);
    common().initObject(*frog_.group, "frog");

    deer_ = figures_.deer();
    engine::Group& deer = *deer_.group;
    fields(deer).includeRects = touchRects(engine(), deer, deerRects);
    deer.setPosition(m.fullW - deer.width() / 2 - 150, m.topEdge + deer.height() / 2 + 10);
    body(deer, {.dxMin = 80, .dxMax = -50, .dyMin = 100, .dyMax = -2}, 0.1F);
    region(deer, m.botEdge);
    fields(deer).circleOffX = 58;
    fields(deer).circleOffY = 20;
    common().createTransitions(deer);
    common().initObject(deer, "deer");

    bird_ = figures_.bird(0.5F);
    bird_->setPosition(450, m.topEdge + 120);
    // The body is the bird's own box, in the sprite's unscaled units.
    engine().physics().addBody(
        *bird_, {.fixtures = {standardFixture(engine::Box{.width = 160, .height = 51, .y = -1.5F}, defaultFilter)},
                 .isFixedRotation = true,
                 .linearDamping = 1});
    region(*bird_, birdMaxY);
    fields(*bird_).isSprite = true;
    common().createTransitions(*bird_);
    common().initObject(*bird_, "bird");

    // minY and maxY are the band of water this fish swims in. onFishTouch brings it there after a
    // drop.
    auto fish = [&](FishPiece& p, FishColour colour, float x, const toolkit::RectInset& inset, float minY, float maxY,
                    const char* name) {
        p = {.fig = figures_.fish(colour, false), .colour = colour, .minY = minY, .maxY = maxY};
        engine::Group& g = *p.fig.group;
        g.setPosition(x, m.topEdge + 20);
        body(g, inset, 0);
        if (colour == FishColour::green) {
            g.xScale = -1;  // it faces upstream
        }
        // Wider than either swimming band: an orange fish let go at y 200 is accepted here and
        // then sinks to 295.
        fields(g).valRegs = toolkit::addValidRegion({}, m.leftEdge, 145, m.rightEdge, 405);
        common().createTransitions(g);
        common().initObject(g, name);
    };
    fish(fishOr_, FishColour::orange, m.halfW - 100, {.dxMin = 35, .dxMax = -50, .dyMax = -5}, 295, 345, "fishOr");
    fish(fishGr_, FishColour::green, m.halfW + 100, {.dxMax = -82, .dyMax = -5}, 327, 360, "fishGr");

    horse_.fig = figures_.horse();
    engine::Group& horse = *horse_.fig.group;
    // Kept before anything moves the head. onHorseTouch nods around this value, so placing the
    // horse again can't make the head creep.
    horse_.headInitY = horse_.fig.head->y;
    fields(horse).includeRects = touchRects(
        engine(), horse, {{-100, -80, 110, 160}, {10, 5, 190, 110}, {-37.5F, 107.5F, 75, 95}, {55, 107.5F, 50, 95}});
    horse.setPosition(205, m.topEdge + 180);
    body(horse, {.dyMax = -5}, 0.1F);
    region(horse, m.botEdge);
    fields(horse).bottomBoundOffset = 7;
    fields(horse).valPosName = "ground";
    common().createTransitions(horse);
    common().initObject(horse, "horse");
}

// Turns the boat's help glow on, but not unless the piece just dropped is the head one and at
// least one child is aboard. It goes through driveHelpGlow, which also switches the automatic
// advance off.
void RiverScene::requestGlow(const char* dropName)
{
    if (headIs(dropName) && kidsOnBoat() > 0) {
        driveHelpGlow(true);
    }
}

void RiverScene::sortOnBank(engine::Object& piece)
{
    common().reorderGroupMulti(&view(), &piece, depthList_, treeRows_[5].get(), toolkit::Place::aft, "ground");
}

// Like the other animals, it goes on past the drag for a release where dragPiece gave 1. The deer
// then settles at deerFinalY while its head starts to sway.
bool RiverScene::onDeerTouch(const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    engine::Group* deer = deer_.group.get();
    if (e.phase == TouchPhase::began || deer == nullptr) {
        return taken(e, r);
    }
    if (!released(e) || r != 1) {
        return true;
    }
    // Let go at y 150 the deer goes behind the wave at once and comes down 34. Let go at 300 it
    // has 116 to climb, and stays in front until it arrives, or it would vanish behind the wave on
    // the way up.
    const bool high = deer->y <= deerFinalY;
    if (high) {
        common().reorderGroup(&view(), deer, waves_[0].get(), toolkit::Place::bef);
    }
    engine::TweenParams tp{.y = deerFinalY,
                           .time = common().setDuration(deer->x, deer->y, deer->x, deerFinalY, 20),
                           .ease = engine::Ease::inQuad};
    if (!high) {
        tp.onComplete = [this](engine::Object& d) {
            common().reorderGroup(&view(), &d, waves_[0].get(), toolkit::Place::bef);
        };
    }
    // Slot 1 holds the settling move and slot 2 the head, so neither takes the other's place.
    common().storeTrans(*deer, 1, engine().tweens().to(*deer, tp));
    common().rotateLoop({.obj = deer_.head, .v1 = -7, .v2 = 7, .spd = 1.2, .transIndex = 2, .parentLvl = 1});
    requestGlow("deer");
    return true;
}

// The bird is frozen on one frame while held and flaps again after a valid drop, where it starts
// to bob at the height it was let go.
bool RiverScene::onBirdTouch(const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    engine::Sprite* bird = bird_.get();
    if (bird == nullptr) {
        return true;
    }
    if (e.phase == TouchPhase::began) {
        bird->pause();
        bird->setFrame(2);
        return taken(e, r);
    }
    if (!released(e) || r != 1) {
        return true;
    }
    common().reorderGroup(&view(), bird, boat_.group.get(), toolkit::Place::bef);
    bird->play();
    birdBob();
    requestGlow("bird");
    return true;
}

// Bobs 12 either way around the y the bird has at the call, so y must be set first.
void RiverScene::birdBob()
{
    engine::Sprite* bird = bird_.get();
    common().moveYLoop({.obj = bird, .v1 = bird->y - 12, .v2 = bird->y + 12, .spd = 2.5, .transIndex = 2});
}

// Moves the bird one step to the left and, once it has left the screen, sends it in again from the
// right. The bird must exist, as it isn't tested here.
void RiverScene::birdFly(double speed)
{
    engine::Sprite* bird = bird_.get();
    const toolkit::Metrics& m = metrics();
    // With the boat at rest the bird still flies 5 a step; at speed 1 it makes 7.
    bird->x -= static_cast<float>(2 * speed + 5);
    const engine::Bounds box = bird->contentBounds();
    // Tests the right edge of the bird, so it is wholly out of sight before it is moved.
    if (box.xMax > m.leftEdge) {
        return;
    }
    // The new height comes before birdBob, which takes its middle from it.
    bird->y = static_cast<float>(engine().random().between(70, 180));
    birdBob();
    // A faster boat gets a longer gap: 250 to 500 at speed 0, 500 to 1000 at speed 1. Half the
    // bird's width is added below so that the gap counts from its edge, not its middle.
    const auto gapMin = static_cast<int>(250 * (1 + speed));
    const auto gapMax = static_cast<int>(500 * (1 + speed));
    bird->x = m.rightEdge + (box.xMax - box.xMin) / 2 + static_cast<float>(engine().random().between(gapMin, gapMax));
}

bool RiverScene::onFrogTouch(const engine::TouchEvent& e)
{
    engine::Group* frog = frog_.group.get();
    if (frog == nullptr) {
        return true;
    }
    const int r = dragPiece(e);
    if (e.phase == TouchPhase::began) {
        if (taken(e, r)) {
            // Ends a hop in progress. Otherwise frogHopStep would go on placing the frog on its
            // path and pull it from the finger. The two fades bring back the crouching picture.
            frog_.jumping = false;
            common().gradualAlpha({.obj = frog_.down, .v1 = 1, .dur = 150, .transIndex = 3, .parentLvl = 1});
            common().gradualAlpha({.obj = frog_.up, .v1 = 0, .dur = 150, .transIndex = 2, .parentLvl = 1});
        }
        return taken(e, r);
    }
    if (!released(e) || r != 1) {
        return true;
    }
    sortFrog();
    // Let go at y 380 the frog drops to 430; at 500 it stays. Either way the first hop waits for
    // this tween to complete.
    const float y = std::max(frog->y, frogMinY);
    engine::TweenParams tp{
        .y = y, .time = common().setDuration(frog->x, frog->y, frog->x, y, 30), .ease = engine::Ease::inQuad};
    tp.onComplete = [this](engine::Object& /*frog*/) { startFrogHop(); };
    common().storeTrans(*frog, 1, engine().tweens().to(*frog, tp));
    requestGlow("frog");
    return true;
}

// The babies are checked after the frog has its new place in the drawing order. The frog's group
// must exist.
void RiverScene::sortFrog()
{
    sortOnBank(*frog_.group);
    checkToReorderBabies();
}

// Fixes where the hop starts; frogHopStep then carries it out. Callers must make sure the frog
// exists.
void RiverScene::startFrogHop()
{
    engine::Group* frog = frog_.group.get();
    sounds().playSounds(fields(*frog).sounds, SoundKind::sound, 1);
    frog_.hopFrame = 1;
    // A frog at (300, 450) gets offsets 79 and 50. The first point then gives (300, 450) again,
    // with no jerk, and the last one (531, 450).
    frog_.offsetX = frog->x - frogPath[0].x;
    frog_.offsetY = frog->y - frogPath[0].y;
    frog_.jumping = true;
}

// Takes one point of the path per call and does nothing between hops. hopFrame counts from 1 to
// 19, hence the minus one at the lookup.
void RiverScene::frogHopStep()
{
    engine::Group* frog = frog_.group.get();
    if (frog == nullptr || !frog_.jumping) {
        return;
    }
    auto pose = [&](bool leaping) {
        common().gradualAlpha({.obj = frog_.down, .v1 = leaping ? 0 : 1, .dur = 150, .transIndex = 3, .parentLvl = 1});
        common().gradualAlpha({.obj = frog_.up, .v1 = leaping ? 1 : 0, .dur = 150, .transIndex = 2, .parentLvl = 1});
    };
    if (frog_.hopFrame == 1) {
        pose(true);
    }
    const engine::Vec2 p = frogPath.at(static_cast<std::size_t>(frog_.hopFrame - 1));
    frog->setPosition(p.x + frog_.offsetX, p.y + frog_.offsetY);
    if (frog_.hopFrame < static_cast<int>(frogPath.size())) {
        ++frog_.hopFrame;
        // Reached after point 17 has been used, so the fade back to crouching starts two points
        // before landing.
        if (frog_.hopFrame == 18) {
            pose(false);
        }
        return;
    }
    // The frog is now 231 further right, perhaps among other pieces, so its depth is sorted anew.
    sortFrog();
    frog_.hopFrame = 1;
    frog_.jumping = false;
}

// Gives a frog that drifts out on the left one chance in three to hop back in. checked allows a
// single draw per approach, or repeated calls would make the hop nearly certain; it is cleared
// once the left side is beyond 20 again.
void RiverScene::frogEdgeChance()
{
    engine::Group* frog = frog_.group.get();
    if (!placed(frog) || frog_.jumping) {
        return;
    }
    const float left = frog->contentBounds().xMin;
    if (left < frogEdge && !frog_.checked) {
        frog_.checked = true;
        if (engine().random().between(1, 3) == 1) {
            startFrogHop();
        }
    } else if (left > frogEdge) {
        frog_.checked = false;
    }
}

// The orange fish goes behind the second wave and the green one behind the third. Each then moves
// to its own band and starts to swim on arrival.
bool RiverScene::onFishTouch(FishPiece& fish, const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    engine::Group* g = fish.fig.group.get();
    if (e.phase == TouchPhase::began || g == nullptr) {
        return taken(e, r);
    }
    if (!released(e) || r != 1) {
        return true;
    }
    const bool green = fish.colour == FishColour::green;
    common().reorderGroup(&view(), g, waves_[green ? 2 : 1].get(), toolkit::Place::bef);
    requestGlow(green ? "fishGr" : "fishOr");
    // For the orange fish, with its band from 295 to 345, a drop at 200 ends at 295, one at 320
    // stays and one at 400 ends at 345.
    const float y = std::clamp(g->y, fish.minY, fish.maxY);
    engine::TweenParams tp{
        .y = y, .time = common().setDuration(g->x, g->y, g->x, y, 10), .ease = engine::Ease::outQuad};
    tp.onComplete = [this, &fish](engine::Object& obj) {
        // A fish caught again while it was settling is in the child's hand, so it doesn't start
        // swimming.
        if (!fields(obj).isFocus) {
            fishSwimAnim(fish);
        }
    };
    common().storeTrans(*g, 1, engine().tweens().to(*g, tp));
    return true;
}

// Tail and fin share one 600 ms beat, and the whole fish sways at 1800, three times slower. Each
// loop has a slot of its own, clear of slot 1 where the settling move is.
void RiverScene::fishSwimAnim(FishPiece& fish)
{
    const Fish& f = fish.fig;
    common().scaleLoop({.obj = f.tail,
                        .v1 = 0.7,
                        .v2 = 1,
                        .dur = 600,
                        .transIndex = 4,
                        .parentLvl = 1,
                        .scaleAxis = toolkit::ScaleAxis::x});
    common().rotateLoop({.obj = f.tail, .v1 = -4, .v2 = 4, .dur = 600, .transIndex = 5, .parentLvl = 1});
    common().scaleLoop({.obj = f.fin,
                        .v1 = 0.7,
                        .v2 = 1,
                        .dur = 600,
                        .transIndex = 6,
                        .parentLvl = 1,
                        .scaleAxis = toolkit::ScaleAxis::x});
    common().rotateLoop({.obj = f.group, .v1 = -8, .v2 = 8, .dur = 1800, .transIndex = 3});
}

void RiverScene::fishSwim(double speed, FishPiece& fish)
{
    const bool green = fish.colour == FishColour::green;
    // Each fish swims 5 a step of its own, and the passing water adds 5.11 times the speed to the
    // left. At speed 0 the green one goes 5 to the right and the orange one 5 to the left; at
    // speed 1 they make 0.11 and 10.11, both to the left, so the green one nearly stands still.
    const double v = green ? 5 - 5.11 * speed : -(5.11 * speed + 5);
    common().moveXAndReappearEF({.obj = fish.fig.group,
                                 .spd = std::abs(v),
                                 .dir = v > 0 ? toolkit::Dir::incr : toolkit::Dir::decr,
                                 .x1 = 300,
                                 .x2 = 900});
}

bool RiverScene::onHorseTouch(const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    engine::Group* horse = horse_.fig.group.get();
    if (e.phase == TouchPhase::began || horse == nullptr) {
        return taken(e, r);
    }
    if (!released(e) || r != 1) {
        return true;
    }
    requestGlow("horse");
    sortOnBank(*horse);
    checkToReorderBabies();
    // The horse is brought down from too high but left alone lower: from y 200 it goes to 270,
    // from 300 it doesn't move.
    if (horse->y < horseMinY) {
        engine::TweenParams tp{.y = horseMinY,
                               .time = common().setDuration(horse->x, horse->y, horse->x, horseMinY, 18),
                               .ease = engine::Ease::outQuad};
        common().storeTrans(*horse, 1, engine().tweens().to(*horse, tp));
    }
    const Horse& h = horse_.fig;
    common().rotateLoop({.obj = h.tail, .v1 = -15, .v2 = 10, .spd = 2, .transIndex = 4, .parentLvl = 1});
    common().rotateLoop({.obj = h.head, .v1 = -8, .v2 = 4, .spd = 1.1, .transIndex = 2, .parentLvl = 1});
    // Given as heights in the group and not as a change from where the head is now, so it can be
    // started again at any moment.
    common().moveYLoop({.obj = h.head,
                        .v1 = horse_.headInitY + 12,
                        .v2 = horse_.headInitY,
                        .spd = 1.5,
                        .transIndex = 3,
                        .parentLvl = 1});
    // Called on the drop itself, without waiting for the horse to reach the bank.
    levelCompleted();
    return true;
}

}  // namespace tam::levels::river
