// The beach as a plan: every piece in its turn, each dragged to the middle of
// its region once it lies still.

#include "windowplay/plan.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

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
        // Children with no record among the objects are passed over. A corrPos that is not set yet
        // counts as unplaced, and alpha is not looked at, so a piece still fading in is due as
        // well.
        const auto* f = app.common().objects().find(child.get());
        if (f != nullptr && f->myDropName == level.orderTable().front() && child->isVisible &&
            !f->corrPos.value_or(false)) {
            due.push_back(child.get());
        }
    }
    return due;
}

// The first due piece that lies still and that a finger can reach, fading
// in or not.
engine::Object* restingBeachPiece(App& app, levels::LevelScene& level)
{
    // The due pieces are collected before this loop because atRest runs the engine for half a
    // second, and the view's children may change meanwhile. Reachability is asked after that run,
    // so it fits the piece as it lies then.
    for (auto* piece : duePieces(app, level)) {
        if (atRest(app.engine(), *piece) && reachablePoint(app, *piece)) {
            return piece;
        }
    }
    return nullptr;
}

// Where a child would put each piece, spread over the picture rather than
// piled in the middle; none: the middle of the region.
std::optional<engine::Vec2> childSpot(const std::string& name)
{
    static const std::map<std::string, engine::Vec2> spots{
        {"sun", {420, 110}},     {"cloud", {400, 140}},  {"girl", {600, 170}}, {"boy", {260, 170}},
        {"dolphin", {330, 250}}, {"ball", {470, 270}},   {"boat", {560, 220}}, {"umbrella", {640, 300}},
        {"stereo", {140, 400}},  {"castle", {330, 420}}, {"crab", {520, 380}}, {"bucket", {720, 420}}};
    const auto it = spots.find(name);
    return it == spots.end() ? std::nullopt : std::optional(it->second);
}

// The child's spot for the piece, kept well inside its first region and on
// the screen.
engine::Vec2 dropSpot(App& app, engine::Object& piece)
{
    const auto* f = app.common().objects().find(&piece);
    // The record and its first region are read unchecked: writeBeachPlan has made sure of both
    // before it calls.
    const auto& r = f->valRegs->front();
    const auto& m = app.common().metrics;
    engine::Vec2 offset;
    if (const auto* g = r.groupToInsert.get()) {
        offset = {g->x, g->y};
    }
    // With a region from x 300 to 500 and screen edges at 0 and 800, the range becomes 310 to 490:
    // the sun's 420 stays, the boy's 260 would move to 310.
    const float x1 = std::max(r.x1 + offset.x, m.leftEdge + 60) + 10;
    const float x2 = std::min(r.x2 + offset.x, m.rightEdge - 60) - 10;
    const float y1 = std::max(r.y1 + offset.y, m.topEdge + 60) + 10;
    const float y2 = std::min(r.y2 + offset.y, m.botEdge - 60) - 10;
    const engine::Vec2 spot = childSpot(f->myDropName).value_or(engine::Vec2{(x1 + x2) / 2, (y1 + y2) / 2});
    // A region narrower than 20 turns the two ends round, say 100 to 110 into 110 and 100, and
    // std::clamp is undefined when its lower bound is the greater one.
    return {std::clamp(spot.x, std::min(x1, x2), std::max(x1, x2)),
            std::clamp(spot.y, std::min(y1, y2), std::max(y1, y2))};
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
    // A failed cast skips the loop and ends in finishPlan as not completed. Five misses end it
    // too, so a piece that cannot be placed does not hold the plan for ever.
    while (beach != nullptr && !beach->completedOnce() && result.misses < 5) {
        engine::Object* piece = nullptr;
        // waitUntil asks the test once more after its margin, so piece holds the latest answer,
        // which can be null again; the code below therefore checks piece and not the returned
        // value.
        plan.waitUntil([&] { return (piece = restingBeachPiece(app, *beach)) != nullptr; }, 20000);
        const auto* f = piece != nullptr ? app.common().objects().find(piece) : nullptr;
        if (f == nullptr || !f->valRegs || f->valRegs->empty()) {
            result.note = "no piece came";
            break;
        }
        placePiece(plan, *piece, f->myDropName, dropSpot(app, *piece), result);
    }
    return finishPlan(plan, beach != nullptr && beach->completedOnce(), "beach", "beachBook", std::move(result));
}

void placePiece(Plan& plan, engine::Object& piece, const std::string& name, engine::Vec2 spot, PlanResult& result,
                const std::optional<Search>& search)
{
    // Counted before the drag, so that the same number, starting from 1, stands in the plan's drag
    // lines, the picture's name and the note.
    ++result.drags;
    if (dragPiece(plan, piece, spot, result.drags, search)) {
        plan.shot("placed-" + std::to_string(result.drags) + "-" + name);
    } else {
        ++result.misses;
        result.note += "missed " + name + " (drag " + std::to_string(result.drags) + "); ";
    }
}

