// The back button's area, as the shell lays the button; the shortest way out
// from under it for a thing that a child should touch; and what the stand-in
// child counts as hidden by it.

#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/back_button_watch.hpp"
#include "levels/frame/screen_fit.hpp"
#include "navigation/back_button.hpp"

namespace tam::levels::test {
namespace {

// Metrics for a window of the given size with no engine or app started, which is enough for the
// tests that only do arithmetic on boxes.
toolkit::Metrics measured(int w, int h)
{
    toolkit::Metrics m;
    m.measure({.windowWidth = w, .windowHeight = h});
    return m;
}

TEST(BackButtonArea, IsWhereTheShellLaysTheButton)
{
    // Three shapes of screen: 5:3, 4:3 and the wide 22:9.
    for (const auto& [w, h] : {std::pair{1280, 768}, std::pair{1024, 768}, std::pair{2640, 1080}}) {
        // The process id and the width keep each run and each case in a directory of its own, so
        // that no stored state passes from one to another.
        const auto docs = std::filesystem::temp_directory_path() /
                          ("tam-back-area-" + std::to_string(::getpid()) + "-" + std::to_string(w));
        {
            // The engine and the app live in this inner block so that both are destroyed before
            // their directory is removed below.
            engine::Engine engine({.assets = TAM_ASSET_DIR, .screen = {.windowWidth = w, .windowHeight = h}});
            App app(engine, {.documents = docs, .temporary = docs / "tmp"});
            app.start();
            engine.run(5000);  // the splash, after which the shell builds its buttons
            ASSERT_NE(app.navigation().backButtonImage(), nullptr);
            const engine::Bounds drawn = app.navigation().backButtonImage()->contentBounds();
            const engine::Bounds area = navigation::BackButton::area(app.common().metrics);
            EXPECT_NEAR(drawn.xMin, area.xMin, 0.01F) << w << "x" << h;
            EXPECT_NEAR(drawn.yMin, area.yMin, 0.01F) << w << "x" << h;
            EXPECT_NEAR(drawn.xMax, area.xMax, 0.01F) << w << "x" << h;
            EXPECT_NEAR(drawn.yMax, area.yMax, 0.01F) << w << "x" << h;
        }
        std::filesystem::remove_all(docs);
    }
}

struct ClearCase {
    const char* what;
    engine::Bounds box;
    engine::Vec2 away;
};

// Each box is tried against the button's edges plus the margin, 104 to the right and 66 below. The
// apple from (66.5, 5) needs 104 - 66.5 = 37.5 to the right or 66 - 5 = 61 down, so it goes right;
// the box from (41.5, 56) needs 62.5 or 10, so it goes down.
TEST(ClearOfBackButton, MovesTheShorterWayOrNotAtAll)
{
    // At 5:3 the button covers (-10, -10) to (100, 62); the margin is 4.
    const toolkit::Metrics m = measured(1280, 768);
    const ClearCase cases[] = {
        {"clear to its right", {.xMin = 120, .yMin = 0, .xMax = 160, .yMax = 40}, {0, 0}},
        {"clear below it", {.xMin = 0, .yMin = 70, .xMax = 40, .yMax = 100}, {0, 0}},
        {"mostly under it: to the right", {.xMin = 66.5F, .yMin = 5, .xMax = 113.5F, .yMax = 60}, {37.5F, 0}},
        {"its top under the lower edge: down", {.xMin = 41.5F, .yMin = 56, .xMax = 88.5F, .yMax = 111}, {0, 10}},
        {"within the margin below", {.xMin = 0, .yMin = 64, .xMax = 40, .yMax = 100}, {0, 2}},
        {"an empty box", {}, {0, 0}},
    };
    for (const ClearCase& c : cases) {
        const engine::Vec2 away = clearOfBackButton(c.box, m);
        EXPECT_FLOAT_EQ(away.x, c.away.x) << c.what;
        EXPECT_FLOAT_EQ(away.y, c.away.y) << c.what;
    }
    // On a wide screen the button moves left with the visible edge.
    const toolkit::Metrics wide = measured(2640, 1080);
    const engine::Bounds apple{.xMin = 66.5F, .yMin = 5, .xMax = 113.5F, .yMax = 60};
    // The same box had to go 37.5 to the right at 5:3; here it needs no sideways move.
    EXPECT_FLOAT_EQ(clearOfBackButton(apple, wide).x, 0);
}

struct HideCase {
    const char* what;
    engine::Bounds box;
    bool hidden;
};

// The shares decide: the first apple has 33.5 of its 47 units of width covered, at full height,
// about 71 percent. The moon has 50 x 62 of 103 x 130 covered, about 23 percent, and its middle
// (101.5, 65) lies just outside. The crown overlaps by only 8 percent, with its middle far to the
// right.
TEST(BackButtonWatch, CountsAThingHiddenByAThirdOrItsMiddle)
{
    const engine::Bounds button{.xMin = -10, .yMin = -10, .xMax = 100, .yMax = 62};
    const HideCase cases[] = {
        {"an apple mostly under it", {.xMin = 66.5F, .yMin = 5, .xMax = 113.5F, .yMax = 60}, true},
        {"a small thing with its middle under it", {.xMin = 80, .yMin = 40, .xMax = 116, .yMax = 70}, true},
        {"a moon with its tip under it", {.xMin = 50, .yMin = 0, .xMax = 153, .yMax = 130}, false},
        {"a crown that reaches under it", {.xMin = 20, .yMin = -20, .xMax = 620, .yMax = 100}, false},
        {"an apple beside it", {.xMin = 106, .yMin = 5, .xMax = 153, .yMax = 60}, false},
    };
    for (const HideCase& c : cases) {
        EXPECT_EQ(autoplay::BackButtonWatch::hides(button, c.box), c.hidden) << c.what;
    }
}

}  // namespace
}  // namespace tam::levels::test
