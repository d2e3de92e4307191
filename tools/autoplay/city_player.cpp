// The city's stand-in child: hangs up the sun, drops the six house pieces
// above their rows, puts Tavo and Mip on their scooters, sets the light's
// head on its pole, and then, for each vehicle, taps the light, waits while
// the street rides until it stops by itself, and drops the vehicle that came
// onto the road. The taxi's landing completes the level.

#include "autoplay/play_core.hpp"
#include "levels/city/city_scene.hpp"

namespace tam::autoplay {

namespace {

using levels::city::CityScene;
using levels::city::Rider;

class CityPlayer : public PlayCore {
public:
    CityPlayer(App& app, const LevelPlayOptions& options, LevelReport& report)
        : PlayCore(app, options, report, {.index = 11, .scene = "city", .book = "cityBook"})
    {
    }

private:
    void play() override;
    [[nodiscard]] engine::Vec2 spotFor(CityScene& scene, const std::string& name);
    void ride(CityScene& scene);
    bool ridden_ = false;
};

engine::Vec2 CityPlayer::spotFor(CityScene& scene, const std::string& name)
{
    const auto& m = app_->common().metrics;
    const auto jitter = [&](int r) { return static_cast<float>(random_.between(-r, r)); };
    if (name == "sun") {
        return {m.halfW + 150 + jitter(40), m.topEdge + 90};
    }
    if (name.starts_with("backBuild")) {
        return {150 + 200 * static_cast<float>(name.back() - '1') + jitter(30), 260};
    }
    if (name.starts_with("frontBuild")) {
        return {200 + 200 * static_cast<float>(name.back() - '1') + jitter(30), 290};
    }
    if (name == "girl" || name == "boy") {
        const Rider r = name == "girl" ? Rider::girl : Rider::boy;
        const auto& kid = scene.kid(r);
        return scene.scooter(r).fig.group->localToContent({kid.finalX, kid.finalY});
    }
    if (name == "light") {
        return scene.light().group->localToContent({0, -190});
    }
    return {m.halfW + 200 + jitter(60), 440};  // a vehicle: anywhere over the road
}

void CityPlayer::ride(CityScene& scene)
{
    engine::Object* pole = scene.light().group.get();
    if (pole == nullptr) {
        return;
    }
    // Wherever the light shows: a vehicle may stand before parts of it.
    const auto b = pole->contentBounds();
    bool tapped = false;
    for (float y = b.yMin + 5; y < b.yMax && !tapped; y += 10) {
        for (float x = b.xMin + 5; x < b.xMax && !tapped; x += 10) {
            if (listenerAt({x, y}) == pole) {
                finger_.tap({x, y});
                tapped = true;
            }
        }
    }
    if (!ridden_ && scene.drive().ridePending()) {
        ridden_ = true;
        engine_->run(3000);
        shot("10-city-riding");
    }
}

void CityPlayer::play()
{
    auto* scene = dynamic_cast<CityScene*>(level());
    const double deadline = engine_->now() + 10 * 60 * 1000.0;
    while (scene != nullptr && !scene->completedOnce() && engine_->now() < deadline) {
        const auto& order = scene->orderTable();
        const std::string name = order.empty() ? "" : order.front();
        engine::Object* piece = name.empty() ? nullptr : dueIn(scene->view(), name);
        if (piece == nullptr) {
            auto& d = scene->drive();
            if (!scene->autoAdvance() && !d.ridePending() && d.machine().state() == levels::DriveState::stop &&
                d.glowLit()) {
                ride(*scene);
            }
            engine_->run(300);
            continue;
        }
        engine_->run(400);  // let it come into view
        if (countStep(dragTo(*piece, spotFor(*scene, name)), name)) {
            constexpr int opening = 10;  // the sun, six pieces, two children, the light's head
            if (report_->steps == 7 || report_->steps == opening || report_->steps == 13) {
                shot(report_->steps == 7 ? "11-city-rows" : report_->steps == opening ? "12-city-light" : "13-traffic");
            }
        }
        scene = dynamic_cast<CityScene*>(level());
    }
}

}  // namespace

LevelReport finishCity(App& app, const LevelPlayOptions& options)
{
    return playWith<CityPlayer>(app, options, 11, false);
}

LevelReport playCity(App& app, const LevelPlayOptions& options)
{
    return playWith<CityPlayer>(app, options, 11, true);
}

}  // namespace tam::autoplay
