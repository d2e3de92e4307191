// What a placed animal does while it stands: heads swing and bob, ears and
// tails swing, the crocodile wobbles, the elephant's trunk runs through its
// frames and swings, and the gorilla beats its chest in three phases. Every
// tween lives in a slot of the animal, so a new drag stops them all.

#include "levels/jungle/jungle_scene.hpp"

namespace tam::levels::jungle {

namespace {

// The gorilla's slots. The other animals use plain numbers from 2 to 6 for their own parts, so a
// number means something different from one kind to the next.
constexpr int moveSlot = 1;
constexpr int bodySlot = 2;
constexpr int leftArmSlot = 3;
constexpr int leftBotSlot = 4;
constexpr int rightArmSlot = 5;
constexpr int rightBotSlot = 6;
constexpr int headSlot = 7;

}  // namespace

// Starts the loops for one kind of animal. The meaning of parts[n] depends on the kind, and
// parentLvl says how many parents above the part the animal's group lies, which holds the slots.
void JungleScene::startIdle(AnimalPiece& a)
{
    auto& c = common();
    const auto& p = a.parts;
    switch (a.kind) {
    case Animal::zebra:
        c.rotateLoop({.obj = p[0], .v1 = -3, .v2 = 8, .spd = 1.4, .transIndex = 2, .parentLvl = 1});
        // The two ears have a slot each, so that they swing independently of the head in slot 2.
        pingPongRotate(a, 1, -12, 12, 3, 3);
        pingPongRotate(a, 2, -12, 12, 3, 4);
        break;
    case Animal::giraffe:
        swingGiraffeNeck(a);
        // Slots 2 and 3 belong to the neck and head in swingGiraffeNeck, so this part takes 4.
        c.rotateLoop({.obj = p[2], .v1 = 0, .v2 = -30, .spd = 4, .transIndex = 4, .parentLvl = 1});
        break;
    case Animal::croc:
        c.rotateLoop({.obj = p[0], .v1 = 0, .v2 = 30, .spd = 20, .transIndex = 2, .parentLvl = 1});
        // The whole body wobbles in slot 3. Its func then gives part 0 a calmer swing in slot 2,
        // up to 20 at speed 4 in place of 30 at speed 20.
        c.rotateLoop({.obj = a.group,
                      .v1 = -5,
                      .v2 = 5,
                      .spd = 7,
                      .transIndex = 3,
                      .func =
                          [this, &a] {
                              common().rotateLoop(
                                  {.obj = a.parts[0], .v1 = 0, .v2 = 20, .spd = 4, .transIndex = 2, .parentLvl = 1});
                          },
                      .restoreToRot = 0,
                      .decr = 0.6});
        break;
    case Animal::lion:
    case Animal::tiger: {
        // The head's resting height differs by kind: the lion's bobs between -120 and -112, the
        // tiger's between -90 and -82.
        const float initY = a.kind == Animal::lion ? -120 : -90;
        c.rotateLoop({.obj = p[0], .v1 = -8, .v2 = 8, .spd = 1.5, .transIndex = 2, .parentLvl = 1});
        c.moveYLoop({.obj = p[0], .v1 = initY, .v2 = initY + 8, .spd = 1.5, .transIndex = 3, .parentLvl = 1});
        if (a.kind == Animal::tiger) {
            c.rotateLoop({.obj = p[1], .v1 = -25, .v2 = 0, .spd = 10, .transIndex = 4, .parentLvl = 1});
        }
        break;
    }
    case Animal::elephant:
        // The trunk is optional. Its swing uses slots 3 and 4, which is why the head loops below
        // take 5 and 6.
        if (a.trunk) {
            a.trunk->play();
            swingTrunk(a);
        }
        c.rotateLoop({.obj = p[0], .v1 = -6, .v2 = 6, .spd = 1, .transIndex = 5, .parentLvl = 1});
        c.moveYLoop({.obj = p[0], .v1 = -81, .v2 = -71, .spd = 1, .transIndex = 6, .parentLvl = 1});
        break;
    case Animal::rhino:
        c.moveYLoop({.obj = p[0], .v1 = -73, .v2 = -60, .spd = 2.5, .transIndex = 2, .parentLvl = 1});
        break;
    case Animal::gorilla:
        break;  // starts when its settling ends
    }
}

// Swings a part between a and b without end: it turns to one end, and the completion calls the
// method again with the same values. A missing part ends it quietly.
void JungleScene::pingPongRotate(AnimalPiece& z, std::size_t part, double a, double b, double spd, int slot)
{
    engine::Object* ear = z.parts.at(part).get();
    if (ear == nullptr) {
        return;
    }
    // Goes to the end that is further away. From 0 between -12 and 12 both are equally far, so b
    // is taken; at 12 the distances are 24 and 0, so it turns back to -12.
    const double to = std::abs(ear->rotation - a) > std::abs(ear->rotation - b) ? a : b;
    engine::TweenParams tp{.rotation = static_cast<float>(to),
                           .time = common().setDuration(ear->rotation, 0, to, 0, spd)};
    // The callback keeps a reference to the animal, which must stay where it is in memory while
    // the swing runs.
    tp.onComplete = [this, &z, part, a, b, spd, slot](engine::Object& /*ear*/) {
        pingPongRotate(z, part, a, b, spd, slot);
    };
    common().storeTrans(*z.group, slot, engine().tweens().to(*ear, tp));
}

// Swings the neck between -8 and 20 while the head turns against it, to -30 when the neck goes to
// 20 and to 14 when it goes to -8.
void JungleScene::swingGiraffeNeck(AnimalPiece& g)
{
    engine::Object* neck = g.parts[0].get();
    engine::Object* head = g.parts[1].get();
    if (neck == nullptr || head == nullptr) {
        return;
    }
    // The further end is the goal: from 0 the distances are 8 and 20, so the neck first goes to
    // 20, and from there back to -8.
    const double to = std::abs(neck->rotation + 8) > std::abs(neck->rotation - 20) ? -8 : 20;
    const double time = common().setDuration(neck->rotation, 0, to, 0, 3);
    engine::TweenParams tp{.rotation = static_cast<float>(to), .time = time};
    tp.onComplete = [this, &g](engine::Object& /*neck*/) { swingGiraffeNeck(g); };
    common().storeTrans(*g.group, 2, engine().tweens().to(*neck, tp));
    // Head and neck share one duration and so arrive together. Only the neck's completion starts
    // the next swing, which renews both.
    const engine::TweenParams hp{.rotation = to >= 0 ? -30.F : 14.F, .time = time};
    common().storeTrans(*g.group, 3, engine().tweens().to(*head, hp));
}

// One swing to -16 and then to 16, done after 1200 ms; it does not repeat itself.
void JungleScene::swingTrunk(AnimalPiece& e)
{
    if (!e.trunk || e.trunk->isRemoved()) {
        return;
    }
    constexpr double dur = 600;
    constexpr float rot = 16;
    common().storeTrans(*e.group, 3, engine().tweens().to(*e.trunk, {.rotation = -rot, .time = dur}));
    // Waits for the first half to end. Both tweens exist at the same time, so they need separate
    // slots.
    common().storeTrans(*e.group, 4, engine().tweens().to(*e.trunk, {.rotation = rot, .time = dur, .delay = dur}));
}

// First phase of an endless round: the arms are raised, then beat while the body bounces. The left
// lower arm's loop leads to gorillaPhase2, that one to gorillaPhase3, and the third phase comes
// back here.
void JungleScene::animateGorilla(AnimalPiece& g)
{
    auto& c = common();
    const auto& p = g.parts;
    // Read anew each round, so the group must be at its resting height by now; the second phase
    // brings it back there.
    g.restY = g.group->y;
    c.moveYLoop({.obj = p[0], .v1 = -2, .v2 = 2, .dur = 180, .transIndex = bodySlot, .parentLvl = 1});
    c.rotateLoop({.obj = p[5], .v1 = 8, .v2 = -8, .dur = 100, .transIndex = headSlot, .parentLvl = 2});
    c.rotateObj({.obj = p[3],
                 .v1 = -60,
                 .dur = 700,
                 .del = 200,
                 .ease = engine::Ease::inQuad,
                 .transIndex = rightArmSlot,
                 .parentLvl = 2});
    // The right arm starts 200 ms late and is up at 900 ms, the left at 700 ms, so the two beat
    // out of step. Each lower arm hangs one level deeper than its upper arm, hence parentLvl 3.
    c.rotateObj(
        {.obj = p[4],
         .v1 = 90,
         .dur = 700,
         .del = 200,
         .ease = engine::Ease::inQuad,
         .transIndex = rightBotSlot,
         .parentLvl = 3,
         .func = [this, &g] {
             common().rotateLoop(
                 {.obj = g.parts[3], .v1 = -60, .v2 = -80, .dur = 180, .transIndex = rightArmSlot, .parentLvl = 2});
             common().rotateLoop(
                 {.obj = g.parts[4], .v1 = 90, .v2 = 130, .dur = 180, .transIndex = rightBotSlot, .parentLvl = 3});
         }});
    c.rotateObj(
        {.obj = p[1], .v1 = 60, .dur = 700, .ease = engine::Ease::inQuad, .transIndex = leftArmSlot, .parentLvl = 2});
    c.rotateObj(
        {.obj = p[2],
         .v1 = -90,
         .dur = 700,
         .ease = engine::Ease::inQuad,
         .transIndex = leftBotSlot,
         .parentLvl = 3,
         .func = [this, &g] {
             auto& cc = common();
             const auto& q = g.parts;
             // The shaking of the head stops first, so that it does not work against the turn to
             // 0.
             cc.cancelTrans(g.group.get(), headSlot);
             cc.rotateObj({.obj = q[5],
                           .v1 = 0,
                           .dur = 200,
                           .ease = engine::Ease::inQuad,
                           .transIndex = headSlot,
                           .parentLvl = 2});
             cc.moveYLoop({.obj = q[0], .v1 = -5, .v2 = 4, .dur = 180, .transIndex = bodySlot, .parentLvl = 1});
             // The group itself bounces, so no parentLvl is given: with restY 300 it moves between
             // 290 and 316.
             cc.moveYLoop({.obj = g.group, .v1 = g.restY - 10, .v2 = g.restY + 16, .dur = 180, .transIndex = moveSlot});
             cc.rotateLoop(
                 {.obj = q[1], .v1 = 60, .v2 = 80, .dur = 180, .transIndex = leftArmSlot, .parentLvl = 2, .times = 20});
             // Both left loops run 20 times at the same pace, but only this one has a func, so the
             // second phase starts once. The right arm's loops have no count and go on until then.
             cc.rotateLoop({.obj = q[2],
                            .v1 = -90,
                            .v2 = -130,
                            .dur = 180,
                            .transIndex = leftBotSlot,
                            .parentLvl = 3,
                            .func = [this, &g] { gorillaPhase2(g); },
                            .times = 20});
         }});
}

// Lowers the arms in 700 ms, then ends the bounce and lets the right arm beat more gently while
// the rest sways slowly.
void JungleScene::gorillaPhase2(AnimalPiece& g)
{
    auto& c = common();
    const auto& p = g.parts;
    const auto in = engine::Ease::inQuad;
    c.rotateObj({.obj = p[3], .v1 = -35, .dur = 700, .ease = in, .transIndex = rightArmSlot, .parentLvl = 2});
    c.rotateObj({.obj = p[4], .v1 = 45, .dur = 700, .ease = in, .transIndex = rightBotSlot, .parentLvl = 3});
    c.rotateObj({.obj = p[1], .v1 = 15, .dur = 700, .ease = in, .transIndex = leftArmSlot, .parentLvl = 2});
    c.rotateObj(
        {.obj = p[2], .v1 = -35, .dur = 700, .ease = in, .transIndex = leftBotSlot, .parentLvl = 3, .func = [this, &g] {
             auto& cc = common();
             const auto& q = g.parts;
             engine::Group* grp = g.group.get();
             if (grp == nullptr) {
                 return;
             }
             // The bounce may stop at any height, so it is cancelled and the group is led back to
             // restY within 100 ms.
             cc.cancelTrans(grp, moveSlot);
             cc.storeTrans(*grp, moveSlot, engine().tweens().to(*grp, {.y = g.restY, .time = 100}));
             cc.moveYLoop({.obj = q[0], .v1 = -25, .v2 = -21, .dur = 600, .transIndex = bodySlot, .parentLvl = 1});
             cc.rotateLoop({.obj = q[5], .v1 = 8, .v2 = -9, .dur = 600, .transIndex = headSlot, .parentLvl = 2});
             cc.rotateLoop(
                 {.obj = q[1], .v1 = 15, .v2 = 7, .dur = 600, .transIndex = leftArmSlot, .parentLvl = 2, .times = 20});
             cc.rotateLoop({.obj = q[3],
                            .v1 = -35,
                            .v2 = -55,
                            .dur = 200,
                            .transIndex = rightArmSlot,
                            .parentLvl = 2,
                            .times = 20});
             // The end of this loop starts the third phase. At 200 ms a swing against 600 for the
             // left arm, it is through its 20 well before the left one.
             cc.rotateLoop({.obj = q[4],
                            .v1 = 45,
                            .v2 = 75,
                            .dur = 200,
                            .transIndex = rightBotSlot,
                            .parentLvl = 3,
                            .func = [this, &g] { gorillaPhase3(g); },
                            .times = 20});
         }});
}

// Lets the right arm hang and sway slowly. Only its two slots are touched, so the body and head
// keep the loops of the second phase.
void JungleScene::gorillaPhase3(AnimalPiece& g)
{
    auto& c = common();
    c.cancelTrans(g.group.get(), rightBotSlot);
    c.cancelTrans(g.group.get(), rightArmSlot);
    c.rotateLoop({.obj = g.parts[4], .v1 = 20, .v2 = 40, .dur = 600, .transIndex = rightBotSlot, .parentLvl = 3});
    c.rotateLoop({.obj = g.parts[3],
                  .v1 = -30,
                  .v2 = -10,
                  .dur = 720,
                  .transIndex = rightArmSlot,
                  .parentLvl = 2,
                  .func =
                      [this, &g] {
                          // The animal may have been removed during the 15 swings; then the round
                          // ends here.
                          if (g.group && !g.group->isRemoved()) {
                              animateGorilla(g);
                          }
                      },
                  .times = 15});
}

}  // namespace tam::levels::jungle
