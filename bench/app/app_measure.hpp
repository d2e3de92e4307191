#pragma once
// Frame timing for app_measure: a monotonic clock in ms and the frames
// seen, with where each was.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "engine/render.hpp"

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

// Passes quads on and adds up the screen pixels they cover, clipped to the
// screen: a software rasteriser's frame time follows this figure.
class CoverageRenderer final : public engine::Renderer {
public:
    explicit CoverageRenderer(engine::Renderer& inner) : inner_(&inner) {}
    void drawQuad(const engine::Texture* texture, engine::Blend blend, const engine::Quad& quad) override
    {
        const engine::Bounds v = inner_->viewport();
        const engine::Bounds box = engine::screenBox(quad);
        const float w = std::min(box.xMax, v.xMax) - std::max(box.xMin, v.xMin);
        const float h = std::min(box.yMax, v.yMax) - std::max(box.yMin, v.yMin);
        pixels_ += w > 0 && h > 0 ? static_cast<double>(w) * static_cast<double>(h) : 0;
        ++quads_;
        inner_->drawQuad(texture, blend, quad);
    }
    [[nodiscard]] engine::Bounds viewport() const override { return inner_->viewport(); }
    // Screens' worth of pixels covered since the last call, and the quads.
    [[nodiscard]] double takeScreens()
    {
        const engine::Bounds v = inner_->viewport();
        const double screens = pixels_ / (static_cast<double>(v.xMax - v.xMin) * static_cast<double>(v.yMax - v.yMin));
        pixels_ = 0;
        quads_ = 0;
        return screens;
    }
    [[nodiscard]] int quads() const { return quads_; }

private:
    engine::Renderer* inner_;
    double pixels_ = 0;
    int quads_ = 0;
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
        if (cpuMs > heavyCpuMs) {
            heavy_.push_back({.ms = ms, .cpuMs = cpuMs, .where = where, .at = at});
        }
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
    // Every frame whose own processor time passed heavyCpuMs, in order.
    [[nodiscard]] const std::vector<Frame>& heavy() const { return heavy_; }
    [[nodiscard]] std::vector<Frame> slowest(std::size_t n) const
    {
        return {slow_.begin(), slow_.begin() + static_cast<long>(std::min(n, slow_.size()))};
    }

private:
    static constexpr std::size_t kept = 10;
    static constexpr double heavyCpuMs = 20;
    double totalMs_ = 0;
    int count_ = 0;
    int over50_ = 0;
    std::vector<Frame> slow_;
    std::vector<Frame> heavy_;
};

}  // namespace tam::measure
