#pragma once
// The outlines of the playground's bodies: the standing and seated children
// and the slide. Vertices are about each object's origin, as it shows on the
// screen; bodiesAboutOrigin() lays them on an object's picture.

#include "engine/object.hpp"
#include "levels/frame/shapes.hpp"

namespace tam::levels::playground {

const ShapeTable& playgroundShapes();

// The fixtures of one body, moved so that they stand about the object's
// origin (the physics lays shapes about the picture's centre).
std::vector<engine::FixtureParams> bodyAboutOrigin(const engine::Object& obj, std::string_view name,
                                                   engine::CollisionFilter filter);

}  // namespace tam::levels::playground
