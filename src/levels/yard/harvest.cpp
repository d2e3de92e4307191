// The apple tree, the basket and the harvest: a tapped or reached apple flies
// into the basket; nine in it bring the other set onto the tree, and the
// first full basket after both children have been let go completes the level.

#include "levels/frame/screen_fit.hpp"
#include "levels/frame/touch_rects.hpp"
#include "levels/yard/yard_scene.hpp"

namespace tam::levels::yard {

namespace {
// Both slots may be 1 because they belong to different objects: the fade to a set's group, the
// flight to a single apple.
constexpr int fadeSlot = 1;
constexpr int flightSlot = 1;
constexpr double harvestWaitMs = 3000;
// The crown and the trunk, about the tree group's origin (the picture's
// centre lies 217 below it).
constexpr std::array<TouchRect, 2> treeTouch{{{-10, -120 + 217, 600, 120}, {12.5F, 55 + 217, 45, 230}}};

// The nine places in the basket, from the front half's left and bottom edges.
constexpr std::array<engine::Vec2, 9> basketSlots{
    {{40, -15}, {80, -15}, {120, -15}, {40, -48}, {80, -48}, {120, -48}, {60, -81}, {100, -81}, {80, -114}}};
}  // namespace

// Builds the tree, the basket halves and both apple sets transparent. The first docking of the
// chimney fades in the tree and the basket and calls showApples.
void YardScene::buildHarvest()
{
    auto& c = common();
    const Art a = art();
    auto tree = hold(engine().newGroup());
    auto picture = yardTree(a);
    // Half the picture's height of 434, which puts the top of the tree at the group's origin.
    picture->y = 217;
    tree->insert(picture);
    fields(*tree).includeRects = touchRects(engine(), *tree, treeTouch);
    tree->setPosition(320, -85);
    tree->alpha = 0;
    c.createTransitions(*tree);
    p_.tree = tree;

    p_.basketBack = hold(yardBasketB(a));
    p_.basketBack->setPosition(330, 310);
    p_.basketFront = hold(yardBasketF(a));
    p_.basketFront->setPosition(330, 305);
    for (auto* half : {p_.basketBack.get(), p_.basketFront.get()}) {
        half->alpha = 0;
        c.createTransitions(*half);
    }
    buildAppleSet(p_.apples1, true);
    buildAppleSet(p_.apples2, false);
}

// Turns a group of apples into a set. The first set reuses yardApples1 and the second is laid out
// here; from then on both are treated alike.
void YardScene::buildAppleSet(AppleSet& set, bool firstSet)
{
    auto& c = common();
    const Art a = art();
    auto group = hold(firstSet ? yardApples1(a) : engine().newGroup());
    if (!firstSet) {
        for (const engine::Vec2& spot : appleSpots(false, metrics().topEdge)) {
            auto apple = yardApple(a);
            apple->setPosition(spot.x, spot.y);
            group->insert(apple);
        }
    }
    for (const auto& child : group->children()) {
        // Where the back button would cover an apple (apple 1 at 5:3, for
        // one), it hangs just beside the button instead.
        const engine::Vec2 away = clearOfBackButton(child->contentBounds(), metrics());
        child->setPosition(child->x + away.x, child->y + away.y);
        c.createTransitions(*child);
        // The place is recorded after the shift away from the button, so swapAppleSets hangs the
        // apple back where it can be reached.
        set.apples.push_back({.obj = child->handleAs<engine::Image>(), .init = child->position()});
    }
    group->alpha = 0;
    c.createTransitions(*group);
    fields(*group).myName = "apples";
    set.obj = group;
}

bool YardScene::onTreeTouch(const engine::TouchEvent& e)
{
    auto* tree = p_.tree.get();
    if (tree == nullptr) {
        return false;
    }
    const auto& f = fields(*tree);
    // The tree's rectangle is mostly empty around the trunk, so a touch there is declined and left
    // to whatever else is under the finger.
    if (!toolkit::Common::touchableArea(e.pos.x, e.pos.y, f.includeRects ? &*f.includeRects : nullptr, nullptr)) {
        return false;
    }
    sounds().playSounds(f.sounds, sound::SoundKind::word);
    return true;
}

// The listener refers to the Apple itself, so a set's list must be complete before this and must
// not grow afterwards.
void YardScene::listenApple(Apple& apple)
{
    if (apple.obj) {
        listen(*apple.obj,
               [this, &apple](toolkit::SceneObject&, const engine::TouchEvent& e) { return onAppleTouch(apple, e); });
    }
}

void YardScene::showApples()
{
    AppleSet* set = currentApples_;
    if (set == nullptr || !set->obj) {
        return;
    }
    common().gradualAlpha({.obj = set->obj, .v1 = 1, .dur = 1200, .del = 1000, .transIndex = fadeSlot});
    for (Apple& apple : set->apples) {
        listenApple(apple);
    }
}

// Takes the touch even when nothing is picked, so the tree behind does not answer as well. An
// apple already in the basket still says its word.
bool YardScene::onAppleTouch(Apple& apple, const engine::TouchEvent& e)
{
    if (e.phase == engine::TouchPhase::began && apple.obj) {
        sounds().playSounds(fields(*apple.obj).sounds, sound::SoundKind::word);
        if (apple.onTree && currentApples_ != nullptr) {
            pickApple(apple);
            checkBasketFull();
        }
    }
    return true;
}

// Sends an apple to the next free basket place and counts it. It does not look at onTree, so a
// caller must check that first, or one apple would be counted twice.
void YardScene::pickApple(Apple& apple)
{
    auto* obj = apple.obj.get();
    auto* basket = p_.basketFront.get();
    if (obj == nullptr || basket == nullptr || currentApples_ == nullptr) {
        return;
    }
    auto& c = common();
    const int n = ++currentApples_->harvested;
    apple.onTree = false;
    sounds().playSounds(fields(*obj).sounds, sound::SoundKind::sound, 1);
    c.cancelTrans(obj, flightSlot);
    // The count picks the place, clamped to the table's range. The first apple takes {40, -15}:
    // with the basket at (330, 305) it lands at x 330 - 80 + 40 = 290 and y 305 + 46.5 - 15 =
    // 336.5, where 80 and 46.5 are half the basket's width and height.
    const engine::Vec2 slot = basketSlots.at(static_cast<std::size_t>(std::clamp(n, 1, 9) - 1));
    c.moveXY({.obj = obj,
              .dur = 1200,
              .ease = engine::Ease::outQuad,
              .transIndex = flightSlot,
              .x = basket->x - 80 + slot.x,
              .y = basket->y + 46.5F + slot.y});
}

void YardScene::checkBasketFull()
{
    AppleSet* set = currentApples_;
    if (set == nullptr || set->harvested != static_cast<int>(set->apples.size())) {
        return;
    }
    // With no current set, onAppleTouch and pickApple do nothing, so the count cannot change and
    // the timer is not started again before the swap.
    currentApples_ = nullptr;
    harvestTimer_ = engine().timers().after(harvestWaitMs, [this, set] { swapAppleSets(*set); });
}

// Ends one round and prepares the next. The full set stays lying in the basket and merely loses
// its listeners; it is reset when its own turn comes again.
void YardScene::swapAppleSets(AppleSet& fullSet)
{
    auto& c = common();
    const auto placed = [this](const Jumper& kid) {
        const auto* f = kid.fig ? common().objects().find(kid.fig.get()) : nullptr;
        return f != nullptr && f->beenPlacedOnce.value_or(false);
    };
    if (placed(p_.girl) && placed(p_.boy)) {
        levelCompleted();
    }
    for (Apple& apple : fullSet.apples) {
        if (apple.obj) {
            c.removeTouchListener(apple.obj.get());
        }
    }
    AppleSet& next = &fullSet == &p_.apples1 ? p_.apples2 : p_.apples1;
    if (!next.obj) {
        return;
    }
    // Hidden before the apples jump from the basket back to the tree, so the jump is not seen.
    next.obj->alpha = 0;
    next.harvested = 0;
    for (Apple& apple : next.apples) {
        apple.onTree = true;
        if (auto* obj = apple.obj.get()) {
            c.cancelTrans(obj, flightSlot);
            obj->setPosition(apple.init.x, apple.init.y);
        }
        listenApple(apple);
    }
    // The set becomes current at the end of the fade, so its apples cannot be picked while they
    // are still appearing.
    c.gradualAlpha({.obj = next.obj, .v1 = 1, .dur = 1200, .transIndex = fadeSlot, .func = [this, &next] {
                        currentApples_ = &next;
                    }});
}

}  // namespace tam::levels::yard
