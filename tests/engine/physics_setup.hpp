#pragma once
// A headless engine, and a few shortcuts for building physics scenes.

#include <memory>

#include "engine/engine.hpp"

namespace tam::engine::test {

struct PhysicsWorld {
    Engine engine{EngineOptions{}};
    Physics& physics = engine.physics();

    std::shared_ptr<Rect> rect(float w, float h, float x, float y)
    {
        auto r = engine.newRect(w, h);
        r->setPosition(x, y);
        engine.stage().insert(r);
        return r;
    }
    // A static floor whose top lies at y.
    std::shared_ptr<Rect> floor(float top = 300, BodyParams params = {.type = BodyType::staticBody})
    {
        auto r = rect(800, 20, 400, top + 10);
        physics.addBody(*r, std::move(params));
        return r;
    }
    void run(double seconds) { engine.run(seconds * 1000); }
};

}  // namespace tam::engine::test
