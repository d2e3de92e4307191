/*
 * Supplies the collision outlines and surface values from which shapeFixtures builds bodies for
 * the yard's irregular pieces. Entries are found by name: the trampoline asks for "trampoline",
 * and a child's body is rebuilt from the name kept in its phBody. Changing a name here therefore
 * means changing it there too. The dog has no entry, because its body is a box computed from its
 * bounds.
 */
#include "levels/yard/shapes.hpp"

namespace tam::levels::yard {

const ShapeTable& yardShapes()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Coordinates come in x, y pairs, and neighbouring polygons repeat shared
    // corners, leaving no gap between them. The trampoline's frictions and bounces follow the
    // order of its polygons, so all three lists must be reordered together.
    static const ShapeTable table{
        {.name = "girl",
         .density = 0.1F,
         .friction = 1,
         .bounce = 0.2F,
         .polygons = {{56, -24, 42, 125, -36, 124, -54.5F, -22}}},
        {.name = "boy",
         .density = 0.1F,
         .friction = 1,
         .bounce = 0.2F,
         .polygons = {{-48, 125, -48, -14, 47, -13, 48, 124}}},
        // A shallow sagging band along the ring's upper edge: firm outer
        // parts, a springy centre.
        {.name = "trampoline",
         .density = 1,
         .friction = 0.8F,
         .bounce = 0.5F,
         .polygons = {{-168.5F, -35.5F, -115.5F, -15.5F, -220, -17, -251, -42},
                      {223, -16, 122.5F, -15.5F, 129.5F, -30.5F, 162.5F, -36.5F, 250, -42},
                      {4.5F, -26.5F, 122.5F, -15.5F, 8, -6, -115.5F, -15.5F, -168.5F, -35.5F},
                      {122.5F, -15.5F, 4.5F, -26.5F, 129.5F, -30.5F}},
         .frictions = {0.8F, 0.8F, 0.4F, 0.4F},
         .bounces = {0.5F, 0.5F, 1, 1}},
        {.name = "flower",
         .density = 0.2F,
         .friction = 1,
         .bounce = 0,
         .polygons = {{17, -51, 5.5F, -50.5F, -5, -68, 15.5F, -73.5F, 26.5F, -64.5F},
                      {-2, -29, 5.5F, -50.5F, 4, -21, -2, -21},
                      {21.5F, -94.5F, 15.5F, -73.5F, -5, -68, -21, -73, -27, -96, -3, -112},
                      {-5, -68, 5.5F, -50.5F, -2, -29, -13.5F, -37.5F, -21, -50}}},
        {.name = "potistiri",
         .density = 0.1F,
         .friction = 1,
         .bounce = 0.2F,
         .polygons = {{-7.5F, -34, -27.5F, -31, -19.5F, -52},
                      {71.5F, -20, 54, -28, 53, -42, 78.5F, -47},
                      {20.5F, -1, -7, 51, -31, 50, -31, 41, -31, 11, -27.5F, -31, -7.5F, -34, 13.5F, -36},
                      {-7, 51, 20.5F, -1, 53, -42, 54, -28, 25, 45}}},
    };
    return table;
}

}  // namespace tam::levels::yard
