#include "levels/frame/bodies.hpp"

namespace tam::levels {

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
