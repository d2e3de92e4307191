#pragma once
// The jungle's body outlines: the two children and the four leaves that the
// child puts back on the trees. Every fixture has density 2, no friction and
// no bounce, and carries the filter given.

#include <string_view>
#include <vector>

#include "engine/physics_body.hpp"

namespace tam::levels::jungle {

struct ShapeSet {
    float scale = 1;
    engine::CollisionFilter filter;
    // The fixtures of one body by name; none for an unknown name.
    [[nodiscard]] std::vector<engine::FixtureParams> get(std::string_view name) const;
};

inline ShapeSet physicsData(float scale, engine::CollisionFilter filter)
{
    return {scale, filter};
}

}  // namespace tam::levels::jungle
