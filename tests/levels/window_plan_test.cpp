// The plans that play a level in a real window: written on the headless
// engine, every drag must place its piece the first time, or the window's
// run, on the wall clock, falls out of step with the plan.

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app.hpp"
#include "screen_size.hpp"
#include "windowplay/find.hpp"
#include "windowplay/plan.hpp"

namespace tam::levels::test {

struct PlanCase {
    const char* level;
    int w;
    int h;
    int drags = 17;  // one a piece
};

void PrintTo(const PlanCase& c, std::ostream* os)
{
    *os << c.level << ' ' << Screen{c.w, c.h};
}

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
        // The pictures taken, by name: the script compares the window with them.
        std::set<std::string> pictures;
        const auto result = write(app, file, [&](const std::string& name) { pictures.insert(name); });
        EXPECT_EQ(result.misses, 0) << result.note;
        EXPECT_EQ(result.drags, c.drags);
        EXPECT_TRUE(result.completed) << result.note;
        EXPECT_TRUE(result.leftThroughDialog) << result.note;
        // Every press is released before the next (a flick releases at its
        // end), or the window's mouse
        // stays held; and the mouse never leaves the window. Every picture
        // that a step names was taken, a wish is read among kinds told before
        // it, and a drag's end follows its start. An optional drag is a
        // search for its piece and ends, where the window skips to.
        std::ifstream in(file);
        int held = 0;
        int kinds = 0;
        std::set<std::string> dragged;
        std::set<std::string> optional;
        std::string maybe;  // the optional drag announced on the line before
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string word;
            std::string name;
            int x = 0;
            int y = 0;
            words >> word;
            if (!maybe.empty()) {
                ASSERT_EQ(line.rfind("find grab-" + maybe + " ", 0), 0U) << line;
                maybe.clear();
            }
            if (word == "maybe") {
                words >> maybe;
                optional.insert(maybe);
            } else if (word == "look" || word == "find" || word == "clear") {
                words >> name;
                ASSERT_TRUE(pictures.contains(name)) << line;
            } else if (word == "kind") {
                std::string wish;
                std::string thing;
                words >> name >> wish >> x >> y >> thing;
                ASSERT_TRUE(pictures.contains(wish) && pictures.contains(thing)) << line;
                ++kinds;
            } else if (word == "wish" || word == "chase") {
                ASSERT_GT(kinds, 1) << line;
            } else if (word == "drag") {
                words >> name;
                dragged.insert(name);
            } else if (word == "left" || word == "met") {
                words >> name;
                ASSERT_TRUE(dragged.contains(name)) << line;
                optional.erase(name);
            }
            held += word == "down" ? 1 : word == "up" || word == "flick" ? -1 : 0;
            ASSERT_TRUE(held == 0 || held == 1) << line;
            if (word == "flick") {
                int every = 0;
                words >> every;
                ASSERT_GT(every, 0) << line;
            }
            if (word == "down" || word == "move" || word == "flick" || word == "clear") {
                while (words >> x >> y) {
                    ASSERT_TRUE(x >= 0 && x < c.w && y >= 0 && y < c.h) << line;
                }
            }
        }
        EXPECT_EQ(held, 0);
        EXPECT_TRUE(optional.empty()) << "an optional drag without its end";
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
                                           PlanCase{"river", 1280, 768, 19}, PlanCase{"yard", 1280, 768, 15},
                                           PlanCase{"city", 1280, 768, 15},
                                           // Four pieces, then the ball thrown round after round.
                                           PlanCase{"theme_park", 1280, 768, 4},
                                           // Tavo and Mip, then the ten wishes of the first trip.
                                           PlanCase{"grocery", 1280, 768, 12}));

