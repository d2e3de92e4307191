// The fence pieces that snap into the row left of the fixed fence, the
// window that joins the house and shows the cat, and the chimney that docks
// on the roof and smokes.

#include "levels/frame/bodies.hpp"
#include "levels/yard/yard_scene.hpp"

namespace tam::levels::yard {

namespace {
// Slots count per owning object, so the window's and the chimney's numbers may overlap: 2 is the
// wallpaper's fade on one and the first puff's rotation on the other. Within one owner they must
// differ.
constexpr int houseGlideSlot = 1;
constexpr int wallSlot = 2;
constexpr int catAlphaSlot = 3;
constexpr int catHeadSlot = 4;
constexpr int catTailSlot = 5;
constexpr int smoke1RotSlot = 2;
constexpr int smoke1MoveSlot = 3;
constexpr int smoke1AlphaSlot = 4;
constexpr int smoke2RotSlot = 5;
constexpr int smoke2MoveSlot = 6;
constexpr int smoke2AlphaSlot = 7;
constexpr float fenceY = 280;
// Right edges, since a fence is anchored at its bottom right. The pieces are 156 wide: one at 416
// reaches back to 260, one at 260 to 104, and the fixed fence at 572 begins at 416, so the row
// closes without gaps.
constexpr std::array<float, 3> fenceSlotX{104, 260, 416};
constexpr engine::Vec2 windowDock{675, 254};
constexpr engine::Vec2 chimneyDock{600, 85};

// Where a loose fence piece starts and how strongly its fall is damped; x is its right edge.
struct FenceSpec {
    float x;
    float startY;  // below the visible top edge
    float damping;
};
constexpr std::array<FenceSpec, 3> fenceSpecs{{{500, 110, 1}, {400, 100, 1.1F}, {280, 90, 1.2F}}};

// One small flower behind the fence, placed in the coordinates of the backFlowers group.
struct SmallFlower {
    bool purple;
    float x;
    float y;
    float rotation;
    bool mirrored;
};
constexpr std::array<SmallFlower, 7> smallFlowers{{{true, 12, 262, 0, false},
                                                   {false, 95, 268, -14, false},
                                                   {true, 180, 258, 0, true},
                                                   {false, 262, 265, 13, false},
                                                   {true, 350, 270, 0, false},
                                                   {true, 440, 255, 15, true},
                                                   {false, 532, 266, 0, true}}};
}  // namespace

// Sets up the fixed fence, the loose pieces and the flowers that reward a finished row. The loose
// pieces are named from fence2 on, as fence1 is the fixed one.
void YardScene::buildFences()
{
    auto& c = common();
    const auto& m = metrics();
    const Art a = art();
    p_.fence1 = hold(yardFence(a, 572));
    fields(*p_.fence1).myName = "fence1";
    for (std::size_t i = 0; i < p_.fences.size(); ++i) {
        const FenceSpec& spec = fenceSpecs[i];
        auto fence = hold(yardFence(a, spec.x));
        fence->y = m.topEdge + spec.startY;
        // The body leaves out the left end, where the next piece overlaps.
        addBody(*fence, {.fixtures = {standardFixture(engine::Box{.width = 86, .height = 80, .x = 35}, defaultFilter)},
                         .isFixedRotation = true,
                         .linearDamping = spec.damping,
                         .angularDamping = 0.1F});
        c.createTransitions(*fence);
        // The regions are added from left to right, and their order gives the numbers 1 to 3 that
        // onFenceTouch gets for a drop. They match the order of fenceSlotX, so changing one means
        // changing the other.
        fields(*fence).valRegs = toolkit::addValidRegion(
            toolkit::addValidRegion(toolkit::addValidRegion({}, m.leftEdge, 120, 180, 360), 180, 120, 350, 360), 350,
            120, 570, 360);
        c.initObject(*fence, "fence" + std::to_string(i + 2), "fence");
        p_.fences[i].obj = fence;
    }
    auto flowers = hold(engine().newGroup());
    for (const SmallFlower& s : smallFlowers) {
        auto flower = a.shared(s.purple ? "yard_flower_purple_small.png" : "yard_flower_orange_small.png", 40, 82);
        flower->setPosition(s.x, s.y);
        flower->rotation = s.rotation;
        flower->xScale = s.mirrored ? -1 : 1;
        flowers->insert(flower);
    }
    // Stays transparent until onFenceTouch finds the row complete.
    flowers->alpha = 0;
    c.createTransitions(*flowers);
    p_.backFlowers = flowers;
}

// Builds both with their inner parts hidden: the window without wallpaper and cat, the chimney
// without smoke. Their touch handlers bring these in after docking.
void YardScene::buildWindowAndChimney()
{
    auto& c = common();
    const auto& m = metrics();
    const Art a = art();
    p_.window = yardWindow(a, false);
    auto& window = *hold(p_.window.group);
    window.setPosition(400, m.topEdge + 200);
    // The box is 30 narrower than the group and moved 15 to the left, so the strip is left out on
    // the right side alone. A group 200 wide gets a box from -100 to 70.
    addBody(window,
            {.fixtures = {standardFixture(
                 engine::Box{.width = window.width() - 30, .height = window.height(), .x = -15}, defaultFilter)},
             .isFixedRotation = true,
             .linearDamping = 1,
             .angularDamping = 0.1F});
    c.createTransitions(window);
    fields(window).valRegs = toolkit::addValidRegion({}, 530, 40, m.rightEdge, 460);
    c.initObject(window, "window");

    p_.chimney = yardChimney(a);
    auto& chimney = *hold(p_.chimney.group);
    chimney.setPosition(280, m.topEdge + 50);
    addBody(
        chimney,
        {.fixtures =
             {{.shape = engine::ObjectRect{}, .density = 0.9F, .friction = 1, .bounce = 0, .filter = defaultFilter}},
         .isFixedRotation = true,
         .linearDamping = 0.1F});
    c.createTransitions(chimney);
    // From the dock at (600, 85) this gives x from 490 to the right edge and y from 35 to 205, so
    // the chimney need only be dropped roughly on the roof.
    fields(chimney).valRegs =
        toolkit::addValidRegion({}, chimneyDock.x - 110, chimneyDock.y - 50, m.rightEdge, chimneyDock.y + 120);
    c.initObject(chimney, "chimney");
}

// A piece being held has an empty pos, which equals no number, so it does not block a slot.
bool YardScene::isSlotTaken(int n) const
{
    return std::any_of(p_.fences.begin(), p_.fences.end(), [n](const FencePiece& f) { return f.pos == n; });
}

// Returns the slot under the drop if it is free, or else the next in that region's order of
// preference. For a drop in region 2 with slot 2 taken the answer is 3, and with 3 taken too it is
// 1. The region must be 1 to 3, as at() throws for other values.
int YardScene::chooseFenceSlot(int region) const
{
    static constexpr std::array<std::array<int, 3>, 3> preference{{{1, 2, 3}, {2, 3, 1}, {3, 2, 1}}};
    for (int slot : preference.at(static_cast<std::size_t>(region - 1))) {
        if (!isSlotTaken(slot)) {
            return slot;
        }
    }
    return region;  // the held piece has no slot, so one is always free
}

// Lifting a piece frees its slot; dropping it in a region claims one and glides the piece there. A
// piece dropped elsewhere is left without a slot.
bool YardScene::onFenceTouch(FencePiece& fence, const engine::TouchEvent& e)
{
    auto* obj = fence.obj.get();
    if (obj == nullptr) {
        return false;
    }
    auto& c = common();
    if (e.phase == engine::TouchPhase::began) {
        sounds().playSounds(fields(*obj).sounds, sound::SoundKind::word);
    }
    const int r = dragPiece(e);
    if (e.phase == engine::TouchPhase::began && r != toolkit::DropResult::refused) {
        // Must happen at pick-up, so that the later search may offer the piece its own old slot
        // again.
        fence.pos.reset();
    } else if (released(e) && r >= 1 && r <= 3) {
        sounds().stopSound(fields(*obj).sounds, 1);
        const int slot = chooseFenceSlot(r);
        // Claimed before the glide starts, so another piece dropped meanwhile chooses a different
        // slot.
        fence.pos = slot;
        // Behind the fixed fence and the ground strips.
        c.reorderGroup(&view(), obj, p_.fence1.get(), toolkit::Place::bef);
        engine::Handle<engine::Image> handle = fence.obj;
        c.moveXY({.obj = obj,
                  .spd = 20,
                  .ease = engine::Ease::outQuad,
                  .transIndex = houseGlideSlot,
                  .func =
                      [this, handle] {
                          if (handle) {
                              sounds().playSounds(fields(*handle).sounds, sound::SoundKind::sound, 1);
                          }
                      },
                  .x = fenceSlotX.at(static_cast<std::size_t>(slot - 1)),
                  .y = fenceY});
        advanceYard(3.5);
        // Looks at claimed slots and not at positions, so the flowers begin to appear while the
        // last piece is still gliding. The alpha test keeps a rebuilt row from starting the fade
        // again.
        if (isSlotTaken(1) && isSlotTaken(2) && isSlotTaken(3) && p_.backFlowers->alpha == 0) {
            c.gradualAlpha({.obj = p_.backFlowers, .v1 = 1, .dur = 1000, .transIndex = 1});
        }
    }
    return taken(e, r);
}

// Lifting the window hides its wallpaper and cat. A drop at the house runs a chain: the glide,
// then the wallpaper, then showCat, each started by the end of the one before.
bool YardScene::onWindowTouch(const engine::TouchEvent& e)
{
    auto* window = p_.window.group.get();
    if (window == nullptr) {
        return false;
    }
    auto& c = common();
    const int r = dragPiece(e);
    if (e.phase == engine::TouchPhase::began && r != toolkit::DropResult::refused) {
        // Uses the slot that the fade-in uses too, and parentLvl 1 stores it with the window group
        // and not with the wallpaper.
        c.gradualAlpha({.obj = p_.window.wallpaper, .v1 = 0, .dur = 300, .transIndex = wallSlot, .parentLvl = 1});
        c.gradualAlpha({.obj = p_.window.cat, .v1 = 0, .dur = 300, .transIndex = catAlphaSlot, .parentLvl = 1});
    } else if (released(e) && r == 1) {
        // Drawn over the house, and carried with it until picked up again.
        c.reorderGroup(p_.house.get(), window);
        c.moveXY({.obj = window,
                  .spd = 26,
                  .ease = engine::Ease::outQuad,
                  .transIndex = houseGlideSlot,
                  .func =
                      [this] {
                          if (!p_.window.group) {
                              return;
                          }
                          common().gradualAlpha({.obj = p_.window.wallpaper,
                                                 .v1 = 1,
                                                 .dur = 800,
                                                 .transIndex = wallSlot,
                                                 .parentLvl = 1,
                                                 .func = [this] { showCat(); }});
                      },
                  .x = windowDock.x,
                  .y = windowDock.y});
        advanceYard(3);
    }
    return taken(e, r);
}

// Last step of the docking chain. The cat fades in while its tail and head begin to swing about
// the pivots set in yardWindow.
void YardScene::showCat()
{
    auto& c = common();
    if (!p_.window.group) {
        return;
    }
    c.gradualAlpha({.obj = p_.window.cat, .v1 = 1, .dur = 800, .transIndex = catAlphaSlot, .parentLvl = 1});
    // The tail is a child of the cat, which is a child of the window, so parentLvl 2 stores the
    // swing with the window group, beside its other transitions.
    c.rotateLoop({.obj = p_.window.tail, .v1 = -10, .v2 = 6, .dur = 800, .transIndex = catTailSlot, .parentLvl = 2});
    c.rotateLoop({.obj = p_.window.head, .v1 = -10, .v2 = 6, .dur = 800, .transIndex = catHeadSlot, .parentLvl = 2});
    sounds().playSounds(fields(*p_.window.group).sounds, sound::SoundKind::sound, 2);
}

// Sends a puff from startY to just above the screen and calls itself again at the end, so the
// smoke repeats until the move is cancelled or the puff is gone.
void YardScene::riseSmoke(engine::Image& puff, float startY, int slot)
{
    auto* chimney = p_.chimney.group.get();
    if (chimney == nullptr) {
        return;
    }
    puff.y = startY;
    engine::Handle<engine::Image> handle = puff.handleAs<engine::Image>();
    common().moveXY({.obj = &puff,
                     .spd = 4,
                     .transIndex = slot,
                     .parentLvl = 1,
                     .func =
                         [this, handle, startY, slot] {
                             if (auto* p = handle.get()) {
                                 riseSmoke(*p, startY, slot);
                             }
                         },
                     .y = metrics().topEdge - puff.height() / 2 - chimney->y - 5});
}

// Runs when the docking glide has ended, because riseSmoke works out its goal from the chimney's
// height at that moment.
void YardScene::startSmoke()
{
    auto& c = common();
    auto* puff1 = p_.chimney.smoke1.get();
    auto* puff2 = p_.chimney.smoke2.get();
    if (puff1 == nullptr || puff2 == nullptr) {
        return;
    }
    puff1->alpha = 1;
    puff2->alpha = 1;
    c.rotateInfinitely(
        {.obj = puff1, .spd = 7, .transIndex = smoke1RotSlot, .parentLvl = 1, .dir = toolkit::Dir::decr});
    c.rotateInfinitely(
        {.obj = puff2, .spd = 7, .transIndex = smoke2RotSlot, .parentLvl = 1, .dir = toolkit::Dir::incr});
    // The second puff starts 55 lower than the first, so they rise one behind the other and not as
    // a pair.
    riseSmoke(*puff1, -5, smoke1MoveSlot);
    riseSmoke(*puff2, 50, smoke2MoveSlot);
}

// Lifting the chimney puts the smoke out, and dropping it on the roof docks it and starts the
// smoke anew. The first docking also opens the harvest.
bool YardScene::onChimneyTouch(const engine::TouchEvent& e)
{
    auto* chimney = p_.chimney.group.get();
    if (chimney == nullptr) {
        return false;
    }
    auto& c = common();
    // Read before dragPiece handles the event, so it tells of earlier drops and not of this one.
    const bool placedBefore = fields(*chimney).beenPlacedOnce.value_or(false);
    const int r = dragPiece(e);
    const std::pair<engine::Image*, int> puffs[] = {{p_.chimney.smoke1.get(), smoke1AlphaSlot},
                                                    {p_.chimney.smoke2.get(), smoke2AlphaSlot}};
    if (e.phase == engine::TouchPhase::began && r != toolkit::DropResult::refused) {
        for (auto [puff, slot] : puffs) {
            // A puff above the group's origin fades out gently; one lower down is simply switched
            // off.
            if (puff != nullptr && puff->y < 0) {
                c.gradualAlpha({.obj = puff, .v1 = 0, .spd = 2, .transIndex = slot, .parentLvl = 1});
            } else if (puff != nullptr) {
                puff->alpha = 0;
            }
        }
    } else if (released(e) && r == 1) {
        // Happens at the first docking only: the planted flowers wilt, and the tree, the basket
        // and the first apples appear together after the same delay of one second. A later docking
        // must not repeat this, as the harvest may be under way.
        if (!placedBefore) {
            wiltPlacedFlowers();
            for (engine::Object* obj :
                 {static_cast<engine::Object*>(p_.tree.get()), static_cast<engine::Object*>(p_.basketBack.get()),
                  static_cast<engine::Object*>(p_.basketFront.get())}) {
                c.gradualAlpha({.obj = obj, .v1 = 1, .dur = 1300, .del = 1000, .transIndex = 1});
            }
            showApples();
        }
        // The house hides its lower part.
        c.reorderGroup(&view(), chimney, p_.house.get(), toolkit::Place::bef);
        for (auto [puff, slot] : puffs) {
            if (puff != nullptr) {
                puff->alpha = 0;
                // A fade left over from the pick-up would go on and make the new smoke vanish, so
                // it is ended here. It is cancelled on the chimney because parentLvl 1 stored it
                // there.
                c.cancelTrans(chimney, slot);
            }
        }
        c.moveXY({.obj = chimney,
                  .spd = 26,
                  .ease = engine::Ease::outQuad,
                  .transIndex = houseGlideSlot,
                  .func = [this] { startSmoke(); },
                  .x = chimneyDock.x,
                  .y = chimneyDock.y});
        advanceYard(3.5);
    }
    return taken(e, r);
}

}  // namespace tam::levels::yard
