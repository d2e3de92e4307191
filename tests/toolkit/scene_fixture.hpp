#pragma once
// A headless engine with the sound manager and the toolkit, pieces on the
// stage that drag through the real registry, and fingers that go through the
// engine's touch routing one frame at a time.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "sound/sounds.hpp"
#include "toolkit/common.hpp"

namespace tam::toolkit::test {

class SceneTest : public ::testing::Test {
protected:
    explicit SceneTest(engine::ScreenMetrics screen = {})
        : engine({.assets = TAM_ASSET_DIR, .screen = screen}),
          sounds(engine),
          improved(engine),
          common(engine, sounds, improved)
    {
        common.mOut.sink = [this](const std::string& line) { printed.push_back(line); };
    }

    // A 100 x 100 rectangle on the stage, with a body or without.
    engine::Rect& piece(float x, float y, bool body = true, engine::Group* group = nullptr)
    {
        auto& rect = (group != nullptr ? *group : engine.stage()).add<engine::Rect>(100.0F, 100.0F);
        rect.setPosition(x, y);
        if (body) {
            engine.physics().addBody(rect, {.gravityScale = 0});
        }
        return rect;
    }

    // Registers the piece as its own touch listener, dragging with the
    // options given and keeping each result.
    void draggable(engine::Object& obj, DragOptions options = {})
    {
        SceneObject& f = common.objects().of(obj);
        f.touch = [this, options](SceneObject& /*self*/, const engine::TouchEvent& event) {
            results.push_back(common.onTouchDrag(event, options));
            return results.back() != DropResult::refused;
        };
        common.addTouchListener(&obj);
    }

    void finger(engine::TouchPhase phase, float x, float y, int id = 1)
    {
        engine.touch(phase, id, {x, y});
        engine.step();
    }
    // Down, an optional move, and up, each in its own frame.
    void drag(engine::Vec2 from, engine::Vec2 to, int id = 1)
    {
        finger(engine::TouchPhase::began, from.x, from.y, id);
        finger(engine::TouchPhase::moved, to.x, to.y, id);
        finger(engine::TouchPhase::ended, to.x, to.y, id);
    }
    void runMs(double ms) { engine.run(ms); }
    [[nodiscard]] int last() const { return results.empty() ? 99 : results.back(); }

    engine::Engine engine;
    sound::Sounds sounds;
    ImprovedTrans improved;
    Common common;
    std::vector<int> results;
    std::vector<std::string> printed;
};

}  // namespace tam::toolkit::test
