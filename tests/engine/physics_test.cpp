// Bodies: units, place, shapes, forces and the body's life on its object.

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/physics_setup.hpp"

namespace tam::engine {
namespace {

using test::PhysicsWorld;

TEST(Physics, FreeFallInUnitsWhateverTheParent)
{
    struct Case {
        float gravityScale = 1;
        bool inMovedParent = false;
        float fallen = 0;  // after one second
        float speed = 0;
    };
    // Box2D integrates semi-implicitly: after 30 steps the fall is 9.8 m/s^2
    // x 465/900 s^2, a little over the exact 245 units.
    for (const Case c :
         {Case{1, false, 245, 490}, Case{1, true, 245, 490}, Case{0.5F, false, 122.5F, 245}, Case{0, false, 0, 0}}) {
        PhysicsWorld w;
        auto r = w.engine.newRect(20, 20);
        // Both branches expect the same numbers, so the fall is measured in the parent's own
        // coordinates. The turn, the mirroring and the uneven scale are there because a fall
        // worked out on the stage would show up in x, or with the wrong length in y.
        if (c.inMovedParent) {
            auto& parent = w.engine.stage().add<Group>();
            parent.setPosition(300, -200);
            parent.rotation = 70;
            parent.setScale(-2, 3);
            parent.insert(r);
        } else {
            w.engine.stage().insert(r);
        }
        r->setPosition(100, 50);
        Body* body = w.physics.addBody(*r, {.gravityScale = c.gravityScale});
        w.run(1);
        // The stepped fall is 490 x 465 / 900 = 253.2 units, 8.2 over the exact 245, and the slack
        // is 9.81. The added 0.01 matters when gravity is off, where 4 % of nothing would leave no
        // room for rounding.
        EXPECT_NEAR(r->y - 50, c.fallen, c.fallen * 0.04F + 0.01F) << c.gravityScale << c.inMovedParent;
        EXPECT_NEAR(body->linearVelocity().y, c.speed, 0.5F);
        EXPECT_FLOAT_EQ(r->x, 100);
    }
}

TEST(Physics, ABodyThatLandsSleepsAndReadsExactlyZero)
{
    for (const bool sleepingAllowed : {true, false}) {
        PhysicsWorld w;
        w.floor(300);
        auto box = w.rect(40, 40, 200, 100);
        Body* body = w.physics.addBody(*box, {.isSleepingAllowed = sleepingAllowed});
        w.run(4);
        EXPECT_NEAR(box->y, 280, 1.0F);
        EXPECT_EQ(body->isAwake(), !sleepingAllowed);
        if (sleepingAllowed) {
            // No tolerance here: Box2D zeroes both velocities when it puts a body to sleep, so the
            // reading must be exactly zero and not merely small.
            EXPECT_EQ(body->linearVelocity(), (Vec2{0, 0}));
            EXPECT_EQ(body->angularVelocity(), 0.0F);
        }
    }
}

TEST(Physics, KinematicBodyMovesAtItsVelocityAndIgnoresGravity)
{
    PhysicsWorld w;
    auto r = w.rect(40, 40, 100, 100);
    Body* body = w.physics.addBody(*r, {.type = BodyType::kinematic});
    body->setLinearVelocity(120, -60);
    body->setAngularVelocity(90);
    w.run(1);
    EXPECT_NEAR(r->x, 220, 0.1F);
    EXPECT_NEAR(r->y, 40, 0.1F);
    EXPECT_NEAR(r->rotation, 90, 0.1F);
    EXPECT_NEAR(body->linearVelocity().x, 120, 0.01F);
    EXPECT_NEAR(body->angularVelocity(), 90, 0.01F);
}

TEST(Physics, WritingTheObjectsPlaceMovesTheBody)
{
    PhysicsWorld w;
    auto r = w.rect(40, 40, 100, 100);
    Body* body = w.physics.addBody(*r, {.gravityScale = 0});
    body->setLinearVelocity(30, 0);  // so the body writes back every step
    w.engine.step();
    r->x = 300;
    r->rotation = 45;
    w.engine.step();
    // At 30 steps a second a speed of 30 is one unit a step, so 300 becomes 301. Had the body kept
    // its own place, its write-back would have put x near 102 and the rotation back to 0.
    EXPECT_NEAR(r->x, 301, 0.01F);
    EXPECT_NEAR(r->rotation, 45, 0.01F);
}

TEST(Physics, StaticAndInactiveBodiesFollowTheirObject)
{
    PhysicsWorld w;
    auto floor = w.floor(300);
    auto box = w.rect(40, 40, 200, 100);
    Body* body = w.physics.addBody(*box, {.isActive = false});
    w.run(1);
    EXPECT_FLOAT_EQ(box->y, 100);  // no fall while inactive
    floor->y += 100;               // the floor's top is now at 400
    box->setPosition(500, 200);
    w.engine.step();
    body->setActive(true);
    w.run(3);
    EXPECT_NEAR(box->x, 500, 0.5F);
    // The box is 40 high and rests 20 above the moved top: 400 - 20 = 380. Had the floor's body
    // stayed at its old place, the box would stop at 280.
    EXPECT_NEAR(box->y, 380, 1.0F);
}

TEST(Physics, ShapesStayOnThePictureWhateverItsAnchorAndScale)
{
    // A platform whose picture always spans x 0..200, y 300..320.
    struct Case {
        float anchorX = 0;
        float anchorY = 0;
        float scale = 1;
        bool anchorSetAfterBody = false;
    };
    for (const Case c : {Case{0.5F, 0.5F, 1, false}, Case{0, 0, 1, false}, Case{1, 1, 1, false}, Case{0, 1, -2, false},
                         Case{0, 0, 1, true}}) {
        PhysicsWorld w;
        auto platform = w.engine.newRect(200, 20);
        w.engine.stage().insert(platform);
        platform->setScale(c.scale);
        // Moves the position along with the anchor: (0.5, 0.5) gives the centre at (100, 310), (1,
        // 1) gives (200, 320). Run after addBody, it asks a live body to follow a new anchor.
        const auto place = [&] {
            platform->setAnchor(c.anchorX, c.anchorY);
            platform->setPosition(200 * c.anchorX, 300 + 20 * c.anchorY);
        };
        if (!c.anchorSetAfterBody) {
            place();
        }
        w.physics.addBody(*platform, {.type = BodyType::staticBody});
        if (c.anchorSetAfterBody) {
            place();
        }
        // The box covers x 175..195, close to the platform's right end. For anchor (0, 0) a shape
        // centred on the position would reach only to x 100, and the box would fall past it.
        // Caught, it rests at 300 - 10 = 290.
        auto box = w.rect(20, 20, 185, 200);
        w.physics.addBody(*box);
        w.run(1.5);
        EXPECT_NEAR(box->y, 290, 1.0F) << c.anchorX << "," << c.anchorY << " scale " << c.scale;
    }
}

TEST(Physics, ShapesGiveTheirMass)
{
    // 50 units a metre: a 100 x 100 box is 4 square metres.
    std::vector<float> twelveGon;  // more vertices than one Box2D polygon takes
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * std::numbers::pi * i / 12;
        twelveGon.push_back(static_cast<float>(50 * std::cos(a)));
        twelveGon.push_back(static_cast<float>(50 * std::sin(a)));
    }
    // At density 1 the masses are the areas in square metres: half box 1 x 2 = 2, circle pi x 1^2,
    // triangle 2 x 2 / 2 = 2, twelve-gon 12 / 2 x sin 30 = 3. A twelve-gon that lost some vertices
    // would weigh less.
    struct Case {
        FixtureParams fixture;
        float mass = 0;
    };
    for (const Case& c : {Case{{}, 4}, Case{{.density = 2}, 8}, Case{{.shape = Box{.width = 50, .height = 100}}, 2},
                          Case{{.shape = Circle{.radius = 50}}, std::numbers::pi_v<float>},
                          Case{{.shape = Polygon{.vertices = {-50, -50, 50, -50, 0, 50}}}, 2},
                          Case{{.shape = Polygon{.vertices = twelveGon}}, 3}}) {
        PhysicsWorld w;
        auto r = w.rect(100, 100, 0, 0);
        EXPECT_NEAR(w.physics.addBody(*r, {.fixtures = {c.fixture}})->mass(), c.mass, c.mass * 0.001F);
    }
}

TEST(Physics, AForceLastsOneStep)
{
    PhysicsWorld w;
    auto r = w.rect(40, 40, 100, 100);  // 0.64 kg
    Body* body = w.physics.addBody(*r, {.gravityScale = 0});
    body->applyForce(10, -20, 100, 100);
    w.engine.step();
    const Vec2 once = body->linearVelocity();
    // dv = F / m * dt, in units a second.
    EXPECT_NEAR(once.x, 10 / 0.64F / 30 * 50, 0.01F);
    EXPECT_NEAR(once.y, -20 / 0.64F / 30 * 50, 0.01F);
    // A force still in place would add another 26 units a second to x in each of these 15 steps.
    // With no gravity and no contact the speed must stay as it was.
    w.run(0.5);
    EXPECT_NEAR(body->linearVelocity().x, once.x, 1e-4F);
    EXPECT_NEAR(body->linearVelocity().y, once.y, 1e-4F);
}

TEST(Physics, AngularImpulseHasItsLeverArmInUnits)
{
    // A 100 x 100 box of density 1: 4 kg, inertia 4 x (2^2 + 2^2) / 12 kg m^2.
    const float inertia = 4 * 8 / 12.0F;
    for (const float impulse : {50.0F, -100.0F, 7.5F}) {
        PhysicsWorld w;
        auto r = w.rect(100, 100, 100, 100);
        Body* body = w.physics.addBody(*r, {.gravityScale = 0});
        body->applyAngularImpulse(impulse);
        w.engine.step();
        // Dividing by 50 turns the lever arm into metres: 50 becomes 1, and 1 / 2.667 = 0.375
        // radians a second, or 21.5 degrees. Box2D updates the velocity before the position, so
        // the one step already turns the box by 21.5 / 30 = 0.72 degrees.
        const float expected = impulse / 50 / inertia * 180 / std::numbers::pi_v<float>;
        EXPECT_NEAR(body->angularVelocity(), expected, std::abs(expected) * 1e-3F) << impulse;
        EXPECT_NEAR(r->rotation, expected / 30, std::abs(expected) * 1e-3F);
    }
}

TEST(Physics, ABodyIsReplacedAtRunTimeAndGoesWithItsObject)
{
    PhysicsWorld w;
    w.floor(300, {.type = BodyType::staticBody, .fixtures = {{.filter = {.categoryBits = 1, .maskBits = 0xFFFF}}}});
    auto box = w.rect(40, 40, 200, 100);
    // Two fixtures collide only when each one's mask contains the other's category. Categories 1
    // and 2 accept each other here; the later mask of 0 refuses the floor even though the floor's
    // own mask would accept the box.
    Body* first = w.physics.addBody(*box, {.fixtures = {{.filter = {.categoryBits = 2, .maskBits = 1}}}});
    w.run(0.3);
    const Vec2 v = first->linearVelocity();
    ASSERT_GT(v.y, 100);
    // The same object, a new body that meets nothing: it keeps falling.
    w.physics.removeBody(*box);
    EXPECT_EQ(w.physics.bodyCount(), 1U);
    Body* second = w.physics.addBody(*box, {.fixtures = {{.filter = {.categoryBits = 2, .maskBits = 0}}}});
    second->setLinearVelocity(v.x, v.y);
    EXPECT_EQ(w.physics.bodyCount(), 2U);
    w.run(2);
    EXPECT_GT(box->y, 400);
    box->removeSelf();
    EXPECT_EQ(w.physics.bodyCount(), 1U);
    // A removed object is refused a body, even while box keeps it alive: the result is null and
    // the count stays at the floor's one.
    EXPECT_EQ(w.physics.addBody(*box), nullptr);
    EXPECT_EQ(w.physics.bodyCount(), 1U);
}

TEST(Physics, ABodyMayOutliveItsEngine)
{
    std::shared_ptr<Rect> loose;  // never in the display tree
    Handle<PivotJoint> pin;
    {
        PhysicsWorld w;
        loose = w.engine.newRect(10, 10);
        pin = w.physics.addPivotJoint(*w.physics.addBody(*loose), {});
        ASSERT_TRUE(pin);
    }
    EXPECT_FALSE(pin);
    loose.reset();  // must not reach the world that has gone
}

TEST(Physics, PausedOrStoppedTheWorldStandsStill)
{
    PhysicsWorld w;
    auto box = w.rect(40, 40, 200, 100);
    w.physics.addBody(*box);
    w.physics.pause();
    w.run(0.5);
    EXPECT_FLOAT_EQ(box->y, 100);
    w.physics.resume();
    w.run(0.5);
    EXPECT_GT(box->y, 110);
    // Unlike pause, stop takes the bodies away, so the box needs a new one after start.
    w.physics.stop();
    EXPECT_EQ(box->body(), nullptr);
    EXPECT_EQ(w.physics.bodyCount(), 0U);
    w.physics.start();
    w.physics.addBody(*box);
    EXPECT_EQ(w.physics.bodyCount(), 1U);
}

}  // namespace
}  // namespace tam::engine
