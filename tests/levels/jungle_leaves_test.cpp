// The trees' leaves through real touches: a leaf pulled off its tree falls
// and docks again, the second tree's leaves end in one order whichever comes
// last, and pieces of finished steps that fall never lie over what the child
// must still touch.

#include <cmath>

#include "jungle_life_test.hpp"

namespace tam::levels::jungle::test {

TEST_F(JungleLife, ALeafPulledOffItsTreeFallsAndDocksAgain)
{
    playUntil("leaves1");
    Leaf& first = scene->leaves()[0];
    Leaf& second = scene->leaves()[1];
    auto* tree = first.tree.get();
    const engine::Vec2 dock = tree->localToContent({first.jointX, first.jointY});
    dragPiece(*first.image, dock);
    engine.run(1500);
    ASSERT_EQ(first.image->parent(), tree);
    EXPECT_TRUE(first.inPlace);
    engine.run(3500);  // its partner is still loose: the step goes on
    EXPECT_EQ(head(), "leaves1");

    // Pulled out and let go away from the tree: it falls to the ground and
    // stays draggable; its step is not over, so it lies on top.
    dragPiece(*first.image, {300, 250});
    engine.run(2000);
    EXPECT_EQ(first.image->parent(), &scene->view());
    EXPECT_FALSE(placed(first.image.get()));
    EXPECT_GT(first.image->y, 300);
    EXPECT_EQ(index(first.image.get()) + 1, index(scene->endAnimGroup()));

    // Back into the tree: it glides to its joint upright and sways there.
    dragPiece(*first.image, tree->localToContent({first.jointX, first.jointY}));
    engine.run(1500);
    ASSERT_EQ(first.image->parent(), tree);
    EXPECT_NEAR(first.image->x, first.jointX, 0.5);
    EXPECT_NEAR(first.image->y, first.jointY, 0.5);
    float lo = 99;
    float hi = -99;
    for (int i = 0; i < 90; ++i) {
        engine.step();
        lo = std::min(lo, first.image->rotation);
        hi = std::max(hi, first.image->rotation);
    }
    EXPECT_NEAR(lo, first.rot1, 0.5);
    EXPECT_NEAR(hi, first.rot2, 0.5);
    EXPECT_EQ(head(), "leaves1");

    // The partner completes the tree: the second tree fades in and the next
    // step follows.
    dragPiece(*second.image, tree->localToContent({second.jointX, second.jointY}));
    engine.run(1200);
    EXPECT_FLOAT_EQ(scene->frontRowAnchor()->alpha, 1);
    ASSERT_TRUE(waitFor([&] { return head() == "leaves2"; }, 3000));

    // Once its step is over, a leaf pulled out and let go lies behind the
    // second tree, below every piece still to come.
    dragPiece(*first.image, {300, 250});
    engine.run(2000);
    EXPECT_FALSE(placed(first.image.get()));
    EXPECT_EQ(index(first.image.get()) + 1, index(scene->frontRowAnchor()));
    EXPECT_EQ(head(), "leaves2");
}

class SecondTreeOrder : public JungleLife, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondTreeOrder, EndsWithTheStarLeafBelowTheOther)
{
    playUntil("leaves2");
    Leaf& star = scene->leaves()[2];
    Leaf& other = scene->leaves()[3];
    for (Leaf* leaf : GetParam() ? std::array{&star, &other} : std::array{&other, &star}) {
        dragPiece(*leaf->image, leaf->tree->localToContent({leaf->jointX, leaf->jointY}));
        engine.run(1500);
        ASSERT_EQ(leaf->image->parent(), leaf->tree.get());
    }
    engine::Group* tree = star.tree.get();
    EXPECT_LT(tree->indexOf(*star.image), tree->indexOf(*other.image));
    EXPECT_EQ(tree->numChildren(), 4U);  // trunk, fixed leaf and both
    engine.run(1200);
    EXPECT_FLOAT_EQ(scene->backRowAnchor()->alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(StarFirstOrLast, SecondTreeOrder, ::testing::Bool());

TEST_F(JungleLife, FallenPiecesOfDoneStepsNeverCoverTheJeep)
{
    seatChildren();
    const auto& m = app.common().metrics;
    // A docked leaf pulled out, the sun and a cloud, each let go over the
    // jeep where it belongs nowhere, fall behind it.
    std::vector<engine::Object*> fallen{scene->leaves()[1].image.get(), scene->sun(), scene->cloud(1)};
    float x = m.halfW - 120;
    for (engine::Object* piece : fallen) {
        dragPiece(*piece, {x, m.botEdge - 150});
        x += 120;
        engine.run(2500);
        ASSERT_FALSE(placed(piece));
    }
    const auto jeep = scene->jeep()->contentBounds();
    for (engine::Object* piece : fallen) {
        const engine::Vec2 at{std::clamp(piece->x, jeep.xMin + 5, jeep.xMax - 5),
                              std::clamp(piece->y, jeep.yMin + 5, jeep.yMax - 5)};
        SCOPED_TRACE(fields(piece)->myName);
        EXPECT_EQ(listenerAt(at), scene->jeep());
        // Yet a finger still reaches it, beside the jeep.
        EXPECT_TRUE(gripOn(*piece).has_value());
    }
    // And the jeep takes the tap that starts the first ride.
    tap({std::clamp(fallen[0]->x, jeep.xMin + 5, jeep.xMax - 5), jeep.yMax - 20});
    EXPECT_TRUE(scene->drive().ridePending());
}

TEST_F(JungleLife, ADockedLeafRustlesAmongTheIdleSounds)
{
    // Docked, the leaf's own x inside its tree is 0: it is judged by where
    // its picture lies on the screen.
    playUntil("leaves2");
    auto* leaf = scene->leaves()[0].image.get();
    ASSERT_NE(leaf->parent(), &scene->view());
    bool rustled = false;
    for (int i = 0; i < 240 * 30 && !rustled; ++i) {
        engine.step();
        rustled = app.sounds().soundPlaying(*fields(leaf)->sounds, 1);
    }
    EXPECT_TRUE(rustled);
}

}  // namespace tam::levels::jungle::test
