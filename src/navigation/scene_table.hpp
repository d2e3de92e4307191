#pragma once
// The app's screens by number: the router reaches every scene by its index
// into this table, and the index alone says what kind of screen it is.

#include <array>
#include <optional>
#include <string_view>

#include "sound/sounds.hpp"

namespace tam::navigation {

inline constexpr int mainLevels = 12;
inline constexpr int sceneCount = 31;

// The fixed places in the table past the levels and their books.
namespace scene {
inline constexpr int firstLevel = 1;
inline constexpr int lastLevel = mainLevels;
inline constexpr int firstBook = mainLevels + 1;
inline constexpr int lastBook = 2 * mainLevels;
inline constexpr int home = 25;
inline constexpr int levels = 26;
inline constexpr int exitLevel = 27;
inline constexpr int parents = 28;
inline constexpr int exitApp = 29;
inline constexpr int splash = 30;
inline constexpr int moreApps = 31;
}  // namespace scene

// Index 1 is the first entry; index 0 is never used.
inline constexpr std::array<std::string_view, sceneCount> sceneTable = {
    "beach",       "jungle",         "grocery",      "train",          "snowman",     "ocean",
    "yard",        "theme_park",     "river",        "playground",     "city",        "bedroom",
    "beachBook",   "jungleBook",     "groceryBook",  "trainBook",      "snowmanBook", "oceanBook",
    "yardBook",    "theme_parkBook", "riverBook",    "playgroundBook", "cityBook",    "bedroomBook",
    "navHome",     "navLevels",      "navExitLevel", "navParents",     "navExitApp",  "misc.navSplash.navSplash",
    "navMoreApps",
};

// The name at a 1-based index, or nothing outside 1 to 31.
[[nodiscard]] constexpr std::optional<std::string_view> sceneName(int index)
{
    if (index < 1 || index > sceneCount) {
        return std::nullopt;
    }
    return sceneTable[static_cast<std::size_t>(index - 1)];
}

// The first index whose entry is the name, or nothing.
[[nodiscard]] constexpr std::optional<int> sceneIndexOf(std::string_view name)
{
    for (int i = 1; i <= sceneCount; ++i) {
        if (sceneTable[static_cast<std::size_t>(i - 1)] == name) {
            return i;
        }
    }
    return std::nullopt;
}

[[nodiscard]] constexpr sound::LevelType levelTypeOf(int index)
{
    if (index <= scene::lastLevel) {
        return sound::LevelType::level;
    }
    return index <= scene::lastBook ? sound::LevelType::book : sound::LevelType::navig;
}

}  // namespace tam::navigation
