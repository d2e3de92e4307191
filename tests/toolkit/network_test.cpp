#include "toolkit/network.hpp"

#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tam::toolkit {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A TCP socket on a free loopback port: listening, or only bound, so that a
// connection to it is refused.
class LoopbackPort {
public:
    // The address keeps port 0, which asks the system for a free port, and getsockname then reads
    // back the one it chose. Tests can therefore run side by side without agreeing on port
    // numbers.
    explicit LoopbackPort(bool listening, int backlog = 8)
    {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);  // NOLINT
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);  // NOLINT
        port_ = ntohs(addr.sin_port);
        if (listening) {
            EXPECT_EQ(listen(fd_, backlog), 0);
        }
    }
    // The object owns its sockets and closes them in the destructor. A copy would close the same
    // descriptors twice, so copying and moving are both ruled out.
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;
    LoopbackPort(LoopbackPort&&) = delete;
    LoopbackPort& operator=(LoopbackPort&&) = delete;
    ~LoopbackPort()
    {
        for (const int fd : held_) {
            close(fd);
        }
        close(fd_);
    }
    [[nodiscard]] int port() const { return port_; }

    // A listener that never accepts, with a backlog of 0, takes one waiting
    // connection; after that the system drops new attempts unanswered, as a
    // host behind a black hole would.
    void fillQueue()
    {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port_));
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);  // NOLINT
        // The client socket stays open until the destructor, because its waiting connection is
        // what fills the queue.
        held_.push_back(fd);
    }

private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> held_;
};

// The order of the members matters: the engine gets pointers to system and http, and net gets the
// engine and out. Members are destroyed in reverse, so net goes before everything it refers to.
struct Fixture : ::testing::Test {
    engine::RecordingSystem system;
    engine::OfflineHttpClient http;
    engine::Engine engine{{}, {.system = &system, .http = &http}};
    DebugPrinter out{true};
    std::vector<std::string> printed;
    NetworkChecks net{engine, out, false};