bool duePiece(App& app, engine::Object* obj, const std::string& name)
{
    const auto* f = obj != nullptr ? app.common().objects().find(obj) : nullptr;
    // A piece must be over half opaque here, unlike in duePieces, so one early in its fade has to
    // wait.
    return f != nullptr && f->myDropName == name && obj->isVisible && obj->alpha > 0.5F && !f->corrPos.value_or(false);
}

engine::Object* restingDuePiece(App& app, levels::LevelScene& scene, const std::vector<engine::Object*>& besides)
{
    if (scene.orderTable().empty()) {
        return nullptr;
    }
    // This refers into the order table, so it is used only while the pieces are collected; atRest
    // below runs the engine, which may change the table.
    const std::string& name = scene.orderTable().front();
    std::vector<engine::Object*> due;
    for (const auto& child : scene.view().children()) {
        if (duePiece(app, child.get(), name)) {
            due.push_back(child.get());
        }
    }
    for (auto* piece : besides) {
        if (duePiece(app, piece, name)) {
            due.push_back(piece);
        }
    }
    for (auto* piece : due) {
        if (atRest(app.engine(), *piece) && reachablePoint(app, *piece)) {
            return piece;
        }
    }
    return nullptr;
}

void placeDuePieces(Plan& plan, const levels::LevelScene& scene, const DuePieces& pieces, PlanResult& result)
{
    while (!pieces.done() && result.misses < 5) {
        engine::Object* piece = nullptr;
        // Being done ends the wait as well, so a level that completes meanwhile neither uses up
        // the 12 s nor counts a miss.
        plan.waitUntil([&] { return pieces.done() || (piece = pieces.resting()) != nullptr; }, 12000);
        if (pieces.done()) {
            break;
        }
        if (piece == nullptr) {
            result.note += "nothing came for " + scene.orderTable().front() + "; ";
            ++result.misses;
            continue;
        }
        // Copied, because the drag runs the engine. The record is read unchecked, so resting must
        // only give pieces that have one.
        const std::string name = plan.app().common().objects().find(piece)->myDropName;
        placePiece(plan, *piece, name, pieces.spot(*piece, name), result);
    }
}

void placeRiddenPieces(Plan& plan, levels::LevelScene& scene, const RiddenPieces& pieces, PlanResult& result)
{
    const auto done = [&] { return pieces.done ? pieces.done() : scene.completedOnce(); };
    // advancing and the drive are used without a test, as are spot and ride, so a level has to set
    // them; done, rideAllowed, first and search may stay empty.
    const auto mayRide = [&] {
        return !pieces.advancing() && !riding(*pieces.drive) && (!pieces.rideAllowed || pieces.rideAllowed());
    };
    int rides = 0;
    while (!done() && result.misses < 5 && rides < pieces.rides) {
        engine::Object* piece = nullptr;
        plan.waitUntil([&] { return (piece = restingDuePiece(plan.app(), scene, pieces.besides)) != nullptr; },
                       pieces.waitMs);
        // A turn taken here costs neither a miss nor a ride, so while first keeps saying yes only
        // done can end the loop.
        if (pieces.first && pieces.first(piece)) {
            continue;
        }
        if (piece == nullptr) {
            if (!mayRide()) {
                result.note += "nothing came; ";
                ++result.misses;
                continue;
            }
            pieces.ride(++rides);
            continue;
        }
        const std::string name = plan.app().common().objects().find(piece)->myDropName;
        // C++ leaves open which of spot and search is called first, so neither may count on the
        // other. Without a search, dragPiece looks for a reachable point itself.
        placePiece(plan, *piece, name, pieces.spot(*piece, name), result,
                   pieces.search ? pieces.search(*piece) : std::nullopt);
    }
}

PlanResult finishPlan(Plan& plan, bool completed, const std::string& scene, const std::string& book, PlanResult result)
{
    result.completed = completed;
    if (!completed) {
        result.note += "the " + scene + " did not complete";
        return result;
    }
    result.leftThroughDialog = celebrateAndRead(plan, scene, book, result.note);
    result.steps = plan.lines();
    if (!plan.good()) {
        result.note = "the plan could not be written";
    }
    return result;
}

PlanWriter planWriter(std::string_view level)
{
    // One line a level that has a window plan.
    static constexpr std::pair<std::string_view, PlanWriter> writers[] = {
        // clang-format off
        {"beach", writeBeachPlan},
        {"jungle", writeJunglePlan},
        {"grocery", writeGroceryPlan},
        {"train", writeTrainPlan},
        {"snowman", writeSnowmanPlan},
        {"ocean", writeOceanPlan},
        {"yard", writeYardPlan},
        {"river", writeRiverPlan},
        {"playground", writePlaygroundPlan},
        {"city", writeCityPlan},
        {"bedroom", writeBedroomPlan},
        {"theme_park", writeThemeParkPlan},
        // clang-format on
    };
    // An unknown name gives null, which the caller must test before calling the writer.
    const auto* it =
        std::find_if(std::begin(writers), std::end(writers), [&](const auto& w) { return w.first == level; });
    return it == std::end(writers) ? nullptr : it->second;
}

}  // namespace tam::windowplay
