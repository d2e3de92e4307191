#pragma once
// The stand-in child for a level: from launch it goes through the picker,
// plays the level to its end from whatever state it finds, watches the
// celebration, opens the book, turns and touches every page and leaves
// through the exit dialog. It acts only through touches and keys; it reads
// the scene only to see what is due and where it may go.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app.hpp"

namespace tam::autoplay {

struct LevelPlayOptions {
    std::uint64_t seed = 1;
    // Saves a picture of the screen under a step's name; null: none.
    std::function<void(const std::string&)> shot;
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
    std::vector<std::string> notes;
    [[nodiscard]] bool ok(int pages) const
    {
        return completed && progressSaved && pagesSaid == pages && missingAssets.empty();
    }
};

// Plays the beach. The app must be freshly made, not yet started.
LevelReport playBeach(App& app, const LevelPlayOptions& options);

// The levels that have a player, by scene name.
[[nodiscard]] bool hasLevelPlayer(const std::string& level);
[[nodiscard]] int bookPages(const std::string& level);
// From launch to the level's end, its book and out through the dialog.
LevelReport playLevel(const std::string& level, App& app, const LevelPlayOptions& options);
// Plays on from whatever state the level is in, without starting it afresh;
// the level must be the current scene. Reports whether it completed.
LevelReport finishLevel(const std::string& level, App& app, const LevelPlayOptions& options);

// Stand-ins for the menus an app may not have yet: a home screen with Play,
// a picker with the first level and the exit dialog's two answers. Only the
// missing ones are added; each button calls the route a real one calls.
void addMissingMenus(App& app);

}  // namespace tam::autoplay
