// Every level that has a player played headless by the same stand-in child
// as the autoplay tool: from launch through the picker to the completed
// level, its book and out through the exit dialog, at the screen shapes and
// in the languages of its rows. The book's page count is the player's own
// (`levelPlayer()`).
//
// A new level is one row or more in `cases` below, once its player is listed
// in tools/autoplay/players.cpp; a level with a player and no row fails.

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/level_player.hpp"
#include "screen_size.hpp"

namespace tam::levels::test {
namespace {

struct PlayCase {
    std::string_view level;  // its scene name, as `autoplay level` takes it
    int w;
    int h;
    std::string_view language;
    std::uint64_t seed;
    int steps;  // of the order placed
};

void PrintTo(const PlayCase& c, std::ostream* os)
{
    *os << c.level << ' ' << Screen{c.w, c.h} << ' ' << c.language << " seed " << c.seed;
}

constexpr std::array cases{
    // Thirteen steps; two clouds and four branches.
    PlayCase{"beach", 1024, 768, "English", 1, 17},
    PlayCase{"beach", 1280, 768, "Swedish", 2, 17},
    PlayCase{"beach", 1600, 720, "English", 3, 17},
    // Fourteen steps; two clouds and four leaves.
    PlayCase{"jungle", 1024, 768, "English", 1, 17},
    PlayCase{"jungle", 1280, 768, "Swedish", 2, 17},
    PlayCase{"jungle", 1600, 720, "English", 3, 17},
    // The two children seated, then the ten wishes of a trip.
    PlayCase{"grocery", 1024, 768, "English", 1, 12},
    PlayCase{"grocery", 1280, 768, "Swedish", 2, 12},
    PlayCase{"grocery", 1600, 720, "English", 3, 12},
    // Ten pieces to the light's head; four rides, then the windmill's sails.
    PlayCase{"train", 1024, 768, "English", 1, 15},
    PlayCase{"train", 1280, 768, "Swedish", 2, 15},
    PlayCase{"train", 1600, 720, "English", 3, 15},
    // Fifteen pieces, then a child into the sledge.
    PlayCase{"snowman", 1024, 768, "English", 1, 16},
    PlayCase{"snowman", 1280, 768, "Swedish", 2, 16},
    PlayCase{"snowman", 1600, 720, "English", 3, 16},
    // One piece a step.
    PlayCase{"ocean", 1024, 768, "Swedish", 4, 9},
    PlayCase{"ocean", 1600, 720, "English", 5, 9},
    // Ten steps: four flowers and three fence pieces.
    PlayCase{"yard", 1024, 768, "English", 1, 15},
    PlayCase{"yard", 1280, 768, "Swedish", 2, 15},
    PlayCase{"yard", 1600, 720, "English", 3, 15},
    // The moon, the balloon, the girl and the boy; then the ducks.
    PlayCase{"theme_park", 1024, 768, "English", 1, 4},
    PlayCase{"theme_park", 1280, 768, "Swedish", 2, 4},
    PlayCase{"theme_park", 1600, 720, "English", 3, 4},
    // Twelve steps; two clouds.
    PlayCase{"river", 1600, 720, "Swedish", 4, 13},
    // Seven steps; two clouds. On the 5:4 screen the sky and the sand are
    // drawn taller than their pictures.
    PlayCase{"playground", 1024, 768, "English", 1, 8},
    PlayCase{"playground", 1600, 720, "Swedish", 2, 8},
    PlayCase{"playground", 1280, 1024, "English", 3, 8},
    // One piece a step. On the 5:4 screen the sky reaches higher and the
    // scooters ride lower.
    PlayCase{"city", 1024, 768, "English", 1, 15},
    PlayCase{"city", 1600, 720, "Swedish", 2, 15},
    PlayCase{"city", 1280, 1024, "English", 3, 15},
    // Eight toys and two children, then the night to the morning. On the 5:4
    // screen the wall and the floor are drawn on beyond their pictures.
    PlayCase{"bedroom", 1024, 768, "English", 1, 10},
    PlayCase{"bedroom", 1600, 720, "Swedish", 2, 10},
    PlayCase{"bedroom", 1280, 1024, "English", 3, 10},
};

// The rows of the levels that have a player, level by level in the scene
// table's order.
std::vector<PlayCase> playableCases()
{
    std::vector<PlayCase> out;
    for (const std::string_view level : autoplay::playableLevels()) {
        std::copy_if(cases.begin(), cases.end(), std::back_inserter(out),
                     [&](const PlayCase& c) { return c.level == level; });
    }
    return out;
}

TEST(LevelAutoplayRows, EveryLevelWithAPlayerHasARowAndEveryRowAPlayer)
{
    const auto levels = autoplay::playableLevels();
    for (const std::string_view level : levels) {
        EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const PlayCase& c) { return c.level == level; }))
            << level << " has a player but no row";
    }
    for (const PlayCase& c : cases) {
        EXPECT_NE(std::find(levels.begin(), levels.end(), c.level), levels.end()) << c.level << " has no player";
    }
}

std::string caseName(const PlayCase& c)
{
    return std::string(c.level) + "_" + std::to_string(c.w) + "x" + std::to_string(c.h) + "_" + std::string(c.language);
}

class LevelAutoplay : public ::testing::TestWithParam<PlayCase> {};

TEST_P(LevelAutoplay, CompletesReadsTheBookAndLeaves)
{
    const PlayCase c = GetParam();
    const autoplay::LevelPlayer* player = autoplay::levelPlayer(c.level);
    ASSERT_NE(player, nullptr) << c.level << " has no player in tools/autoplay/players.cpp";
    const auto docs = std::filesystem::temp_directory_path() /
                      ("tam-" + std::string(c.level) + "-" + std::to_string(::getpid()) + "-" + std::to_string(c.seed));
    std::filesystem::create_directories(docs);
    std::ofstream(docs / "tanmlang.txt") << '"' << c.language << '"';
    {
        engine::Engine engine(
            {.assets = TAM_ASSET_DIR, .screen = {.windowWidth = c.w, .windowHeight = c.h}, .seed = c.seed});
        App app(engine, {.documents = docs, .temporary = docs / "tmp"});
        const auto report = player->play(app, {.seed = c.seed});
        for (const auto& n : report.notes) {
            ADD_FAILURE() << n;
        }
        EXPECT_TRUE(report.reachedLevel);
        EXPECT_TRUE(report.completed);
        EXPECT_EQ(report.steps, c.steps);
        EXPECT_TRUE(report.progressSaved);
        EXPECT_EQ(report.pagesSeen, player->pages);
        EXPECT_EQ(report.pagesSaid, player->pages);
        EXPECT_TRUE(report.leftThroughDialog);
        EXPECT_TRUE(report.missingAssets.empty()) << report.missingAssets.front();
    }
    std::filesystem::remove_all(docs);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelAutoplay, ::testing::ValuesIn(playableCases()),
                         [](const ::testing::TestParamInfo<PlayCase>& info) { return caseName(info.param); });

}  // namespace
}  // namespace tam::levels::test
