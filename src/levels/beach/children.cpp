// The girl and the boy: dropped high they jump into the sea and swim; dropped
// on the sand they stand, sway and hop, and the ball bounces off them.

#include "levels/beach/beach_scene.hpp"
#include "levels/beach/shapes.hpp"
#include "levels/frame/bodies.hpp"
#include "levels/frame/touch_rects.hpp"

namespace tam::levels::beach {

namespace {

// Slots of a child beyond the frame's; the limbs' tweens are kept on the figure.
constexpr int forearmSlot = 6;
constexpr int headSlot = 7;
// Also the border between the two valid regions set in initKid().
constexpr float seaLine = 245;  // a drop at or above it is a jump into the sea

// Lets callers skip rebuilding a body that already has the filter they want.
bool sameFilter(const engine::CollisionFilter& a, const engine::CollisionFilter& b)
{
    return a.categoryBits == b.categoryBits && a.maskBits == b.maskBits;
}

}  // namespace

void BeachScene::buildKids()
{
    const auto& m = metrics();
    auto layOut = [&](engine::Group& fig, float x) {
        for (const auto& part : fig.children()) {
            // Moves the parts, not the group, so the figure's origin sits 50 lower on the body.
            // The touch rectangles below are given for this shifted layout.
            part->y -= 50;
        }
        // Leaves half the height plus 20 between the top edge and the origin: a figure 280 high
        // with topEdge at 0 gets y 160.
        fig.setPosition(x, m.topEdge + fig.height() / 2 + 20);
    };

    BoyFigure boy = beachBoy(art());
    layOut(*boy.group, 330);
    fields(*boy.group).includeRects = touchRects(engine(), *boy.group, {{0, 10, 120, 280}});
    // Assigning the whole struct resets the remaining fields, so initKid(), which sets the body
    // name, filter and swimming height, must come afterwards. The boy's forearm handle stays
    // empty.
    p_.boy = {.fig = hold(boy.group), .lArm = boy.leftArm, .rArm = boy.rightArm, .head = boy.head};
    fields(*boy.group).bottomBoundOffset = 8;
    initKid(p_.boy, "boy");

    GirlFigure girl = beachGirl(art());
    layOut(*girl.group, 670);
    // Read as centre and size, these rectangles join up: the first spans y -122 to -2 and the
    // fourth goes on from -2 to 141. A change to one may open a gap to its neighbour.
    fields(*girl.group).includeRects = touchRects(engine(), *girl.group,
                                                  {{0, -62, 120, 120},
                                                   {-75, -37, 30, 70},
                                                   {73, -37, 30, 70},
                                                   {0, 69.5F, 70, 143},
                                                   {-52.5F, 35.5F, 35, 75},
                                                   {52.5F, 35.5F, 35, 75}});
    p_.girl = {.fig = hold(girl.group),
               .lArm = girl.leftArm,
               .rArm = girl.rightArm,
               .forearm = girl.forearm,
               .head = girl.head,
               .girl = true};
    initKid(p_.girl, "girl");
}

void BeachScene::initKid(Kid& kid, const char* name)
{
    const auto& m = metrics();
    auto& fig = *kid.fig;
    // Must be set before the body is built, since rebuildBody() looks up the shapes by this name.
    kid.phBody = name;
    // With this filter a child and the ball collide: the child's mask 9 contains the ball's
    // category 8, and the ball's mask 5 contains the child's 4.
    rebuildBody(kid, kidsFilter);
    common().createTransitions(fig);
    auto& f = fields(fig);
    // The order of the regions gives the drop results that onKidTouch() tests: the inner call adds
    // the sea as 1, the outer one the sand as 2. A drop at y 200 is a jump, one at 400 lands on
    // the sand.
    f.valRegs = toolkit::addValidRegion(toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, seaLine),
                                        m.leftEdge, seaLine, m.rightEdge, m.botEdge);
    common().initObject(fig, name);
    // With middleWaveY at 287 this is 267, which is below seaLine, so a child dropped for a jump
    // always has some way to fall.
    kid.swimY = p_.middleWaveY - 20;
    f.keepPhysicsValPos = true;
    kid.jumpingToWater = false;
}

