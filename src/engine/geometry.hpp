/*
 * Represents positions, boxes, colours and affine maps as plain values that are copied freely and
 * share no state. Transforms are built from a pose, chained by multiplication and applied to
 * points; boxes grow point by point, and mapping one sends its corners through a transform into a
 * new upright box. Emptiness is encoded in the coordinates themselves, so box operations test for
 * it first.
 */
#pragma once
// Small value types for positions, boxes, colours and 2D transforms.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tam::engine {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
    [[nodiscard]] float length() const { return std::hypot(x, y); }
};

// An axis-aligned box; empty when xMax < xMin.
struct Bounds {
    float xMin = 0;
    float yMin = 0;
    // The maximum starts below the minimum, so a default box is empty and the first add replaces
    // it instead of stretching it from the origin.
    float xMax = -1;
    float yMax = -1;
    [[nodiscard]] bool empty() const { return xMax < xMin || yMax < yMin; }
    [[nodiscard]] float width() const { return empty() ? 0 : xMax - xMin; }
    [[nodiscard]] float height() const { return empty() ? 0 : yMax - yMin; }
    [[nodiscard]] bool contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    [[nodiscard]] bool overlaps(const Bounds& o) const
    {
        // Boxes that only share an edge overlap, because the comparisons are inclusive.
        return !empty() && !o.empty() && xMin <= o.xMax && o.xMin <= xMax && yMin <= o.yMax && o.yMin <= yMax;
    }
    void add(Vec2 p)
    {
        if (empty()) {
            *this = {p.x, p.y, p.x, p.y};
            return;
        }
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    void add(const Bounds& b)
    {
        if (!b.empty()) {
            add(Vec2{b.xMin, b.yMin});
            add(Vec2{b.xMax, b.yMax});
        }
    }
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Transform {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    // Position, rotation in degrees clockwise (y points down), then scale.
    static Transform make(float x, float y, float rotationDeg, float xScale, float yScale)
    {
        const float rad = rotationDeg * std::numbers::pi_v<float> / 180.0F;
        const float cs = std::cos(rad);
        const float sn = std::sin(rad);
        // Column by column: at 90 degrees and scale 1, a is 0 and b is 1, so the point (1, 0) goes
        // to (0, 1), which is downwards.
        return {cs * xScale, sn * xScale, -sn * yScale, cs * yScale, x, y};
    }
    [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: first other, then this.
    [[nodiscard]] Transform operator*(const Transform& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    [[nodiscard]] Transform inverse() const
    {
        const float det = a * d - b * c;
        if (det == 0) {
            // A zero scale flattens the plane and has no inverse; this map sends every point to
            // the origin instead of dividing by zero.
            return {0, 0, 0, 0, 0, 0};
        }
        const float ia = d / det;
        const float ib = -b / det;
        const float ic = -c / det;
        const float id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    [[nodiscard]] Bounds map(const Bounds& box) const
    {
        Bounds out;
        if (box.empty()) {
            return out;
        }
        // Rotation can make any corner the extreme one, so two opposite corners are not enough: at
        // 45 degrees they may land on one vertical line.
        out.add(apply({box.xMin, box.yMin}));
        out.add(apply({box.xMax, box.yMin}));
        out.add(apply({box.xMin, box.yMax}));
        out.add(apply({box.xMax, box.yMax}));
        return out;
    }
};

}  // namespace tam::engine
