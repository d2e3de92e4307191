#pragma once
// Easing curves: the standard equations with their usual parameters (Back
// overshoots by 1.70158, 1.525 times that for inOutBack; Elastic has a period
// of 0.3 of the run, 0.45 for inOutElastic, and an amplitude of the change).
// The engine's tweens and the toolkit's own tweens share this one set.

#include <optional>
#include <string_view>

namespace tam::engine {

enum class Ease {
    linear,
    inQuad,
    outQuad,
    inOutQuad,
    outInQuad,
    inCubic,
    outCubic,
    inOutCubic,
    outInCubic,
    inQuart,
    outQuart,
    inOutQuart,
    outInQuart,
    inQuint,
    outQuint,
    inOutQuint,
    outInQuint,
    inSine,
    outSine,
    inOutSine,
    outInSine,
    inExpo,
    outExpo,
    inOutExpo,
    outInExpo,
    inCirc,
    outCirc,
    inOutCirc,
    outInCirc,
    inBack,
    outBack,
    inOutBack,
    outInBack,
    inElastic,
    outElastic,
    inOutElastic,
    outInElastic,
    inBounce,
    outBounce,
    inOutBounce,
    outInBounce,
    // Out to the change at half time and back to the start: ends where it began.
    continuousLoop,
};

inline constexpr int easeCount = static_cast<int>(Ease::continuousLoop) + 1;

// Progress 0..1 of the run (clamped) to the eased fraction of the change.
// Both ends are exact: 0 at the start, 1 at the end (0 for continuousLoop).
[[nodiscard]] double ease(Ease curve, double t01);

// The value after `t` of `duration` of a run from `start` by `change`.
[[nodiscard]] double ease(Ease curve, double t, double duration, double start, double change);

// "linear", "inOutQuad", "outBack", ...: the curve's name as written here.
[[nodiscard]] std::optional<Ease> easeByName(std::string_view name);
[[nodiscard]] std::string_view easeName(Ease curve);

}  // namespace tam::engine
