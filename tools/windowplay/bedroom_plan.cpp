// The bedroom as a plan: the train on its rail, two toys on each shelf and
// the rest on the floor, Mip and Tavo into their beds; then, once the alarm
// clock glows in the night, a click on it brings the morning, which
// completes the level.

#include <utility>

#include "levels/bedroom/bedroom_scene.hpp"
#include "windowplay/plan.hpp"

namespace tam::windowplay {

namespace {

using engine::Vec2;
using levels::bedroom::BedroomScene;
using levels::bedroom::Occupancy;

Vec2 spotFor(App& app, const BedroomScene& scene, const std::string& name)
{
    const auto& m = app.common().metrics;
    const auto& p = scene.pieces();
    if (name == "boy") {
        return {110, 250};
    }
    if (name == "girl") {
        return {690, 250};
    }
    if (name == "train") {
        return {560, m.botEdge - 80};
    }
    const bool shelfToy = name != "drum" && name != "croc";
    if (shelfToy && p.selfb.occup == Occupancy::none) {
        return {100, 80};
    }
    if (shelfToy && p.selfg.occup != Occupancy::both) {
        return {690, 90};
    }
    return {400, 380};
}

}  // namespace

PlanResult writeBedroomPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot)
{
    PlanResult result;
    Plan plan(app, file, snapshot);
    if (!enterLevel(plan, 12, "bedroom", result.note)) {
        return result;
    }
    auto* scene = dynamic_cast<BedroomScene*>(app.engine().scenes().get("bedroom"));
    if (scene != nullptr) {
        placeDuePieces(
            plan, *scene,
            {.done = [&] { return scene->orderTable().empty() || scene->night(); },
             .resting = [&] { return restingDuePiece(app, *scene); },
             .spot = [&](engine::Object& /*piece*/, const std::string& name) { return spotFor(app, *scene, name); }},
            result);
        const auto& p = scene->pieces();
        plan.waitUntil([&] { return p.alarmActive; }, 8000);
        plan.wait(1500);
        plan.shot("night-dreams");
        plan.tap(p.alarm.group->position());
        plan.waitUntil([&] { return scene->completedOnce(); }, 8000);
    }
    return finishPlan(plan, scene != nullptr && scene->completedOnce(), "bedroom", "bedroomBook", std::move(result));
}

}  // namespace tam::windowplay
