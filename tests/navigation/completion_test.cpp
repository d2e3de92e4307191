// A level's completion through the shell: the celebration's timeline, the
// photos into the book button or falling away, the book button's slide and
// touch, and a completion while the level hides under its dialog.

#include <fstream>
#include <functional>
#include <sstream>

#include "navigation/shell_fixture.hpp"

namespace tam::navigation::test {
namespace {

std::string fileText(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Completion : public ShellTest {
protected:
    Completion() { addMenusAndBeach(); }
    // Taps the level's goal; the time of the frame that reported it.
    double reachGoal()
    {
        engine.touch(engine::TouchPhase::began, 1, buttonA);
        engine.step();
        const double t0 = engine.now();
        engine.touch(engine::TouchPhase::ended, 1, buttonA);
        engine.step();
        return t0;
    }
    engine::Object* flash() { return endGroup->child(0); }
    // Steps until the test holds; the time it first held.
    double until(const std::function<bool()>& holds, double limitMs = 15000)
    {
        const double start = engine.now();
        while (!holds() && engine.now() - start < limitMs) {
            engine.step();
        }
        return engine.now();
    }
};

TEST_F(Completion, TimelineOfAFirstCompletion)
{
    toBeach();
    const double t0 = reachGoal();
    ASSERT_NE(endGroup, nullptr);
    ASSERT_EQ(endGroup->numChildren(), 4U);  // flash, photos, stars, large star
    auto* photos = dynamic_cast<engine::Group*>(endGroup->child(1));
    auto* stars = dynamic_cast<engine::Group*>(endGroup->child(2));
    ASSERT_NE(photos, nullptr);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(photos->numChildren(), 6U);
    EXPECT_EQ(stars->numChildren(), 24U);
    const engine::Handle<engine::Object> flashHandle(flash()->shared());
    const engine::Handle<engine::Object> photosHandle(photos->shared());
    EXPECT_FALSE(photos->child(0)->isVisible);

    const double burst = until([&] { return flashHandle->alpha > 0; });
    EXPECT_NEAR(burst - t0, EndAnimation::burstAt, 34);
    EXPECT_TRUE(photos->child(0)->isVisible);
    const double flashGone = until([&] { return !flashHandle.alive(); });
    EXPECT_NEAR(flashGone - burst, 3000 + 1000, 70);

    // Every star lands inside 50..750 x 50..430 before it falls, then goes.
    until([&] { return stars->numChildren() == 0; });
    EXPECT_EQ(stars->numChildren(), 0U);

    BookButton& book = *nav().bookButton();
    until([&] { return !photosHandle.alive(); });
    EXPECT_FALSE(photosHandle.alive());  // torn down once the last one arrived
    EXPECT_FLOAT_EQ(book.group().alpha, 1);
    // The damped wiggle ends at -1 degree.
    run(2000);
    EXPECT_FLOAT_EQ(book.group().rotation, -1);
    EXPECT_TRUE(nav().getLevelCompleted(1));
    EXPECT_EQ(fileText(docs / Store::progressFile).substr(0, 6), "[true,");
    EXPECT_EQ(fileText(docs / Store::reviewFile), "1");

    // Touching the book slides the button out, then opens the level's book.
    tap({book.leftX(), book.y()});
    run(BookButton::slideMs);
    EXPECT_FLOAT_EQ(book.group().x, book.hideX());
    run(change);
    EXPECT_EQ(current(), "beachBook");
    EXPECT_FLOAT_EQ(book.group().alpha, 0);  // hidden in the book
    back();
    run(Navigation::bookBackMs + 50);
    // Back in the completed level, the button slides in from the right.
    EXPECT_EQ(current(), "beach");
    EXPECT_FLOAT_EQ(book.group().alpha, 1);
    EXPECT_GT(book.group().x, book.leftX() + 20);
    run(BookButton::slideMs);
    EXPECT_FLOAT_EQ(book.group().x, book.leftX());
    EXPECT_EQ(lives["beachBook"].first, 1);
}

// A completion whose write found the disk full reaches the file when the app
// leaves, or is sent away by the system, with room again.
TEST(CompletionWrite, AFailedWriteIsMadeAgainWhenTheAppEnds)
{
    struct Case {
        const char* name;
        std::function<void(ShellApp&)> end;
    };
    const Case cases[] = {
        {"exit", [](ShellApp& a) { a.nav().doExitApp(); }},
        {"suspended", [](ShellApp& a) { a.engine.systemEvent.emit(engine::SystemEvent::applicationSuspend); }},
        {"closed", [](ShellApp& a) { a.engine.systemEvent.emit(engine::SystemEvent::applicationExit); }},
    };
    for (const Case& c : cases) {
        ShellApp a;
        a.addMenusAndBeach();
        a.toBeach();
        const auto full = a.docs / "tanminfo.txt.new";
        std::filesystem::create_directories(full);
        a.tap(buttonA);
        a.run(100);
        ASSERT_TRUE(a.nav().getLevelCompleted(1)) << c.name;
        EXPECT_EQ(fileText(a.docs / Store::progressFile).substr(0, 7), "[false,") << c.name;
        std::filesystem::remove(full);
        c.end(a);
        EXPECT_EQ(fileText(a.docs / Store::progressFile).substr(0, 6), "[true,") << c.name;
    }
}

TEST_F(Completion, LaterCompletionLetsThePhotosFallAndCountsForReview)
{
    toBeach();
    reachGoal();
    run(12000);
    back();
    run(change);
    tap(buttonA);  // yes: the picker, the level removed
    run(change);
    tap(buttonA);
    run(change);
    ASSERT_EQ(current(), "beach");
    BookButton& book = *nav().bookButton();
    EXPECT_FLOAT_EQ(book.group().alpha, 1);  // slid in: the level was done
    endGroup = nullptr;
    reachGoal();
    auto* photos = dynamic_cast<engine::Group*>(endGroup->child(1));
    ASSERT_NE(photos, nullptr);
    const engine::Handle<engine::Object> photosHandle(photos->shared());
    until([&] { return photos->numChildren() == 0; });
    EXPECT_EQ(photos->numChildren(), 0U);       // each fell off the screen
    EXPECT_TRUE(photosHandle.alive());          // the group was never handed to the button
    EXPECT_FLOAT_EQ(book.group().rotation, 0);  // no wiggle
    EXPECT_EQ(fileText(docs / Store::reviewFile), "2");
}

TEST_F(Completion, GoalReachedUnderTheExitDialogIsRecordedForTheLevel)
{
    toBeach();
    back();
    run(change);
    ASSERT_EQ(current(), "navExitLevel");
    engine::Group& levelView = engine.scenes().get("beach")->view();
    complete(nav(), levelView);  // the hidden level's own timer reaches the goal
    run(12000);
    EXPECT_TRUE(nav().getLevelCompleted(1));
    EXPECT_EQ(fileText(docs / Store::reviewFile), "1");
    EXPECT_FLOAT_EQ(nav().bookButton()->group().alpha, 0);  // stays hidden over the dialog
    tap(buttonB);                                           // no: back to the level, where the button slides in
    run(change);
    EXPECT_EQ(current(), "beach");
    EXPECT_FLOAT_EQ(nav().bookButton()->group().alpha, 1);
}

TEST_F(Completion, FewOrNoItemsAndALevelRemovedMidFlight)
{
    photos = 0;
    toBeach();
    reachGoal();
    run(12000);
    EXPECT_FLOAT_EQ(nav().bookButton()->group().alpha, 0);  // no photo: never shown
    photos = 9;
    endGroup = nullptr;
    reachGoal();
    auto* group = dynamic_cast<engine::Group*>(endGroup->child(1));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->numChildren(), 6U);
    run(3500);
    back();
    run(change);
    tap(buttonA);  // leave the level while the photos fly
    run(12000);
    EXPECT_EQ(current(), "navLevels");
    EXPECT_FALSE(alive("beach"));
}

TEST_F(Completion, CoverIsReplacedNotStacked)
{
    toBeach();
    BookButton& book = *nav().bookButton();
    nav().setBookCover(engine.newRect(10, 10), {.x = 3});
    nav().setBookCover(engine.newRect(10, 10));
    ASSERT_EQ(book.group().numChildren(), 2U);
    EXPECT_FLOAT_EQ(book.group().child(1)->y, -6);
    EXPECT_FLOAT_EQ(book.group().child(1)->x, 0);
    nav().setBookCover(nullptr);
    EXPECT_EQ(book.group().numChildren(), 2U);
}

}  // namespace
}  // namespace tam::navigation::test
