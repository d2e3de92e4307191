// Which levels the stand-in child can play: one line a level, with its
// scene name, its player and the number of pages its book has.

#include <algorithm>
#include <array>

#include "autoplay/level_player.hpp"
#include "navigation/scene_table.hpp"

namespace tam::autoplay {

namespace {

// Ties a scene name to its player; the name must match the scene table's spelling exactly, or
// playableLevels() silently leaves the level out.
struct Entry {
    std::string_view name;
    LevelPlayer player;
};

// Order is free, since lookups go by name, but a repeated name would hide the later entry. Only
// the river sets waitsOffScreen.
constexpr std::array players{
    Entry{"beach", {.run = playBeach, .pages = 9}},
    Entry{"jungle", {.run = playJungle, .pages = 10}},
    Entry{"grocery", {.run = playGrocery, .pages = 10}},
    Entry{"train", {.run = playTrain, .pages = 7}},
    Entry{"snowman", {.run = playSnowman, .pages = 8}},
    Entry{"ocean", {.run = playOcean, .pages = 8}},
    Entry{"yard", {.run = playYard, .pages = 7}},
    Entry{"theme_park", {.run = playThemePark, .pages = 5}},
    Entry{"river", {.run = playRiver, .pages = 10, .waitsOffScreen = riverUmbrellaWaits}},
    Entry{"playground", {.run = playPlayground, .pages = 5}},
    Entry{"city", {.run = playCity, .pages = 8}},
    Entry{"bedroom", {.run = playBedroom, .pages = 8}},
};

}  // namespace

// Null for a name without an entry; otherwise the pointer leads into the static table, so it stays
// valid and is not the caller's to free.
const LevelPlayer* levelPlayer(std::string_view name)
{
    const auto* it = std::find_if(players.begin(), players.end(), [&](const Entry& e) { return e.name == name; });
    return it == players.end() ? nullptr : &it->player;
}

// Walks the scene indices, so the names come in that order, not the table's.
std::vector<std::string_view> playableLevels()
{
    std::vector<std::string_view> out;
    for (int i = navigation::scene::firstLevel; i <= navigation::scene::lastLevel; ++i) {
        // Dereferenced unchecked: each index from firstLevel to lastLevel must have a name.
        const std::string_view name = *navigation::sceneName(i);
        if (levelPlayer(name) != nullptr) {
            out.push_back(name);
        }
    }
    return out;
}

}  // namespace tam::autoplay
