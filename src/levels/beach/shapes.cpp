#include "levels/beach/shapes.hpp"

namespace tam::levels::beach {

const ShapeTable& beachShapes()
{
    static const ShapeTable table{
        {.name = "umbrella",
         .density = 2,
         .friction = 0,
         .bounce = 0,
         .polygons = {{-165, -40, -120, -110, -50, -143, 50, -143, 120, -110, 162, -40, 80, -30, -80, -30},
                      {-8, -30, 4, -30, 4, 140, -8, 140},
                      {-40, 110, 30, 110, 30, 140, -40, 140}}},
        {.name = "boy",
         .density = 2,
         .friction = 0.5F,
         .bounce = 0,
         .polygons = {{-32, 85, 31, 87.5F, 51.5F, 135, -58, 135},
                      {30.5F, 71, -32, 85, -32.5F, 68, -32, -9.5F, 29.5F, -9, 58, 57},
                      {29.5F, -9, -32, -9.5F, -50, -102, 22.5F, -117.5F, 44.5F, -103.5F, 58, -55.5F},
                      {-32, -9.5F, -32.5F, 68, -58, 55.5F},
                      {-50, -102, -32, -9.5F, -60, -59},
                      {22.5F, -117.5F, -50, -102, -28.5F, -121.5F, -2.5F, -126.5F},
                      {-32, 85, 30.5F, 71, 31, 87.5F}}},
        {.name = "girl",
         .density = 2,
         .friction = 0.5F,
         .bounce = 0,
         .polygons = {{-39, 58, 47.5F, 55, 36, 137, -30, 137},
                      {-55, 7, 55.5F, -92.5F, 74.5F, -45, 67.5F, -4.5F, 47.5F, 55, -39, 58, -66.5F, 40},
                      {55.5F, -92.5F, -55, 7, -76.5F, -40.5F, -58, -91, -1, -127},
                      {47.5F, 55, 67.5F, -4.5F, 74, 42}}},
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
