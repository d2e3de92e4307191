#pragma once
// The bodies that pieces share: the usual material, an upright box, and a
// body swapped for another (a new filter or outline) without the piece
// losing its speed.

#include "engine/physics.hpp"
#include "toolkit/depth.hpp"

namespace tam::levels {

// A piece's usual material: density 0.9, friction 1, bounce 0.3.
[[nodiscard]] inline engine::FixtureParams standardFixture(engine::Shape shape, engine::CollisionFilter filter)
{
    return {.shape = std::move(shape), .density = 0.9F, .friction = 1, .bounce = 0.3F, .filter = filter};
}

// An upright piece's body: its picture's box, cut by the inset, of the usual
// density and friction but a softer bounce (0.2), never turning: the city's
// building pieces, the river's children.
[[nodiscard]] engine::BodyParams uprightBox(const engine::Object& obj, const toolkit::RectInset& inset,
                                            engine::CollisionFilter filter, float linearDamping);

// Replaces the object's body, if any, by one made from params; the new body
// keeps the velocity and spin that the old one had.
engine::Body* rebuildBody(engine::Physics& physics, engine::Object& obj, engine::BodyParams params);

}  // namespace tam::levels
