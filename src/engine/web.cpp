/*
 * Takes web addresses apart and decides which of them the app may use, reads a picture's size from
 * its first bytes, and answers requests without a network. parseUrl() is the gate for addresses:
 * isAllowedUrl(), mayLoadFrom() and resolveUrl() build on the Url it returns. OfflineHttpClient
 * works out its answers when asked but holds them in due_ until poll(), so a callback runs there,
 * and only if its HttpRequest is still held and pending.
 */
#include "engine/web.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <utility>

namespace tam::engine {

namespace {

std::string lower(std::string_view text)
{
    std::string out(text);
    // The lambda takes an unsigned char because tolower() is undefined for a negative char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Only the text before the first colon counts, and it must start with a letter. "mailto:x" has a
// scheme; "img/a:b.png" has none, because '/' may not stand in one.
bool hasScheme(std::string_view text)
{
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || std::isalpha(static_cast<unsigned char>(text[0])) == 0) {
        return false;
    }
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon),
                       [](unsigned char c) { return std::isalnum(c) != 0 || c == '+' || c == '-' || c == '.'; });
}

// "/a/b/../c/./d" -> "/a/c/d"; the query and fragment are kept as they are.
std::string normalisePath(std::string_view path)
{
    const auto tailAt = path.find_first_of("?#");
    const std::string_view tail = tailAt == std::string_view::npos ? "" : path.substr(tailAt);
    const std::string_view body = path.substr(0, tailAt);
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    // The test is <= so that the last part is handled too; at then becomes body.size() + 1, which
    // ends the loop. Empty parts are dropped, so "/a//b" becomes "/a/b".
    while (at <= body.size()) {
        const auto slash = std::min(body.find('/', at), body.size());
        const std::string_view part = body.substr(at, slash - at);
        if (part == "..") {
            // A ".." at the root has nothing to remove and is ignored: "/../a" gives "/a".
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (part != "." && !part.empty()) {
            parts.push_back(part);
        }
        at = slash + 1;
    }
    std::string out;
    for (const auto part : parts) {
        out += '/';
        out += part;
    }
    // A path that ends in a directory keeps its closing slash, since links resolve against it:
    // "/a/b/.." gives "/a/", not "/a".
    const bool dirEnd = body.ends_with('/') || body.ends_with("/.") || body.ends_with("/..");
    if (out.empty() || (dirEnd && !parts.empty())) {
        out += '/';
    }
    return out + std::string(tail);
}

}  // namespace

std::string Url::origin() const
{
    // Only an IPv6 address has a colon in its host. parseUrl() took its brackets off, and they
    // must return here or the port could not be told from the address.
    const bool ipv6 = host.find(':') != std::string::npos;
    std::string out = scheme + "://" + (ipv6 ? "[" + host + "]" : host);
    if (port != 0) {
        out += ":" + std::to_string(port);
    }
    return out;
}

std::optional<Url> parseUrl(std::string_view text)
{
    // A space, control character or DEL anywhere refuses the whole address; nothing is trimmed.
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; })) {
        return std::nullopt;
    }
    const auto sep = text.find("://");
    if (sep == std::string_view::npos || !hasScheme(text)) {
        return std::nullopt;
    }
    Url url;
    url.scheme = lower(text.substr(0, sep));
    if (url.scheme != "http" && url.scheme != "https") {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(sep + 3);
    const auto pathAt = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, pathAt);
    // Credentials in an address only serve to disguise where it leads.
    if (authority.empty() || authority.find('@') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view portText;
    // An IPv6 host holds colons of its own, so the port is looked for only after the closing
    // bracket.
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        url.host = lower(authority.substr(1, close - 1));
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') {
            return std::nullopt;
        }
        portText = after.empty() ? "" : after.substr(1);
    } else {
        const auto colon = authority.find(':');
        url.host = lower(authority.substr(0, colon));
        portText = colon == std::string_view::npos ? "" : authority.substr(colon + 1);
    }
    if (url.host.empty()) {
        return std::nullopt;
    }
    if (!portText.empty()) {
        const auto [ptr, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), url.port);
        if (ec != std::errc() || ptr != portText.data() + portText.size() || url.port < 1 || url.port > 65535) {
            return std::nullopt;
        }
    }
    const std::string_view path = rest.substr(pathAt);
    // Adds the slash that Url::path promises: nothing becomes "/", and "?q=1" becomes "/?q=1". A
    // fragment stays in the path as well.
    url.path = path.empty() || path.front() != '/' ? "/" + std::string(path) : std::string(path);
    return url;
}

// Compares text and looks no name up. The host must come as parseUrl() gives it, in lower case and
// without brackets.
bool isLoopbackHost(std::string_view host)
{
    if (host == "localhost" || host == "::1") {
        return true;
    }
    // 127.0.0.0/8, written as four plain numbers.
    int parts = 0;
    std::size_t at = 0;
    int first = -1;
    // Each pass reads one number between dots. "127.0.0.1.example.org" fails at "example", an
    // empty host or a closing dot fails on the empty number, and "127.1" fails below with two
    // parts.
    while (at <= host.size()) {
        const auto dot = std::min(host.find('.', at), host.size());
        int v = -1;
        const auto [ptr, ec] = std::from_chars(host.data() + at, host.data() + dot, v);
        if (ec != std::errc() || ptr != host.data() + dot || v < 0 || v > 255) {
            return false;
        }
        first = parts == 0 ? v : first;
        ++parts;
        at = dot + 1;
    }
    return parts == 4 && first == 127;
}

