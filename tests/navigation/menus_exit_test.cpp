// The exit-level dialog between a level and the picker, by touches and keys.
#include "menus_fixture.hpp"
#include "navigation/menus/nav_exit.hpp"

namespace tam::navigation::test {
namespace {

// Plays from home through the picker into the level numbered 2 and checks what the dialog's two
// answers and the back key do to the scenes. toJungle must run before toDialog, which needs a
// level to leave. The cloud resumes the level, whose scene has stayed alive behind the dialog; the
// sun and the back key remove it and return to the picker.
constexpr int jungle = 2;

class ExitDialogTest : public MenusTest {
protected:
    NavExit* dialog() { return drive.scene<NavExit>("navExitLevel"); }

    // A failed ASSERT in here ends this helper, not the test that called it, so later failures may
    // merely follow from the first.
    void toJungle()
    {
        launchToHome();
        drive.wait(400);
        drive.tap(home()->helpArrow());
        ASSERT_TRUE(drive.waitForScene("navLevels"));
        ASSERT_TRUE(drive.waitFor([&] { return picker()->flyInDone(); }, 2000));
        ASSERT_TRUE(picker()->levelExists(jungle));
        drive.tap(picker()->icon(jungle));
        EXPECT_FALSE(picker()->tapsEnabled());
        EXPECT_FALSE(nav().backButtonEnabled());
        drive.tap(picker()->icon(jungle + 1));  // only the first tap counts
        // The choice takes effect after chooseDelayMs; 100 ms before that the picker must still be
        // current.
        drive.wait(NavLevels::chooseDelayMs - 100);
        EXPECT_EQ(current(), "navLevels");
        ASSERT_TRUE(drive.waitForScene("jungle", 2000));
    }
    void toDialog(bool key)
    {
        if (key) {
            drive.backKey();
        } else {
            backButton();
        }
        ASSERT_TRUE(drive.waitForScene("navExitLevel"));
        drive.wait(1800);  // the entrance
    }
};

TEST_F(ExitDialogTest, NoResumesTheLevelAndYesLeavesItForThePicker)
{
    toJungle();
    engine::Scene* level = engine.scenes().get("jungle");
    toDialog(false);
    EXPECT_FLOAT_EQ(dialog()->title()->y, 140);
    EXPECT_FLOAT_EQ(dialog()->sun()->x, 250);
    EXPECT_FLOAT_EQ(dialog()->cloud()->x, 540);
    drive.tap(dialog()->cloud());
    drive.tap(dialog()->sun());  // a second answer is ignored
    EXPECT_FALSE(nav().backButtonEnabled());
    ASSERT_TRUE(drive.waitForScene("jungle", 2500));
    EXPECT_EQ(engine.scenes().get("jungle"), level);  // shown again as it was left
    EXPECT_EQ(engine.scenes().get("navExitLevel"), nullptr);

    toDialog(true);
    drive.tap(dialog()->sun());
    drive.backKey();  // off from the answer on
    ASSERT_TRUE(drive.waitForScene("navLevels", 2500));
    EXPECT_EQ(engine.scenes().get("jungle"), nullptr);
    EXPECT_EQ(engine.scenes().get("navExitLevel"), nullptr);
}

TEST_F(ExitDialogTest, AnAnswerDuringTheEntranceStopsItWhereItIs)
{
    toJungle();
    backButton();
    ASSERT_TRUE(drive.waitForScene("navExitLevel"));
    drive.wait(1100);  // the sun is still sliding in
    // 250 is the sun's resting x. The answer must freeze it short of that: 300 ms later it still
    // stands at the same x, at full alpha.
    const float x = dialog()->sun()->x;
    EXPECT_LT(x, 250);
    drive.tap(dialog()->sun());
    drive.wait(300);
    EXPECT_FLOAT_EQ(dialog()->sun()->x, x);
    EXPECT_FLOAT_EQ(dialog()->sun()->alpha, 1);
    EXPECT_TRUE(drive.waitForScene("navLevels", 2500));
}

TEST_F(ExitDialogTest, BackOnTheDialogLeavesTheLevel)
{
    toJungle();
    toDialog(true);
    drive.backKey();
    EXPECT_TRUE(drive.waitForScene("navLevels", 2500));
    EXPECT_EQ(engine.scenes().get("jungle"), nullptr);
}

TEST(ExitDialogLanguage, SwedishPicturesAfterSwedishWasChosen)
{
    const auto docs = MenusApp::makeDocs();
    // The stored language is on disk before the app is built, so the app starts with it. The
    // temporary stream closes at the end of this statement; MenusApp deletes the folder when
    // destroyed.
    std::ofstream(docs / "tanmlang.txt") << "\"Swedish\"";
    MenusApp m({}, docs);
    m.launchToHome();
    m.drive.wait(400);
    m.drive.tap(m.home()->helpArrow());
    ASSERT_TRUE(m.drive.waitForScene("navLevels"));
    ASSERT_TRUE(m.drive.waitFor([&] { return m.picker()->flyInDone(); }, 2000));
    m.drive.tap(m.picker()->icon(jungle));
    ASSERT_TRUE(m.drive.waitForScene("jungle", 3000));
    m.backButton();
    ASSERT_TRUE(m.drive.waitForScene("navExitLevel"));
    auto* dialog = m.drive.scene<NavExit>("navExitLevel");
    // The picture's width stands in for its language here.
    EXPECT_FLOAT_EQ(dialog->title()->width(), 668);
    EXPECT_EQ(m.engine.assetLog().problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace tam::navigation::test
