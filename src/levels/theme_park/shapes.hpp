#pragma once
// The outlines of the theme park's bodies, and the coaster's track.

#include <array>

#include "levels/frame/shapes.hpp"

namespace tam::levels::theme_park {

const ShapeTable& themeParkShapes();

// One frame of a car: a point of the background picture (pixels from its
// top-left corner, y down) and the car's rotation there.
struct TrackPoint {
    float x = 0;
    float y = 0;
    float rotation = 0;
};

// Both cars ride the same course, car 2 this many frames behind car 1, and
// rest out of the picture between rides.
struct Coaster {
    static constexpr int rideLength = 202;
    static constexpr int carGap = 29;
    static constexpr int restFrames = 70;
    static constexpr int length = rideLength + carGap + restFrames + 1;  // 302 frames a cycle
    static constexpr TrackPoint waitPoint{-74, 223, -16};                // left of the picture
    static constexpr TrackPoint exitPoint{848, 349, 0};                  // right of it
};
using Track = std::array<TrackPoint, Coaster::length>;

// The ride's frames, the first of them at index 0.
const std::array<TrackPoint, Coaster::rideLength>& coasterRide();
// Where car 1 and car 2 stand at each frame of a cycle.
const Track& coast1();
const Track& coast2();

}  // namespace tam::levels::theme_park
