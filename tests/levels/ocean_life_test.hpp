#pragma once
// The ocean opened through the real app on a headless engine, and a hand that
// drags its pieces where a test wants them, for the tests of the level's own
// rules.

#include <string>

#include "level_life.hpp"
#include "levels/ocean/ocean_scene.hpp"

namespace tam::levels::ocean::test {

class OceanLife : public levels::test::LevelLife {
protected:
    explicit OceanLife(engine::ScreenMetrics screen = {});
    [[nodiscard]] const Pieces& p() const { return scene->pieces(); }
    [[nodiscard]] std::string head() const
    {
        return scene->orderTable().empty() ? std::string() : scene->orderTable().front();
    }
    [[nodiscard]] std::size_t index(const engine::Object* obj) const { return scene->view().indexOf(*obj); }
    // Waits until the piece is shown, then drags it from a point where it
    // takes a touch so that its position ends at `to`; `holdMs` held there.
    void place(engine::Object& piece, engine::Vec2 to, double holdMs = 600);
    // Places each step where it swims, until `name` heads the order and is shown.
    void playUntil(const std::string& name);

    OceanScene* scene = nullptr;
};

}  // namespace tam::levels::ocean::test
