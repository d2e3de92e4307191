/*
 * Turns the progress of a run into an eased fraction, and finds curves by name or names by curve.
 * The curve's place in the enum is split into a family and a shape; shaped then bends the family's
 * "in" form into that shape, and inCurve does the arithmetic. Both the split and the name table
 * lean on the enum's order, but only the table is checked when compiling. Nothing here keeps
 * state, so calls may come in any order.
 */
#include "engine/easing.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tam::engine {

namespace {

// In the order of the families in Ease, because ease casts a computed number to this type. A
// family added or moved there must be added or moved here too.
enum class Family { quad, cubic, quart, quint, sine, expo, circ, back, elastic, bounce };
// Same rule as Family: the order must match the four shapes within each family of Ease.
enum class EaseDirection { in, out, inOut, outIn };

constexpr double backOvershoot = 1.70158;
constexpr double inOutBackOvershoot = backOvershoot * 1.525;
constexpr double elasticPeriod = 0.3;
constexpr double inOutElasticPeriod = 0.45;

// Four parabolas that meet at height 1. As k is d squared, the first reaches 1 at t = 1/d; the
// others dip to 0.75, 0.9375 and 0.984375, each centred on the offset taken from t.
double outBounce(double t)
{
    constexpr double k = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) {
        return k * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5 / d;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return k * t * t + 0.984375;
}

// The "in" form of each family; the other shapes are built from it.
// Elastic and Back take their parameter so that inOut can use its own.
double inCurve(Family f, double t, double param)
{
    switch (f) {
    case Family::quad:
        return t * t;
    case Family::cubic:
        return t * t * t;
    case Family::quart:
        return t * t * t * t;
    case Family::quint:
        return t * t * t * t * t;
    case Family::sine:
        return 1 - std::cos(t * std::numbers::pi / 2);
    case Family::expo:
        // The power alone would give about 0.001 at t = 0, so the start is set to 0.
        return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));
    case Family::circ:
        return 1 - std::sqrt(std::max(0.0, 1 - t * t));
    case Family::back:
        // Negative until t reaches param / (param + 1), which makes the pull back: with 1.70158, t
        // = 0.5 gives about -0.088.
        return t * t * ((param + 1) * t - param);
    case Family::elastic: {
        // Amplitude 1 (the change), so the phase shift is a quarter period.
        const double u = t - 1;
        return -std::pow(2.0, 10 * u) * std::sin((u - param / 4) * 2 * std::numbers::pi / param);
    }
    case Family::bounce:
        // Bounce is written in its "out" form, so "in" is that curve turned round.
        return 1 - outBounce(1 - t);
    }
    return t;
}

double shaped(Family f, EaseDirection s, double t)
{
    // Families other than Back and Elastic ignore the parameter, so the period does no harm there.
    const double param = f == Family::back ? backOvershoot : elasticPeriod;
    switch (s) {
    case EaseDirection::in:
        return inCurve(f, t, param);
    case EaseDirection::out:
        return 1 - inCurve(f, 1 - t, param);
    case EaseDirection::inOut: {
        const double p = f == Family::back ? inOutBackOvershoot : f == Family::elastic ? inOutElasticPeriod : param;
        // Two half-size copies joined at 0.5, the second turned round. For quad, 0.25 gives 0.125
        // and 0.75 gives 0.875.
        return t < 0.5 ? inCurve(f, 2 * t, p) / 2 : 1 - inCurve(f, 2 - 2 * t, p) / 2;
    }
    case EaseDirection::outIn:
        // The halves swapped: for quad, 0.25 gives 0.375 and 0.75 gives 0.625.
        return t < 0.5 ? (1 - inCurve(f, 1 - 2 * t, param)) / 2 : 0.5 + inCurve(f, 2 * t - 1, param) / 2;
    }
    return t;
}

struct Named {
    std::string_view name;
    Ease curve;
};

