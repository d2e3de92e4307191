// The river as a plan: the sun and the clouds put back, the boat dropped on
// the river and Tavo and Mip seated in it, then for each animal the boat's
// front touched, its trip waited out, and the animal that came dragged to
// its place. When it rains the umbrella goes into the boat, and the play
// goes on once the rain has stopped.

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "levels/river/river_scene.hpp"
#include "windowplay/plan.hpp"

namespace tam::windowplay {

namespace {

using levels::river::RainState;
using levels::river::RiverScene;

constexpr double frameMs = 100.0 / 3;
// How far a real window's play may run ahead of the headless one, in the
// frames that the rain counts; one that lags behind meets the rain later.
constexpr double driftMs = 1500;
// A trip, its braking and the wait for the animal it brought; a drag and
// the wait for the next trip: with the margins of the plan's waits.
constexpr double tripMs = RiverScene::autoStopDelay + 7500;
constexpr double dragMs = 8500;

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

// The rain comes once the scene has counted its frames, which a real window
// reaches at another moment of the play than the headless run, and drops
// the umbrella onto the bank, where it may lie before the next animal. So a
// step that the rain might overtake waits for it instead. Whether it rains
// with the umbrella on the bank, or would rain within the step.
bool rainDue(RiverScene& scene, double stepMs)
{
    const auto& r = scene.rain();
    if (r.state == RainState::accel || r.state == RainState::raining) {
        return !scene.umbrella().onBoat;
    }
    if (r.state != RainState::stop || !scene.boat().startedOnce || scene.kidsOnBoat() != 2) {
        return false;
    }
    return (r.startFrames - r.frameCount) * frameMs < stepMs + driftMs;
}

// Waits for the rain and the umbrella that it brings onto the bank (the
// window searches for it there, where the drops fall before it) and puts
// it into the boat, as a child would; the rain stops a while later.
void shelter(Plan& plan, App& app, RiverScene& scene, PlanResult& result)
{
    auto& u = *scene.umbrella().group;
    const auto dropped = [&] {
        return scene.raining() && u.isVisible && u.alpha >= 1 && !scene.umbrella().onBoat && atRest(app.engine(), u);
    };
    if (!plan.waitUntil(dropped, 40000)) {
        result.note += "no umbrella came; ";
        ++result.misses;
        return;
    }
    const engine::Group& boat = *scene.boat().group;
    if (const auto grab = reachablePoint(app, u)) {
        placePiece(plan, u, "umbrella", {boat.x - 29, boat.y - 170}, result,
                   Search{.grab = *grab, .reach = {20, 20}, .side = 35});
    }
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
        if (rainDue(*scene, piece == nullptr ? tripMs : dragMs)) {
            shelter(plan, app, *scene, result);
            continue;
        }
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
        // Once the boat has travelled, rain may fall before an animal in one
        // play and not in the other: the window searches a little around it.
        const std::string name = app.common().objects().find(piece)->myDropName;
        const auto grab = scene->boat().startedOnce ? reachablePoint(app, *piece) : std::nullopt;
        placePiece(plan, *piece, name, spotFor(app, *scene, *piece, name), result,
                   grab ? std::optional(Search{.grab = *grab, .reach = {10, 10}}) : std::nullopt);
    }
    return finishPlan(plan, scene != nullptr && scene->completedOnce(), "river", "riverBook", std::move(result));
}

}  // namespace tam::windowplay
