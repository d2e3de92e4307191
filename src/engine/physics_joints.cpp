/*
 * Wraps Box2D joints in objects that stay usable after the joint itself is gone. Physics makes
 * each pair, holds the wrapper in a map and links the two by pointers; callers get a Handle. A
 * null Box2D pointer marks a joint as removed, and from then on setters do nothing and getters
 * give null, zero or false. Removal by handle, by the joint itself or by a dying body ends in the
 * same function.
 */
#include "engine/physics_joints.hpp"

#include "engine/physics_world.hpp"

namespace tam::engine {

Body* Joint::bodyA() const
{
    // Also null when that side is the ground, as for a touch joint or a one-body pivot.
    return joint_ == nullptr ? nullptr : bodyOf(joint_->GetBodyA());
}

Body* Joint::bodyB() const
{
    return joint_ == nullptr ? nullptr : bodyOf(joint_->GetBodyB());
}

void Joint::removeSelf()
{
    if (joint_ != nullptr) {
        physics_->removeJoint(*this);
    }
}

void TouchJoint::setTarget(float x, float y)
{
    if (auto* j = static_cast<b2MouseJoint*>(raw())) {
        j->SetTarget(toMetres(x, y));
    }
}

Vec2 TouchJoint::target() const
{
    const auto* j = static_cast<const b2MouseJoint*>(raw());
    if (j == nullptr) {
        return {};
    }
    const b2Vec2& t = j->GetTarget();
    return {t.x * Physics::unitsPerMetre, t.y * Physics::unitsPerMetre};
}

void PivotJoint::setLimits(bool enabled, float lowerAngle, float upperAngle)
{
    if (auto* j = static_cast<b2RevoluteJoint*>(raw())) {
        j->SetLimits(toRadians(lowerAngle), toRadians(upperAngle));
        j->EnableLimit(enabled);
        // A sleeping pair would not swing into the new range.
        j->GetBodyA()->SetAwake(true);
        j->GetBodyB()->SetAwake(true);
    }
}

bool PivotJoint::isLimitEnabled() const
{
    const auto* j = static_cast<const b2RevoluteJoint*>(raw());
    return j != nullptr && j->IsLimitEnabled();
}

float PivotJoint::lowerLimit() const
{
    const auto* j = static_cast<const b2RevoluteJoint*>(raw());
    return j == nullptr ? 0.0F : toDegrees(j->GetLowerLimit());
}

float PivotJoint::upperLimit() const
{
    const auto* j = static_cast<const b2RevoluteJoint*>(raw());
    return j == nullptr ? 0.0F : toDegrees(j->GetUpperLimit());
}

void PivotJoint::setMotor(bool enabled, float speed, float maxTorque)
{
    if (auto* j = static_cast<b2RevoluteJoint*>(raw())) {
        j->SetMotorSpeed(toRadians(speed));
        j->SetMaxMotorTorque(maxTorque);
        j->EnableMotor(enabled);
    }
}

float PivotJoint::angle() const
{
    const auto* j = static_cast<const b2RevoluteJoint*>(raw());
    // Measured from the bodies' relative angle when the joint was made, which reads 0.
    return j == nullptr ? 0.0F : toDegrees(j->GetJointAngle());
}

float PivotJoint::angularSpeed() const
{
    const auto* j = static_cast<const b2RevoluteJoint*>(raw());
    return j == nullptr ? 0.0F : toDegrees(j->GetJointSpeed());
}

// --- made and removed by Physics ---------------------------------------------

template <class J, class Def>
Handle<J> Physics::makeJoint(const Def& def)
{
    b2Joint* raw = world_->world.CreateJoint(&def);
    auto joint = std::make_shared<J>(JointKey{}, *this, raw);
    // Stored as Joint*, whatever J is, because it is read back as that type; a dying body reaches
    // its joints this way.
    raw->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(static_cast<Joint*>(joint.get()));
    // The map's reference is the one that keeps the joint alive.
    world_->joints.emplace(joint.get(), joint);
    return Handle<J>(joint);
}

Handle<TouchJoint> Physics::addTouchJoint(Body& body, const TouchJointParams& params)
{
    // The joint holds the body at the point under the finger, so the body
    // must stand where its object was last put, also earlier in this frame.
    body.pullFromObject();
    b2MouseJointDef def;
    def.bodyA = world_->ground;
    def.bodyB = body.body_;
    def.target = toMetres(params.x, params.y);
    // Strength is force per kilogram: 100 on a 2 kg body allows 200 N.
    def.maxForce = params.strength * body.mass();
    // Needs both bodies set, as it reads their masses. Against the fixed ground only the held body
    // counts: 2 kg at 5 Hz gives a stiffness of about 1974 N/m.
    b2LinearStiffness(def.stiffness, def.damping, params.frequency, params.dampingRatio, def.bodyA, def.bodyB);
    body.body_->SetAwake(true);
    return makeJoint<TouchJoint>(def);
}

namespace {

b2RevoluteJointDef pivotDef(b2Body* a, b2Body* b, const PivotJointParams& params)
{
    b2RevoluteJointDef def;
    // Fixes the anchor in each body and takes their present relative angle as zero, so limits of
    // -45 and 45 allow that much either way from the pose at this moment.
    def.Initialize(a, b, toMetres(params.x, params.y));
    def.enableLimit = params.isLimitEnabled;
    def.lowerAngle = toRadians(params.lowerAngle);
    def.upperAngle = toRadians(params.upperAngle);
    def.enableMotor = params.isMotorEnabled;
    def.motorSpeed = toRadians(params.motorSpeed);
    def.maxMotorTorque = params.maxMotorTorque;
    def.collideConnected = params.isCollideConnected;
    return def;
}

}  // namespace

Handle<PivotJoint> Physics::addPivotJoint(Body& a, Body& b, const PivotJointParams& params)
{
    return makeJoint<PivotJoint>(pivotDef(a.body_, b.body_, params));
}

Handle<PivotJoint> Physics::addPivotJoint(Body& body, const PivotJointParams& params)
{
    return makeJoint<PivotJoint>(pivotDef(world_->ground, body.body_, params));
}

Handle<WeldJoint> Physics::addWeldJoint(Body& a, Body& b, const WeldJointParams& params)
{
    b2WeldJointDef def;
    def.Initialize(a.body_, b.body_, toMetres(params.x, params.y));
    def.collideConnected = params.isCollideConnected;
    // Without a frequency the stiffness stays 0, which Box2D treats as a rigid weld; above 0 the
    // joint gives like an angular spring.
    if (params.frequency > 0) {
        b2AngularStiffness(def.stiffness, def.damping, params.frequency, params.dampingRatio, def.bodyA, def.bodyB);
    }
    return makeJoint<WeldJoint>(def);
}

void Physics::removeJoint(const Handle<Joint>& joint)
{
    if (Joint* j = joint.get()) {
        removeJoint(*j);
    }
}

void Physics::removeJoint(Joint& joint)
{
    if (joint.joint_ == nullptr) {
        return;
    }
    b2Joint* raw = joint.joint_;
    // Cleared before anything is freed, so a second call on the same joint returns at the check
    // above.
    joint.joint_ = nullptr;
    // The map may hold the last reference: keep the joint until we are done.
    const auto it = world_->joints.find(&joint);
    const std::shared_ptr<Joint> keep = it != world_->joints.end() ? it->second : nullptr;
    if (it != world_->joints.end()) {
        world_->joints.erase(it);
    }
    world_->world.DestroyJoint(raw);
}

}  // namespace tam::engine
