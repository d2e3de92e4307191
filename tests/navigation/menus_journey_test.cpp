// Journeys through the menus by touches and keys: first launch to the level
// picker, the parents' page and its settings, the back rule on every menu.
#include "menus_fixture.hpp"

namespace tam::navigation::test {
namespace {

TEST_F(MenusTest, TheWholeMenuWalkIsReachedWithNoAssetMissing)
{
    EXPECT_TRUE(autoplay::walkMenus(drive)) << ::testing::PrintToString(drive.failures());
    // The number of steps is pinned too, so a walk that skips a screen cannot pass on its result
    // alone. A step added to or taken from walkMenus has to be counted here.
    EXPECT_EQ(drive.steps(), 17);
    EXPECT_EQ(engine.assetLog().problems(), std::vector<std::string>{});
}

TEST_F(MenusTest, FirstLaunchToThePicker)
{
    // This has to be the scene of the last level: the loop further down keeps the first missing
    // number, and the test then demands that it equals mainLevels.
    engine.scenes().forget("bedroom");  // as if it were not built yet
    app->start();
    ASSERT_TRUE(drive.waitFor([&] { return current() == "navHome"; }, 4000));
    // During its first 700 ms the home screen takes no touch.
    drive.wait(100);
    drive.tap(home()->photoButton());
    // 900 ms takes the screen past its 700 ms without touch, and is also longer than the 880 ms
    // from an accepted touch to the change of scene. A touch wrongly taken would have left home
    // disabled by now.
    drive.wait(900);
    EXPECT_EQ(engine.scenes().current(), "navHome");
    ASSERT_TRUE(home()->enabled());
    const double before = engine.now();
    drive.tap(home()->photoButton());
    // Play locks both the home screen and the back button at the touch itself, so that no second
    // route can start during the 880 ms before the scene changes.
    EXPECT_FALSE(home()->enabled());
    EXPECT_FALSE(nav().backButtonEnabled());
    drive.tap(home()->photoButton());  // ignored after Play
    // The change of scene begins 880 ms after the touch.
    ASSERT_TRUE(drive.waitFor([&] { return engine.scenes().changing(); }, 2000));
    // The clock was read before the tap and the change is noticed only by polling, so the margin
    // allows 810 to 950 ms.
    EXPECT_NEAR(engine.now() - before, 880, 70);
    ASSERT_TRUE(drive.waitForScene("navLevels"));
    ASSERT_TRUE(drive.waitFor([&] { return picker()->flyInDone(); }, 2000));
    int missing = 0;
    for (int n = 1; n <= mainLevels; ++n) {
        const engine::Group* icon = picker()->icon(n);
        EXPECT_LE(std::abs(icon->rotation), 7.0F) << n;  // at most a wiggle
        // The picker's own view of which levels exist must agree with the scene registry. The
        // dereference needs sceneName to give a name for each n from 1 to mainLevels.
        EXPECT_EQ(picker()->levelExists(n), engine.scenes().has(std::string(*navigation::sceneName(n)))) << n;
        // Levels count from 1, so 0 means that none was found missing yet.
        if (missing == 0 && !picker()->levelExists(n)) {
            missing = n;
        }
    }
    // A level that is not there yet is faded and takes no tap.
    ASSERT_EQ(missing, mainLevels);
    drive.tap(picker()->icon(missing));
    drive.wait(1500);
    EXPECT_EQ(current(), "navLevels");
    // A tap that leads nowhere must not lock the picker, or the child could not choose another
    // level.
    EXPECT_TRUE(picker()->tapsEnabled());
}

TEST_F(MenusTest, PickerIconsStandInTheirGridAndStarsFollowProgress)
{
    {
        // The stream is a temporary, closed at the end of this statement, so the progress is
        // complete on disk before the launch. Entries 1 and 12 are true, the same two icons that
        // are expected to have a second child below.
        std::ofstream(docs / "tanminfo.txt")
            << "[true,false,false,false,false,false,false,false,false,false,false,true]";
    }
    launchToHome();
    drive.wait(500);
    drive.tap(home()->helpArrow());
    ASSERT_TRUE(drive.waitForScene("navLevels"));
    ASSERT_TRUE(drive.waitFor([&] { return picker()->flyInDone(); }, 2000));
    const float xs[] = {150, 321, 492, 663};
    const float ys[] = {90, 242, 394};
    for (int n = 1; n <= mainLevels; ++n) {
        const engine::Group* icon = picker()->icon(n);
        // Icons fill the rows from the left, four to a row: for n = 6, 5 % 4 = 1 gives x 321 and 5
        // / 4 = 1 gives y 242. The two tables cover 4 x 3 = 12 icons.
        EXPECT_FLOAT_EQ(icon->x, xs[(n - 1) % 4]) << n;
        EXPECT_FLOAT_EQ(icon->y, ys[(n - 1) / 4]) << n;
        EXPECT_EQ(icon->numChildren(), n == 1 || n == 12 ? 2U : 1U) << n;
    }
}

TEST_F(MenusTest, SoundModeTicksLikeRadioButtons)
{
    toParents();
    sound::Sounds& sounds = app->sounds();
    struct Step {
        const char* tap;
        sound::SoundMode mode;
    };
    const Step steps[] = {{"soundsonly", sound::SoundMode::sound},
                          {"soundsonly", sound::SoundMode::sound},  // a chosen mode stays chosen
                          {"mute", sound::SoundMode::mute},
                          {"soundsnames", sound::SoundMode::both}};
    for (const Step& s : steps) {
        tapOption(s.tap);
        EXPECT_EQ(sounds.getSoundType(), s.mode) << s.tap;
        // Counting the ticks catches an old option that stayed ticked; the check of the tapped
        // option after it catches a single tick in the wrong place.
        int ticks = 0;
        for (const char* id : {"soundsnames", "soundsonly", "mute"}) {
            ticks += parents()->ticked(id) ? 1 : 0;
        }
        EXPECT_EQ(ticks, 1) << s.tap;
        EXPECT_TRUE(parents()->ticked(s.tap));
    }
}

TEST_F(MenusTest, AnOptionTakesTapsAsHighAsItselfPlus45)
{
    toParents();
    // Another option is chosen first, so that soundsnames starts without a tick and a tick on it
    // can only come from the taps below.
    tapOption("soundsonly");
    // The top option is 59 high (its circle): its area reaches 52 above its
    // middle, and no further.
    const auto* option = parents()->option("soundsnames");
    ASSERT_NE(option, nullptr);
    // The group's position is in its parent's coordinates, so the parent converts it to the
    // content coordinates that tapAt is given.
    const engine::Vec2 mid = option->group->parent()->localToContent(option->group->position());
    // The area is 59 + 45 = 104 high, 52 to each side of the middle. 56 above misses it by 4, and
    // 50 above lands 2 inside; x is the same in both taps, so only the height decides.
    drive.tapAt({mid.x + 100, mid.y - 56});
    drive.wait(50);
    EXPECT_FALSE(parents()->ticked("soundsnames"));
    drive.tapAt({mid.x + 100, mid.y - 50});
    drive.wait(50);
    EXPECT_TRUE(parents()->ticked("soundsnames"));
}

TEST_F(MenusTest, LanguageChangesAtTheTapAndIsStoredWhenThePageIsLeft)
{
    toParents();
    EXPECT_TRUE(parents()->ticked("english"));
    tapOption("english");  // the ticked language switches to the other
    EXPECT_EQ(nav().getLanguage(), Language::swedish);
    EXPECT_TRUE(parents()->ticked("swedish"));
    EXPECT_FALSE(parents()->ticked("english"));
    // The running app is already Swedish here, while the stored value still has the old language,
    // in its JSON quotes.
    EXPECT_EQ(storedLanguage(), "\"English\"");
    // The connection texts follow the page's language.
    drive.tap(parents()->tab(NavParents::Tab::moreInfo));
    drive.wait(200);
    EXPECT_EQ(parents()->checkingLine(), "Internetanslutning krävs. Kontrollerar...");
    drive.tap(parents()->tab(NavParents::Tab::settings));
    drive.wait(300);
    // Swedish is the ticked language now, so tapping it switches back to English.
    tapOption("swedish");
    drive.tap(parents()->tab(NavParents::Tab::moreInfo));
    drive.wait(200);
    EXPECT_EQ(parents()->checkingLine(), "Internet connection required. Checking...");
    drive.tap(parents()->tab(NavParents::Tab::settings));
    drive.wait(300);
    // English is ticked again, so this tap turns to Swedish, and that is what must be stored once
    // the page is left.
    tapOption("english");
    backButton();
    ASSERT_TRUE(drive.waitForScene("navHome"));
    EXPECT_EQ(storedLanguage(), "\"Swedish\"");
    EXPECT_EQ(engine.scenes().get("navParents"), nullptr);
}

TEST(MenusRestart, TheLanguageIsKeptOverARestart)
{
    const auto docs = MenusApp::makeDocs();
    {
        MenusApp first({}, docs);
        // The second app starts from the same folder, so the first must not delete it when it is
        // destroyed at the end of this block.
        first.removeDocs = false;
        first.toParents();
        first.tapOption("swedish");
        first.backButton();
        // The language is stored only on leaving the page, so the first app has to reach home
        // before it is destroyed.
        ASSERT_TRUE(first.drive.waitForScene("navHome"));
    }
    MenusApp second({}, docs);
    second.launchToHome();
    EXPECT_EQ(second.nav().getLanguage(), Language::swedish);
    second.openGate();
    second.passGate();
    ASSERT_TRUE(second.drive.waitForScene("navParents"));
    EXPECT_TRUE(second.parents()->ticked("swedish"));
}

TEST_F(MenusTest, MoreInfoShowsTheInstalledPageWithNoSiteAndGoesWithTheTab)
{
    toParents();
    drive.tap(parents()->tab(NavParents::Tab::moreInfo));
    drive.wait(1000);
    EXPECT_EQ(parents()->webView(), nullptr);  // still checking
    // Together with the check above, this puts the web view's arrival between about 1 and 2
    // seconds after the tap on the tab.
    ASSERT_TRUE(drive.waitFor([&] { return parents()->webView() != nullptr; }, 1000));
    EXPECT_EQ(parents()->webView()->url(),
              (std::filesystem::path(TAM_ASSET_DIR) / "site" / "moreinfo-itunes.html").string());
    EXPECT_TRUE(std::filesystem::exists(parents()->webView()->url()));
    const engine::Bounds frame = parents()->webView()->frame();
    EXPECT_FLOAT_EQ(frame.yMin, parents()->pageTop());
    drive.tap(parents()->tab(NavParents::Tab::settings));
    // No wait comes before this check: the web view must go with the tap on the other tab, not
    // some time later.
    EXPECT_EQ(parents()->webView(), nullptr);
    EXPECT_EQ(canned.requested, std::vector<std::string>{});
}

TEST_F(MenusTest, LeavingWhileTheCheckWaitsShowsNoWebView)
{
    toParents();
    drive.tap(parents()->tab(NavParents::Tab::moreInfo));
    // 500 ms is inside the connection check, which shows nothing before 1000 ms in the test above.
    drive.wait(500);
    backButton();
    ASSERT_TRUE(drive.waitForScene("navHome"));
    // Long enough for the abandoned check to have run out, so a late result would meet a page that
    // is already gone.
    drive.wait(2000);
    EXPECT_EQ(engine.scenes().get("navParents"), nullptr);
}

// Back from each menu screen: the button, and the key.
struct BackCase {
    // The scene's name, which also becomes part of the test's name, so it may hold only letters,
    // digits and underscores.
    const char* screen;
    bool key;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BackCase; otherwise a failure prints the raw bytes of the case.
void PrintTo(const BackCase& c, std::ostream* os)
{
    *os << c.screen << (c.key ? " by key" : " by button");
}

class MenusBack : public ::testing::TestWithParam<BackCase> {};

TEST_P(MenusBack, LeadsHome)
{
    // The suite does not derive from the menus fixture, so each case builds an app of its own
    // here.
    MenusApp m;
    m.launchToHome();
    // A std::string, so that the comparisons below look at the text and not at the addresses of
    // two literals.
    const std::string screen = GetParam().screen;
    if (screen == "navLevels") {
        m.drive.wait(400);
        m.drive.tap(m.home()->helpArrow());
    } else if (screen == "navParents") {
        m.openGate();
        m.passGate();
    }
    ASSERT_TRUE(m.drive.waitForScene(screen, 3000));
    EXPECT_TRUE(m.nav().backButtonImage()->isVisible);
    if (GetParam().key) {
        m.drive.backKey();
    } else {
        m.backButton();
    }
    ASSERT_TRUE(m.drive.waitForScene("navHome"));
    EXPECT_FALSE(m.nav().backButtonImage()->isVisible);
    // The picker stays alive under home; the parents' page goes.
    EXPECT_EQ(m.engine.scenes().get(screen) != nullptr, screen == "navLevels");
    // On home the back key leaves the app, so a single press must not be acted on a second time
    // after the change.
    EXPECT_FALSE(m.system.exitRequested);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenusBack,
                         ::testing::Values(BackCase{"navLevels", false}, BackCase{"navLevels", true},
                                           BackCase{"navParents", false}, BackCase{"navParents", true}),
                         [](const auto& info) {
                             // Gives names such as navLevelsKey and navParentsButton. They must
                             // differ from case to case, or GoogleTest refuses the suite.
                             return std::string(info.param.screen) + (info.param.key ? "Key" : "Button");
                         });

TEST_F(MenusTest, HomeAgainFromThePickerIsTheSameSceneAndTakesTouchesAtOnce)
{
    launchToHome();
    NavHome* first = home();
    drive.wait(400);
    drive.tap(home()->helpArrow());
    ASSERT_TRUE(drive.waitForScene("navLevels"));
    drive.backKey();
    ASSERT_TRUE(drive.waitForScene("navHome"));
    EXPECT_EQ(home(), first);
    // Checked without a wait: the 700 ms without touch belong to the first showing and must not
    // start over on a return.
    EXPECT_TRUE(home()->enabled());
    drive.backKey();  // no gate open: the app leaves
    EXPECT_TRUE(system.exitRequested);
}

TEST_F(MenusTest, SoundProblemsHelpOpensAndClosesAndIsAbsentOnAndroid)
{
    toParents();
    ASSERT_NE(parents()->soundProblemsButton(), nullptr);
    drive.tap(parents()->soundProblemsButton());
    drive.wait(300);
    ASSERT_NE(parents()->soundProblemsPopup(), nullptr);
    drive.tap(parents()->soundProblemsButton());  // under the veil: nothing
    const toolkit::Metrics& m = app->common().metrics;
    // The close area's left edge stands at halfW + 235, 110 wide.
    drive.tapAt({m.halfW + 225, m.halfH + 30 - 160});
    drive.wait(300);
    ASSERT_NE(parents()->soundProblemsPopup(), nullptr);
    // The area runs from 235 to 235 + 110 = 345, so 335 is 10 inside its right edge, while the tap
    // at 225 was 10 outside its left one. The height is the same for both.
    drive.tapAt({m.halfW + 335, m.halfH + 30 - 160});
    drive.wait(300);
    EXPECT_EQ(parents()->soundProblemsPopup(), nullptr);

    MenusApp android({.system = {.platform = "android", .platformVersion = "4.4", .store = "google"}});
    android.toParents();
    EXPECT_EQ(android.parents()->soundProblemsButton(), nullptr);
    // 4.4 is the lowest Android version on which the navigation bar is hidden, so this also tests
    // the limit itself.
    EXPECT_GT(android.system.immersiveRequests, 0);
}

}  // namespace
}  // namespace tam::navigation::test

namespace tam::navigation::test {
namespace {

// Counts the sounds an object holds at this moment, whether or not one is playing. The sounds
// pointer is followed unchecked, so the object needs a sound record, even if an empty one.
std::size_t soundsOn(MenusApp& m, engine::Object* obj)
{
    return m.app->common().objects().of(*obj).sounds->sounds.size();
}

TEST_F(MenusTest, MuteLeavesTheArrowAndTheIconsWithoutSounds)
{
    launchToHome();
    // The count before muting shows that the 0 further down comes from the mode and not from an
    // arrow that never had sounds.
    EXPECT_EQ(soundsOn(*this, home()->helpArrow()), 5U);
    openGate();
    passGate();
    ASSERT_TRUE(drive.waitForScene("navParents"));
    tapOption("mute");
    backButton();
    ASSERT_TRUE(drive.waitForScene("navHome"));
    // Home stays alive under the parents' page, so the arrow is not built anew: the sounds it held
    // have to be taken from it.
    EXPECT_EQ(soundsOn(*this, home()->helpArrow()), 0U);
    drive.wait(400);
    drive.tap(home()->helpArrow());
    ASSERT_TRUE(drive.waitForScene("navLevels"));
    for (int n = 1; n <= mainLevels; ++n) {
        EXPECT_EQ(soundsOn(*this, picker()->icon(n)), 0U) << n;
    }
    // Hidden under home again, the icons let their sounds go.
    drive.backKey();
    ASSERT_TRUE(drive.waitForScene("navHome"));
    EXPECT_EQ(soundsOn(*this, home()->helpArrow()), 0U);
}

TEST_F(MenusTest, InSoundModeBothTheIconsCarryTheirLevelSoundWhileShown)
{
    launchToHome();
    drive.wait(400);
    drive.tap(home()->helpArrow());
    ASSERT_TRUE(drive.waitForScene("navLevels"));
    for (int n = 1; n <= mainLevels; ++n) {
        EXPECT_EQ(soundsOn(*this, picker()->icon(n)), 1U) << n;
    }
    drive.backKey();
    ASSERT_TRUE(drive.waitForScene("navHome"));
    for (int n = 1; n <= mainLevels; ++n) {
        // The picker is still alive under home, so its icons can be asked after the return; they
        // must give up the sound they held while shown.
        EXPECT_EQ(soundsOn(*this, picker()->icon(n)), 0U) << n;
    }
}

}  // namespace
}  // namespace tam::navigation::test
