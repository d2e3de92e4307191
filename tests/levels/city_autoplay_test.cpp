// The city played headless by the same stand-in child as the autoplay
// tool: from launch through the picker to the completed level, its book and
// out through the dialog, on a 4:3, a 20:9 and a 5:4 screen (where the sky
// reaches higher and the scooters ride lower), in both languages.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/level_player.hpp"

namespace tam::levels::test {

struct CityPlayCase {
    int w;
    int h;
    const char* language;
    std::uint64_t seed;
};

class CityAutoplay : public ::testing::TestWithParam<CityPlayCase> {};

TEST_P(CityAutoplay, CompletesReadsTheBookAndLeaves)
{
    const CityPlayCase c = GetParam();
    const auto docs = std::filesystem::temp_directory_path() /
                      ("tam-city-" + std::to_string(::getpid()) + "-" + std::to_string(c.seed));
    std::filesystem::create_directories(docs);
    std::ofstream(docs / "tanmlang.txt") << '"' << c.language << '"';
    {
        engine::Engine engine(
            {.assets = TAM_ASSET_DIR, .screen = {.windowWidth = c.w, .windowHeight = c.h}, .seed = c.seed});
        App app(engine, {.documents = docs, .temporary = docs / "tmp"});
        const auto report = autoplay::playCity(app, {.seed = c.seed});
        for (const auto& n : report.notes) {
            ADD_FAILURE() << n;
        }
        EXPECT_TRUE(report.reachedLevel);
        EXPECT_TRUE(report.completed);
        EXPECT_EQ(report.steps, 15);  // one piece a step
        EXPECT_TRUE(report.progressSaved);
        EXPECT_EQ(report.pagesSeen, 8);
        EXPECT_EQ(report.pagesSaid, 8);
        EXPECT_TRUE(report.leftThroughDialog);
        EXPECT_TRUE(report.missingAssets.empty()) << report.missingAssets.front();
    }
    std::filesystem::remove_all(docs);
}

INSTANTIATE_TEST_SUITE_P(Screens, CityAutoplay,
                         ::testing::Values(CityPlayCase{1024, 768, "English", 1}, CityPlayCase{1600, 720, "Swedish", 2},
                                           CityPlayCase{1280, 1024, "English", 3}));

}  // namespace tam::levels::test
