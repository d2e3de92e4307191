/*
 * Maps a piece's name to its drop point and hands that lookup to the LevelLife helpers that place
 * one step or play on to a named one. Spots on the trunk, pole, windmill or wagons are read from
 * the scene at each call, so they follow those objects. A separate search finds where the sails
 * can be touched.
 */
#include <cmath>
#include <numbers>

#include "train_life_test.hpp"

namespace tam::levels::train::test {

// The cast gives null if the level is not a TrainScene, and the methods below use scene unchecked.
TrainLife::TrainLife() : LevelLife(4, "train", 7), scene(dynamic_cast<TrainScene*>(level)) {}

engine::Vec2 TrainLife::spotFor(engine::Object& piece, const std::string& name)
{
    const auto& m = app.common().metrics;
    // With no wagon in the slot, the rider goes to the boy's grass point.
    auto seat = [&](int slot, Rider r) {
        const engine::Object* w = scene->slotWagon(slot);
        const Passenger& p = scene->rider(r);
        return w == nullptr ? engine::Vec2{300, 440} : engine::Vec2{w->x + p.fixXinVagon, w->y + p.fixYinVagon};
    };
    if (name == "sun") {
        return {550, m.topEdge + 90};
    }
    // Clouds share one name, so the address decides: cloud(1) goes left to 250.
    if (name == "cloud") {
        return {&piece == scene->cloud(1) ? 250.F : 550.F, m.topEdge + 70};
    }
    if (name == "leaf") {
        return scene->trunk()->localToContent({0, -140});
    }
    if (name.starts_with("vagon")) {
        return {250, 330};
    }
    if (name == "light") {
        return scene->pole()->localToContent({0, -190});
    }
    if (name == "elikas") {
        return scene->windmill()->localToContent({0, -215.5F});
    }
    if (name == "girl") {
        return seat(1, Rider::girl);
    }
    if (name == "dog") {
        return seat(2, Rider::dog);
    }
    if (name == "horse") {
        return seat(3, Rider::horse);
    }
    if (name == "boy") {
        return {300, 440};
    }
    if (name == "cow") {
        return {430, 330};
    }
    // Unmatched names end here too, so a new piece needs its own branch above.
    return {460, 300};  // the windmill
}

void TrainLife::placeDue()
{
    placeDueInView([&](engine::Object& piece, const std::string& name) { return spotFor(piece, name); });
}

void TrainLife::playUntil(const std::string& name)
{
    playViewUntil(name, [&](engine::Object& piece, const std::string& n) { return spotFor(piece, n); });
}

void TrainLife::rideAndPlace()
{
    rideUntilDue(*scene->pole(), scene->drive());
    placeDue();
}

std::optional<engine::Vec2> TrainLife::onHub(float reach)
{
    engine::Object* sails = scene->sails();
    const engine::Vec2 hub = sails->localToContent({0, 0});
    // Rings lie 10 apart with 12 points each; a reach of 25 stops at radius 20.
    for (float r = 0; r <= reach; r += 10) {
        for (int deg = 0; deg < 360; deg += 30) {
            const float a = static_cast<float>(deg) * std::numbers::pi_v<float> / 180;
            const engine::Vec2 p{hub.x + r * std::cos(a), hub.y + r * std::sin(a)};
            if (listenerAt(p) == sails) {
                return p;
            }
        }
    }
    return std::nullopt;
}

}  // namespace tam::levels::train::test
