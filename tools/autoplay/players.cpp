// Which levels the stand-in child can play: one line a level, with its
// scene name, its player and the number of pages its book has.

#include <algorithm>
#include <array>

#include "autoplay/level_player.hpp"
#include "navigation/scene_table.hpp"

namespace tam::autoplay {

namespace {

struct Entry {
    std::string_view name;
    LevelPlayer player;
};

constexpr std::array players{
    Entry{"beach", {.play = playBeach, .finish = finishBeach, .pages = 9}},
    Entry{"jungle", {.play = playJungle, .finish = finishJungle, .pages = 10}},
    Entry{"grocery", {.play = playGrocery, .finish = finishGrocery, .pages = 10}},
    Entry{"train", {.play = playTrain, .finish = finishTrain, .pages = 7}},
    Entry{"snowman", {.play = playSnowman, .finish = finishSnowman, .pages = 8}},
    Entry{"ocean", {.play = playOcean, .finish = finishOcean, .pages = 8}},
    Entry{"yard", {.play = playYard, .finish = finishYard, .pages = 7}},
    Entry{"theme_park", {.play = playThemePark, .finish = finishThemePark, .pages = 5}},
    Entry{"river", {.play = playRiver, .finish = finishRiver, .pages = 10, .waitsOffScreen = riverUmbrellaWaits}},
    Entry{"playground", {.play = playPlayground, .finish = finishPlayground, .pages = 5}},
    Entry{"city", {.play = playCity, .finish = finishCity, .pages = 8}},
    Entry{"bedroom", {.play = playBedroom, .finish = finishBedroom, .pages = 8}},
};

}  // namespace

const LevelPlayer* levelPlayer(std::string_view name)
{
    const auto* it = std::find_if(players.begin(), players.end(), [&](const Entry& e) { return e.name == name; });
    return it == players.end() ? nullptr : &it->player;
}

std::vector<std::string_view> playableLevels()
{
    std::vector<std::string_view> out;
    for (int i = navigation::scene::firstLevel; i <= navigation::scene::lastLevel; ++i) {
        const std::string_view name = *navigation::sceneName(i);
        if (levelPlayer(name) != nullptr) {
            out.push_back(name);
        }
    }
    return out;
}

}  // namespace tam::autoplay
