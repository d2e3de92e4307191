#pragma once
// A city opened through the real app on a headless engine, and a hand that
// places its steps by touches and taps the traffic light, for the tests of
// the level's own rules.

#include <string>

#include "level_life.hpp"
#include "levels/city/city_scene.hpp"

namespace tam::levels::city::test {

class CityLife : public levels::test::LevelLife {
protected:
    explicit CityLife(engine::ScreenMetrics screen = {});
    // A shown piece of the name that is still to be placed; null: none.
    engine::Object* due(const std::string& name) { return dueInView(name); }
    // Where a child would put the piece: houses above their rows, the
    // children on their seats, the head on its pole, vehicles over the road.
    engine::Vec2 spotFor(const std::string& name);
    // Places the pieces of the step now due.
    void placeDue();
    // Places every step until `name` heads the order and is shown.
    void playUntil(const std::string& name);
    // A tap on the traffic light, where nothing stands before it.
    void tapLight() { LevelLife::tapLight(*scene->light().group); }
    // Rides until the next vehicle is shown and lies still.
    void rideUntilDue() { LevelLife::rideUntilDue(*scene->light().group, scene->drive()); }
    // The same, then drops it on the road.
    void rideAndPlace();
    // Runs until the street stands again.
    void waitForStop()
    {
        waitFor([&] { return scene->drive().machine().state() == DriveState::stop; }, 4000);
    }

    CityScene* scene = nullptr;
};

}  // namespace tam::levels::city::test
