// The playground as a plan: the sky's pieces hung, the bird and the dog let
// go, Mip up the slide and Tavo to the swing; then Mip swiped down the slide
// and Tavo pulled and let go on the swing, which completes the level.

#include <utility>

#include "levels/playground/playground_scene.hpp"
#include "windowplay/plan.hpp"

namespace tam::windowplay {

namespace {

using engine::Vec2;
using levels::playground::Kid;
using levels::playground::PlaygroundScene;
using levels::playground::SlidePhase;

Vec2 spotFor(App& app, PlaygroundScene& scene, engine::Object& piece, const std::string& name)
{
    const auto& m = app.common().metrics;
    if (name == "sun") {
        return {590, m.topEdge + 110};
    }
    if (name == "cloud") {
        return {&piece == scene.pieces().cloud1.get() ? 200.F : 560.F, m.topEdge + 80};
    }
    if (name == "leaf") {
        return {360, 180};
    }
    if (name == "bird") {
        return {280, m.topEdge + 100};
    }
    if (name == "dog") {
        return {400, 340};  // on the ground, clear of where the children come down
    }
    return name == "boy" ? Vec2{690, 240} : Vec2{150, 300};
}

// A press on the seated figure and a stroke to the left.
void swipeDown(Plan& plan, const Kid& kid)
{
    const Vec2 at{kid.slideFig->x, kid.slideFig->y - 60};
    plan.down(at);
    plan.moveTo({at.x - 6, at.y}, 1);
    plan.moveTo({at.x - 60, at.y}, 4);
    plan.up();
}

// The seated figure pulled up to the right, held and let go.
void swingHigh(Plan& plan, PlaygroundScene& scene, const Kid& kid)
{
    const Vec2 at = kid.swingFig->position();
    plan.down(at);
    plan.moveTo({at.x + 120, at.y - 30}, 12);
    plan.waitUntil([&] { return scene.swingAngle() < -15; }, 2000);
    plan.wait(300);
    plan.up();
}

}  // namespace

PlanResult writePlaygroundPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot)
{
    PlanResult result;
    Plan plan(app, file, snapshot);
    if (!enterLevel(plan, 10, "playground", result.note)) {
        return result;
    }
    auto* scene = dynamic_cast<PlaygroundScene*>(app.engine().scenes().get("playground"));
    if (scene != nullptr) {
        // The last child, seated, ends the order once the step's delay is over.
        placeDuePieces(
            plan, *scene,
            {.done = [&] { return scene->orderTable().empty(); },
             // The crown lies in the view until it docks.
             .resting = [&] { return restingDuePiece(app, *scene, {scene->pieces().leaf.get()}); },
             .spot = [&](engine::Object& piece, const std::string& name) { return spotFor(app, *scene, piece, name); }},
            result);
        const auto& p = scene->pieces();
        plan.waitUntil([&] { return p.boy.slidePhase == SlidePhase::top && p.boy.slideFig->alpha == 1; }, 6000);
        plan.waitUntil([&] { return p.girl.seatWeld && p.girl.swingFig->alpha == 1; }, 6000);
        plan.shot("children-ready");
        swipeDown(plan, p.boy);
        plan.waitUntil([&] { return p.boy.slidePhase == SlidePhase::bottom; }, 8000);
        plan.shot("boy-slid");
        swingHigh(plan, *scene, p.girl);
        plan.waitUntil([&] { return scene->completedOnce(); }, 2000);
    }
    return finishPlan(plan, scene != nullptr && scene->completedOnce(), "playground", "playgroundBook",
                      std::move(result));
}

}  // namespace tam::windowplay
