#include "city_life_test.hpp"

namespace tam::levels::city::test {

CityLife::CityLife(engine::ScreenMetrics screen)
    : LevelLife(11, "city", 11, screen), scene(dynamic_cast<CityScene*>(level))
{
}

engine::Object* CityLife::due(const std::string& name)
{
    for (const auto& child : scene->view().children()) {
        const auto* f = fields(child.get());
        if (f != nullptr && f->myDropName == name && child->isVisible && !placed(child.get())) {
            return child.get();
        }
    }
    return nullptr;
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
    const std::string name = head();
    while (engine::Object* piece = due(name)) {
        dragPiece(*piece, spotFor(name));
        engine.run(1500);
        if (due(name) == piece) {
            return;  // missed: the caller's wait shows it
        }
    }
}

void CityLife::playUntil(const std::string& name)
{
    for (int guard = 0; guard < 20 && head() != name; ++guard) {
        const std::string now = head();
        waitFor([&] { return due(now) != nullptr; }, 4000);
        engine.run(300);
        placeDue();
        waitFor([&] { return head() != now; }, 4500);
    }
    ASSERT_EQ(head(), name);
    waitFor([&] { return due(name) != nullptr; }, 4000);
}

void CityLife::tapLight()
{
    for (float y = -190; y <= 120; y += 10) {
        const engine::Vec2 at = scene->light().group->localToContent({0, y});
        if (listenerAt(at) == scene->light().group.get()) {
            tap(at);
            return;
        }
    }
    ADD_FAILURE() << "the light is covered";
}

void CityLife::waitForStop()
{
    waitFor([&] { return scene->drive().machine().state() == DriveState::stop; }, 4000);
}

void CityLife::rideUntilDue()
{
    const std::string now = head();
    waitForStop();
    tapLight();
    ASSERT_TRUE(scene->drive().ridePending()) << now;
    ASSERT_TRUE(waitFor([&] { return head() != now && due(head()) != nullptr; }, 7500)) << now;
    waitForStop();
    engine.run(1500);  // it falls and lies still
}

void CityLife::rideAndPlace()
{
    rideUntilDue();
    placeDue();
}

}  // namespace tam::levels::city::test
