#pragma once
// Keeping a level's things in view and where a finger can reach them on
// every screen shape: a thing left at a side must not be cut by the screen's
// edge, and the shell's back button, top left, takes every touch that begins
// on it, so whatever a child should touch must lie clear of it.

#include "engine/geometry.hpp"
#include "toolkit/metrics.hpp"

namespace tam::levels {

// How far a box, in content units, must move sideways to lie wholly inside
// the visible area, `margin` from its edges: positive to the right; 0 when it
// does already. A box too wide for the screen keeps its left side in view.
[[nodiscard]] float intoViewX(const engine::Bounds& box, const toolkit::Metrics& m, float margin = 4);
// How far a box, in content units, must move to clear the back button by
// `margin`: to the right or down, whichever is the shorter way; {0, 0} when it
// is clear already.
[[nodiscard]] engine::Vec2 clearOfBackButton(const engine::Bounds& box, const toolkit::Metrics& m, float margin = 4);
// The same, for a box that may only move sideways (a toy resting on a
// shelf): how far right it must move; 0 when it is clear already.
[[nodiscard]] float clearRightOfBackButton(const engine::Bounds& box, const toolkit::Metrics& m, float margin = 4);

}  // namespace tam::levels