    Fixture()
    {
        out.sink = [this](const std::string& line) { printed.push_back(line); };
        net.settings.reachabilityHost = "127.0.0.1";
        net.settings.connectionHost = "127.0.0.1";
    }
    // The blocking connection that a watch makes on its own thread.
    [[nodiscard]] bool connects(ConnectionOptions options = {}) const
    {
        return connectWithin(net.settings.connectionHost, net.settings.port, options.timeout, net.resolver);
    }
    // Steps frames until the watch has reported or a second of real time passed.
    void stepUntilReported()
    {
        const auto start = Clock::now();
        // Sleeping between frames gives the watch's thread real time to finish. After 3 seconds
        // the loop ends anyway, so a watch that does not report shows up in the caller's checks
        // and does not hang the run.
        while (net.watching() && secondsSince(start) < 3) {
            engine.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

using Network = Fixture;

TEST_F(Network, ConnectsToAListenerAndFailsFastOnAClosedPort)
{
    const LoopbackPort open(true);
    net.settings.port = open.port();
    EXPECT_TRUE(connects());

    const LoopbackPort closed(false);
    net.settings.port = closed.port();
    const auto start = Clock::now();
    EXPECT_FALSE(connects());
    // Far below the default limit of 2 seconds: a refused connection has to end the attempt at
    // once and not sit out the time-out.
    EXPECT_LT(secondsSince(start), 0.2);
}

TEST_F(Network, AnUnansweredConnectionGivesUpAtItsTimeOut)
{
    LoopbackPort blackHole(true, 0);
    blackHole.fillQueue();
    net.settings.port = blackHole.port();
    for (const double timeout : {0.3, 2.0}) {
        const auto start = Clock::now();
        // For 2.0 the options are left out, which also checks that 2 seconds is the default.
        EXPECT_FALSE(timeout == 2.0 ? connects() : connects({.timeout = timeout}));
        const double took = secondsSince(start);
        // The lower bound shows that the attempt really waited, with 0.02 s of slack for timing.
        // The upper one allows 0.3 s for a busy machine.
        EXPECT_GE(took, timeout - 0.02) << timeout;
        EXPECT_LT(took, timeout + 0.3) << timeout;
    }
}

TEST_F(Network, TheTimeOutCoversTheNameLookUp)
{
    const LoopbackPort open(true);
    net.settings.port = open.port();
    net.settings.connectionHost = "slow.name";
    // A look-up that takes longer than the whole time-out.
    net.resolver = [](const std::string& /*host*/, int /*port*/) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return std::vector<SocketAddress>{};
    };
    auto start = Clock::now();
    EXPECT_FALSE(connects({.timeout = 0.3}));
    EXPECT_LT(secondsSince(start), 0.6);

    // A quick look-up that finds the listener connects.
    const int port = open.port();
    // The host name and port passed in are ignored: the connection goes to the address bytes
    // returned here, which hold a whole sockaddr_in including the port.
    net.resolver = [port](const std::string& /*host*/, int /*port*/) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        const auto* bytes = reinterpret_cast<const unsigned char*>(&addr);  // NOLINT
        return std::vector<SocketAddress>{{std::vector<unsigned char>(bytes, bytes + sizeof addr)}};
    };
    EXPECT_TRUE(connects());
    // A name with no addresses fails at once.
    net.resolver = [](const std::string& /*host*/, int /*port*/) { return std::vector<SocketAddress>{}; };
    start = Clock::now();
    EXPECT_FALSE(connects());
    EXPECT_LT(secondsSince(start), 0.2);
}

TEST_F(Network, TheConnectionTestAnswersInALaterFrameAndNeverAfterItsHandleHasGone)
{
    net.settings.connectionHost = "127.0.0.9";
    net.settings.port = 4433;
    for (const bool online : {true, false}) {
        http.online = online;
        std::vector<bool> heard;
        // The returned handle keeps the test alive, so it is held in a variable until the frame
        // that answers. Ignoring it would drop the test, as the next block shows.
        auto check = net.testConnection({}, [&](bool up) { heard.push_back(up); });
        EXPECT_TRUE(heard.empty());  // never inside the call
        engine.step();
        EXPECT_EQ(heard, std::vector<bool>{online});
    }
    int late = 0;
    {
        const auto dropped = net.testConnection({}, [&](bool /*up*/) { ++late; });
    }
    auto kept = net.testConnection({}, [&](bool /*up*/) { ++late; });
    kept.cancel();
    engine.run(200);
    EXPECT_EQ(late, 0);
    // Two requests come from the loop and two from the dropped and cancelled tests. Giving up a
    // handle silences the answer but does not take back the request.
    EXPECT_EQ(http.requested, std::vector<std::string>(4, "127.0.0.9:4433"));
}

TEST(NetworkSite, BothChecksGoToTheSiteItself)
{
    struct Case {
        const char* site;
        const char* host;
        int port;
    };
    // An https site gives its own host, in lower case, with port 443 unless it names another. The
    // loopback site over plain http is used with its port as well, while the named http site and
    // the file path both end at the fallback host on port 80.
    const Case cases[] = {
        {"https://maker.test", "maker.test", 443},    {"https://Maker.Test:8443", "maker.test", 8443},
        {"http://127.0.0.1:8000", "127.0.0.1", 8000}, {"http://maker.test", "example.com", 80},
        {"file:///etc/hosts", "example.com", 80},
    };
    for (const Case& c : cases) {
        NetworkSettings settings;
        settings.forSite(c.site);
        EXPECT_EQ(settings.connectionHost, c.host) << c.site;
        EXPECT_EQ(settings.reachabilityHost, c.host) << c.site;
        EXPECT_EQ(settings.port, c.port) << c.site;
    }
}

TEST_F(Network, WithoutAReachabilityServiceFuncHearsAtOnce)
{
    net.settings.reachabilitySupported = false;
    std::vector<Reachability> heard;
    // Unlike a watch, func is called inside this call, so no frame is stepped. The answer counts
    // as online, and no watch is left behind.
    net.testIsReachable({.func = [&](const Reachability& r) { heard.push_back(r); }});
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0].message, "Network reachability not supported");
    EXPECT_TRUE(heard[0].online());
    EXPECT_FALSE(net.watching());
    net.testIsReachable({});  // no func: nothing to call
}

