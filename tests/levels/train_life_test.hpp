#pragma once
// A train opened through the real app on a headless engine, and a hand that
// places its steps by touches and taps the traffic light, for the tests of
// the level's own rules.

#include <optional>
#include <string>

#include "level_life.hpp"
#include "levels/train/train_scene.hpp"

namespace tam::levels::train::test {

class TrainLife : public levels::test::LevelLife {
protected:
    TrainLife();
    // A shown piece of the name that is still to be placed; null: none.
    engine::Object* due(const std::string& name) { return dueInView(name); }
    // Where a child would put the piece: the girl, the dog and the horse in
    // the wagons of slots 1, 2 and 3, the boy and the cow on the grass.
    engine::Vec2 spotFor(engine::Object& piece, const std::string& name);
    // Places the pieces of the step now due.
    void placeDue();
    // Places every step until `name` heads the order and is shown.
    void playUntil(const std::string& name);
    // A tap on the traffic light: its head, or the pole where nothing stands
    // before it (the locomotive, a seated horse).
    void tapLight() { LevelLife::tapLight(*scene->pole()); }
    // Rides until the head is shown, then places it.
    void rideAndPlace();
    // A point within `reach` of the sails' hub where a finger reaches them,
    // searched from the hub out; none when all of it is covered.
    std::optional<engine::Vec2> onHub(float reach = 80);

    TrainScene* scene = nullptr;
};

}  // namespace tam::levels::train::test
