#pragma once
// The stand-in child for a level: from launch it goes through the picker,
// plays the level to its end from whatever state it finds, watches the
// celebration, opens the book, turns and touches every page and leaves
// through the exit dialog. It acts only through touches and keys; it reads
// the scene only to see what is due and where it may go.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app.hpp"

namespace tam::autoplay {

struct LevelPlayOptions {
    std::uint64_t seed = 1;
    // Saves a picture of the screen under a step's name; null: none.
    std::function<void(const std::string&)> shot;
    // Ends after the celebration, the finished level still on screen.
    bool stopAtFinishedLevel = false;
};

struct LevelReport {
    bool reachedLevel = false;
    bool completed = false;
    bool progressSaved = false;
    int steps = 0;  // steps of the order placed
    int pagesSeen = 0;
    int pagesSaid = 0;  // pages on which every picture said its word
    bool leftThroughDialog = false;
    std::vector<std::string> missingAssets;
    // Things to touch found lying under the back button during the play.
    std::vector<std::string> underBackButton;
    std::vector<std::string> notes;
    [[nodiscard]] bool ok(int pages) const
    {
        return completed && progressSaved && pagesSaid == pages && missingAssets.empty() && underBackButton.empty();
    }
};

// Play a level from launch to leaving (the app must be freshly made, not
// yet started), or on from whatever state the level is in.
LevelReport playBeach(App& app, const LevelPlayOptions& options, bool fromLaunch);
LevelReport playJungle(App& app, const LevelPlayOptions& options, bool fromLaunch);
LevelReport playGrocery(App& app, const LevelPlayOptions& options, bool fromLaunch);
LevelReport playTrain(App& app, const LevelPlayOptions& options, bool fromLaunch);
LevelReport playSnowman(App& app, const LevelPlayOptions& options, bool fromLaunch);
LevelReport playOcean(App& app, const LevelPlayOptions& options, bool fromLaunch);
LevelReport playYard(App& app, const LevelPlayOptions& options, bool fromLaunch);
LevelReport playThemePark(App& app, const LevelPlayOptions& options, bool fromLaunch);
LevelReport playRiver(App& app, const LevelPlayOptions& options, bool fromLaunch);
LevelReport playPlayground(App& app, const LevelPlayOptions& options, bool fromLaunch);
LevelReport playCity(App& app, const LevelPlayOptions& options, bool fromLaunch);
LevelReport playBedroom(App& app, const LevelPlayOptions& options, bool fromLaunch);
bool riverUmbrellaWaits(App& app, const engine::Object& piece);

// A level's player and the number of pages its book has.
struct LevelPlayer {
    LevelReport (*run)(App& app, const LevelPlayOptions& options, bool fromLaunch);
    int pages;
    // Whether an unplaced piece lying beyond the screen's edge is where the
    // level keeps it until its own motion brings it back; null: none is.
    bool (*waitsOffScreen)(App& app, const engine::Object& piece) = nullptr;

    // From launch to leaving; the app must be freshly made, not yet started.
    LevelReport play(App& app, const LevelPlayOptions& options) const { return run(app, options, true); }
    // Plays on from whatever state the level is in, without starting it
    // afresh; the level must be the current scene. Reports whether it completed.
    LevelReport finish(App& app, const LevelPlayOptions& options) const { return run(app, options, false); }
};
// The player for a level by its scene name; null: none.
const LevelPlayer* levelPlayer(std::string_view name);
// The levels that have a player, in the scene table's order.
std::vector<std::string_view> playableLevels();

}  // namespace tam::autoplay
