// The jungle as a plan: the sun, the clouds and the leaves put back, Tavo and
// Mip seated, then for each animal the jeep touched, its ride waited out on
// what the ride does, and the animal that came dragged into the clearing.

#include <map>
#include <utility>
#include <vector>

#include "levels/jungle/jungle_scene.hpp"
#include "windowplay/plan.hpp"

namespace tam::windowplay {

namespace {

using levels::jungle::JungleScene;

engine::Vec2 spotFor(App& app, JungleScene& scene, engine::Object& piece, const std::string& name)
{
    const auto& m = app.common().metrics;
    if (name == "sun") {
        return {m.halfW, m.topEdge + 110};
    }
    if (name == "cloud") {
        return {&piece == scene.cloud(1) ? 250.F : 550.F, m.topEdge + 90};
    }
    if (name == "girl" || name == "boy") {
        return {name == "girl" ? 300.F : 460.F, 350};
    }
    for (auto& leaf : scene.leaves()) {
        if (leaf.image.get() == &piece && leaf.tree) {
            return leaf.tree->localToContent({leaf.jointX, leaf.jointY});
        }
    }
    // An animal: spread around the clearing, clear of the jeep's bottom where it is touched.
    static const std::map<std::string, engine::Vec2> animals{
        {"elephant", {130, 170}}, {"gorilla", {100, 300}}, {"zebra", {690, 300}},   {"lion", {560, 210}},
        {"croc", {690, 420}},     {"rhino", {660, 160}},   {"giraffe", {300, 150}}, {"tiger", {430, 200}}};
    const auto it = animals.find(name);
    return it != animals.end() ? it->second : engine::Vec2{m.halfW, 250};
}

// Touches the jeep low down, below the children: it goes off, comes back
// with an animal and stops by itself.
engine::Vec2 jeepTouch(JungleScene& scene)
{
    const auto b = scene.jeep()->contentBounds();
    return {(b.xMin + b.xMax) / 2, b.yMax - 30};
}

}  // namespace

PlanResult writeJunglePlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot)
{
    PlanResult result;
    Plan plan(app, file, snapshot);
    if (!enterLevel(plan, 2, "jungle", result.note)) {
        return result;
    }
    auto* scene = dynamic_cast<JungleScene*>(app.engine().scenes().get("jungle"));
    if (scene != nullptr) {
        std::vector<engine::Object*> leaves;  // a leaf lies in the view until it docks
        for (auto& leaf : scene->leaves()) {
            leaves.push_back(leaf.image.get());
        }
        placeRiddenPieces(
            plan, *scene,
            {.spot = [&](engine::Object& piece, const std::string& name) { return spotFor(app, *scene, piece, name); },
             .ride = [&](int /*n*/) { ride(plan, scene->drive(), jeepTouch(*scene), "jeep-riding"); },
             .drive = &scene->drive(),
             .advancing = [&] { return scene->autoAdvance(); },
             .rides = 12,
             .waitMs = 3000,
             .done = [&] { return scene->completedOnce() || scene->orderTable().empty(); },
             .besides = leaves},
            result);
        if (!scene->completedOnce() && scene->orderTable().empty()) {
            plan.waitUntil([&] { return scene->completedOnce(); }, 6000);  // the last animal settles
        }
    }
    return finishPlan(plan, scene != nullptr && scene->completedOnce(), "jungle", "jungleBook", std::move(result));
}

}  // namespace tam::windowplay
