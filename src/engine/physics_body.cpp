/*
 * Keeps a Box2D body and its display object in agreement, whichever of the two moved. The last
 * seen values of both sides are stored: before a step a difference on the object's side moves the
 * body, after it a difference on the body's side moves the object. Content units and degrees
 * become metres and radians on the way in and are turned back on the way out. Fixture options are
 * kept beside the live fixtures, since the shapes are rebuilt from them when the picture's centre
 * shifts.
 */
#include "engine/physics_body.hpp"

#include "engine/physics_world.hpp"

namespace tam::engine {

namespace {

b2BodyType toB2(BodyType type)
{
    switch (type) {
    case BodyType::staticBody:
        return b2_staticBody;
    case BodyType::kinematic:
        return b2_kinematicBody;
    case BodyType::dynamic:
        break;
    }
    return b2_dynamicBody;
}

// The centre of the picture relative to the object's x, y, in its own space.
Vec2 pictureCentre(const Object& object)
{
    const Bounds b = object.localBounds();
    if (b.empty()) {
        return {};
    }
    // A box from 0 to 100 across and 0 to 40 down gives (50, 20).
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

}  // namespace

// An object not held by a shared_ptr gives an empty handle here instead of an exception, and its
// contacts are then dropped at delivery.
Body::Body(Physics& physics, Object& object, BodyParams params, std::uint64_t serial)
    : physics_(&physics),
      object_(&object),
      handle_(object.weak_from_this().lock()),
      serial_(serial),
      fixtures_(std::move(params.fixtures)),
      objectX_(object.x),
      objectY_(object.y),
      objectRotation_(object.rotation)
{
    if (fixtures_.empty()) {
        // The list is never left empty: isSensor relies on a first element.
        fixtures_.emplace_back();
    }
    b2BodyDef def;
    def.type = toB2(params.type);
    def.position = toMetres(object.x, object.y);
    def.angle = toRadians(object.rotation);
    def.fixedRotation = params.isFixedRotation;
    def.allowSleep = params.isSleepingAllowed;
    def.bullet = params.isBullet;
    def.linearDamping = params.linearDamping;
    def.angularDamping = params.angularDamping;
    def.gravityScale = params.gravityScale;
    def.enabled = params.isActive;
    // Contacts, joints and the step loops find the Body through this pointer, so a Body must stay
    // at one address.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = physics.world_->world.CreateBody(&def);
    // Recorded as already seen, so the first push writes nothing unless the step really moved the
    // body.
    bodyX_ = def.position.x;
    bodyY_ = def.position.y;
    bodyAngle_ = def.angle;
    buildFixtures();
}

Body::~Body()
{
    if (physics_ == nullptr || body_ == nullptr) {
        return;
    }
    // Joints go first and through Physics, which clears each Joint's pointer and its map entry;
    // DestroyBody alone would free the Box2D joints behind their backs. Each removal unlinks the
    // head edge, so the loop ends.
    while (const b2JointEdge* edge = body_->GetJointList()) {
        physics_->removeJoint(*jointOf(edge->joint));
    }
    physics_->world_->world.DestroyBody(body_);
}

void Body::buildFixtures()
{
    while (b2Fixture* f = body_->GetFixtureList()) {
        body_->DestroyFixture(f);
    }
    centre_ = pictureCentre(*object_);
    addFixtures(*body_, fixtures_, centre_, {object_->width(), object_->height()});
}

void Body::pullFromObject()
{
    const Object& o = *object_;
    // A group's bounds change as its children move; only a picture's anchor
    // moves its shapes.
    if (!o.isGroup() && pictureCentre(o) != centre_) {
        buildFixtures();
    }
    if (o.x == objectX_ && o.y == objectY_ && o.rotation == objectRotation_) {
        return;
    }
    objectX_ = o.x;
    objectY_ = o.y;
    objectRotation_ = o.rotation;
    const b2Vec2 p = toMetres(o.x, o.y);
    bodyX_ = p.x;
    bodyY_ = p.y;
    bodyAngle_ = toRadians(o.rotation);
    // Places the body at once and keeps its velocity. With x set from 100 to 150 the body jumps
    // from 2 m to 3 m, and bodyX_ holds 3 so that an unmoved body is not written back.
    body_->SetTransform(p, bodyAngle_);
    if (body_->GetType() != b2_staticBody) {
        body_->SetAwake(true);
    }
}

void Body::pushToObject()
{
    if (!body_->IsEnabled() || body_->GetType() == b2_staticBody) {
        return;
    }
    const b2Vec2& p = body_->GetPosition();
    const float angle = body_->GetAngle();
    // Unmoved: leave the object's values exactly as they were written.
    if (p.x == bodyX_ && p.y == bodyY_ && angle == bodyAngle_) {
        return;
    }
    bodyX_ = p.x;
    bodyY_ = p.y;
    bodyAngle_ = angle;
    object_->x = p.x * Physics::unitsPerMetre;
    object_->y = p.y * Physics::unitsPerMetre;
    object_->rotation = toDegrees(angle);
    // Read back after the write, so the next pull does not take this move for the game's. A body
    // at 2.5 m sets x to 125; if the game then sets 130, the pull finds 130 against 125 and moves
    // the body to 2.6 m.
    objectX_ = object_->x;
    objectY_ = object_->y;
    objectRotation_ = object_->rotation;
}

Vec2 Body::linearVelocity() const
{
    if (!body_->IsAwake()) {
        return {};
    }
    const b2Vec2& v = body_->GetLinearVelocity();
    return {v.x * Physics::unitsPerMetre, v.y * Physics::unitsPerMetre};
}

void Body::setLinearVelocity(float vx, float vy)
{
    body_->SetLinearVelocity(toMetres(vx, vy));
}

float Body::angularVelocity() const
{
    return body_->IsAwake() ? toDegrees(body_->GetAngularVelocity()) : 0.0F;
}

void Body::setAngularVelocity(float degreesPerSecond)
{
    body_->SetAngularVelocity(toRadians(degreesPerSecond));
}

void Body::applyForce(float fx, float fy, float atX, float atY)
{
    body_->ApplyForce({fx, fy}, toMetres(atX, atY), true);
}

void Body::applyLinearImpulse(float ix, float iy, float atX, float atY)
{
    body_->ApplyLinearImpulse({ix, iy}, toMetres(atX, atY), true);
}

void Body::applyAngularImpulse(float impulse)
{
    // At 50 units a metre, 100 here becomes 2 newton-metre-seconds.
    body_->ApplyAngularImpulse(impulse * metresPerUnit, true);
}

void Body::applyTorque(float torque)
{
    body_->ApplyTorque(torque, true);
}

void Body::setActive(bool active)
{
    body_->SetEnabled(active);
}

bool Body::isActive() const
{
    return body_->IsEnabled();
}

void Body::setAwake(bool awake)
{
    body_->SetAwake(awake);
}

bool Body::isAwake() const
{
    return body_->IsAwake();
}

void Body::setSleepingAllowed(bool allowed)
{
    body_->SetSleepingAllowed(allowed);
}

void Body::setBullet(bool bullet)
{
    body_->SetBullet(bullet);
}

void Body::setSensor(bool sensor)
{
    // The stored options change too, or the next rebuild would bring the old setting back.
    for (FixtureParams& p : fixtures_) {
        p.isSensor = sensor;
    }
    for (b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        f->SetSensor(sensor);
    }
    wakeTouching();
}

bool Body::isSensor() const
{
    return fixtures_.front().isSensor;
}

void Body::setFilter(const CollisionFilter& filter)
{
    for (FixtureParams& p : fixtures_) {
        p.filter = filter;
    }
    b2Filter data;
    data.categoryBits = filter.categoryBits;
    data.maskBits = filter.maskBits;
    data.groupIndex = filter.groupIndex;
    for (b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        f->SetFilterData(data);
    }
    wakeTouching();
}

void Body::wakeTouching()
{
    // Box2D wakes only the body itself, and a static one not at all; a body
    // asleep on it would never see its contact change.
    body_->SetAwake(true);
    for (b2ContactEdge* edge = body_->GetContactList(); edge != nullptr; edge = edge->next) {
        edge->other->SetAwake(true);
    }
}

void Body::setBodyType(BodyType type)
{
    body_->SetType(toB2(type));
}

BodyType Body::bodyType() const
{
    switch (body_->GetType()) {
    case b2_staticBody:
        return BodyType::staticBody;
    case b2_kinematicBody:
        return BodyType::kinematic;
    case b2_dynamicBody:
        break;
    }
    return BodyType::dynamic;
}

void Body::setFixedRotation(bool fixed)
{
    body_->SetFixedRotation(fixed);
}

bool Body::isFixedRotation() const
{
    return body_->IsFixedRotation();
}

void Body::setLinearDamping(float damping)
{
    body_->SetLinearDamping(damping);
}

float Body::linearDamping() const
{
    return body_->GetLinearDamping();
}

void Body::setAngularDamping(float damping)
{
    body_->SetAngularDamping(damping);
}

float Body::angularDamping() const
{
    return body_->GetAngularDamping();
}

void Body::setGravityScale(float scale)
{
    body_->SetGravityScale(scale);
    // A sleeping body is not integrated, so one at rest would ignore its new scale.
    body_->SetAwake(true);
}

float Body::gravityScale() const
{
    return body_->GetGravityScale();
}

float Body::mass() const
{
    // A dynamic 100 by 50 box of density 1 measures 2 m by 1 m and reads 2; static and kinematic
    // bodies read 0.
    return body_->GetMass();
}

}  // namespace tam::engine
