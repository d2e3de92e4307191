/*
 * Carries out GETs, downloads and connection tests as libcurl transfers, which poll() moves on and
 * answers. Each public call fills in a Transfer and passes it to start, which has begin set up an
 * easy handle. When that handle ends, finished either makes a result of it or calls begin again
 * for the next redirect. A transfer left without an easy handle never started, and poll answers it
 * with a failure. Callbacks run only from poll, once their transfer has left transfers_, and only
 * while the shared State is still pending.
 */
#include "platform/http.hpp"

#include <chrono>
#include <cstdio>

#include <SDL_image.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

namespace tam::platform {

using engine::HttpFailure;
using engine::HttpResult;
using Clock = std::chrono::steady_clock;

namespace {

CURLM* multiOf(void* m)
{
    return static_cast<CURLM*>(m);
}

}  // namespace

// One request from its start to its answer. libcurl keeps raw pointers to it (CURLOPT_PRIVATE,
// CURLOPT_WRITEDATA), so it must not move while its easy handle lives; transfers_ therefore holds
// it by unique_ptr.
struct CurlHttpClient::Transfer {
    enum class Kind { get, download, connect } kind = Kind::get;
    // Weak, so that the transfer does not keep the request alive: once the state is gone or no
    // longer pending, poll drops the transfer without an answer.
    std::weak_ptr<engine::HttpRequest::State> state;
    engine::HttpCallback done;
    std::function<void(bool)> connected;
    CURL* easy = nullptr;
    std::string url;
    // Covers the whole chain of redirects, not each hop.
    Clock::time_point deadline;
    std::size_t maxBytes = 0;
    std::size_t bytes = 0;
    bool tooLarge = false;
    bool fileError = false;
    bool refused = false;  // never sent: the address breaks the rule
    int redirects = 0;
    std::string body;
    // Non-null while the part file is open and not yet settled; drop closes and deletes it then.
    std::FILE* out = nullptr;
    std::filesystem::path file;  // where a download ends up
    [[nodiscard]] std::filesystem::path partFile() const { return file.string() + ".part"; }

    // Returns how many bytes were taken; any other number than it was given makes libcurl end the
    // transfer with a general write error. The flags keep the real cause for finished.
    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        // The limit itself is allowed: with maxBytes 1000 and 900 received, 100 more pass and 101
        // do not. This also stops a body whose length was not declared beforehand.
        if (t.bytes + n > t.maxBytes) {
            t.tooLarge = true;
            return 0;  // ends the transfer
        }
        t.bytes += n;
        if (t.out != nullptr) {
            if (std::fwrite(data, 1, n, t.out) != n) {
                t.fileError = true;
                return 0;
            }
        } else {
            t.body.append(data, n);
        }
        return n;
    }
};

CurlHttpClient::CurlHttpClient(std::filesystem::path temporary, std::string userAgent)
    : temporary_(std::move(temporary)), userAgent_(std::move(userAgent)), multi_(nullptr)
{
    // libcurl is set up by the first request: most runs never make one.
}

CurlHttpClient::~CurlHttpClient()
{
    // The easy handles must leave the multi handle before it is cleaned up. No callback runs here,
    // and unfinished downloads lose their part files.
    for (auto& t : transfers_) {
        drop(*t);
    }
    if (multi_ != nullptr) {
        curl_multi_cleanup(multiOf(multi_));
        curl_global_cleanup();
    }
}

