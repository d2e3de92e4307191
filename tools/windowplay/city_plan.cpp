// The city as a plan: the sun hung, the six house pieces dropped above
// their rows, Tavo and Mip set on their scooters, the light's head on its
// pole, then for each vehicle the light touched, its ride waited out and the
// vehicle that came dropped on the road, up to the taxi's landing.

#include "autoplay/city_spots.hpp"
#include "levels/city/city_scene.hpp"
#include "windowplay/plan.hpp"

namespace tam::windowplay {

namespace {

using levels::city::CityScene;

// Touches the light where a finger reaches it (a scooter or a vehicle may
// stand before parts of it) and waits out the ride. The light may stop
// elsewhere in a real window than here: the window finds it first.
void rideOnce(App& app, Plan& plan, CityScene& scene, int n)
{
    engine::Object* pole = scene.light().group.get();
    const auto b = pole->contentBounds();
    for (float y = b.yMin + 5; y < b.yMax; y += 10) {
        for (float x = b.xMin + 5; x < b.xMax; x += 10) {
            if (receiver(app.engine(), {x, y}) == pole) {
                plan.find("light-" + std::to_string(n), {x, y}, {app.common().metrics.fullW, 20});
                ride(plan, scene.drive(), {x, y}, "city-riding");
                return;
            }
        }
    }
}

}  // namespace

PlanResult writeCityPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot)
{
    PlanResult result;
    Plan plan(app, file, snapshot);
    if (!enterLevel(plan, 11, "city", result.note)) {
        return result;
    }
    auto* scene = dynamic_cast<CityScene*>(app.engine().scenes().get("city"));
    if (scene != nullptr) {
        int waits = 0;
        placeRiddenPieces(plan, *scene,
                          {.spot =
                               [&](engine::Object& /*piece*/, const std::string& name) {
                                   return autoplay::cityDropSpot(app.common().metrics, *scene, name);
                               },
                           .ride =
                               [&](int n) {
                                   waits = 0;
                                   rideOnce(app, plan, *scene, n);
                               },
                           .drive = &scene->drive(),
                           .advancing = [&] { return scene->autoAdvance(); },
                           // A vehicle still sinking to its lane: the light is lit once it is down.
                           .first =
                               [&](engine::Object* piece) {
                                   if (piece != nullptr || scene->autoAdvance() || riding(scene->drive()) ||
                                       scene->drive().glowLit() || ++waits >= 20) {
                                       return false;
                                   }
                                   plan.wait(500);
                                   return true;
                               }},
                          result);
    }
    // The taxi's landing completes the level.
    plan.waitUntil([&] { return scene != nullptr && scene->completedOnce(); }, 4000);
    return finishPlan(plan, scene != nullptr && scene->completedOnce(), "city", "cityBook", std::move(result));
}

}  // namespace tam::windowplay
