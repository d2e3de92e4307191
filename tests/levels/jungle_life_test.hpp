#pragma once
// A jungle opened through the real app on a headless engine, and a hand that
// places its steps by touches and drives the jeep, for the tests of the
// level's own rules.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app.hpp"
#include "levels/jungle/jungle_scene.hpp"

namespace tam::levels::jungle::test {

class JungleLife : public ::testing::Test {
protected:
    JungleLife();
    ~JungleLife() override;
    JungleLife(const JungleLife&) = delete;
    JungleLife& operator=(const JungleLife&) = delete;
    JungleLife(JungleLife&&) = delete;
    JungleLife& operator=(JungleLife&&) = delete;

    toolkit::SceneObject* fields(const engine::Object* obj) { return app.common().objects().find(obj); }
    [[nodiscard]] bool placed(const engine::Object* obj)
    {
        const auto* f = fields(obj);
        return f != nullptr && f->corrPos.value_or(false);
    }
    [[nodiscard]] std::string head() const
    {
        return scene->orderTable().empty() ? std::string() : scene->orderTable().front();
    }
    [[nodiscard]] int index(const engine::Object* obj) const
    {
        return obj == nullptr ? -1 : static_cast<int>(scene->view().indexOf(*obj));
    }
    // Presses at `from`, moves to `to` in ten frames, holds and lets go.
    void drag(engine::Vec2 from, engine::Vec2 to, double holdMs = 600);
    // Drags the piece from a point where it takes a touch so that its
    // position ends at `to`, correcting once for the joint's lag.
    void dragPiece(engine::Object& piece, engine::Vec2 to);
    // A point where a finger reaches the piece itself.
    std::optional<engine::Vec2> gripOn(engine::Object& piece);
    void tap(engine::Vec2 at);
    void tapJeep();
    // The object whose touch handler a finger at this point reaches first.
    engine::Object* listenerAt(engine::Vec2 at);
    // Places the pieces of the step now due where a child would.
    void placeDue();
    // Places every step until `name` heads the order and is shown.
    void playUntil(const std::string& name);
    // The opening, up to both children seated in the jeep.
    void seatChildren();
    bool waitFor(const std::function<bool()>& test, double maxMs);

    std::filesystem::path docs;
    engine::Engine engine;
    App app;
    JungleScene* scene = nullptr;
};

}  // namespace tam::levels::jungle::test