bool isAllowedUrl(std::string_view text)
{
    const auto url = parseUrl(text);
    return url && (url->scheme == "https" || isLoopbackHost(url->host));
}

bool mayLoadFrom(std::string_view pageUrl, std::string_view resourceUrl)
{
    const auto page = parseUrl(pageUrl);
    const auto resource = parseUrl(resourceUrl);
    // Only the page needs the isAllowedUrl() check: equal origins mean the same scheme, host and
    // port, so the resource then passes too.
    return page && resource && isAllowedUrl(pageUrl) && page->origin() == resource->origin();
}

std::string resolveUrl(std::string_view base, std::string_view link)
{
    // A link with its own scheme comes back unchanged, "mailto:" included, so the result still has
    // to pass isAllowedUrl() before it is fetched.
    if (hasScheme(link)) {
        return std::string(link);
    }
    const auto url = parseUrl(base);
    if (!url) {
        // A page installed with the app: links are files beside it.
        if (base.empty() || hasScheme(base) || link.empty() || link.starts_with('#') || link.starts_with('?')) {
            return std::string(link);
        }
        // The query and fragment are no part of a file's name. With base "pages/help/index.html",
        // the link "../img/a.png#x" gives "pages/img/a.png".
        const std::string file(link.substr(0, link.find_first_of("?#")));
        const auto dir = std::filesystem::path(base).parent_path();
        return (file.starts_with('/') ? std::filesystem::path(file) : dir / file).lexically_normal().string();
    }
    // This must come before the test for a single '/', which would take the other site's name for
    // a path on this one.
    if (link.starts_with("//")) {
        return url->scheme + ":" + std::string(link);
    }
    if (link.starts_with('/')) {
        return url->origin() + normalisePath(link);
    }
    const std::string& path = url->path;
    if (link.empty() || link.starts_with('#')) {
        // A fragment replaces the old one but keeps the query; the "?" case below replaces both.
        return url->origin() + path.substr(0, path.find('#')) + std::string(link);
    }
    if (link.starts_with('?')) {
        return url->origin() + path.substr(0, path.find_first_of("?#")) + std::string(link);
    }
    // The query goes first because it may hold slashes: from "/a/b.html?x=/y" the link "c.png"
    // must give "/a/c.png".
    const std::string dir = path.substr(0, path.find_first_of("?#"));
    return url->origin() + normalisePath(dir.substr(0, dir.rfind('/') + 1) + std::string(link));
}

std::string withTimeStamp(std::string_view url, long long unixSeconds)
{
    const char joint = url.find('?') == std::string_view::npos ? '?' : '&';
    return std::string(url) + joint + "timeStamp=" + std::to_string(unixSeconds);
}

std::string moreInfoStoreWord(std::string_view store)
{
    if (store == "amazon" || store == "samsung") {
        return std::string(store);
    }
    return store == "google" ? "googleplay" : "itunes";
}

std::string moreInfoFileName(std::string_view store)
{
    return "moreinfo-" + moreInfoStoreWord(store) + ".html";
}

std::string SiteAddress::appInfoUrl(long long unixSeconds) const
{
    // With no base the address is empty, which isAllowedUrl() refuses.
    return set() ? withTimeStamp(base + "/more-apps/appinfo.txt", unixSeconds) : std::string();
}

std::string SiteAddress::moreInfoUrl(std::string_view store) const
{
    return set() ? base + "/" + moreInfoFileName(store) : std::string();
}

// --- pictures --------------------------------------------------------------

