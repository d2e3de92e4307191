// Building the snowman by touches: the snowballs glide to their spots and
// stay there, saying only "snowman" when touched; the twigs, buttons, scarf,
// hat and broom take a fixed place in the stacking and can be taken off and
// put back, also while the twig they stack against is off.

#include "snowman_life_test.hpp"

namespace tam::levels::snowman::test {

namespace {

const std::vector<std::string> builtStack{"ball_big", "ball_medium", "hand_left",  "broom", "hand_right",
                                          "buttons",  "scarf",       "ball_small", "hat"};

}  // namespace

TEST_F(SnowmanLife, SnowballsGlideToTheirSpotsAndThenOnlySaySnowman)
{
    playUntil("ball_big");
    Snowball& big = scene->ball(BallKind::big);
    // Dropped too high it misses the ground and falls, still loose.
    dragPiece(*big.image, {400, 150});
    engine.run(2500);
    EXPECT_FALSE(big.isPlaced);
    EXPECT_FALSE(placed(big.image.get()));
    EXPECT_GT(big.image->y, 330);
    EXPECT_EQ(head(), "ball_big");

    struct Case {
        BallKind kind;
        const char* name;
        engine::Vec2 drop;
        engine::Vec2 spot;
    };
    for (const Case& c : {Case{BallKind::big, "ball_big", {450, 420}, {595, 378}},
                          Case{BallKind::medium, "ball_medium", {450, 300}, {595, 262.5F}},
                          Case{BallKind::small, "ball_small", {450, 200}, {579, 163}}}) {
        playUntil(c.name);
        Snowball& ball = scene->ball(c.kind);
        dragPiece(*ball.image, c.drop);
        ASSERT_TRUE(ball.isPlaced) << c.name;
        EXPECT_EQ(ball.image->parent(), scene->snowmanGroup());
        engine.run(3000);
        EXPECT_NEAR(ball.image->x, c.spot.x, 0.01) << c.name;
        EXPECT_NEAR(ball.image->y, c.spot.y, 0.01) << c.name;
    }
    EXPECT_EQ(snowmanStack(), (std::vector<std::string>{"ball_big", "ball_medium", "ball_small"}));

    // A placed ball is no longer dragged: a touch says what it is part of.
    engine::Image& medium = *scene->ball(BallKind::medium).image;
    drag({595, 262}, {300, 150});
    engine.run(500);
    EXPECT_FLOAT_EQ(medium.x, 595);
    EXPECT_FLOAT_EQ(medium.y, 262.5F);
    engine.run(4500);  // the word's interval
    tap({595, 262});
    EXPECT_TRUE(app.sounds().wordPlaying(*fields(scene->ground())->sounds));
}

TEST_F(SnowmanLife, PartsTakeAFixedStackingAndComeOffAndBackTheSame)
{
    playUntil("deer");
    EXPECT_EQ(snowmanStack(), builtStack);
    engine::Object& buttons = *scene->buttons();
    engine::Object& hat = *scene->hat();
    EXPECT_FLOAT_EQ(buttons.rotation, 180);
    EXPECT_FLOAT_EQ(hat.rotation, 360);
    const engine::Vec2 buttonsAt = buttons.position();

    // Taken off, the buttons turn upright while held and fall loose where
    // they are let go; the hat does the same.
    for (engine::Object* part : {&buttons, &hat}) {
        dragPiece(*part, {200, 380});
        EXPECT_FLOAT_EQ(part->rotation, 0);
        EXPECT_EQ(part->parent(), &scene->view());
        EXPECT_FALSE(placed(part));
    }
    engine.run(1500);
    dragPiece(buttons, {594, 304});
    dragPiece(hat, {594, 92});
    engine.run(2500);
    EXPECT_FLOAT_EQ(buttons.rotation, 180);
    EXPECT_FLOAT_EQ(hat.rotation, 360);
    EXPECT_FLOAT_EQ(buttons.x, buttonsAt.x);
    EXPECT_FLOAT_EQ(buttons.y, buttonsAt.y);
    EXPECT_EQ(snowmanStack(), builtStack);
}

TEST_F(SnowmanLife, ButtonsAndBroomPutBackWhileTheirTwigIsOffStillJoinTheSnowman)
{
    playUntil("deer");
    engine::Object& right = *scene->handRight();
    dragPiece(right, {150, 380});  // off the snowman, outside its region
    ASSERT_EQ(right.parent(), &scene->view());
    engine::Object& buttons = *scene->buttons();
    engine::Group& broom = *scene->broom();
    dragPiece(buttons, {150, 380});
    dragPiece(broom, {700, 300});  // its region at the snowman's right
    engine.run(2500);
    dragPiece(buttons, {594, 304});
    engine.run(2500);
    // The medium ball, just below where the twig stood, stands in for it.
    EXPECT_EQ(buttons.parent(), scene->snowmanGroup());
    EXPECT_EQ(broom.parent(), scene->snowmanGroup());
    EXPECT_FLOAT_EQ(broom.x, 730);
    EXPECT_EQ(snowmanStack(), (std::vector<std::string>{"ball_big", "ball_medium", "buttons", "broom", "hand_left",
                                                        "scarf", "ball_small", "hat"}));
}

TEST_F(SnowmanLife, TheCloudRisesIfLowAndTheDeerSettlesBehindTheHill)
{
    playUntil("cloud");
    engine::Object& cloud = *scene->cloud();
    dragPiece(cloud, {300, 200});  // in the sky, but low in it
    ASSERT_TRUE(placed(&cloud));
    EXPECT_EQ(index(&cloud), 1);  // just above the sky, behind every other piece
    engine.run(1500);
    const float y = cloud.y;
    EXPECT_TRUE(y == 70 || y == 90 || y == 110 || y == 130) << y;
    const float x = cloud.x;
    engine.run(2000);
    EXPECT_GT(cloud.x, x);  // drifting right
    EXPECT_FLOAT_EQ(cloud.y, y);

    playUntil("deer");
    engine::Group& deer = *scene->deer();
    // Beside its neck, under its chin, the deer takes no touch.
    const engine::Vec2 beside = deer.localToContent({-170, -50});
    engine.touch(engine::TouchPhase::began, 1, beside);
    engine.step();
    EXPECT_FALSE(fields(&deer)->isFocus);
    engine.touch(engine::TouchPhase::ended, 1, beside);
    engine.step();
    dragPiece(deer, {600, 300});
    engine.run(2500);
    EXPECT_FLOAT_EQ(deer.x, 385);
    EXPECT_FLOAT_EQ(deer.y, 262);
    EXPECT_EQ(index(&deer) + 1, index(scene->ground()));
    float lo = 99;
    float hi = -99;
    for (int i = 0; i < 400; ++i) {
        engine.step();
        lo = std::min(lo, deer.children()[1]->rotation);
        hi = std::max(hi, deer.children()[1]->rotation);
    }
    EXPECT_NEAR(lo, -7, 0.5);
    EXPECT_NEAR(hi, 7, 0.5);
}

}  // namespace tam::levels::snowman::test
