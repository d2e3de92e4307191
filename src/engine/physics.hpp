#pragma once
// Physics on Box2D: one world, stepped once per engine frame. Content units
// map to metres at 50 a metre with y down, so a body's place is simply its
// object's x, y and rotation.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/physics_body.hpp"
#include "engine/physics_joints.hpp"
#include "engine/signal.hpp"

namespace tam::engine {

struct PendingContact;

class Physics {
public:
    static constexpr float unitsPerMetre = 50;

    Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;
    Physics(Physics&&) = delete;
    Physics& operator=(Physics&&) = delete;
    ~Physics();

    // The world runs from the start. Paused, it keeps its bodies but does
    // not step; stopped, it has removed every body and joint as well.
    void start();
    void stop();
    void pause();
    void resume();
    [[nodiscard]] bool isRunning() const { return running_; }

    // Metres a second squared; 9.8 down by default.
    void setGravity(float gx, float gy);
    [[nodiscard]] Vec2 gravity() const;

    // Replaces any body the object had; null for a removed object. The
    // object must be held by a shared_ptr (as every object in the display
    // tree is) to see collisions.
    Body* addBody(Object& object, BodyParams params = {});
    void removeBody(Object& object);

    Handle<TouchJoint> addTouchJoint(Body& body, const TouchJointParams& params);
    Handle<PivotJoint> addPivotJoint(Body& a, Body& b, const PivotJointParams& params);
    // Pins one body to the world.
    Handle<PivotJoint> addPivotJoint(Body& body, const PivotJointParams& params);
    Handle<WeldJoint> addWeldJoint(Body& a, Body& b, const WeldJointParams& params);
    void removeJoint(const Handle<Joint>& joint);

    [[nodiscard]] std::size_t bodyCount() const;
    [[nodiscard]] std::size_t jointCount() const;

    // Every contact that begins or ends, after the bodies' own handlers.
    Signal<const CollisionEvent&> collision;

    // The engine's frame: one step of 1/30 s, then the contacts it found.
    void step();
    void dispatchCollisions();

private:
    friend class Body;
    friend class Joint;
    struct World;

    void removeJoint(Joint& joint);
    void deliver(const PendingContact& contact);
    template <class J, class Def>
    Handle<J> makeJoint(const Def& def);

    std::unique_ptr<World> world_;
    std::uint64_t nextSerial_ = 1;
    bool running_ = true;
};

}  // namespace tam::engine
