// The watering can: held low over the garden it tilts and pours, and every
// wilted flower under its spout comes back.

#include "levels/yard/shapes.hpp"
#include "levels/yard/yard_scene.hpp"

namespace tam::levels::yard {

namespace {
// Slots on the can itself. Glide and tilt are kept apart so that it can move and straighten up at
// the same time.
constexpr int glideSlot = 1;
constexpr int tiltSlot = 2;
constexpr int firstDropSlot = 3;  // drop k swings in slot k + 2 of the can
// Where a drop's group hangs in the can. Its picture sits at 65, -220 within the group, so at rest
// it shows at 65, -35, and turning the group swings it along an arc instead of spinning it.
constexpr float dropRestX = 0;
constexpr float dropRestY = 185;
constexpr float pourAngle = 38;
constexpr double dropGapMs = 150;
constexpr double dropSwingMs = 800;
}  // namespace

void YardScene::buildCan()
{
    auto& c = common();
    const auto& m = metrics();
    const Art a = art();
    auto can = hold(engine().newGroup());
    for (auto& drop : p_.can.drops) {
        auto group = engine().newGroup();
        auto picture = a.own("yard_water_drop.png", 25, 25);
        picture->setPosition(65, -220);
        group->insert(picture);
        group->setPosition(dropRestX, dropRestY);
        group->alpha = 0.7F;
        can->insert(group);
        drop = group;
    }
    can->insert(yardPotistiri(a));
    can->setPosition(320, m.topEdge + 100);
    addBody(
        *can,
        {.fixtures = shapeFixtures(*can, "potistiri", defaultFilter), .isFixedRotation = true, .linearDamping = 0.8F});
    c.createTransitions(*can);
    auto& f = fields(*can);
    f.circleOffX = -15;
    f.circleOffY = 8;
    const float l = m.leftEdge;
    const float r = m.rightEdge;
    const float b = m.botEdge;
    // The innermost call adds region 1, the outermost region 6; settleCan's cases rely on this
    // order.
    f.valRegs = toolkit::addValidRegion(
        toolkit::addValidRegion(
            toolkit::addValidRegion(
                toolkit::addValidRegion(
                    toolkit::addValidRegion(toolkit::addValidRegion({}, l, 190, 485, 385), 485, 330, r, b), 600, 267, r,
                    330),
                485, 190, 600, 330),
            l, 385, 485, 440),
        l, 440, 485, b);
    c.initObject(*can, "potistiri");
    p_.can.obj = can;
}

// Called on every move while the can is dragged, so it returns unless the can is held below the
// line and not yet pouring.
void YardScene::startWatering()
{
    auto* can = p_.can.obj.get();
    if (can == nullptr || can->y <= wateringLineY || p_.can.watering || !fields(*can).isFocus) {
        return;
    }
    sounds().playSounds(fields(*can).sounds, sound::SoundKind::sound, 1);
    startDrops();
    p_.can.watering = true;
    common().rotateObj({.obj = can, .v1 = pourAngle, .dur = 600, .transIndex = tiltSlot});
}

// Mirrors startWatering's test: a held can below the line keeps pouring, so of the two calls made
// per move at most one acts.
void YardScene::stopWatering()
{
    auto* can = p_.can.obj.get();
    if (can == nullptr || !p_.can.watering || (can->y > wateringLineY && fields(*can).isFocus)) {
        return;
    }
    sounds().stopSound(fields(*can).sounds, 1, 1.0);
    stopDrops();
    p_.can.watering = false;
    common().rotateObj({.obj = can, .v1 = 0, .dur = 400, .transIndex = tiltSlot});
}

// Clears leftover timers and swings first, then starts the drops 150 ms apart, at 0, 150, 300 and
// so on. Only drop 0 is marked as first, so the flowers are seen to once per round.
void YardScene::startDrops()
{
    stopDrops();
    for (std::size_t k = 0; k < p_.can.drops.size(); ++k) {
        if (auto* drop = p_.can.drops[k].get()) {
            fields(*drop).myTimer =
                engine().timers().after(static_cast<double>(k) * dropGapMs, [this, k] { swingDrop(k, k == 0); });
        }
    }
}

// Calls itself again when the swing ends, so a drop repeats about every 800 ms until stopDrops
// cancels its transition.
void YardScene::swingDrop(std::size_t k, bool isFirst)
{
    auto* drop = p_.can.drops[k].get();
    if (drop == nullptr) {
        return;
    }
    if (isFirst) {
        for (Flower& flower : p_.flowers) {
            reviveFlower(flower);
        }
    }
    // Without the reset the next round would turn from 40 to 40 and show no movement.
    drop->setPosition(dropRestX, dropRestY);
    drop->rotation = 0;
    common().rotateObj({.obj = drop,
                        .v1 = 40,
                        .dur = dropSwingMs,
                        .transIndex = firstDropSlot + static_cast<int>(k),
                        .parentLvl = 1,
                        .func = [this, k, isFirst] { swingDrop(k, isFirst); }});
}

// Both cancels are needed: a drop still waiting its turn has only a timer, while one that has
// begun is driven by a transition kept on the can.
void YardScene::stopDrops()
{
    auto* can = p_.can.obj.get();
    for (std::size_t k = 0; k < p_.can.drops.size(); ++k) {
        auto* drop = p_.can.drops[k].get();
        if (drop == nullptr) {
            continue;
        }
        if (auto* f = common().objects().find(drop)) {
            f->myTimer.cancel();
        }
        if (can != nullptr) {
            common().cancelTrans(can, firstDropSlot + static_cast<int>(k));
        }
        drop->rotation = 0;
    }
}

bool YardScene::onCanTouch(const engine::TouchEvent& e)
{
    auto* can = p_.can.obj.get();
    if (can == nullptr) {
        return false;
    }
    const int r = dragPiece(e);
    if (e.phase == engine::TouchPhase::began && r != toolkit::DropResult::refused) {
        // A flag left true would make startWatering return without pouring.
        p_.can.watering = false;
        startWatering();  // a can picked up low pours at once
    } else if (e.phase == engine::TouchPhase::moved && fields(*can).isFocus) {
        startWatering();
        stopWatering();
    } else if (released(e)) {
        stopDrops();
        p_.can.watering = false;
        sounds().stopSound(fields(*can).sounds, 1);
        if (r > 0) {
            settleCan(r);
        }
    }
    return taken(e, r);
}

void YardScene::settleCan(int region)
{
    auto* can = p_.can.obj.get();
    if (can == nullptr) {
        return;
    }
    auto& c = common();
    advanceYard(3.5);
    float tx = can->x;
    float ty = can->y;
    switch (region) {
    case 1:
        // A can dropped at y 200 settles at 270, one dropped at 384 settles at 380.
        ty = std::clamp(ty, 270.0F, 380.0F);
        break;
    case 2:
        ty = std::max(ty, 350.0F);
        break;
    case 3:
        ty = 350;
        break;
    case 4:
        // Dropped at 590, 200 it goes to 565, 270; at 590, 310 it goes left to 480 and keeps its
        // height.
        tx = ty < 290 ? std::min(tx, 565.0F) : 480;
        ty = std::max(ty, 270.0F);
        break;
    case 5:
        ty = p_.trampoline->contentBounds().yMax - 55;
        break;
    default:
        break;
    }
    // Sorted as it will stand.
    const engine::Pose was = can->pose();
    // The can is put at its goal just for the sort and then back, so that the glide still starts
    // from where it was dropped.
    can->setPosition(tx, ty);
    can->rotation = 0;
    sortYardDepth(*can);
    can->setPosition(was.x, was.y);
    can->rotation = was.rotation;
    if (tx != can->x || ty != can->y) {
        c.moveXY({.obj = can, .spd = 18, .ease = engine::Ease::outQuad, .transIndex = glideSlot, .x = tx, .y = ty});
    }
    c.rotateObj({.obj = can, .v1 = 0, .spd = 18, .transIndex = tiltSlot});
}

}  // namespace tam::levels::yard
