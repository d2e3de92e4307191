#include "levels/playground/shapes.hpp"

#include "levels/frame/children_shapes.hpp"

namespace tam::levels::playground {

const ShapeTable& playgroundShapes()
{
    static const ShapeTable table{
        // The children, their feet ending a little higher, the soles' corners cut.
        standingBoy({-32, 85, 31, 87.5F, 51.5F, 118, 48, 125, -54, 125, -58, 118}),
        standingGirl({-39, 58, 47.5F, 55, 36, 122.5F, -30, 122.5F}),
        // Mirrored on the slide: the legs point down the chute, to the left.
        {.name = "boySlide",
         .density = 2,
         .friction = 0.2F,
         .bounce = 0,
         .polygons = {{-20, 77.5F, -51, 70, -51, 52, -20, 48, 0, 60},
                      {-30, -108, 0, -126.5F, 40, -122, 63, -95, 60, -50, 36, -20, -16, -20, -34, -60},
                      {-16, -20, 36, -20, 30, 77.5F, -20, 77.5F}}},
        {.name = "girlSlide",
         .density = 2,
         .friction = 0.2F,
         .bounce = 0,
         .polygons = {{-60, -40, -20, -118, 30, -123, 70, -95, 20, -10},
                      {-91.5F, -70, -60, -100, -20, -118, -60, -40, -85, -40},
                      {70, -95, 83, -70, 78, -40, 45, -10, 20, -10, 50, -60},
                      {-30, -10, 35, -10, 30, 67.5F, -30, 67.5F},
                      {-70, 40, -30, 35, -30, 67.5F, -70, 62}}},
        {.name = "boySwing",
         .density = 2,
         .friction = 0.2F,
         .bounce = 0,
         .polygons = {{-55.17F, -103.83F, 35.5F, -103.83F, 35.5F, 76.67F, -55.17F, 76.67F}}},
        {.name = "girlSwing",
         .density = 2,
         .friction = 0.2F,
         .bounce = 0,
         .polygons = {{-37, -109.17F, 39.17F, -109.17F, 39.17F, 67.17F, -37, 67.17F}}},
        // The slide's foot, the joint from the chute to it, the platform and
        // the chute; only the foot holds a sliding child back.
        {.name = "slide",
         .density = 2,
         .friction = 2.5F,
         .bounce = 0,
         .polygons = {{-140.5F, 78, -111.5F, 87.5F, -176, 87.5F, -176, 71.5F},
                      {-115.5F, 70.5F, -111.5F, 87.5F, -140.5F, 78},
                      {33, -75.5F, 93, -75.5F, 93, -61, 33, -61},
                      {33, -75.5F, 40, -66, -108, 79, -115.5F, 70.5F}},
         .frictions = {2.5F, 0, 0, 0}},
    };
    return table;
}

std::vector<engine::FixtureParams> bodyAboutOrigin(const engine::Object& obj, std::string_view name,
                                                   engine::CollisionFilter filter)
{
    return levels::bodyAboutOrigin(playgroundShapes(), obj, name, filter);
}

}  // namespace tam::levels::playground
