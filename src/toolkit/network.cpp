/*
 * Checks whether a host can be reached without holding up the app's frames, and decides when to
 * ask for a review. testIsReachable starts a detached thread that looks up the host and tries its
 * addresses under one deadline, then leaves the outcome in a shared atomic. poll, connected to the
 * frame event, picks that outcome up, ends the watch and calls func on the app's thread. There is
 * one watch at a time: starting another drops the one before. testConnection instead hands its
 * request to the engine's HTTP part.
 */
#include "toolkit/network.hpp"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tam::toolkit {

namespace {

using Clock = std::chrono::steady_clock;

SocketAddress fromSockaddr(const sockaddr* addr, socklen_t len)
{
    const auto* bytes =
        reinterpret_cast<const unsigned char*>(addr);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
    // Copies the bytes, so the result does not depend on a local variable or on a list that is
    // freed later.
    return {std::vector<unsigned char>(bytes, bytes + len)};
}

// A numeric address needs no look-up, so it can never block.
std::optional<SocketAddress> numericAddress(const std::string& host, int port)
{
    sockaddr_in v4{};
    // inet_pton returns 1 only for a well-formed address of the given family, so a host name fails
    // both attempts and goes on to the look-up.
    if (inet_pton(AF_INET, host.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<std::uint16_t>(port));
        return fromSockaddr(reinterpret_cast<const sockaddr*>(&v4), sizeof v4);  // NOLINT
    }
    sockaddr_in6 v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<std::uint16_t>(port));
        return fromSockaddr(reinterpret_cast<const sockaddr*>(&v6), sizeof v6);  // NOLINT
    }
    return std::nullopt;
}

// The system's look-up cannot be given a deadline, so it runs on a thread of
// its own that is left behind when the deadline passes first.
std::optional<std::vector<SocketAddress>> resolveBy(const std::string& host, int port, Clock::time_point deadline,
                                                    const Resolver& resolve)
{
    if (auto numeric = numericAddress(host, port)) {
        return std::vector<SocketAddress>{*numeric};
    }
    struct Shared {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<std::vector<SocketAddress>> result;
    };
    // Owned jointly by the waiting function and the thread, since either may finish first; the
    // thread can still store a late result after the wait was given up.
    auto shared = std::make_shared<Shared>();
    std::thread([shared, resolve, host, port] {
        // Without a resolver the list is empty, which the caller treats as unreachable.
        auto found = resolve ? resolve(host, port) : std::vector<SocketAddress>{};
        const std::lock_guard lock(shared->mutex);
        shared->result = std::move(found);
        shared->done.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    // The predicate covers a result stored before the wait began, as well as spurious wake-ups. No
    // value means the deadline passed, while an empty list means that nothing was found.
    if (!shared->done.wait_until(lock, deadline, [&] { return shared->result.has_value(); })) {
        return std::nullopt;
    }
    return std::move(shared->result);
}

bool connectOne(const SocketAddress& address, Clock::time_point deadline)
{
    // Too short to hold the address family, which is read next.
    if (address.bytes.size() < sizeof(sa_family_t)) {
        return false;
    }
    const auto* addr = reinterpret_cast<const sockaddr*>(address.bytes.data());  // NOLINT
    // Non-blocking, so that connect returns at once with EINPROGRESS and the poll below can limit
    // the wait.
    const int fd = socket(addr->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    bool connected = connect(fd, addr, static_cast<socklen_t>(address.bytes.size())) == 0;
    if (!connected && errno == EINPROGRESS) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd waiting{.fd = fd, .events = POLLOUT, .revents = 0};
        // left is rounded down to whole milliseconds. Zero or less skips the wait, and a negative
        // value must not reach poll, which would take it as no time limit.
        if (left > 0 && poll(&waiting, 1, static_cast<int>(left)) == 1) {
            int error = 0;
            socklen_t len = sizeof error;
            // POLLOUT also appears when the attempt has failed; only SO_ERROR being 0 shows that
            // the connection was made.
            connected = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
        }
    }
    // The connection serves only as a test, so it is closed on success too, with nothing sent.
    close(fd);
    return connected;
}

// "10.3.1" -> 10.3; "9.3.5" gives "9.3." which is no number.
std::optional<double> versionNumber(const std::string& version)
{
    const std::string head = version.empty() ? std::string("0") : version.substr(0, 4);
    double value = 0;
    const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), value);
    // The whole text must be used up: for "9.3." the reading stops before the last dot, so end
    // falls short and there is no value.
    if (error != std::errc() || end != head.data() + head.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::vector<SocketAddress> systemResolver(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps getaddrinfo from listing an address again for other types.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::vector<SocketAddress> out;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return out;
    }
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        out.push_back(fromSockaddr(a->ai_addr, a->ai_addrlen));
    }
    freeaddrinfo(found);
    return out;
}

