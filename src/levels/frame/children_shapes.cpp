/*
 * Builds the physics outlines of the two standing children. Each function passes the given feet
 * and its own fixed polygons to one helper, which sets the name and the shared material.
 */
#include "levels/frame/children_shapes.hpp"

#include <utility>

namespace tam::levels {

namespace {

// One material for the children wherever they stand.
ShapeBody standingChild(std::string_view name, std::vector<float> feet, std::vector<std::vector<float>> above)
{
    ShapeBody body{.name = name, .density = 2, .friction = 0.5F, .bounce = 0};
    body.polygons.push_back(std::move(feet));
    for (auto& polygon : above) {
        body.polygons.push_back(std::move(polygon));
    }
    return body;
}

}  // namespace

ShapeBody standingBoy(std::vector<float> feet)
{
    // The numbers run in x, y pairs. Neighbouring polygons repeat their common corners exactly, as
    // at (-32, -9.5) and (29.5, -9), so moving a corner in one alone opens a gap or an overlap.
    return standingChild("boy", std::move(feet),
                         {{30.5F, 71, -32, 85, -32.5F, 68, -32, -9.5F, 29.5F, -9, 58, 57},
                          {29.5F, -9, -32, -9.5F, -50, -102, 22.5F, -117.5F, 44.5F, -103.5F, 58, -55.5F},
                          {-32, -9.5F, -32.5F, 68, -58, 55.5F},
                          {-50, -102, -32, -9.5F, -60, -59},
                          {22.5F, -117.5F, -50, -102, -28.5F, -121.5F, -2.5F, -126.5F},
                          {-32, 85, 30.5F, 71, 31, 87.5F}});
}

ShapeBody standingGirl(std::vector<float> feet)
{
    return standingChild("girl", std::move(feet),
                         {{-55, 7, 55.5F, -92.5F, 74.5F, -45, 67.5F, -4.5F, 47.5F, 55, -39, 58, -66.5F, 40},
                          {55.5F, -92.5F, -55, 7, -76.5F, -40.5F, -58, -91, -1, -127},
                          {47.5F, 55, 67.5F, -4.5F, 74, 42}});
}

}  // namespace tam::levels
