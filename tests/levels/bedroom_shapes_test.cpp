// The bedroom's shape set: one convex clockwise polygon a body, filling the
// box it is drawn to, with the toys' materials; the duck's outline rests on
// the duck's bottom edge rather than hanging about its centre.

#include <algorithm>
#include <variant>

#include <gtest/gtest.h>

#include "levels/bedroom/shapes.hpp"

namespace tam::levels::test {

namespace {

struct BedroomBody {
    const char* name;
    std::size_t vertices;
    float xMin, xMax, yMin, yMax;
};

}  // namespace

TEST(BedroomShapes, EveryBodyIsOneConvexClockwisePolygonFillingItsBox)
{
    // The duck's origin is its bottom edge, so its outline spans the picture
    // upwards from y 0; the drum's origin lies 26 below its picture's top.
    const BedroomBody cases[] = {{"train", 6, -63.2F, 64.2F, -44.7F, 43.3F},
                                 {"duck", 6, -60.5F, 54.5F, -119.4F, 0},
                                 {"croc", 6, -87, 82.8F, -31.7F, 40.8F},
                                 {"bear", 4, -49, 46.2F, -68.5F, 33.7F},
                                 {"doll", 4, -46.8F, 44.7F, -56.8F, 30.3F},
                                 {"horn", 4, -43.5F, 41.8F, 5.2F, 71.5F},
                                 {"drum", 4, -73.5F, 71.3F, -22, 66},
                                 {"boy", 4, -48.5F, 48.2F, -176.5F, 97},
                                 {"girl", 4, -53, 52, -187, 97}};
    const engine::CollisionFilter filter{.categoryBits = 2, .maskBits = 1};
    const auto set = physicsData(bedroom::bedroomShapes(), filter);
    EXPECT_EQ(set.data().size(), std::size(cases));
    for (const BedroomBody& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fixtures = set.get(c.name);
        ASSERT_EQ(fixtures.size(), 1U);
        const auto& f = fixtures[0];
        EXPECT_FLOAT_EQ(f.density, 2);
        EXPECT_FLOAT_EQ(f.friction, 0.2F);
        EXPECT_FLOAT_EQ(f.bounce, 0.2F);
        EXPECT_EQ(f.filter.categoryBits, 2);
        EXPECT_EQ(f.filter.maskBits, 1);
        const auto& v = std::get<engine::Polygon>(f.shape).vertices;
        const std::size_t n = v.size() / 2;
        ASSERT_EQ(n, c.vertices);
        float lo[2] = {1e9F, 1e9F};
        float hi[2] = {-1e9F, -1e9F};
        for (std::size_t i = 0; i < n; ++i) {
            // With y down, a clockwise turn has a positive cross product.
            const std::size_t j = (i + 1) % n;
            const std::size_t k = (i + 2) % n;
            const float cross = (v[2 * j] - v[2 * i]) * (v[2 * k + 1] - v[2 * j + 1]) -
                                (v[2 * j + 1] - v[2 * i + 1]) * (v[2 * k] - v[2 * j]);
            EXPECT_GT(cross, 0) << "vertex " << j;
            for (int a = 0; a < 2; ++a) {
                lo[a] = std::min(lo[a], v[2 * i + a]);
                hi[a] = std::max(hi[a], v[2 * i + a]);
            }
        }
        EXPECT_FLOAT_EQ(lo[0], c.xMin);
        EXPECT_FLOAT_EQ(hi[0], c.xMax);
        EXPECT_FLOAT_EQ(lo[1], c.yMin);
        EXPECT_FLOAT_EQ(hi[1], c.yMax);
    }
    EXPECT_TRUE(set.get("clown").empty()) << "the jack-in-the-box's body is its box";
}

}  // namespace tam::levels::test
