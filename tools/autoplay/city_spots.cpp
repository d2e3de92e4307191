/*
 * Maps a piece's name to its drop point, using fixed places for the loose pieces and the scene's
 * own groups for the seats and the pole.
 */
#include "autoplay/city_spots.hpp"

namespace tam::autoplay {

engine::Vec2 cityDropSpot(const toolkit::Metrics& m, levels::city::CityScene& scene, const std::string& name,
                          engine::Random* jitter)
{
    using levels::city::Rider;
    const auto off = [jitter](int r) { return jitter != nullptr ? static_cast<float>(jitter->between(-r, r)) : 0.F; };
    if (name == "sun") {
        return {m.halfW + 150 + off(40), m.topEdge + 90};
    }
    if (name.starts_with("backBuild")) {
        // The last character is a digit counted from 1: "backBuild2" gives 150 + 200 * 1 = 350
        // before jitter, and "frontBuild2" gives 400.
        return {150 + 200 * static_cast<float>(name.back() - '1') + off(30), 260};
    }
    if (name.starts_with("frontBuild")) {
        return {200 + 200 * static_cast<float>(name.back() - '1') + off(30), 290};
    }
    if (name == "girl" || name == "boy") {
        const Rider r = name == "girl" ? Rider::girl : Rider::boy;
        const auto& kid = scene.kid(r);
        // finalX and finalY are local to the scooter's group, so the spot follows wherever the
        // scooter stands.
        return scene.scooter(r).fig.group->localToContent({kid.finalX, kid.finalY});
    }
    if (name == "light") {
        return scene.light().group->localToContent({0, -190});
    }
    return {m.halfW + 200 + off(60), 440};  // a vehicle: anywhere over the road
}

}  // namespace tam::autoplay
