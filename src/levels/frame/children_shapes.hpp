#pragma once
// The outlines of the standing children, Tavo and Mip, about the centre of
// their figure groups. Head, arms and body are the same in every level; a
// level gives only the feet, cut to the ground its children stand on.

#include <vector>

#include "levels/frame/shapes.hpp"

namespace tam::levels {

// The standing boy, "boy": the feet given, then the six polygons above them.
ShapeBody standingBoy(std::vector<float> feet);
// The standing girl, "girl": the feet given, then the three polygons above them.
ShapeBody standingGirl(std::vector<float> feet);

}  // namespace tam::levels
