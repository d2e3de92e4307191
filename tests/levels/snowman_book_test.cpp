// The snowman's book through real touches: it opens on the snowman, the last
// page of its list; the snowman speaks and then plays the buttons' sound; and
// the pictures answer as the page table says: the two snowballs spin each in
// its own time, the broom turns once and rests at its slant, the scarf's
// wobble dies out at -1 degree while the twig beside it stays still.

#include <cmath>

#include "levels/frame/book_scene.hpp"
#include "snowman_life_test.hpp"

namespace tam::levels::snowman::test {

namespace {

class SnowmanBookLife : public SnowmanLife {
protected:
    void SetUp() override
    {
        book = finishAndOpenBook("snowman");
        ASSERT_NE(book, nullptr);
    }
    // The page resting in view.
    int page() { return pageInView(*book); }
    void next() { turnPage(book->boyArrow()); }
    void touch(engine::Object& item) { touchPageItem(item); }
    static engine::Object& figureOf(engine::Object* item) { return pageFigure(*item); }

    BookScene* book = nullptr;
};

}  // namespace

TEST_F(SnowmanBookLife, OpensOnTheSnowmanWhichSaysItsNameAndThenTheButtons)
{
    ASSERT_EQ(page(), 8);
    engine::Object* snowman = book->pageItems(8).front();
    const auto& sounds = *fields(snowman)->sounds;
    touch(*snowman);
    EXPECT_TRUE(app.sounds().wordPlaying(sounds));
    ASSERT_TRUE(waitFor([&] { return !app.sounds().wordPlaying(sounds); }, 3000));
    engine.run(100);
    EXPECT_TRUE(app.sounds().soundPlaying(sounds, 1));
    engine.run(1500);
    EXPECT_NEAR(figureOf(snowman).rotation, -1, 1e-3);  // the wobble's last leg
}

TEST_F(SnowmanBookLife, EachPictureAnswersInItsOwnWay)
{
    next();
    ASSERT_EQ(page(), 1);
    auto& balls = static_cast<engine::Group&>(figureOf(book->pageItems(1).front()));
    touch(*book->pageItems(1).front());
    engine.run(630);
    EXPECT_FLOAT_EQ(balls.child(1)->rotation, 360);  // the medium one, in 600 ms
    EXPECT_LT(balls.child(0)->rotation, 360);        // the big one, in 720 ms
    engine.run(200);
    EXPECT_FLOAT_EQ(balls.child(0)->rotation, 360);

    next();
    next();
    ASSERT_EQ(page(), 3);
    const auto items = book->pageItems(3);
    ASSERT_EQ(items.size(), 2U);
    touch(*items[1]);  // the scarf
    engine.run(1200);
    EXPECT_NEAR(figureOf(items[1]).rotation, -1, 1e-3);
    EXPECT_FLOAT_EQ(figureOf(items[0]).rotation, 0);

    next();
    ASSERT_EQ(page(), 4);
    engine::Object& broom = figureOf(book->pageItems(4).front());
    touch(*book->pageItems(4).front());
    engine.run(400);
    EXPECT_GT(broom.rotation, -50);
    engine.run(600);  // 857 ms: one full turn, back at its slant
    EXPECT_NEAR(std::fmod(broom.rotation + 360, 360), 310, 1e-3);
}

// Touched again half way through, a spun picture still comes to rest
// upright, and the broom back at its slant.
TEST_F(SnowmanBookLife, ASpinTouchedAgainMidwayEndsUpright)
{
    const struct {
        int page;
        bool parts;  // the picture's parts spin, each on its own
    } cases[] = {{1, true}, {4, false}, {6, true}};
    for (const auto& c : cases) {
        while (page() != c.page) {
            next();
        }
        engine::Object* item = book->pageItems(c.page).front();
        touch(*item);
        engine.run(300);
        touch(*item);
        engine.run(1500);
        engine::Object& figure = figureOf(item);
        if (!c.parts) {
            EXPECT_FLOAT_EQ(figure.rotation, -50) << c.page;
            continue;
        }
        auto& parts = static_cast<engine::Group&>(figure);
        ASSERT_EQ(parts.numChildren(), 2U) << c.page;
        for (std::size_t i = 0; i < 2; ++i) {
            const float r = parts.child(i)->rotation;
            EXPECT_GT(r, 0) << c.page << " part " << i;
            EXPECT_NEAR(std::remainder(r, 360.0F), 0, 1e-3) << c.page << " part " << i;
        }
    }
}

}  // namespace tam::levels::snowman::test
