// The plans that play a level in a real window: written on the headless
// engine, every drag must place its piece the first time, or the window's
// run, on the wall clock, falls out of step with the plan.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app.hpp"
#include "windowplay/plan.hpp"

namespace tam::levels::test {

struct PlanCase {
    const char* level;
    int w;
    int h;
    int drags = 17;  // one a piece
};

class WindowPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(WindowPlan, PlacesEveryPieceTheFirstTimeAndLeaves)
{
    const PlanCase c = GetParam();
    const auto docs = std::filesystem::temp_directory_path() /
                      ("tam-plan-" + std::to_string(::getpid()) + "-" + c.level + std::to_string(c.w));
    std::filesystem::create_directories(docs);
    {
        engine::Engine engine({.assets = TAM_ASSET_DIR, .screen = {.windowWidth = c.w, .windowHeight = c.h}});
        App app(engine, {.documents = docs, .temporary = docs / "tmp"});
        const auto file = docs / "plan.txt";
        const std::string level = c.level;
        const auto write = windowplay::planWriter(level);
        ASSERT_NE(write, nullptr) << level;
        const auto result = write(app, file, {});
        EXPECT_EQ(result.misses, 0) << result.note;
        EXPECT_EQ(result.drags, c.drags);
        EXPECT_TRUE(result.completed) << result.note;
        EXPECT_TRUE(result.leftThroughDialog) << result.note;
        // Every press is released before the next, or the window's mouse
        // stays held; and the mouse never leaves the window.
        std::ifstream in(file);
        int held = 0;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string word;
            int x = 0;
            int y = 0;
            words >> word;
            held += word == "down" ? 1 : word == "up" ? -1 : 0;
            ASSERT_TRUE(held == 0 || held == 1) << line;
            if (word == "down" || word == "move") {
                words >> x >> y;
                ASSERT_TRUE(x >= 0 && x < c.w && y >= 0 && y < c.h) << line;
            }
        }
        EXPECT_EQ(held, 0);
    }
    std::filesystem::remove_all(docs);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowPlan,
                         ::testing::Values(PlanCase{"beach", 1280, 768}, PlanCase{"beach", 1024, 768},
                                           PlanCase{"jungle", 1280, 768}, PlanCase{"jungle", 1600, 720},
                                           PlanCase{"train", 1280, 768, 15}, PlanCase{"ocean", 1280, 768, 9},
                                           // Fifteen pieces, then Mip into the sledge.
                                           PlanCase{"snowman", 1280, 768, 16}, PlanCase{"snowman", 1600, 720, 16},
                                           PlanCase{"river", 1280, 768, 13}, PlanCase{"yard", 1280, 768, 15},
                                           PlanCase{"city", 1280, 768, 15}));

}  // namespace tam::levels::test
