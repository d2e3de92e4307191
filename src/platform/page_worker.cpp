/*
 * Works the web views' pages on a single thread: a request is stored on its job, the job is
 * queued, and the thread parses, lays out and paints without holding the lock, then leaves the
 * result on the job for a later take. One mutex guards the queue and each job's shared fields,
 * while the page itself is touched outside it. What a page needs and cannot find goes back in the
 * result as wanted, to be supplied in the resources of a later request.
 */
#include "platform/page_worker.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <pthread.h>

#include "platform/web_page.hpp"

namespace tam::platform {

// Both paths are resolved before they are compared, so dots and links count by where they lead.
// With root /site, /site/a/../b.html becomes /site/b.html, relative b.html, and is returned;
// /site/../x becomes /x, relative ../x, and gives nullopt. An address with a colon, such as one
// with a scheme, is refused at once.
std::optional<std::filesystem::path> localSiteFile(const std::filesystem::path& root, const std::string& url)
{
    if (root.empty() || url.find(':') != std::string::npos) {
        return std::nullopt;
    }
    std::error_code ec;
    const auto base = std::filesystem::weakly_canonical(root, ec);
    const auto file = std::filesystem::weakly_canonical(std::filesystem::path(url), ec);
    const auto rel = file.lexically_relative(base);
    if (ec || rel.empty() || rel.begin()->string() == "..") {
        return std::nullopt;
    }
    return file;
}

// One view's page. The fields under "shared" are the worker's lock's; the
// rest belong to whichever thread works on the page, one at a time.
class PageWorker::Job : public std::enable_shared_from_this<PageWorker::Job> {
public:
    explicit Job(const Setup& setup)
        : root_(setup.localRoot),
          page_(setup.renderer, setup.pixelsPerUnit,
                {.resource = [this](const std::string& url, bool picture) { return resource(url, picture); },
                 .link = [this](const std::string& url) { clicked(url); }},
                {}, setup.fonts)
    {
    }

    // shared
    std::optional<PageRequest> pending;
    std::optional<PageResult> done;
    // Set while the job sits in the queue, so it is there once at most however many requests come.
    bool queued = false;
    bool running = false;
    bool dropped = false;

