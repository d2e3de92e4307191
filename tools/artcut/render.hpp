#pragma once
// Rendering one picture of a sheet alone, at its box.

#include "image.hpp"
#include "sheet.hpp"

namespace artcut {

struct Cut {
    Image x2;     // 2 px a unit, rounded
    Image plain;  // 1 px a unit, scaled down from x2
};

// Renders `picture` alone. Unless it is a tile, it is rendered with a margin
// around its box, and anything drawn in that margin is a Failure.
Cut cut(const Sheet& sheet, const Picture& picture);

// The sheet as it opens, `zoom` px a unit, for looking at.
Image preview(const Sheet& sheet, double zoom);

}  // namespace artcut
