// The six flowers: planted they sway; once the watering can is in the garden
// a flower left dry for a while wilts, sinks and turns grey, and the can's
// spout brings it back.

#include "levels/yard/shapes.hpp"
#include "levels/yard/yard_scene.hpp"

namespace tam::levels::yard {

namespace {
// Slots name the transitions stored with a flower's group. The glide, the sway and the grey fade
// can run side by side, so they need different numbers; sharing one would let cancelling the glide
// end another movement.
constexpr int flowerGlideSlot = 1;
constexpr int swaySlot = 2;
constexpr int greySlot = 3;
constexpr float wiltedGrey = 0.7F;

// One flower's colour and its way into the garden: an automatic one is already at planting height
// and is shown by the level, the others start near the top edge for the child to plant.
struct FlowerSpec {
    bool orange;
    bool automatic;
    float x;  // falling flowers: from the visible left edge
};
// Runs parallel to p_.flowers by index. The automatic flowers must stay in the first two places,
// because showAutoFlowers takes exactly those.
constexpr std::array<FlowerSpec, 6> flowerSpecs{{{true, true, 640},
                                                 {false, true, 720},
                                                 {false, false, 200},
                                                 {true, false, 270},
                                                 {true, false, 330},
                                                 {false, false, 450}}};
}  // namespace

void YardScene::buildFlowers()
{
    auto& c = common();
    const auto& m = metrics();
    const Art a = art();
    auto& rnd = engine().random();
    for (std::size_t i = 0; i < p_.flowers.size(); ++i) {
        const FlowerSpec& spec = flowerSpecs[i];
        Flower& flower = p_.flowers[i];
        auto group = hold(engine().newGroup());
        group->insert(yardFlower(a, spec.orange));
        // Same size and anchor as the coloured picture and inserted above it, so raising its alpha
        // greys the flower without moving it. Its alpha also serves as the mark of a wilted
        // flower: anything but 0 counts as wilted.
        auto grey = a.own("yard_flower_grey.png", 54, 110);
        grey->setAnchor(0.5F, 1);
        grey->alpha = 0;
        group->insert(grey);
        flower.obj = group;
        flower.grey = grey;
        if (spec.automatic) {
            group->setPosition(spec.x, plantBottomY() - (i == 0 ? 20.0F : 30.0F));
        } else {
            group->setPosition(m.leftEdge + spec.x, static_cast<float>(rnd.between(static_cast<int>(m.topEdge + 70),
                                                                                   static_cast<int>(m.topEdge + 85))));
            int rot = rnd.between(-90, 90);
            // A nearly upright start is replaced by lying flat: a drawn 7 becomes 90, while -15
            // and 15 are kept.
            if (rot > -15 && rot < 15) {
                rot = 90;
            }
            group->rotation = static_cast<float>(rot);
        }
        addBody(*group, {.fixtures = shapeFixtures(*group, "flower", defaultFilter),
                         .linearDamping = static_cast<float>(rnd.between(3, 6)) * 0.1F});
        c.createTransitions(*group);
        // One wide region, from 270 above the planting zone to 100 below the bottom edge, so a
        // flower may be dropped well off its final place; plantFlower then brings it to a valid
        // height.
        fields(*group).valRegs =
            toolkit::addValidRegion({}, m.leftEdge, plantTopY() - 270, m.rightEdge, m.botEdge + 100);
        c.initObject(*group, "flower" + std::to_string(i + 1), spec.automatic ? "flowerAutom" : "flower");
        if (spec.automatic) {
            // Marks the flower as already placed, since no drop will do it; wiltPlacedFlowers
            // looks at corrPos.
            auto& f = fields(*group);
            f.corrPos = true;
            f.beenPlacedOnce = true;
        }
    }
}

// Does its work once: after the first call the first flower is visible, and later calls return at
// the guard.
void YardScene::showAutoFlowers()
{
    auto* first = p_.flowers[0].obj.get();
    if (first == nullptr || first->isVisible) {
        return;
    }
    for (std::size_t i = 0; i < 2; ++i) {
        p_.flowers[i].obj->isVisible = true;
        plantFlower(p_.flowers[i], true);
    }
}

// Glides a flower to its planting place, turns it upright and then starts its sway. keepPlace is
// for flowers the level plants itself: a height within the zone is kept and the yard's progress is
// not advanced. A drop and a revival pass false.
void YardScene::plantFlower(Flower& flower, bool keepPlace)
{
    auto* obj = flower.obj.get();
    if (obj == nullptr) {
        return;
    }
    auto& c = common();
    auto& rnd = engine().random();
    const auto& m = metrics();
    // Puts the flower behind the front grass, which then covers its foot.
    c.reorderGroup(&view(), obj, p_.grassFront.get(), toolkit::Place::bef);
    const bool wilted = flower.grey && flower.grey->alpha != 0;
    const float top = plantTopY();
    const float bottom = plantBottomY();
    // Suppose the zone runs from 400 to 440. A flower at 390 goes to 400 and one at 450 to 440;
    // one at 420 stays there with keepPlace and otherwise gets a random height in the zone. A
    // wilted flower goes to 440 wherever it was.
    float ty = obj->y;
    if (wilted) {
        ty = bottom;
    } else if (obj->y < top) {
        ty = top;
    } else if (obj->y > bottom) {
        ty = bottom;
    } else if (!keepPlace) {
        ty = static_cast<float>(rnd.between(static_cast<int>(top), static_cast<int>(bottom)));
    }
    // Only pushes to the right. With the left edge at 0 and a draw of 8, a flower at 60 moves to
    // 118, while one at 300 keeps its x.
    const float tx = std::max(obj->x, m.leftEdge + 110 + static_cast<float>(rnd.between(0, 15)));
    const float tr = toolkit::Common::closestRot0(obj->rotation);
    // Takes the longer of the travel and the turn so that both end together, with a floor of 200
    // ms for a flower that is almost in place.
    const double dur =
        std::max({c.setDuration(obj->x, obj->y, tx, ty, 18), c.setDuration(obj->rotation, 0, tr, 0, 18), 200.0});
    c.cancelTrans(obj, flowerGlideSlot);
    // The handle tells the callback whether the group still exists. The Flower itself is captured
    // by reference, so p_.flowers must not be rebuilt while transitions run.
    engine::Handle<engine::Group> handle = flower.obj;
    auto tween = engine().tweens().to(*obj, {.x = tx,
                                             .y = ty,
                                             .rotation = tr,
                                             .time = dur,
                                             .ease = engine::Ease::outQuad,
                                             .onComplete = [this, &flower, handle, keepPlace](engine::Object&) {
                                                 if (handle) {
                                                     swayFlower(flower, keepPlace);
                                                 }
                                             }});
    c.storeTrans(*obj, flowerGlideSlot, tween);
    if (!keepPlace) {
        advanceYard(5);
    }
}

// Starts the endless sway of a healthy flower. Its loopFunc counts dry swings and ends the loop
// when there have been enough, upon which func wilts the flower.
void YardScene::swayFlower(Flower& flower, bool keepPlace)
{
    auto* obj = flower.obj.get();
    if (obj == nullptr) {
        return;
    }
    auto& rnd = engine().random();
    obj->rotation = keepPlace ? static_cast<float>(rnd.between(-10, 10)) : 0;
    if (flower.grey && flower.grey->alpha != 0) {
        return;  // a wilted flower stands still until the spout revives it
    }
    // Drawn anew for each sway, so the flowers do not dry out in step.
    flower.loopsBeforeShrink = rnd.between(10, 18);
    flower.rotCount = 0;
    const double a = rnd.between(5, 11);
    engine::Handle<engine::Group> handle = flower.obj;
    common().rotateLoop({.obj = obj,
                         .v1 = -a,
                         .v2 = a,
                         .dur = static_cast<double>(rnd.between(800, 1000)),
                         .transIndex = swaySlot,
                         .func =
                             [this, &flower, handle] {
                                 if (handle) {
                                     wiltFlower(flower);
                                 }
                             },
                         .loopFunc =
                             [this, &flower] {
                                 return countDryLoop(flower) ? toolkit::LoopResult::exitLoop
                                                             : toolkit::LoopResult::goOn;
                             }});
}

// Counts dry swings in a row and returns true when the limit is reached. With a limit of 12, the
// twelfth dry swing ends the sway; one watered swing before that sets the count back to 0.
bool YardScene::countDryLoop(Flower& flower)
{
    flower.rotCount = isWatered(flower) ? 0 : flower.rotCount + 1;
    if (flower.rotCount < flower.loopsBeforeShrink) {
        return false;
    }
    // Dry for long enough: the sway ends and the flower wilts.
    flower.rotCount = 0;
    return true;
}

// Reached when a sway runs dry and from wiltPlacedFlowers. The flower sways weakly a few times,
// sinks to the bottom of the planting zone after a random delay, and turns grey once it has sunk.
// shrink is set at once, so the spout can revive it before it is grey.
void YardScene::wiltFlower(Flower& flower)
{
    auto* obj = flower.obj.get();
    if (obj == nullptr) {
        return;
    }
    auto& c = common();
    flower.shrink = true;
    c.rotateLoop({.obj = obj, .v1 = -5, .v2 = 5, .dur = 1000, .transIndex = swaySlot, .times = 4});
    // The sinking uses the glide slot, so a planting glide still under way has to end first.
    c.cancelTrans(obj, flowerGlideSlot);
    engine::Handle<engine::Group> handle = flower.obj;
    c.moveXY(
        {.obj = obj,
         .dur = 3000,
         .del = static_cast<double>(engine().random().between(1, 3000)),
         .ease = engine::Ease::outQuad,
         .transIndex = flowerGlideSlot,
         .func =
             [this, &flower, handle] {
                 if (handle && flower.grey) {
                     common().gradualAlpha(
                         {.obj = flower.grey, .v1 = wiltedGrey, .dur = 2000, .transIndex = greySlot, .parentLvl = 1});
                 }
             },
         .y = plantBottomY()});
}

void YardScene::wiltPlacedFlowers()
{
    for (Flower& flower : p_.flowers) {
        const auto* f = flower.obj ? common().objects().find(flower.obj.get()) : nullptr;
        // An unset corrPos counts as not placed, so flowers not yet planted are left alone.
        if (f != nullptr && f->corrPos.value_or(false)) {
            wiltFlower(flower);
        }
    }
}

// Tests x only. With the can at 300, a flower at 400 is under the spout and one at 350 is not. The
// second condition covers the left end: with the can at 80, a flower at 120 counts although it is
// just 40 away.
bool YardScene::isUnderSpout(const Flower& flower) const
{
    const auto* obj = flower.obj.get();
    const auto* can = p_.can.obj.get();
    if (obj == nullptr || can == nullptr) {
        return false;
    }
    const float dx = obj->x - can->x;
    return (dx > 60 && dx < 150) || (obj->x < 190 && can->x < 90);
}

bool YardScene::isWatered(const Flower& flower) const
{
    const auto* can = p_.can.obj.get();
    if (can == nullptr || !can->isVisible) {
        // Until the can is in the garden, flowers count as watered; otherwise they would wilt with
        // no means of reviving them.
        return true;
    }
    return p_.can.watering && isUnderSpout(flower);
}

void YardScene::reviveFlower(Flower& flower)
{
    auto* obj = flower.obj.get();
    if (obj == nullptr || !flower.shrink || !isUnderSpout(flower)) {
        return;
    }
    auto& c = common();
    // Cleared first, so further calls during the fade return at the guard and do not restart it.
    flower.shrink = false;
    sounds().stopSound(fields(*obj).sounds, 1);
    // The grey fade is stored with the group, as parentLvl 1 says, so this ends it along with the
    // sinking and the weak sway.
    c.cancelAllTrans(obj);
    engine::Handle<engine::Group> handle = flower.obj;
    // Planting waits for the fade to finish, because plantFlower and swayFlower would take a
    // remaining trace of grey for a wilted flower and leave it standing still.
    c.gradualAlpha({.obj = flower.grey,
                    .v1 = 0,
                    .dur = 1000,
                    .transIndex = greySlot,
                    .parentLvl = 1,
                    .func = [this, &flower, handle] {
                        if (!handle) {
                            return;
                        }
                        sounds().playSounds(fields(*handle).sounds, sound::SoundKind::sound, 1);
                        plantFlower(flower, false);
                    }});
}

// Picking a flower up restarts its dry count, and a drop in its region plants it. A wilted flower
// can be moved as well, but plantFlower sets it at the bottom and it stays still until revived.
bool YardScene::onFlowerTouch(Flower& flower, const engine::TouchEvent& e)
{
    auto* obj = flower.obj.get();
    if (obj == nullptr) {
        return false;
    }
    if (e.phase == engine::TouchPhase::began) {
        sounds().playSounds(fields(*obj).sounds, sound::SoundKind::word);
    }
    const int r = dragPiece(e);
    if (e.phase == engine::TouchPhase::began && r != toolkit::DropResult::refused) {
        flower.rotCount = 0;
    } else if (released(e) && r == 1) {
        sounds().stopSound(fields(*obj).sounds, 1);
        sounds().playSounds(fields(*obj).sounds, sound::SoundKind::sound, 1);
        plantFlower(flower, false);
    }
    return taken(e, r);
}

}  // namespace tam::levels::yard
