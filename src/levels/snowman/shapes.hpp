#pragma once
// The snowman's body outlines: the three snowballs, the buttons, the two
// children, the hill and the sledge. The hill's vertices are written about
// the point (392, 70) of the ground group; the level lays them where that
// point falls on the group's body.

#include "levels/frame/shapes.hpp"

namespace tam::levels::snowman {

const ShapeTable& snowmanShapes();

// Where the hill's vertices are written about, in the ground group.
inline constexpr engine::Vec2 hillOrigin{392, 70};

}  // namespace tam::levels::snowman
