// Sound routing: scenes name a key ("boat") and a sound number, never a file.
// Each level (serving the level and its book) and the menus ("nav") have a word
// table and a sound table; an entry says whether the file is the scene's own or
// a shared one, and for a shared file gives its name. This header gives the
// tables and the path rules that turn key, number and language into the file's
// path relative to the asset folder.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tam::sound {

inline constexpr std::string_view cDir = "zSounds/";
inline constexpr std::string_view navDir = "navigation/mySounds/";
inline constexpr std::string_view defaultLangDir = "English/";

// `none` marks an unused slot of a row, so a row reads as its list of sounds.
enum class FolderType : std::uint8_t { none = 0, own = 1, shared = 2 };

enum class Kind : std::uint8_t { word, sound };

struct Entry {
    FolderType type = FolderType::none;
    std::string_view sharedName;  // a trailing '*' names a .wav file
};

inline constexpr Entry own{FolderType::own, {}};
constexpr Entry shared(std::string_view name)
{
    return {FolderType::shared, name};
}

struct WordRow {
    std::string_view key;
    Entry word;
};

inline constexpr std::size_t maxSounds = 10;

struct SoundRow {
    std::string_view key;
    std::array<Entry, maxSounds> sounds;
    // Sounds from this number on are spoken and live in the language folder
    // (their callers load them with soundInLangFolder); 0: none do.
    int langFromSound = 0;

    [[nodiscard]] constexpr int count() const
    {
        int n = 0;
        while (n < static_cast<int>(maxSounds) && sounds[static_cast<std::size_t>(n)].type != FolderType::none) {
            ++n;
        }
        return n;
    }
};

struct Routing {
    std::string_view name;           // "beach" ... "bedroom", or "nav"
    std::string_view sceneSoundDir;  // "beach/mySounds/", "navigation/mySounds/"
    std::span<const WordRow> words;
    std::span<const SoundRow> sounds;
};

// All thirteen routings: the twelve levels in scene order, then "nav".
std::span<const Routing> routings();
const Routing* findRouting(std::string_view routingName);

// The path of a word (kind word) or of sound n (kind sound) of key, or nothing
// when the routing has no such key or number. langDir is "English/" or
// "Swedish/"; inLangFolder puts a sound in it (words always are).
std::optional<std::string> fileDest(const Routing& routing, std::string_view key, Kind kind, int n,
                                    std::string_view langDir, bool inLangFolder = false);
std::optional<std::string> wordPath(std::string_view routingName, std::string_view key, std::string_view langDir);
std::optional<std::string> soundPath(std::string_view routingName, std::string_view key, int n,
                                     std::string_view langDir, bool inLangFolder = false);

// "mainTheme" and "turn_page" bypass the tables: the same path everywhere.
std::optional<std::string> fixedSoundPath(std::string_view name);

// Every path the tables can produce for langDir: each word, each sound where
// its file lives, and the two fixed sounds. Sorted, without repeats.
std::vector<std::string> allPaths(std::string_view langDir);

}  // namespace tam::sound
