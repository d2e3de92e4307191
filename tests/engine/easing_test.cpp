/*
 * Checks the easing curves through both forms of ease() and the name lookup easeByName(). Two
 * tests walk the whole enum by index for rules that each curve must keep, exact ends and no jumps,
 * while a table pins chosen curves to known values. The remaining tests cover scaling to a
 * duration and a change, and names that must not match.
 */
#include "engine/easing.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace tam::engine {
namespace {

// Relies on the enumerators running from 0 to easeCount - 1 without gaps, since the loops turn
// each index straight into a curve.
Ease curveAt(int i)
{
    return static_cast<Ease>(i);
}

TEST(Easing, EveryCurveStartsAndEndsExactlyAndIsFoundByItsName)
{
    for (int i = 0; i < easeCount; ++i) {
        const Ease c = curveAt(i);
        SCOPED_TRACE(std::string(easeName(c)));
        // Compared without tolerance: inExpo is 2^-5 at 0.5, and the same power carried on to 0
        // would leave 2^-10 instead of 0.
        EXPECT_EQ(ease(c, 0.0), 0.0);
        EXPECT_EQ(ease(c, 1.0), c == Ease::continuousLoop ? 0.0 : 1.0);
        // Outside 0..1 the run is clamped.
        EXPECT_EQ(ease(c, -0.5), ease(c, 0.0));
        EXPECT_EQ(ease(c, 1.5), ease(c, 1.0));
        // Also fails if two curves share a name, as the lookup can return only one of them.
        EXPECT_EQ(easeByName(easeName(c)), c);
    }
}

TEST(Easing, EveryCurveIsContinuous)
{
    // Catches wrong joins of the two halves and wrong piece constants.
    constexpr int steps = 20000;
    for (int i = 0; i < easeCount; ++i) {
        const Ease c = curveAt(i);
        SCOPED_TRACE(std::string(easeName(c)));
        double last = ease(c, 0.0);
        double worst = 0;
        for (int k = 1; k <= steps; ++k) {
            const double v = ease(c, static_cast<double>(k) / steps);
            worst = std::max(worst, std::abs(v - last));
            last = v;
        }
        // Near its steep end circ rises by about sqrt(2 / 20000) = 0.01 in one step, so the limit
        // leaves room for it, while a bad join jumps by the same amount however small the step.
        EXPECT_LT(worst, 0.02);  // circ is steepest: a square root at its end
    }
}

struct Midpoint {
    Ease curve;
    double t;
    double expected;
};

TEST(Easing, KnownValues)
{
    // Many rows follow from another: inOutBounce at 0.75 is 0.5 + 0.765625 / 2. inOutBack and
    // inOutElastic are not their in curves halved, so their values can't be derived that way.
    const Midpoint table[] = {
        {Ease::linear, 0.25, 0.25},
        {Ease::inQuad, 0.5, 0.25},
        {Ease::outQuad, 0.5, 0.75},
        {Ease::inOutQuad, 0.25, 0.125},
        {Ease::inOutQuad, 0.75, 0.875},
        {Ease::outInQuad, 0.25, 0.375},
        {Ease::outInQuad, 0.75, 0.625},
        {Ease::inCubic, 0.5, 0.125},
        {Ease::outCubic, 0.5, 0.875},
        {Ease::inOutCubic, 0.75, 0.9375},
        {Ease::inQuart, 0.5, 0.0625},
        {Ease::outQuart, 0.5, 0.9375},
        {Ease::inQuint, 0.5, 0.03125},
        {Ease::outQuint, 0.5, 0.96875},
        {Ease::inSine, 0.5, 1 - std::sqrt(0.5)},
        {Ease::outSine, 0.5, std::sqrt(0.5)},
        {Ease::inOutSine, 0.25, (1 - std::sqrt(0.5)) / 2},
        {Ease::inExpo, 0.5, 0.03125},
        {Ease::outExpo, 0.5, 0.96875},
        {Ease::inOutExpo, 0.25, 0.015625},
        {Ease::inCirc, 0.5, 1 - std::sqrt(0.75)},
        {Ease::outCirc, 0.5, std::sqrt(0.75)},
        {Ease::inBack, 0.5, -0.0876975},
        {Ease::outBack, 0.5, 1.0876975},
        {Ease::inOutBack, 0.25, -0.0996818},
        {Ease::inElastic, 0.5, -0.015625},
        {Ease::outElastic, 0.5, 1.015625},
        {Ease::inOutElastic, 0.25, 0.0119694},
        {Ease::outBounce, 0.5, 0.765625},
        {Ease::outBounce, 600.0 / 1100.0, 0.75},
        {Ease::inBounce, 0.5, 0.234375},
        {Ease::inOutBounce, 0.75, 0.8828125},
        {Ease::continuousLoop, 0.5, 1.0},
        {Ease::continuousLoop, 0.25, 0.5},
    };
    for (const auto& row : table) {
        EXPECT_NEAR(ease(row.curve, row.t), row.expected, 1e-6) << easeName(row.curve) << " at " << row.t;
    }
}

TEST(Easing, FourArgumentFormScalesTimeAndChange)
{
    EXPECT_NEAR(ease(Ease::outBounce, 600, 1100, 0, 100), 75, 1e-9);
    // Halfway through a change of -4 from 10: 10 - 2 = 8.
    EXPECT_DOUBLE_EQ(ease(Ease::linear, 250, 500, 10, -4), 8);
    EXPECT_DOUBLE_EQ(ease(Ease::inOutQuad, 1000, 1000, 3, 7), 10);
    EXPECT_DOUBLE_EQ(ease(Ease::inQuad, 0, 0, 3, 7), 10);  // no duration: at the end
    // No change, no wobble, whatever the curve.
    for (const Ease c : {Ease::outElastic, Ease::inOutElastic, Ease::outBack, Ease::outBounce}) {
        EXPECT_DOUBLE_EQ(ease(c, 123, 500, 5, 0), 5) << easeName(c);
    }
}

TEST(Easing, UnknownNamesAreNotFound)
{
    for (const char* name : {"", "bounce", "OutBack", "outback", "inOutQuad "}) {
        EXPECT_FALSE(easeByName(name).has_value()) << '"' << name << '"';
    }
    // A lookup that found nothing at all would pass the loop above, but not this.
    EXPECT_EQ(easeByName("outElastic"), Ease::outElastic);
}

}  // namespace
}  // namespace tam::engine
