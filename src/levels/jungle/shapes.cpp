/*
 * Turns a fixed table of outlines into physics fixtures. ShapeSet::get looks a name up in the
 * table that bodies() keeps, scales the matching coordinates and wraps each convex piece in
 * fixture parameters with the set's filter. The table itself stays unscaled, so sets with
 * different scales or filters can share it.
 */
#include "levels/jungle/shapes.hpp"

#include <array>
#include <initializer_list>

namespace tam::levels::jungle {

namespace {

struct Body {
    std::string_view name;
    // Each inner list is one piece, flat as x, y, x, y, so its length must be even; the boy's
    // third piece has 16 numbers for eight corners.
    std::vector<std::vector<float>> fixtures;  // convex, clockwise (y down)
};

// The children and tree 1's leaves follow their pictures' outlines; the
// leaves of tree 4 are given exactly.
const std::array<Body, 6>& bodies()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid.
    static const std::array<Body, 6> table{{
        {"girl",
         {{-40, -91, 30, -91, 60, -60, 55, -20, -50, -20, -62, -60},
          {-50, -20, 55, -20, 50, 30, -45, 30},
          {-45, 30, 50, 30, 71, 60, -72, 60},
          {-72, 60, 71, 60, 60, 91, 20, 91, -20, 91, -60, 91}}},
        {"boy",
         {{-30, -94, 25, -94, 45, -70, 45, -40, -45, -40, -45, -70},
          {-45, -40, 45, -40, 49, 0, -49, 0},
          {-49, 0, 49, 0, 45, 40, 30, 60, 0, 62, -30, 60, -45, 40, -48, 20},
          {-30, 60, 0, 62, -20, 94},
          {0, 62, 30, 60, 20, 94}}},
        {"tree1_leaf1",
         {{-10, -97, 20, -90, 0, -50},
          {0, -50, 20, -90, 40, -40},
          {-40, -40, 0, -50, 40, -40, 60, 20, -57, 20},
          {-57, 20, 60, 20, 45, 70, 20, 96, -10, 96, -40, 80, -55, 50}}},
        {"tree1_leaf2",
         {{-60, -115, 40, -110, 108, -30, 100, 10, -105, -20}, {-105, -20, 100, 10, 60, 90, 0, 117, -80, 60}}},
        {"tree4_leaf2",
         {{-43, 8.5F, -17, -45.5F, 17, -100.5F, 44, -83.5F, 20, -15.5F, -3, 41.5F, -31, 99.5F},
          {-3, 41.5F, 20, -15.5F, 35, 27.5F, 38, 100.5F},
          {-17, -45.5F, -48, -24.5F, -60, -96.5F},
          {35, 27.5F, 20, -15.5F, 108, 11.5F},
          {-48, -24.5F, -43, 8.5F, -113, 5.5F},
          {-17, -45.5F, -43, 8.5F, -48, -24.5F}}},
        {"tree4_leaf3",
         {{9, 72.5F, -45, 1.5F, -23, -80.5F, 32, -63.5F, 72.5F, -25, 83, 27.5F, 61, 75.5F},
          {-69, -69.5F, -23, -80.5F, -45, 1.5F, -90, -39.5F}}},
    }};
    return table;
}

}  // namespace

std::vector<engine::FixtureParams> ShapeSet::get(std::string_view name) const
{
    std::vector<engine::FixtureParams> out;
    for (const Body& b : bodies()) {
        if (b.name != name) {
            continue;
        }
        for (const auto& f : b.fixtures) {
            engine::Polygon p;
            for (const float v : f) {
                // x and y take the same factor, so the outline keeps its proportions: at scale 0.5
                // the girl's first corner, -40, -91, becomes -20, -45.5.
                p.vertices.push_back(v * scale);
            }
            out.push_back({.shape = p, .density = 2, .friction = 0, .bounce = 0, .filter = filter});
        }
    }
    return out;
}

}  // namespace tam::levels::jungle
