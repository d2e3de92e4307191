// Contacts, filters, sensors, collision events and joints.

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics_setup.hpp"

namespace tam::engine {
namespace {

using test::PhysicsWorld;

// Two fixtures meet when each one's mask holds the other's category bit. Kid and ball meet, as 9 &
// 8 and 5 & 4 are both nonzero; kid and piece do not, as 9 & 2 is 0. Two pieces pass through each
// other because their mask 1 lacks their own bit 2.
TEST(PhysicsContacts, FilterPairsDecideWhoMeetsWhom)
{
    const CollisionFilter wall{.categoryBits = 1, .maskBits = 0xFFFF};
    const CollisionFilter piece{.categoryBits = 2, .maskBits = 1};
    const CollisionFilter kid{.categoryBits = 4, .maskBits = 9};
    const CollisionFilter ball{.categoryBits = 8, .maskBits = 5};
    struct Case {
        CollisionFilter below;
        CollisionFilter falling;
        bool meet = false;
    };
    // Wall and piece appear in both orders, so the answer may not depend on which of the two is
    // the falling body.
    for (const Case& c : {Case{wall, piece, true}, Case{piece, wall, true}, Case{piece, piece, false},
                          Case{kid, ball, true}, Case{kid, piece, false}, Case{wall, ball, true}}) {
        PhysicsWorld w;
        w.floor(300, {.type = BodyType::staticBody, .fixtures = {{.filter = c.below}}});
        auto box = w.rect(20, 20, 200, 200);
        w.physics.addBody(*box, {.fixtures = {{.filter = c.falling}}});
        w.run(1.5);
        // y grows downward: a box that is stopped rests above the floor's 300, and one that is
        // filtered out has fallen past it by now.
        EXPECT_EQ(box->y < 300, c.meet) << c.below.categoryBits << " vs " << c.falling.categoryBits;
    }
}

// The mean is the square root of the product, so one frictionless side is enough to let the box
// slide: sqrt(0 * 1) = 0. Bounce takes the larger value, so 0.6 on either side alone makes the box
// rebound.
TEST(PhysicsContacts, FrictionMixesByGeometricMeanAndBounceByMaximum)
{
    struct Case {
        float floorFriction = 0;
        float boxFriction = 0;
        float floorBounce = 0;
        float boxBounce = 0;
        bool slides = false;   // still moving sideways after a second
        bool bounces = false;  // goes up again after the landing
    };
    for (const Case& c : {Case{1, 1, 0, 0, false, false}, Case{0, 1, 0, 0, true, false}, Case{1, 0, 0, 0, true, false},
                          Case{1, 1, 0.6F, 0, false, true}, Case{1, 1, 0, 0.6F, false, true}}) {
        PhysicsWorld w;
        w.floor(300,
                {.type = BodyType::staticBody, .fixtures = {{.friction = c.floorFriction, .bounce = c.floorBounce}}});
        // Rotation is fixed so that friction slows the box instead of tipping it over, which keeps
        // its sideways speed a plain measure of sliding.
        auto box = w.rect(20, 20, 100, 100);
        Body* body = w.physics.addBody(
            *box, {.fixtures = {{.friction = c.boxFriction, .bounce = c.boxBounce}}, .isFixedRotation = true});
        body->setLinearVelocity(150, 0);
        float lowestSpeedUp = 0;
        for (int i = 0; i < 45; ++i) {
            w.engine.step();
            // Upward speed is negative, so the minimum over the run keeps the fastest rise even if
            // the box has settled again by the last step.
            lowestSpeedUp = std::min(lowestSpeedUp, body->linearVelocity().y);
        }
        EXPECT_EQ(body->linearVelocity().x > 100, c.slides) << c.floorFriction << "/" << c.boxFriction;
        EXPECT_EQ(lowestSpeedUp < -100, c.bounces) << c.floorBounce << "/" << c.boxBounce;
    }
}

TEST(PhysicsContacts, SensorsReportOverlapsAndSwitchAtRunTime)
{
    PhysicsWorld w;
    auto upper = w.floor(200, {.type = BodyType::staticBody, .fixtures = {{.isSensor = true}}});
    auto lower = w.floor(400);
    auto box = w.rect(20, 20, 200, 100);
    Body* body = w.physics.addBody(*box);
    std::vector<std::pair<CollisionPhase, Object*>> seen;
    body->onCollision = [&](const CollisionEvent& e) { seen.emplace_back(e.phase, e.other); };

    w.run(2);  // through the sensor, onto the solid floor
    // The box is 20 high, so its centre rests 10 above the floor line: 400 - 10 = 390. The sensor
    // at 200 reported it without holding it.
    EXPECT_NEAR(box->y, 390, 1.0F);
    const std::vector<std::pair<CollisionPhase, Object*>> expected{{CollisionPhase::began, upper.get()},
                                                                   {CollisionPhase::ended, upper.get()},
                                                                   {CollisionPhase::began, lower.get()}};
    EXPECT_EQ(seen, expected);

    // The switch is made while the box is resting on this floor, so it must also release a contact
    // that already exists.
    lower->body()->setSensor(true);
    EXPECT_TRUE(lower->body()->isSensor());
    w.run(1);
    EXPECT_GT(box->y, 450);
    // The upper one turns solid: dropped again, the box now lands on it.
    upper->body()->setSensor(false);
    // Events from the fall through the lower floor are dropped here, so that what follows belongs
    // to the second drop.
    seen.clear();
    box->setPosition(200, 100);
    // Moving the object does not stand for stopping it: the speed gathered in the fall is cleared
    // so that the second drop starts from rest.
    body->setLinearVelocity(0, 0);
    w.run(2);
    EXPECT_NEAR(box->y, 190, 1.0F);
    ASSERT_FALSE(seen.empty());
    // Only the last event is compared, which leaves room for earlier ones caused by the switches
    // and the move.
    EXPECT_EQ(seen.back(), std::make_pair(CollisionPhase::began, static_cast<Object*>(upper.get())));
}

TEST(PhysicsContacts, EventsComeAfterTheStepSoAHandlerMayRemoveBoth)
{
    // Either body's handler may be the one that removes both, whichever
    // Box2D names first.
    for (const bool floorRemoves : {true, false}) {
        PhysicsWorld w;
        auto floor = w.floor(300);
        auto ball = w.rect(20, 20, 200, 200);
        w.physics.addBody(*ball, {.fixtures = {{.shape = Circle{.radius = 10}}}});
        auto spare = w.rect(20, 20, 0, 0);
        int calls = 0;
        int worldCalls = 0;
        const Connection c = w.physics.collision.connect([&](const CollisionEvent&) { ++worldCalls; });
        // The cast gives both branches the common type Object, which lets one handler serve either
        // side.
        Object& remover = floorRemoves ? static_cast<Object&>(*floor) : *ball;
        remover.body()->onCollision = [&](const CollisionEvent& e) {
            EXPECT_EQ(e.phase, CollisionPhase::began);
            EXPECT_EQ(e.self, &remover);
            EXPECT_EQ(e.other, floorRemoves ? static_cast<Object*>(ball.get()) : floor.get());
            // Box2D refuses new bodies inside its step: this proves we are past it.
            EXPECT_NE(w.physics.addBody(*spare, {.type = BodyType::staticBody}), nullptr);
            e.other->removeSelf();
            e.self->removeSelf();  // its own handler goes with it...
            ++calls;               // ...yet still runs to its end
        };
        w.run(1.5);
        // One call means that removing the bodies does not send this handler an ended event for
        // the contact it has just broken.
        EXPECT_EQ(calls, 1);
        // The world's listeners come after the body's own handler, and the event is not passed on
        // to them once its objects are gone.
        EXPECT_EQ(worldCalls, 0);
        EXPECT_TRUE(floor->isRemoved());
        EXPECT_TRUE(ball->isRemoved());
        EXPECT_EQ(w.physics.bodyCount(), 1U);  // the spare
    }
}

TEST(PhysicsContacts, ABodyMadeInAHandlerHearsOnlyItsOwnContacts)
{
    PhysicsWorld w;
    auto floor = w.floor(300);
    auto ball = w.rect(20, 20, 200, 200);
    std::vector<CollisionPhase> heard;
    // The handler is a named std::function because it installs itself on the new body. It is
    // captured by reference, so it has to outlive the run.
    std::function<void(const CollisionEvent&)> handler = [&](const CollisionEvent& e) {
        heard.push_back(e.phase);
        // The size check lets only the first contact swap the body; without it, a contact heard by
        // the new body would swap it again.
        if (e.phase == CollisionPhase::began && heard.size() == 1) {
            // As a level swaps a figure's filter: a new body, same velocities.
            const Vec2 v = e.self->body()->linearVelocity();
            // Adding a body to an object that has one replaces it, so the velocity is read
            // beforehand and put back afterwards. Mask 0 matches no category, which makes the new
            // body fall through the floor.
            Body* fresh = w.physics.addBody(*e.self, {.fixtures = {{.filter = {.categoryBits = 4, .maskBits = 0}}}});
            fresh->setLinearVelocity(v.x, v.y);
            fresh->onCollision = handler;
        }
    };
    w.physics.addBody(*ball)->onCollision = handler;
    int floorEnded = 0;
    floor->body()->onCollision = [&](const CollisionEvent& e) { floorEnded += e.phase == CollisionPhase::ended; };
    w.run(1.5);
    // The old body's contact ended as it went; the floor hears that, the new body does not.
    EXPECT_EQ(heard, std::vector<CollisionPhase>{CollisionPhase::began});
    EXPECT_EQ(floorEnded, 1);
    EXPECT_GT(ball->y, 300);  // the new body meets nothing
}

TEST(PhysicsContacts, PivotLimitsSwitchAtRunTimeAndTheAngleReads)
{
    struct Case {
        bool limited = false;
        float lower = 0;
        float upper = 0;
        float maxAngleAtMost = 0;
        float maxAngleAtLeast = 0;
    };
    // The bar would swing past 85 degrees if left free. An upper limit of 30 stops it between 29
    // and 31, and an upper limit of 0 keeps it level, within half a degree.
    for (const Case& c : {Case{false, 0, 0, 200, 85}, Case{true, -30, 30, 31, 29}, Case{true, -10, 0, 0.5F, -0.5F}}) {
        PhysicsWorld w;
        auto bar = w.rect(100, 10, 200, 100);  // pinned at its left end: it swings down, clockwise
        Body* body = w.physics.addBody(*bar);
        auto pivot = w.physics.addPivotJoint(
            *body, {.x = 150, .y = 100, .isLimitEnabled = c.limited, .lowerAngle = c.lower, .upperAngle = c.upper});
        ASSERT_TRUE(pivot);
        float most = -1000;
        for (int i = 0; i < 60; ++i) {
            w.engine.step();
            most = std::max(most, pivot->angle());
            // The bar starts at rotation 0, so the joint's angle and the object's rotation share
            // the same zero and can be compared directly.
            EXPECT_NEAR(bar->rotation, pivot->angle(), 0.01F);
        }
        EXPECT_LE(most, c.maxAngleAtMost) << c.limited << c.upper;
        EXPECT_GE(most, c.maxAngleAtLeast);

        // A range of 0 to 0 would lock the bar if it were still enforced, so passing 85 afterwards
        // shows that the flag alone decides. The maximum carries over from the first loop, so the
        // two limited cases are the ones that prove this.
        pivot->setLimits(false, 0, 0);
        EXPECT_FALSE(pivot->isLimitEnabled());
        for (int i = 0; i < 60; ++i) {
            w.engine.step();
            most = std::max(most, pivot->angle());
        }
        EXPECT_GT(most, 85);
    }
}

TEST(PhysicsContacts, AWeldKeepsTwoBodiesTogetherUntilRemoved)
{
    PhysicsWorld w;
    w.floor(300);
    auto a = w.rect(40, 40, 100, 100);
    auto b = w.rect(40, 40, 140, 100);
    Body* ba = w.physics.addBody(*a);
    Body* bb = w.physics.addBody(*b);
    // The boxes are 40 wide with centres at 100 and 140, so they touch at x = 120, where the weld
    // sits. Their centres must then stay 40 apart at any rotation.
    auto weld = w.physics.addWeldJoint(*ba, *bb, {.x = 120, .y = 100});
    EXPECT_EQ(w.physics.jointCount(), 1U);
    // Only one box gets the impulse; the other can match its rotation only through the weld.
    ba->applyAngularImpulse(200);
    w.run(2);
    const auto apart = [&] { return std::hypot(a->x - b->x, a->y - b->y); };
    EXPECT_NEAR(apart(), 40, 1.0F);
    EXPECT_NEAR(a->rotation, b->rotation, 1.0F);
    EXPECT_GT(std::abs(a->rotation), 5);  // the impulse did turn them

    // Removing the joint also empties the caller's reference, so a stale one tests false instead
    // of pointing at a destroyed joint.
    w.physics.removeJoint(weld);
    EXPECT_FALSE(weld);
    EXPECT_EQ(w.physics.jointCount(), 0U);
    ba->setLinearVelocity(-200, 0);
    w.run(0.5);
    EXPECT_GT(apart(), 60);
}

TEST(PhysicsContacts, ATouchJointDragsABodyToItsTargetAndGoesWithIt)
{
    PhysicsWorld w;
    w.floor(300);
    // 128 kg: a fixed pull of 1000 N could not even lift it.
    auto box = w.rect(40, 40, 100, 280);
    Body* body = w.physics.addBody(*box, {.fixtures = {{.density = 200}}, .isFixedRotation = true});
    w.run(1);  // at rest on the floor
    // The joint starts at the centre of the resting box (300 - 20 = 280), so it grips the box
    // there and pulls only once the target moves.
    auto touch = w.physics.addTouchJoint(*body, {.x = 100, .y = 280});
    ASSERT_TRUE(touch);
    touch->setTarget(300, 100);
    EXPECT_EQ(touch->target(), (Vec2{300, 100}));
    w.run(2);
    EXPECT_NEAR(box->x, 300, 2.0F);
    EXPECT_NEAR(box->y, 100, 2.0F);  // 1000 x its mass holds it up against gravity
    // A second joint on the same body, then the object goes: both joints go too.
    auto pin = w.physics.addPivotJoint(*body, {.x = 300, .y = 100});
    EXPECT_EQ(w.physics.jointCount(), 2U);
    // Joints cannot outlive their body: removing the object destroys its body and both joints, and
    // the references held here turn false.
    box->removeSelf();
    EXPECT_FALSE(touch);
    EXPECT_FALSE(pin);
    EXPECT_EQ(w.physics.jointCount(), 0U);
    EXPECT_EQ(w.physics.bodyCount(), 1U);  // the floor
}

TEST(PhysicsContacts, ATouchJointMadeRightAfterAMoveHoldsTheBodyWhereItWasPut)
{
    // A piece lifted out of another group in the frame its drag begins.
    PhysicsWorld w;
    auto box = w.rect(40, 40, 10, 10);
    Body* body = w.physics.addBody(*box, {.isFixedRotation = true});
    // An inactive body takes no part in the simulation, so the box stays put during the run
    // although nothing is below it.
    body->setActive(false);
    w.run(0.1);
    box->setPosition(300, 200);
    body->setActive(true);
    // No step runs between the move and this call, so the body must already be at its new place. A
    // touch joint grips the body at the point where the target lies when it is made; measured from
    // the old position 10, 10, that grip would be 290 and 190 off centre, and the box would be
    // dragged away by as much.
    auto touch = w.physics.addTouchJoint(*body, {.x = 300, .y = 200});
    w.run(0.2);
    // This world has no floor, so the joint alone keeps the box from falling.
    EXPECT_NEAR(box->x, 300, 2.0F);
    EXPECT_NEAR(box->y, 200, 2.0F);
}

}  // namespace
}  // namespace tam::engine
