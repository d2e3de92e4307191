#pragma once
// A snowman level opened through the real app on a headless engine, and a
// hand that places its steps by touches where a child would, for the tests
// of the level's own rules.

#include <string>

#include "level_life.hpp"
#include "levels/snowman/snowman_scene.hpp"

namespace tam::levels::snowman::test {

class SnowmanLife : public levels::test::LevelLife {
protected:
    SnowmanLife();
    [[nodiscard]] std::string head() const
    {
        return scene->orderTable().empty() ? std::string() : scene->orderTable().front();
    }
    [[nodiscard]] int index(const engine::Object* obj) const
    {
        return obj == nullptr ? -1 : static_cast<int>(scene->view().indexOf(*obj));
    }
    // The shown, unplaced piece of this drop name; null: none.
    engine::Object* due(const std::string& name);
    // Where a child puts the piece of this drop name.
    [[nodiscard]] engine::Vec2 spotFor(const std::string& name);
    // Places the piece now due and lets its glide and its advance run.
    void placeDue();
    // Places every step until `name` heads the order and is shown.
    void playUntil(const std::string& name);
    // Up to the sledge resting on the hill, ready for a ride.
    void untilSledgeRests();
    // The sequence of the snowman group's children by name.
    [[nodiscard]] std::vector<std::string> snowmanStack();

    SnowmanScene* scene = nullptr;
};

}  // namespace tam::levels::snowman::test