    // Parses when the page or its style changed, lays out, answers the taps
    // and paints, unless something newer is asked for before the paint.
    template <typename Overtaken>
    PageResult work(const PageRequest& request, const Overtaken& overtaken)
    {
        // The page's hooks read request_ and fill result_, so both must be set before any call on
        // page_.
        request_ = &request;
        result_ = PageResult{.generation = request.generation, .page = request.page};
        if (request.page != pageId_) {
            pageId_ = request.page;
            files_.clear();
            // Any request with a nonzero content now differs from this and is parsed for the new
            // page.
            content_ = 0;
        }
        bool parsed = false;
        if (request.content != content_) {
            const std::string* html = request.html ? request.html.get() : resource(request.url, false);
            if (html != nullptr) {
                page_.setHtml(*html, request.url);
                parsed = true;
            }
            // Recorded even when no text was found, so a page that is missing is not looked for
            // again until content changes.
            content_ = request.content;
            pictures_ = request.pictures;
        } else if (request.pictures != pictures_) {
            page_.invalidate();
            pictures_ = request.pictures;
        }
        page_.layout(request.width, request.height);
        if (parsed && !request.fragment.empty()) {
            result_.fragmentTop = page_.anchorTop(request.fragment);
        }
        // After the layout, so that the points are matched against the page at its present size.
        for (const auto& [x, y] : request.taps) {
            page_.tap(x, y);
        }
        if (!overtaken()) {
            result_.pixels = page_.paint();
            result_.painted = true;
        }
        result_.height = page_.height();
        result_.background = page_.background();
        request_ = nullptr;
        return std::move(result_);
    }

private:
    // From what the view has, from the installed site, or asked of the view.
    const std::string* resource(const std::string& url, bool picture)
    {
        // An entry that is null ends the search too: the address has failed and is not asked for
        // again.
        if (auto it = request_->resources->find(url); it != request_->resources->end()) {
            return it->second.get();
        }
        if (auto it = files_.find(url); it != files_.end()) {
            return it->second ? &*it->second : nullptr;
        }
        if (const auto file = localSiteFile(root_, url)) {
            std::ifstream in(*file, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            // The slot is made before the outcome is known, so a file that will not open is
            // remembered as nullopt and not tried again for this page. Map entries stay put, so
            // pointers handed out earlier survive later insertions.
            auto& slot = files_[url];
            if (in) {
                slot = bytes.str();
            }
            return slot ? &*slot : nullptr;
        }
        // An address used many times on the page is asked for once per result, with the picture
        // flag of its first use.
        if (std::none_of(result_.wanted.begin(), result_.wanted.end(),
                         [&url](const auto& w) { return w.first == url; })) {
            result_.wanted.emplace_back(url, picture);
        }
        return nullptr;
    }
    void clicked(const std::string& url)
    {
        PageResult::Click click{.url = url};
        // For a request at a.html, a link to a.html#x matches up to the hash and is answered with
        // the top of x; links elsewhere carry no anchorTop.
        if (const auto hash = url.find('#'); hash != std::string::npos && url.substr(0, hash) == request_->url) {
            click.anchorTop = page_.anchorTop(url.substr(hash + 1));
        }
        result_.clicked.push_back(std::move(click));
    }

    std::filesystem::path root_;
    const PageRequest* request_ = nullptr;
    PageResult result_;
    std::uint64_t pageId_ = 0;
    std::uint64_t content_ = 0;
    std::uint64_t pictures_ = 0;
    std::map<std::string, std::optional<std::string>> files_;  // of the installed site
    WebPage page_;                                             // last: its hooks reach the fields above
};

PageWorker::PageWorker() : thread_([this] { run(); }) {}

PageWorker::~PageWorker()
{
    {
        const std::lock_guard lock(mutex_);
        // Also read by the check before the paint, so a page in hand skips its paint and the join
        // is shorter.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

std::shared_ptr<PageWorker::Job> PageWorker::open(const Setup& setup)
{
    return std::make_shared<Job>(setup);
}

void PageWorker::submit(Job& job, PageRequest request)
{
    {
        const std::lock_guard lock(mutex_);
        if (job.dropped) {
            return;
        }
        // Older taps go first, keeping the order they were made in. Taps for a different page are
        // let go with their request.
        if (job.pending && job.pending->page == request.page) {
            auto& taps = job.pending->taps;
            taps.insert(taps.end(), request.taps.begin(), request.taps.end());
            request.taps = std::move(taps);
        }
        job.pending = std::move(request);
        // A running job has queued false, so it is queued again here and its newer request gets
        // its turn.
        if (!job.queued) {
            job.queued = true;
            queue_.push_back(job.shared_from_this());
        }
    }
    wake_.notify_one();
}

std::optional<PageResult> PageWorker::take(Job& job)
{
    const std::lock_guard lock(mutex_);
    return std::exchange(job.done, std::nullopt);
}

void PageWorker::drop(Job& job)
{
    const std::lock_guard lock(mutex_);
    // A queue entry may remain; run() skips it, and throws away the result of work already in
    // hand.
    job.dropped = true;
    job.pending.reset();
    job.done.reset();
}

bool PageWorker::busy(const Job& job) const
{
    const std::lock_guard lock(mutex_);
    // run() moves a job from pending to running, and from running to done, each within one hold of
    // the lock, so no gap shows between the stages.
    return job.pending || job.running || job.done;
}

void PageWorker::run()
{
    pthread_setname_np(pthread_self(), "web pages");  // as a profiler or debugger lists it
    for (;;) {
        std::shared_ptr<Job> job;
        PageRequest request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
            job->queued = false;
            if (job->dropped || !job->pending) {
                continue;
            }
            // Moved to a local, since a submit may fill pending again while the work goes on
            // without the lock.
            request = std::move(*job->pending);
            job->pending.reset();
            job->running = true;
        }
        PageResult result = job->work(request, [this, &job] {
            const std::lock_guard lock(mutex_);
            return job->pending.has_value() || job->dropped || stopping_;
        });
        // Declared last, so it is released first on leaving the loop body: a job whose last owner
        // is this thread is destroyed without the lock held.
        const std::lock_guard lock(mutex_);
        job->running = false;
        if (job->dropped) {
            continue;  // the job, and its page, go with this thread's hold on it
        }
        if (job->done && job->done->page == result.page) {
            // Untaken: what it asked for and what was tapped still count.
            auto& older = *job->done;
            for (auto& w : result.wanted) {
                older.wanted.push_back(std::move(w));
            }
            for (auto& c : result.clicked) {
                older.clicked.push_back(std::move(c));
            }
            result.wanted = std::move(older.wanted);
            result.clicked = std::move(older.clicked);
        }
        job->done = std::move(result);
    }
}

}  // namespace tam::platform
