// The parents' settings page scrolls only when it is taller than the screen,
// flings by the last frame's move, and rests where the finger rested.
#include "menus_fixture.hpp"

namespace tam::navigation::test {
namespace {

// 20:9: the options reach below the visible page.
const engine::ScreenMetrics wide{.windowWidth = 1600, .windowHeight = 720};

TEST(ParentsScroll, ATallPageGlidesToItsTopAndStaysInItsRange)
{
    MenusApp m({.screen = wide});
    m.toParents();
    engine::Group* page = m.parents()->settingsPage();
    const float top = m.parents()->pageTop();
    EXPECT_LT(page->y, top);  // it starts scrolled and glides up once
    m.drive.wait(2100);
    EXPECT_FLOAT_EQ(page->y, top);
    // Dragging down past the top is held at the top; up, at most the overflow.
    m.drive.drag({300, 300}, {300, 420});
    EXPECT_FLOAT_EQ(page->y, top);
    m.drive.drag({300, 420}, {300, 100});
    m.drive.wait(1500);
    const float lowest = page->y;
    EXPECT_LT(lowest, top);
    m.drive.drag({300, 420}, {300, 100});
    m.drive.wait(1500);
    EXPECT_FLOAT_EQ(page->y, lowest);
}

TEST(ParentsScroll, AReleaseAfterTheFingerRestedDoesNotFling)
{
    MenusApp m({.screen = wide});
    m.toParents();
    m.drive.wait(2100);
    engine::Group* page = m.parents()->settingsPage();
    const float top = m.parents()->pageTop();
    const int id = 40;
    m.engine.touch(engine::TouchPhase::began, id, {300, 400});
    m.engine.step();
    m.engine.touch(engine::TouchPhase::moved, id, {300, 390});
    m.engine.step();
    m.drive.wait(200);  // resting
    const float rested = page->y;
    m.engine.touch(engine::TouchPhase::ended, id, {300, 390});
    m.engine.step();
    m.drive.wait(500);
    EXPECT_FLOAT_EQ(page->y, rested);
    EXPECT_LT(rested, top);
}

TEST(ParentsScroll, APageThatFitsNeitherScrollsNorGlides)
{
    MenusApp m({.screen = {.windowWidth = 1024, .windowHeight = 768}});
    m.toParents();
    engine::Group* page = m.parents()->settingsPage();
    const float top = m.parents()->pageTop();
    EXPECT_FLOAT_EQ(page->y, top);
    m.drive.drag({300, 400}, {300, 100});
    m.drive.wait(500);
    EXPECT_FLOAT_EQ(page->y, top);
    // The options still answer taps after the drag.
    m.tapOption("mute");
    EXPECT_EQ(m.app->sounds().getSoundType(), sound::SoundMode::mute);
}

}  // namespace
}  // namespace tam::navigation::test
