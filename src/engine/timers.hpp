#pragma once
// Timers on the engine clock. A timer is due at its creation time plus its
// delay and fires in the first frame that has reached that time; timers due
// at the same time fire in the order they were made. A repeating timer's next
// due time is its previous one plus the delay, so it never drifts. A callback
// never runs inside the call that made its timer (0 ms fires next frame), and
// may cancel or make timers or remove objects, its own timer's included.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/clock.hpp"
#include "engine/object.hpp"

namespace tam::engine {

class TimerCore;

// The only owner of a running timer: destroying the handle cancels it. It
// stays safe to use after the timers themselves are gone.
class Timer {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    Timer(Timer&& other) noexcept;
    Timer& operator=(Timer&& other) noexcept;
    ~Timer() { cancel(); }

    void cancel();
    // Pausing keeps the time left; resuming counts it down from then on.
    void pause();
    void resume();
    // Neither finished, cancelled nor ended by its owner's removal. A paused
    // timer is still active.
    [[nodiscard]] bool active() const;
    [[nodiscard]] bool paused() const;

private:
    friend class TimerCore;
    Timer(std::weak_ptr<TimerCore> core, std::uint32_t index, std::uint32_t generation)
        : core_(std::move(core)), index_(index), generation_(generation)
    {
    }

    std::weak_ptr<TimerCore> core_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

class Timers {
public:
    explicit Timers(const Clock& clock);
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;
    Timers(Timers&&) = delete;
    Timers& operator=(Timers&&) = delete;
    ~Timers();

    // Calls fn after ms, `iterations` times (0: for ever), until cancelled or
    // until `owner` is removed from the display tree.
    [[nodiscard]] Timer after(double ms, std::function<void()> fn, int iterations = 1, const Object* owner = nullptr);

    // Fires what is due; the engine calls it once a frame.
    void step();
    // Live timers, paused ones included.
    [[nodiscard]] std::size_t size() const;

private:
    std::shared_ptr<TimerCore> core_;
};

}  // namespace tam::engine
