#pragma once
// A jungle opened through the real app on a headless engine, and a hand that
// places its steps by touches and drives the jeep, for the tests of the
// level's own rules.

#include <optional>
#include <string>

#include "level_life.hpp"
#include "levels/jungle/jungle_scene.hpp"

namespace tam::levels::jungle::test {

class JungleLife : public levels::test::LevelLife {
protected:
    JungleLife();
    void tapJeep();
    // Places the pieces of the step now due where a child would.
    void placeDue();
    // Places every step until `name` heads the order and is shown.
    void playUntil(const std::string& name);
    // The opening, up to both children seated in the jeep.
    void seatChildren();

    JungleScene* scene = nullptr;
};

}  // namespace tam::levels::jungle::test