void BeachScene::rebuildBody(Kid& kid, engine::CollisionFilter filter)
{
    auto* fig = kid.fig.get();
    if (fig == nullptr) {
        return;
    }
    // The filter is part of the fixtures, so changing it means making a new body. Rotation is
    // fixed so that a bump from the ball cannot tip the child over; its turning comes from the
    // tweens.
    levels::rebuildBody(
        engine().physics(), *fig,
        {.fixtures = physicsData(beachShapes(), filter).get(kid.phBody), .isFixedRotation = true, .linearDamping = 1});
    kid.filter = filter;
}

// The grab undoes whatever the last drop did to the body. The release then either starts a fall,
// which landingFrame() finishes, or sets the child on the sand at once.
bool BeachScene::onKidTouch(Kid& kid, const engine::TouchEvent& e)
{
    auto* fig = kid.fig.get();
    if (fig == nullptr) {
        return false;
    }
    auto grab = [this, &kid] {
        // A jump leaves the child with the default filter. Rebuilding replaces the body, so this
        // comes before the body is fetched below.
        if (!sameFilter(kid.filter, kidsFilter)) {
            rebuildBody(kid, kidsFilter);
        }
        if (auto* body = kid.fig ? kid.fig->body() : nullptr) {
            // A child on the sand has a static body and a swimming one an inactive body; neither
            // could fall after the next drop.
            body->setBodyType(engine::BodyType::dynamic);
            body->setActive(true);
        }
    };
    auto pickSound = [this, &kid](int result) {
        if (auto* f = kid.fig ? common().objects().find(kid.fig.get()) : nullptr) {
            // A jump plays sound 1. Otherwise one of five entries is drawn, two of which are 0, a
            // number for which no sound is loaded.
            f->sounds->currSound = result == 1 ? 1 : common().randChoose(std::vector<int>{0, 0, 2, 3, 4});
        }
    };
    const int r = dragPiece(e, {.onBegan = grab, .onEnded = pickSound});
    if (e.phase == engine::TouchPhase::began && r != toolkit::DropResult::refused) {
        // While the name is still "sea", startSwimming() for the other child would count this one
        // as being in the water.
        fields(*fig).valPosName.clear();
        // A child caught in mid-fall must not be pulled to the swimming height by landingFrame()
        // while it is being dragged.
        kid.jumpingToWater = false;
        straightenKid(kid, false);
    } else if (released(e) && r == 1) {
        // Behind the middle and front waves, in front of the far one.
        common().reorderGroup(&view(), fig, p_.middleWave.get(), toolkit::Place::bef);
        fields(*fig).valPosName = "sea";
        kid.jumpingToWater = true;
        if (!sameFilter(kid.filter, defaultFilter)) {
            rebuildBody(kid, defaultFilter);  // it falls through the ball
        }
    } else if (released(e) && r == 2) {
        // On the sand the step counts at once; after a jump, advance() waits until the child
        // swims.
        advance();
        sortOnSand(*fig);
        if (!sameFilter(kid.filter, kidsFilter)) {
            rebuildBody(kid, kidsFilter);
        }
        if (auto* body = fig->body()) {
            // Static, so the child holds its place when the ball hits it. This follows the
            // possible rebuild, which would discard the setting.
            body->setBodyType(engine::BodyType::staticBody);
            body->setActive(true);
        }
        fields(*fig).valPosName = "sand";
        straightenKid(kid, true);
        jumpOnSand(kid);
    }
    return taken(e, r);
}

void BeachScene::straightenKid(Kid& kid, bool limbs)
{
    auto& c = common();
    c.rotateObj({.obj = kid.fig, .v1 = 0, .spd = 18, .transIndex = ChildSlot::rotate});
    // Only the girl has a forearm. A bend of 10 or less is left alone.
    if (auto* forearm = kid.forearm.get(); forearm != nullptr && std::abs(forearm->rotation) > 10) {
        // Swimming turns the forearm to 110. Cutting that to 30 first keeps the slow turn back to
        // 0 short.
        if (forearm->rotation > 30) {
            forearm->rotation = 30;
        }
        c.rotateObj({.obj = forearm, .v1 = 0, .spd = 3, .transIndex = forearmSlot, .parentLvl = 2});
    }
    if (limbs) {
        c.rotateObj({.obj = kid.head, .v1 = 0, .spd = 2, .transIndex = headSlot, .parentLvl = 1});
        c.rotateObj({.obj = kid.lArm, .v1 = 0, .spd = 5, .transIndex = ChildSlot::lArm, .parentLvl = 1});
        c.rotateObj({.obj = kid.rArm, .v1 = 0, .spd = 5, .transIndex = ChildSlot::rArm, .parentLvl = 1});
    }
}

