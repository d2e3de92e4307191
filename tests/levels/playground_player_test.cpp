// The playground's stand-in child finishing from what the fingers left
// behind: each child where the other one was meant to play.

#include "autoplay/level_player.hpp"
#include "playground_life_test.hpp"

namespace tam::levels::playground::test {

// Mip put on the swing and swung, Tavo up the slide and waiting at its top:
// the swing is used and Mip has played, so only Tavo's slide is missing.
// Swinging Mip again does nothing for the goal; the child swipes Tavo down.
TEST_F(PlaygroundLife, ThePlayerFinishesWithEachChildOnTheOthersPlace)
{
    ASSERT_NE(scene, nullptr);
    playUntil("boy");
    ASSERT_FALSE(HasFatalFailure());
    const Kid& boy = p().boy;
    const Kid& girl = p().girl;
    ASSERT_TRUE(sitOnSwing(boy));
    ASSERT_TRUE(pullSwingPast(boy, -15));
    ASSERT_TRUE(p().swingUsed && boy.playedAtLeastOnce);
    ASSERT_TRUE(waitFor([&] { return due() != nullptr; }, 8000));
    ASSERT_TRUE(climbToTop(girl));
    ASSERT_FALSE(p().slideUsed);

    const auto report = autoplay::levelPlayer("playground")->finish(app, {.seed = 7, .stopAtFinishedLevel = true});
    EXPECT_TRUE(report.completed);
    EXPECT_TRUE(p().slideUsed && girl.playedAtLeastOnce);
}

}  // namespace tam::levels::playground::test
