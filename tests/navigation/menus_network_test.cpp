// The menus' connection checks: they never hold a frame, however long the
// site takes to answer, and they ask the maker's site and no one else.
#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "menus_fixture.hpp"
#include "platform/http.hpp"
#include "platform/site_server.hpp"

namespace tam::navigation::test {
namespace {

using Clock = std::chrono::steady_clock;

// A TCP listener on a free loopback port that never accepts by itself.
// Filled, its queue of one takes no more connections, and the system leaves
// new attempts unanswered, as a host behind a black hole would.
class Listener {
public:
    Listener()
    {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in addr = loopback(0);
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);  // NOLINT
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);  // NOLINT
        port_ = ntohs(addr.sin_port);
        EXPECT_EQ(listen(fd_, 0), 0);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    Listener(Listener&&) = delete;
    Listener& operator=(Listener&&) = delete;
    ~Listener()
    {
        for (const int fd : held_) {
            close(fd);
        }
        close(fd_);
    }
    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void fill()
    {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr = loopback(port_);
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);  // NOLINT
        held_.push_back(fd);
    }
    // Takes a waiting connection, if one came.
    bool accepted()
    {
        const int fd = accept(fd_, nullptr, nullptr);
        if (fd < 0) {
            return false;
        }
        held_.push_back(fd);
        return true;
    }

private:
    static sockaddr_in loopback(int port)
    {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        return addr;
    }
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> held_;
};

// A frame that waited on the network would take the check's whole 2 s; the
// margin below that is for a machine busy with other work.
constexpr double frameBudgetMs = 250;

TEST(MenusNetwork, AnUnansweredSiteNeverHoldsAFrameOnTheParentsPage)
{
    Listener hole;
    hole.fill();
    platform::PrivateTempFolder temporary("tam-menus-tmp");
    platform::CurlHttpClient http(temporary.path());
    MenusApp m({.system = {.platform = "android", .platformVersion = "9", .store = "google"},
                .site = hole.url(),
                .http = &http});
    m.toParents();
    m.drive.tap(m.parents()->tab(NavParents::Tab::moreInfo));
    const auto start = Clock::now();
    const auto longest = m.longestFrameUntil([&] { return m.parents()->offlineShown(); }, 6);
    ASSERT_TRUE(longest) << "the offline message never came";
    EXPECT_LT(*longest, frameBudgetMs);
    // It gave up at its time-out, not at once.
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - start).count(), 1.9);
    EXPECT_EQ(m.parents()->webView(), nullptr);
}

TEST(MenusNetwork, AnUnansweredSiteNeverHoldsAFrameOnTheMoreAppsPage)
{
    Listener hole;
    hole.fill();
    platform::PrivateTempFolder root("tam-menus-site");
    tam::test::SiteServer server(root.path());
    writeMoreApps(root.path(), appInfo("ios", server.url("/more-apps/icon.png"), hole.url() + "/more-apps/"));
    platform::PrivateTempFolder temporary("tam-menus-tmp");
    platform::CurlHttpClient http(temporary.path());
    MenusApp m({.site = server.url(""), .http = &http});
    m.launchToHome();
    ASSERT_TRUE(m.longestFrameUntil([&] { return m.app->banner().banner() != nullptr; }, 6));
    // The site stops answering once the banner has come.
    m.app->common().network().settings.port = hole.port();
    m.drive.wait(400);
    NavMoreApps* more = m.throughBannerGate();
    ASSERT_NE(more, nullptr);
    const auto longest = m.longestFrameUntil([&] { return more->offlineShown(); }, 6);
    ASSERT_TRUE(longest) << "the offline message never came";
    EXPECT_LT(*longest, frameBudgetMs);
    EXPECT_EQ(more->webView(), nullptr);
}

TEST(MenusNetwork, TheDesktopCheckAsksTheSiteItself)
{
    Listener site;
    MenusApp m({.site = site.url()});
    m.toParents();
    m.drive.tap(m.parents()->tab(NavParents::Tab::moreInfo));
    EXPECT_TRUE(m.longestFrameUntil([&] { return site.accepted(); }, 4)) << "the site heard nothing";
}

}  // namespace
}  // namespace tam::navigation::test