namespace {

// Does no range check: the caller makes sure that at + count lies within bytes. A count above 4
// would push the leading bytes out of a 32-bit unsigned.
unsigned bigEndian(std::string_view bytes, std::size_t at, std::size_t count)
{
    unsigned v = 0;
    for (std::size_t i = 0; i < count; ++i) {
        v = (v << 8U) | static_cast<unsigned char>(bytes[at + i]);
    }
    return v;
}

std::optional<PictureHeader> sized(PictureFormat format, unsigned width, unsigned height)
{
    // The limit also keeps both casts to int below in range.
    constexpr unsigned most = 1U << 30U;  // keeps width * height in range
    if (width == 0 || height == 0 || width > most || height > most) {
        return std::nullopt;
    }
    return PictureHeader{.format = format, .width = static_cast<int>(width), .height = static_cast<int>(height)};
}

// The first frame header (SOFn) gives the size; the markers before it are
// skipped by their lengths. Scan data before any frame header means none.
std::optional<PictureHeader> jpegHeader(std::string_view b)
{
    // Starts past the two-byte start marker, which readPictureHeader() has already matched.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) {
            return std::nullopt;
        }
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;  // markers without a length
            continue;
        }
        const unsigned length = bigEndian(b, at + 2, 2);
        if (length < 2) {
            return std::nullopt;
        }
        // C4, C8 and CC lie in the frame range but are not frame headers, so they are skipped by
        // length like other segments.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The length counts its own two bytes, then one of precision and two each for height
            // and width, which makes 7. Height comes before width, hence at + 5 and at + 7.
            if (length < 7 || at + 9 > b.size()) {
                return std::nullopt;
            }
            return sized(PictureFormat::jpeg, bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2));
        }
        if (marker == 0xDA || marker == 0xD9) {
            return std::nullopt;
        }
        // The marker's two bytes are not in the length: a segment at 2 with length 16 is followed
        // by one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> readPictureHeader(std::string_view bytes)
{
    // PNG: the signature, then IHDR, which must come first, with width and height.
    constexpr std::string_view png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // The match covers 16 bytes, and width and height take four each, hence the 24 below.
    if (bytes.starts_with(png)) {
        if (bytes.size() < 24) {
            return std::nullopt;
        }
        return sized(PictureFormat::png, bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
    }
    if (bytes.size() >= 4 && bytes.starts_with("\xFF\xD8\xFF")) {
        return jpegHeader(bytes);
    }
    return std::nullopt;
}

bool pictureChunksFit(std::string_view bytes)
{
    const auto header = readPictureHeader(bytes);
    // Bytes that readPictureHeader() cannot read return true as well, so this does not replace
    // that check.
    if (!header || header->format != PictureFormat::png) {
        return true;
    }
    std::size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const std::size_t length = bigEndian(bytes, at, 4);
        // A chunk is 12 bytes of length, type and checksum around its data. The loop test keeps
        // the subtraction from wrapping, while adding to a huge length could overflow where size_t
        // has 32 bits. A 13-byte IHDR at 8 moves at to 33.
        if (length > bytes.size() - at - 12) {
            return false;
        }
        const std::string_view type = bytes.substr(at + 4, 4);
        at += 12 + length;
        if (type == "IEND") {
            return true;
        }
    }
    return false;
}

// --- requests ------------------------------------------------------------

void HttpRequest::cancel()
{
    if (state_ && state_->pending) {
        // Cleared before the hook runs, and the hook is taken out first, so a second cancel() from
        // inside it does not run it again.
        state_->pending = false;
        if (auto cancel = std::exchange(state_->cancel, nullptr)) {
            cancel();
        }
    }
    state_.reset();
}

HttpRequest OfflineHttpClient::queue(std::function<void()> deliver)
{
    auto state = std::make_shared<HttpRequest::State>();
    // Due keeps only a weak reference, so the returned handle owns the state and dropping it is
    // enough to silence the answer.
    due_.push_back({state, std::move(deliver)});
    return HttpRequest(state);
}

HttpRequest OfflineHttpClient::get(const HttpGet& request, HttpCallback done)
{
    requested.push_back(request.url);
    HttpResult result{.url = request.url};
    // Pages are stored without a query, so an address from withTimeStamp() still finds its page
    // whatever the time.
    const std::string key = request.url.substr(0, request.url.find('?'));
    if (!isAllowedUrl(request.url)) {
        result.failure = HttpFailure::refused;
    } else if (auto it = pages.find(key); it != pages.end()) {
        result.status = 200;
        result.body = it->second;
    } else {
        result.failure = HttpFailure::network;
        result.reason = "offline";
    }
    return queue([done = std::move(done), result] { done(result); });
}

HttpRequest OfflineHttpClient::download(const HttpDownload& request, HttpCallback done)
{
    requested.push_back(request.url);
    HttpResult result{.url = request.url};
    const std::string key = request.url.substr(0, request.url.find('?'));
    auto it = pages.find(key);
    if (!isAllowedUrl(request.url)) {
        result.failure = HttpFailure::refused;
    } else if (it == pages.end()) {
        result.failure = HttpFailure::network;
        result.reason = "offline";
    } else {
        result.status = 200;
        result.file = temporary_ / request.fileName;
        // The file is written now, though the answer waits for poll(); cancelling the request does
        // not remove it.
        std::ofstream out(result.file, std::ios::binary | std::ios::trunc);
        out << it->second;
        // The status stays 200 when the file could not be opened, so callers should ask ok()
        // instead.
        result.failure = out ? HttpFailure::none : HttpFailure::file;
    }
    return queue([done = std::move(done), result] { done(result); });
}

HttpRequest OfflineHttpClient::testConnection(const std::string& host, int port, double /*timeoutMs*/,
                                              std::function<void(bool)> done)
{
    requested.push_back(host + ":" + std::to_string(port));
    // Copies online now: changing it before poll() does not alter this answer.
    return queue([done = std::move(done), up = online] { done(up); });
}

void OfflineHttpClient::poll()
{
    // Requests made by a callback wait for the next frame.
    auto due = std::exchange(due_, {});
    // A callback may drop other requests of this batch, so each state is checked just before its
    // turn. pending is cleared first, so it already reads false inside the callback.
    for (auto& d : due) {
        if (auto state = d.state.lock(); state && state->pending) {
            state->pending = false;
            d.deliver();
        }
    }
}

}  // namespace tam::engine
