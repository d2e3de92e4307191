#pragma once
// Rendering one picture of a sheet alone, at its box.

#include "image.hpp"
#include "sheet.hpp"

namespace artcut {

struct Cut {
    Image x2;     // 2 px a unit, rounded
    Image plain;  // 1 px a unit, scaled down from x2
};

// Renders `picture` alone, with a margin around its box, and cuts it at the
// box. Anything drawn in that margin is a Failure, unless it is a tile,
// which runs past its box by design.
Cut cut(const Sheet& sheet, const Picture& picture);

// The sheet as it opens, `zoom` px a unit, for looking at.
Image preview(const Sheet& sheet, double zoom);

}  // namespace artcut
