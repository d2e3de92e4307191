// From launch to the home screen: the desktop's white frame, the video path
// with a tap or to its end, a failed video, and the stored files written.

#include <fstream>
#include <sstream>

#include "misc/navSplash/nav_splash.hpp"
#include "navigation/shell_fixture.hpp"

namespace tam::navigation::test {
namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the caller.
std::string fileText(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Run in steps of one frame until the home screen is requested; the time taken.
double untilHomeRequested(Engine& engine, Navigation& nav, double limitMs = 5000)
{
    // Watches the index of the requested scene, not the scene on display. On a timeout it reports
    // nothing itself and returns about limitMs, so a caller must check the time or the state
    // afterwards.
    const double start = engine.now();
    while (nav.currentSceneIndex() != scene::home && engine.now() - start < limitMs) {
        engine.step();
    }
    return engine.now() - start;
}

class DesktopLaunch : public ShellTest {};

TEST_F(DesktopLaunch, WhiteFrameForItsTimeThenHomeAndTheStoredDefaults)
{
    addMenusAndBeach();
    app->start();
    engine.step();
    ASSERT_EQ(current(), "misc.navSplash.navSplash");
    EXPECT_EQ(nav().screenBorders(), nullptr);  // the shell comes after the splash
    const double took = untilHomeRequested(engine, nav());
    // The count starts one frame after start(), which the tolerance absorbs.
    EXPECT_NEAR(took, misc::NavSplash::desktopMs, 34);
    EXPECT_EQ(fileText(docs / Store::languageFile), "\"English\"");
    // The comparison is exact: twelve flags with no spaces, the two literals joined by the
    // language into one string.
    EXPECT_EQ(fileText(docs / Store::progressFile),
              "[false,false,false,false,false,false,false,false,false,false,"
              "false,false]");
    EXPECT_EQ(fileText(docs / Store::reviewFile), "0");
    ASSERT_NE(nav().screenBorders(), nullptr);
    ASSERT_NE(nav().bookButton(), nullptr);
    ASSERT_NE(nav().backButtonImage(), nullptr);
    EXPECT_FALSE(nav().backButtonImage()->isVisible);  // the home screen comes next
    run(500);
    EXPECT_EQ(current(), "navHome");
    EXPECT_FALSE(alive("misc.navSplash.navSplash"));
    EXPECT_TRUE(nav().backButtonEnabled());
    // The shell lies above the scene layer, in the order walls, book, back.
    const auto& stage = engine.stage().children();
    const auto layer = engine.stage().indexOf(engine.sceneLayer());
    EXPECT_GT(engine.stage().indexOf(*nav().screenBorders()), layer);
    // A higher index among the stage's children lies further to the front, so the last child is
    // the topmost.
    EXPECT_GT(engine.stage().indexOf(*nav().backButtonImage()), engine.stage().indexOf(nav().bookButton()->group()));
    EXPECT_EQ(stage.back().get(), nav().backButtonImage());
}

TEST_F(DesktopLaunch, ATapEndsTheFrameAfterTheOverlaysFadeAndOnlyOnce)
{
    addMenusAndBeach();
    app->start();
    run(500);
    tap({400, 240});
    const double took = untilHomeRequested(engine, nav());
    // Accepts 286 to 366 ms. Counting starts only once tap() has returned, and the splash leaves
    // when the fade is over, not at the touch.
    EXPECT_NEAR(took, 360 - 34, 40);
    tap({400, 240});  // a second tap on the fading splash changes nothing
    run(2000);
    EXPECT_EQ(current(), "navHome");
    EXPECT_EQ(lives["navHome"].first, 1);
}

TEST_F(DesktopLaunch, BackKeyOnTheSplashLeavesTheApp)
{
    app->start();
    run(200);
    back();
    EXPECT_TRUE(system.exitRequested);
}

TEST_F(DesktopLaunch, StoredSwedishReachesTheSoundManager)
{
    {
        // Must be on disk before start(). The temporary stream is closed at the end of this
        // statement, and the name is stored inside its quotes.
        std::ofstream(docs / Store::languageFile) << "\"Swedish\"";
    }
    app->start();
    // No menu scenes are added, since the checks below need only the sound manager and the stored
    // file. The time taken is not checked.
    untilHomeRequested(engine, nav());
    EXPECT_EQ(app->sounds().langDir(), "Swedish/");
    // The launch must not put the default English over a stored choice.
    EXPECT_EQ(fileText(docs / Store::languageFile), "\"Swedish\"");
}

// A video player that the test drives.
struct FakeVideo {
    // Counts itself in live for as long as it exists, so live == 0 tells a test that the splash
    // has let go of its player. Copy and move are deleted to keep that count exact.
    struct Play : misc::SplashVideoPlay {
        explicit Play(FakeVideo& owner) : owner_(&owner) { ++owner.live; }
        ~Play() override { --owner_->live; }
        void pause() override { ++owner_->pauses; }
        Play(const Play&) = delete;
        Play& operator=(const Play&) = delete;
        Play(Play&&) = delete;
        Play& operator=(Play&&) = delete;

    private:
        FakeVideo* owner_;
    };
    // Makes the function the splash calls to start a video. It keeps the request, so that a test
    // can inspect it and call onEnded itself, and counts the start even when it then fails by
    // returning null.
    misc::PlaySplashVideo player(bool fails = false)
    {
        return [this, fails](misc::SplashVideoRequest r) -> std::unique_ptr<misc::SplashVideoPlay> {
            request = std::move(r);
            ++started;
            if (fails) {
                return nullptr;
            }
            return std::make_unique<Play>(*this);
        };
    }
    misc::SplashVideoRequest request;
    int started = 0;
    int live = 0;
    int pauses = 0;
};

class VideoLaunch : public ShellTest {
protected:
    VideoLaunch() : ShellTest({.platform = "linux"}, {.windowWidth = 1600, .windowHeight = 900}) {}
    void useVideo(bool fails = false)
    {
        // Registers the splash under its usual scene name with the fake player, so the tests call
        // this before start().
        engine.scenes().add(std::string(*sceneName(scene::splash)),
                            [this, fails] { return std::make_unique<misc::NavSplash>(nav(), video.player(fails)); });
    }
    FakeVideo video;
};

TEST_F(VideoLaunch, VideoStartsAfterItsDelayFilledToTheHeightAndEndsTheSplash120msLater)
{
    useVideo();
    addMenusAndBeach();
    app->start();
    engine.step();
    tap({400, 240});  // no overlay yet: nothing happens
    // Stops just short of the delay; the next 150 ms carry the clock past it. Together they pin
    // the start to that window.
    run(misc::NavSplash::videoDelayMs - 100);
    EXPECT_EQ(video.started, 0);
    run(150);
    ASSERT_EQ(video.started, 1);
    EXPECT_EQ(video.request.path, "misc/navSplash/splash.mp4");
    // A picture 1080 high comes out 480 high, and x 400 puts it at the middle of the 800 wide
    // content.
    EXPECT_FLOAT_EQ(video.request.scale, 480.0F / 1080.0F);
    EXPECT_FLOAT_EQ(video.request.x, 400);
    run(3000);
    // Time alone does not end the splash while a video plays; it waits for onEnded.
    EXPECT_EQ(nav().currentSceneIndex(), scene::splash);
    video.request.onEnded();
    // Checked before any further frame: the player is released within the onEnded call itself.
    EXPECT_EQ(video.live, 0);
    const double took = untilHomeRequested(engine, nav());
    EXPECT_NEAR(took, misc::NavSplash::endDelayMs, 34);
}

TEST_F(VideoLaunch, TapDuringTheVideoFadesTheOverlayThenEndsOnce)
{
    useVideo();
    addMenusAndBeach();
    app->start();
    run(1000);
    tap({400, 240});
    const double took = untilHomeRequested(engine, nav());
    // The same 360 ms as after a tap on the white frame, then the 120 ms end delay: 480 in all,
    // accepted from 410 to 550.
    EXPECT_NEAR(took, 360 + 120, 70);
    EXPECT_EQ(video.live, 0);
    EXPECT_EQ(video.pauses, 1);
    run(1000);
    EXPECT_EQ(current(), "navHome");
    EXPECT_EQ(lives["navHome"].first, 1);
}

TEST_F(VideoLaunch, FailedVideoShowsTheFrameAndEndsByItself)
{
    useVideo(true);
    addMenusAndBeach();
    app->start();
    run(700);
    ASSERT_EQ(video.started, 1);
    const double took = untilHomeRequested(engine, nav());
    // The frame has been showing for part of the 700 ms already run, so about 100 ms is taken off
    // its full time.
    EXPECT_NEAR(took, misc::NavSplash::desktopMs - 100, 70);
}

TEST_F(VideoLaunch, BackKeyDuringTheVideoLeavesTheApp)
{
    useVideo();
    app->start();
    run(1000);
    back();
    EXPECT_TRUE(system.exitRequested);
}

}  // namespace
}  // namespace tam::navigation::test
