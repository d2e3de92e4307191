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
#include "windowplay/find.hpp"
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
                                           // Thirteen pieces and the umbrella each time it rains.
                                           PlanCase{"river", 1280, 768, 21}, PlanCase{"yard", 1280, 768, 15},
                                           PlanCase{"city", 1280, 768, 15}));

// A piece that a real window left elsewhere is found where it lies, also a
// little lighter than the headless picture, and one that is not there is
// told by its distance; the picture comes from a PPM file as the window's
// capture does.
TEST(WindowFind, FindsAMovedPieceAndTellsAMissingOne)
{
    windowplay::Picture scene{.width = 300, .height = 90};
    scene.rgb.resize(300 * 90 * 3);
    // Patches of colour some pixels wide, as pictures have.
    std::vector<std::uint8_t> tiles(50 * 15 * 3);
    std::uint32_t noise = 12345;
    for (auto& v : tiles) {
        noise = noise * 1103515245U + 12345U;
        v = static_cast<std::uint8_t>(40 + (noise >> 16) % 160);
    }
    for (std::size_t i = 0; i < scene.rgb.size(); ++i) {
        const std::size_t px = i / 3 % 300;
        const std::size_t py = i / 3 / 300;
        scene.rgb[i] = tiles[((py / 6) * 50 + px / 6) * 3 + i % 3];
    }
    const auto cut = [&](int x0, int y0, int side, int lighter) {
        windowplay::Picture p{.width = side, .height = side};
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side * 3; ++x) {
                p.rgb.push_back(static_cast<std::uint8_t>(
                    scene.rgb[(static_cast<std::size_t>(y0 + y) * 300 + x0) * 3 + x] + lighter));
            }
        }
        return p;
    };
    struct Case {
        int x, y, lighter;
    };
    for (const Case c : {Case{0, 0, 0}, Case{131, 37, 0}, Case{232, 52, 12}, Case{100, 20, 0}}) {
        const auto found = windowplay::findPatch(cut(c.x, c.y, 38, c.lighter), scene);
        EXPECT_EQ(found.x, c.x) << c.x;
        EXPECT_EQ(found.y, c.y) << c.x;
        EXPECT_LT(found.distance, 0.06) << c.x;
    }
    windowplay::Picture flat{.width = 38, .height = 38};
    flat.rgb.assign(38 * 38 * 3, 250);
    EXPECT_GT(windowplay::findPatch(flat, scene).distance, 0.2);
    windowplay::Picture wide{.width = 301, .height = 10};
    wide.rgb.assign(301 * 10 * 3, 100);
    EXPECT_GT(windowplay::findPatch(wide, scene).distance, 0.99) << "larger than the picture";

    const auto file = std::filesystem::temp_directory_path() / ("tam-find-" + std::to_string(::getpid()) + ".ppm");
    std::ofstream(file, std::ios::binary) << "P6\n300 90\n255\n" << std::string(scene.rgb.begin(), scene.rgb.end());
    const auto read = windowplay::readPpm(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->rgb, scene.rgb);
    std::ofstream(file, std::ios::binary) << "P6\n300 90\n255\nshort";
    EXPECT_FALSE(windowplay::readPpm(file)) << "cut short";
    std::filesystem::remove(file);
}

}  // namespace tam::levels::test
