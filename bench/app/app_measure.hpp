#pragma once
// Frame timing for app_measure: a monotonic clock in ms and the frames
// seen, with where each was.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace tam::measure {

class FrameClock {
public:
    [[nodiscard]] double ms() const
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

    // This thread's processor time: steadier than the wall clock on a busy
    // machine, though it leaves out waiting on the disk.
    [[nodiscard]] static double cpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class FrameStats {
public:
    struct Frame {
        double ms = 0;
        double cpuMs = 0;
        std::string where;
        double at = 0;  // the app's clock, ms
    };

    void add(double ms, double cpuMs, const std::string& where, double at = 0)
    {
        totalMs_ += ms;
        ++count_;
        over50_ += ms > 50 ? 1 : 0;
        // Only the slow ones keep their place: a run has thousands of frames.
        if (slow_.size() < kept || ms > slow_.back().ms) {
            slow_.push_back({.ms = ms, .cpuMs = cpuMs, .where = where, .at = at});
            std::sort(slow_.begin(), slow_.end(), [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
            if (slow_.size() > kept) {
                slow_.pop_back();
            }
        }
    }
    [[nodiscard]] int count() const { return count_; }
    [[nodiscard]] double meanMs() const { return count_ == 0 ? 0 : totalMs_ / count_; }
    [[nodiscard]] Frame worst() const { return slow_.empty() ? Frame{} : slow_.front(); }
    [[nodiscard]] int overFiftyMs() const { return over50_; }
    [[nodiscard]] std::vector<Frame> slowest(std::size_t n) const
    {
        return {slow_.begin(), slow_.begin() + static_cast<long>(std::min(n, slow_.size()))};
    }

private:
    static constexpr std::size_t kept = 10;
    double totalMs_ = 0;
    int count_ = 0;
    int over50_ = 0;
    std::vector<Frame> slow_;
};

}  // namespace tam::measure