// Frees what the transfer holds and nulls each pointer, so a second call does nothing. A part file
// is deleted only if out is still open.
void CurlHttpClient::drop(Transfer& t)
{
    if (t.easy != nullptr) {
        curl_multi_remove_handle(multiOf(multi_), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.out != nullptr) {
        std::fclose(t.out);
        t.out = nullptr;
        std::error_code ec;
        std::filesystem::remove(t.partFile(), ec);
    }
}

// Starts one hop on a fresh easy handle. On false the transfer may be half set up, and the callers
// see to the clean-up.
bool CurlHttpClient::begin(Transfer& t, const std::string& url)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t.deadline - Clock::now()).count();
    // Each hop gets only the time that remains: of 10000 ms, a first hop of 3000 leaves 7000. Zero
    // must stop here, since libcurl reads a timeout of 0 as none.
    if (left <= 0) {
        return false;
    }
    if (t.easy != nullptr) {
        curl_multi_remove_handle(multiOf(multi_), t.easy);
        curl_easy_cleanup(t.easy);
    }
    t.url = url;
    if (multi_ == nullptr) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        if (multi_ == nullptr) {
            return false;
        }
    }
    t.easy = curl_easy_init();
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // each hop is checked here
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without this libcurl may use signals to time out name lookups, which does not go well with
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(left));
    curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent_.c_str());
    // Lets poll find the Transfer again from the handle that libcurl reports as done.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (t.kind == Transfer::Kind::connect) {
        // Stops once the connection is made and sends no request, so the status stays 0.
        curl_easy_setopt(e, CURLOPT_CONNECT_ONLY, 1L);
    } else {
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        // Ends early when the server declares too great a length; write counts what really
        // arrives.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    }
    // A redirect's own page must not end up in front of the final body.
    t.body.clear();
    t.bytes = 0;
    // The same for a file: flush first, or buffered bytes would land after the truncation, then go
    // back to the start, or the next write would leave a gap of zeros.
    if (t.out != nullptr &&
        (std::fflush(t.out) != 0 || ftruncate(fileno(t.out), 0) != 0 || std::fseek(t.out, 0, SEEK_SET) != 0)) {
        return false;
    }
    return curl_multi_add_handle(multiOf(multi_), e) == CURLM_OK;
}

engine::HttpRequest CurlHttpClient::start(std::unique_ptr<Transfer> transfer)
{
    auto state = std::make_shared<engine::HttpRequest::State>();
    transfer->state = state;
    const std::string url = transfer->url;
    if (transfer->refused || transfer->fileError || !begin(*transfer, url)) {
        // Delivered at the next poll like any other failure.
        drop(*transfer);
    }
    // A failed transfer is queued too, so its callback never runs before the caller has its
    // HttpRequest.
    transfers_.push_back(std::move(transfer));
    return engine::HttpRequest(state);
}

engine::HttpRequest CurlHttpClient::get(const engine::HttpGet& request, engine::HttpCallback done)
{
    auto t = std::make_unique<Transfer>();
    t->url = request.url;
    t->done = std::move(done);
    t->maxBytes = request.maxBytes;
    t->deadline = Clock::now() + std::chrono::milliseconds(static_cast<long long>(request.timeoutMs));
    t->refused = !engine::isAllowedUrl(request.url);  // answered at the first poll, never sent
    return start(std::move(t));
}

// Writes to a part file beside the final name; poll renames it only after a complete success.
engine::HttpRequest CurlHttpClient::download(const engine::HttpDownload& request, engine::HttpCallback done)
{
    auto t = std::make_unique<Transfer>();
    t->kind = Transfer::Kind::download;
    t->url = request.url;
    t->done = std::move(done);
    t->maxBytes = request.maxBytes;
    t->deadline = Clock::now() + std::chrono::milliseconds(static_cast<long long>(request.timeoutMs));
    const std::filesystem::path name(request.fileName);
    // Keeps the file inside the temporary folder: "a/b" differs from its last part "b" and is
    // refused. "." and ".." equal their own last part, so they need their own tests.
    const bool plainName = !request.fileName.empty() && name.filename() == name && name != "." && name != "..";
    t->refused = !engine::isAllowedUrl(request.url) || !plainName;
    if (!t->refused) {
        t->file = temporary_ / name;
        // Made afresh: never through a link, never a file left from before.
        ::unlink(t->partFile().c_str());
        const int fd = ::open(t->partFile().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        t->out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
        if (t->out == nullptr) {
            t->fileError = true;
        }
    }
    return start(std::move(t));
}

engine::HttpRequest CurlHttpClient::testConnection(const std::string& host, int port, double timeoutMs,
                                                   std::function<void(bool)> done)
{
    auto t = std::make_unique<Transfer>();
    t->kind = Transfer::Kind::connect;
    const bool ipv6 = host.find(':') != std::string::npos;
    t->url = "http://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
    t->connected = std::move(done);
    // Fractions of a millisecond are cut off: 0.9 becomes 0, which begin takes as out of time.
    t->deadline = Clock::now() + std::chrono::milliseconds(static_cast<long long>(timeoutMs));
    return start(std::move(t));
}

std::optional<HttpResult> CurlHttpClient::finished(Transfer& t, int curlCode)
{
    HttpResult r{.url = t.url};
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    const auto code = static_cast<CURLcode>(curlCode);
    // The flags set by write come before the libcurl code, which would show only a write error and
    // be reported as a network failure.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.failure = HttpFailure::tooLarge;
    } else if (t.fileError) {
        r.failure = HttpFailure::file;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.failure = HttpFailure::timedOut;
    } else if (code != CURLE_OK) {
        r.failure = HttpFailure::network;
    } else if (status >= 300 && status < 400 && t.kind != Transfer::Kind::connect) {
        char* location = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
        // Copied, because the text belongs to the easy handle and begin frees that handle.
        const std::string next = location != nullptr ? location : "";
        if (next.empty()) {
            // A 3xx answer that names no new address, such as 304, is an ordinary bad status.
            r.failure = HttpFailure::status;
        } else if (!engine::isAllowedUrl(next)) {
            r.failure = HttpFailure::refused;
            r.reason = "redirect to " + next;
        } else if (++t.redirects > maxRedirects) {
            // The count rises before the test, so with a maximum of 5 the fifth redirect is
            // followed and the sixth ends here.
            r.failure = HttpFailure::network;
            r.reason = "too many redirects";
        } else if (begin(t, next)) {
            return std::nullopt;
        } else {
            r.failure = HttpFailure::timedOut;
        }
    } else if (status != 200 && t.kind != Transfer::Kind::connect) {
        // Only 200 counts as success; even 204 fails. A connection test has no status and is
        // exempt.
        r.failure = HttpFailure::status;
    }
    if (r.reason.empty() && code != CURLE_OK) {
        r.reason = curl_easy_strerror(code);
    }
    r.body = std::move(t.body);
    return r;
}

