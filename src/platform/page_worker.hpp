#pragma once
// The web views' pages are parsed, laid out and painted on one thread of
// their own, so that no frame of the app waits for a page, however large.
// A view hands over what the page needs (its text, the style sheets and
// pictures that have come, its size, the taps on it) and takes back the
// painted pixels in a later frame; the app's thread holds the lock only to
// hand a request over or take a result. A newer request replaces one that
// has not started, and each carries a generation, so the view drops a
// result that something newer has overtaken.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/page_canvas.hpp"

namespace tam::platform {

class FontFiles;

// A file of the installed site at this address: only inside its folder.
std::optional<std::filesystem::path> localSiteFile(const std::filesystem::path& root, const std::string& url);

// What has come from the network for a page, by address; null for one
// that failed.
using PageResources = std::map<std::string, std::shared_ptr<const std::string>>;

struct PageRequest {
    std::uint64_t generation = 0;
    std::uint64_t page = 0;                   // another page of the view: nothing of the last one is kept
    std::string url;                          // without its fragment
    std::string fragment;                     // whose top is answered once the page is parsed
    std::shared_ptr<const std::string> html;  // null: the file of the installed site at url
    std::uint64_t content = 0;                // grows when the page or a style sheet comes: parse again
    std::uint64_t pictures = 0;               // grows when a picture comes: lay out again
    std::shared_ptr<const PageResources> resources;
    int width = 0;  // content units
    int height = 0;
    std::vector<std::pair<int, int>> taps;  // points of the page, in content units
};

struct PageResult {
    struct Click {
        std::string url;
        std::optional<int> anchorTop;  // for a fragment of the page itself
    };
    std::uint64_t generation = 0;
    std::uint64_t page = 0;
    bool painted = false;                      // false: overtaken before its paint
    std::shared_ptr<const PagePixels> pixels;  // null: nothing to show
    int height = 0;                            // content units
    SDL_Color background{255, 255, 255, 255};
    std::optional<int> fragmentTop;
    std::vector<std::pair<std::string, bool>> wanted;  // addresses not in the resources; true: a picture
    std::vector<Click> clicked;
};

class PageWorker {
public:
    struct Setup {
        SDL_Renderer* renderer = nullptr;  // that shows the pages: asked for its largest texture
        float pixelsPerUnit = 1;
        std::filesystem::path localRoot;
        std::shared_ptr<FontFiles> fonts;
    };
    class Job;

    PageWorker();
    PageWorker(const PageWorker&) = delete;
    PageWorker& operator=(const PageWorker&) = delete;
    PageWorker(PageWorker&&) = delete;
    PageWorker& operator=(PageWorker&&) = delete;
    // Finishes the page in hand, drops the rest and joins the thread.
    ~PageWorker();

    // A view's page; made on the calling thread, worked on by the worker.
    std::shared_ptr<Job> open(const Setup& setup);
    // Replaces the request that the job has not started on; its taps are kept.
    void submit(Job& job, PageRequest request);
    // What the worker has finished since the last call.
    std::optional<PageResult> take(Job& job);
    // The view is going: nothing more is done for it, nor kept.
    void drop(Job& job);
    // A request waits or is in hand, or a result waits to be taken.
    [[nodiscard]] bool busy(const Job& job) const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is there
};

}  // namespace tam::platform
