// The grocery as a plan: Tavo and Mip lifted into their carts, then for each
// wish of the first trip the bubble's picture waited for, the wished thing
// found where it rolls by on the front shelves and carried up out of them,
// up to the cashier, whose trip's end completes the level.
//
// The shelves never stand still, so no grab can wait for a still picture:
// the window reads the wish from the bubble, finds the thing on its shelf,
// presses where it has rolled to by then, and tells that the drag took by
// the bubble's picture going.

#include <map>

#include "autoplay/play_core.hpp"
#include "levels/grocery/grocery_scene.hpp"
#include "windowplay/plan.hpp"

namespace tam::windowplay {

namespace {

using engine::Vec2;
using levels::grocery::GroceryScene;
using levels::grocery::ShelfItem;

constexpr double shelfSpeed = GroceryScene::baseMoveSpeed * 30;  // units a second at full speed

bool unseated(App& app, levels::grocery::Kid& kid)
{
    auto* g = kid.fig.group.get();
    const auto* f = app.common().objects().find(g);
    return g->isVisible && g->alpha > 0.5F && f != nullptr && !f->corrPos.value_or(false);
}

// Where a child is lifted to; from anywhere it rides into its seat.
void seat(App& app, Plan& plan, levels::grocery::Kid& kid, Vec2 spot, PlanResult& result)
{
    engine::Object& g = *kid.fig.group;
    plan.waitUntil([&] { return atRest(app.engine(), g) && reachablePoint(app, g); }, 12000);
    placePiece(plan, g, kid.name, spot, result);
}

// The stretch of the shelves where a finger takes the goods: off the
// screen's edge and clear of the list that slides in at the right.
struct Band {
    float left;
    float right;
    [[nodiscard]] float middle() const { return (left + right) / 2; }
};

Band reachBand(App& app)
{
    const auto& m = app.common().metrics;
    return {m.leftEdge + 40, m.rightEdge - 170};
}

// The middle of the thing's largest picture, where a finger takes the thing
// itself and not a gap between its pictures; none: none reached.
std::optional<Vec2> grabPoint(App& app, engine::Group& product)
{
    std::optional<Vec2> best;
    float area = 0;
    for (const auto& part : product.children()) {
        const auto b = part->contentBounds();
        const Vec2 c = autoplay::middle(*part);
        if (b.width() * b.height() > area && receiver(app.engine(), c) == &product) {
            area = b.width() * b.height();
            best = c;
        }
    }
    return best;
}

// The thing's grab point once it rolls past the band's middle; none: not
// there now.
std::optional<Vec2> passingGrab(App& app, const ShelfItem& item)
{
    if (!item.group->isVisible || item.group->parent() == nullptr) {
        return std::nullopt;
    }
    const auto grab = grabPoint(app, *item.group);
    const float middle = reachBand(app).middle();
    return grab && grab->x <= middle && grab->x > middle - 40 ? grab : std::nullopt;
}

std::string nameOf(levels::grocery::Product kind)
{
    return std::string(levels::grocery::kindName(kind));
}

// Steps on until the wish is in force and its picture has grown in the
// bubble; the picture, null: none came.
engine::Object* grownWish(Plan& plan, GroceryScene& scene)
{
    if (!plan.waitUntil([&] { return scene.wishedKind().has_value(); }, 12000) || scene.wishCart() == nullptr) {
        return nullptr;
    }
    plan.wait(1200);  // the picture spins and grows
    return scene.wishCart()->fig.bubble->child(2);
}

// The window's trip may ask for other goods than this one: every kind is
// pictured once as the bubble shows it and once on its shelf, and the
// window picks the kind by the bubble. The shelves are stepped through a
// round of their own here, which the window does not wait for.
void catalogue(App& app, Plan& plan, GroceryScene& scene, engine::Object& shown)
{
    std::map<levels::grocery::Product, Vec2> things;
    const double began = app.engine().now();
    while (things.size() < scene.stockItems().size() && app.engine().now() - began < 60000) {
        app.engine().step();
        for (const ShelfItem& item : scene.stockItems()) {
            if (const auto grab = passingGrab(app, item); grab && !things.contains(item.kind)) {
                // And the same moment without it: the window compares the
                // thing alone, over whatever cart stands behind it there.
                plan.keep("thing-" + nameOf(item.kind));
                item.group->isVisible = false;
                plan.keep("thing-" + nameOf(item.kind) + "-bare");
                item.group->isVisible = true;
                things.emplace(item.kind, *grab);
            }
        }
    }
    auto& bubble = *scene.wishCart()->fig.bubble;
    shown.isVisible = false;
    for (const auto& [kind, grab] : things) {
        auto picture = scene.thoughtPicture(kind);
        bubble.insert(picture);
        const std::string name = nameOf(kind);
        plan.keep("wish-" + name);
        plan.kind(name, "wish-" + name, autoplay::middle(*picture), "thing-" + name, grab);
        picture->removeSelf();
    }
    shown.isVisible = true;
}

// Wish n, drag d: the kind taken from the bubble, the thing carried up out
// of the shelf where the window finds it. Whether the wish was met.
bool shop(App& app, Plan& plan, GroceryScene& scene, int n, int d)
{
    const auto& m = app.common().metrics;
    engine::Object* picture = grownWish(plan, scene);
    if (picture == nullptr) {
        return false;
    }
    if (n == 1) {
        catalogue(app, plan, scene, *picture);
    }
    // The carts drift apart and back: the bubble may stand anywhere along them.
    const Vec2 bubbleReach{GroceryScene::cartMaxX - GroceryScene::cartMinX + 60, 30};
    plan.wish(bubbleReach);
    // The window's shelves stand elsewhere than these, so the wait for the
    // thing to roll by is not the window's: it finds the thing itself.
    ShelfItem* item = scene.stockItem(*scene.wishedKind());
    std::optional<Vec2> grab;
    const double began = app.engine().now();
    while (item != nullptr && !(grab = passingGrab(app, *item)) && app.engine().now() - began < 40000) {
        app.engine().step();
    }
    if (!grab) {
        return false;
    }
    const Band band = reachBand(app);
    plan.beginDrag(d);
    plan.chase({(band.right - band.left) / 2 - 40, 12}, {static_cast<float>(-shelfSpeed), 0});
    plan.down(*grab);
    plan.moveTo({grab->x, m.topEdge + 170}, 14);
    plan.wait(500);
    plan.up();
    plan.wait(2000);  // the copy flies into the cart and the bubble's picture shrinks away
    plan.endDragWhenMet(d, bubbleReach);
    return scene.wishMet() || scene.wishIndex() > n;
}

}  // namespace

PlanResult writeGroceryPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot)
{
    PlanResult result;
    Plan plan(app, file, snapshot);
    if (!enterLevel(plan, 3, "grocery", result.note)) {
        return result;
    }
    auto* scene = dynamic_cast<GroceryScene*>(app.engine().scenes().get("grocery"));
    if (scene == nullptr) {
        result.note = "no grocery";
        return result;
    }
    const auto& m = app.common().metrics;
    plan.waitUntil([&] { return unseated(app, scene->girl()); }, 8000);
    seat(app, plan, scene->girl(), {330, m.topEdge + 200}, result);
    plan.waitUntil([&] { return unseated(app, scene->boy()); }, 8000);
    seat(app, plan, scene->boy(), {200, m.topEdge + 200}, result);
    plan.waitUntil([&] { return scene->driveStartedOnce(); }, 8000);
    plan.shot("seated");
    for (int n = 1; n <= GroceryScene::wishesPerTrip && !scene->completedOnce() && result.misses < 5; ++n) {
        ++result.drags;
        if (!shop(app, plan, *scene, n, result.drags)) {
            ++result.misses;
            result.note += "missed wish " + std::to_string(n) + "; ";
            continue;
        }
        plan.shot("wish-met-" + std::to_string(n));
    }
    // The cashier in the last bubble; the carts leave and the trip ends.
    plan.waitUntil([&] { return scene->completedOnce(); }, 15000);
    return finishPlan(plan, scene->completedOnce(), "grocery", "groceryBook", std::move(result));
}

}  // namespace tam::windowplay
