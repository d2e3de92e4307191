#pragma once
// The outlines of the yard's pieces whose bodies follow their pictures: the
// children, the trampoline's front ring, a flower and the watering can. Each
// is given about its object's origin (the children's and the flower's feet,
// the ring's and the can's centre).

#include "levels/frame/shapes.hpp"

namespace tam::levels::yard {

const ShapeTable& yardShapes();

}  // namespace tam::levels::yard
