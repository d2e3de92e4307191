#pragma once
// Network checks and the store's review prompt. The menu pages that show web
// content first ask whether the device is online; the shell asks for a
// rating after enough completed levels. Everything is called on the app's
// one thread and none of it waits there: answers come in a later frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "toolkit/debug.hpp"

namespace tam::toolkit {

// What a reachability watch reports: whether the host can be reached, or,
// on a platform that cannot tell, a message. Callers count the message as
// online, so such a platform never keeps a page closed.
struct Reachability {
    bool reachable = false;
    std::string message;
    [[nodiscard]] bool online() const { return reachable || !message.empty(); }
};

inline constexpr std::string_view reachabilityNotSupported = "Network reachability not supported";

struct ReachableOptions {
    std::function<void(const Reachability&)> func;
};

struct ConnectionOptions {
    double timeout = 2;  // s, name look-up included
};

// Any large, always-available web site will do for either host; with the
// maker's site given, both are that site (forSite), so no one else hears of
// the app.
struct NetworkSettings {
    std::string reachabilityHost = "example.com";
    std::string connectionHost = "example.com";
    int port = 80;
    // Whether the platform can watch the network. A desktop has no such
    // service; it watches by opening a connection to the host.
    bool reachabilitySupported = true;

    // Both checks against the host and port of this address (https, or http
    // on this machine); unchanged for any other.
    void forSite(const std::string& url);
};

// One address a connection may try, in the form the socket calls take.
struct SocketAddress {
    std::vector<unsigned char> bytes;
};
// Turns a host name into addresses; it may block. It runs on a thread of its
// own and may outlive the call that started it, so it must hold no
// references to anything that could end first.
using Resolver = std::function<std::vector<SocketAddress>(const std::string& host, int port)>;
// The system's name look-up.
std::vector<SocketAddress> systemResolver(const std::string& host, int port);

// Opens (and closes again) a TCP connection to host:port within the time-out;
// the time spent looking the name up counts towards it.
[[nodiscard]] bool connectWithin(const std::string& host, int port, double timeoutSeconds, const Resolver& resolve);

class NetworkChecks {
public:
    NetworkChecks(engine::Engine& engine, const DebugPrinter& out, bool reviewPromptDisabled);
    NetworkChecks(const NetworkChecks&) = delete;
    NetworkChecks& operator=(const NetworkChecks&) = delete;
    NetworkChecks(NetworkChecks&&) = delete;
    NetworkChecks& operator=(NetworkChecks&&) = delete;
    ~NetworkChecks();

    NetworkSettings settings;
    Resolver resolver = systemResolver;

    // Watches the reachability host; func hears the first report in a later
    // frame, or at once where the platform cannot tell. A new watch replaces
    // the one before, whose func is then never called.
    void testIsReachable(ReachableOptions options);
    void stopTestIsReachable();
    [[nodiscard]] bool watching() const { return watch_ != nullptr; }

    // Whether a TCP connection to the connection-test host opens in time;
    // func hears in a later frame, unless the handle has gone first. The
    // platform's client connects, off the app's thread.
    [[nodiscard]] engine::HttpRequest testConnection(ConnectionOptions options, std::function<void(bool)> func);

    // Asks the platform's store for its rating prompt on iOS 10.3 and later.
    void askForReview(std::string_view platform);

private:
    struct Watch;
    void poll();

    engine::Engine* engine_;
    const DebugPrinter* out_;
    bool reviewPromptDisabled_;
    std::shared_ptr<Watch> watch_;
    std::function<void(const Reachability&)> watchFunc_;
    engine::Connection poll_;
};

}  // namespace tam::toolkit
