// The more-apps banner: the information file, the icon, the gate, and the
// way on by store; bad answers of every kind leave no banner and no harm.
#include <fstream>

#include "menus_fixture.hpp"
#include "platform/http.hpp"
#include "platform/site_server.hpp"

namespace tam::navigation::test {
namespace {

// Runs the menus app with no site, a canned one or one on loopback, and checks when the banner
// appears, where it lies and where its gate leads. Pages go into the canned client before launch,
// because the information file is asked for once the logo has dropped and the icon's address is
// read out of that file. Results are read back from the banner, the client's list of requests and
// the recording system. The two loopback tests use the curl client, so they wait in real time
// where the others step the engine's clock.
const std::string infoUrl = std::string(cannedSite) + "/more-apps/appinfo.txt";
const std::string iconUrl = std::string(cannedSite) + "/icon.png";
const std::string pageUrl = std::string(cannedSite) + "/more-apps/index.html";

// The banner is asked for when the logo has dropped.
void launch(MenusApp& m)
{
    m.launchToHome();
    // The 400 ms past the drop cover both answers and the slide up, so a test may check the
    // banner's resting place straight after this.
    m.drive.wait(NavHome::logoDropMs + 400);
}

// The canned site answers with a banner for the store's key.
void serveBanner(MenusApp& m, const std::string& store = "ios")
{
    // Pages are keyed by the bare address, though the requests carry a ?timeStamp= query.
    m.canned.pages[infoUrl] = appInfo(store, iconUrl, pageUrl);
    m.canned.pages[iconUrl] = iconBytes();
}

class Banner : public ::testing::Test {};

TEST_F(Banner, NoSiteMeansNoRequestAndNoBanner)
{
    MenusApp m;
    launch(m);
    EXPECT_EQ(m.app->banner().banner(), nullptr);
    EXPECT_EQ(m.canned.requested, std::vector<std::string>{});
}

TEST_F(Banner, SlidesUpIntoTheCornerAndOutOnPlay)
{
    MenusApp m({.site = cannedSite});
    serveBanner(m);
    launch(m);
    engine::Group* banner = m.app->banner().banner();
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(m.canned.requested.size(), 2U);
    // rfind from position 0 is a starts-with check, which leaves the time stamp's value open. The
    // order counts too: information file first, icon second.
    EXPECT_EQ(m.canned.requested[0].rfind(infoUrl + "?timeStamp=", 0), 0U);
    EXPECT_EQ(m.canned.requested[1].rfind(iconUrl + "?timeStamp=", 0), 0U);
    const engine::Bounds b = banner->contentBounds();
    const engine::ScreenMetrics& screen = m.engine.screen();
    EXPECT_NEAR(b.xMin, screen.screenOriginX(), 0.01);
    EXPECT_NEAR(b.yMax, 480 - screen.screenOriginY(), 0.01);
    EXPECT_EQ(m.app->banner().getMoreAppsUrl(), pageUrl);

    m.drive.tap(m.home()->photoButton());
    m.drive.wait(300);
    // y grows downwards, so a top edge greater than the visible bottom means that no part of the
    // banner shows.
    EXPECT_GT(banner->contentBounds().yMin, 480 - screen.screenOriginY());  // slid out of sight
    EXPECT_EQ(m.canned.requested.size(), 2U);
}

TEST_F(Banner, PassedGateOpensTheMoreAppsPageOffTheGoogleStore)
{
    MenusApp m({.site = cannedSite});
    serveBanner(m);
    launch(m);
    engine::Group* banner = m.app->banner().banner();
    ASSERT_NE(banner, nullptr);
    m.drive.tap(banner);
    m.drive.wait(200);
    ASSERT_TRUE(m.gate().isOpen());
    EXPECT_FLOAT_EQ(banner->alpha, MoreAppsBanner::gateAlpha);
    m.drive.tap(banner);  // a second gate is not opened
    m.passGate();
    m.drive.wait(150);
    EXPECT_FLOAT_EQ(banner->alpha, 1);
    ASSERT_TRUE(m.drive.waitForScene("navMoreApps", 1000));
    auto* page = m.drive.scene<NavMoreApps>("navMoreApps");
    // The made-up host cannot be reached: the offline message, no web view.
    ASSERT_TRUE(m.drive.waitFor([&] { return page->offlineShown(); }, 4000));
    EXPECT_EQ(page->webView(), nullptr);
    m.drive.backKey();
    ASSERT_TRUE(m.drive.waitForScene("navHome"));
    EXPECT_EQ(m.engine.scenes().get("navMoreApps"), nullptr);
}

TEST_F(Banner, PassedGateOpensTheBrowserOnTheGoogleStore)
{
    // The store picks the entry: google reads the googleplay key, so a file written for ios would
    // give no banner here.
    MenusApp m({.system = {.platform = "android", .platformVersion = "9", .store = "google"}, .site = cannedSite});
    serveBanner(m, "googleplay");
    launch(m);
    ASSERT_NE(m.app->banner().banner(), nullptr);
    m.drive.tap(m.app->banner().banner());
    m.drive.wait(200);
    m.passGate();
    m.drive.wait(600);
    EXPECT_EQ(m.system.openedUrls, std::vector<std::string>{pageUrl});
    EXPECT_EQ(m.current(), "navHome");
    EXPECT_TRUE(m.home()->enabled());
}

// Answers that must leave the app without a banner, quietly.
struct BadAnswer {
    // Also the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::map<std::string, std::string> pages;
    // Whether the page address outlives the failure: true when the store's entry was read and the
    // icon then failed (iconMissing), false when no usable entry was found (otherStore).
    bool urlKept;
};

void PrintTo(const BadAnswer& a, std::ostream* os)
{
    *os << a.name;
}

class BannerBadAnswer : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(BannerBadAnswer, GivesNoBanner)
{
    MenusApp m({.site = cannedSite});
    m.canned.pages = GetParam().pages;
    launch(m);
    EXPECT_EQ(m.app->banner().banner(), nullptr);
    EXPECT_EQ(m.app->banner().getMoreAppsUrl().has_value(), GetParam().urlKept);
    EXPECT_EQ(m.engine.assetLog().problems(), std::vector<std::string>{});
    // Home shown again asks again.
    const std::size_t asked = m.canned.requested.size();
    m.drive.wait(400);
    m.drive.tap(m.home()->helpArrow());
    ASSERT_TRUE(m.drive.waitForScene("navLevels"));
    m.drive.backKey();
    ASSERT_TRUE(m.drive.waitForScene("navHome"));
    // More requests than before show that a failure is not final; a banner already built is not
    // asked for again.
    EXPECT_GT(m.canned.requested.size(), asked);
}

// The cases fail later and later along the way: no file, unreadable text, wrong JSON type, no
// entry for the store, then trouble with the icon. hugeIcon passes the length 24 to std::string
// because the literal holds zero bytes, and a plain conversion would stop at the first of them.
INSTANTIATE_TEST_SUITE_P(
    Menus, BannerBadAnswer,
    ::testing::Values(
        BadAnswer{"siteDown", {}, false}, BadAnswer{"garbage", {{infoUrl, "\x89<html>{not json"}}, false},
        BadAnswer{"notAnObject", {{infoUrl, "[1, 2, 3]"}}, false},
        BadAnswer{"otherStore", {{infoUrl, appInfo("amazon", iconUrl, pageUrl)}, {iconUrl, iconBytes()}}, false},
        BadAnswer{"entryOfWrongType", {{infoUrl, R"({"tavoandmip": {"ios": "yes"}})"}}, false},
        BadAnswer{
            "iconNotAString",
            {{infoUrl, R"({"tavoandmip": {"ios": {"more_apps_icon": 3, "more_apps_url": ")" + pageUrl + R"("}}})"}},
            true},
        BadAnswer{"fileIcon", {{infoUrl, appInfo("ios", "file:///etc/passwd", pageUrl)}}, true},
        BadAnswer{"iconMissing", {{infoUrl, appInfo("ios", iconUrl, pageUrl)}}, true},
        BadAnswer{
            "corruptIcon", {{infoUrl, appInfo("ios", iconUrl, pageUrl)}, {iconUrl, "\x89PNG\r\n\x1a\nnonsense"}}, true},
        BadAnswer{"hugeIcon",
                  {{infoUrl, appInfo("ios", iconUrl, pageUrl)},
                   {iconUrl, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\1\0\0\0\1\0\0", 24) + std::string(64, '\0')}},
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Banner, BuiltAfterPlayItStaysOutOfSightUntilHomeShowsAgain)
{
    MenusApp m({.site = cannedSite});
    serveBanner(m);
    // launchToHome instead of launch leaves out the wait for the logo, so the tap comes before the
    // answers.
    m.launchToHome();
    // Play at once: the answers come in while home leaves, disabled.
    m.drive.tap(m.home()->photoButton());
    m.drive.wait(2000);
    EXPECT_EQ(m.current(), "navLevels");
    const float bottom = 480 - m.engine.screen().screenOriginY();
    engine::Group* banner = m.app->banner().banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_GT(banner->contentBounds().yMin, bottom);
    // Home again shows it without asking again.
    m.drive.backKey();
    ASSERT_TRUE(m.drive.waitForScene("navHome"));
    m.drive.wait(400);
    EXPECT_NEAR(banner->contentBounds().yMax, bottom, 0.01);
    EXPECT_EQ(m.canned.requested.size(), 2U);
}

TEST_F(Banner, StoreKeys)
{
    // Of these stores amazon and google have keys of their own; the rest, samsung and none
    // included, fall back to ios.
    const std::pair<const char*, const char*> keys[] = {
        {"amazon", "amazon"}, {"google", "googleplay"}, {"apple", "ios"}, {"none", "ios"}, {"samsung", "ios"}};
    for (const auto& [store, key] : keys) {
        EXPECT_EQ(MoreAppsBanner::storeKey(store), key) << store;
    }
}

// The real HTTP client against a site on loopback.
TEST_F(Banner, FromALoopbackSiteToTheMoreAppsWebPage)
{
    platform::PrivateTempFolder root("tam-menus-site");
    tam::test::SiteServer server(root.path());
    const std::string page = server.url("/more-apps/index.html");
    writeMoreApps(root.path(), appInfo("ios", server.url("/more-apps/icon.png"), page));
    std::ofstream(root.path() / "more-apps" / "index.html") << "<p>Our other apps</p>";

    platform::PrivateTempFolder temporary("tam-menus-tmp");
    platform::CurlHttpClient http(temporary.path());
    // The folders, the server and the client are declared before the app, so they are destroyed
    // after it; the setup holds the client by bare pointer.
    MenusApp m({.site = server.url(""), .http = &http});
    m.launchToHome();
    // The optional is filled once the banner stands and empty when 8 real seconds have run out;
    // the frame time in it is not used.
    ASSERT_TRUE(m.longestFrameUntil([&] { return m.app->banner().banner() != nullptr; }, 8));
    EXPECT_TRUE(std::filesystem::exists(temporary.path() / MoreAppsBanner::iconFileName));
    m.drive.wait(400);
    NavMoreApps* more = m.throughBannerGate();
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(m.longestFrameUntil([&] { return more->webView() != nullptr; }, 8));
    EXPECT_EQ(more->webView()->url(), page);
    EXPECT_GE(more->webView()->frame().yMin, m.app->common().metrics.topEdge + NavMoreApps::headerHeight);
}

TEST_F(Banner, ALoopbackSiteWithoutTheFileGivesNoBanner)
{
    platform::PrivateTempFolder root("tam-menus-site");
    tam::test::SiteServer server(root.path());
    platform::PrivateTempFolder temporary("tam-menus-tmp");
    platform::CurlHttpClient http(temporary.path());
    MenusApp m({.site = server.url(""), .http = &http});
    m.launchToHome();
    m.drive.wait(NavHome::logoDropMs);
    // Empty is the wanted result: 1.5 real seconds pass and no banner comes. The next check shows
    // that no request is still on its way, so the banner is not merely late.
    EXPECT_FALSE(m.longestFrameUntil([&] { return m.app->banner().banner() != nullptr; }, 1.5));
    EXPECT_EQ(m.app->banner().requestsInFlight(), 0U);
}

}  // namespace
}  // namespace tam::navigation::test
