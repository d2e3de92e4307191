#include "city_life_test.hpp"

namespace tam::levels::city::test {

CityLife::CityLife(engine::ScreenMetrics screen)
    : LevelLife(11, "city", 11, screen), scene(dynamic_cast<CityScene*>(level))
{
}

engine::Vec2 CityLife::spotFor(const std::string& name)
{
    const auto& m = app.common().metrics;
    if (name == "sun") {
        return {550, m.topEdge + 90};
    }
    if (name.starts_with("backBuild")) {
        return {150 + 200 * static_cast<float>(name.back() - '1'), 260};
    }
    if (name.starts_with("frontBuild")) {
        return {200 + 200 * static_cast<float>(name.back() - '1'), 290};
    }
    if (name == "girl" || name == "boy") {
        const Rider r = name == "girl" ? Rider::girl : Rider::boy;
        return scene->scooter(r).fig.group->localToContent({scene->kid(r).finalX, scene->kid(r).finalY});
    }
    if (name == "light") {
        return scene->light().group->localToContent({0, -190});
    }
    return {600, 440};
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
    rideUntilDue();
    placeDue();
}

}  // namespace tam::levels::city::test
