#pragma once
// The outlines of the bedroom's bodies: seven toys and the two children. The
// jack-in-the-box has none; its body is the box of its closed figure.
// Vertices are about each object's origin, as it shows on the screen: the
// duck's origin is its bottom edge, the drum's a quarter down its picture.

#include "engine/object.hpp"
#include "levels/frame/shapes.hpp"

namespace tam::levels::bedroom {

const ShapeTable& bedroomShapes();

// The fixtures of one body, laid on the object's picture.
std::vector<engine::FixtureParams> bodyAboutOrigin(const engine::Object& obj, std::string_view name,
                                                   engine::CollisionFilter filter);

}  // namespace tam::levels::bedroom
