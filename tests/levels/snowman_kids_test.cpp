// Mip and Tavo on the snow: set down high a child drops to the ground line
// and hops; behind the snowman it steps out beside the big ball; each winter
// hat docks only on its own child's head; and Tavo's hat brings the sledge in
// behind the hill whichever call of the sequencer reveals it.

#include <algorithm>

#include "snowman_life_test.hpp"

namespace tam::levels::snowman::test {

TEST_F(SnowmanLife, AChildSetDownHighDropsToTheGroundLineAndHops)
{
    playUntil("boy");
    KidPiece& boy = scene->kid(Kid::boy);
    engine::Group& g = *boy.group;
    dragPiece(g, {330, 120});
    ASSERT_TRUE(placed(&g));
    EXPECT_EQ(fields(&g)->valPosName, "ground");
    ASSERT_TRUE(waitFor([&] { return g.y >= 207; }, 1000));  // the drop: 87 units at speed 25
    float lo = 999;
    float headLo = 99;
    float headHi = -99;
    for (int i = 0; i < 120; ++i) {
        engine.step();
        lo = std::min(lo, g.y);
        headLo = std::min(headLo, boy.head->rotation);
        headHi = std::max(headHi, boy.head->rotation);
    }
    EXPECT_FLOAT_EQ(g.y, 207) << g.x;
    EXPECT_NEAR(lo, 197, 0.5);  // two hops of 10
    EXPECT_LT(headLo, -3);
    EXPECT_GT(headHi, 3);
    EXPECT_GE(headLo, -4.01F);
    EXPECT_LE(headHi, 4.01F);

    // Dropped lower than the line, it stays at its height.
    dragPiece(g, {330, 300});
    engine.run(2000);
    EXPECT_NEAR(g.y, 300, 1);
}

TEST_F(SnowmanLife, AChildBehindTheSnowmanStepsOutBesideTheBigBall)
{
    playUntil("boy");
    engine::Group& g = *scene->kid(Kid::boy).group;
    dragPiece(g, {560, 150});
    engine.run(3000);
    // Its feet end above the snowman's: it stands behind, and shows 80 % of
    // itself past the big ball's nearer side, on the screen.
    EXPECT_LT(index(&g), index(scene->snowmanGroup()));
    const engine::Bounds ball = scene->ball(BallKind::big).image->contentBounds();
    const float w = g.width();
    EXPECT_NEAR(ball.xMin - (g.x - w / 2), 0.8F * w, 1);

    // Set down low in front, it stays in front and does not move aside.
    dragPiece(g, {560, 330});
    engine.run(3000);
    EXPECT_GT(index(&g), index(scene->snowmanGroup()));
    EXPECT_NEAR(g.x, 560, 1);
}

TEST_F(SnowmanLife, AWinterHatDocksOnlyOnItsOwnChild)
{
    playUntil("hatBoy");
    KidPiece& boy = scene->kid(Kid::boy);
    engine::Image& hat = *boy.hat;
    // The girl is not out yet; off the boy's head the hat just falls.
    dragPiece(hat, {boy.group->x + 150, boy.group->y - 120});
    engine.run(1500);
    EXPECT_FALSE(placed(&hat));
    EXPECT_EQ(hat.parent(), &scene->view());

    dragPiece(hat, {boy.group->x, boy.group->y - 120});
    engine.run(1500);
    EXPECT_EQ(hat.parent(), boy.head.get());
    EXPECT_FLOAT_EQ(hat.x, -2);
    EXPECT_FLOAT_EQ(hat.y, -123.5F);
    EXPECT_NEAR(hat.xScale, 1.1F, 1e-5);
    EXPECT_EQ(hat.body(), nullptr);
    EXPECT_FALSE(fields(&hat)->hasTL);
    // A touch on the docked hat is a touch on its child.
    EXPECT_EQ(listenerAt(hat.localToContent({0, 0})), boy.group.get());
}

TEST_F(SnowmanLife, TheSledgeComesInBehindTheHillEvenWhenTheHatsCallIsDropped)
{
    playUntil("hatGirl");
    KidPiece& girl = scene->kid(Kid::girl);
    // Tavo moved again: her drop's advance waits 3 s, and the sequencer
    // ignores the hat's own call made meanwhile.
    dragPiece(*girl.group, {220, 310});
    ASSERT_TRUE(app.common().activationPending());
    engine.run(300);
    dragPiece(*girl.hat, {girl.group->x, girl.group->y - 130});
    ASSERT_TRUE(waitFor([&] { return girl.hat->parent() == girl.head.get(); }, 1000));
    engine.run(400);
    ASSERT_TRUE(app.common().activationPending());

    engine::Image& sledge = *scene->sledge().image;
    ASSERT_TRUE(waitFor([&] { return sledge.isVisible; }, 6000));
    EXPECT_TRUE(scene->sledge().activated);
    EXPECT_EQ(index(&sledge) + 1, index(scene->ground()));
    ASSERT_TRUE(waitFor([&] { return scene->sledge().isEnabled; }, 6000));
    EXPECT_NEAR(sledge.x, 160, 1);
    EXPECT_NEAR(sledge.y, 196, 3);  // on the hill's flat top
}

}  // namespace tam::levels::snowman::test
