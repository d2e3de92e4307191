// The grocery's own behaviours with the numbers they are built on: the
// aisle's speeds and its stop and start around a hide, the front shelves
// that wrap and restock, the girl's touch areas on her picture, the carts'
// spread and reach, and a wish that counts once.

#include "grocery_life_test.hpp"

#include <algorithm>
#include <cmath>

#include "navigation/menus/nav_exit.hpp"

namespace tam::levels::grocery::test {
namespace {

TEST_F(GroceryLife, TheAisleWaitsForBothChildrenThenRollsAtItsSpeeds)
{
    ASSERT_NE(scene, nullptr);
    engine::Group& front1 = *scene->frontShelves(1);
    engine::Group& front2 = *scene->frontShelves(2);
    // The girl's cart drives in: 780 units at 17 units per 100 ms.
    engine::Group& girlCart = *scene->girlCart().fig.group;
    ASSERT_TRUE(waitFor([&] { return girlCart.x == 480; }, 6000));
    seat(scene->girl());
    engine.run(1500);
    EXPECT_EQ(front1.x, 0);
    EXPECT_EQ(front2.x, GroceryScene::shelfDistance);
    EXPECT_FALSE(level->idlePending());  // the shop has no idle sounds
    EXPECT_EQ(scene->driveMachine().state(), DriveState::stop);
    EXPECT_EQ(scene->girlCart().temp->x, girlCart.x);

    seat(scene->boy());
    ASSERT_TRUE(waitFor([&] { return scene->driveMachine().state() == DriveState::accel; }, 4000));
    // A start takes 50 frames, the first of them already run.
    engine.run(48 * 100.0 / 3);
    EXPECT_NE(scene->driveMachine().state(), DriveState::move);
    engine.run(2 * 100.0 / 3);
    EXPECT_EQ(scene->driveMachine().state(), DriveState::move);
    engine.run(1200);  // the goods have faded in
    EXPECT_EQ(scene->stockItems().front().group->parent()->alpha, 1);

    // A second: the front shelves go 150 units, the back panels 90, unless
    // they wrapped in between.
    auto* back1 = scene->backShelves(1);
    auto* back2 = scene->backShelves(2);
    const float f1 = front1.x;
    const float f2 = front2.x;
    const float b1 = back1->x;
    const float b2 = back2->x;
    engine.run(1000);
    const float df = std::abs(front1.x - f1) < 500 ? front1.x - f1 : front2.x - f2;
    const float db = std::abs(back1->x - b1) < 500 ? back1->x - b1 : back2->x - b2;
    EXPECT_NEAR(df, -150, 0.01);
    EXPECT_NEAR(db, -90, 0.01);

    // Away under the dialog the aisle slows; back, it speeds up from there.
    visitDialog();
    EXPECT_EQ(scene->driveMachine().state(), DriveState::accel);
    EXPECT_LT(scene->driveMachine().speed(), 1);
    EXPECT_TRUE(waitFor([&] { return scene->driveMachine().state() == DriveState::move; }, 2000));
}

TEST_F(GroceryLife, AFrontShelfThatWrapsStandsBehindItsPartnerWithItsGoodsBack)
{
    ASSERT_NE(scene, nullptr);
    seatChildren();
    ASSERT_TRUE(carryWished());
    ShelfItem& item =
        *scene->stockItem(scene->shoppingList().at(static_cast<std::size_t>(scene->wishIndex() - 1)).kind);
    EXPECT_FALSE(item.group->isVisible);
    EXPECT_EQ(item.group->x, item.shelfX);
    engine::Group& own = *scene->frontShelves(item.shelfNum);
    engine::Group& partner = *scene->frontShelves(3 - item.shelfNum);
    float last = own.x;
    ASSERT_TRUE(waitFor(
        [&] {
            const bool wrapped = own.x > last;
            last = own.x;
            return wrapped;
        },
        30000));
    // Back in its place the moment its shelf comes round, still out of sight.
    EXPECT_TRUE(item.group->isVisible);
    EXPECT_GT(own.contentBounds().xMin, app.common().metrics.rightEdge);
    EXPECT_NEAR(own.x - partner.x, GroceryScene::shelfDistance, 5.01);
}

TEST_F(GroceryLife, AWishIsMetOnceThoughItsShelfComesRoundDuringTheClosing)
{
    ASSERT_NE(scene, nullptr);
    seatChildren();
    ASSERT_TRUE(carryWished());
    const int wish = scene->wishIndex();
    Cart* cart = scene->wishCart();
    ASSERT_NE(cart, nullptr);
    ShelfItem& item = *scene->stockItem(scene->shoppingList().at(static_cast<std::size_t>(wish - 1)).kind);
    // Its shelf comes round while the bubble still closes: it is back.
    item.group->isVisible = true;
    ASSERT_TRUE(carry(item));
    ASSERT_EQ(scene->wishIndex(), wish) << "carried after the next wish had come";
    // It went back to its shelf: one copy in the cart, and the next wish
    // opens on the other cart as always.
    EXPECT_TRUE(item.group->isVisible);
    ASSERT_TRUE(waitFor([&] { return !scene->flightRunning(); }, 2000));
    EXPECT_EQ(cart->fig.grocery->numChildren(), 1U);
    ASSERT_TRUE(waitFor([&] { return scene->wishIndex() == wish + 1 && scene->wishedKind().has_value(); }, 8000));
    EXPECT_NE(scene->wishCart(), cart);
}

// The girl stands drawn 25 above the standing figure's own place, and her
// touch areas go up with her: a finger on the top of her hair takes her.
TEST_F(GroceryLife, TheGirlTakesATouchOnTheTopOfHerHair)
{
    ASSERT_NE(scene, nullptr);
    engine::Group& girl = *scene->girl().fig.group;
    ASSERT_TRUE(waitFor([&] { return girl.isVisible && fields(&girl) != nullptr && fields(&girl)->hasTL; }, 8000));
    engine.run(2000);  // she has fallen and lies still
    const auto head = scene->girl().fig.stand.head.group->contentBounds();
    const engine::Vec2 hair{(head.xMin + head.xMax) / 2, head.yMin + 5};
    ASSERT_EQ(listenerAt(hair), &girl);
    engine.touch(engine::TouchPhase::began, 1, hair);
    engine.step();
    EXPECT_TRUE(fields(&girl)->isFocus);
    engine.touch(engine::TouchPhase::ended, 1, hair);
    engine.step();
}

// The carts stand 180 apart when both children are seated; they roll 360
// apart as the first wish's bubble opens and, left alone, drift on at least
// so far apart: neither child's head is drawn over the other's, nor under
// the other cart's thought bubble.
TEST_F(GroceryLife, DriftingCartsSpreadApartAndStaySo)
{
    ASSERT_NE(scene, nullptr);
    seatChildren();
    auto gap = [&] { return std::abs(scene->girlCart().fig.group->x - scene->boyCart().fig.group->x); };
    ASSERT_TRUE(waitFor([&] { return scene->wishIndex() == 1; }, 8000));  // the bubble is open
    EXPECT_GE(gap(), GroceryScene::cartSpread - 0.5F);
    float least = gap();
    const double end = engine.now() + 90000;
    while (engine.now() < end) {
        engine.step();
        least = std::min(least, gap());
    }
    EXPECT_GE(least, GroceryScene::cartSpread - 0.5F);
    EXPECT_EQ(scene->driveMachine().state(), DriveState::move);
}

TEST_F(GroceryLife, ACartIsFlungByTheFingerThatTookItAndStaysWithinReach)
{
    ASSERT_NE(scene, nullptr);
    seatChildren();
    Cart& boy = scene->boyCart();
    ASSERT_TRUE(waitFor([&] { return !boy.movingTarget; }, 6000));
    // Flung hard to the right, it stops at 722.
    pushCart(boy, 200);
    EXPECT_TRUE(boy.movingTarget);
    EXPECT_EQ(boy.targetX, GroceryScene::cartMaxX);
    EXPECT_EQ(boy.fig.group->y, boy.finalY);
    // Pushed a little, it rolls on by 25 times its last step.
    ASSERT_TRUE(waitFor([&] { return !boy.movingTarget; }, 8000));
    pushCart(boy, -150);
    EXPECT_EQ(boy.targetX, std::max(GroceryScene::cartMinX, boy.fig.group->x + 25 * boy.prevDist));
    // A touch that began beside the cart and ends on it flings nothing.
    ASSERT_TRUE(waitFor([&] { return !boy.movingTarget; }, 8000));
    const float stale =
        std::clamp(boy.fig.group->x + 25 * boy.prevDist, GroceryScene::cartMinX, GroceryScene::cartMaxX);
    const auto grip = gripOn(*boy.fig.group);
    ASSERT_TRUE(grip.has_value());
    const engine::Vec2 beside{app.common().metrics.leftEdge + 25, app.common().metrics.topEdge + 25};
    engine.touch(engine::TouchPhase::began, 3, beside);
    engine.step();
    engine.touch(engine::TouchPhase::moved, 3, *grip);
    engine.step();
    engine.touch(engine::TouchPhase::ended, 3, *grip);
    engine.step();
    EXPECT_FALSE(boy.movingTarget && boy.targetX == stale);
}

TEST_F(GroceryLife, LeavingMidWishEndsItsTimersAndTweensWithTheScene)
{
    ASSERT_NE(scene, nullptr);
    seatChildren();
    ASSERT_TRUE(carryWished());
    // Out through the dialog's "yes": the picker removes the level.
    engine.key(engine::Key::back);
    engine.step();
    ASSERT_TRUE(
        waitFor([&] { return engine.scenes().current() == "navExitLevel" && !engine.scenes().changing(); }, 4000));
    engine.run(1200);
    auto* dialog = dynamic_cast<navigation::NavExit*>(engine.scenes().get("navExitLevel"));
    ASSERT_NE(dialog, nullptr);
    const auto b = dialog->sun()->contentBounds();
    tap({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    scene = nullptr;
    ASSERT_TRUE(waitFor([&] { return engine.scenes().get("grocery") == nullptr; }, 6000));
    engine.run(5000);  // no closing, drift or wish callback finds the scene gone
    EXPECT_EQ(engine.scenes().current(), "navLevels");
}

}  // namespace
}  // namespace tam::levels::grocery::test
