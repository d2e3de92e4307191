/*
 * Checks the tables that turn a scene, a key and a number into the path of a sound file. Literal
 * paths pin the lookup rules row by row; the later tests then look at the tables as a whole: their
 * sizes, the uniqueness of their keys, the names that scenes share and the full list of paths in
 * both languages. The tests compare strings and counts and do not open the sounds. A key added to
 * or removed from a table needs its count changed here as well.
 */
#include "sound/routing.hpp"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace tam::sound {
namespace {

// n and inLangFolder matter to sounds alone; word rows carry 0 and false as filler. An empty
// expected means that the lookup must find no path.
struct Lookup {
    std::string_view routing;
    std::string_view key;
    Kind kind;
    int n;
    std::string_view langDir;
    bool inLangFolder;
    std::optional<std::string> expected;
};

TEST(Routing, LookupFollowsThePathRules)
{
    // An own sound's path is built from folder, scene, number and key: beach, boat and 1 give
    // beach/mySounds/ and beach_s1_boat.mp3. For nav the folder is navigation while the file name
    // keeps nav. Numbers count from 1, so for tavo at the beach 4 is the last that works, and 0
    // and 5 give nothing.
    const Lookup cases[] = {
        // own word, shared word
        {"beach", "boat", Kind::word, 0, "English/", false, "beach/mySounds/English/beach_w_boat.mp3"},
        {"beach", "sun", Kind::word, 0, "English/", false, "zSounds/English/com_w_sun.mp3"},
        {"grocery", "milk", Kind::word, 0, "Swedish/", false, "grocery/mySounds/Swedish/grocery_w_milk.mp3"},
        // own sound carries its number; a shared one does not
        {"beach", "boat", Kind::sound, 1, "English/", false, "beach/mySounds/beach_s1_boat.mp3"},
        {"beach", "cloud", Kind::sound, 1, "English/", false, "zSounds/com_s_harp.mp3"},
        {"jungle", "background", Kind::sound, 2, "English/", false, "jungle/mySounds/jungle_s2_background.mp3"},
        {"nav", "pin", Kind::sound, 1, "English/", false, "navigation/mySounds/nav_s1_pin.mp3"},
        // a star means .wav and is not part of the name
        {"beach", "oceanBackgr", Kind::sound, 1, "English/", false, "zSounds/com_s_oceanBackgr.wav"},
        {"river", "rain", Kind::sound, 1, "English/", false, "zSounds/com_s_rain.wav"},
        {"jungle", "background", Kind::sound, 1, "English/", false, "zSounds/com_s_jungleBackBirds.wav"},
        // the language folder for sounds only when asked for
        {"theme_park", "reward", Kind::sound, 3, "Swedish/", true, "zSounds/Swedish/com_s_wao.mp3"},
        {"theme_park", "reward", Kind::sound, 3, "Swedish/", false, "zSounds/com_s_wao.mp3"},
        {"beach", "ball", Kind::sound, 1, "Swedish/", true, "beach/mySounds/Swedish/beach_s1_ball.mp3"},
        // the same key routes differently by scene
        {"bedroom", "cloud", Kind::sound, 1, "English/", false, std::nullopt},
        {"bedroom", "cloud", Kind::word, 0, "English/", false, "zSounds/English/com_w_cloud.mp3"},
        // keys only in the sound table have no word
        {"beach", "oceanBackgr", Kind::word, 0, "English/", false, std::nullopt},
        {"jungle", "kid", Kind::word, 0, "English/", false, std::nullopt},
        {"grocery", "choose", Kind::word, 0, "English/", false, std::nullopt},
        {"nav", "play", Kind::word, 0, "English/", false, std::nullopt},
        // missing key, numbers outside the key's sounds, unknown routing
        {"beach", "jeep", Kind::sound, 1, "English/", false, std::nullopt},
        {"beach", "tavo", Kind::sound, 4, "English/", false, "zSounds/com_s_kid3.mp3"},
        {"beach", "tavo", Kind::sound, 5, "English/", false, std::nullopt},
        {"beach", "tavo", Kind::sound, 0, "English/", false, std::nullopt},
        {"grocery", "choose", Kind::sound, 10, "English/", true, "zSounds/English/com_s_very_good.mp3"},
        {"grocery", "choose", Kind::sound, 11, "English/", true, std::nullopt},
        {"attic", "sun", Kind::word, 0, "English/", false, std::nullopt},
    };
    for (const Lookup& c : cases) {
        const auto got = c.kind == Kind::word ? wordPath(c.routing, c.key, c.langDir)
                                              : soundPath(c.routing, c.key, c.n, c.langDir, c.inLangFolder);
        EXPECT_EQ(got, c.expected) << c.routing << " " << c.key << " " << c.n << " " << c.langDir;
    }
}

TEST(Routing, FixedSoundsIgnoreTheTables)
{
    EXPECT_EQ(fixedSoundPath("mainTheme"), "navigation/mySounds/nav_s1_mainTheme.mp3");
    EXPECT_EQ(fixedSoundPath("turn_page"), "zSounds/com_s_turn_page.mp3");
    // A shared file com_s_harp.mp3 does exist in the tables, reached through the beach's cloud,
    // but its name alone is not a fixed sound.
    EXPECT_EQ(fixedSoundPath("harp"), std::nullopt);
}

TEST(Routing, EveryTableHasItsKeys)
{
    struct Size {
        std::string_view routing;
        std::size_t words;
        std::size_t sounds;
    };
    const Size sizes[] = {{"beach", 14, 15},   {"jungle", 15, 14},    {"grocery", 18, 5}, {"train", 15, 14},
                          {"snowman", 15, 12}, {"ocean", 13, 7},      {"yard", 15, 12},   {"theme_park", 9, 11},
                          {"river", 16, 15},   {"playground", 9, 10}, {"city", 12, 12},   {"bedroom", 17, 14},
                          {"nav", 0, 15}};
    // Together with the lookup of each name below, the equal count makes a scene that was added
    // without a row here fail.
    ASSERT_EQ(routings().size(), std::size(sizes));
    for (const Size& s : sizes) {
        const Routing* routing = findRouting(s.routing);
        ASSERT_NE(routing, nullptr) << s.routing;
        EXPECT_EQ(routing->words.size(), s.words) << s.routing;
        EXPECT_EQ(routing->sounds.size(), s.sounds) << s.routing;
        for (const SoundRow& row : routing->sounds) {
            // A key without sounds would be listed and yet give no path for any number.
            EXPECT_GT(row.count(), 0) << s.routing << " " << row.key;
            // A lookup by key can mean just one row, so a key may not repeat within a table. Words
            // and sounds are counted apart because the same key, such as the beach's boat, may
            // stand in both.
            EXPECT_EQ(std::ranges::count(routing->sounds, row.key, &SoundRow::key), 1) << s.routing << " " << row.key;
        }
        for (const WordRow& row : routing->words) {
            EXPECT_EQ(std::ranges::count(routing->words, row.key, &WordRow::key), 1) << s.routing << " " << row.key;
        }
    }
}

TEST(Routing, TavoAndMipAreTheSharedNamesEverywhere)
{
    for (const Routing& routing : routings()) {
        // This table has no words at all, so there is no name to look up.
        if (routing.name == "nav") {
            continue;
        }
        EXPECT_EQ(wordPath(routing.name, "tavo", "English/"), "zSounds/English/com_w_tavo.mp3") << routing.name;
        EXPECT_EQ(wordPath(routing.name, "mip", "Swedish/"), "zSounds/Swedish/com_w_mip.mp3") << routing.name;
    }
}

TEST(Routing, AllPathsChangeWithTheLanguageOnlyWhereTheyShould)
{
    const auto english = allPaths("English/");
    const auto swedish = allPaths("Swedish/");
    ASSERT_EQ(english.size(), swedish.size());
    // The binary searches below give right answers only on sorted lists.
    EXPECT_TRUE(std::ranges::is_sorted(english));
    for (std::size_t i = 0; i < english.size(); ++i) {
        std::string swapped = english[i];
        // The slashes make the search match a whole folder, not part of a file name, and both
        // folder strings are 9 characters long. So zSounds/English/com_w_sun.mp3 must have
        // zSounds/Swedish/com_w_sun.mp3 as its partner, while a path without a language folder is
        // left as it is and must stand in both lists.
        if (const auto at = swapped.find("/English/"); at != std::string::npos) {
            swapped.replace(at, 9, "/Swedish/");
        }
        EXPECT_TRUE(std::ranges::binary_search(swedish, swapped)) << english[i];
    }
    EXPECT_TRUE(std::ranges::binary_search(english, "zSounds/English/com_s_bravo.mp3"));
    EXPECT_TRUE(std::ranges::binary_search(english, "zSounds/com_s_oh_oh.mp3"));
    // The language folder replaces the plain one for this sound; a list that named both places
    // would ask for a file that no lookup needs.
    EXPECT_FALSE(std::ranges::binary_search(english, "zSounds/com_s_bravo.mp3"));
}

}  // namespace
}  // namespace tam::sound
