// The river played headless by the same stand-in child as the autoplay
// tool: from launch through the picker to the completed level, its book and
// out through the dialog, on a wide screen in Swedish.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/level_player.hpp"

namespace tam::levels::test {

TEST(RiverPlay, CompletesReadsTheBookAndLeaves)
{
    constexpr std::uint64_t seed = 4;
    const auto docs = std::filesystem::temp_directory_path() / ("tam-river-" + std::to_string(::getpid()));
    std::filesystem::create_directories(docs);
    std::ofstream(docs / "tanmlang.txt") << "\"Swedish\"";
    {
        engine::Engine engine(
            {.assets = TAM_ASSET_DIR, .screen = {.windowWidth = 1600, .windowHeight = 720}, .seed = seed});
        App app(engine, {.documents = docs, .temporary = docs / "tmp"});
        const auto report = autoplay::playRiver(app, {.seed = seed});
        for (const auto& n : report.notes) {
            ADD_FAILURE() << n;
        }
        EXPECT_TRUE(report.reachedLevel);
        EXPECT_TRUE(report.completed);
        EXPECT_EQ(report.steps, 13);  // twelve steps; two clouds
        EXPECT_TRUE(report.progressSaved);
        EXPECT_EQ(report.pagesSeen, 10);
        EXPECT_EQ(report.pagesSaid, 10);
        EXPECT_TRUE(report.leftThroughDialog);
        EXPECT_TRUE(report.missingAssets.empty()) << report.missingAssets.front();
    }
    std::filesystem::remove_all(docs);
}

}  // namespace tam::levels::test
