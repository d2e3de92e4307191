// The theme park played headless by the same stand-in child as the autoplay
// tool: from launch through the picker, the moon, the balloon, the children
// and five won rounds of ducks to the celebration, its book and out through
// the dialog, at three screen shapes and in both languages.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/level_player.hpp"

namespace tam::levels::test {

struct ParkPlayCase {
    int w;
    int h;
    const char* language;
    std::uint64_t seed;
};

class ThemeParkAutoplay : public ::testing::TestWithParam<ParkPlayCase> {};

TEST_P(ThemeParkAutoplay, CompletesReadsTheBookAndLeaves)
{
    const ParkPlayCase c = GetParam();
    const auto docs = std::filesystem::temp_directory_path() /
                      ("tam-park-" + std::to_string(::getpid()) + "-" + std::to_string(c.seed));
    std::filesystem::create_directories(docs);
    std::ofstream(docs / "tanmlang.txt") << '"' << c.language << '"';
    {
        engine::Engine engine(
            {.assets = TAM_ASSET_DIR, .screen = {.windowWidth = c.w, .windowHeight = c.h}, .seed = c.seed});
        App app(engine, {.documents = docs, .temporary = docs / "tmp"});
        const auto report = autoplay::playThemePark(app, {.seed = c.seed});
        for (const auto& n : report.notes) {
            ADD_FAILURE() << n;
        }
        EXPECT_TRUE(report.reachedLevel);
        EXPECT_TRUE(report.completed);
        EXPECT_EQ(report.steps, 4);  // the moon, the balloon, the girl and the boy; then the ducks
        EXPECT_TRUE(report.progressSaved);
        EXPECT_EQ(report.pagesSeen, 5);
        EXPECT_EQ(report.pagesSaid, 5);
        EXPECT_TRUE(report.leftThroughDialog);
        EXPECT_TRUE(report.missingAssets.empty()) << report.missingAssets.front();
    }
    std::filesystem::remove_all(docs);
}

INSTANTIATE_TEST_SUITE_P(Screens, ThemeParkAutoplay,
                         ::testing::Values(ParkPlayCase{1024, 768, "English", 1}, ParkPlayCase{1280, 768, "Swedish", 2},
                                           ParkPlayCase{1600, 720, "English", 3}));

}  // namespace tam::levels::test
