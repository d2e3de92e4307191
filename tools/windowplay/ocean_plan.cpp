// The ocean as a plan: Mip let go at the surface and Tavo in the depth, then
// each animal, once it lies still on the bottom, dragged into the sea; the
// whale just under the surface and the crab down among the corals.

#include <map>
#include <utility>

#include "levels/ocean/ocean_scene.hpp"
#include "windowplay/plan.hpp"

namespace tam::windowplay {

namespace {

using levels::ocean::OceanScene;

// Spread over the sea, each clear of the others' resting places.
engine::Vec2 spotFor(const std::string& name)
{
    static const std::map<std::string, engine::Vec2> spots{
        {"boy", {250, 170}},     {"girl", {560, 320}},     {"fishOr", {300, 300}},
        {"fishGr", {520, 250}},  {"seahorse", {150, 300}}, {"star", {640, 330}},
        {"octopus", {420, 330}}, {"whale", {420, 220}},    {"crab", {400, 400}}};
    const auto it = spots.find(name);
    return it != spots.end() ? it->second : engine::Vec2{400, 300};
}

}  // namespace

PlanResult writeOceanPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot)
{
    PlanResult result;
    Plan plan(app, file, snapshot);
    if (!enterLevel(plan, 6, "ocean", result.note)) {
        return result;
    }
    auto* scene = dynamic_cast<OceanScene*>(app.engine().scenes().get("ocean"));
    while (scene != nullptr && !scene->completedOnce() && result.misses < 5) {
        engine::Object* piece = nullptr;
        if (!plan.waitUntil([&] { return (piece = restingDuePiece(app, *scene)) != nullptr; }, 8000)) {
            result.note += "nothing came; ";
            ++result.misses;
            continue;
        }
        const std::string name = app.common().objects().find(piece)->myDropName;
        placePiece(plan, *piece, name, spotFor(name), result);
    }
    return finishPlan(plan, scene != nullptr && scene->completedOnce(), "ocean", "oceanBook", std::move(result));
}

}  // namespace tam::windowplay
