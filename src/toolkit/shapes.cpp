// Small geometry and number operations that levels use for body shapes,
// rotations, mappings and anchors.

#include <algorithm>
#include <cmath>

#include "toolkit/common.hpp"

namespace tam::toolkit {

// Returns the corners in the order left-top, right-top, right-bottom, left-bottom, relative to the
// picture's centre. Insets are added to the edges, so a positive dxMin moves the left edge inwards
// while a positive dxMax moves the right edge outwards.
RectPolygon Common::rectContentBounds(const engine::Object& obj, const RectInset& inset, float flip)
{
    const engine::Bounds box = obj.contentBounds();
    const engine::Vec2 a = obj.contentToLocal({box.xMin, box.yMin});
    const engine::Vec2 b = obj.contentToLocal({box.xMax, box.yMax});
    // Body shapes are laid about the picture's centre, whatever its anchor.
    const engine::Bounds local = obj.localBounds();
    const engine::Vec2 c =
        local.empty() ? engine::Vec2{} : engine::Vec2{(local.xMin + local.xMax) / 2, (local.yMin + local.yMax) / 2};
    // Mapping into local space can swap the two corners, for instance under a negative scale,
    // hence min and max.
    const float left = std::min(a.x, b.x) - c.x + inset.dxMin;
    const float right = std::max(a.x, b.x) - c.x + inset.dxMax;
    const float top = std::min(a.y, b.y) - c.y + inset.dyMin;
    const float bottom = std::max(a.y, b.y) - c.y + inset.dyMax;
    // A negative flip mirrors x about the centre: edges -50 and 30 become 50 and -30, which also
    // reverses the winding of the corners.
    const float s = flip < 0 ? -1.0F : 1.0F;
    return {s * left, top, s * right, top, s * right, bottom, s * left, bottom};
}

float Common::closestRot0(std::optional<float> rotation)
{
    if (!rotation) {
        return 0;
    }
    // Half-way goes up: 180 gives 360, -180 gives 0.
    return 360 * std::floor(*rotation / 360 + 0.5F);
}

// Maps value linearly from low..high to start..end. With 50..100 onto 0..10, 60 gives 2, or 8 when
// inverted. Values outside the range are clamped, and low may be greater than high.
double Common::twoDistMatch(double value, double low, double high, double start, double end, bool invert)
{
    // An empty range would divide by zero below, so it yields the midpoint.
    if (low == high) {
        return (start + end) / 2;
    }
    const double v = std::clamp(value, std::min(low, high), std::max(low, high));
    const double mapped = start + (v - low) / (high - low) * (end - start);
    return invert ? start + end - mapped : mapped;
}

// Returns the shift to add to y; the object itself is not moved.
float Common::allignTop(const engine::Object& obj) const
{
    return metrics.topEdge - obj.contentBounds().yMin;
}

void Common::setAnchorX(engine::Object& obj, float anchor)
{
    // The shift keeps the picture in place only when the anchor was 0.5 before: at width 100,
    // anchor 0 moves x by -50.
    obj.anchorX = anchor;
    obj.x += (anchor - 0.5F) * obj.width();
}

void Common::setAnchorY(engine::Object& obj, float anchor)
{
    obj.anchorY = anchor;
    obj.y += (anchor - 0.5F) * obj.height();
}

float Common::anchorToRef(const engine::Object& obj, DragAxis axis)
{
    if (axis == DragAxis::x) {
        return (std::clamp(obj.anchorX, 0.0F, 1.0F) - 0.5F) * obj.width();
    }
    return (std::clamp(obj.anchorY, 0.0F, 1.0F) - 0.5F) * obj.height();
}

void Common::viewReferencePoint(const engine::Object& obj, float size)
{
    const engine::Vec2 at = obj.localToContent({anchorToRef(obj, DragAxis::x), anchorToRef(obj, DragAxis::y)});
    // Each call adds another red square to the stage, and nothing here removes it.
    auto& mark = engine_->stage().add<engine::Rect>(size, size);
    mark.setFillColor(1, 0, 0);
    const engine::Vec2 local = engine_->stage().contentToLocal(at);
    mark.setPosition(local.x, local.y);
}

}  // namespace tam::toolkit
