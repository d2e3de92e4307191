#pragma once
// The outlines of the beach's pieces whose bodies follow their pictures.

#include "levels/frame/shapes.hpp"

namespace tam::levels::beach {

const ShapeTable& beachShapes();

}  // namespace tam::levels::beach
