#pragma once
// Engine time: logic runs in fixed frames, 30 a second, so three frames are
// exactly 100 ms. The platform (or a test) decides when a frame is due.

#include <cstdint>

namespace tam::engine {

class Clock {
public:
    static constexpr int framesPerSecond = 30;
    static constexpr double frameMs = 1000.0 / framesPerSecond;

    [[nodiscard]] std::int64_t frame() const { return frame_; }
    // Milliseconds since start, at the current frame.
    [[nodiscard]] double now() const { return static_cast<double>(frame_) * 1000.0 / framesPerSecond; }
    void tick() { ++frame_; }

private:
    std::int64_t frame_ = 0;
};

// Times within this of each other count as equal (frame times are not exact
// in binary).
inline constexpr double timeEpsilon = 1e-6;

}  // namespace tam::engine
