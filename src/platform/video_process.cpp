/*
 * Runs the video helper as a child and turns the bytes on its stdout into a short queue of frames.
 * spawn() makes the pipes and starts the reader thread; readLoop() takes one header, then a
 * timestamp and pixels for each frame, and sleeps while the queue is full. takeDue() empties the
 * queue from the app's side, returns used buffers through spare_ and wakes the reader. mutex_
 * guards what both sides share, and pidMutex_ keeps a kill from crossing with the reaping.
 */
#include "platform/video_process.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;  // NOLINT(readability-identifier-naming): POSIX's name

namespace tam::platform {

namespace {

// POSIX spawn's attribute and file-action objects, freed on every path.
struct SpawnSetup {
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attr{};
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    SpawnSetup(SpawnSetup&&) = delete;
    SpawnSetup& operator=(SpawnSetup&&) = delete;
    ~SpawnSetup()
    {
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
    }
};

// Turns a waitpid status into the fallback text for a helper that left no message, such as "the
// video helper was ended by signal 9".
std::string describeExit(int status)
{
    if (WIFEXITED(status)) {
        return "the video helper exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "the video helper was ended by signal " + std::to_string(WTERMSIG(status));
    }
    return "the video helper failed";
}

// What the helper said on its error pipe, one line, after it has exited.
std::string readMessage(int fd)
{
    std::string text;
    std::array<char, 512> buf{};
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // The cap is tested before appending, so the text can reach 2048 + 512 = 2560 bytes at
        // most; anything later is dropped.
        if (n <= 0 || text.size() > 2048) {
            break;
        }
        text.append(buf.data(), static_cast<std::size_t>(n));
    }
    if (const auto nl = text.find('\n'); nl != std::string::npos) {
        text.resize(nl);
    }
    return text;
}

}  // namespace

PixelBuffer::PixelBuffer(std::size_t size) : size_(size)
{
    // Anonymous private pages, which munmap hands straight back. A size of zero makes mmap fail
    // and so throws too.
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        throw std::bad_alloc();
    }
    data_ = static_cast<std::uint8_t*>(p);
}

PixelBuffer::~PixelBuffer()
{
    if (data_ != nullptr) {
        ::munmap(data_, size_);
    }
}

VideoProcess::VideoProcess(VideoProcessOptions options) : options_(std::move(options))
{
    spawn();
}

// Called from the constructor before the reader exists, which is why state_ and error_ are set
// here without the mutex.
void VideoProcess::spawn()
{
    std::array<int, 2> out{-1, -1};
    std::array<int, 2> err{-1, -1};
    // Close-on-exec keeps these descriptors out of the helper and other children; the copies that
    // dup2 makes below lose the flag, so the helper has them as stdout and stderr only.
    if (pipe2(out.data(), O_CLOEXEC) != 0 || pipe2(err.data(), O_CLOEXEC) != 0) {
        for (const int fd : {out[0], out[1], err[0], err[1]}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        state_ = State::failed;
        error_ = std::string("cannot make a pipe: ") + std::strerror(errno);
        return;
    }
    // A helper that talks too much must not block on its error pipe.
    fcntl(err[1], F_SETFL, O_NONBLOCK);

    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, err[1], STDERR_FILENO);
    // The app may ignore or catch these; the helper must die of them.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int s : {SIGPIPE, SIGTERM, SIGINT, SIGHUP}) {
        sigaddset(&defaults, s);
    }
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&setup.attr, &defaults);
    posix_spawnattr_setsigmask(&setup.attr, &none);
    // Without these flags posix_spawn ignores the signal set and mask given above, and the helper
    // would inherit the app's.
    posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<std::string> args{options_.helper.string()};
    if (options_.probe) {
        args.emplace_back("--probe");
    }
    // Both sides must be positive, or the helper gets no size limit. A box of 640 by 360 is passed
    // as "--fit 640x360", ahead of the file.
    if (options_.fitWidth > 0 && options_.fitHeight > 0) {
        args.emplace_back("--fit");
        args.push_back(std::to_string(options_.fitWidth) + "x" + std::to_string(options_.fitHeight));
    }
    args.push_back(options_.file.string());
    // These pointers lead into the strings of args, so args must not change from here until the
    // spawn is done.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    // The error comes back as the return value, not in errno. The app's write ends are closed
    // right after, since the reader would never see the end of the pipe while the app held one
    // open.
    const int rc = posix_spawn(&pid_, args[0].c_str(), &setup.actions, &setup.attr, argv.data(), environ);
    ::close(out[1]);
    ::close(err[1]);
    if (rc != 0) {
        ::close(out[0]);
        ::close(err[0]);
        // A failed spawn leaves the pid unspecified; zero tells the destructor there is no child
        // to kill or reap.
        pid_ = 0;
        state_ = State::failed;
        error_ = "cannot start " + options_.helper.string() + ": " + std::strerror(rc);
        return;
    }
    fd_ = out[0];
    errFd_ = err[0];
    // Started last, because readLoop() uses the pid and both descriptors.
    reader_ = std::thread([this] { readLoop(); });
}

