// The beach as a plan: every piece in its turn, each dragged to the middle of
// its region once it lies still.

#include "windowplay/plan.hpp"

#include <algorithm>

#include "levels/frame/level_scene.hpp"

namespace tam::windowplay {

namespace {

// The due pieces, shown and unplaced; the branches are four alike, and a
// child takes whichever lies on top.
std::vector<engine::Object*> duePieces(App& app, levels::LevelScene& level)
{
    std::vector<engine::Object*> due;
    if (level.orderTable().empty()) {
        return due;
    }
    for (const auto& child : level.view().children()) {
        const auto* f = app.common().objects().find(child.get());
        if (f != nullptr && f->myDropName == level.orderTable().front() && child->isVisible &&
            !f->corrPos.value_or(false)) {
            due.push_back(child.get());
        }
    }
    return due;
}

// The first due piece that lies still and that a finger can reach.
engine::Object* restingDuePiece(App& app, levels::LevelScene& level)
{
    for (auto* piece : duePieces(app, level)) {
        if (atRest(app.engine(), *piece) && reachablePoint(app, *piece)) {
            return piece;
        }
    }
    return nullptr;
}

// The middle of the piece's first region, kept on the screen.
engine::Vec2 regionMiddle(App& app, engine::Object& piece)
{
    const auto* f = app.common().objects().find(&piece);
    const auto& r = f->valRegs->front();
    const auto& m = app.common().metrics;
    engine::Vec2 spot{(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2};
    if (const auto* g = r.groupToInsert.get()) {
        spot = {spot.x + g->x, spot.y + g->y};
    }
    spot.x = std::clamp(spot.x, std::min(m.leftEdge + 60, r.x2 - 5), std::max(m.rightEdge - 60, r.x1 + 5));
    spot.y = std::clamp(spot.y, std::min(m.topEdge + 60, r.y2 - 5), std::max(m.botEdge - 60, r.y1 + 5));
    return spot;
}

}  // namespace

PlanResult writeBeachPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot)
{
    PlanResult result;
    Plan plan(app, file, snapshot);
    if (!enterLevel(plan, 1, "beach", result.note)) {
        return result;
    }
    auto* beach = dynamic_cast<levels::LevelScene*>(app.engine().scenes().get("beach"));
    while (beach != nullptr && !beach->completedOnce() && result.misses < 5) {
        engine::Object* piece = nullptr;
        plan.waitUntil([&] { return (piece = restingDuePiece(app, *beach)) != nullptr; }, 20000);
        const auto* f = piece != nullptr ? app.common().objects().find(piece) : nullptr;
        if (f == nullptr || !f->valRegs || f->valRegs->empty()) {
            result.note = "no piece came";
            break;
        }
        const std::string name = f->myDropName;
        ++result.drags;
        if (dragPiece(plan, *piece, regionMiddle(app, *piece), result.drags)) {
            plan.shot("placed-" + std::to_string(result.drags) + "-" + name);
        } else {
            ++result.misses;
            result.note += "missed " + name + " (drag " + std::to_string(result.drags) + "); ";
        }
    }
    result.completed = beach != nullptr && beach->completedOnce();
    if (!result.completed) {
        result.note += "the beach did not complete";
        return result;
    }
    result.leftThroughDialog = celebrateAndRead(plan, "beach", "beachBook", result.note);
    result.steps = plan.lines();
    if (!plan.good()) {
        result.note = "the plan could not be written";
    }
    return result;
}

}  // namespace tam::windowplay
