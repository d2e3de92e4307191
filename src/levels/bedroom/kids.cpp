// The boy and the girl. Each falls from the top like the toys and goes into
// its own bed, where it hops in over the bed front and lies down, or on the
// floor, where it jumps. When the second child lies down while the other is
// still in bed, night falls.

#include "levels/bedroom/bedroom_scene.hpp"
#include "levels/bedroom/shapes.hpp"

namespace tam::levels::bedroom {

using engine::TouchPhase;
using toolkit::Place;

namespace {
// The speeds go to setDuration with the start and end points, so the time of each leg depends on
// how far the child has to travel.
constexpr double intoBedSpeed = 16;  // up to the bed front's top edge
constexpr double lieDownSpeed = 14;
constexpr double eyesMs = 200;
}  // namespace

// Builds both children in one pass, told apart by the address of their slot in the scene. The girl
// flag is set first because the figure, the name, the start position and the regions all depend on
// it, and so do the later methods.
void BedroomScene::buildKids()
{
    const Art a = art();
    const auto& m = metrics();
    auto& c = common();
    for (Kid* kid : {&p_.boy, &p_.girl}) {
        kid->girl = kid == &p_.girl;
        kid->fig = kid->girl ? bedGirl(a) : bedBoy(a);
        auto& g = *kid->fig.group;
        const char* name = kid->girl ? "girl" : "boy";
        g.setPosition(kid->girl ? 650 : 150, m.topEdge + 200);
        // The name picks the body shape here and is used again for initObject below. With fixed
        // rotation a falling child stays upright.
        engine().physics().addBody(g, {.fixtures = bodyAboutOrigin(g, name, defaultFilter), .isFixedRotation = true});
        c.createTransitions(g);
        c.initObject(g, name);
        // The order matters: onKidTouch reads result 1 of the drag as the bed and result 2 as the
        // floor.
        fields(g).valRegs = std::vector<toolkit::ValidRegion>{kidRegion(g, kid->girl ? Region::bedg : Region::bedb),
                                                              kidRegion(g, Region::floor)};
        kid->state = KidState::standing;
        hold(kid->fig.group);
    }
}

bool BedroomScene::onKidTouch(Kid& kid, const engine::TouchEvent& e)
{
    auto* fig = kid.fig.group.get();
    if (fig == nullptr) {
        return false;
    }
    const int r = dragPiece(e);
    // Cleared on every event, so a child that is being held, or was let go outside both regions,
    // has no place name. The two drop branches below set it again.
    fields(*fig).valPosName.clear();
    if (e.phase == TouchPhase::began) {
        // A child picked up no longer counts as lying in bed, so the other one lying down
        // meanwhile does not start the night.
        kid.state = KidState::standing;
        // Eyes open and sleeping mouth gone at once, without the fade that setKidState uses.
        for (const auto& part :
             {engine::Handle<engine::Object>(kid.fig.lid), engine::Handle<engine::Object>(kid.fig.mouth)}) {
            if (auto* p = part.get()) {
                p->alpha = 0;
            }
        }
        return true;
    }
    if (!released(e)) {
        return true;
    }
    if (r == 1) {
        fields(*fig).valPosName = "bed";
        hopIntoBed(kid);
    } else if (r == 2) {
        fields(*fig).valPosName = "floor";
        settleOnFloor(*fig, kid.girl ? -50 : -54, 0, [this, &kid] { kidJump(kid); });
        // One of the sounds 2 to 4 at random; sound 1 is the one for lying down in bed.
        sounds().playSounds(fields(*fig).sounds, sound::SoundKind::sound,
                            common().randChoose(std::vector<int>{2, 3, 4}));
    }
    return true;
}

// Up to the middle of the bed front's top edge, behind the front, and down.
void BedroomScene::hopIntoBed(Kid& kid)
{
    auto* fig = kid.fig.group.get();
    auto* front = (kid.girl ? p_.bedGFront : p_.bedBFront).get();
    if (fig == nullptr || front == nullptr) {
        return;
    }
    // The top edge of the front is the goal of the first leg. For both beds the front's picture
    // starts at y 269.
    const float topY = front->contentBounds().yMin;
    engine::Handle<engine::Object> handle(fig->shared());
    // The second leg, run when the first has ended. It looks up the child and the bed front again,
    // since either may have gone during the hop.
    auto lieDown = [this, handle, &kid](engine::Object&) {
        auto* f = handle.get();
        auto* bed = (kid.girl ? p_.bedGFront : p_.bedBFront).get();
        if (f == nullptr || bed == nullptr) {
            return;
        }
        // The change of depth waits for the top of the hop. Done earlier, the child would rise
        // behind the bed front instead of coming over it.
        common().reorderGroup(&view(), f, bed, Place::bef);
        sounds().playSounds(fields(*f).sounds, sound::SoundKind::sound, 1);
        // For the boy this is 410.5 - 30 = 380.5, so he sinks about 111 from the top edge at 269
        // and the front covers his lower part.
        const float y = bed->y - 30;
        common().storeTrans(*f, 1,
                            engine().tweens().to(*f, {.x = bed->x,
                                                      .y = y,
                                                      .time = common().setDuration(f->x, f->y, bed->x, y, lieDownSpeed),
                                                      .ease = engine::Ease::inQuad,
                                                      .onComplete = [this, handle, &kid](engine::Object&) {
                                                          if (handle.get() == nullptr) {
                                                              return;
                                                          }
                                                          // Set only on arrival, so a child still in the air
                                                          // does not count as being in bed.
                                                          kid.state = KidState::inBed;
                                                          advance();
                                                          // The first child to arrive finds the other one not
                                                          // in bed and stops here; the second one starts the
                                                          // night. Its own state has to be set before this
                                                          // test.
                                                          if (otherKid(kid).state == KidState::inBed) {
                                                              startNight();
                                                          }
                                                      }}));
    };
    common().storeTrans(
        *fig, 1,
        engine().tweens().to(*fig, {.x = front->x,
                                    .y = topY,
                                    .time = common().setDuration(fig->x, fig->y, front->x, topY, intoBedSpeed),
                                    .ease = engine::Ease::outQuad,
                                    .onComplete = lieDown}));
}

// Landed on the floor: the head shakes and the child hops twice.
void BedroomScene::kidJump(Kid& kid)
{
    auto* fig = kid.fig.group.get();
    if (fig == nullptr) {
        return;
    }
    common().rotateLoop(
        {.obj = kid.fig.head, .v1 = -6, .v2 = 6, .dur = 150, .transIndex = 2, .parentLvl = 1, .decr = 2});
    // Four moves make the two hops: up 12, down, up, down. That is 4 * 200 = 800 ms for the girl
    // and 600 ms for the boy.
    common().moveYLoop(
        {.obj = fig, .v1 = fig->y - 12, .v2 = fig->y, .dur = kid.girl ? 200.0 : 150.0, .transIndex = 1, .times = 4});
}

// Switches the child's state and fades its face to match. The state is stored before the null
// checks, so it holds even when the pictures are gone. Anything but sleeping opens the eyes and
// hides the sleeping mouth.
void BedroomScene::setKidState(Kid& kid, KidState mode)
{
    auto& c = common();
    kid.state = mode;
    auto* lid = kid.fig.lid.get();
    auto* mouth = kid.fig.mouth.get();
    auto* fig = kid.fig.group.get();
    if (lid == nullptr || mouth == nullptr || fig == nullptr) {
        return;
    }
    const bool asleep = mode == KidState::sleeping;
    engine::Handle<engine::Image> lidHandle(kid.fig.lid);
    c.storeTrans(*lid, 1,
                 engine().tweens().to(*lid, {.alpha = asleep ? 1.0F : 0.0F,
                                             .time = eyesMs,
                                             .onComplete = [this, lidHandle, asleep](engine::Object&) {
                                                 auto* l = lidHandle.get();
                                                 // Blinking starts only once the eyes have opened; a
                                                 // sleeping child keeps its lids shut.
                                                 if (asleep || l == nullptr) {
                                                     return;
                                                 }
                                                 // Empties the slot of the fade that has just ended
                                                 // before the blinking takes over the lid.
                                                 common().cancelTrans(*l, 1);
                                                 common().blink({.lid = l});
                                             }}));
    // The mouth's fade is stored on the child's group, in slot 2, so it is the group's transitions
    // that control it.
    c.storeTrans(*fig, 2, engine().tweens().to(*mouth, {.alpha = asleep ? 1.0F : 0.0F, .time = eyesMs}));
}

}  // namespace tam::levels::bedroom
