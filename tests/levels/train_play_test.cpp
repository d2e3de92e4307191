// The train played through the real app on a headless engine, by touches:
// the opening pieces, the wagons coupled, the children seated and standing,
// the light's head on its pole, four rides that each bring the next piece,
// and the sails pinned to the windmill, up to the completion and the spin.

#include "train_life_test.hpp"

namespace tam::levels::train::test {
namespace {

using TrainPlay = TrainLife;

TEST_F(TrainPlay, FromTheSunToTheSailsByTouches)
{
    ASSERT_NE(scene, nullptr);
    playUntil("light");
    EXPECT_NEAR(scene->locomotive()->x, TrainScene::locomotiveX, 0.01);
    EXPECT_EQ(scene->rider(Rider::girl).vagon, &scene->wagon(1));
    EXPECT_EQ(scene->pole()->alpha, 1);
    placeDue();
    engine.run(1000);
    EXPECT_FALSE(scene->autoAdvance());
    EXPECT_TRUE(scene->drive().glowLit());
    EXPECT_TRUE(scene->light().top.red->isVisible);

    for (const std::string next : {"dog", "cow", "horse", "windmill"}) {
        rideAndPlace();
        ASSERT_EQ(head(), next);
        // The windmill counts as placed only with its sails.
        EXPECT_EQ(scene->drive().currentObjectPlaced(scene->view()), next != "windmill") << next;
    }
    // The windmill lands and brings its sails 2 s later.
    ASSERT_TRUE(waitFor([&] { return due("elikas") != nullptr; }, 6000));
    engine.run(1500);
    placeDue();
    EXPECT_TRUE(scene->completedOnce());  // at the drop, before the sails settle
    EXPECT_TRUE(app.store().getLevelCompleted(4));

    // Pinned, they turn at 50 and slow down, but never quite stop.
    ASSERT_TRUE(waitFor([&] { return scene->sailsPinned(); }, 3000));
    engine::Body* sails = scene->sails()->body();
    ASSERT_NE(sails, nullptr);
    engine.run(20000);
    EXPECT_GT(sails->angularVelocity(), 4.5F);
    EXPECT_LT(sails->angularVelocity(), 5.5F);
    const float before = sails->angularVelocity();
    const auto hub = onHub();
    ASSERT_TRUE(hub.has_value());
    tap(*hub);
    engine.step();
    EXPECT_GT(sails->angularVelocity(), 250);  // the impulse's lever arm counts in units: about +456 a second
    EXPECT_GT(before, 0);
}

}  // namespace
}  // namespace tam::levels::train::test
