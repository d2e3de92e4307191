#include "levels/playground/shapes.hpp"

#include <variant>

namespace tam::levels::playground {

const ShapeTable& playgroundShapes()
{
    static const ShapeTable table{
        {.name = "boy",
         .density = 2,
         .friction = 0.5F,
         .bounce = 0,
         .polygons = {{-32, 85, 31, 87.5F, 51.5F, 118, 48, 125, -54, 125, -58, 118},
                      {30.5F, 71, -32, 85, -32.5F, 68, -32, -9.5F, 29.5F, -9, 58, 57},
                      {29.5F, -9, -32, -9.5F, -50, -102, 22.5F, -117.5F, 44.5F, -103.5F, 58, -55.5F},
                      {-32, -9.5F, -32.5F, 68, -60, 55.5F},
                      {-50, -102, -32, -9.5F, -60, -59},
                      {22.5F, -117.5F, -50, -102, -28.5F, -121.5F, -2.5F, -126.5F},
                      {-32, 85, 30.5F, 71, 31, 87.5F}}},
        {.name = "girl",
         .density = 2,
         .friction = 0.5F,
         .bounce = 0,
         .polygons = {{-39, 58, 47.5F, 55, 36, 122.5F, -30, 122.5F},
                      {-55, 7, 55.5F, -92.5F, 74.5F, -45, 67.5F, -4.5F, 47.5F, 55, -39, 58, -66.5F, 40},
                      {55.5F, -92.5F, -55, 7, -76.5F, -40.5F, -58, -91, -1, -127},
                      {47.5F, 55, 67.5F, -4.5F, 74, 42}}},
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
    auto fixtures = physicsData(playgroundShapes(), filter).get(name);
    const engine::Bounds b = obj.localBounds();
    const float cx = b.empty() ? 0 : (b.xMin + b.xMax) / 2;
    const float cy = b.empty() ? 0 : (b.yMin + b.yMax) / 2;
    for (auto& f : fixtures) {
        if (auto* poly = std::get_if<engine::Polygon>(&f.shape)) {
            for (std::size_t k = 0; k + 1 < poly->vertices.size(); k += 2) {
                poly->vertices[k] -= cx;
                poly->vertices[k + 1] -= cy;
            }
        }
    }
    return fixtures;
}

}  // namespace tam::levels::playground
