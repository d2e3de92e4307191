// Web views drawn offscreen: the installed more-information page, the same
// page over HTTP with its picture, scrolling, and links.
#include "platform/web_view.hpp"

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/http.hpp"
#include "platform/offscreen.hpp"
#include "site_server.hpp"
#include "web_wait.hpp"

namespace tam::platform {
namespace {

using engine::TouchPhase;

// Whether a colour lies within tol of the target on every channel.
bool near(Rgb c, Rgb want, int tol = 12)
{
    return std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol && std::abs(c.b - want.b) <= tol;
}

int count(const Frame& f, Rgb want, int y0, int y1, int tol = 12)
{
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < f.width; ++x) {
            n += near(f.at(x, y), want, tol) ? 1 : 0;
        }
    }
    return n;
}

class WebViewTest : public ::testing::Test {
protected:
    WebViewTest()
    {
        auto services = screen.services();
        services.http = &http;
        services.web = &views;
        engine = std::make_unique<engine::Engine>(screen.engineOptions(), services);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine->step();
        }
    }
    // Frames until the view shows a page, or the time runs out.
    void settle(const std::function<bool()>& ready)
    {
        const auto start = std::chrono::steady_clock::now();
        while (!ready() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        frames(2);
    }
    void drag(engine::Vec2 from, engine::Vec2 to)
    {
        engine->touch(TouchPhase::began, 5, from);
        frames(1);
        for (int i = 1; i <= 10; ++i) {
            engine->touch(TouchPhase::moved, 5, {from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10});
            frames(1);
        }
        engine->touch(TouchPhase::ended, 5, to);
        frames(1);
    }
    void tap(engine::Vec2 at)
    {
        engine->touch(TouchPhase::began, 6, at);
        engine->touch(TouchPhase::ended, 6, at);
        test::untilPagesShown(*engine, views, 2);  // the page that takes the tap is the worker's
    }

    OffscreenPlatform screen{800, 480};
    PrivateTempFolder temp{"tam-web-test"};
    CurlHttpClient http{temp.path()};
    LiteWebViews views{{.renderer = screen.window().sdlRenderer(),
                        .screen = screen.metrics(),
                        .http = &http,
                        .localRoot = test::builtSite()}};
    std::unique_ptr<engine::Engine> engine;
};

constexpr Rgb sky{0x8f, 0xd3, 0xee};    // the page's heading box
constexpr Rgb ink{0x3b, 0x2a, 0x20};    // its text
constexpr Rgb cream{0xff, 0xf8, 0xea};  // its paper

TEST_F(WebViewTest, InstalledPageDrawsAboveEverythingAndScrolls)
{
    auto red = engine->newRect(800, 480);  // the scene under the view
    red->setFillColor(1, 0, 0);
    red->x = 400;
    red->y = 240;
    engine->stage().insert(red);
    const auto page = (test::builtSite() / engine::moreInfoFileName("google")).string();
    auto view = engine->webViews().open({.frame = {0, 80, 800, 480}, .url = page});
    ASSERT_TRUE(test::untilPagesShown(*engine, views, 3));
    const Frame shown = screen.drawFrame(*engine);
    ASSERT_TRUE(screen.renderer().saveScreenshot(temp.path() / "moreinfo.png"));
    std::filesystem::copy_file(temp.path() / "moreinfo.png",
                               std::filesystem::temp_directory_path() / "tam-moreinfo.png",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_GT(count(shown, {255, 0, 0}, 0, 80), 800 * 70);  // the scene shows above the frame
    EXPECT_EQ(count(shown, {255, 0, 0}, 80, 480), 0);       // and nowhere under it
    EXPECT_GT(count(shown, sky, 80, 480), 20000);
    EXPECT_GT(count(shown, ink, 80, 480, 40), 1500);  // text was drawn
    EXPECT_GT(count(shown, cream, 80, 480, 4), 50000);

    drag({400, 420}, {400, 220});
    EXPECT_GE(view->scrollY(), 190);
    const float afterDrag = view->scrollY();
    frames(30);
    EXPECT_GT(view->scrollY(), afterDrag);  // the fling carries on
    const Frame scrolled = screen.drawFrame(*engine);
    EXPECT_LT(count(scrolled, sky, 80, 480), count(shown, sky, 80, 480) / 4);  // the heading box has moved away

    drag({400, 200}, {400, 4000});
    frames(60);
    EXPECT_EQ(view->scrollY(), 0);  // never past the top
    views.wheel({400, 300}, 3);
    EXPECT_EQ(view->scrollY(), 120);
    views.wheel({400, 40}, 3);  // outside the frame: nothing
    EXPECT_EQ(view->scrollY(), 120);

    // A touch on the scene above the view still reaches the scene.
    bool sceneTouched = false;
    red->onTouch = [&](const engine::TouchEvent&) { return sceneTouched = true; };
    tap({400, 40});
    EXPECT_TRUE(sceneTouched);
    sceneTouched = false;
    tap({400, 300});
    EXPECT_FALSE(sceneTouched);

    view.reset();
    const Frame gone = screen.drawFrame(*engine);
    EXPECT_GT(count(gone, {255, 0, 0}, 80, 480), 800 * 390);
}

TEST_F(WebViewTest, LinksOpenWithinTheSiteOrAskTheApp)
{
    const auto root = test::builtSite();
    const auto file = root / "links-test.html";
    std::ofstream(file) << R"(<html><body style="margin:0">
<a href="more-apps/index.html" style="display:block;height:100px">within</a>
<a href="https://example.org/other" style="display:block;height:100px">elsewhere</a>
<a href="file:///etc/passwd" style="display:block;height:100px">file</a>
<a href="../../outside.html" style="display:block;height:100px">outside</a>
</body></html>)";
    std::vector<std::string> asked;
    auto view = engine->webViews().open({.frame = {0, 0, 800, 480},
                                         .url = file.string(),
                                         .externalLink = [&](const std::string& url) { asked.push_back(url); }});
    ASSERT_TRUE(test::untilPagesShown(*engine, views, 2));
    tap({50, 150});
    tap({50, 250});
    tap({50, 350});
    EXPECT_EQ(view->url(), file.string());
    EXPECT_EQ(asked, std::vector<std::string>{"https://example.org/other"});
    tap({50, 50});
    EXPECT_EQ(std::filesystem::path(view->url()), root / "more-apps" / "index.html");
    std::filesystem::remove(file);
}

TEST_F(WebViewTest, PageOverHttpShowsItsPicture)
{
    const test::SiteServer server(test::builtSite());
    auto view = engine->webViews().open({.frame = {0, 0, 800, 480}, .url = server.url("/moreinfo-itunes.html")});
    // The icon's sun, yellow, appears once page, style sheet and picture have come.
    constexpr Rgb sun{0xf7, 0xc4, 0x33};
    settle([&] { return count(screen.drawFrame(*engine), sun, 0, 200, 20) > 100; });
    const Frame shown = screen.drawFrame(*engine);
    EXPECT_GT(count(shown, sun, 0, 200, 20), 100);
    EXPECT_GT(count(shown, sky, 0, 480), 20000);
    screen.renderer().saveScreenshot(std::filesystem::temp_directory_path() / "tam-moreinfo-http.png");
    // A page that does not exist shows an empty view, and nothing breaks.
    view->load(server.url("/moreinfo-nowhere.html"));
    int polls = 0;
    settle([&] { return ++polls > 50; });
    EXPECT_EQ(view->scrollY(), 0);
}

}  // namespace
}  // namespace tam::platform
