/*
 * Sends fingers through the engine to overlapping or separate rectangles and checks who is offered
 * the touch, in which order, and when a tap results. The rectangles log their name and phase
 * number, and their return value says whether they take the touch or let it go on to the next
 * candidate. A finger is known by its id from began to ended, so a test must reuse the id to
 * continue the same touch.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"

namespace tam::engine {
namespace {

// A stage with named rectangles that log who was offered what.
struct TouchFixture : ::testing::Test {
    Engine engine{EngineOptions{}};
    std::vector<std::string> log;

    Rect& rect(Group& parent, const std::string& name, float x, float y, bool takes)
    {
        auto& r = parent.add<Rect>(100.0F, 100.0F);
        r.setPosition(x, y);
        r.onTouch = [this, name, takes](const TouchEvent& e) {
            log.push_back(name + ":" + std::to_string(static_cast<int>(e.phase)));
            return takes;
        };
        return r;
    }
    void finger(TouchPhase phase, int id, float x, float y)
    {
        engine.touch(phase, id, {x, y});
        engine.step();
    }
};

TEST_F(TouchFixture, HitObjectsThenAncestorsEachOnceTopDown)
{
    auto& g = engine.stage().add<Group>();
    g.onTouch = [this](const TouchEvent&) {
        log.emplace_back("group");
        return false;
    };
    rect(g, "low", 100, 100, false);
    rect(g, "high", 120, 100, false);
    finger(TouchPhase::began, 1, 110, 100);
    // At x 110 the finger is over both low (50..150) and high (70..170), and high was added last,
    // so it comes first. The group follows its first hit child and is not asked again after low.
    EXPECT_EQ(log, (std::vector<std::string>{"high:0", "group", "low:0"}));
}

TEST_F(TouchFixture, HiddenAndTransparentObjectsAreSkippedUnlessHitTestable)
{
    auto& g = engine.stage().add<Group>();
    auto& a = rect(g, "a", 100, 100, true);
    auto& b = rect(g, "b", 100, 100, true);
    b.isVisible = false;
    finger(TouchPhase::began, 1, 100, 100);
    finger(TouchPhase::ended, 1, 100, 100);
    b.isHitTestable = true;
    finger(TouchPhase::began, 2, 100, 100);
    finger(TouchPhase::ended, 2, 100, 100);
    g.alpha = 0;  // never under a transparent ancestor
    a.isHitTestable = true;
    // Nothing is logged for finger 3: being hit-testable rescues an object from its own
    // invisibility, but not from its group's alpha of 0.
    finger(TouchPhase::began, 3, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "a:2", "b:0", "b:2"}));
}

TEST_F(TouchFixture, FocusHoldsPerFingerAndEndsWhenItLifts)
{
    auto& a = rect(engine.stage(), "a", 100, 100, true);
    rect(engine.stage(), "b", 400, 100, true);
    a.onTouch = [&](const TouchEvent& e) {
        log.push_back("a:" + std::to_string(static_cast<int>(e.phase)));
        if (e.phase == TouchPhase::began) {
            engine.touches().setFocus(a, e.id);
        }
        return true;
    };
    finger(TouchPhase::began, 1, 100, 100);
    finger(TouchPhase::began, 2, 400, 100);  // a second finger on b
    finger(TouchPhase::moved, 1, 400, 100);  // finger 1 over b still goes to a
    finger(TouchPhase::ended, 1, 400, 100);
    EXPECT_EQ(engine.touches().focus(1), nullptr);
    // Lifting finger 1 clears only its own focus. Finger 2 never had one, so it still goes to
    // whatever lies beneath it, here b.
    finger(TouchPhase::moved, 2, 410, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0", "a:1", "a:2", "b:1"}));
}

TEST_F(TouchFixture, AHandlerMayRemoveItselfAndItsAncestors)
{
    auto& g = engine.stage().add<Group>();
    auto& r = rect(g, "r", 100, 100, false);
    Handle<Group> hg = g.handleAs<Group>();
    r.onTouch = [&](const TouchEvent&) {
        // The group owns the rectangle whose handler is running, so both leave the tree in
        // mid-delivery. Returning false makes the delivery go on, and the group that would be next
        // has gone.
        hg->removeSelf();
        return false;
    };
    finger(TouchPhase::began, 1, 100, 100);
    EXPECT_FALSE(hg);
    EXPECT_EQ(engine.stage().numChildren(), 1U);  // the scene layer only
}

TEST_F(TouchFixture, TapIsAReleaseNearTheStartAndLostFocusCancels)
{
    auto& a = rect(engine.stage(), "a", 100, 100, true);
    int taps = 0;
    a.onTap = [&](const TapEvent&) { return ++taps > 0; };
    a.onTouch = [&](const TouchEvent& e) {
        log.push_back("a:" + std::to_string(static_cast<int>(e.phase)));
        engine.touches().setFocus(a, e.id);
        return true;
    };
    finger(TouchPhase::began, 1, 100, 100);
    finger(TouchPhase::ended, 1, 105, 100);
    finger(TouchPhase::began, 1, 100, 100);
    // At x 140 the finger is still on the rectangle, which ends at 150, so it is the 40 units of
    // travel that rule out the tap. The 5 units before were near enough.
    finger(TouchPhase::ended, 1, 140, 100);  // a drag, not a tap
    EXPECT_EQ(taps, 1);
    finger(TouchPhase::began, 2, 100, 100);
    engine.focusLost();
    engine.step();
    EXPECT_EQ(log.back(), "a:3");
    EXPECT_EQ(engine.touches().fingersDown(), 0U);
}

TEST_F(TouchFixture, FingersThatComeDownDuringASceneChangeReachNothing)
{
    rect(engine.stage(), "a", 100, 100, true);
    engine.touches().setBlocked(true);
    finger(TouchPhase::began, 1, 100, 100);
    engine.touches().setBlocked(false);
    // Unblocking does not bring the finger back: it came down while blocked, so its move and
    // release are ignored too, though it is right over the rectangle.
    finger(TouchPhase::moved, 1, 100, 100);
    finger(TouchPhase::ended, 1, 100, 100);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace tam::engine
