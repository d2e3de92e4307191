// The river as a plan: the sun and the clouds put back, the boat dropped on
// the river and Tavo and Mip seated in it, then for each animal the boat's
// front touched, its trip waited out, and the animal that came dragged to
// its place. When it rains the umbrella goes into the boat, here and
// whenever the window's own rain brings it.

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "levels/river/river_scene.hpp"
#include "windowplay/plan.hpp"

namespace tam::windowplay {

namespace {

using levels::river::RainState;
using levels::river::RiverScene;

constexpr double frameMs = 100.0 / 3;
// A margin on the rain's own count of frames.
constexpr double driftMs = 1500;
// A trip, its braking and the wait for the animal it brought; a drag and
// the wait for the next trip: with the margins of the plan's waits.
constexpr double tripMs = RiverScene::autoStopDelay + 7500;
constexpr double dragMs = 8500;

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

// The rain comes once the scene has counted its frames and drops the
// umbrella onto the bank, where it may lie before the next animal; one that
// comes during a trip may stop beyond the edge. So a step that the rain
// might overtake waits for it instead. Whether it rains with the umbrella
// on the bank, or would rain within the step.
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

// Waits for the rain and the umbrella that it brings onto the bank and puts
// it into the boat, as a child would; the rain stops a while later. A real
// window meets other weather: the drops draw their chances every frame, so
// after the first rain no two plays agree on when the next one comes. The
// window does this drag only when it sees the umbrella, searched for along
// the whole bank, and does the first rain's again whenever the umbrella
// lies there. Whether the umbrella was in reach: one waiting beyond the
// edge comes in with the next trip.
bool shelter(Plan& plan, App& app, RiverScene& scene, PlanResult& result)
{
    auto& u = *scene.umbrella().group;
    const auto dropped = [&] {
        return scene.raining() && u.isVisible && u.alpha >= 1 && !scene.umbrella().onBoat && atRest(app.engine(), u);
    };
    if (!plan.waitUntil(dropped, 40000)) {
        result.note += "no umbrella came; ";
        ++result.misses;
        return true;
    }
    const auto grab = reachablePoint(app, u);
    if (!grab) {
        return false;
    }
    // Compared alone, over whatever stretch of the bank lies behind it
    // there, and the whole of it, as its handle alone looks like any twig.
    plan.maybe(result.drags + 1);
    const auto& m = app.common().metrics;
    const engine::Group& boat = *scene.boat().group;
    placePiece(plan, u, "umbrella", {boat.x - 29, boat.y - 170}, result,
               Search{.grab = *grab,
                      .reach = {m.rightEdge - m.leftEdge, 20},
                      .side = 150,
                      .alone = true,
                      .unseen = scene.rain().group.get()});
    return true;
}

// Where a touch starts a trip: the hull's upper band, above the water line.
// The duck, the ducklings and the fish swim past in front of it, and in the
// window they swim elsewhere than here, so the window taps whichever of a
// row of points along the hull looks most as the hull does bare: pictured
// with everything above the boat that takes a touch hidden, and the rain.
// Here the tap goes to the first of them that reaches the hull.
engine::Vec2 hullTouch(Plan& plan, App& app, RiverScene& scene, int ride)
{
    const engine::Group& boat = *scene.boat().group;
    engine::Object* front = scene.boat().front.get();
    std::vector<engine::Object*> hidden;
    bool above = false;
    for (const auto& child : scene.view().children()) {
        engine::Object* o = child.get();
        above = above || o == &boat;
        if (above && o != &boat && o->isVisible && (o->onTouch || o == scene.rain().group.get())) {
            o->isVisible = false;
            hidden.push_back(o);
        }
    }
    std::vector<engine::Vec2> row;
    for (const float dx : {0.F, -120.F, 120.F, -60.F, 60.F}) {
        if (const engine::Vec2 at{boat.x + dx, boat.y - 30}; receiver(app.engine(), at) == front) {
            row.push_back(at);
        }
    }
    plan.clearest("hull-" + std::to_string(ride), row);
    for (engine::Object* o : hidden) {
        o->isVisible = true;
    }
    const auto reached =
        std::ranges::find_if(row, [&](engine::Vec2 at) { return receiver(app.engine(), at) == front; });
    return reached != row.end() ? *reached : engine::Vec2{boat.x, boat.y - 30};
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
    if (scene != nullptr) {
        placeRiddenPieces(
            plan, *scene,
            {.spot = [&](engine::Object& piece, const std::string& name) { return spotFor(app, *scene, piece, name); },
             .ride =
                 [&](int n) {
                     if (n == 1) {
                         plan.watch();
                     }
                     plan.check();
                     ride(plan, scene->drive(), hullTouch(plan, app, *scene, n), "boat-travelling");
                 },
             .drive = &scene->drive(),
             .advancing = [&] { return scene->autoAdvance(); },
             .rides = 14,
             .waitMs = 3000,
             .rideAllowed = [&] { return scene->kidsOnBoat() > 0; },
             .first =
                 [&](engine::Object* piece) {
                     return rainDue(*scene, piece == nullptr ? tripMs : dragMs) && shelter(plan, app, *scene, result);
                 },
             // Once the boat has travelled, rain may fall before an animal in
             // one play and not in the other: the window searches a little
             // around it.
             .search = [&](engine::Object& piece) -> std::optional<Search> {
                 const auto grab = scene->boat().startedOnce ? reachablePoint(app, piece) : std::nullopt;
                 if (!grab) {
                     return std::nullopt;
                 }
                 return Search{.grab = *grab, .reach = {10, 10}, .alone = true, .unseen = scene->rain().group.get()};
             }},
            result);
    }
    plan.unwatch();
    return finishPlan(plan, scene != nullptr && scene->completedOnce(), "river", "riverBook", std::move(result));
}

}  // namespace tam::windowplay