void BeachScene::landingFrame()
{
    for (Kid* kid : {&p_.boy, &p_.girl}) {
        auto* fig = kid->fig.get();
        // The fall can carry the child past the line between two frames, so the height is put
        // back: from 280 to 267, for example. Clearing the flag makes the swim start once per
        // jump.
        if (fig != nullptr && kid->jumpingToWater && fig->y > kid->swimY) {
            fig->y = kid->swimY;
            kid->jumpingToWater = false;
            startSwimming(*kid);
        }
    }
}

void BeachScene::startSwimming(Kid& kid)
{
    auto& c = common();
    auto* fig = kid.fig.get();
    straightenKid(kid, true);
    // An inactive body no longer falls, which leaves the height to the tweens.
    if (auto* body = fig->body()) {
        body->setActive(false);
    }
    // The swim loops start in a callback that runs later, when the figure may be gone. The handle
    // then gives null and the callback stops before the step is counted.
    engine::Handle<engine::Group> handle = kid.fig;
    c.moveXY(
        {.obj = fig,
         .spd = 12,
         .ease = engine::Ease::inQuad,
         .transIndex = ChildSlot::moveY,
         .func =
             [this, &kid, handle] {
                 auto* f = handle.get();
                 if (f == nullptr) {
                     return;
                 }
                 auto& c = common();
                 advance();
                 c.rotateLoop({.obj = f, .v1 = -3, .v2 = 3, .dur = 800, .transIndex = ChildSlot::rotate});
                 // Bobs around the height reached: at 267 it moves between 263 and 274.
                 c.moveYLoop({.obj = f, .v1 = f->y - 4, .v2 = f->y + 7, .dur = 800, .transIndex = ChildSlot::moveY});
                 c.rotateLoop(
                     {.obj = kid.lArm, .v1 = -7, .v2 = 10, .dur = 800, .transIndex = ChildSlot::lArm, .parentLvl = 1});
                 c.rotateLoop(
                     {.obj = kid.rArm, .v1 = -10, .v2 = 6, .dur = 800, .transIndex = ChildSlot::rArm, .parentLvl = 1});
                 if (kid.forearm) {
                     c.rotateObj({.obj = kid.forearm, .v1 = 110, .spd = 10, .transIndex = forearmSlot, .parentLvl = 2});
                 }
             },
         .y = kid.swimY});
    // The name "sea" is set at the drop, so another child who is still falling counts as well.
    // Only this child is passed as the one to move, and only along the x axis.
    const Kid& other = otherKid(kid);
    if (auto* o = other.fig.get(); o != nullptr && fields(*o).valPosName == "sea") {
        c.moveXYVisible(kid.fig, other.fig, toolkit::Axis::xAxis, 0.8, 4, ChildSlot::moveX);
    }
}

// The loops reuse the slots in which straightenKid() turns the limbs. Only the hop has a count:
// its passes alternate between 15 up and the standing height, so the count must stay even or the
// child would end 15 too high.
void BeachScene::jumpOnSand(Kid& kid)
{
    auto& c = common();
    auto* fig = kid.fig.get();
    c.rotateLoop({.obj = kid.head, .v1 = -7, .v2 = 7, .spd = 1.5, .transIndex = headSlot, .parentLvl = 1});
    // The girl moves her forearm and left arm, while the boy, who has no separate forearm, moves
    // both arms.
    if (kid.girl) {
        c.rotateLoop({.obj = kid.forearm, .v1 = -15, .v2 = 8, .dur = 600, .transIndex = forearmSlot, .parentLvl = 2});
        c.rotateLoop({.obj = kid.lArm, .v1 = -7, .v2 = 3, .dur = 600, .transIndex = ChildSlot::lArm, .parentLvl = 1});
    } else {
        c.rotateLoop({.obj = kid.rArm, .v1 = -10, .v2 = 6, .dur = 600, .transIndex = ChildSlot::rArm, .parentLvl = 1});
        c.rotateLoop({.obj = kid.lArm, .v1 = -7, .v2 = 10, .dur = 600, .transIndex = ChildSlot::lArm, .parentLvl = 1});
    }
    // Three hops of 15, ending where it stood.
    c.moveYLoop({.obj = fig, .v1 = fig->y - 15, .v2 = fig->y, .dur = 150, .transIndex = ChildSlot::moveY, .times = 6});
}

}  // namespace tam::levels::beach
