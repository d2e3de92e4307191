/*
 * Checks the order of scene events during changes, which scenes survive removal, and who hears a
 * finger that was down when the scene changed. Scenes are registered as factories and write their
 * events to a log shared with the test, so one list shows how the events of two or three scenes
 * interleave. gotoScene raises the first events before it returns, and engine steps then carry the
 * effect to its end. The tests therefore step once to settle a starting scene before they clear
 * the log or look at the next change.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"

namespace tam::engine {
namespace {

struct LoggingScene : Scene {
    LoggingScene(std::vector<std::string>& log, std::string tag) : log_(&log), tag_(std::move(tag)) {}
    void create() override { log_->push_back(tag_ + " create"); }
    void show(Phase p) override { log_->push_back(tag_ + (p == Phase::will ? " show will" : " show did")); }
    void hide(Phase p) override { log_->push_back(tag_ + (p == Phase::will ? " hide will" : " hide did")); }
    void destroy() override { log_->push_back(tag_ + " destroy"); }
    std::vector<std::string>* log_;
    std::string tag_;
};

struct SceneFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine, whose scenes log their destroy
    Engine engine{EngineOptions{}};
    SceneFixture()
    {
        for (const char* name : {"a", "b", "c"}) {
            // The factory runs later, when the scene is first needed, so name is captured by
            // value: the loop variable is gone by then, while the string literal it points to
            // remains.
            engine.scenes().add(name, [this, name] { return std::make_unique<LoggingScene>(log, name); });
        }
    }
};

TEST_F(SceneFixture, ACrossFadeRunsItsEventsInOrderOverItsTime)
{
    engine.scenes().gotoScene("a", SceneEffect::none, 0);
    engine.step();
    log.clear();
    engine.scenes().gotoScene("b", SceneEffect::crossFade, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"b create", "a hide will", "b show will"}));
    engine.step();
    engine.step();
    EXPECT_TRUE(engine.scenes().changing());
    // A frame is 33.3 ms, so two steps are 66.7 of the 100 ms and the new scene is 2/3 opaque. The
    // third step reaches the full time and ends the change.
    EXPECT_NEAR(engine.scenes().get("b")->view().alpha, 2.0 / 3, 1e-5);
    engine.step();
    EXPECT_FALSE(engine.scenes().changing());
    EXPECT_EQ(log.back(), "b show did");
    EXPECT_FALSE(engine.scenes().get("a")->view().isVisible);
    EXPECT_EQ(engine.scenes().previous(), "a");
}

TEST_F(SceneFixture, AChangeDuringAnotherFinishesTheFirstWithAllItsEvents)
{
    engine.scenes().gotoScene("a", SceneEffect::none, 0);
    engine.step();
    engine.scenes().gotoScene("b", SceneEffect::fade, 1000);
    log.clear();
    engine.scenes().gotoScene("c", SceneEffect::fade, 1000);
    // The second call first closes the running change, so a and b get their did events at once
    // although the 1000 ms fade has hardly begun. Only then is c created and b told to hide.
    EXPECT_EQ(log, (std::vector<std::string>{"a hide did", "b show did", "c create", "b hide will", "c show will"}));
}

TEST_F(SceneFixture, RemovingHiddenScenesKeepsTheCurrentOne)
{
    engine.scenes().gotoScene("a", SceneEffect::none, 0);
    engine.step();
    engine.scenes().gotoScene("b", SceneEffect::none, 0);
    engine.step();
    engine.scenes().removeScene("b");  // showing: kept
    engine.scenes().removeHidden();
    EXPECT_EQ(engine.scenes().get("a"), nullptr);
    EXPECT_NE(engine.scenes().get("b"), nullptr);
    EXPECT_EQ(log.back(), "a destroy");
    engine.scenes().gotoScene("a", SceneEffect::none, 0);  // created afresh
    // The create is followed by b's hide will and a's show will, which makes it third from the
    // end. The did events are not there yet, as no step has run since the call.
    EXPECT_EQ(log[log.size() - 3], "a create");
}

// A finger that was down when a scene came owns nothing in it: its moves,
// its release and its tap reach nothing there. When an object of the scene
// it began in held it, that object still hears it to the end.
TEST(SceneTouches, AFingerDownBeforeASceneCameOwnsNothingInIt)
{
    for (const bool held : {false, true}) {
        std::vector<std::string> log;
        std::vector<std::string> seen;
        Engine engine{EngineOptions{}};
        for (const char* name : {"a", "b"}) {
            engine.scenes().add(name, [&log, name] { return std::make_unique<LoggingScene>(log, name); });
        }
        const auto button = [&](const std::string& name) {
            auto& r = engine.scenes().get(name)->view().add<Rect>(100.0F, 100.0F);
            r.setPosition(100, 100);
            // The name is copied because the parameter refers to a temporary string that ends with
            // the call to button, while the handler lives on with the rectangle.
            r.onTouch = [&, name, target = &r](const TouchEvent& e) {
                seen.push_back(name + ":" + std::to_string(static_cast<int>(e.phase)));
                if (held && e.phase == TouchPhase::began) {
                    engine.touches().setFocus(*target, e.id);
                }
                return true;
            };
            r.onTap = [&, name](const TapEvent&) {
                seen.push_back(name + ":tap");
                return true;
            };
        };
        const auto finger = [&](TouchPhase phase, int id, float x) {
            engine.touch(phase, id, {x, 100});
            engine.step();
        };
        engine.scenes().gotoScene("a", SceneEffect::none, 0);
        engine.step();
        button("a");
        finger(TouchPhase::began, 1, 100);
        engine.scenes().gotoScene("b", SceneEffect::crossFade, 100);
        button("b");
        for (int i = 0; i < 4; ++i) {
            engine.step();
        }
        ASSERT_EQ(engine.scenes().current(), "b");
        finger(TouchPhase::moved, 1, 104);
        finger(TouchPhase::ended, 1, 100);
        // The numbers are phases: 0 began, 1 moved, 2 ended. Both buttons lie at the same place,
        // so the finger is over b's when it moves and lifts, yet b logs nothing. Even a held
        // finger brings a no tap.
        const std::vector<std::string> before =
            held ? std::vector<std::string>{"a:0", "a:1", "a:2"} : std::vector<std::string>{"a:0"};
        EXPECT_EQ(seen, before) << (held ? "held" : "not held");
        // A finger that comes down in the new scene owns it.
        finger(TouchPhase::began, 2, 100);
        finger(TouchPhase::ended, 2, 100);
        EXPECT_EQ(std::vector<std::string>(seen.begin() + static_cast<std::ptrdiff_t>(before.size()), seen.end()),
                  (std::vector<std::string>{"b:0", "b:2", "b:tap"}));
    }
}

}  // namespace
}  // namespace tam::engine