TEST_F(Network, AWatchReportsOnceInALaterFrame)
{
    const LoopbackPort open(true);
    const LoopbackPort closed(false);
    for (const bool reachable : {true, false}) {
        net.settings.port = reachable ? open.port() : closed.port();
        std::vector<Reachability> heard;
        net.testIsReachable({.func = [&](const Reachability& r) { heard.push_back(r); }});
        EXPECT_TRUE(heard.empty());
        stepUntilReported();
        // Has to stop the test when nothing was heard, since the next lines read the first entry.
        ASSERT_EQ(heard.size(), 1U) << reachable;
        EXPECT_EQ(heard[0].reachable, reachable);
        EXPECT_EQ(heard[0].online(), reachable);
        // Further frames give a second report the chance to arrive, and the count has to stay at
        // 1.
        engine.run(200);
        EXPECT_EQ(heard.size(), 1U);
    }
}

TEST_F(Network, ASecondWatchReplacesTheFirstAndStopEndsIt)
{
    const LoopbackPort open(true);
    net.settings.port = open.port();
    int first = 0;
    int second = 0;
    net.testIsReachable({.func = [&](const Reachability& /*r*/) { ++first; }});
    net.testIsReachable({.func = [&](const Reachability& /*r*/) { ++second; }});
    stepUntilReported();
    // The replaced watch stays silent even though its connection would have succeeded.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    net.stopTestIsReachable();  // nothing watched: changes nothing
    EXPECT_FALSE(net.watching());

    net.testIsReachable({.func = [&](const Reachability& /*r*/) { ++first; }});
    net.stopTestIsReachable();
    // The connection attempt gets time to finish on its thread, and the frames after it would
    // deliver the result. Stopping must hold even when an answer is ready.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    engine.run(200);
    EXPECT_EQ(first, 0);
}

TEST_F(Network, AFuncMayStartTheNextWatch)
{
    const LoopbackPort open(true);
    net.settings.port = open.port();
    int reports = 0;
    // The type is written out because the function passes itself on, which a lambda held in an
    // auto variable could not do. A new watch starts while the old one is still reporting, so the
    // old one must be finished with before func is called.
    std::function<void(const Reachability&)> again = [&](const Reachability& /*r*/) {
        if (++reports < 3) {
            net.testIsReachable({.func = again});
        }
    };
    net.testIsReachable({.func = again});
    // A report that starts another watch leaves watching() true, so one call may run through
    // several reports. Once nothing is watched, the remaining calls return at once.
    for (int i = 0; i < 3; ++i) {
        stepUntilReported();
    }
    EXPECT_EQ(reports, 3);
}

TEST(NetworkReview, AsksOnlyOnIos103AndLater)
{
    struct Case {
        const char* platform;
        const char* version;
        bool disabled;
        int requests;
        bool message;
    };
    // Versions compare by number and not as text: 9.3.5 comes before 10.3 although 9 sorts after
    // 1, and 11 passes without a minor part. The message is printed on any iOS version unless the
    // checks are disabled, even where no request follows.
    const Case cases[] = {
        {"android", "13", false, 0, false}, {"ios", "10.3.1", false, 1, true}, {"ios", "16.4", false, 1, true},
        {"ios", "9.3.5", false, 0, true},   {"ios", "10.2", false, 0, true},   {"ios", "", false, 0, true},
        {"ios", "11", false, 1, true},      {"ios", "16.4", true, 0, false},   {"linux", "16.4", false, 0, false},
    };
    for (const Case& c : cases) {
        engine::RecordingSystem system({.platform = c.platform, .platformVersion = c.version});
        engine::Engine engine({}, {.system = &system});
        DebugPrinter out{true};
        std::vector<std::string> printed;
        out.sink = [&](const std::string& line) { printed.push_back(line); };
        NetworkChecks net(engine, out, c.disabled);
        net.askForReview(c.platform);
        EXPECT_EQ(system.reviewRequests, c.requests) << c.platform << " " << c.version;
        EXPECT_EQ(printed, c.message ? std::vector<std::string>{"Will ask for review!"} : std::vector<std::string>{})
            << c.platform << " " << c.version;
    }
}

}  // namespace
}  // namespace tam::toolkit
