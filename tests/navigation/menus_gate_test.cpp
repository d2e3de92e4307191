// The parental gate on the home screen, through real touches and keys.
#include <set>

#include "menus_fixture.hpp"

namespace tam::navigation::test {
namespace {

using engine::TouchPhase;

// Checks how the parental gate opens, names a digit and ends: a full hold on the named digit leads
// from home to the parents' page, while the other endings leave the app on home. Tests open the
// gate first and then ask it which digit it names, since that can change between openings. Holds
// run on the engine's stepped clock, so waits between touches count towards them. Where a finger
// must stay down across other events, raw touches with their own finger number replace the
// driver's taps and holds.
engine::Vec2 middleOf(const engine::Object& o)
{
    const engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

TEST_F(MenusTest, GateShowsSixDistinctDigitsAndNamesOneOfThem)
{
    launchToHome();
    for (int round = 0; round < 5; ++round) {
        openGate();
        std::set<int> shown;
        for (int d = 1; d <= 9; ++d) {
            // circleOf gives null for a digit that is not on the panel, so trying 1 to 9 collects
            // the ones shown.
            if (gate().circleOf(d) != nullptr) {
                shown.insert(d);
            }
        }
        EXPECT_EQ(shown.size(), 6U);
        ASSERT_TRUE(gate().namedDigit());
        EXPECT_TRUE(shown.contains(*gate().namedDigit()));
        // Index 0 is blank so that a digit is its own index: 3 gives "Press the number three for 3
        // seconds".
        static const char* words[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
        EXPECT_EQ(gate().instruction(),
                  std::string("Press the number ") + words[*gate().namedDigit()] + " for 3 seconds");
        drive.tap(gate().exitButton());
        drive.wait(300);
        ASSERT_FALSE(gate().isOpen());
    }
}

// How the gate ends, the scene it leaves, and what the banner's alpha is set back to.
struct GateCase {
    const char* name;
    std::function<void(MenusApp&)> act;
    bool passes;
};

void PrintTo(const GateCase& c, std::ostream* os)
{
    *os << c.name;
}

class GateEnd : public ::testing::TestWithParam<GateCase> {};

TEST_P(GateEnd, EndsOnceWithItsResult)
{
    MenusApp m;
    m.launchToHome();
    m.openGate();
    GetParam().act(m);
    m.drive.wait(800);
    EXPECT_FALSE(m.gate().isOpen());
    // In the cases that do not pass, this waits out the full second, so a late change to
    // navParents would be caught.
    EXPECT_EQ(m.drive.waitForScene("navParents", 1000), GetParam().passes);
    EXPECT_EQ(m.current(), GetParam().passes ? "navParents" : "navHome");
}

// exitWhileHolding exits 1000 ms into the hold and keeps finger 7 down 3000 ms more, 4000 in all,
// so a hold still counting after the exit would pass the gate.
INSTANTIATE_TEST_SUITE_P(
    Menus, GateEnd,
    ::testing::Values(
        GateCase{"heldThreeSeconds", [](MenusApp& m) { m.drive.hold(m.gate().circleOf(*m.gate().namedDigit()), 3050); },
                 true},
        GateCase{"wrongDigit", [](MenusApp& m) { m.drive.hold(m.gate().circleOf(m.wrongDigit()), 100); }, false},
        GateCase{"exitButton", [](MenusApp& m) { m.drive.tap(m.gate().exitButton()); }, false},
        GateCase{"besideThePanel",
                 [](MenusApp& m) {
                     const toolkit::Metrics& mt = m.app->common().metrics;
                     m.drive.tapAt({mt.leftEdge + 5, mt.botEdge - 5});
                 },
                 false},
        GateCase{"backKey", [](MenusApp& m) { m.drive.backKey(); }, false},
        GateCase{"exitWhileHolding",
                 [](MenusApp& m) {
                     const engine::Bounds b = m.gate().circleOf(*m.gate().namedDigit())->contentBounds();
                     m.engine.touch(TouchPhase::began, 7, {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
                     m.engine.step();
                     m.drive.wait(1000);
                     m.drive.tap(m.gate().exitButton());
                     m.drive.wait(3000);
                     m.engine.touch(TouchPhase::ended, 7, {b.xMin, b.yMin});
                     m.engine.step();
                 },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenusTest, ShortHoldLeavesTheGateOpenAndAFullHoldThenPasses)
{
    launchToHome();
    openGate();
    engine::Object* named = gate().circleOf(*gate().namedDigit());
    // 2500 ms is short of the 3 seconds; the next 500 let the ring shrink, which shows in
    // isVisible turning false.
    drive.hold(named, 2500);
    drive.wait(500);
    EXPECT_TRUE(gate().isOpen());
    EXPECT_FALSE(named->isVisible);  // the ring shrinks away again
    drive.hold(named, 3050);
    EXPECT_TRUE(drive.waitForScene("navParents"));
}

// The finger that passed the gate is still down when the parents' page has
// come; letting it go where an option now lies must choose nothing.
struct HeldThroughCase {
    const char* name;
    engine::Vec2 slot;  // the named digit's circle, in the panel
    const char* option;
    // True while the setting still has its starting value, Language::english or SoundMode::both.
    std::function<bool(MenusApp&)> unchanged;
};

void PrintTo(const HeldThroughCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeldThroughTheGate : public ::testing::TestWithParam<HeldThroughCase> {};

TEST_P(HeldThroughTheGate, ItsReleaseSelectsNothing)
{
    const HeldThroughCase& c = GetParam();
    MenusApp m;
    // Where the option lies once the page has settled.
    m.toParents();
    m.drive.wait(2100);
    // Measured on a first visit, because the touch has to be aimed from the gate, before the page
    // has come.
    const engine::Bounds area = m.parents()->option(c.option)->tapArea->contentBounds();
    m.backButton();
    ASSERT_TRUE(m.drive.waitForScene("navHome"));
    ASSERT_TRUE(m.drive.waitFor([&] { return m.home()->enabled(); }, 1000));

    // Open the gate until it names the digit in the wanted circle.
    engine::Object* named = nullptr;
    // The named digit lands in the wanted circle by chance. If the six circles were equally
    // likely, 60 tries would all miss about once in 56,000 runs. The same seed and touches repeat
    // the digits, so the outcome is stable until one of them changes.
    for (int round = 0; round < 60 && named == nullptr; ++round) {
        m.openGate();
        engine::Object* circle = m.gate().circleOf(*m.gate().namedDigit());
        // An exact comparison, so the slots in the cases must be changed together with the panel's
        // layout.
        if (circle->x == c.slot.x && circle->y == c.slot.y) {
            named = circle;
        } else {
            m.drive.tap(m.gate().exitButton());
            m.drive.wait(300);
        }
    }
    ASSERT_NE(named, nullptr);
    const engine::Bounds ring = named->contentBounds();
    // The overlap takes the larger of the lower edges and the smaller of the upper ones. A ring
    // from x 100 to 200 and an option from 150 to 400 would share 150 to 200, putting the finger
    // at 175.
    const engine::Bounds both{std::max(ring.xMin, area.xMin), std::max(ring.yMin, area.yMin),
                              std::min(ring.xMax, area.xMax), std::min(ring.yMax, area.yMax)};
    ASSERT_FALSE(both.empty()) << "the digit lies over the option";
    const engine::Vec2 at{(both.xMin + both.xMax) / 2, (both.yMin + both.yMax) / 2};

    const int finger = 77;
    // A bare touch, since drive.hold would also lift the finger, and the release is what is
    // tested.
    m.engine.touch(TouchPhase::began, finger, at);
    m.engine.step();
    ASSERT_TRUE(m.drive.waitForScene("navParents", 4000));
    m.drive.wait(2100);
    // Without this the test could pass merely because the option lies elsewhere.
    ASSERT_TRUE(m.parents()->option(c.option)->tapArea->contentBounds().contains(at));
    m.engine.touch(TouchPhase::ended, finger, at);
    m.engine.step();
    m.drive.wait(100);
    EXPECT_TRUE(c.unchanged(m));
    EXPECT_FALSE(m.parents()->ticked(c.option));
    // A fresh finger there does choose it.
    m.drive.tapAt(at);
    m.drive.wait(100);
    EXPECT_TRUE(m.parents()->ticked(c.option));
}

INSTANTIATE_TEST_SUITE_P(
    Menus, HeldThroughTheGate,
    ::testing::Values(HeldThroughCase{"bottomRightOverSwedish",
                                      {131, 119},
                                      "swedish",
                                      [](MenusApp& m) { return m.nav().getLanguage() == Language::english; }},
                      HeldThroughCase{
                          "topLeftOverSoundsOnly",
                          {-135, 30},
                          "soundsonly",
                          [](MenusApp& m) { return m.app->sounds().getSoundType() == sound::SoundMode::both; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A second finger while the named digit is held: the hold runs on and the
// gate opens three seconds after the first finger came down.
TEST(GateHold, ASecondFingerLeavesTheHoldRunning)
{
    struct Case {
        const char* name;
        // Worked out when the second finger comes down, as the digits are known only with the gate
        // open.
        std::function<engine::Vec2(MenusApp&)> where;
        TouchPhase end;
    };
    const Case cases[] = {
        {"tapOnTheNamedDigit", [](MenusApp& m) { return middleOf(*m.gate().circleOf(*m.gate().namedDigit())); },
         TouchPhase::ended},
        {"cancelledOnTheNamedDigit", [](MenusApp& m) { return middleOf(*m.gate().circleOf(*m.gate().namedDigit())); },
         TouchPhase::cancelled},
        {"tapOnAnotherDigit", [](MenusApp& m) { return middleOf(*m.gate().circleOf(m.wrongDigit())); },
         TouchPhase::ended},
    };
    for (const Case& c : cases) {
        // A new app for each case, because a passed gate leaves the app on the parents' page.
        MenusApp m;
        m.launchToHome();
        m.openGate();
        engine::Object* named = m.gate().circleOf(*m.gate().namedDigit());
        const engine::Vec2 held = middleOf(*named);
        m.engine.touch(TouchPhase::began, 1, held);
        m.engine.step();
        m.drive.wait(1000);
        const engine::Vec2 second = c.where(m);
        m.engine.touch(TouchPhase::began, 2, second);
        m.engine.step();
        m.engine.touch(c.end, 2, second);
        m.engine.step();
        // This is 1500 ms into the hold. The scene is due at about 3000, within the 2500 allowed
        // below; a hold ended by the second finger would not bring it.
        m.drive.wait(500);
        EXPECT_TRUE(named->isVisible) << c.name << ": the ring still shows the hold";
        EXPECT_TRUE(m.drive.waitForScene("navParents", 2500)) << c.name;
        m.engine.touch(TouchPhase::ended, 1, held);
        m.engine.step();
    }
}

TEST_F(MenusTest, TouchOnTheVeilNearThePanelDoesNothing)
{
    launchToHome();
    openGate();
    engine::Bounds panel;
    for (const auto& child : gate().panel()->children()) {
        // The panel's picture is picked by its exact width; with no child that wide, the bounds
        // keep their default and the taps below lose their meaning.
        if (child->width() == 498) {
            panel = child->contentBounds();
        }
    }
    // A tap 8 units outside the edge is ignored and one 14 units outside closes the gate, so the
    // margin ends somewhere between.
    drive.tapAt({panel.xMax + 8, (panel.yMin + panel.yMax) / 2});
    drive.tapAt({(panel.xMin + panel.xMax) / 2, panel.yMax + 8});
    drive.wait(300);
    EXPECT_TRUE(gate().isOpen());
    drive.tapAt({panel.xMax + 14, (panel.yMin + panel.yMax) / 2});
    drive.wait(300);
    EXPECT_FALSE(gate().isOpen());
}

TEST_F(MenusTest, BackKeyClosesTheGateOnceThenLeavesTheApp)
{
    launchToHome();
    openGate();
    drive.backKey();
    drive.backKey();  // during the fade-out that the first began
    // The second press is taken up while the gate fades, so it does not fall through to home and
    // quit the app.
    EXPECT_FALSE(system.exitRequested);
    drive.wait(300);
    EXPECT_FALSE(gate().isOpen());
    EXPECT_EQ(current(), "navHome");
    drive.backKey();
    EXPECT_TRUE(system.exitRequested);
}

TEST_F(MenusTest, GateCalledWithoutAFunctionSaysSoAndCloses)
{
    launchToHome();
    std::vector<std::string> printed;
    // Output is switched on and caught by the sink, so the message can be counted as well as read:
    // one line, though show was called twice.
    app->common().mOut.setOn(true);
    app->common().mOut.sink = [&](const std::string& line) { printed.push_back(line); };
    misc::ParentLock lock(app->common());
    ASSERT_TRUE(lock.show({.groupToInsert = &home()->view()}));
    EXPECT_FALSE(lock.show({}));
    drive.wait(50);
    drive.tap(lock.exitButton());
    drive.wait(300);
    EXPECT_FALSE(lock.isOpen());
    EXPECT_EQ(printed, std::vector<std::string>{misc::ParentLock::noFunctionMessage});
}

TEST_F(MenusTest, GateWhosePanelWasRemovedOpensAgain)
{
    launchToHome();
    misc::ParentLock lock(app->common());
    int calls = 0;
    ASSERT_TRUE(lock.show({.groupToInsert = &home()->view(), .returnFunc = [&](bool) { ++calls; }}));
    // The panel goes without the lock's own exit being used. The lock must then count as closed,
    // call nothing back and accept a new show; an open one would refuse it.
    app->common().cleanUpDisplayObjects(lock.panel());
    EXPECT_FALSE(lock.isOpen());
    drive.wait(500);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(lock.show({.groupToInsert = &home()->view(), .returnFunc = [&](bool) { ++calls; }}));
    drive.wait(50);
    drive.tap(lock.exitButton());
    drive.wait(300);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tam::navigation::test

namespace tam::navigation::test {
namespace {

TEST(GateDigits, TheSameSeedAndTouchesGiveTheSameDigits)
{
    // One list for each of two apps, run one after the other with the same touches; a draw that
    // took in the clock or leftover state could make them differ.
    std::vector<std::optional<int>> named[2];
    for (auto& list : named) {
        MenusApp m;
        m.launchToHome();
        for (int round = 0; round < 4; ++round) {
            m.openGate();
            list.push_back(m.gate().namedDigit());
            m.drive.tap(m.gate().exitButton());
            m.drive.wait(300);
        }
    }
    EXPECT_EQ(named[0], named[1]);
    // And the gate does not name the same digit every time.
    EXPECT_NE(std::set<std::optional<int>>(named[0].begin(), named[0].end()).size(), 1U);
}

}  // namespace
}  // namespace tam::navigation::test
