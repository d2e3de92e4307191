#pragma once
// A beach opened through the real app on a headless engine, and a hand that
// places its steps by touches, for the tests of each piece's life.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app.hpp"
#include "levels/beach/beach_scene.hpp"

namespace tam::levels::beach::test {

struct Spot {
    float x;
    float y;
};

class BeachLife : public ::testing::Test {
protected:
    BeachLife();
    ~BeachLife() override;
    BeachLife(const BeachLife&) = delete;
    BeachLife& operator=(const BeachLife&) = delete;
    BeachLife(BeachLife&&) = delete;
    BeachLife& operator=(BeachLife&&) = delete;

    [[nodiscard]] const Pieces& p() const { return scene->pieces(); }
    toolkit::SceneObject* fields(engine::Object* obj) { return app.common().objects().find(obj); }
    [[nodiscard]] bool placed(engine::Object* obj)
    {
        auto* f = fields(obj);
        return f != nullptr && f->corrPos.value_or(false);
    }
    // Presses at `from`, moves to `to` in ten frames, holds `holdMs` and lets go.
    void drag(engine::Vec2 from, engine::Vec2 to, double holdMs = 600);
    // Drags the piece so that its position (not the finger) ends at `to`.
    void dragPiece(engine::Object& piece, engine::Vec2 to, engine::Vec2 grip = {});
    void tap(engine::Vec2 at);
    // Places every step before `name` where a child would, and waits until
    // `name` is revealed.
    void playUntil(const std::string& name);
    // Places the pieces of the step now due; `spot` overrides where.
    void placeDue(std::optional<Spot> spot = {});
    bool waitFor(const std::function<bool()>& test, double maxMs);

    std::filesystem::path docs;
    engine::Engine engine;
    App app;
    BeachScene* scene = nullptr;
    double shownAt = 0;  // ms of the level's first show
};

}  // namespace tam::levels::beach::test