bool connectWithin(const std::string& host, int port, double timeoutSeconds, const Resolver& resolve)
{
    // One deadline covers the look-up and all the connection attempts together, so a host with
    // many addresses gets no extra time. The steady clock is not affected by changes to the system
    // time.
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    const auto addresses = resolveBy(host, port, deadline, resolve);
    if (!addresses) {
        return false;
    }
    for (const SocketAddress& address : *addresses) {
        if (Clock::now() >= deadline) {
            return false;
        }
        // Addresses are tried in the order found, and the first that answers settles it. A silent
        // one can use up all the time that is left.
        if (connectOne(address, deadline)) {
            return true;
        }
    }
    return false;
}

// The outcome of a watch is shared with the thread that tries the host; the
// thread only ever sets it, and the app's thread reads it in a frame. The
// caller's func stays on the app's thread.
struct NetworkChecks::Watch {
    // Differs from the two results, 0 for unreachable and 1 for reachable, so a finished watch is
    // never taken for a running one.
    static constexpr int pending = -1;
    std::atomic<int> outcome{pending};
};

NetworkChecks::NetworkChecks(engine::Engine& engine, const DebugPrinter& out, bool reviewPromptDisabled)
    : engine_(&engine), out_(&out), reviewPromptDisabled_(reviewPromptDisabled)
{
}

NetworkChecks::~NetworkChecks() = default;

void NetworkChecks::testIsReachable(ReachableOptions options)
{
    if (!settings.reachabilitySupported) {
        if (options.func) {
            // Here func is called before testIsReachable returns, not in a later frame.
            options.func(Reachability{.reachable = false, .message = std::string(reachabilityNotSupported)});
        }
        return;
    }
    // Ends an earlier watch first. Its thread may still be running, but it writes to its own
    // Watch, which poll no longer reads.
    stopTestIsReachable();
    auto watch = std::make_shared<Watch>();
    watch_ = watch;
    watchFunc_ = std::move(options.func);
    // The thread gets copies of the settings and its share of the watch, not this object, so it
    // can outlive both the watch and the NetworkChecks.
    std::thread([watch, host = settings.reachabilityHost, port = settings.port, resolve = resolver] {
        watch->outcome = connectWithin(host, port, ConnectionOptions{}.timeout, resolve) ? 1 : 0;
    }).detach();
    poll_ = engine_->frameEvent.connect([this](double /*now*/) { poll(); });
}

void NetworkChecks::stopTestIsReachable()
{
    poll_.disconnect();
    watch_.reset();
    watchFunc_ = nullptr;
}

void NetworkChecks::poll()
{
    if (!watch_ || watch_->outcome == Watch::pending) {
        return;
    }
    // The watch ends before func runs, so func may start another.
    const bool reachable = watch_->outcome == 1;
    // Taken out first, because stopTestIsReachable clears watchFunc_.
    const auto func = std::exchange(watchFunc_, nullptr);
    stopTestIsReachable();
    if (func) {
        func(Reachability{.reachable = reachable, .message = {}});
    }
}

engine::HttpRequest NetworkChecks::testConnection(ConnectionOptions options, std::function<void(bool)> func)
{
    // The timeout is given in seconds, and this call is passed milliseconds.
    return engine_->http().testConnection(settings.connectionHost, settings.port, options.timeout * 1000,
                                          std::move(func));
}

void NetworkSettings::forSite(const std::string& url)
{
    const auto site = engine::parseUrl(url);
    // A URL that cannot be parsed or is not allowed leaves the hosts and the port as they were.
    if (!site || !engine::isAllowedUrl(url)) {
        return;
    }
    reachabilityHost = connectionHost = site->host;
    // A port in the URL wins; otherwise https gives 443 and any other scheme 80.
    port = site->port != 0 ? site->port : site->scheme == "https" ? 443 : 80;
}

void NetworkChecks::askForReview(std::string_view platform)
{
    if (platform != "ios" || reviewPromptDisabled_) {
        return;
    }
    const auto version = versionNumber(engine_->system().info().platformVersion);
    (*out_)("Will ask for review!");
    // "10.3.1" is cut to "10.3" and read as the same double as the literal, so 10.3 itself passes.
    // A version that gives no number asks for nothing.
    if (version && *version >= 10.3) {
        engine_->system().requestReview();
    }
}

}  // namespace tam::toolkit
