#pragma once
// The video helper as a child process. A thread reads its pipe, so the app
// never waits on it: a frame of 1280 x 720 is 3.6 MB, far more than a pipe
// holds, and a reader that only took what is there each frame would fall
// behind. The thread keeps a few frames ahead and then stops reading, which
// holds the helper back to the pace at which the app takes frames.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "platform/video_protocol.hpp"

namespace tam::platform {

struct VideoProcessOptions {
    std::filesystem::path helper;  // the videoplay program
    std::filesystem::path file;
    bool probe = false;  // the header only
    int fitWidth = 0;    // > 0: frames no larger than this
    int fitHeight = 0;
    // Frames decoded ahead, each a screenful of pixels: two ride out a
    // late frame of the helper without holding more of them alive.
    std::size_t framesAhead = 2;
};

// A frame's pixels in pages of their own: freed, they go back to the system
// at once instead of staying in the allocator's pools after the video.
class PixelBuffer {
public:
    PixelBuffer() = default;
    explicit PixelBuffer(std::size_t size);  // throws std::bad_alloc
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;
    PixelBuffer(PixelBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0))
    {
    }
    PixelBuffer& operator=(PixelBuffer&& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }
    ~PixelBuffer();
    [[nodiscard]] std::uint8_t* data() const { return data_; }
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }

private:
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

struct VideoFrame {
    std::int64_t ptsUs = -1;
    PixelBuffer rgba;
};

class VideoProcess {
public:
    enum class State { starting, running, finished, failed };

    // Starts the helper; a helper that cannot start gives State::failed.
    explicit VideoProcess(VideoProcessOptions options);
    VideoProcess(const VideoProcess&) = delete;
    VideoProcess& operator=(const VideoProcess&) = delete;
    VideoProcess(VideoProcess&&) = delete;
    VideoProcess& operator=(VideoProcess&&) = delete;
    // Ends the helper if it still runs and reaps it.
    ~VideoProcess();

    [[nodiscard]] State state() const;
    [[nodiscard]] std::optional<videoproto::Header> header() const;
    [[nodiscard]] std::string error() const;
    // The helper's process id; 0 if it never started.
    [[nodiscard]] pid_t pid() const { return pid_; }
    // Frames read and not yet taken.
    [[nodiscard]] std::size_t queued() const;
    // The time of the last frame read; -1 before the first.
    [[nodiscard]] std::int64_t lastPtsUs() const;

    // Swaps into `out` the newest frame due by dueUs, dropping older ones;
    // false when none is due. out's old pixels are reused for later frames.
    bool takeDue(std::int64_t dueUs, VideoFrame& out);

private:
    void spawn();
    void readLoop();
    bool readExactly(void* data, std::size_t n);
    void reap();

    VideoProcessOptions options_;
    pid_t pid_ = 0;
    int fd_ = -1;
    int errFd_ = -1;
    mutable std::mutex mutex_;  // the state below, shared with the reader
    std::mutex pidMutex_;       // so the child is never signalled once reaped
    std::condition_variable room_;
    State state_ = State::starting;
    std::optional<videoproto::Header> header_;
    std::string error_;
    std::deque<VideoFrame> queue_;
    std::vector<PixelBuffer> spare_;
    std::int64_t lastPts_ = -1;
    bool stopping_ = false;
    bool reaped_ = false;
    int exitStatus_ = 0;
    std::thread reader_;
};

}  // namespace tam::platform
