#pragma once
// Web access and web views, as the app's shell sees them. The platform
// fills them in (libcurl, litehtml); the headless versions here serve
// tests and runs with no network.
//
// Answers arrive on the app's thread, in a frame, never inside the call
// that asked. A request is a handle: dropping it cancels the request, so no
// answer can reach a scene that has gone.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events.hpp"
#include "engine/geometry.hpp"

namespace tam::engine {

class Renderer;

// --- addresses ---------------------------------------------------------

struct Url {
    std::string scheme;  // lower case
    std::string host;    // lower case, without brackets
    int port = 0;        // 0: the scheme's own
    std::string path;    // from the first '/', query included; "/" at least
    [[nodiscard]] std::string origin() const;
};

// An absolute http or https address; none for anything else.
std::optional<Url> parseUrl(std::string_view text);
// localhost, 127.x.x.x or ::1.
bool isLoopbackHost(std::string_view host);
// What the app may fetch, show or hand to the browser: https anywhere, http
// only on this machine. file:, ftp:, mailto:, javascript: and the rest never.
bool isAllowedUrl(std::string_view text);
// A link as written in a page, made absolute against the page's address.
std::string resolveUrl(std::string_view base, std::string_view link);

// Whether a page at pageUrl may load a picture or style sheet from
// resourceUrl: a page from a site loads only from that same site, by the
// page's own scheme, so an https page never falls back to plain http.
bool mayLoadFrom(std::string_view pageUrl, std::string_view resourceUrl);

// --- pictures from the network --------------------------------------------

enum class PictureFormat { png, jpeg };
struct PictureHeader {
    PictureFormat format = PictureFormat::png;
    int width = 0;
    int height = 0;
};
// A picture's kind and size, read from its first bytes without decoding it.
// None for anything but a PNG or a JPEG, or a header that is cut short or
// gives no size.
std::optional<PictureHeader> readPictureHeader(std::string_view bytes);
// Whether a PNG's chunks all lie within its bytes and end at IEND: a chunk
// that claims gigabytes would have the decoder read (and check) them all.
// Other pictures pass.
bool pictureChunksFit(std::string_view bytes);

// --- the maker's site ----------------------------------------------------

// Where the maker's pages live. With no address set the app asks nothing of
// the network and shows the pages installed with it.
struct SiteAddress {
    std::string base;  // "https://example.org" or empty; no trailing '/'
    [[nodiscard]] bool set() const { return !base.empty(); }
    // The information file, with the time that keeps caches out of the way.
    [[nodiscard]] std::string appInfoUrl(long long unixSeconds) const;
    // "moreinfo-googleplay.html" and so on, for the system's target store.
    [[nodiscard]] std::string moreInfoUrl(std::string_view store) const;
};
// The store word of the more-information page: "amazon", "googleplay",
// "samsung", or "itunes" for every other store.
std::string moreInfoStoreWord(std::string_view store);
std::string moreInfoFileName(std::string_view store);
// An address with "?timeStamp=" (or "&timeStamp=") and the time appended.
std::string withTimeStamp(std::string_view url, long long unixSeconds);

// --- HTTP ----------------------------------------------------------------

enum class HttpFailure {
    none,
    refused,  // the address (or a redirect) breaks the https-or-loopback rule
    timedOut,
    network,   // no connection, a broken transfer, a bad certificate
    status,    // an answer other than 200
    tooLarge,  // the body passed the limit
    file,      // the download could not be written
    cancelled,
};

struct HttpResult {
    HttpFailure failure = HttpFailure::none;
    int status = 0;              // the HTTP status, when an answer came
    std::string url;             // where the answer came from, after redirects
    std::string body;            // a GET's body
    std::filesystem::path file;  // a download's file
    std::string reason;          // for the log
    [[nodiscard]] bool ok() const { return failure == HttpFailure::none; }
};
using HttpCallback = std::function<void(const HttpResult&)>;

struct HttpGet {
    std::string url;
    double timeoutMs = 5000;
    std::size_t maxBytes = std::size_t{1} << 20U;
};

struct HttpDownload {
    std::string url;
    std::string fileName;  // inside the client's own temporary folder
    double timeoutMs = 30000;
    std::size_t maxBytes = std::size_t{2} << 20U;
};

// A request in flight. Move-only; destroying or cancelling it drops the
// answer. Pending until its callback has run.
class HttpRequest {
public:
    struct State {
        bool pending = true;
        std::function<void()> cancel;
    };
    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    HttpRequest(HttpRequest&& other) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept
    {
        if (this != &other) {
            cancel();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~HttpRequest() { cancel(); }
    void cancel();
    [[nodiscard]] bool pending() const { return state_ && state_->pending; }

private:
    std::shared_ptr<State> state_;
};

class HttpClient {
public:
    HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    HttpClient(HttpClient&&) = delete;
    HttpClient& operator=(HttpClient&&) = delete;
    virtual ~HttpClient() = default;

    [[nodiscard]] virtual HttpRequest get(const HttpGet& request, HttpCallback done) = 0;
    [[nodiscard]] virtual HttpRequest download(const HttpDownload& request, HttpCallback done) = 0;
    // Whether a TCP connection to host:port opens within the time-out; the
    // answer comes in a later frame, so the app's thread never waits.
    [[nodiscard]] virtual HttpRequest testConnection(const std::string& host, int port, double timeoutMs,
                                                     std::function<void(bool)> done) = 0;
    // The app's private temporary folder, where downloads go.
    [[nodiscard]] virtual const std::filesystem::path& temporaryFolder() const = 0;
    // Once a frame: delivers the answers that have come in.
    virtual void poll() = 0;
};

// No network: every request fails in the next frame. Records what was
// asked, so a test can check that nothing was.
class OfflineHttpClient : public HttpClient {
public:
    explicit OfflineHttpClient(std::filesystem::path temporary = {}) : temporary_(std::move(temporary)) {}
    HttpRequest get(const HttpGet& request, HttpCallback done) override;
    HttpRequest download(const HttpDownload& request, HttpCallback done) override;
    HttpRequest testConnection(const std::string& host, int port, double timeoutMs,
                               std::function<void(bool)> done) override;
    [[nodiscard]] const std::filesystem::path& temporaryFolder() const override { return temporary_; }
    void poll() override;

    // Canned answers by address (query left off), for tests of the shell;
    // a download writes the body into the temporary folder.
    std::map<std::string, std::string> pages;
    bool online = false;  // what testConnection answers
    std::vector<std::string> requested;

private:
    struct Due {
        std::weak_ptr<HttpRequest::State> state;
        std::function<void()> deliver;
    };
    HttpRequest queue(std::function<void()> deliver);
    std::filesystem::path temporary_;
    std::vector<Due> due_;
};

// --- web views -----------------------------------------------------------

struct WebViewOptions {
    Bounds frame;     // content units
    std::string url;  // an allowed address, or a page file installed with the app
    // A tapped link that leaves the page's site; the app decides (the
    // browser, or nothing). Only allowed addresses reach it.
    std::function<void(const std::string&)> externalLink;
};

// A web page drawn above everything, for as long as this lives.
class WebView {
public:
    WebView() = default;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;
    WebView(WebView&&) = delete;
    WebView& operator=(WebView&&) = delete;
    virtual ~WebView() = default;

    virtual void load(const std::string& url) = 0;
    [[nodiscard]] virtual const std::string& url() const = 0;
    virtual void setFrame(Bounds frame) = 0;
    [[nodiscard]] virtual Bounds frame() const = 0;
    // Content units scrolled from the top.
    [[nodiscard]] virtual float scrollY() const = 0;
    virtual void scrollBy(float dy) = 0;
};

// Makes web views and routes input, drawing and frames to them. The engine
// offers each touch here first and draws these after the display tree.
class WebViews {
public:
    WebViews() = default;
    WebViews(const WebViews&) = delete;
    WebViews& operator=(const WebViews&) = delete;
    WebViews(WebViews&&) = delete;
    WebViews& operator=(WebViews&&) = delete;
    virtual ~WebViews() = default;

    [[nodiscard]] virtual std::unique_ptr<WebView> open(const WebViewOptions& options) = 0;
    // True when a view takes the finger: it came down on one, or is held by one.
    virtual bool touch(TouchPhase phase, int id, Vec2 pos) = 0;
    virtual void step() = 0;
    virtual void draw(Renderer& renderer, const Transform& contentToScreen) const = 0;
    // Whether a view still waits for its page (the network, a thread that
    // lays it out, the upload): it shows in a later frame, in real time.
    [[nodiscard]] virtual bool busy() const { return false; }
};

// Views that show nothing but keep their frames, so touches under them are
// still caught and a test can see what is open.
class HeadlessWebViews : public WebViews {
public:
    std::unique_ptr<WebView> open(const WebViewOptions& options) override;
    bool touch(TouchPhase phase, int id, Vec2 pos) override;
    void step() override {}
    void draw(Renderer& /*renderer*/, const Transform& /*contentToScreen*/) const override {}
    // The views alive now, oldest first.
    [[nodiscard]] std::vector<const WebView*> openViews() const;

private:
    class View;
    // Views unlist themselves when they go, also after this has gone.
    std::shared_ptr<std::vector<View*>> views_ = std::make_shared<std::vector<View*>>();
    std::vector<int> held_;
};

}  // namespace tam::engine