constexpr std::array<Named, easeCount> names{{
    {"linear", Ease::linear},
    {"inQuad", Ease::inQuad},
    {"outQuad", Ease::outQuad},
    {"inOutQuad", Ease::inOutQuad},
    {"outInQuad", Ease::outInQuad},
    {"inCubic", Ease::inCubic},
    {"outCubic", Ease::outCubic},
    {"inOutCubic", Ease::inOutCubic},
    {"outInCubic", Ease::outInCubic},
    {"inQuart", Ease::inQuart},
    {"outQuart", Ease::outQuart},
    {"inOutQuart", Ease::inOutQuart},
    {"outInQuart", Ease::outInQuart},
    {"inQuint", Ease::inQuint},
    {"outQuint", Ease::outQuint},
    {"inOutQuint", Ease::inOutQuint},
    {"outInQuint", Ease::outInQuint},
    {"inSine", Ease::inSine},
    {"outSine", Ease::outSine},
    {"inOutSine", Ease::inOutSine},
    {"outInSine", Ease::outInSine},
    {"inExpo", Ease::inExpo},
    {"outExpo", Ease::outExpo},
    {"inOutExpo", Ease::inOutExpo},
    {"outInExpo", Ease::outInExpo},
    {"inCirc", Ease::inCirc},
    {"outCirc", Ease::outCirc},
    {"inOutCirc", Ease::inOutCirc},
    {"outInCirc", Ease::outInCirc},
    {"inBack", Ease::inBack},
    {"outBack", Ease::outBack},
    {"inOutBack", Ease::inOutBack},
    {"outInBack", Ease::outInBack},
    {"inElastic", Ease::inElastic},
    {"outElastic", Ease::outElastic},
    {"inOutElastic", Ease::inOutElastic},
    {"outInElastic", Ease::outInElastic},
    {"inBounce", Ease::inBounce},
    {"outBounce", Ease::outBounce},
    {"inOutBounce", Ease::inOutBounce},
    {"outInBounce", Ease::outInBounce},
    {"continuousLoop", Ease::continuousLoop},
}};

// The table lists the curves in the enum's order, so a name is found by index.
constexpr bool tableInEnumOrder()
{
    for (int i = 0; i < easeCount; ++i) {
        if (static_cast<int>(names.at(i).curve) != i) {
            return false;
        }
    }
    return true;
}
// An entry left out also stops the build: the array is sized by easeCount, so its last element
// would hold curve 0.
static_assert(tableInEnumOrder());

}  // namespace

double ease(Ease curve, double t01)
{
    if (curve == Ease::continuousLoop) {
        // Smooth at both ends, so a repeating run has no kink.
        return t01 <= 0 || t01 >= 1 ? 0 : (1 - std::cos(2 * std::numbers::pi * t01)) / 2;
    }
    // The ends are answered here because a formula may miss them slightly: inElastic works out to
    // about -0.0005 at 0.
    if (t01 <= 0) {
        return 0;
    }
    if (t01 >= 1) {
        return 1;
    }
    if (curve == Ease::linear) {
        return t01;
    }
    // Past linear the enum runs in families of four shapes: in, out, inOut, outIn.
    const int index = static_cast<int>(curve) - 1;
    // For inOutCubic, value 7, the index is 6: 6 / 4 = 1 is cubic and 6 % 4 = 2 is inOut.
    return shaped(static_cast<Family>(index / 4), static_cast<EaseDirection>(index % 4), t01);
}

double ease(Ease curve, double t, double duration, double start, double change)
{
    // A run without length counts as finished, which also avoids dividing by zero.
    const double t01 = duration > 0 ? t / duration : 1;
    return start + change * ease(curve, t01);
}

std::optional<Ease> easeByName(std::string_view name)
{
    for (const auto& n : names) {
        if (n.name == name) {
            return n.curve;
        }
    }
    return std::nullopt;
}

std::string_view easeName(Ease curve)
{
    // A negative value becomes a huge index, so the one bound check catches it too and gives an
    // empty name.
    const auto i = static_cast<std::size_t>(curve);
    return i < names.size() ? names.at(i).name : std::string_view{};
}

}  // namespace tam::engine
