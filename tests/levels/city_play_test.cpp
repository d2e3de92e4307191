// The city played through the real app on a headless engine, by touches:
// the sun, the six house pieces, Tavo and Mip on their scooters, the light's
// head on its pole, then five rides that each bring the next vehicle, up to
// the taxi's landing, which completes the level.

#include "city_life_test.hpp"

namespace tam::levels::city::test {
namespace {

using CityPlay = CityLife;

TEST_F(CityPlay, FromTheSunToTheTaxiByTouches)
{
    ASSERT_NE(scene, nullptr);
    playUntil("light");
    EXPECT_TRUE(scene->kid(Rider::girl).onScooter);
    EXPECT_TRUE(scene->kid(Rider::boy).onScooter);
    EXPECT_EQ(scene->kid(Rider::girl).group->parent(), scene->scooter(Rider::girl).fig.group.get());
    EXPECT_EQ(scene->light().group->alpha, 1);
    EXPECT_EQ(scene->backRow1().group->alpha, 1);
    placeDue();
    engine.run(1500);
    EXPECT_FALSE(scene->autoAdvance());
    EXPECT_EQ(scene->light().top.group->parent(), scene->light().group.get());
    EXPECT_TRUE(scene->drive().glowLit());
    EXPECT_TRUE(scene->light().top.red->isVisible);
    EXPECT_EQ(head(), "light");  // mounting reveals nothing: the first ride does

    for (const std::string next : {"schoolBus", "fireTruck", "ambulance", "truck", "taxi"}) {
        rideAndPlace();
        ASSERT_EQ(head(), next);
        EXPECT_TRUE(placed(scene->vehicle(VehicleKind::schoolBus).fig.group.get())) << next;
    }
    EXPECT_TRUE(scene->buildingsFrozen());
    ASSERT_TRUE(waitFor([&] { return scene->completedOnce(); }, 4000));
    EXPECT_TRUE(app.store().getLevelCompleted(11));
    EXPECT_EQ(scene->landedCount(), 5);
}

}  // namespace
}  // namespace tam::levels::city::test
