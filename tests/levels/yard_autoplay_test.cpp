// The yard played headless by the same stand-in child as the autoplay tool:
// from launch through the picker to the completed level, its book and out
// through the dialog, at the three screen shapes and in both languages.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/level_player.hpp"

namespace tam::levels::test {

struct YardPlayCase {
    int w;
    int h;
    const char* language;
    std::uint64_t seed;
};

class YardAutoplay : public ::testing::TestWithParam<YardPlayCase> {};

TEST_P(YardAutoplay, CompletesReadsTheBookAndLeaves)
{
    const YardPlayCase c = GetParam();
    const auto docs = std::filesystem::temp_directory_path() /
                      ("tam-yard-" + std::to_string(::getpid()) + "-" + std::to_string(c.seed));
    std::filesystem::create_directories(docs);
    std::ofstream(docs / "tanmlang.txt") << '"' << c.language << '"';
    {
        engine::Engine engine(
            {.assets = TAM_ASSET_DIR, .screen = {.windowWidth = c.w, .windowHeight = c.h}, .seed = c.seed});
        App app(engine, {.documents = docs, .temporary = docs / "tmp"});
        const auto report = autoplay::playYard(app, {.seed = c.seed});
        for (const auto& n : report.notes) {
            ADD_FAILURE() << n;
        }
        EXPECT_TRUE(report.reachedLevel);
        EXPECT_TRUE(report.completed);
        EXPECT_EQ(report.steps, 15);  // ten steps: four flowers and three fence pieces
        EXPECT_TRUE(report.progressSaved);
        EXPECT_EQ(report.pagesSeen, 7);
        EXPECT_EQ(report.pagesSaid, 7);
        EXPECT_TRUE(report.leftThroughDialog);
        EXPECT_TRUE(report.missingAssets.empty()) << report.missingAssets.front();
    }
    std::filesystem::remove_all(docs);
}

INSTANTIATE_TEST_SUITE_P(Screens, YardAutoplay,
                         ::testing::Values(YardPlayCase{1024, 768, "English", 1}, YardPlayCase{1280, 768, "Swedish", 2},
                                           YardPlayCase{1600, 720, "English", 3}));

}  // namespace tam::levels::test
