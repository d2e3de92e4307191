#pragma once
// Inside the physics code only: the Box2D world behind Physics, and the
// conversions between content units and Box2D's metres and radians.

#include <cstdint>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics.hpp"

namespace tam::engine {

inline constexpr float metresPerUnit = 1.0F / Physics::unitsPerMetre;

inline b2Vec2 toMetres(float x, float y)
{
    return {x * metresPerUnit, y * metresPerUnit};
}
inline float toRadians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0F;
}
inline float toDegrees(float radians)
{
    return radians * 180.0F / std::numbers::pi_v<float>;
}

// Box2D keeps a pointer-sized integer for us on each body, fixture and
// joint: ours point back at our Body and Joint (the ground's is zero).
inline Body* bodyOf(b2Body* body)
{
    return body == nullptr ? nullptr
                           : reinterpret_cast<Body*>(body->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}
inline Joint* jointOf(b2Joint* joint)
{
    return reinterpret_cast<Joint*>(joint->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}
inline int fixtureIndexOf(b2Fixture* fixture)
{
    return static_cast<int>(fixture->GetUserData().pointer);
}

// One Box2D fixture per shape (a long polygon gives several), each marked
// with its index in `fixtures`. Shapes lie relative to `centre`; the
// default rectangle is `objectSize`.
void addFixtures(b2Body& body, const std::vector<FixtureParams>& fixtures, Vec2 centre, Vec2 objectSize);

// A contact as the step saw it, to be delivered once the step is over.
struct PendingContact {
    CollisionPhase phase = CollisionPhase::began;
    Handle<Object> a;
    Handle<Object> b;
    std::uint64_t serialA = 0;
    std::uint64_t serialB = 0;
    int fixtureA = 0;
    int fixtureB = 0;
};

// Only records: no handler may run while Box2D is inside its step.
class ContactRecorder final : public b2ContactListener {
public:
    explicit ContactRecorder(std::vector<PendingContact>& out) : out_(&out) {}
    void BeginContact(b2Contact* contact) override { record(CollisionPhase::began, *contact); }
    void EndContact(b2Contact* contact) override { record(CollisionPhase::ended, *contact); }

private:
    void record(CollisionPhase phase, b2Contact& contact);
    std::vector<PendingContact>* out_;
};

struct Physics::World {
    // Declared before the world, which points at them, so they outlive it.
    std::vector<PendingContact> pending;
    ContactRecorder recorder{pending};
    b2World world{b2Vec2(0, 9.8F)};
    // The anchor for touch joints and pins: a static body with no shape.
    b2Body* ground = nullptr;
    std::unordered_map<const Joint*, std::shared_ptr<Joint>> joints;
};

}  // namespace tam::engine
