#pragma once
// A river opened through the real app on a headless engine, and a hand that
// places its pieces by touches, seats the children and sends the boat on its
// trips, for the tests of the level's own rules.

#include <string>

#include "level_life.hpp"
#include "levels/river/river_scene.hpp"

namespace tam::levels::river::test {

class RiverLife : public levels::test::LevelLife {
protected:
    explicit RiverLife(engine::ScreenMetrics screen = {});
    [[nodiscard]] std::string head() const
    {
        return scene->orderTable().empty() ? std::string() : scene->orderTable().front();
    }
    // The piece of the head's name now shown and not yet placed, if any.
    engine::Object* due();
    // Places the due piece where a child would.
    void placeDue();
    // The opening, up to both children seated and the boat glowing.
    void seatChildren();
    // A tap low on the hull.
    void tapFront();
    // Trips and placements until `name` heads the order and is shown.
    void playUntil(const std::string& name);
    // Puts the umbrella into the boat, once it lies on the bank in view.
    void shelter();

    RiverScene* scene = nullptr;
};

}  // namespace tam::levels::river::test
