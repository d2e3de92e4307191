/*
 * Makes the parameters of a box body that cannot turn, and swaps an object's body while keeping
 * its motion.
 */
#include "levels/frame/bodies.hpp"

#include "toolkit/common.hpp"

namespace tam::levels {

engine::BodyParams uprightBox(const engine::Object& obj, const toolkit::RectInset& inset,
                              engine::CollisionFilter filter, float linearDamping)
{
    const toolkit::RectPolygon box = toolkit::Common::rectContentBounds(obj, inset);
    return {.fixtures = {{.shape = engine::Polygon{{box.begin(), box.end()}},
                          .density = 0.9F,
                          .friction = 1,
                          .bounce = 0.2F,
                          .filter = filter}},
            .isFixedRotation = true,
            .linearDamping = linearDamping};
}

// Speed and spin are read before removeBody, as they belong to the old body. An object that had
// none simply gets the new one, with no motion set. The answer is what addBody gave and may be
// null, in which case nothing is carried over.
engine::Body* rebuildBody(engine::Physics& physics, engine::Object& obj, engine::BodyParams params)
{
    engine::Vec2 velocity;
    float spin = 0;
    const bool had = obj.body() != nullptr;
    if (had) {
        velocity = obj.body()->linearVelocity();
        spin = obj.body()->angularVelocity();
        physics.removeBody(obj);
    }
    auto* body = physics.addBody(obj, std::move(params));
    if (body != nullptr && had) {
        body->setLinearVelocity(velocity.x, velocity.y);
        body->setAngularVelocity(spin);
    }
    return body;
}

}  // namespace tam::levels
