// The theme park at screen shapes from 5:4 to 22:9: the ground covers the
// screen below the fair to both sides, with no band under the background,
// its right half mirroring the left, and the book's coaster cars sit on the
// rail painted on its picture.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app.hpp"
#include "levels/frame/book_scene.hpp"
#include "levels/theme_park/shapes.hpp"
#include "levels/theme_park/theme_park_scene.hpp"
#include "navigation/book_button.hpp"
#include "screen_size.hpp"

namespace tam::levels::theme_park {
namespace {

using Shape = levels::test::Screen;

class ThemeParkScreens : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(docs);
        // Done before, so the book button waits in the level.
        std::ofstream(docs / "tanminfo.txt")
            << "[false,false,false,false,false,false,false,true,false,false,false,false]";
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{
            .assets = TAM_ASSET_DIR, .screen = {.windowWidth = GetParam().w, .windowHeight = GetParam().h}});
        app = std::make_unique<App>(*engine, AppFolders{.documents = docs, .temporary = docs / "tmp"});
        app->start();
        engine->run(5000);
        app->navigation().onChooseLevel(8);
        engine->run(1500);
        park = dynamic_cast<ThemeParkScene*>(engine->scenes().get("theme_park"));
    }
    void TearDown() override
    {
        app.reset();
        engine.reset();
        std::filesystem::remove_all(docs);
    }

    std::filesystem::path docs =
        std::filesystem::temp_directory_path() / ("tam-park-screens-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h));
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<App> app;
    ThemeParkScene* park = nullptr;
};

TEST_P(ThemeParkScreens, TheGroundLeavesNoBareBandOrCorner)
{
    ASSERT_NE(park, nullptr);
    const toolkit::Metrics& m = app->common().metrics;
    const engine::Bounds back = park->pieces().background->contentBounds();
    const engine::Bounds ground = park->pieces().ground->contentBounds();
    constexpr float eps = 0.01F;  // a float's rounding, far below a pixel
    EXPECT_LE(back.yMin, m.topEdge + eps);
    EXPECT_LE(back.xMin, m.leftEdge + eps);
    EXPECT_GE(back.xMax, m.rightEdge - eps);
    EXPECT_LE(ground.yMin, back.yMax);  // no band between the fair and the ground
    EXPECT_LE(ground.xMin, m.leftEdge + eps);
    EXPECT_GE(ground.xMax, m.rightEdge - eps);
    EXPECT_GE(ground.yMax, m.botEdge - eps);
    // Two halves meet at the middle; the right one is the mirror image.
    const auto& halves = park->pieces().ground->children();
    ASSERT_EQ(halves.size(), 2U);
    for (const auto& half : halves) {
        const engine::Bounds b = half->contentBounds();
        const bool right = b.xMin > m.halfW - 1;
        EXPECT_NEAR(right ? b.xMin : b.xMax, m.halfW, 0.01) << (right ? "right" : "left");
        EXPECT_FLOAT_EQ(half->xScale, right ? -1 : 1) << (right ? "right" : "left");
    }
}

TEST_P(ThemeParkScreens, TheBookOpensOnTheTentAndItsCoasterCarsSitOnTheRail)
{
    ASSERT_NE(park, nullptr);
    auto* button = app->navigation().bookButton();
    ASSERT_NE(button, nullptr);
    const auto b = button->group().contentBounds();
    const engine::Vec2 at{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    engine->touch(engine::TouchPhase::began, 1, at);
    engine->step();
    engine->touch(engine::TouchPhase::ended, 1, at);
    engine->run(2500);
    auto* book = dynamic_cast<BookScene*>(engine->scenes().get("theme_parkBook"));
    ASSERT_NE(book, nullptr);
    // The first page at rest is the last of the list: the tent.
    auto* ring = book->ring();
    int page = 0;
    for (const auto& h : ring->holders) {
        if (std::abs(h.group->x + ring->group->x) < 1) {
            page = h.num;
        }
    }
    EXPECT_EQ(page, 5);
    const auto items = book->pageItems(2);
    ASSERT_EQ(items.size(), 1U);
    auto* item = static_cast<engine::Group*>(items[0]);
    auto* picture = static_cast<engine::Group*>(item->child(0));
    ASSERT_TRUE(picture->isGroup());
    ASSERT_EQ(picture->numChildren(), 3U);  // the fair, then the two cars
    const toolkit::Metrics& m = app->common().metrics;
    EXPECT_NEAR(picture->contentBounds().width(), 800 - 2 * std::abs(m.leftEdge), 1);
    const std::pair<std::size_t, int> cars[] = {{1, 60}, {2, 150}};
    for (const auto& [child, frame] : cars) {
        const TrackPoint& rail = coasterRide().at(static_cast<std::size_t>(frame - 1));
        const engine::Vec2 want = picture->localToContent({rail.x - 400, rail.y - 404});
        auto* car = picture->child(child);
        const engine::Vec2 wheels = picture->localToContent(car->position());
        EXPECT_NEAR(wheels.x, want.x, 0.5F) << frame;
        EXPECT_NEAR(wheels.y, want.y, 0.5F) << frame;
        EXPECT_FLOAT_EQ(car->rotation, rail.rotation);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ThemeParkScreens,
                         ::testing::Values(Shape{1280, 1024}, Shape{1024, 768}, Shape{1600, 720}, Shape{2200, 900}));

}  // namespace
}  // namespace tam::levels::theme_park
