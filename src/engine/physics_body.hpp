#pragma once
// A physics body and the options it is made from. A body lives in its display
// object: its place is the object's x, y and rotation, in the coordinates of
// the object's parent, at 50 content units a metre.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/handle.hpp"
#include "engine/object.hpp"

class b2Body;

namespace tam::engine {

class Physics;

enum class BodyType { dynamic, staticBody, kinematic };

// Two bodies collide when each one's category is in the other's mask (and
// a shared positive group always collides, a shared negative one never).
struct CollisionFilter {
    std::uint16_t categoryBits = 1;
    std::uint16_t maskBits = 0xFFFF;
    std::int16_t groupIndex = 0;
};

// Shapes are laid relative to the centre of the object's picture, whatever
// its anchor, and ignore its scale and mirroring. Sizes are content units,
// angles degrees clockwise.
struct ObjectRect {};  // the object's own size
struct Box {
    float width = 0;
    float height = 0;
    float x = 0;
    float y = 0;
    float angle = 0;
};
struct Circle {
    float radius = 0;
    float x = 0;
    float y = 0;
};
// A convex outline as a flat list x1, y1, x2, y2, ...
struct Polygon {
    std::vector<float> vertices;
};
using Shape = std::variant<ObjectRect, Box, Circle, Polygon>;

struct FixtureParams {
    Shape shape;
    float density = 1;
    float friction = 0.3F;
    float bounce = 0;
    CollisionFilter filter;
    bool isSensor = false;
};

struct BodyParams {
    BodyType type = BodyType::dynamic;
    std::vector<FixtureParams> fixtures;  // none: one default fixture
    bool isFixedRotation = false;
    bool isSleepingAllowed = true;
    bool isBullet = false;
    float linearDamping = 0;
    float angularDamping = 0;
    float gravityScale = 1;
    bool isActive = true;
};

enum class CollisionPhase { began, ended };

// Delivered after the physics step, so a handler may change anything. Both
// objects exist while it runs. Fixture indices count in BodyParams::fixtures.
struct CollisionEvent {
    CollisionPhase phase = CollisionPhase::began;
    Object* self = nullptr;
    Object* other = nullptr;
    int selfFixture = 0;
    int otherFixture = 0;
};

class Body {
public:
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    Body(Body&&) = delete;
    Body& operator=(Body&&) = delete;
    // Destroys the body and every joint on it.
    ~Body();

    // Called for this body's contacts; the world-wide signal is Physics::collision.
    std::function<void(const CollisionEvent&)> onCollision;

    [[nodiscard]] Object& object() const { return *object_; }

    // Units a second; a sleeping body reads exactly zero.
    [[nodiscard]] Vec2 linearVelocity() const;
    void setLinearVelocity(float vx, float vy);
    // Degrees a second, clockwise.
    [[nodiscard]] float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // Newtons at a point in world units; a force lasts one step.
    void applyForce(float fx, float fy, float atX, float atY);
    // Newton-seconds at a point in world units.
    void applyLinearImpulse(float ix, float iy, float atX, float atY);
    // Newton-second-units: the lever arm counts in units.
    void applyAngularImpulse(float impulse);
    // Newton-metres, for one step.
    void applyTorque(float torque);

    // An inactive body takes no part in the world and follows its object.
    void setActive(bool active);
    [[nodiscard]] bool isActive() const;
    void setAwake(bool awake);
    [[nodiscard]] bool isAwake() const;
    void setSleepingAllowed(bool allowed);
    void setBullet(bool bullet);
    // For every fixture: a sensor reports overlaps but does not collide.
    void setSensor(bool sensor);
    [[nodiscard]] bool isSensor() const;
    void setFilter(const CollisionFilter& filter);
    void setBodyType(BodyType type);
    [[nodiscard]] BodyType bodyType() const;
    void setFixedRotation(bool fixed);
    [[nodiscard]] bool isFixedRotation() const;
    void setLinearDamping(float damping);
    [[nodiscard]] float linearDamping() const;
    void setAngularDamping(float damping);
    [[nodiscard]] float angularDamping() const;
    void setGravityScale(float scale);
    [[nodiscard]] float gravityScale() const;
    // Kilograms.
    [[nodiscard]] float mass() const;
    [[nodiscard]] std::size_t fixtureCount() const { return fixtures_.size(); }

private:
    friend class Physics;
    friend class Joint;
    friend class ContactRecorder;
    Body(Physics& physics, Object& object, BodyParams params, std::uint64_t serial);

    void buildFixtures();
    // Before a step: the object was moved, or its anchor changed.
    void pullFromObject();
    // After a step: an active, non-static body moves its object.
    void pushToObject();
    void wakeTouching();

    Physics* physics_;
    Object* object_;
    Handle<Object> handle_;
    b2Body* body_ = nullptr;
    std::uint64_t serial_;
    std::vector<FixtureParams> fixtures_;
    Vec2 centre_;  // of the picture, from the object's x, y, when built
    // What each side last saw of the other, to tell who moved.
    float objectX_ = 0;
    float objectY_ = 0;
    float objectRotation_ = 0;
    float bodyX_ = 0;  // metres
    float bodyY_ = 0;
    float bodyAngle_ = 0;  // radians
};

}  // namespace tam::engine
