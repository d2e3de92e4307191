#pragma once
// Tweens on the engine clock. A tween counts frames, reads its start values
// when its delay has passed, and ends exactly on its target. Its completion
// never runs inside the call that made it (a 0 ms tween completes in the next
// frame) and never after a cancel. Removing its object ends it silently.
// Callbacks may start, cancel and remove anything.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/clock.hpp"
#include "engine/easing.hpp"
#include "engine/object.hpp"

namespace tam::engine {

using TweenCallback = std::function<void(Object&)>;

struct TweenParams {
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> rotation;
    std::optional<float> xScale;
    std::optional<float> yScale;
    std::optional<float> alpha;
    std::optional<float> width;
    std::optional<float> height;
    double time = 500;  // ms
    double delay = 0;   // ms
    Ease ease = Ease::linear;
    bool delta = false;        // the values are changes from the current ones
    TweenCallback onStart;     // when the delay has passed, before the start values are read
    TweenCallback onComplete;  // after the target values are set
    TweenCallback onCancel;    // on cancel or cancelAll, not on the object's removal
};

// A value tween moves a number that is not a display property.
struct ValueTweenParams {
    double time = 500;
    double delay = 0;
    Ease ease = Ease::linear;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::function<void()> onCancel;
};

// Names one tween. A ref to a tween that has ended does nothing, also once
// its slot serves another tween.
struct TweenRef {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no tween
    explicit operator bool() const { return generation != 0; }
    bool operator==(const TweenRef&) const = default;
};

class Tweens {
public:
    explicit Tweens(const Clock& clock) : clock_(&clock) {}

    // From the current values to those given. A removed object, or one
    // that no parent or shared_ptr holds, gets no tween.
    TweenRef to(Object& object, TweenParams params);
    // From the values given to the current ones, which it jumps from when
    // its delay has passed.
    TweenRef from(Object& object, TweenParams params);
    // Calls apply with the value, eased from `from` to `to`, once a frame. The
    // owner's removal ends it; without an owner it runs until it ends.
    TweenRef value(const Object* owner, double from, double to, ValueTweenParams params,
                   std::function<void(double)> apply);

    // Ends the tween where it is and calls its onCancel.
    void cancel(TweenRef ref);
    // Every tween of the object, value tweens it owns included.
    void cancelAll(const Object& object);
    // A paused tween keeps its place: its remaining time counts from resume.
    void pause(TweenRef ref);
    void resume(TweenRef ref);
    void pauseAll();
    void resumeAll();
    // Not yet ended (it may be paused or in its delay).
    [[nodiscard]] bool isRunning(TweenRef ref) const;
    [[nodiscard]] bool isPaused(TweenRef ref) const;
    // Live tweens; those whose object was removed count until the next step.
    [[nodiscard]] std::size_t size() const { return live_; }

    // Advances every tween by one frame; the engine calls it once a frame.
    void step();

private:
    enum class Prop : std::uint8_t { x, y, rotation, xScale, yScale, alpha, width, height };
    static constexpr std::size_t propCount = 8;
    struct Track {
        Prop prop = Prop::x;
        float given = 0;
        float start = 0;
        float end = 0;
    };
    // What a step touches; the callbacks live apart in `hooks_`.
    struct Slot {
        Object* target = nullptr;        // display tweens
        const Object* object = nullptr;  // the target, or a value tween's owner
        std::weak_ptr<const Object> life;
        std::int64_t bornFrame = 0;
        std::int64_t frames = 0;  // frames counted while not paused
        double time = 0;
        double delay = 0;
        double from = 0;  // value tweens
        double to = 0;
        std::array<Track, propCount> tracks{};
        std::uint8_t numTracks = 0;
        Ease ease = Ease::linear;
        std::uint32_t generation = 1;
        bool live = false;
        bool paused = false;
        bool started = false;
        bool reverse = false;  // a from() tween
        bool delta = false;
        bool isValue = false;
    };
    struct Hooks {
        TweenCallback onStart;
        TweenCallback onComplete;
        TweenCallback onCancel;
        std::function<void()> valueStart;
        std::function<void()> valueComplete;
        std::function<void()> valueCancel;
        std::function<void(double)> apply;
    };

    static float read(const Object& o, Prop prop);
    static void write(Object& o, Prop prop, float v);
    TweenRef make(Object& object, TweenParams& params, bool reverse);
    std::uint32_t allocate(const Object* object);
    [[nodiscard]] bool alive(const Slot& s) const
    {
        return s.object == nullptr || (!s.life.expired() && !s.object->isRemoved());
    }
    [[nodiscard]] const Slot* find(TweenRef ref) const;
    // Advances one tween; false once it has ended.
    bool advance(TweenRef ref, std::int64_t frame);
    bool begin(TweenRef ref);
    bool applyAt(TweenRef ref, double t01, bool atEnd);
    void finish(TweenRef ref);
    void end(std::uint32_t index, bool callCancel);
    [[nodiscard]] bool holds(TweenRef ref) const
    {
        return ref.index < slots_.size() && slots_[ref.index].live && slots_[ref.index].generation == ref.generation;
    }
    void compactIfStale();

    const Clock* clock_;
    std::vector<Slot> slots_;
    std::vector<Hooks> hooks_;
    std::vector<std::uint32_t> free_;
    // Slots in creation order; ended ones linger until the next compaction.
    std::vector<TweenRef> running_;
    std::size_t live_ = 0;
    int busy_ = 0;  // inside a walk over running_: no compaction then
};

}  // namespace tam::engine
