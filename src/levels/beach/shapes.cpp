/*
 * Gives the beach's bodies their outlines: one table of named shapes, each with its density,
 * friction, bounce and one or more polygons.
 */
#include "levels/beach/shapes.hpp"

#include "levels/frame/children_shapes.hpp"

namespace tam::levels::beach {

// The table is a function-local static, built at the first call; the reference stays good until
// the program's statics are destroyed.
const ShapeTable& beachShapes()
{
    // Polygon numbers run in x, y pairs, with y growing downward. Where an outline is split in
    // two, the parts share an edge: both polygons of branch_UpLeft contain (-60, 0) and (70, 58),
    // so they meet without a gap. Move such a corner in both.
    static const ShapeTable table{
        {.name = "umbrella",
         .density = 2,
         .friction = 0,
         .bounce = 0,
         .polygons = {{-165, -40, -120, -110, -50, -143, 50, -143, 120, -110, 162, -40, 80, -30, -80, -30},
                      {-8, -30, 4, -30, 4, 140, -8, 140},
                      {-40, 110, 30, 110, 30, 140, -40, 140}}},
        // The children, down to their soles.
        standingBoy({-32, 85, 31, 87.5F, 51.5F, 135, -58, 135}),
        standingGirl({-39, 58, 47.5F, 55, 36, 137, -30, 137}),
        {.name = "branch_UpLeft",
         .density = 2,
         .friction = 1,
         .bounce = 0,
         .polygons = {{-93, -30, -50, -59, 30, -50, 88, 30, 70, 58, -60, 0}, {-60, 0, 70, 58, -20, 40}}},
        {.name = "branch_UpRight",
         .density = 2,
         .friction = 1,
         .bounce = 0,
         .polygons = {{-89, 20, -40, -40, 30, -55, 88, -30, 60, 20, -40, 52}, {60, 20, 88, -30, 88, 10, 70, 40}}},
        {.name = "branch_DownLeft",
         .density = 2,
         .friction = 1,
         .bounce = 0,
         .polygons = {{-55, -40, 0, -55, 56, -20, 40, 51, -40, 30}}},
        {.name = "branch_DownRight",
         .density = 2,
         .friction = 1,
         .bounce = 0,
         .polygons = {{-56, -57, 20, -30, 54, 40, 10, 59, -40, 0}}},
        {.name = "bucket",
         .density = 2,
         .friction = 0,
         .bounce = 0,
         .polygons = {{32.5F, 35, -10.5F, 51, -24.5F, 44, -43.5F, -8, -25.5F, -43, -8.5F, -52, 20.5F, -45, 44.5F, -13},
                      {-10.5F, 51, 32.5F, 35, 19.5F, 50}}},
    };
    return table;
}

}  // namespace tam::levels::beach
