#pragma once
// The traffic light of the street levels: a pole with a glow outline, and a
// head with a green and a red lamp that the child mounts on the pole. Once
// mounted, a tap on the pole starts and stops the drive.

#include <functional>
#include <memory>

#include "levels/frame/art.hpp"
#include "levels/frame/drive.hpp"

namespace tam::levels {

struct LightHead {
    std::shared_ptr<engine::Group> group;
    std::shared_ptr<engine::Image> body;
    std::shared_ptr<engine::Image> green;  // child 2
    std::shared_ptr<engine::Image> red;    // child 3
};

struct Light {
    std::shared_ptr<engine::Group> group;  // origin at the pole's centre
    std::shared_ptr<engine::Image> pile;
    LightHead top;
    std::shared_ptr<engine::Image> outline;  // additive, dark until it glows
};

inline constexpr float lightHeadY = -180;   // the head above the pole's centre, inside its group
inline constexpr float headOnPoleY = -190;  // where a mounted head comes to rest
inline constexpr int headSlot = 1;          // the mounting glide, on the head

// The light from the shared pictures; the head on its pole when asked.
Light trafficLight(const Art& art, bool withHead);

// The loose head as a piece at (x, y) of the view: a box body that does not
// turn, and one region around the pole, from above its top down to near its
// foot.
void makeHeadPiece(toolkit::Common& common, const Light& light, float x, float y, engine::CollisionFilter filter);

// A head dropped in its region (the caller ends its drag for good) goes onto
// the pole keeping its place on screen (under the outline) and glides to its rest
// at `spd` units per 100 ms. At the glide's end the red lamp lights and
// `mounted` runs.
void mountHead(toolkit::Common& common, const Light& light, double spd, std::function<void()> mounted);

// A tap on the light once its head is on: the head says its word, and a ride
// at `stopSpeed` or faster stops with the light's first sound. True where
// the drive stands with its piece placed, for the level to start a ride.
bool tapLight(toolkit::Common& common, const engine::Group& view, const Light& light, Drive& drive, double stopSpeed);

}  // namespace tam::levels
