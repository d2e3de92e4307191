#pragma once
// Shape sets: the outlines of the pieces whose bodies follow their pictures,
// kept as constant tables (one per level) and turned into the fixtures the
// physics takes, at a scale and with a collision filter.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/physics_body.hpp"

namespace tam::levels {

// One body of a level's table: its materials and its convex polygons, each a
// flat list x1, y1, x2, y2, ... about the picture's centre, clockwise.
struct ShapeBody {
    std::string_view name;
    float density = 1;
    float friction = 0;
    float bounce = 0;
    std::vector<std::vector<float>> polygons;
    // Where polygons differ in friction: one value each, in polygon order.
    std::vector<float> frictions;
    // Where polygons differ in bounce: one value each, in polygon order.
    std::vector<float> bounces;
};
using ShapeTable = std::vector<ShapeBody>;

// A fresh set of fixtures; nothing a caller changes in one set reaches another.
class ShapeSet {
public:
    ShapeSet(const ShapeTable& table, float scale, engine::CollisionFilter filter);
    // The body's fixtures in table order; none for an unknown name.
    [[nodiscard]] std::vector<engine::FixtureParams> get(std::string_view name) const;
    [[nodiscard]] const std::unordered_map<std::string, std::vector<engine::FixtureParams>>& data() const
    {
        return data_;
    }

private:
    std::unordered_map<std::string, std::vector<engine::FixtureParams>> data_;
};

inline ShapeSet physicsData(const ShapeTable& table, engine::CollisionFilter filter, float scale = 1)
{
    return {table, scale, filter};
}

}  // namespace tam::levels