VideoProcess::~VideoProcess()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex so that the reader cannot miss it between testing its wait condition
        // and going to sleep.
        stopping_ = true;
    }
    room_.notify_all();
    if (pid_ > 0) {
        // Killing closes the pipe's far end, which wakes a reader blocked on it.
        const std::lock_guard lock(pidMutex_);
        // A reaped pid may already belong to another process, so it must not be signalled.
        if (!reaped_) {
            ::kill(pid_, SIGKILL);
        }
    }
    // The reader uses both descriptors, so it has to be gone before they are closed.
    if (reader_.joinable()) {
        reader_.join();
    }
    // Closed before the wait, so a helper still writing dies of it.
    for (const int fd : {fd_, errFd_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    if (pid_ > 0) {
        reap();
    }
}

void VideoProcess::reap()
{
    const std::lock_guard lock(pidMutex_);
    // The reader usually gets here first; the destructor's later call then finds the work done and
    // does not wait on a pid that is no longer its child.
    if (reaped_) {
        return;
    }
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    exitStatus_ = status;
}

// A pipe delivers a large frame in many pieces, so this loops until n bytes are in. An end or
// error part-way gives false, and the caller drops the incomplete data.
bool VideoProcess::readExactly(void* data, std::size_t n)
{
    auto* p = static_cast<std::uint8_t*>(data);
    while (n > 0) {
        const ssize_t got = ::read(fd_, p, n);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        p += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

void VideoProcess::readLoop()
{
    videoproto::Header h;
    if (!readExactly(&h, sizeof h) || !videoproto::valid(h)) {
        // Nothing more will come: the helper has exited or must be ended.
        {
            const std::lock_guard lock(pidMutex_);
            // The helper may still be running after a bad header, and reap() would wait for it
            // without end. Its message is read only after that, when it has written all it will.
            if (!reaped_) {
                ::kill(pid_, SIGKILL);
            }
        }
        reap();
        std::string said = readMessage(errFd_);
        const std::lock_guard lock(mutex_);
        state_ = State::failed;
        error_ = !said.empty() ? std::move(said) : describeExit(exitStatus_);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        header_ = h;
        state_ = State::running;
    }
    const auto bytes = static_cast<std::size_t>(videoproto::frameBytes(h));
    // A probe skips the loop and goes from the header straight to reaping and finished.
    while (!options_.probe) {
        PixelBuffer buf;
        {
            std::unique_lock lock(mutex_);
            // Only this thread adds frames, so the queue never grows beyond framesAhead: at 2, the
            // reader sleeps until takeDue() removes one.
            room_.wait(lock, [this] { return stopping_ || queue_.size() < options_.framesAhead; });
            if (stopping_) {
                return;
            }
            if (!spare_.empty()) {
                buf = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        // Frames of one video all have the same size, so a spare buffer fits as it is and new
        // pages are mapped only when none was spare.
        if (buf.size() != bytes) {
            try {
                buf = PixelBuffer(bytes);
            } catch (const std::bad_alloc&) {
                break;  // no room for more: the video stops at what came
            }
        }
        videoproto::FramePts pts = 0;
        // Read without the lock, so the app can query and take frames while this thread is blocked
        // on the pipe.
        if (!readExactly(&pts, sizeof pts) || !readExactly(buf.data(), bytes)) {
            break;  // the end, or a helper that stopped part-way: what came stands
        }
        const std::lock_guard lock(mutex_);
        queue_.push_back({.ptsUs = pts, .rgba = std::move(buf)});
        lastPts_ = pts;
    }
    reap();
    const std::lock_guard lock(mutex_);
    // Set after the last frame was queued, so whoever sees finished also sees the final queue and
    // lastPts_.
    state_ = State::finished;
}

VideoProcess::State VideoProcess::state() const
{
    const std::lock_guard lock(mutex_);
    return state_;
}

std::optional<videoproto::Header> VideoProcess::header() const
{
    const std::lock_guard lock(mutex_);
    return header_;
}

std::string VideoProcess::error() const
{
    const std::lock_guard lock(mutex_);
    return error_;
}

std::size_t VideoProcess::queued() const
{
    const std::lock_guard lock(mutex_);
    return queue_.size();
}

std::int64_t VideoProcess::lastPtsUs() const
{
    const std::lock_guard lock(mutex_);
    return lastPts_;
}

bool VideoProcess::takeDue(std::int64_t dueUs, VideoFrame& out)
{
    {
        const std::lock_guard lock(mutex_);
        std::size_t due = 0;
        // Counts from the front and stops at the first later frame. With frames at 0 and 33333 and
        // dueUs 40000, due is 2: the first is recycled and the second handed out.
        while (due < queue_.size() && queue_[due].ptsUs <= dueUs) {
            ++due;
        }
        if (due == 0) {
            return false;
        }
        for (std::size_t i = 0; i + 1 < due; ++i) {
            spare_.push_back(std::move(queue_.front().rgba));
            queue_.pop_front();
        }
        // The front entry now holds the caller's previous frame, whose pixels go to spare_ unless
        // this is the first take and there are none.
        std::swap(out, queue_.front());
        if (!queue_.front().rgba.empty()) {
            spare_.push_back(std::move(queue_.front().rgba));
        }
        queue_.pop_front();
    }
    // Notified after the lock is released, so the reader does not wake only to wait for the mutex.
    // One call is enough, as the reader is the sole waiter.
    room_.notify_one();
    return true;
}

}  // namespace tam::platform