// A flick throws with the sweep's speed, as a window's does: its moves come
// on the wall clock, and the window's frames fall anywhere between them.
// Each frame takes the last move that came before it; the joint that holds
// the piece has caught up with the sweep by the release.
TEST(WindowFlick, ThrowsAtTheSweepsSpeedWhereverTheFramesFall)
{
    const auto docs = std::filesystem::temp_directory_path() / ("tam-flick-" + std::to_string(::getpid()));
    std::filesystem::create_directories(docs);
    {
        engine::Engine engine({.assets = TAM_ASSET_DIR, .screen = {.windowWidth = 800, .windowHeight = 480}});
        App app(engine, {.documents = docs, .temporary = docs / "tmp"});
        auto piece = engine.newRect(80, 80);
        engine.stage().insert(piece);
        auto* body = engine.physics().addBody(*piece, {.isSleepingAllowed = false});
        engine::Handle<engine::TouchJoint> joint;
        std::optional<engine::Vec2> thrown;
        piece->onTouch = [&](const engine::TouchEvent& e) {
            if (e.phase == engine::TouchPhase::began) {
                engine.touches().setFocus(*piece, e.id);
                joint = engine.physics().addTouchJoint(*body, {.x = e.pos.x, .y = e.pos.y});
            } else if (e.phase == engine::TouchPhase::moved && joint) {
                joint->setTarget(e.pos.x, e.pos.y);
            } else if (e.phase == engine::TouchPhase::ended) {
                thrown = body->linearVelocity();
                engine.physics().removeJoint(joint);
            }
            return true;
        };
        constexpr float sweep = 240;  // over 24 moves of 10 ms: 1000 units a second
        for (const double phase : {0.0, 8.0, 17.0, 25.0, 33.0}) {
            piece->setPosition(200, 300);
            body->setLinearVelocity(0, 0);
            thrown.reset();
            windowplay::Plan plan(app, docs / "flick.txt", {});
            plan.down({200, 300});
            plan.wait(300);
            plan.flick({200 + sweep, 300}, 24, 10, phase);
            ASSERT_TRUE(thrown) << phase;
            EXPECT_NEAR(thrown->x, 1000, 120) << phase;
            EXPECT_NEAR(thrown->y, 0, 120) << phase;
        }
    }
    std::filesystem::remove_all(docs);
}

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
    // A ball that rolled lies turned: found at a turn, not as it was cut.
    const auto straight = cut(131, 37, 38, 0);
    windowplay::Picture turned{.width = 38, .height = 38};
    for (int y = 0; y < 38; ++y) {
        for (int x = 0; x < 38; ++x) {
            const auto* from = &straight.rgb[(static_cast<std::size_t>(37 - x) * 38 + static_cast<std::size_t>(y)) * 3];
            turned.rgb.insert(turned.rgb.end(), from, from + 3);
        }
    }
    const auto atTurn = windowplay::findTurned(turned, scene, 16);
    EXPECT_EQ(atTurn.x, 131);
    EXPECT_EQ(atTurn.y, 37);
    EXPECT_LT(atTurn.distance, 0.06);
    EXPECT_GT(windowplay::findPatch(turned, scene).distance, 0.1) << "not found unturned";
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

// Goods on a moving shelf pass before carts that stand elsewhere in the
// window than in the headless picture: given the patch's moment without the
// thing, the thing alone is compared, and is found over another background
// where the whole patch is not; a look-alike of another colour is not.
TEST(WindowFind, ComparesAThingAloneOverWhatLiesBehindIt)
{
    const auto noise = [](std::uint32_t seed, int w, int h) {
        windowplay::Picture p{.width = w, .height = h};
        for (int i = 0; i < w * h * 3; ++i) {
            seed = seed * 1103515245U + 12345U;
            p.rgb.push_back(static_cast<std::uint8_t>(40 + (seed >> 16) % 160));
        }
        return p;
    };
    // A ring of one colour, 12 pixels across: the background shows through it.
    const auto paint = [](windowplay::Picture& p, int x0, int y0, std::uint8_t r) {
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                if (x < 3 || x > 8 || y < 3 || y > 8) {
                    auto* px = &p.rgb[(static_cast<std::size_t>(y0 + y) * p.width + x0 + x) * 3];
                    px[0] = r;
                    px[1] = 230;
                    px[2] = 20;
                }
            }
        }
    };
    const windowplay::Picture behind = noise(7, 24, 24);
    windowplay::Picture patch = behind;
    paint(patch, 6, 6, 250);
    windowplay::Picture window = noise(99, 200, 60);
    paint(window, 136, 26, 250);  // the thing, its patch's corner at 130, 20
    paint(window, 40, 30, 20);    // of another colour

    const auto alone = windowplay::findPatch(patch, window, &behind);
    EXPECT_EQ(alone.x, 130);
    EXPECT_EQ(alone.y, 20);
    EXPECT_LT(alone.distance, 0.01);
    EXPECT_GT(windowplay::findPatch(patch, window).distance, 0.15) << "the whole patch, background and all";
    windowplay::Picture other = noise(99, 200, 60);
    paint(other, 40, 30, 20);
    EXPECT_GT(windowplay::findPatch(patch, other, &behind).distance, 0.2) << "only the look-alike";
}

}  // namespace tam::levels::test
