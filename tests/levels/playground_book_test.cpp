// The playground's book through real touches: the swing's page hangs its
// seat at the chain's foot, and every touch of the sun turns it one more
// full turn from wherever it stands.

#include "levels/frame/book_scene.hpp"
#include "playground_life_test.hpp"

namespace tam::levels::playground::test {

namespace {

class PlaygroundBookLife : public PlaygroundLife {
protected:
    void SetUp() override
    {
        book = finishAndOpenBook("playground");
        ASSERT_NE(book, nullptr);
    }
    static engine::Object& figureOf(engine::Object* item) { return pageFigure(*item); }
    void touch(engine::Object& obj)
    {
        const auto b = obj.contentBounds();
        tap({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    }

    BookScene* book = nullptr;
};

}  // namespace

TEST_F(PlaygroundBookLife, TheSwingHangsFromItsChainAndTheSunTurnsOnceMoreAtEachTouch)
{
    // Back, seat, chain, front.
    auto& swing = static_cast<engine::Group&>(figureOf(book->pageItems(2).front()));
    ASSERT_EQ(swing.numChildren(), 4U);
    expectChainEndsAtSeat(*swing.child(2), *swing.child(1), "book");

    ASSERT_EQ(pageInView(*book), 5);
    engine::Object& sun = figureOf(book->pageItems(5).front());
    touch(sun);
    engine.run(300);
    const float midway = sun.rotation;
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 360);
    touch(sun);
    engine.run(1000);
    EXPECT_NEAR(sun.rotation, midway + 360, 0.5);
}

}  // namespace tam::levels::playground::test
