#pragma once
// Types of the depth ordering and geometry helpers.

#include <array>
#include <optional>

#include "engine/object.hpp"

namespace tam::toolkit {

// Where an object goes beside a reference child: below it, or above it.
enum class Place { bef, aft };

// What reorderGroupMulti did: nothing, or moved the object to where
// `displaced` stood (null: on top).
struct Reordered {
    bool moved = false;
    engine::Object* displaced = nullptr;
};

// Amounts added to the sides of a content-bounds rectangle.
struct RectInset {
    float dxMin = 0;
    float dxMax = 0;
    float dyMin = 0;
    float dyMax = 0;
};

// Left top, right top, right bottom, left bottom, as x, y pairs.
using RectPolygon = std::array<float, 8>;

}  // namespace tam::toolkit
