// The train as a plan: the sun, the clouds and the crown, the wagons
// coupled, Tavo seated and Mip standing, the light's head on its pole, then
// for each piece the light touched, its ride waited out, and the piece that
// came placed, up to the sails pinned on the windmill.

#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "levels/train/train_scene.hpp"
#include "windowplay/plan.hpp"

namespace tam::windowplay {

namespace {

using levels::train::Rider;
using levels::train::TrainScene;

engine::Vec2 seatIn(TrainScene& scene, int slot, Rider r)
{
    const engine::Object* w = scene.slotWagon(slot);
    const auto& p = scene.rider(r);
    return w == nullptr ? engine::Vec2{300, 440} : engine::Vec2{w->x + p.fixXinVagon, w->y + p.fixYinVagon};
}

engine::Vec2 spotFor(App& app, TrainScene& scene, engine::Object& piece, const std::string& name)
{
    const auto& m = app.common().metrics;
    if (name == "sun") {
        return {550, m.topEdge + 90};
    }
    if (name == "cloud") {
        return {&piece == scene.cloud(1) ? 250.F : 550.F, m.topEdge + 70};
    }
    if (name == "leaf") {
        return scene.trunk()->localToContent({0, -140});
    }
    if (name.starts_with("vagon")) {
        return {250, 330};
    }
    if (name == "light") {
        return scene.pole()->localToContent({0, -190});
    }
    if (name == "elikas") {
        return scene.windmill()->localToContent({0, -215.5F});
    }
    if (name == "girl") {
        return seatIn(scene, 1, Rider::girl);
    }
    if (name == "dog") {
        return seatIn(scene, 2, Rider::dog);
    }
    if (name == "horse") {
        return seatIn(scene, 3, Rider::horse);
    }
    if (name == "boy") {
        return {300, 440};
    }
    if (name == "cow") {
        return {430, 330};
    }
    return {460, 300};  // the windmill
}

// Where along the track the light may stand once a ride has ended: anywhere
// it shows whole, as a real window's ride may stop elsewhere than the
// headless one (at the screen's edge, under the back button, behind a
// passenger's picture).
std::vector<float> lightStops(App& app, engine::Group& pole)
{
    const auto& m = app.common().metrics;
    const auto b = pole.contentBounds();
    const float first = m.leftEdge + pole.x - b.xMin;
    const float last = m.rightEdge - (b.xMax - pole.x);
    std::vector<float> stops;
    for (float x = first; x < last; x += 20) {
        stops.push_back(x);
    }
    stops.push_back(last);
    return stops;
}

// Touches the light where a finger reaches it and waits out the ride. The
// window finds the light by the square around the touch and touches it as
// far off as it found it, so the touch goes where a finger reaches the light
// at most of the places it may stand (the locomotive, the passengers and the
// back button stand still before it), then where the window's square shows
// most of the light, nearest the head's middle among equals.
void rideOnce(App& app, Plan& plan, TrainScene& scene, int n)
{
    constexpr float step = 6;
    constexpr int around = 5;  // steps on each side: the window's square, about 60 units wide
    engine::Group& pole = *scene.pole();
    const float stood = pole.x;
    const auto b = pole.contentBounds();
    const engine::Vec2 head = scene.light().top.group->localToContent({0, 0});
    const auto onLight = [&](engine::Vec2 p) { return receiver(app.engine(), p) == &pole; };
    // At how many stops a finger reaches the light's point, the light
    // standing there; given up once it cannot reach as many as the best
    // point so far. The light is set back where it stood.
    const std::vector<float> stops = lightStops(app, pole);
    std::optional<engine::Vec2> at;
    int widest = 0;
    const auto reachedAt = [&](engine::Vec2 p) {
        int count = 0;
        int missed = 0;
        for (const float x : stops) {
            pole.x = x;
            if (onLight({p.x + x - stood, p.y})) {
                ++count;
            } else if (++missed > static_cast<int>(stops.size()) - widest) {
                break;
            }
        }
        pole.x = stood;
        return count;
    };
    int most = 0;
    float nearest = 1e9F;
    for (float y = b.yMin + 5; y < b.yMax; y += step) {
        for (float x = b.xMin + 5; x < b.xMax; x += step) {
            if (!onLight({x, y})) {
                continue;
            }
            const int reached = reachedAt({x, y});
            if (reached < widest) {
                continue;
            }
            int shown = 0;
            for (int dy = -around; dy <= around; ++dy) {
                for (int dx = -around; dx <= around; ++dx) {
                    shown += onLight({x + static_cast<float>(dx) * step, y + static_cast<float>(dy) * step}) ? 1 : 0;
                }
            }
            const float d = std::hypot(x - head.x, y - head.y);
            if (std::tie(reached, shown) > std::tie(widest, most) ||
                (reached == widest && shown == most && d < nearest)) {
                widest = reached;
                most = shown;
                nearest = d;
                at = engine::Vec2{x, y};
            }
        }
    }
    if (!at) {
        return;
    }
    const auto& m = app.common().metrics;
    plan.find("light-" + std::to_string(n), *at, {m.fullW, 20});
    ride(plan, scene.drive(), *at, "train-riding");
}

}  // namespace

PlanResult writeTrainPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot)
{
    PlanResult result;
    Plan plan(app, file, snapshot);
    if (!enterLevel(plan, 4, "train", result.note)) {
        return result;
    }
    auto* scene = dynamic_cast<TrainScene*>(app.engine().scenes().get("train"));
    if (scene != nullptr) {
        placeRiddenPieces(
            plan, *scene,
            {.spot = [&](engine::Object& piece, const std::string& name) { return spotFor(app, *scene, piece, name); },
             .ride = [&](int n) { rideOnce(app, plan, *scene, n); },
             .drive = &scene->drive(),
             .advancing = [&] { return scene->autoAdvance(); }},
            result);
    }
    return finishPlan(plan, scene != nullptr && scene->completedOnce(), "train", "trainBook", std::move(result));
}

}  // namespace tam::windowplay
