// The router through real touches and keys: the back rule from every screen,
// which scenes stay alive after each route, the main theme per screen, and
// suspension.

#include "navigation/shell_fixture.hpp"

namespace tam::navigation::test {
namespace {

class Router : public ShellTest {
protected:
    Router() { addMenusAndBeach(); }
    [[nodiscard]] int themePlays()
    {
        int n = 0;
        for (const auto& r : engine.audio().history()) {
            n += r.path.find("nav_s1_mainTheme") != std::string::npos && r.startTime >= since ? 1 : 0;
        }
        return n;
    }
    [[nodiscard]] bool themePlaying()
    {
        for (const auto& r : engine.audio().history()) {
            if (r.path.find("nav_s1_mainTheme") != std::string::npos && r.endTime < 0) {
                return true;
            }
        }
        return false;
    }
    void markTime() { since = engine.now(); }
    double since = 0;
};

TEST_F(Router, BackFromEveryScreen)
{
    struct Case {
        const char* name;
        std::function<void(ShellApp&)> reach;
        const char* after;
        std::vector<const char*> gone;
        std::vector<const char*> kept;
    };
    const std::vector<Case> cases = {
        {"level", [](ShellApp& t) { t.toBeach(); }, "navExitLevel", {}, {"beach"}},
        {"exit dialog",
         [](ShellApp& t) {
             t.toBeach();
             t.back();
             t.run(change);
         },
         "navLevels",
         {"beach", "navExitLevel"},
         {"navLevels"}},
        {"book", [](ShellApp& t) { t.toBook(); }, "beach", {}, {"beachBook"}},
        {"picker", [](ShellApp& t) { t.toPicker(); }, "navHome", {}, {"navLevels"}},
        {"parents",
         [](ShellApp& t) {
             t.launchToHome();
             t.tap(buttonB);
             t.run(change);
         },
         "navHome",
         {"navParents"},
         {}},
        {"more apps",
         [](ShellApp& t) {
             t.launchToHome();
             t.tap(buttonC);
             t.run(change);
         },
         "navHome",
         {"navMoreApps"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellApp t;
        t.addMenusAndBeach();
        c.reach(t);
        t.back();
        t.back();  // a second press during the change does nothing
        t.run(change);
        EXPECT_EQ(t.current(), c.after);
        for (const char* name : c.gone) {
            EXPECT_FALSE(t.alive(name)) << name;
        }
        for (const char* name : c.kept) {
            EXPECT_TRUE(t.alive(name)) << name;
        }
        EXPECT_FALSE(t.system.exitRequested);
    }
}

TEST_F(Router, BackButtonFollowsTheSameRuleButNeverLeavesHome)
{
    toBeach();
    engine::Image& button = *nav().backButtonImage();
    ASSERT_TRUE(button.isVisible);
    tap({button.x, button.y});
    run(change);
    EXPECT_EQ(current(), "navExitLevel");
    tap(buttonB);  // no: back to the level, the dialog removed
    run(change);
    EXPECT_EQ(current(), "beach");
    EXPECT_FALSE(alive("navExitLevel"));
    EXPECT_EQ(lives["beach"].first, 1);
}

TEST_F(Router, BackKeyOnHomeAsksTheGateFirstThenLeaves)
{
    launchToHome();
    bool gateOpen = true;
    nav().setHomeBackFunction([&gateOpen] { return std::exchange(gateOpen, false); });
    back();
    EXPECT_FALSE(system.exitRequested);
    back();
    EXPECT_TRUE(system.exitRequested);
}

TEST_F(Router, BackIsIgnoredAfterALevelWasChosen)
{
    toPicker();
    tap(buttonA);  // the picker disables the button before it leaves
    back();
    run(change);
    EXPECT_EQ(current(), "beach");
}

TEST_F(Router, LifetimesOfTheScenes)
{
    launchToHome();
    EXPECT_FALSE(alive("misc.navSplash.navSplash"));
    tap(buttonA);
    run(change);
    back();  // picker -> home: the picker stays, home is not built again
    run(change);
    EXPECT_TRUE(alive("navLevels"));
    EXPECT_EQ(lives["navHome"].first, 1);
    tap(buttonB);  // parents: the picker goes
    run(change);
    EXPECT_FALSE(alive("navLevels"));
    EXPECT_TRUE(alive("navHome"));
    back();
    run(change);
    tap(buttonA);
    run(change);
    tap(buttonA);  // a level: home and picker go
    run(change);
    EXPECT_FALSE(alive("navHome"));
    EXPECT_FALSE(alive("navLevels"));
    back();
    run(change);
    tap(buttonA);  // yes: the picker again, the level and its dialog removed
    run(change);
    EXPECT_EQ(current(), "navLevels");
    EXPECT_FALSE(alive("beach"));
    EXPECT_FALSE(alive("navExitLevel"));
    EXPECT_EQ(lives["navLevels"].first, 3);  // after home, after parents, after the level
    back();                                  // home is built again
    run(change);
    EXPECT_EQ(lives["navHome"].first, 2);
}

TEST_F(Router, UnregisteredScenesAreSimplyNotThere)
{
    launchToHome();
    engine.scenes().forget("snowman");  // as if it were not built
    nav().onChooseLevel(5);
    run(change);
    EXPECT_EQ(current(), "navHome");
    // The router still knows where it is, and the back button still acts.
    EXPECT_EQ(nav().currentSceneIndex(), scene::home);
    EXPECT_TRUE(nav().backButtonEnabled());
    nav().onChooseLevel(0);
    nav().onChooseLevel(13);
    nav().onChooseLevel(-4);
    run(change);
    EXPECT_EQ(current(), "navHome");
}

TEST_F(Router, MainThemePerScreen)
{
    launchToHome();
    EXPECT_EQ(themePlays(), 1);
    EXPECT_TRUE(themePlaying());
    markTime();
    tap(buttonA);
    run(change);
    EXPECT_EQ(themePlays(), 0);  // the picker keeps it
    tap(buttonA);
    run(change + 1000);
    EXPECT_FALSE(themePlaying());  // the level fades it out
    back();
    run(change + 1000);
    EXPECT_FALSE(themePlaying());  // the dialog leaves it silent
    markTime();
    tap(buttonA);
    run(change);
    EXPECT_EQ(themePlays(), 1);  // the picker after a level starts it
    tap(buttonA);
    run(change + 1000);
    back();
    run(change);
    engine.suspend();
    markTime();
    tap(buttonA);
    run(change);
    EXPECT_EQ(current(), "navLevels");
    EXPECT_EQ(themePlays(), 0);  // nothing starts while suspended
    engine.resume();
    EXPECT_FALSE(nav().appSuspended());
}

TEST(NavigationBar, OnlyAndroidFromFourPointFour)
{
    const std::vector<std::tuple<const char*, const char*, bool>> cases = {
        {"android", "4.3", false}, {"android", "4.4", true},    {"android", "4.4.2", true}, {"android", "10", true},
        {"android", "11", true},   {"android", "4.1.2", false}, {"android", "", false},     {"android", "x.y", false},
        {"ios", "17.1", false},    {"macos", "14", false},
    };
    for (const auto& [platform, version, hides] : cases) {
        EXPECT_EQ(Navigation::versionHidesNavigationBar(platform, version), hides) << platform << " " << version;
    }
}

class Android : public ShellTest {
protected:
    Android() : ShellTest({.platform = "android", .platformVersion = "4.4.2"}) { addMenusAndBeach(); }
};

TEST_F(Android, ImmersiveAtStartEveryHideAndResume)
{
    app->start();
    EXPECT_EQ(system.immersiveRequests, 1);
    run(5000);  // the splash (600 ms, a 3 s video, 120 ms) hides once
    ASSERT_EQ(current(), "navHome");
    const int afterLaunch = system.immersiveRequests;
    EXPECT_EQ(afterLaunch, 2);
    engine.suspend();
    engine.resume();
    EXPECT_EQ(system.immersiveRequests, afterLaunch + 1);
}

}  // namespace
}  // namespace tam::navigation::test
