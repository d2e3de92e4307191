#pragma once
// Joints between bodies. Physics owns them; callers hold a Handle, which goes
// null once the joint is removed, also when either of its bodies goes.
// Points are world units, angles degrees clockwise.

#include "engine/geometry.hpp"

class b2Joint;

namespace tam::engine {

class Body;
class Physics;

// Only Physics makes joints.
class JointKey {
    friend class Physics;
    JointKey() = default;
};

class Joint {
public:
    Joint(JointKey /*key*/, Physics& physics, b2Joint* joint) : physics_(&physics), joint_(joint) {}
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;
    Joint(Joint&&) = delete;
    Joint& operator=(Joint&&) = delete;
    virtual ~Joint() = default;

    [[nodiscard]] bool isRemoved() const { return joint_ == nullptr; }
    // Null where the joint holds on to the world rather than a body.
    [[nodiscard]] Body* bodyA() const;
    [[nodiscard]] Body* bodyB() const;
    void removeSelf();

protected:
    [[nodiscard]] b2Joint* raw() const { return joint_; }

private:
    friend class Physics;
    Physics* physics_;
    b2Joint* joint_;
};

struct TouchJointParams {
    float x = 0;  // where the body is held
    float y = 0;
    float strength = 1000;  // the greatest pull, in multiples of the body's mass (newtons per kilogram)
    float frequency = 5;    // hertz
    float dampingRatio = 0.7F;
};

// Pulls a body by the point where it was touched towards a moving target.
class TouchJoint final : public Joint {
public:
    using Joint::Joint;
    void setTarget(float x, float y);
    [[nodiscard]] Vec2 target() const;
};

struct PivotJointParams {
    float x = 0;  // the common point
    float y = 0;
    bool isLimitEnabled = false;
    float lowerAngle = 0;
    float upperAngle = 0;
    bool isMotorEnabled = false;
    float motorSpeed = 0;      // degrees a second
    float maxMotorTorque = 0;  // newton-metres
    bool isCollideConnected = false;
};

// Two bodies turning about one point.
class PivotJoint final : public Joint {
public:
    using Joint::Joint;
    void setLimits(bool enabled, float lowerAngle, float upperAngle);
    [[nodiscard]] bool isLimitEnabled() const;
    [[nodiscard]] float lowerLimit() const;
    [[nodiscard]] float upperLimit() const;
    void setMotor(bool enabled, float speed, float maxTorque);
    // Body B's turn relative to body A since the joint was made.
    [[nodiscard]] float angle() const;
    [[nodiscard]] float angularSpeed() const;
};

struct WeldJointParams {
    float x = 0;  // the common point
    float y = 0;
    float frequency = 0;  // 0: rigid
    float dampingRatio = 0;
    bool isCollideConnected = false;
};

// Holds two bodies together as they stood when it was made.
class WeldJoint final : public Joint {
public:
    using Joint::Joint;
};

}  // namespace tam::engine
