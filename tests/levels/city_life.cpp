/*
 * Plays the city for its tests by placing due pieces, one or many, at spots that all come from the
 * autoplay's cityDropSpot.
 */
#include "autoplay/city_spots.hpp"
#include "city_life_test.hpp"

namespace tam::levels::city::test {

// The cast leaves scene null when the level is no CityScene.
CityLife::CityLife(engine::ScreenMetrics screen)
    : LevelLife(11, "city", 11, screen), scene(dynamic_cast<CityScene*>(level))
{
}

engine::Vec2 CityLife::spotFor(const std::string& name)
{
    return autoplay::cityDropSpot(app.common().metrics, *scene, name);
}

void CityLife::placeDue()
{
    placeDueInView([&](engine::Object& /*piece*/, const std::string& name) { return spotFor(name); });
}

void CityLife::playUntil(const std::string& name)
{
    playViewUntil(name, [&](engine::Object& /*piece*/, const std::string& n) { return spotFor(n); });
}

void CityLife::rideAndPlace()
{
    // The ride must end with a piece due, for placeDue to place.
    rideUntilDue();
    placeDue();
}

}  // namespace tam::levels::city::test
