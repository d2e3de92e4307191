// The train as a plan: the sun, the clouds and the crown, the wagons
// coupled, Tavo seated and Mip standing, the light's head on its pole, then
// for each piece the light touched, its ride waited out, and the piece that
// came placed, up to the sails pinned on the windmill.

#include <cmath>
#include <optional>

#include "levels/train/train_scene.hpp"
#include "windowplay/plan.hpp"

namespace tam::windowplay {

namespace {

using levels::train::Rider;
using levels::train::TrainScene;

bool wanted(App& app, engine::Object* obj, const std::string& name)
{
    const auto* f = obj != nullptr ? app.common().objects().find(obj) : nullptr;
    return f != nullptr && f->myDropName == name && obj->isVisible && obj->alpha > 0.5F && !f->corrPos.value_or(false);
}

// The due piece that lies still where a finger reaches it; null: none yet.
engine::Object* restingDuePiece(App& app, TrainScene& scene)
{
    if (scene.orderTable().empty()) {
        return nullptr;
    }
    const std::string& name = scene.orderTable().front();
    for (const auto& child : scene.view().children()) {
        if (wanted(app, child.get(), name) && atRest(app.engine(), *child) && reachablePoint(app, *child)) {
            return child.get();
        }
    }
    return nullptr;
}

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

// Touches the light where a finger reaches it (the locomotive and the
// passengers may stand before parts of it) and waits out the ride. The
// light stops where its ride ended, which in a real window may be a little
// elsewhere: the window finds it there by the square around the touch, so
// the touch goes where that square shows most of the light and least of
// what stands before it, nearest the head's middle among equals.
void rideOnce(App& app, Plan& plan, TrainScene& scene, int n)
{
    constexpr float step = 6;
    constexpr int around = 5;  // steps on each side: the window's square, about 60 units wide
    const auto b = scene.pole()->contentBounds();
    const engine::Vec2 head = scene.light().top.group->localToContent({0, 0});
    const auto onLight = [&](engine::Vec2 p) { return receiver(app.engine(), p) == scene.pole(); };
    std::optional<engine::Vec2> at;
    int most = 0;
    float nearest = 1e9F;
    for (float y = b.yMin + 5; y < b.yMax; y += step) {
        for (float x = b.xMin + 5; x < b.xMax; x += step) {
            if (!onLight({x, y})) {
                continue;
            }
            int shown = 0;
            for (int dy = -around; dy <= around; ++dy) {
                for (int dx = -around; dx <= around; ++dx) {
                    shown += onLight({x + static_cast<float>(dx) * step, y + static_cast<float>(dy) * step}) ? 1 : 0;
                }
            }
            const float d = std::hypot(x - head.x, y - head.y);
            if (shown > most || (shown == most && d < nearest)) {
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
    int rides = 0;
    while (scene != nullptr && !scene->completedOnce() && result.misses < 5 && rides < 8) {
        engine::Object* piece = nullptr;
        plan.waitUntil([&] { return (piece = restingDuePiece(app, *scene)) != nullptr; }, 4000);
        if (piece == nullptr) {
            if (scene->autoAdvance() || riding(scene->drive())) {
                result.note += "nothing came; ";
                ++result.misses;
                continue;
            }
            ++rides;
            rideOnce(app, plan, *scene, rides);
            continue;
        }
        const std::string name = app.common().objects().find(piece)->myDropName;
        placePiece(plan, *piece, name, spotFor(app, *scene, *piece, name), result);
    }
    return finishPlan(plan, scene != nullptr && scene->completedOnce(), "train", "trainBook", std::move(result));
}

}  // namespace tam::windowplay
