// The city's figures on the real pictures: each vehicle hangs right of and
// above its origin on wheels at its axles, and every picture the figures ask
// for is there at the shape it was drawn.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "levels/city/figures.hpp"
#include "toolkit/common_fixture.hpp"

namespace tam::levels::city {
namespace {

using CityFigures = toolkit::CommonTest;

TEST_F(CityFigures, VehiclesHangFromTheirOriginOnWheelsThatTouchTheRoad)
{
    const Figures f{Art{.common = &common, .imgDir = "city/myImages/"}};
    for (const VehicleKind kind : {VehicleKind::schoolBus, VehicleKind::fireTruck, VehicleKind::ambulance,
                                   VehicleKind::truck, VehicleKind::taxi}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const Vehicle v = f.vehicle(kind);
        ASSERT_EQ(v.group->numChildren(), 3U);
        EXPECT_EQ(v.group->child(0), v.body.get());
        const engine::Bounds box = v.body->contentBounds();
        EXPECT_NEAR(box.xMin, -1.5 * v.width, 0.01);
        EXPECT_NEAR(box.xMax, -0.5 * v.width, 0.01);
        EXPECT_NEAR(box.yMax, -0.5 * v.height, 0.01);
        EXPECT_FLOAT_EQ(v.normalY, -v.height / 2);
        // Left wheel left of the right one, both inside the body and down at its bottom edge.
        EXPECT_LT(v.leftWheel->x, v.rightWheel->x);
        for (const auto& wheel : {v.leftWheel, v.rightWheel}) {
            const engine::Bounds w = wheel->contentBounds();
            EXPECT_GT(w.xMin, box.xMin);
            EXPECT_LT(w.xMax, box.xMax);
            EXPECT_NEAR(w.yMax, box.yMax, 6);
        }
    }
}

TEST_F(CityFigures, HousesStandOnTheirFootAndEveryPictureIsThereAtItsShape)
{
    const Figures f{Art{.common = &common, .imgDir = "city/myImages/"}};
    for (int n = 1; n <= 9; ++n) {
        const House h = f.front(static_cast<FrontHouse>(n), 100, 250);
        EXPECT_FLOAT_EQ(h.picture->contentBounds().yMax, 250) << n;  // it stands on its spot
        EXPECT_FLOAT_EQ(h.shadow->contentBounds().xMin, 180) << n;   // its shadow down the right side
        EXPECT_FLOAT_EQ(h.shadow->height(), h.height) << n;
        EXPECT_EQ(h.group->child(0), h.shadow.get()) << n;  // below the picture
    }
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FLOAT_EQ(f.back(static_cast<BackHouse>(n), 0, 222).picture->width(), 80) << n;
    }
    for (const Rider r : {Rider::girl, Rider::boy}) {
        const Scooter s = f.scooter(r);
        EXPECT_FLOAT_EQ(s.leftWheel->x, -59);
        EXPECT_FLOAT_EQ(s.rightWheel->y, 52);
    }
    auto grass = f.grass(393);
    auto pavement = f.pavement(grass->y, true);
    EXPECT_FLOAT_EQ(f.columns(grass->y)->y, 427);
    EXPECT_FLOAT_EQ(pavement->y, 425);
    EXPECT_FLOAT_EQ(f.ledge(265, 0.88F)->y, 265);
    EXPECT_FLOAT_EQ(f.cover()->width(), 80);
    const auto skyline = f.skyline();
    EXPECT_FLOAT_EQ(skyline->contentBounds().xMin, -402);
    EXPECT_FLOAT_EQ(skyline->contentBounds().xMax, 402);
    EXPECT_FLOAT_EQ(f.sky()->contentBounds().yMin, common.metrics.topEdge);
    EXPECT_EQ(engine.assetLog().problems(), std::vector<std::string>{});
}

// The far skyline reaches both visible edges at every shape from 5:4 to
// 22:9, standing still and all along a long drive, with each pair beside its
// mirror image so that no seam shows.
TEST_F(CityFigures, SkylineSpansTheVisibleWidthAtEveryShapeAsItScrolls)
{
    const Figures f{Art{.common = &common, .imgDir = "city/myImages/"}};
    for (const auto& [w, h] :
         {std::pair{1280, 1024}, {1024, 768}, {1280, 768}, {1920, 1080}, {1600, 720}, {2640, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        common.metrics.measure({.windowWidth = w, .windowHeight = h});
        const toolkit::Metrics& m = common.metrics;
        const auto row = f.skylineRow(157);
        ASSERT_EQ(row->numChildren() % 2, 0U);
        for (int frame = 0; frame <= 600; ++frame) {
            std::vector<const engine::Object*> pairs;
            for (const auto& child : row->children()) {
                pairs.push_back(child.get());
            }
            std::ranges::sort(pairs, {}, &engine::Object::x);
            float reach = pairs.front()->contentBounds().xMin;
            ASSERT_LE(reach, m.leftEdge) << "frame " << frame;
            for (std::size_t i = 1; i < pairs.size(); ++i) {
                ASSERT_LE(pairs[i]->contentBounds().xMin, pairs[i - 1]->contentBounds().xMax) << "frame " << frame;
                ASSERT_EQ(pairs[i]->xScale, -pairs[i - 1]->xScale) << "frame " << frame;
            }
            reach = pairs.back()->contentBounds().xMax;
            ASSERT_GE(reach, m.rightEdge) << "frame " << frame;
            common.adjustModule(*row, 7);
        }
    }
}

}  // namespace
}  // namespace tam::levels::city
