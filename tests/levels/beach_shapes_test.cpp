// The beach's shape set: counts, boxes and winding of every body, and sets
// that share nothing.

#include <variant>

#include <gtest/gtest.h>

#include "levels/beach/shapes.hpp"

namespace tam::levels::test {

// The expected count of polygons and the box around all their corners, in the units of the
// unscaled shape set.
struct BodyCase {
    const char* name;
    std::size_t fixtures;
    float xMin, xMax, yMin, yMax;
};

// std::get throws if a fixture's shape is not a polygon, which fails the test. The list holds x
// and y in turn, so a corner takes two entries.
const std::vector<float>& vertices(const engine::FixtureParams& f)
{
    return std::get<engine::Polygon>(f.shape).vertices;
}

TEST(BeachShapes, EveryBodyIsConvexClockwiseAndFillsItsBox)
{
    const BodyCase cases[] = {{"umbrella", 3, -165, 162, -143, 140},     {"boy", 7, -60, 58, -127, 135},
                              {"girl", 4, -77, 75, -127, 137},           {"branch_UpLeft", 2, -93, 88, -59, 58},
                              {"branch_UpRight", 2, -89, 88, -55, 52},   {"branch_DownLeft", 1, -55, 56, -55, 51},
                              {"branch_DownRight", 1, -56, 54, -57, 59}, {"bucket", 2, -44, 45, -52, 51}};
    const auto set = physicsData(beach::beachShapes(), {.categoryBits = 2, .maskBits = 1});
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fixtures = set.get(c.name);
        ASSERT_EQ(fixtures.size(), c.fixtures);
        float lo[2] = {1e9F, 1e9F};
        float hi[2] = {-1e9F, -1e9F};
        for (const auto& f : fixtures) {
            const auto& v = vertices(f);
            const std::size_t n = v.size() / 2;
            ASSERT_GE(n, 3U);
            ASSERT_LE(n, 8U);
            for (std::size_t i = 0; i < n; ++i) {
                // With y down, a clockwise turn has a positive cross product.
                const std::size_t j = (i + 1) % n;
                // The indices wrap, so the corners where the outline closes are tested too.
                const std::size_t k = (i + 2) % n;
                // For example (0, 0), (10, 0), (10, 10) goes right, then down, and gives 10 * 10 -
                // 0 * 0 = 100. No turn may be negative, so no corner points inward; three corners
                // in line give 0 and are allowed.
                const float cross = (v[2 * j] - v[2 * i]) * (v[2 * k + 1] - v[2 * j + 1]) -
                                    (v[2 * j + 1] - v[2 * i + 1]) * (v[2 * k] - v[2 * j]);
                EXPECT_GE(cross, 0) << "vertex " << j;
                for (int a = 0; a < 2; ++a) {
                    lo[a] = std::min(lo[a], v[2 * i + a]);
                    hi[a] = std::max(hi[a], v[2 * i + a]);
                }
            }
        }
        // In x the corners must reach both sides of the box to within 1; in y they may pass it by
        // no more than 1.
        EXPECT_GE(lo[0], c.xMin - 1);
        EXPECT_LE(lo[0], c.xMin + 1);
        EXPECT_GE(hi[0], c.xMax - 1);
        EXPECT_LE(hi[0], c.xMax + 1);
        EXPECT_GE(lo[1], c.yMin - 1);
        EXPECT_LE(hi[1], c.yMax + 1);
    }
}

TEST(BeachShapes, ScaleMultipliesTheVerticesOfThatSetOnly)
{
    const engine::CollisionFilter a{.categoryBits = 4, .maskBits = 9};
    const engine::CollisionFilter b{.categoryBits = 2, .maskBits = 1};
    const auto doubled = physicsData(beach::beachShapes(), a, 2);
    // Built after the doubled set from the same source, so vertices scaled in place would show up
    // here as -64 instead of -32.
    const auto plain = physicsData(beach::beachShapes(), b);
    const auto big = doubled.get("boy");
    const auto small = plain.get("boy");
    ASSERT_EQ(big.size(), small.size());
    EXPECT_FLOAT_EQ(vertices(big[0])[0], -64);
    EXPECT_FLOAT_EQ(vertices(small[0])[0], -32);
    EXPECT_EQ(big[0].filter.categoryBits, 4);
    EXPECT_EQ(small[0].filter.categoryBits, 2);
    EXPECT_FLOAT_EQ(big[0].density, small[0].density);
    // A name the set lacks gives an empty list, not an error.
    EXPECT_TRUE(plain.get("no such body").empty());
}

}  // namespace tam::levels::test
