// The river's own rules, played by touches on the real app: the sky that
// follows the sun, the boat's trips and their timer, the rain and the
// umbrella, the ducklings on a wide screen, the river's walls, and the
// animals' settling and motion.

#include "river_life_test.hpp"

#include <array>

#include "autoplay/monkey.hpp"
#include "screen_size.hpp"

namespace tam::levels::river::test {

using engine::TouchPhase;

namespace {

constexpr double frameMs = 100.0 / 3;

}  // namespace

TEST_F(RiverLife, TheOpeningSeatsBothChildrenAndATapSendsTheBoatForSevenSeconds)
{
    ASSERT_TRUE(waitFor([&] { return due() != nullptr; }, 4000));
    ASSERT_EQ(head(), "sun");
    engine::Group* sun = scene->sun().group.get();
    // Dropped in its region, low, it rises to 130 and the sky brightens to that height's value.
    dragPiece(*sun, {400, 195});
    engine.run(3500);  // the rise, and the clouds 3 s after the drop
    EXPECT_NEAR(sun->y, 130, 0.5);
    EXPECT_NEAR(scene->sky()->alpha, 1 - (130.0 - 100) / 220 * 0.5, 0.01);
    EXPECT_TRUE(scene->sun().glow->isVisible);
    EXPECT_EQ(head(), "cloud");

    // The boat keeps the x it is dropped at, and slides only within 130 to 670.
    playUntil("boat");
    engine::Group* boat = scene->boat().group.get();
    dragPiece(*boat, {150, 250});
    const float droppedX = boat->x;
    engine.run(3000);
    EXPECT_FLOAT_EQ(boat->x, droppedX);
    EXPECT_LT(boat->x, 250);
    EXPECT_NEAR(boat->y, scene->boat().finalY, 8.5);
    const engine::Vec2 grip{boat->x, boat->y + 55};
    engine.touch(TouchPhase::began, 1, grip);
    engine.step();
    engine.touch(TouchPhase::moved, 1, {grip.x - 100, grip.y});
    engine.step();
    EXPECT_FLOAT_EQ(boat->x, 130);
    // The front takes no focus: the finger slides it while it stays over it
    // (and clear of the boy, who has come down on the bank meanwhile).
    for (int i = 0; i <= 8; ++i) {
        engine.touch(TouchPhase::moved, 1, {grip.x - 100 + 25.0F * static_cast<float>(i), grip.y});
        engine.step();
    }
    EXPECT_NEAR(boat->x, grip.x + 100, 0.01);
    engine.touch(TouchPhase::ended, 1, {grip.x + 100, grip.y});
    engine.step();

    // Before the first trip one child aboard is not enough (tapped before
    // the girl comes, 3 s after the boy's drop).
    playUntil("boy");
    placeDue();
    ASSERT_EQ(scene->kidsOnBoat(), 1);
    tapFront();
    EXPECT_EQ(scene->drive().machine().state(), DriveState::stop);

    playUntil("girl");
    placeDue();
    engine.run(2000);
    ASSERT_EQ(scene->kidsOnBoat(), 2);
    EXPECT_TRUE(scene->drive().glowLit());
    tapFront();
    EXPECT_EQ(scene->drive().machine().state(), DriveState::accel);
    EXPECT_TRUE(scene->boat().startedOnce);
    EXPECT_FALSE(scene->drive().glowLit());
    // The ride ends by itself 7000 ms after the start, and its end brings the deer.
    engine.run(6900 - 2 * frameMs);
    EXPECT_EQ(head(), "girl");
    EXPECT_FALSE(scene->deer().group->isVisible);
    engine.run(200);
    EXPECT_EQ(head(), "deer");
    EXPECT_TRUE(scene->deer().group->isVisible);
    EXPECT_EQ(scene->drive().machine().state(), DriveState::decel);
    // Slowing down, the boat takes no new start.
    tapFront();
    EXPECT_EQ(scene->drive().machine().state(), DriveState::decel);
    // Revealed pieces lie just below the rain, so the drops fall in front of them.
    EXPECT_EQ(scene->view().indexOf(*scene->deer().group) + 1, scene->view().indexOf(*scene->rain().group));
}

TEST_F(RiverLife, RainComesWhileBothSitAndOnlyTheUmbrellaInTheBoatEndsIt)
{
    seatChildren();
    EXPECT_EQ(scene->rain().state, RainState::stop);
    tapFront();
    const int startFrames = scene->rain().startFrames;
    EXPECT_GE(startFrames, 550);
    EXPECT_LE(startFrames, 800);
    int frames = 0;
    while (scene->rain().state == RainState::stop && frames < 900) {
        engine.step();
        ++frames;
    }
    EXPECT_NEAR(frames, startFrames, 2);
    // One drop a frame: the umbrella comes with the 74th, at x 400 while the boat stands.
    engine::Group* u = scene->umbrella().group.get();
    frames = 1;
    while (!u->isVisible && frames < 200) {
        engine.step();
        ++frames;
    }
    EXPECT_NEAR(frames, 74, 1);
    EXPECT_FLOAT_EQ(u->x, 400);
    EXPECT_FLOAT_EQ(u->y, 402);
    EXPECT_FLOAT_EQ(u->rotation, -36);
    ASSERT_TRUE(waitFor([&] { return scene->rain().state == RainState::raining; }, 80 * frameMs));
    engine.run(500);
    EXPECT_FLOAT_EQ(scene->boy().mouth->alpha, 1);
    EXPECT_FLOAT_EQ(scene->girl().mouth->alpha, 1);
    EXPECT_FLOAT_EQ(scene->sky()->alpha, 0.5F);
    // The children cannot be taken out while it rains.
    dragPiece(*scene->boy().group, {600, 420});
    EXPECT_EQ(fields(scene->boy().group.get())->valPosName, "boat");

    shelter();
    const int endCheck = scene->rain().endCheckFrames;
    EXPECT_GE(endCheck, 180);
    EXPECT_LE(endCheck, 400);
    engine.run(1500);
    EXPECT_TRUE(scene->boat().arm->isVisible);
    EXPECT_FLOAT_EQ(scene->boy().mouth->alpha, 0);
    ASSERT_TRUE(waitFor([&] { return scene->rain().state == RainState::decel; }, 450 * frameMs));
    ASSERT_TRUE(waitFor([&] { return scene->rain().state == RainState::stop; }, 80 * frameMs));
    EXPECT_FALSE(u->isVisible);
    EXPECT_FALSE(scene->boat().arm->isVisible);
    EXPECT_EQ(u->parent(), &scene->view());
}

// The boat stopped before the umbrella, drifting with the bank, came back
// into view: it waits beyond the right edge. No finger can reach it there,
// yet it is not lost: the next trip brings it in, so the monkey's check does
// not call it out of reach.
TEST_F(RiverLife, AnUmbrellaWaitingBeyondTheEdgeComesInWithTheNextTrip)
{
    seatChildren();
    tapFront();
    ASSERT_TRUE(waitFor([&] { return due() != nullptr; }, 15000));  // the deer
    placeDue();
    engine::Group* u = scene->umbrella().group.get();
    ASSERT_TRUE(waitFor([&] { return u->isVisible && u->alpha > 0.9F; }, 900 * frameMs));
    ASSERT_FALSE(u->body()->isActive());
    // Where the drift's wrap leaves it: on the bank, a gap beyond the edge.
    const auto& m = app.common().metrics;
    u->x = m.rightEdge + 156 + 400;
    engine.step();
    EXPECT_GT(u->contentBounds().xMin, m.rightEdge);
    const auto out = autoplay::piecesOutOfReach(app);
    EXPECT_TRUE(out.empty()) << out.front();

    tapFront();
    EXPECT_TRUE(waitFor([&] { return u->contentBounds().xMin < m.rightEdge - 100; }, 7000));
    shelter();
}

// Half way through the rain's end the umbrella fades out of the boat. A grab
// during that fade must not cancel it: the umbrella is still held in the
// boat, says its name, and leaves the boat only once it has faded, so the
// next rain lays it on the bank in reach.
TEST_F(RiverLife, AGrabWhileTheUmbrellaFadesOutLeavesItInReachForTheNextRain)
{
    seatChildren();
    tapFront();
    ASSERT_TRUE(waitFor([&] { return scene->rain().state != RainState::stop; }, 900 * frameMs));
    shelter();
    ASSERT_TRUE(waitFor([&] { return scene->rain().state == RainState::decel; }, 450 * frameMs));
    engine::Group* u = scene->umbrella().group.get();
    ASSERT_TRUE(waitFor([&] { return u->alpha < 0.9F; }, 80 * frameMs));  // the fade has begun
    const engine::Vec2 canopy = u->localToContent({0, -60});
    engine.touch(TouchPhase::began, 1, canopy);
    engine.step();
    EXPECT_TRUE(scene->umbrella().onBoat);
    engine.touch(TouchPhase::moved, 1, {canopy.x + 200, canopy.y + 200});
    engine.step();
    engine.touch(TouchPhase::ended, 1, {canopy.x + 200, canopy.y + 200});
    engine.step();
    engine.run(600);
    EXPECT_FALSE(scene->umbrella().onBoat);
    EXPECT_FALSE(u->isVisible);
    EXPECT_EQ(u->parent(), &scene->view());

    ASSERT_TRUE(waitFor([&] { return scene->rain().state == RainState::stop; }, 80 * frameMs));
    ASSERT_TRUE(waitFor([&] { return u->isVisible; }, 900 * frameMs));
    EXPECT_EQ(u->parent(), &scene->view());
    const auto& m = app.common().metrics;
    const engine::Bounds b = u->contentBounds();
    EXPECT_GT(b.xMax, m.leftEdge);
    EXPECT_LT(b.xMin, m.rightEdge);
    EXPECT_LT(b.yMin, m.botEdge);
}

// On a screen wider than the content the ducklings may be seen left of x 0
// and right of x 800: they jump back to the duck only once wholly out of
// sight, and never into sight.
class RiverWide : public RiverLife {
protected:
    RiverWide() : RiverLife({.windowWidth = 1600, .windowHeight = 720}) {}
};

TEST_F(RiverWide, TheDucklingsComeBackOnlyOutOfSight)
{
    const auto& m = app.common().metrics;
    ASSERT_LT(m.leftEdge, -100);
    DuckPiece& duck = scene->duck();
    Ducklings& babies = scene->babies();
    engine::Group* d = duck.fig.group.get();
    engine::Group* g = babies.group.get();
    // A duck swimming off beyond the right edge while the river runs at full
    // speed, the ducklings behind it in view near the left edge.
    auto* df = fields(d);
    df->corrPos = true;
    df->beenPlacedOnce = true;
    df->valPosName = "river";
    duck.state = DuckState::swim;
    duck.currAnimSpeed = 4;
    duck.currMoveY = 310;
    fields(g)->valPosName = "river";
    babies.state = DuckState::swim;
    babies.currAnimSpeed = 4;
    scene->drive().start();
    ASSERT_TRUE(waitFor([&] { return scene->drive().machine().state() == DriveState::move; }, 3000));
    d->setPosition(m.rightEdge + 300, 310);
    g->x += -20 - g->contentBounds().xMax;
    auto outOfSight = [&](const engine::Bounds& b) { return b.xMax < m.leftEdge || b.xMin > m.rightEdge; };
    int jumps = 0;
    for (int i = 0; i < 120; ++i) {
        const engine::Bounds before = g->contentBounds();
        engine.step();
        const engine::Bounds after = g->contentBounds();
        if (std::abs(after.xMin - before.xMin) > 30) {
            ++jumps;
            EXPECT_TRUE(outOfSight(before)) << "left from x " << before.xMin << " in sight";
            EXPECT_TRUE(outOfSight(after)) << "came back at x " << after.xMin << " in sight";
        }
    }
    // They have drifted out at the left meanwhile, without a jump in sight.
    EXPECT_LT(g->contentBounds().xMax, m.leftEdge);
    EXPECT_EQ(jumps, 0);
}

struct WallCase {
    int windowWidth;
    std::array<float, 4> left;    // x min, x max of the left wall
    std::array<float, 2> right;   // x min, x max
    std::array<float, 2> top;     // y min, y max
    std::array<float, 4> bottom;  // y min, y max, x min, x max
    static constexpr int windowHeight = 480;
};

void PrintTo(const WallCase& c, std::ostream* os)
{
    *os << levels::test::Screen{c.windowWidth, c.windowHeight};
}

class RiverWalls : public levels::test::LevelLife, public ::testing::WithParamInterface<WallCase> {
protected:
    RiverWalls()
        : LevelLife(9, "river", 3, {.windowWidth = GetParam().windowWidth, .windowHeight = WallCase::windowHeight})
    {
    }
};

TEST_P(RiverWalls, LieWhereTheUmbrellaMeetsThem)
{
    const WallCase& c = GetParam();
    auto* scene = dynamic_cast<RiverScene*>(level);
    ASSERT_NE(scene, nullptr);
    const auto walls = scene->walls();
    const engine::Bounds l = walls[0]->contentBounds();
    const engine::Bounds r = walls[1]->contentBounds();
    const engine::Bounds t = walls[2]->contentBounds();
    const engine::Bounds b = walls[3]->contentBounds();
    EXPECT_NEAR(l.xMin, c.left[0], 0.5);
    EXPECT_NEAR(l.xMax, c.left[1], 0.5);
    EXPECT_NEAR(r.xMin, c.right[0], 0.5);
    EXPECT_NEAR(r.xMax, c.right[1], 0.5);
    EXPECT_NEAR(t.yMin, c.top[0], 0.5);
    EXPECT_NEAR(t.yMax, c.top[1], 0.5);
    EXPECT_NEAR(b.yMin, c.bottom[0], 0.5);
    EXPECT_NEAR(b.yMax, c.bottom[1], 0.5);
    EXPECT_NEAR(b.xMin, c.bottom[2], 0.5);
    EXPECT_NEAR(b.xMax, c.bottom[3], 0.5);
    for (engine::Object* w : walls) {
        EXPECT_FALSE(w->body()->isSensor());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RiverWalls,
                         ::testing::Values(WallCase{800, {-30, 0}, {800, 830}, {-30, 0}, {475, 505, -600, 1400}},
                                           WallCase{
                                               1040, {-360, -240}, {800, 920}, {-150, -120}, {475, 505, -600, 1400}}));

TEST_F(RiverLife, TheAnimalsSettleAndMoveAsTheRiverRuns)
{
    seatChildren();
    // The deer, dropped low, rises to 184 and then passes behind the back waves.
    playUntil("deer");
    engine::Group* deer = scene->deer().group.get();
    dragPiece(*deer, {560, 330});
    engine.run(2500);
    EXPECT_NEAR(deer->y, 184, 0.5);
    EXPECT_EQ(scene->view().indexOf(*deer) + 1, scene->view().indexOf(*scene->wave(0)));

    // The frog dropped at 450 makes one hop of 231 units to the right in 19 frames, ending at 450.
    playUntil("frog");
    Frog& frog = scene->frog();
    ASSERT_TRUE(waitFor([&] { return scene->drive().machine().state() == DriveState::stop; }, 3000));
    dragPiece(*frog.group, {250, 450});
    ASSERT_TRUE(waitFor([&] { return frog.jumping; }, 2000));
    const float hopX = frog.group->x;
    EXPECT_NEAR(frog.group->y, 450, 0.5);
    int frames = 0;
    while (frog.jumping && frames < 40) {
        engine.step();
        ++frames;
    }
    EXPECT_NEAR(frames, 19, 1);  // the first frame may have run with the drop's end
    EXPECT_NEAR(frog.group->x, hopX + 231, 0.5);
    EXPECT_NEAR(frog.group->y, 450, 0.5);

    // With the river standing the orange fish swims left and the green fish right, 5 units a frame.
    playUntil("fishGr");
    placeDue();
    playUntil("fishOr");
    placeDue();
    ASSERT_TRUE(waitFor([&] { return scene->drive().machine().state() == DriveState::stop; }, 3000));
    engine.run(1000);
    engine::Group* orange = scene->fishOr().fig.group.get();
    engine::Group* green = scene->fishGr().fig.group.get();
    const float o0 = orange->x;
    const float g0 = green->x;
    engine.step();
    if (std::abs(orange->x - o0) < 100) {  // not the frame it came round
        EXPECT_NEAR(orange->x - o0, -5, 0.01);
    }
    if (std::abs(green->x - g0) < 100) {
        EXPECT_NEAR(green->x - g0, 5, 0.01);
    }

    // The horse completes the level once; its second drop runs no second celebration.
    playUntil("horse");
    EXPECT_FALSE(scene->completedOnce());
    engine::Group* horse = scene->horse().fig.group.get();
    dragPiece(*horse, {620, 200});
    engine.run(2500);
    EXPECT_TRUE(scene->completedOnce());
    EXPECT_NEAR(horse->y, 270, 0.5);
    const auto photos = scene->endAnimGroup()->numChildren();
    engine.run(8000);
    dragPiece(*horse, {500, 300});
    engine.run(500);
    EXPECT_LE(scene->endAnimGroup()->numChildren(), photos);
}

}  // namespace tam::levels::river::test

namespace tam::levels::river::test {

// A child on the bank drifts off with it while the boat travels and comes
// back only while the river flows. Should the boat stop with nobody aboard
// and the child out of sight, it could never be reached again: it walks back
// into view instead.
TEST_F(RiverLife, AChildLeftOutOfSightWhileTheBoatStandsWalksBackIntoView)
{
    const auto& m = app.common().metrics;
    engine::Group* boy = scene->boy().group.get();
    auto* f = fields(boy);
    boy->isVisible = true;
    f->corrPos = true;
    f->beenPlacedOnce = true;
    f->valPosName = "ground";
    boy->setPosition(m.rightEdge + 600, 350);
    ASSERT_EQ(scene->drive().machine().state(), DriveState::stop);
    engine.run(3000);
    const engine::Bounds b = boy->contentBounds();
    EXPECT_LE(b.xMax, m.rightEdge);
    EXPECT_GE(b.xMin, m.leftEdge);
    EXPECT_FLOAT_EQ(boy->y, 350);
}

}  // namespace tam::levels::river::test

namespace tam::levels::river::test {

// A child set down high on the bank glides down to its line, and the glide
// stays in its slot when it ends. Carried out of sight by the river, that
// child must still walk back in once the boat stands.
TEST_F(RiverLife, AChildThatGlidedOntoTheBankWalksBackIntoViewToo)
{
    const auto& m = app.common().metrics;
    seatChildren();
    engine::Group* boy = scene->boy().group.get();
    dragPiece(*boy, {700, 200});
    engine.run(2000);
    ASSERT_EQ(fields(boy)->valPosName, "ground");
    ASSERT_FLOAT_EQ(boy->y, 350);
    boy->x = m.rightEdge + 600;  // waiting beyond the right edge to re-enter
    ASSERT_EQ(scene->drive().machine().state(), DriveState::stop);
    engine.run(4000);
    const engine::Bounds b = boy->contentBounds();
    EXPECT_LE(b.xMax, m.rightEdge);
    EXPECT_GE(b.xMin, m.leftEdge);
}

}  // namespace tam::levels::river::test

namespace tam::levels::river::test {

// A child set down on the bank waves its forearm for as long as it stands,
// the boy between -8 and 10 degrees, the girl between -15 and 10; picked up,
// the arm is still. Setting a child down also puts the ducklings, walking
// level with the duck, back just below it.
TEST_F(RiverLife, AChildOnTheBankWavesUntilPickedUp)
{
    seatChildren();
    Ducklings& babies = scene->babies();
    babies.alignYDuck = true;
    scene->view().insert(1, *babies.group);
    struct Case {
        Kid* kid;
        engine::Vec2 to;
        float lo, hi;
    };
    const Case cases[] = {{&scene->boy(), {700, 420}, -8, 10}, {&scene->girl(), {110, 420}, -15, 10}};
    for (const Case& c : cases) {
        engine::Group& g = *c.kid->group;
        engine::Image& arm = *c.kid->stand.forearm;
        dragPiece(g, c.to);
        ASSERT_EQ(fields(&g)->valPosName, "ground");
        if (c.kid->boy) {
            EXPECT_EQ(index(babies.group.get()) + 1, index(scene->duck().fig.group.get()));
        }
        float lo = arm.rotation;
        float hi = arm.rotation;
        float last = arm.rotation;
        int dir = 0;
        int turns = 0;
        for (int i = 0; i < 150; ++i) {  // five seconds: six legs or more
            engine.step();
            const float now = arm.rotation;
            lo = std::min(lo, now);
            hi = std::max(hi, now);
            const int d = now > last ? 1 : (now < last ? -1 : 0);
            if (d != 0 && dir != 0 && d != dir) {
                ++turns;
            }
            dir = d != 0 ? d : dir;
            last = now;
        }
        EXPECT_NEAR(lo, c.lo, 0.5) << g.x;
        EXPECT_NEAR(hi, c.hi, 0.5) << g.x;
        EXPECT_GE(turns, 5) << g.x;

        const auto grip = gripOn(g);
        ASSERT_TRUE(grip.has_value());
        engine.touch(TouchPhase::began, 1, *grip);
        engine.step();
        const float held = arm.rotation;
        engine.run(1000);
        EXPECT_FLOAT_EQ(arm.rotation, held) << g.x;
        engine.touch(TouchPhase::ended, 1, *grip);
        engine.step();
        engine.run(1000);
    }
}

}  // namespace tam::levels::river::test
