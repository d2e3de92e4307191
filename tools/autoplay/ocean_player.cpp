// The ocean's stand-in child: lets Mip swim at the surface and sends Tavo
// down to dive, then drags each animal into the sea as it comes, the whale
// just under the surface and the crab to the bottom.

#include <algorithm>

#include "autoplay/play_core.hpp"
#include "levels/ocean/ocean_scene.hpp"

namespace tam::autoplay {

namespace {

using levels::ocean::OceanScene;

class OceanPlayer : public PlayCore {
public:
    OceanPlayer(App& app, const LevelPlayOptions& options, LevelReport& report)
        : PlayCore(app, options, report, {.index = 6, .scene = "ocean", .book = "oceanBook"})
    {
    }

private:
    void play() override;
    // The piece of that name still to place, shown; null: none yet.
    engine::Object* due(OceanScene& scene, const std::string& name);
    [[nodiscard]] engine::Vec2 spotFor(const std::string& name);
};

engine::Object* OceanPlayer::due(OceanScene& scene, const std::string& name)
{
    const auto& m = app_->common().metrics;
    for (const auto& child : scene.view().children()) {
        const auto* f = app_->common().objects().find(child.get());
        if (f != nullptr && f->myDropName == name && child->isVisible && !f->corrPos.value_or(false) &&
            child->y < m.botEdge + 100) {
            return child.get();
        }
    }
    return nullptr;
}

engine::Vec2 OceanPlayer::spotFor(const std::string& name)
{
    const auto& m = app_->common().metrics;
    const auto jitter = [&](int r) { return static_cast<float>(random_.between(-r, r)); };
    if (name == "boy") {
        return {260 + jitter(30), 160 + jitter(15)};  // at the surface
    }
    if (name == "girl") {
        return {540 + jitter(30), 320 + jitter(20)};  // down in the depth
    }
    if (name == "whale") {
        return {m.halfW + jitter(60), 220 + jitter(15)};
    }
    if (name == "crab") {
        return {m.halfW + jitter(80), m.botEdge - 80};
    }
    return {m.halfW + jitter(200), 280 + jitter(40)};
}

void OceanPlayer::play()
{
    auto* scene = dynamic_cast<OceanScene*>(level());
    const double deadline = engine_->now() + 8 * 60 * 1000.0;
    std::string lastHead;
    while (scene != nullptr && !scene->completedOnce() && engine_->now() < deadline) {
        const auto& order = scene->orderTable();
        if (order.empty()) {
            break;
        }
        const std::string name = order.front();
        engine::Object* piece = due(*scene, name);
        if (piece == nullptr) {
            engine_->run(100);
            continue;
        }
        if (name != lastHead) {
            lastHead = name;
            engine_->run(400);  // let it come into view
        }
        if (countStep(dragTo(*piece, spotFor(name)), name, name == "girl" ? 2500 : 800)) {
            const int n = report_->steps;
            shot("0" + std::to_string(n) + "-" + name);
        }
        scene = dynamic_cast<OceanScene*>(level());
    }
}

}  // namespace

LevelReport playOcean(App& app, const LevelPlayOptions& options, bool fromLaunch)
{
    return playWith<OceanPlayer>(app, options, fromLaunch);
}

}  // namespace tam::autoplay