void CurlHttpClient::poll()
{
    int running = 0;
    if (multi_ != nullptr) {
        curl_multi_perform(multiOf(multi_), &running);
    }
    std::vector<std::pair<std::unique_ptr<Transfer>, HttpResult>> done;
    // Leaves a null in transfers_, so the loops can go on over it; the nulls are erased after both
    // loops.
    const auto take = [&](std::unique_ptr<Transfer>& t, HttpResult r) {
        done.emplace_back(std::move(t), std::move(r));
    };
    // Requests that never started (refused, out of time, no file).
    for (auto& t : transfers_) {
        // Cancelled transfers go before the messages are read, so finished does not follow a
        // redirect for them.
        auto state = t->state.lock();
        if (!state || !state->pending) {
            drop(*t);
            t.reset();
        } else if (t->easy == nullptr) {
            HttpResult r{.url = t->url};
            r.failure = t->refused ? HttpFailure::refused : t->fileError ? HttpFailure::file : HttpFailure::timedOut;
            take(t, std::move(r));
        }
    }
    int left = 0;
    while (CURLMsg* msg = multi_ == nullptr ? nullptr : curl_multi_info_read(multiOf(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        // Read before finished runs: it may free the easy handle, and the message does not outlive
        // that.
        const int code = msg->data.result;
        for (auto& t : transfers_) {
            if (t.get() == raw) {
                if (auto r = finished(*t, code)) {
                    take(t, std::move(*r));
                }
                break;
            }
        }
    }
    std::erase(transfers_, nullptr);
    // Answers go out last, so a callback may start or drop requests freely.
    for (auto& [t, r] : done) {
        if (t->out != nullptr) {
            // Closing writes out the last buffered bytes and can fail, for example on a full disk,
            // so it counts towards success.
            const bool closed = std::fclose(t->out) == 0;
            // Keeps drop, below, from closing the file again and deleting the part file.
            t->out = nullptr;
            std::error_code ec;
            if (r.ok() && closed) {
                std::filesystem::rename(t->partFile(), t->file, ec);
                r.file = t->file;
            }
            if (!r.ok() || !closed || ec) {
                r.failure = r.ok() ? HttpFailure::file : r.failure;
                std::filesystem::remove(t->partFile(), ec);
            }
        }
        drop(*t);
        auto state = t->state.lock();
        if (!state || !state->pending) {
            continue;  // cancelled by an earlier answer
        }
        // Cleared before the callback, which then sees its request as over. The local state keeps
        // the object alive even if the callback lets go of the request.
        state->pending = false;
        if (t->connected) {
            t->connected(r.failure == HttpFailure::none);
        } else if (t->done) {
            t->done(r);
        }
    }
}

bool imageDecodes(const std::filesystem::path& file)
{
    SDL_Surface* s = IMG_Load(file.c_str());
    const bool ok = s != nullptr && s->w > 0 && s->h > 0;
    // SDL_FreeSurface accepts null, so a failed load needs no branch.
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace tam::platform
