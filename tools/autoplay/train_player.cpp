// The train's stand-in child: hangs up the sun and the clouds, puts the
// crown on the tree, couples the wagons, seats Tavo in the first wagon and
// stands Mip on the grass, sets the light's head on its pole, and then, for
// each piece, taps the light, waits while the train rides until it stops by
// itself, and places the piece that came: the dog in a wagon, the cow on the
// grass, the horse in a wagon, the windmill, and last its sails.

#include "autoplay/play_core.hpp"
#include "levels/train/train_scene.hpp"

namespace tam::autoplay {

namespace {

using levels::train::Rider;
using levels::train::TrainScene;

class TrainPlayer : public PlayCore {
public:
    TrainPlayer(App& app, const LevelPlayOptions& options, LevelReport& report)
        : PlayCore(app, options, report, {.index = 4, .scene = "train", .book = "trainBook"})
    {
    }

private:
    void play() override;
    [[nodiscard]] engine::Vec2 spotFor(TrainScene& scene, engine::Object& piece, const std::string& name);
    // A seat of the wagon in the slot given, for the passenger.
    [[nodiscard]] engine::Vec2 seatIn(TrainScene& scene, int slot, Rider r);
};

engine::Vec2 TrainPlayer::seatIn(TrainScene& scene, int slot, Rider r)
{
    auto* wagon = scene.slotWagon(slot);
    const auto& p = scene.rider(r);
    if (wagon == nullptr) {
        return {300, 430};
    }
    return {wagon->x + p.fixXinVagon, wagon->y + p.fixYinVagon};
}

engine::Vec2 TrainPlayer::spotFor(TrainScene& scene, engine::Object& piece, const std::string& name)
{
    const auto& m = app_->common().metrics;
    const auto jitter = [&](int r) { return static_cast<float>(random_.between(-r, r)); };
    if (name == "sun") {
        return {m.halfW + 150 + jitter(40), m.topEdge + 90};
    }
    if (name == "cloud") {
        return {(&piece == scene.cloud(1) ? 250.F : 550.F) + jitter(30), m.topEdge + 70};
    }
    if (name == "leaf") {
        return scene.trunk()->localToContent({0, -140});
    }
    if (name.starts_with("vagon")) {
        return {250 + jitter(60), 330};
    }
    if (name == "girl") {
        return seatIn(scene, 1, Rider::girl);
    }
    if (name == "boy") {
        return {300 + jitter(30), 440};
    }
    if (name == "light") {
        return scene.pole()->localToContent({0, -190});
    }
    if (name == "dog") {
        return seatIn(scene, 2, Rider::dog);
    }
    if (name == "cow") {
        return {430 + jitter(30), 330};
    }
    if (name == "horse") {
        return seatIn(scene, 3, Rider::horse);
    }
    if (name == "elikas") {
        return scene.windmill()->localToContent({0, -215.5F});
    }
    return {m.halfW + 60 + jitter(60), 300};  // the windmill: anywhere in the field
}

void TrainPlayer::play()
{
    auto* scene = dynamic_cast<TrainScene*>(level());
    if (scene == nullptr) {
        return;
    }
    constexpr int opening = 9;  // sun, two clouds, crown, three wagons, two children
    placeInTurn({
        // The light's rides bring the rest; the locomotive and the
        // passengers may stand before parts of it.
        .otherwise =
            [&] {
                if (rideDue(scene->autoAdvance(), scene->drive())) {
                    rideByLight(scene->pole(), scene->drive(), "10-train-riding");
                }
                return false;
            },
        .waitMs = 300,
        .spot = [&](engine::Object& piece, const std::string& name) { return spotFor(*scene, piece, name); },
        .shots = {{opening, "11-train-coupled"}, {13, "19-passengers"}},
    });
}

}  // namespace

LevelReport playTrain(App& app, const LevelPlayOptions& options, bool fromLaunch)
{
    return playWith<TrainPlayer>(app, options, fromLaunch);
}

}  // namespace tam::autoplay
