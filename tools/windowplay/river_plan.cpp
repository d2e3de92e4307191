// The river as a plan: the sun and the clouds put back, the boat dropped on
// the river and Tavo and Mip seated in it, then for each animal the boat's
// front touched, its trip waited out, and the animal that came dragged to
// its place. The rain that may come meanwhile ends without the umbrella
// being needed: nothing of the play waits for it.

#include <map>
#include <utility>

#include "levels/river/river_scene.hpp"
#include "windowplay/plan.hpp"

namespace tam::windowplay {

namespace {

using levels::river::RiverScene;

bool wanted(App& app, engine::Object* obj, const std::string& name)
{
    const auto* f = obj != nullptr ? app.common().objects().find(obj) : nullptr;
    return f != nullptr && f->myDropName == name && obj->isVisible && obj->alpha > 0.5F && !f->corrPos.value_or(false);
}

engine::Object* restingDuePiece(App& app, RiverScene& scene)
{
    if (scene.orderTable().empty()) {
        return nullptr;
    }
    const std::string& name = scene.orderTable().front();
    for (const auto& child : scene.view().children()) {
        engine::Object* piece = child.get();
        if (wanted(app, piece, name) && atRest(app.engine(), *piece) && reachablePoint(app, *piece)) {
            return piece;
        }
    }
    return nullptr;
}

engine::Vec2 spotFor(App& app, RiverScene& scene, engine::Object& piece, const std::string& name)
{
    const auto& m = app.common().metrics;
    const engine::Group& boat = *scene.boat().group;
    if (name == "sun") {
        return {m.halfW, m.topEdge + 110};
    }
    if (name == "cloud") {
        return {&piece == scene.cloud(1) ? 230.F : 570.F, m.topEdge + 80};
    }
    if (name == "boat") {
        return {m.halfW, 250};
    }
    if (name == "boy" || name == "girl") {
        return {boat.x + (name == "girl" ? -60.F : 50.F), boat.y - 60};
    }
    // An animal: where it lives, clear of the boat's front where it is touched.
    static const std::map<std::string, engine::Vec2> animals{
        {"deer", {620, 150}},   {"bird", {250, 100}},   {"frog", {150, 440}}, {"duck", {640, 300}},
        {"fishGr", {660, 340}}, {"fishOr", {170, 320}}, {"horse", {680, 300}}};
    const auto it = animals.find(name);
    return it != animals.end() ? it->second : engine::Vec2{m.halfW, 300};
}

// The hull low down, below the children, where a touch starts a trip.
engine::Vec2 hullTouch(RiverScene& scene)
{
    const engine::Group& boat = *scene.boat().group;
    return {boat.x, boat.y + 55};
}

}  // namespace

PlanResult writeRiverPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot)
{
    PlanResult result;
    Plan plan(app, file, snapshot);
    if (!enterLevel(plan, 9, "river", result.note)) {
        return result;
    }
    auto* scene = dynamic_cast<RiverScene*>(app.engine().scenes().get("river"));
    int rides = 0;
    while (scene != nullptr && !scene->completedOnce() && result.misses < 5 && rides < 14) {
        engine::Object* piece = nullptr;
        plan.waitUntil([&] { return (piece = restingDuePiece(app, *scene)) != nullptr; }, 3000);
        if (piece == nullptr) {
            if (scene->autoAdvance() || riding(scene->drive()) || scene->kidsOnBoat() <= 0) {
                result.note += "nothing came; ";
                ++result.misses;
                continue;
            }
            ++rides;
            ride(plan, scene->drive(), hullTouch(*scene), "boat-travelling");
            continue;
        }
        const std::string name = app.common().objects().find(piece)->myDropName;
        placePiece(plan, *piece, name, spotFor(app, *scene, *piece, name), result);
    }
    return finishPlan(plan, scene != nullptr && scene->completedOnce(), "river", "riverBook", std::move(result));
}

}  // namespace tam::windowplay
