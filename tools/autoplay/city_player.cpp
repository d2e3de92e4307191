// The city's stand-in child: hangs up the sun, drops the six house pieces
// above their rows, puts Tavo and Mip on their scooters, sets the light's
// head on its pole, and then, for each vehicle, taps the light, waits while
// the street rides until it stops by itself, and drops the vehicle that came
// onto the road. The taxi's landing completes the level.

#include "autoplay/city_spots.hpp"
#include "autoplay/play_core.hpp"
#include "levels/city/city_scene.hpp"

namespace tam::autoplay {

namespace {

using levels::city::CityScene;

class CityPlayer : public PlayCore {
public:
    CityPlayer(App& app, const LevelPlayOptions& options, LevelReport& report)
        : PlayCore(app, options, report, {.index = 11, .scene = "city", .book = "cityBook"})
    {
    }

private:
    void play() override;
};

void CityPlayer::play()
{
    auto* scene = dynamic_cast<CityScene*>(level());
    if (scene == nullptr) {
        return;
    }
    constexpr int opening = 10;  // the sun, six pieces, two children, the light's head
    placeInTurn({
        // Each ride of the lit light brings a vehicle.
        .otherwise =
            [&] {
                if (rideDue(scene->autoAdvance(), scene->drive()) && scene->drive().glowLit()) {
                    rideByLight(scene->light().group.get(), scene->drive(), "10-city-riding");
                }
                return false;
            },
        .waitMs = 300,
        .spot = [&](engine::Object& /*piece*/,
                    const std::string& name) { return cityDropSpot(app_->common().metrics, *scene, name, &random_); },
        .shots = {{7, "11-city-rows"}, {opening, "12-city-light"}, {13, "13-traffic"}},
    });
}

}  // namespace

LevelReport playCity(App& app, const LevelPlayOptions& options, bool fromLaunch)
{
    return playWith<CityPlayer>(app, options, fromLaunch);
}

}  // namespace tam::autoplay
