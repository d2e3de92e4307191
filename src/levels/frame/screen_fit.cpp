/*
 * Works out how far a box must shift, and leaves the moving to the caller. Both back button
 * functions share one overlap test, so they agree on when a box is in the way. Empty boxes get a
 * zero shift.
 */
#include "levels/frame/screen_fit.hpp"

#include "navigation/back_button.hpp"

namespace tam::levels {

namespace {

bool underBackButton(const engine::Bounds& box, const engine::Bounds& back, float margin)
{
    // The margin widens only the button's right and bottom, the sides a box is moved to. The
    // comparisons are strict, so a box moved by exactly the returned amount counts as clear:
    // back.xMax 60, margin 4, box.xMin 50 gives 14, and 64 < 64 fails.
    return !box.empty() && box.xMin < back.xMax + margin && box.yMin < back.yMax + margin && box.xMax > back.xMin &&
           box.yMax > back.yMin;
}

}  // namespace

float intoViewX(const engine::Bounds& box, const toolkit::Metrics& m, float margin)
{
    if (box.empty()) {
        return 0;
    }
    const float left = m.leftEdge + margin;
    const float right = m.rightEdge - margin;
    // The width test comes before the right-edge test, or a box that is too wide would be aligned
    // by its right side. With edges 0 and 800 and margin 4, a box from 100 to 1000 gets -96.
    if (box.xMin < left || box.xMax - box.xMin > right - left) {
        return left - box.xMin;
    }
    return box.xMax > right ? right - box.xMax : 0;
}

float clearRightOfBackButton(const engine::Bounds& box, const toolkit::Metrics& m, float margin)
{
    const engine::Bounds back = navigation::BackButton::area(m);
    return underBackButton(box, back, margin) ? back.xMax + margin - box.xMin : 0;
}

engine::Vec2 clearOfBackButton(const engine::Bounds& box, const toolkit::Metrics& m, float margin)
{
    const engine::Bounds back = navigation::BackButton::area(m);
    if (!underBackButton(box, back, margin)) {
        return {0, 0};
    }
    const float right = back.xMax + margin - box.xMin;
    const float down = back.yMax + margin - box.yMin;
    // A tie goes to the right.
    return right <= down ? engine::Vec2{right, 0} : engine::Vec2{0, down};
}

}  // namespace tam::levels
