#pragma once
// A level played on the headless engine at a real window's size, written
// down as a plan of mouse steps in window pixels for a script to replay in a
// real window: waits, presses, moves, releases, keys, pictures and looks.
//
// A real window runs on the wall clock and a script's mouse lags, so the plan
// never counts on timing: each drag waits until its piece has come to rest,
// where the headless run and the window agree, grabs it where no other piece
// lies over it, and every open wait is longer than the headless run needed.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app.hpp"
#include "levels/frame/level_scene.hpp"
#include "windowplay/plan_steps.hpp"

namespace tam::windowplay {

struct PlanResult {
    bool completed = false;  // the level completed on the headless engine
    bool leftThroughDialog = false;
    int drags = 0;
    int misses = 0;  // drags that did not place their piece
    int steps = 0;   // lines written
    std::string note;
};

// One drag of the due piece to the spot, counted in the result: a picture
// when it is placed, a note when it is missed.
void placePiece(Plan& plan, engine::Object& piece, const std::string& name, engine::Vec2 spot, PlanResult& result,
                const std::optional<Search>& search = std::nullopt);
// Whether the object is a piece of the drop name, shown and not yet in place.
bool duePiece(App& app, engine::Object* obj, const std::string& name);
// The piece whose turn it is, lying still where a finger reaches it, among
// the view's children and the pieces besides them (leaves that lie in the
// view only until they dock); null: none yet.
engine::Object* restingDuePiece(App& app, levels::LevelScene& scene, const std::vector<engine::Object*>& besides = {});
// Where a level's plan puts the pieces that come as their turns do: `done`
// ends it, `resting` finds the due piece once it lies still where a finger
// reaches it (null: none yet), `spot` says where that piece goes.
struct DuePieces {
    std::function<bool()> done;
    std::function<engine::Object*()> resting;
    std::function<engine::Vec2(engine::Object& piece, const std::string& name)> spot;
};
// Each due piece placed as it comes, until the pieces are done or five were
// missed; a turn whose piece does not come within 12 s counts as a miss.
void placeDuePieces(Plan& plan, const levels::LevelScene& scene, const DuePieces& pieces, PlanResult& result);
// Where a level's plan puts the pieces that its rides bring: `spot` says
// where the due piece goes, once it lies still where a finger reaches it
// (waited for up to `waitMs`), among the view's children and the pieces
// `besides` them; `search`, when given, how the window looks for it. With
// none resting, `ride` starts ride n (from 1) on the drive, unless the
// level still brings its pieces by itself (`advancing`), a ride is on or
// `rideAllowed` says no: then it counts as a miss. `first`, when given, may
// take a turn of the level's own instead (the rain's umbrella), given the
// piece resting or null. `done` ends it, by default the level's completion.
struct RiddenPieces {
    std::function<engine::Vec2(engine::Object& piece, const std::string& name)> spot;
    std::function<void(int n)> ride;
    levels::Drive* drive = nullptr;
    std::function<bool()> advancing;
    int rides = 8;  // at the most
    double waitMs = 4000;
    std::function<bool()> done;
    std::vector<engine::Object*> besides;
    std::function<bool()> rideAllowed;
    std::function<bool(engine::Object* resting)> first;
    std::function<std::optional<Search>(engine::Object& piece)> search;
};
// Each piece placed as it comes, a ride started whenever none has, until
// the pieces are done, five were missed or the rides are used up.
void placeRiddenPieces(Plan& plan, levels::LevelScene& scene, const RiddenPieces& pieces, PlanResult& result);
// The end of a level's plan: once it completed, the celebration, the book and
// the way out; the lines written.
PlanResult finishPlan(Plan& plan, bool completed, const std::string& scene, const std::string& book, PlanResult result);

// The app must be freshly made, not yet started; writes the plan to file.
PlanResult writeBeachPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot);
PlanResult writeJunglePlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot);
PlanResult writeGroceryPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot);
PlanResult writeTrainPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot);
PlanResult writeSnowmanPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot);
PlanResult writeOceanPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot);
PlanResult writeYardPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot);
PlanResult writePlaygroundPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot);
PlanResult writeCityPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot);
PlanResult writeRiverPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot);
PlanResult writeBedroomPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot);
PlanResult writeThemeParkPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot);

using PlanWriter = PlanResult (*)(App& app, const std::filesystem::path& file, const Snapshot& snapshot);
// The plan writer of a level by its scene name; null: none.
PlanWriter planWriter(std::string_view level);

}  // namespace tam::windowplay
