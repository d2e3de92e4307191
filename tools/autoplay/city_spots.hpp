#pragma once
// Where a child puts each of the city's pieces: the sun high on the right,
// the houses above their rows, Tavo and Mip on their seats, the light's head
// on its pole, a vehicle over the road. The stand-in child, the window plan
// and the level's tests all drop them here.

#include <string>

#include "engine/engine.hpp"
#include "levels/city/city_scene.hpp"

namespace tam::autoplay {

// Given a generator, a loose drop lands a little off its spot, as a hand's
// would; the seats and the pole are exact.
engine::Vec2 cityDropSpot(const toolkit::Metrics& m, levels::city::CityScene& scene, const std::string& name,
                          engine::Random* jitter = nullptr);

}  // namespace tam::autoplay
