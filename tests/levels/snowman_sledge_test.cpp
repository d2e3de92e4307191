// The sledge ride: a child put into the resting sledge shows itself seated,
// glides to its seat, is welded on and rides down the hill and out below the
// screen; the sledge comes back fading in over 800 ms, the rider falls back
// into the scene, and the end of the first ride completes the level, also
// while the scene is hidden.

#include "snowman_life_test.hpp"

namespace tam::levels::snowman::test {

TEST_F(SnowmanLife, TheFirstRideGoesOverTheLipAndItsReturnCompletesTheLevel)
{
    untilSledgeRests();
    KidPiece& boy = scene->kid(Kid::boy);
    KidPiece& girl = scene->kid(Kid::girl);
    Sledge& sledge = scene->sledge();
    dragPiece(*boy.group, {160, 150});
    EXPECT_FLOAT_EQ(boy.seated->alpha, 1);
    EXPECT_FLOAT_EQ(boy.standing->alpha, 0);
    EXPECT_FALSE(sledge.isIdle);
    EXPECT_TRUE(boy.isOnSledge);
    EXPECT_TRUE(head().empty());
    ASSERT_TRUE(waitFor([&] { return static_cast<bool>(boy.myJoint); }, 1500));
    // Welded at its seat; the pair has set off together in the same frame,
    // the rider's weight not taken out of the sledge's speed.
    EXPECT_GE(boy.group->x, 106);
    EXPECT_LE(boy.group->x, 106 + 360.F / 30 + 3);
    EXPECT_GT(sledge.image->body()->linearVelocity().x, 330);

    // The other child cannot join: over the sledge it stays standing and is
    // set down on the ground.
    dragPiece(*girl.group, {150, 160});
    EXPECT_FLOAT_EQ(girl.seated->alpha, 0);
    EXPECT_FALSE(girl.isOnSledge);
    EXPECT_EQ(fields(girl.group.get())->valPosName, "ground");

    ASSERT_TRUE(waitFor([&] { return sledge.image->alpha < 1; }, 8000));  // below the screen: back it comes
    EXPECT_FLOAT_EQ(sledge.image->x, 160);
    EXPECT_FLOAT_EQ(sledge.image->rotation, 0);
    EXPECT_FALSE(boy.myJoint);
    EXPECT_FLOAT_EQ(boy.standing->alpha, 1);
    EXPECT_FLOAT_EQ(boy.group->x, 57);  // Tavo stands right of x 145
    EXPECT_FALSE(scene->completedOnce());
    engine.run(700);
    EXPECT_FALSE(scene->completedOnce());
    engine.run(200);
    EXPECT_TRUE(scene->completedOnce());
    EXPECT_TRUE(sledge.isIdle);
    EXPECT_FALSE(boy.isOnSledge);
    engine.run(3000);
    EXPECT_GT(boy.group->y, 250);  // fallen back onto the bottom of the screen
}

TEST_F(SnowmanLife, ARideUnderWayEndsWhileTheSceneIsHidden)
{
    untilSledgeRests();
    dragPiece(*scene->kid(Kid::girl).group, {160, 150});
    ASSERT_FALSE(scene->sledge().isIdle);
    engine.run(600);
    engine.key(engine::Key::back);
    ASSERT_TRUE(waitFor([&] { return engine.scenes().current() == "navExitLevel"; }, 3000));
    ASSERT_TRUE(waitFor([&] { return scene->completedOnce(); }, 10000));
    EXPECT_TRUE(scene->sledge().isIdle);
    EXPECT_FALSE(scene->kid(Kid::girl).isOnSledge);
}

}  // namespace tam::levels::snowman::test
