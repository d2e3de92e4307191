// The grocery played through the real app by touches: the children seated,
// the first trip shopped to the cashier, which completes the level, and a
// second trip shopped after it, which does not celebrate again. On the way,
// the ends of a trip that the issue mended: a cart held by a finger when it
// is sent away lets go, and a trip begun early by a touch on the cashier's
// cart is not ended again by the other cart still leaving.

#include "grocery_life_test.hpp"

namespace tam::levels::grocery::test {
namespace {

TEST_F(WideGroceryLife, TwoTripsByTouchesTheFirstCompletesTheLevelOnce)
{
    ASSERT_NE(scene, nullptr);
    seatChildren();
    ASSERT_TRUE(waitFor([&] { return scene->wishedKind().has_value(); }, 8000));
    const int firstList = scene->lastListNumber().value_or(0);
    ASSERT_GE(firstList, 1);
    shopUntil(9);
    // The girl's cart to the left, and a finger holds the boy's just beside
    // it: the cashier shows over hers, and she, the quicker, is back while
    // his, with the longer way off the screen, still leaves.
    Cart& girl = scene->girlCart();
    Cart& boy = scene->boyCart();
    pushCart(girl, -300);
    ASSERT_TRUE(waitFor([&] { return !girl.movingTarget; }, 8000));
    const auto grip3 = holdCart(girl, 3);  // and kept there, clear of the drift
    ASSERT_TRUE(grip3.has_value());
    const auto grip2 = holdCart(boy, 2);
    ASSERT_TRUE(grip2.has_value());
    const engine::Vec2 held{grip2->x + girl.fig.group->x + 25 - boy.fig.group->x, grip2->y};
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10;
        engine.touch(engine::TouchPhase::moved, 2, {grip2->x + (held.x - grip2->x) * t, held.y});
        engine.step();
    }
    ASSERT_TRUE(carryWished());
    ASSERT_EQ(scene->wishIndex(), 10);
    ASSERT_TRUE(waitFor([&] { return scene->wishIndex() == 0; }, 10000));
    EXPECT_EQ(scene->wishCart(), &girl);
    EXPECT_TRUE(scene->completedOnce());
    EXPECT_TRUE(app.store().getLevelCompleted(3));
    // The finger's hold ended as the cart was sent away.
    EXPECT_FALSE(fields(boy.fig.group.get())->isFocus);
    engine.touch(engine::TouchPhase::ended, 2, held);
    engine.touch(engine::TouchPhase::ended, 3, *grip3);
    engine.step();

    // The girl's cart, off the screen and coming back, is touched while the
    // boy's still drives away: the next trip starts at once, and only once.
    const auto& m = app.common().metrics;
    std::optional<engine::Vec2> grip;
    ASSERT_TRUE(waitFor(
        [&] {
            if (!scene->tripEnded() || girl.fig.group->contentBounds().xMax < m.leftEdge + 60) {
                return false;
            }
            grip = gripOn(*girl.fig.group);
            return grip.has_value();
        },
        20000));
    ASSERT_FALSE(fields(boy.fig.group.get())->hasTL) << "the boy's cart has left already";
    tap(*grip);
    EXPECT_EQ(scene->tripsStarted(), 1);
    EXPECT_FALSE(scene->tripEnded());
    ASSERT_TRUE(waitFor([&] { return fields(boy.fig.group.get())->hasTL; }, 20000));
    EXPECT_FALSE(scene->tripEnded());
    ASSERT_TRUE(waitFor([&] { return !boy.movingTarget; }, 20000));
    EXPECT_EQ(scene->tripsStarted(), 1);
    EXPECT_EQ(scene->lastListNumber(), firstList % 5 + 1);

    // The second trip ends at the cashier with no celebration of its own.
    auto* end = level->endAnimGroup();
    ASSERT_NE(end, nullptr);
    shopUntil(10);
    const std::size_t leftovers = end->numChildren();
    ASSERT_TRUE(waitFor([&] { return scene->wishIndex() == 0; }, 10000));
    engine.run(1000);
    EXPECT_EQ(end->numChildren(), leftovers);
}

}  // namespace
}  // namespace tam::levels::grocery::test
