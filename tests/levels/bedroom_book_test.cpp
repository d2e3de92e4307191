// The bedroom's book through real touches: it opens on the day, the last page
// of its list, its sun's glow at the small end of the room's pulse, and the
// boy turns on to the night, which wobbles back to rest when touched; the
// trumpet spins one whole turn forward; the clown stands out of its box at
// full size; the girl turns back from the day to the doll and the teddy bear.

#include <cmath>

#include "bedroom_life_test.hpp"
#include "levels/frame/book_scene.hpp"

namespace tam::levels::bedroom::test {

namespace {

class BedroomBookLife : public BedroomLife {
protected:
    void SetUp() override
    {
        book = finishAndOpenBook("bedroom");
        ASSERT_NE(book, nullptr);
    }
    int page() { return pageInView(*book); }
    void turn(const toolkit::PageArrow& arrow) { turnPage(arrow); }
    static engine::Object& figure(engine::Object& item) { return pageFigure(item); }
    void touch(engine::Object& item)
    {
        const auto b = figure(item).contentBounds();
        tap({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    }

    BookScene* book = nullptr;
};

}  // namespace

TEST_F(BedroomBookLife, OpensOnTheDayAndTurnsBothWays)
{
    ASSERT_EQ(page(), 8);
    // The day's sun glows as the room's does at the small end of its pulse.
    auto& day = static_cast<engine::Group&>(figure(*book->pageItems(8).front()));
    const auto& sun = static_cast<const engine::Group&>(*day.child(1));
    EXPECT_FLOAT_EQ(sun.child(0)->xScale, 0.7F);
    turn(book->boyArrow());
    ASSERT_EQ(page(), 1);
    engine::Object& night = figure(*book->pageItems(1).front());
    touch(*book->pageItems(1).front());
    engine.run(200);
    EXPECT_NE(night.rotation, 0);  // the whole picture wobbles
    engine.run(3000);
    EXPECT_LE(std::abs(night.rotation), 1.01F);  // at rest, within the last swing's end
    turn(book->girlArrow());
    turn(book->girlArrow());
    EXPECT_EQ(page(), 7);  // the doll and the teddy bear
}

TEST_F(BedroomBookLife, TheTrumpetSpinsAWholeTurnAndTheClownStandsOutOfItsBox)
{
    for (int n = 1; n <= 3; ++n) {
        turn(book->boyArrow());
    }
    ASSERT_EQ(page(), 3);
    engine::Object& trumpet = figure(*book->pageItems(3).front());
    touch(*book->pageItems(3).front());
    engine.run(300);
    EXPECT_GT(trumpet.rotation, 0);  // forward
    engine.run(3000);
    EXPECT_NEAR(std::fmod(trumpet.rotation, 360.F), 0, 0.01);
    EXPECT_NE(trumpet.rotation, 0);
    turn(book->boyArrow());
    ASSERT_EQ(page(), 4);
    auto& clown = static_cast<engine::Group&>(figure(*book->pageItems(4).back()));
    EXPECT_FLOAT_EQ(clown.child(0)->xScale, 1);
    EXPECT_FLOAT_EQ(clown.child(0)->y, ClownFigure::openY + 1);
}

}  // namespace tam::levels::bedroom::test
