/*
 * Runs one Box2D world in step with the display tree. A frame copies moved objects into their
 * bodies, steps the world, then copies moved bodies back into their objects. Contacts are only
 * queued as they are met; a separate dispatch hands them to both bodies' handlers and then to the
 * world-wide signal, when the world is no longer stepping and may be changed. Objects own their
 * bodies, so stopping removes bodies through the objects, while destroying the world first cuts
 * the links.
 */
#include "engine/physics.hpp"

#include <vector>

#include "engine/clock.hpp"
#include "engine/physics_world.hpp"

namespace tam::engine {

namespace {

constexpr float stepSeconds = 1.0F / Clock::framesPerSecond;
constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;

}  // namespace

void ContactRecorder::record(CollisionPhase phase, b2Contact& contact)
{
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    const Body* a = bodyOf(fa->GetBody());
    const Body* b = bodyOf(fb->GetBody());
    if (a == nullptr || b == nullptr) {
        return;
    }
    // Handles and serials are stored instead of pointers, because either body may be destroyed
    // before the dispatch reaches this entry.
    out_->push_back({.phase = phase,
                     .a = a->handle_,
                     .b = b->handle_,
                     .serialA = a->serial_,
                     .serialB = b->serial_,
                     .fixtureA = fixtureIndexOf(fa),
                     .fixtureB = fixtureIndexOf(fb)});
}

Physics::Physics() : world_(std::make_unique<World>())
{
    world_->world.SetContactListener(&world_->recorder);
    const b2BodyDef groundDef;
    // A default definition gives a static body at the origin. It has no Body behind it, so loops
    // over the world skip it; touch joints and one-body pivots use it as their fixed side.
    world_->ground = world_->world.CreateBody(&groundDef);
}

Physics::~Physics()
{
    // Objects may outlive the engine; their bodies must not reach the world.
    for (b2Body* b = world_->world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (Body* body = bodyOf(b)) {
            // With both pointers null, a Body destroyed later returns early from its destructor.
            body->physics_ = nullptr;
            body->body_ = nullptr;
        }
    }
    for (auto& [key, joint] : world_->joints) {
        joint->joint_ = nullptr;
    }
}

void Physics::start()
{
    running_ = true;
}

void Physics::stop()
{
    running_ = false;
    // Clearing a body destroys it and unlinks it from the world's list, so the owners are gathered
    // before the first one goes.
    std::vector<Object*> owners;
    for (b2Body* b = world_->world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (const Body* body = bodyOf(b)) {
            owners.push_back(body->object_);
        }
    }
    for (Object* o : owners) {
        o->setBody(nullptr);
    }
    // Must come last: destroying touching bodies ends their contacts, which queues more entries.
    world_->pending.clear();
}

void Physics::pause()
{
    running_ = false;
}

void Physics::resume()
{
    running_ = true;
}

void Physics::setGravity(float gx, float gy)
{
    world_->world.SetGravity({gx, gy});
    // Sleeping bodies would not notice otherwise.
    for (b2Body* b = world_->world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) {
            b->SetAwake(true);
        }
    }
}

Vec2 Physics::gravity() const
{
    const b2Vec2 g = world_->world.GetGravity();
    return {g.x, g.y};
}

Body* Physics::addBody(Object& object, BodyParams params)
{
    if (object.isRemoved()) {
        return nullptr;  // nothing would ever take it away again
    }
    // A fresh serial for each body lets deliver tell a replacement from the body that saw the
    // contact.
    BodyPtr body(new Body(*this, object, std::move(params), nextSerial_++));
    Body* raw = body.get();
    object.setBody(std::move(body));
    return raw;
}

void Physics::removeBody(Object& object)
{
    object.setBody(nullptr);
}

std::size_t Physics::bodyCount() const
{
    return static_cast<std::size_t>(world_->world.GetBodyCount()) - 1;  // less the ground
}

std::size_t Physics::jointCount() const
{
    return world_->joints.size();
}

void Physics::step()
{
    if (!running_) {
        return;
    }
    b2World& w = world_->world;
    for (b2Body* b = w.GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (Body* body = bodyOf(b)) {
            body->pullFromObject();
        }
    }
    w.Step(stepSeconds, velocityIterations, positionIterations);
    for (b2Body* b = w.GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (Body* body = bodyOf(b)) {
            body->pushToObject();
        }
    }
}

void Physics::dispatchCollisions()
{
    // Handlers may end contacts (by removing or deactivating bodies); those
    // come in the same dispatch. No contact can begin outside a step.
    while (!world_->pending.empty()) {
        std::vector<PendingContact> batch;
        // Entries queued by a handler go to the emptied list, not the one being walked. If three
        // contacts are pending and the second one's handler deactivates a touching body, the three
        // finish first and the ended contact comes in the next round.
        batch.swap(world_->pending);
        for (const PendingContact& c : batch) {
            deliver(c);
        }
    }
}

void Physics::deliver(const PendingContact& contact)
{
    // Held for the call, so a handler that removes them cannot free them.
    const auto a = contact.a.lock();
    const auto b = contact.b.lock();
    if (!a || !b) {
        return;
    }
    const auto bothThere = [&] { return !a->isRemoved() && !b->isRemoved(); };
    // Only the body that saw the contact, not one made since on the same object.
    const auto notify = [](Object& self, std::uint64_t serial, const CollisionEvent& event) {
        const Body* body = self.body();
        if (body == nullptr || body->serial_ != serial || !body->onCollision) {
            return;
        }
        const auto handler = body->onCollision;  // the handler may remove its body
        handler(event);
    };
    notify(*a, contact.serialA,
           {.phase = contact.phase,
            .self = a.get(),
            .other = b.get(),
            .selfFixture = contact.fixtureA,
            .otherFixture = contact.fixtureB});
    // A removal ends the delivery here, so neither b's handler nor the signal is given an object
    // that has left the tree.
    if (!bothThere()) {
        return;
    }
    notify(*b, contact.serialB,
           {.phase = contact.phase,
            .self = b.get(),
            .other = a.get(),
            .selfFixture = contact.fixtureB,
            .otherFixture = contact.fixtureA});
    if (!bothThere()) {
        return;
    }
    collision.emit({.phase = contact.phase,
                    .self = a.get(),
                    .other = b.get(),
                    .selfFixture = contact.fixtureA,
                    .otherFixture = contact.fixtureB});
}

}  // namespace tam::engine
