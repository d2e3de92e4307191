// The dog house and the dog: the house stands on the grass line behind the
// trampoline; the dog jumps on the trampoline like the children, and dropped
// at its house it walks in, sits down and sleeps until it is picked up.

#include "levels/frame/touch_rects.hpp"
#include "levels/yard/yard_scene.hpp"

namespace tam::levels::yard {

namespace {
// Slots on the dog; the house uses the first one for its own glide. Head, tail and bodies reach
// the dog's slots through parentLvl 1, the eyes, one group deeper, through 2.
constexpr int dogGlideSlot = 1;
constexpr int headRotSlot = 2;
constexpr int headMoveSlot = 3;
constexpr int tailSlot = 4;
constexpr int bodyStandSlot = 5;
constexpr int bodySitSlot = 6;
constexpr int eyesSlot = 7;
constexpr float houseFootY = 315;  // where the dog house always stands
constexpr float houseMaxXLeft = 275;
constexpr float houseMinXRight = 390;
constexpr float houseMaxXRight = 535;
constexpr float dogHouseMaxXFront = 511;
constexpr engine::Vec2 seatInHouse{42, 12};
constexpr int awakeSound = 1;
constexpr int asleepSound = 2;
constexpr std::array<TouchRect, 3> dogTouch{{{-60, -97, 80, 90}, {-4.7F, -29, 120, 47}, {17.7F, -67.5F, 75, 30}}};
}  // namespace

void YardScene::buildDogHouse()
{
    auto& c = common();
    const auto& m = metrics();
    p_.dogHouse = yardDogHouse(art());
    auto& house = *hold(p_.dogHouse.group);
    addBody(
        house,
        {.fixtures =
             {{.shape = engine::ObjectRect{}, .density = 0.9F, .friction = 1, .bounce = 0, .filter = defaultFilter}},
         .isFixedRotation = true,
         .linearDamping = 0.8F});
    c.createTransitions(house);
    auto& f = fields(house);
    // Region 1 is the left part, 2 the middle and 3 the right; onDogHouseTouch only tells 1 from
    // the rest.
    f.valRegs = toolkit::addValidRegion(
        toolkit::addValidRegion(toolkit::addValidRegion({}, m.leftEdge, 240, 325, m.botEdge), 325, 240, 620, m.botEdge),
        620, m.topEdge, m.rightEdge, m.botEdge);
    f.circleOffY = 15;
    c.initObject(house, "dogHouse");
}

// Must run after buildDogHouse, whose group is handed to the dog's first region.
void YardScene::buildDog()
{
    auto& c = common();
    const auto& m = metrics();
    DogFigure fig = yardDog(art());
    auto& dog = *hold(fig.group);
    const auto rects = touchRects(engine(), dog, dogTouch);
    dog.setPosition(300, m.topEdge + 150);
    p_.dogParts = {
        .tail = fig.tail, .standBody = fig.standBody, .sitBody = fig.sitBody, .eyes = fig.eyes, .head = fig.head};
    // maxTrampX, maxYTrampBack, frontHouseMinY and minY are the limits with which settleDog
    // corrects a drop.
    Jumper& j = p_.dog;
    j.fig = fig.group;
    j.phBody = "dog";
    j.maxTrampX = 600;
    j.maxYTrampBack = 435;
    j.frontHouseMinY = 410;
    j.minY = 330;
    j.pickY = 260;
    c.createTransitions(dog);
    rebuildBody(j, true, 0.1F);
    auto& f = fields(dog);
    f.includeRects = rects;
    // Region 1 is given relative to the house, not the view. Region 2 lies right of x 500, region
    // 3 left of it from y 330 down.
    f.valRegs = toolkit::addValidRegion(
        toolkit::addValidRegion(toolkit::addValidRegion({}, -80, -80, 100, 50, p_.dogHouse.group), 500, m.topEdge,
                                m.rightEdge, m.botEdge + 20),
        m.leftEdge, 330, 500, m.botEdge + 20);
    f.circleOffY = 20;
    f.stopCircleValPos0 = true;
    c.initObject(dog, "dog");
}

// Declines a touch on the sleeping dog unless the house is already held, and otherwise drags the
// house. After a valid drop the house slides to the grass line, so only x depends on where the
// child let go.
bool YardScene::onDogHouseTouch(const engine::TouchEvent& e)
{
    auto* house = p_.dogHouse.group.get();
    if (house == nullptr) {
        return false;
    }
    // A touch on the dog asleep inside is the dog's: the house's front lies
    // over it, so it would otherwise never be picked up again.
    if (!fields(*house).isFocus && p_.dog.fig && p_.dog.fig->parent() == house) {
        const auto& rects = fields(*p_.dog.fig).includeRects;
        if (rects && toolkit::Common::touchableArea(e.pos.x, e.pos.y, &*rects, nullptr)) {
            return false;
        }
    }
    auto& c = common();
    const int r = dragPiece(e);
    if (!released(e) || r < 1) {
        return taken(e, r);
    }
    // A ring with alpha 0 means the trampoline is not shown yet; placing the house brings it in.
    if (p_.frRing && p_.frRing->alpha == 0) {
        showTrampoline();
    }
    advanceYard(3);
    // A house dropped high takes its depth at once. One dropped at y 390 or lower keeps its
    // present depth until the glide's callback.
    if (house->y < 390) {
        c.reorderGroup(&view(), house, p_.greenGround.get(), toolkit::Place::aft);
    }
    // In region 1, x 310 becomes 275; in the others 330 becomes 390 and 600 becomes 535.
    const float tx = r == 1 ? std::min(house->x, houseMaxXLeft) : std::clamp(house->x, houseMinXRight, houseMaxXRight);
    engine::Handle<engine::Group> handle = p_.dogHouse.group;
    c.moveXY({.obj = house,
              .spd = 25,
              .ease = engine::Ease::outQuad,
              .transIndex = dogGlideSlot,
              .func =
                  [this, handle] {
                      if (auto* h = handle.get()) {
                          common().reorderGroup(&view(), h, p_.greenGround.get(), toolkit::Place::aft);
                      }
                  },
              .x = tx,
              .y = houseFootY});
    return true;
}

// The region of the drop decides what follows: 1 leads to sendDogToSleep, 2 and 3 to settleDog,
// and any other decided result to the trampoline.
bool YardScene::onDogTouch(const engine::TouchEvent& e)
{
    auto* dog = p_.dog.fig.get();
    if (dog == nullptr) {
        return false;
    }
    auto& sounds = this->sounds();
    auto& f = fields(*dog);
    if (e.phase == engine::TouchPhase::began) {
        sounds.stopSound(f.sounds, asleepSound);
    }
    const int r = dragPiece(e, {.onBegan =
                                    [this] {
                                        if (auto* d = p_.dog.fig.get()) {
                                            toDragAnchor(*d);
                                            // While held, the dog has a different body; the
                                            // settings from buildDog are put back before it jumps.
                                            rebuildBody(p_.dog, false, 1.5F);
                                        }
                                    },
                                .onEnded =
                                    [this](int result) {
                                        auto* d = p_.dog.fig.get();
                                        if (d == nullptr) {
                                            return;
                                        }
                                        auto& s = fields(*d).sounds;
                                        if (result == 1) {
                                            this->sounds().stopSound(s, awakeSound);
                                        }
                                        s->currSound = result == 1 ? asleepSound : awakeSound;
                                    }});
    if (e.phase == engine::TouchPhase::began) {
        if (r == toolkit::DropResult::undecided) {
            p_.dog.tramps = false;
            // Any alpha but 0 counts, so a dog picked up while still sitting down is woken too.
            if (auto* sit = p_.dogParts.sitBody.get(); sit != nullptr && sit->alpha != 0) {
                wakeDog();
            }
        }
        return taken(e, r);
    }
    // The end of a touch that the dog did not hold changes nothing.
    if (!released(e) || r == toolkit::DropResult::undecided) {
        return taken(e, r);
    }
    f.beenPlacedOnce = true;
    advanceYard(3);
    if (r == 1) {
        sendDogToSleep();
    } else if (r == 2 || r == 3) {
        settleDog(r);
    } else {
        rebuildBody(p_.dog, true, 0.1F);
        toTrampoline(p_.dog);
    }
    return true;
}

// Works in two steps. The dog first glides to the house in the view's coordinates; the callback
// then moves it into the house's group, where it slides to its seat while the standing picture
// fades into the sitting one. From then on the house carries the dog along, and onDogHouseTouch
// knows by its parent that it is inside.
void YardScene::sendDogToSleep()
{
    auto* dog = p_.dog.fig.get();
    auto* house = p_.dogHouse.group.get();
    if (dog == nullptr || house == nullptr) {
        return;
    }
    engine::Handle<engine::Group> handle = p_.dog.fig;
    common().moveXY(
        {.obj = dog,
         .spd = 18,
         .ease = engine::Ease::outQuad,
         .transIndex = dogGlideSlot,
         .func =
             [this, handle] {
                 // The glide takes time, so both are looked up again when it ends.
                 auto* d = handle.get();
                 auto* h = p_.dogHouse.group.get();
                 if (d == nullptr || h == nullptr) {
                     return;
                 }
                 auto& c = common();
                 // Between the dark inside and the house's front.
                 c.reorderGroup(h, d, p_.dogHouse.house.get(), toolkit::Place::bef);
                 // The dog is now a child of the house, so 42, 12 counts from the house's origin,
                 // not the view's.
                 c.moveXY({.obj = d,
                           .spd = 10,
                           .ease = engine::Ease::outQuad,
                           .transIndex = dogGlideSlot,
                           .x = seatInHouse.x,
                           .y = seatInHouse.y});
                 const DogParts& parts = p_.dogParts;
                 if (auto* tail = parts.tail.get()) {
                     tail->isVisible = false;
                 }
                 c.gradualAlpha({.obj = parts.eyes, .v1 = 1, .dur = 600, .transIndex = eyesSlot, .parentLvl = 2});
                 c.gradualAlpha({.obj = parts.sitBody, .v1 = 1, .dur = 300, .transIndex = bodySitSlot, .parentLvl = 1});
                 c.gradualAlpha(
                     {.obj = parts.standBody, .v1 = 0, .dur = 300, .transIndex = bodyStandSlot, .parentLvl = 1});
                 // The head uses the same two slots as dogIdle's loops, since a loop running
                 // beside this pose would pull it away again.
                 c.rotateObj({.obj = parts.head, .v1 = -15, .dur = 600, .transIndex = headRotSlot, .parentLvl = 1});
                 c.moveXY({.obj = parts.head,
                           .dur = 600,
                           .ease = engine::Ease::outQuad,
                           .transIndex = headMoveSlot,
                           .parentLvl = 1,
                           .x = DogHeadPlaces::sitX,
                           .y = DogHeadPlaces::sitY});
             },
         .x = house->x + 20,
         .y = house->y});
}

// Undoes the looks set by sendDogToSleep's callback; the dog's parent and position are left alone.
// The fades aim at fixed end values, so it also works halfway through falling asleep.
void YardScene::wakeDog()
{
    auto& c = common();
    const DogParts& parts = p_.dogParts;
    if (auto* tail = parts.tail.get()) {
        tail->isVisible = true;
    }
    c.gradualAlpha({.obj = parts.eyes, .v1 = 0, .dur = 600, .transIndex = eyesSlot, .parentLvl = 2});
    c.gradualAlpha({.obj = parts.sitBody, .v1 = 0, .dur = 300, .transIndex = bodySitSlot, .parentLvl = 1});
    c.gradualAlpha({.obj = parts.standBody, .v1 = 1, .dur = 300, .transIndex = bodyStandSlot, .parentLvl = 1});
    c.rotateObj({.obj = parts.head, .v1 = 0, .dur = 600, .transIndex = headRotSlot, .parentLvl = 1});
    c.moveXY({.obj = parts.head,
              .dur = 600,
              .ease = engine::Ease::outQuad,
              .transIndex = headMoveSlot,
              .parentLvl = 1,
              .x = DogHeadPlaces::standX,
              .y = DogHeadPlaces::standY});
}

// Corrects the spot, sorts the depth for it, glides there and starts the idle loops. Only whether
// region holds a value matters; its number is not read.
void YardScene::settleDog(std::optional<int> region)
{
    Jumper& j = p_.dog;
    auto* dog = j.fig.get();
    if (dog == nullptr) {
        return;
    }
    auto& c = common();
    j.tramps = false;
    float tx = dog->x;
    float ty = dog->y;
    if (!region) {
        // Without a region the dog gets its dragging body, and the position is handed to
        // checkObjValidPos.
        rebuildBody(j, false, 1.5F);
        c.checkObjValidPos(dog);
    } else if (dog->x > j.maxTrampX && dog->y < j.frontHouseMinY) {
        // At most one of these corrections applies, the first that fits. From 650, 380 the dog
        // goes down to 650, 410.
        ty = j.frontHouseMinY;
    } else if (dog->x < j.maxTrampX && dog->y > j.maxYTrampBack && metrics().topEdge > -10) {
        // 300, 470 becomes 300, 435; with topEdge at -10 or less the dog stays at 470.
        ty = j.maxYTrampBack;
    } else if (dog->x > dogHouseMaxXFront && dog->x < j.maxTrampX && dog->y > j.minY + 20 &&
               dog->y < j.frontHouseMinY) {
        // From 560, 380 it moves left to 511, 380.
        tx = dogHouseMaxXFront;
    }
    // Applies after every branch: 550, 200 fits none of them and ends at 550, 330.
    ty = std::max(ty, j.minY);
    if (tx == dog->x && ty == dog->y) {
        sortYardDepth(*dog);
    } else {
        const engine::Vec2 was = dog->position();
        // Placed at the goal only for the sort, then put back so that the glide begins at the
        // drop.
        dog->setPosition(tx, ty);
        sortYardDepth(*dog);
        dog->setPosition(was.x, was.y);
        c.moveXY({.obj = dog, .spd = 20, .ease = engine::Ease::inQuad, .transIndex = dogGlideSlot, .x = tx, .y = ty});
    }
    dogIdle();
}

// The head turns 8 degrees either way and bobs 3 units around its standing height, so these loops
// suit only a dog on its feet; onDogTouch has already woken a sitting one when it was picked up.
void YardScene::dogIdle()
{
    auto& c = common();
    const DogParts& parts = p_.dogParts;
    c.rotateLoop({.obj = parts.head, .v1 = -8, .v2 = 8, .spd = 1.3, .transIndex = headRotSlot, .parentLvl = 1});
    c.moveYLoop({.obj = parts.head,
                 .v1 = DogHeadPlaces::standY - 3,
                 .v2 = DogHeadPlaces::standY + 3,
                 .spd = 1.3,
                 .transIndex = headMoveSlot,
                 .parentLvl = 1});
    c.rotateLoop({.obj = parts.tail, .v1 = 10, .v2 = -15, .spd = 4, .transIndex = tailSlot, .parentLvl = 1});
}

}  // namespace tam::levels::yard
