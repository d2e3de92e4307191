#pragma once
// The monkey's fingers: each runs a short script of one gesture, a point a
// frame, and ends with a release, a cancel or a release off the screen.

#include <optional>
#include <vector>

#include "engine/engine.hpp"

namespace tam::autoplay {

enum class Gesture { tap, hold, drag, fling, leave, cancel, place };

struct Bounds2 {
    float x1, y1, x2, y2;
};

struct FingerScript {
    int id = 0;
    Gesture gesture = Gesture::tap;
    std::vector<engine::Vec2> path;  // one point a frame; the first is the touch down
    std::size_t frame = 0;
};

class Fingers {
public:
    static constexpr std::size_t maxFingers = 5;

    Fingers(engine::Engine& engine, engine::Random& random) : engine_(&engine), random_(&random) {}

    // A new finger at start (or at a random point of the screen) if one is free.
    bool start(const Bounds2& screen, std::optional<engine::Vec2> start);
    // A finger that follows the given path, one point a frame, then lifts.
    bool startPath(std::vector<engine::Vec2> path);
    // Queues this frame's events of every finger; the caller steps.
    void feed();
    // The script of a finger still down; null once it has lifted.
    FingerScript* script(int id);
    // Every finger up where it is.
    void liftAll();
    [[nodiscard]] std::size_t active() const { return scripts_.size(); }
    [[nodiscard]] int started() const { return nextId_ - firstId; }
    [[nodiscard]] int lastId() const { return nextId_ - 1; }

    static constexpr int firstId = 101;

private:
    FingerScript make(Gesture g, engine::Vec2 from, const Bounds2& screen);
    engine::Vec2 randomPoint(const Bounds2& screen);

    engine::Engine* engine_;
    engine::Random* random_;
    std::vector<FingerScript> scripts_;
    int nextId_ = firstId;
};

}  // namespace tam::autoplay
