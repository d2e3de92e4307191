// The yard as a plan: each piece dragged to its place once it lies still,
// Tavo and Mip set down on the lawn, then the apples tapped one by one where
// nothing lies over them; an apple out of a finger's reach is fetched by
// Tavo held up high, and the full basket completes the level.

#include <algorithm>
#include <optional>
#include <utility>

#include "levels/yard/yard_scene.hpp"
#include "windowplay/plan.hpp"

namespace tam::windowplay {

namespace {

using levels::yard::YardScene;

bool wanted(App& app, engine::Object* obj, const std::string& name)
{
    const auto* f = obj != nullptr ? app.common().objects().find(obj) : nullptr;
    return f != nullptr && f->myDropName == name && obj->isVisible && obj->alpha > 0.5F &&
           !f->beenPlacedOnce.value_or(false);
}

// Where a finger reaches a flower's blossom, which looks alike however the
// flower came to lie; none: another lies over it.
std::optional<engine::Vec2> blossomPoint(App& app, engine::Object& flower)
{
    // The blossom's middle above the foot in the flower's own frame, then
    // around it.
    static constexpr engine::Vec2 blossom[] = {{0, -83}, {0, -73}, {-10, -83}, {10, -83}, {0, -93}};
    for (const engine::Vec2 p : blossom) {
        const engine::Vec2 at = flower.localToContent(p);
        if (receiver(app.engine(), at) == &flower) {
            return at;
        }
    }
    return std::nullopt;
}

// The due piece that lies still where a finger reaches it, a flower whose
// blossom shows first; null: none yet.
engine::Object* restingDuePiece(App& app, YardScene& scene)
{
    const std::string& name = scene.orderTable().front();
    engine::Object* hidden = nullptr;
    for (const auto* group : {static_cast<engine::Group*>(&scene.view()), scene.pieces().trampoline.get()}) {
        for (const auto& child : group->children()) {
            if (wanted(app, child.get(), name) && atRest(app.engine(), *child) && reachablePoint(app, *child)) {
                if (name != "flower" || blossomPoint(app, *child)) {
                    return child.get();
                }
                hidden = hidden != nullptr ? hidden : child.get();
            }
        }
    }
    return hidden;
}

// Where the four fallen flowers rest depends on the random numbers drawn
// before they fell, which a real window draws at other moments than the
// headless run: the window searches the lawn's foot for a blossom like the
// one grabbed here, compared inside the blossom alone, and carries
// whichever it finds.
Search flowerSearch(App& app, engine::Object& flower)
{
    const auto at = blossomPoint(app, flower);
    return {.grab = at ? *at : reachablePoint(app, flower).value_or(flower.position()),
            .reach = {app.common().metrics.fullW, 20},
            .side = 35};
}

engine::Vec2 spotFor(App& app, YardScene& scene, const std::string& name, int fences)
{
    const auto& m = app.common().metrics;
    if (name == "sun") {
        return {680, m.topEdge + 110};  // it settles above the house, clear of the tree
    }
    if (name == "flower") {
        return {m.leftEdge + 170 + 80 * static_cast<float>(fences % 4), 380};
    }
    if (name == "fence") {
        static constexpr float xs[] = {100, 265, 460};
        return {xs[fences % 3], 250};
    }
    if (name == "window") {
        return {675, 254};
    }
    if (name == "chimney") {
        return {600, 90};
    }
    if (name == "potistiri") {
        return {650, 370};  // in front of the house, clear of the harvest
    }
    if (name == "dogHouse") {
        return {150, 300};
    }
    if (name == "dog") {
        const auto* house = scene.pieces().dogHouse.group.get();
        return {house->x + 10, house->y - 20};
    }
    return {name == "girl" ? 180.F : 460.F, 330};
}

// The jumper of that name, while it bounces on the trampoline.
const levels::yard::Jumper* jumperNamed(YardScene& scene, const std::string& name)
{
    const auto& p = scene.pieces();
    return name == "dog" ? &p.dog : name == "girl" ? &p.girl : name == "boy" ? &p.boy : nullptr;
}

// A jumper never comes to rest: once it has landed, it is grabbed where its
// touch area lies at every height of its bounce, and let go at the spot.
void dragJumper(Plan& plan, const levels::yard::Jumper& j, engine::Vec2 spot, int n)
{
    auto* fig = j.fig.get();
    float low = fig->y;
    float high = fig->y;
    plan.waitUntil(
        [&] {
            low = std::min(low, fig->y);
            high = std::max(high, fig->y);
            return false;
        },
        1500);
    // The dog's head, the child's body: touch areas taller than the bounce.
    const engine::Vec2 rel = j.phBody == "dog" ? engine::Vec2{-60, -97} : engine::Vec2{0, 0};
    const engine::Vec2 grab{fig->x + rel.x, (low + high) / 2 + rel.y};
    // A mouse cannot leave the window: the hand stops at its edge.
    const auto& m = plan.app().common().metrics;
    const auto inside = [&](engine::Vec2 p) {
        return engine::Vec2{std::clamp(p.x, m.leftEdge + 4, m.rightEdge - 4),
                            std::clamp(p.y, m.topEdge + 4, m.botEdge - 4)};
    };
    plan.beginDrag(n);
    plan.down(grab);
    plan.moveTo(inside({spot.x + rel.x, spot.y + rel.y}), 20);
    plan.wait(900);
    if (fig->isVisible) {
        const engine::Vec2 at = plan.at();
        plan.moveTo(inside({at.x + spot.x - fig->x, at.y + spot.y - fig->y}), 4);
        plan.wait(900);
    }
    plan.up();
    plan.wait(400);
    plan.endDrag(n, grab);
}

bool letGo(App& app, const engine::Object* kid)
{
    const auto* f = kid != nullptr ? app.common().objects().find(kid) : nullptr;
    return f != nullptr && f->beenPlacedOnce.value_or(false);
}

// Taps an apple of the tree where the finger reaches it, or lifts Tavo up
// to one that none reaches; whether anything was done.
bool harvestOne(Plan& plan, App& app, YardScene& scene)
{
    const auto* set = scene.currentApples();
    if (set == nullptr) {
        return false;
    }
    const levels::yard::Apple* hidden = nullptr;
    for (const auto& apple : set->apples) {
        if (!apple.onTree) {
            continue;
        }
        const auto b = apple.obj->contentBounds();
        for (float fy = 0.8F; fy > 0.2F; fy -= 0.2F) {
            const engine::Vec2 at{(b.xMin + b.xMax) / 2, b.yMin + b.height() * fy};
            if (receiver(app.engine(), at) == apple.obj.get()) {
                plan.tap(at);
                plan.wait(300);
                return true;
            }
        }
        hidden = &apple;
    }
    auto* girl = scene.pieces().girl.fig.get();
    if (hidden == nullptr || girl == nullptr) {
        return false;
    }
    const auto grab = reachablePoint(app, *girl);
    if (!grab) {
        return false;
    }
    plan.down(*grab);
    plan.moveTo({*grab + engine::Vec2{hidden->obj->x + 30 - girl->x, 150 - girl->y}}, 20);
    plan.wait(1500);
    plan.up();
    plan.wait(500);
    return true;
}

}  // namespace

PlanResult writeYardPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot)
{
    PlanResult result;
    Plan plan(app, file, snapshot);
    if (!enterLevel(plan, 7, "yard", result.note)) {
        return result;
    }
    auto* scene = dynamic_cast<YardScene*>(app.engine().scenes().get("yard"));
    int placed = 0;
    int harvests = 0;
    while (scene != nullptr && !scene->completedOnce() && result.misses < 5 && harvests < 40) {
        const auto& order = scene->orderTable();
        if (order.empty() || (order.front() == "boy" && letGo(app, scene->pieces().boy.fig.get()))) {
            ++harvests;
            if (!harvestOne(plan, app, *scene)) {
                plan.waitUntil([&] { return scene->completedOnce() || scene->currentApples() != nullptr; }, 5000);
            }
            continue;
        }
        if (const auto* j = jumperNamed(*scene, order.front())) {
            const std::string name = order.front();
            if (letGo(app, j->fig.get())) {  // the order moves on after its release
                plan.waitUntil([&] { return scene->orderTable().empty() || scene->orderTable().front() != name; },
                               6000);
                continue;
            }
            plan.waitUntil([&] { return j->fig->isVisible && j->initialized; }, 8000);
            ++result.drags;
            dragJumper(plan, *j, spotFor(app, *scene, name, 0), result.drags);
            if (!letGo(app, j->fig.get())) {
                ++result.misses;
                result.note += "missed " + name + "; ";
            }
            continue;
        }
        engine::Object* piece = nullptr;
        const std::string head = order.front();
        plan.waitUntil(
            [&] {
                piece = scene->orderTable().empty() || scene->orderTable().front() != head
                            ? nullptr
                            : restingDuePiece(app, *scene);
                return piece != nullptr || scene->orderTable().empty() || scene->orderTable().front() != head;
            },
            10000);
        if (piece == nullptr && !scene->orderTable().empty() && scene->orderTable().front() != head) {
            continue;  // the step was done: the next one is due
        }
        if (piece == nullptr) {
            result.note += "nothing came; ";
            ++result.misses;
            continue;
        }
        const std::string name = app.common().objects().find(piece)->myDropName;
        const int kind = name == "flower" || name == "fence" ? placed++ : 0;
        const auto search = name == "flower" ? std::optional(flowerSearch(app, *piece)) : std::nullopt;
        placePiece(plan, *piece, name, spotFor(app, *scene, name, kind), result, search);
        if (name == "flower" && placed == 4) {
            placed = 0;
        }
    }
    return finishPlan(plan, scene != nullptr && scene->completedOnce(), "yard", "yardBook", std::move(result));
}

}  // namespace tam::windowplay
