// The city's own rules with the numbers of its story: a sky that brightens
// from y 270 up to y 100 as the sun is held, houses that join their row where
// they are let go and sink to its line, a girl's scooter that is there by the
// time she is, vehicles that stand before the red light and bump, a flick
// that rolls a scooter on 25 times its last move, a horn every 15 s while
// the street stands, a sinking taxi that completes the level even when it is
// touched, and vehicles that wrap only once out of sight.

#include "city_life_test.hpp"

namespace tam::levels::city::test {
namespace {

using engine::TouchPhase;

struct CityRules : CityLife {
    // Presses on the piece and moves the finger to `to`, still held.
    engine::Vec2 hold(engine::Object& piece, engine::Vec2 to)
    {
        const auto grip = gripOn(piece);
        EXPECT_TRUE(grip.has_value());
        pressAndMove(grip.value_or(engine::Vec2{}), to);
        engine.run(800);
        return to;
    }
    // Up to the first vehicle, dropped on the road with its origin `dx`
    // from the light while the street stands.
    void firstVehicle(float dx)
    {
        playUntil("light");
        placeDue();
        engine.run(1500);
        rideUntilDue();
        ASSERT_EQ(head(), "schoolBus");
        dragPiece(*scene->vehicle(VehicleKind::schoolBus).fig.group, {scene->light().group->x + dx, 440});
        ASSERT_EQ(scene->landedCount(), 1);
    }
};

TEST_F(CityRules, TheSkyFollowsTheHeldSunAndTheBackRowFadesInWhenItIsUp)
{
    ASSERT_TRUE(waitFor([&] { return due("sun") != nullptr; }, 4000));
    engine.run(500);
    engine::Group& sun = *scene->sun();
    hold(sun, {500, 40});
    EXPECT_LE(sun.y, 100);
    EXPECT_FLOAT_EQ(scene->sky()->alpha, 1);
    for (int i = 1; i <= 10; ++i) {
        engine.touch(TouchPhase::moved, 1, {500, 40 + 40.F * static_cast<float>(i)});
        engine.step();
    }
    engine.run(800);
    EXPECT_GE(sun.y, 270);
    EXPECT_FLOAT_EQ(scene->sky()->alpha, 0.5F);
    letGo({500, 440});
    engine.run(2000);
    EXPECT_FLOAT_EQ(scene->sky()->alpha, 0.5F);  // missed: the sky stays dim
    EXPECT_EQ(scene->backRow1().group->alpha, 0);

    dragPiece(sun, {550, 120});
    engine.run(400);
    ASSERT_TRUE(placed(&sun));
    EXPECT_EQ(scene->backRow1().group->alpha, 0);  // after 500 ms, over 1300 ms
    engine.run(1500);
    EXPECT_EQ(scene->backRow1().group->alpha, 1);
}

// The street's drive alone gives each strip its speed: the road's row at
// 0.78 of the front's 5, the front grass and the red pavement at 5.
TEST_F(CityRules, TheStripsMoveAtTheirRowsShareOfTheFrontSpeed)
{
    const std::pair<engine::Group*, double> strips[] = {
        {scene->road(), 3.9}, {scene->frontGrass(), 5}, {scene->pavement(), 5}};
    for (const auto& [strip, speed] : strips) {
        ASSERT_NE(strip, nullptr);
        const auto drawn = scene->drive().layers().speedOf(*strip);
        ASSERT_TRUE(drawn.has_value());
        EXPECT_NEAR(*drawn, speed, 1e-5);
    }
}

TEST_F(CityRules, AHouseJoinsItsRowWhereItIsLetGoAndSinksToTheLine)
{
    playUntil("backBuild1");
    BuildingPiece& p = scene->piece("backBuild1");
    dragPiece(*p.group, {160, 250});
    ASSERT_TRUE(placed(p.group.get()));
    EXPECT_EQ(p.group->parent(), scene->backRow1().group.get());
    const float x = p.group->x;
    EXPECT_NEAR(x, 160 - 400, 15);  // the row stands at 400
    EXPECT_TRUE(waitFor([&] { return p.group->y == 222; }, 1500));
    EXPECT_EQ(p.group->x, x);  // not yet at its place: that comes with the row's first pass
    // Not the row's last piece: the next one comes 2 s later.
    EXPECT_EQ(head(), "backBuild1");
    engine.run(2100);
    EXPECT_EQ(head(), "backBuild2");
}

// A front piece knocked out before the third is placed leaves the row open,
// yet the girl comes: her scooter must be on screen when she does.
TEST_F(CityRules, TheGirlsScooterRollsInNoLaterThanSheComes)
{
    playUntil("frontBuild3");
    BuildingPiece& red = scene->piece("frontBuild1");
    dragPiece(*red.group, {200, 430});  // below the row's line: it falls out
    engine.run(1500);
    ASSERT_FALSE(placed(red.group.get()));
    placeDue();
    ASSERT_TRUE(waitFor([&] { return due("girl") != nullptr; }, 4000));
    CityScooter& s = scene->scooter(Rider::girl);
    EXPECT_TRUE(waitFor([&] { return s.fig.group->x == 245 && s.touchable; }, 6000)) << s.fig.group->x;
    placeDue();
    EXPECT_TRUE(scene->kid(Rider::girl).onScooter);
}

TEST_F(CityRules, AVehicleStandsBeforeTheRedLightBumpsAndPullsAwayAtGreen)
{
    // Well before the light: it drives into the braking zone.
    firstVehicle(-100);
    CityVehicle& bus = scene->vehicle(VehicleKind::schoolBus);
    ASSERT_TRUE(waitFor([&] { return bus.decelRatio == 0 && bus.fig.group->isVisible; }, 30000));
    const float line = scene->light().group->x - 40;
    const float front = bus.fig.group->contentBounds().xMax;
    EXPECT_LE(front, line);
    EXPECT_GE(front, line - 7.5F);
    // Bumping by one unit every 100 ms.
    float low = bus.fig.body->y;
    float high = low;
    for (int i = 0; i < 12; ++i) {
        engine.step();
        low = std::min(low, bus.fig.body->y);
        high = std::max(high, bus.fig.body->y);
    }
    EXPECT_FLOAT_EQ(low, bus.fig.normalY);
    EXPECT_FLOAT_EQ(high, bus.fig.normalY + 1);
    const float x = bus.fig.group->x;
    engine.run(1000);
    EXPECT_FLOAT_EQ(bus.fig.group->x, x);

    tapLight();
    engine.step();
    EXPECT_EQ(scene->drive().machine().state(), DriveState::accel);
    EXPECT_DOUBLE_EQ(bus.decelRatio, scene->drive().machine().speed());
    EXPECT_FALSE(app.common().transActive(bus.fig.group.get(), 2));
    // At full speed it gains 3.9 x 0.6 a step on the standing screen.
    ASSERT_TRUE(waitFor([&] { return scene->drive().machine().state() == DriveState::move; }, 3000));
    engine.step();
    const float before = bus.fig.group->x;
    engine.step();
    EXPECT_NEAR(bus.fig.group->x - before, 3.9 * 0.6, 0.01);
}

TEST_F(CityRules, AHornSoundsEveryFifteenSecondsWhileTheStreetStandsWithAVehicleDown)
{
    firstVehicle(-300);
    const double landed = engine.now();
    auto horn = [&] {
        const auto& s = fields(scene->road())->sounds;
        return s && (app.common().sounds().soundPlaying(*s, 1) || app.common().sounds().soundPlaying(*s, 2));
    };
    ASSERT_TRUE(waitFor(horn, 16000));
    EXPECT_NEAR(engine.now() - landed, 15000, 100);  // from the first standing frame after the drop
    engine.run(2000);
    const double first = engine.now();
    ASSERT_TRUE(waitFor(horn, 16000));
    EXPECT_NEAR(engine.now() - first, 13000, 300);  // 15 s after the first began
}

TEST_F(CityRules, APushTurnsTheWheelsAndAFlickRollsTheScooterOnTwentyFiveTimesItsLastMove)
{
    playUntil("boy");
    CityScooter& s = scene->scooter(Rider::girl);
    ASSERT_TRUE(waitFor([&] { return !s.movingTarget && s.touchable; }, 4000));
    const float x = s.fig.group->x;
    const float rot = s.fig.leftWheel->rotation;
    // On its lower half, dragged right and up: it keeps to the pavement.
    const engine::Vec2 from = s.fig.group->localToContent({0, 40});
    engine.touch(TouchPhase::began, 1, from);
    engine.step();
    for (int i = 1; i <= 4; ++i) {
        engine.touch(TouchPhase::moved, 1, {from.x + 10.F * static_cast<float>(i), from.y - 30});
        engine.step();
    }
    EXPECT_FLOAT_EQ(s.fig.group->x, x + 40);
    EXPECT_FLOAT_EQ(s.fig.group->y, s.finalY);
    EXPECT_NEAR(s.fig.leftWheel->rotation, rot + 40 * 11.5 / 3, 0.01);
    engine.touch(TouchPhase::ended, 1, {from.x + 40, from.y - 30});
    engine.step();
    EXPECT_TRUE(s.movingTarget);
    EXPECT_FLOAT_EQ(s.targetX, std::min(x + 40 + 250, app.common().metrics.rightEdge - 78));
    // A forward roll of more than 50: Tavo kicks off with her whole leg and
    // arm, then rests them at their lowest.
    const Kid& girl = scene->kid(Rider::girl);
    engine.run(400);
    EXPECT_FLOAT_EQ(girl.leg->rotation, 45);
    EXPECT_FLOAT_EQ(girl.arm->rotation, 32);
    engine.run(1200);
    EXPECT_FLOAT_EQ(girl.leg->rotation, -15);
    EXPECT_FLOAT_EQ(girl.arm->rotation, -10);
}

// A scooter dragged to the screen's edge and beyond stops where a roll
// would: off the screen nobody could reach it, nor seat a child on it.
TEST_F(CityRules, AScooterPushedPastTheEdgeStaysOnThePavement)
{
    playUntil("girl");
    CityScooter& s = scene->scooter(Rider::girl);
    ASSERT_TRUE(waitFor([&] { return !s.movingTarget && s.touchable; }, 6000));
    const toolkit::Metrics& m = app.common().metrics;
    const engine::Vec2 from = s.fig.group->localToContent({0, 40});
    drag(from, {m.leftEdge - 200, from.y}, 200);
    EXPECT_FLOAT_EQ(s.fig.group->x, m.leftEdge + 80);
    placeDue();
    EXPECT_TRUE(scene->kid(Rider::girl).onScooter);
}

TEST_F(CityRules, APushedVehicleKeepsToItsLaneAndTurnsItsWheels)
{
    firstVehicle(-300);
    CityVehicle& bus = scene->vehicle(VehicleKind::schoolBus);
    ASSERT_TRUE(waitFor([&] { return !bus.landing; }, 4000));
    const auto grip = gripOn(*bus.fig.group);
    ASSERT_TRUE(grip.has_value());
    engine.touch(TouchPhase::began, 1, *grip);
    engine.step();
    const float x = bus.fig.group->x;
    const float rot = bus.fig.leftWheel->rotation;
    for (int i = 1; i <= 3; ++i) {
        engine.touch(TouchPhase::moved, 1, {grip->x + 10.F * static_cast<float>(i), grip->y - 60});
        engine.step();
    }
    EXPECT_FLOAT_EQ(bus.fig.group->y, bus.finalY);
    EXPECT_FLOAT_EQ(bus.fig.group->x, x + 30);
    EXPECT_NEAR(bus.fig.leftWheel->rotation, rot + 30 * (6.24 / 4) / 1.5, 0.01);  // 31.2 degrees
    EXPECT_EQ(bus.fig.rightWheel->rotation, bus.fig.leftWheel->rotation);
    EXPECT_EQ(bus.currAnimSpeed, 0);
    engine.touch(TouchPhase::ended, 1, {grip->x + 30, grip->y - 60});
    engine.step();
    EXPECT_TRUE(placed(bus.fig.group.get()));
    EXPECT_DOUBLE_EQ(bus.currAnimSpeed, 6.24);
}

// Touching the taxi while it still sinks to its lane cut its landing short,
// and with it the level's completion.
TEST_F(CityRules, TouchingTheSinkingTaxiStillCompletesTheLevel)
{
    playUntil("light");
    placeDue();
    engine.run(1500);
    for (int ride = 0; ride < 5; ++ride) {
        const std::string now = head();
        waitForStop();
        tapLight();
        ASSERT_TRUE(waitFor([&] { return head() != now && due(head()) != nullptr; }, 7500)) << now;
        waitForStop();
        engine.run(1500);
        if (head() != "taxi") {
            placeDue();
        }
    }
    ASSERT_EQ(head(), "taxi");
    CityVehicle& taxi = scene->vehicle(VehicleKind::taxi);
    dragPiece(*taxi.fig.group, {600, 230});
    ASSERT_TRUE(taxi.landing);
    const auto grip = gripOn(*taxi.fig.group);
    ASSERT_TRUE(grip.has_value());
    tap(*grip);
    EXPECT_FALSE(taxi.landing);
    EXPECT_FLOAT_EQ(taxi.fig.group->y, taxi.finalY);  // on its lane at once
    EXPECT_TRUE(scene->completedOnce());
    engine.run(4000);
    EXPECT_TRUE(app.store().getLevelCompleted(11));
}

}  // namespace

// On a 22:9 screen the visible area reaches well past x 820.
class WideCityRules : public CityLife {
protected:
    WideCityRules() : CityLife({.windowWidth = 2640, .windowHeight = 1080}) {}
};

TEST_F(WideCityRules, AVehicleWrapsOnlyOnceItHasLeftTheVisibleScreen)
{
    const toolkit::Metrics& m = app.common().metrics;
    ASSERT_GT(m.rightEdge, 950);
    playUntil("light");
    placeDue();
    engine.run(1500);
    rideAndPlace();
    ASSERT_EQ(head(), "schoolBus");
    CityVehicle& bus = scene->vehicle(VehicleKind::schoolBus);
    ASSERT_TRUE(waitFor([&] { return !bus.landing; }, 4000));
    waitForStop();
    engine::Group& g = *bus.fig.group;
    auto leftEdgeAt = [&](float left) { g.x += left - g.contentBounds().xMin; };
    leftEdgeAt(900);  // past 820, still in sight
    bus.decelRatio = 1;
    const float x = g.x;
    engine.step();
    EXPECT_GT(g.x, x);
    EXPECT_TRUE(g.isVisible);
    leftEdgeAt(m.rightEdge + 21);
    engine.step();
    EXPECT_LT(g.contentBounds().xMax, m.leftEdge - 300);
}

}  // namespace tam::levels::city::test
