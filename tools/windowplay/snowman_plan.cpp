// The snowman as a plan: the cloud, the snowman ball by ball and part by
// part, the deer, Mip and Tavo with their hats, and, once the sledge rests on
// the hill, Mip put into it for the ride that completes the level.

#include <map>

#include "levels/snowman/snowman_scene.hpp"
#include "windowplay/plan.hpp"
#include "windowplay/plan_steps.hpp"

namespace tam::windowplay {

namespace {

using levels::snowman::Kid;
using levels::snowman::SnowmanScene;

engine::Vec2 spotFor(App& app, SnowmanScene& scene, const std::string& name)
{
    const auto& m = app.common().metrics;
    if (name == "hatBoy" || name == "hatGirl") {
        const engine::Object& kid = *scene.kid(name == "hatBoy" ? Kid::boy : Kid::girl).group;
        return {kid.x, kid.y - 120};
    }
    static const std::map<std::string, engine::Vec2> spots{
        {"ball_big", {595, 380}},  {"ball_medium", {595, 262}}, {"ball_small", {580, 160}}, {"hand_right", {715, 290}},
        {"hand_left", {467, 285}}, {"buttons", {594, 304}},     {"scarf", {590, 236}},      {"hat", {594, 92}},
        {"broom", {445, 283}},     {"deer", {385, 262}},        {"boy", {330, 300}},        {"girl", {220, 300}}};
    if (name == "cloud") {
        return {250, m.topEdge + 90};
    }
    const auto it = spots.find(name);
    return it != spots.end() ? it->second : engine::Vec2{m.halfW, m.halfH};
}

}  // namespace

PlanResult writeSnowmanPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot)
{
    PlanResult result;
    Plan plan(app, file, snapshot);
    if (!enterLevel(plan, 5, "snowman", result.note)) {
        return result;
    }
    auto* scene = dynamic_cast<SnowmanScene*>(app.engine().scenes().get("snowman"));
    const auto sledgeDue = [&] { return scene->orderTable().empty() || scene->orderTable().front() == "sledge"; };
    while (scene != nullptr && !scene->completedOnce() && result.misses < 5) {
        if (sledgeDue()) {
            auto& sledge = scene->sledge();
            plan.waitUntil([&] { return sledge.activated && sledge.isEnabled && sledge.isIdle; }, 8000);
            auto& boy = *scene->kid(Kid::boy).group;
            plan.waitUntil([&] { return atRest(app.engine(), boy); }, 3000);
            placePiece(plan, boy, "sledge", {160, 150}, result);
            plan.shot("sledge-ride");
            plan.waitUntil([&] { return scene->completedOnce(); }, 10000);
            break;
        }
        engine::Object* piece = nullptr;
        // The sledge is never dragged: a child is put into it.
        plan.waitUntil([&] { return sledgeDue() || (piece = restingDuePiece(app, *scene)) != nullptr; }, 5000);
        if (piece == nullptr && sledgeDue()) {
            continue;
        }
        if (piece == nullptr) {
            result.note += "nothing came; ";
            ++result.misses;
            continue;
        }
        const std::string name = app.common().objects().find(piece)->myDropName;
        placePiece(plan, *piece, name, spotFor(app, *scene, name), result);
    }
    return finishPlan(plan, scene != nullptr && scene->completedOnce(), "snowman", "snowmanBook", std::move(result));
}

}  // namespace tam::windowplay
