// The jeep under a child's taps: before the children sit it only speaks and
// honks; a ride can be stopped only once it is well under way; a ride's
// timer still fires while the level is hidden, and reveals the next animal.

#include "jungle_life_test.hpp"
#include "levels/frame/drive.hpp"
#include "navigation/menus/nav_exit.hpp"

namespace tam::levels::jungle::test {

TEST_F(JungleLife, BeforeTheChildrenSitTheJeepSaysItsWordHonksAndStays)
{
    const auto& jeep = *fields(scene->jeep())->sounds;
    tapJeep();
    EXPECT_TRUE(app.sounds().wordPlaying(jeep));
    EXPECT_TRUE(waitFor([&] { return app.sounds().soundPlaying(jeep, 2); }, 2000));  // the horn after the word
    EXPECT_EQ(scene->drive().machine().state(), DriveState::stop);
    EXPECT_FALSE(scene->drive().ridePending());
    // Within the word's three seconds a tap honks alone.
    ASSERT_TRUE(waitFor([&] { return !app.sounds().soundPlaying(jeep, 2); }, 3000));
    tapJeep();
    EXPECT_FALSE(app.sounds().wordPlaying(jeep));
    EXPECT_TRUE(app.sounds().soundPlaying(jeep, 2));
    engine.run(1000);
    EXPECT_EQ(scene->drive().machine().state(), DriveState::stop);
}

TEST_F(JungleLife, TapsAreRefusedWhileTheJeepSpeedsUpBelowAThirdOrSlowsDown)
{
    seatChildren();
    auto& machine = scene->drive().machine();
    tapJeep();
    ASSERT_EQ(machine.state(), DriveState::accel);
    // Below 0.3 a tap does nothing: the jeep goes on speeding up.
    engine.run(300);
    ASSERT_LT(machine.speed(), DriveMachine::bumpSpeed);
    tapJeep();
    EXPECT_EQ(machine.state(), DriveState::accel);
    // From 0.3 on a tap stops it.
    ASSERT_TRUE(waitFor([&] { return machine.speed() >= DriveMachine::bumpSpeed; }, 1000));
    tapJeep();
    EXPECT_EQ(machine.state(), DriveState::decel);
    // While it slows down a tap does nothing either; then it stands.
    engine.run(200);
    tapJeep();
    EXPECT_EQ(machine.state(), DriveState::decel);
    ASSERT_TRUE(waitFor([&] { return machine.state() == DriveState::stop; }, 2000));
}

TEST_F(JungleLife, ARideTimerFiresWhileTheLevelIsHiddenAndRevealsTheNextAnimal)
{
    seatChildren();
    const std::string due = head();
    tapJeep();
    ASSERT_TRUE(scene->drive().ridePending());
    const double startedAt = engine.now();
    engine.key(engine::Key::back);
    ASSERT_TRUE(waitFor([&] { return engine.scenes().current() == "navExitLevel"; }, 3000));
    // Hidden, the jeep slows to a stop; the timer still ends the ride at its
    // time and the next animal comes.
    ASSERT_TRUE(waitFor([&] { return scene->drive().machine().state() == DriveState::stop; }, 3000));
    EXPECT_TRUE(scene->drive().ridePending());
    ASSERT_TRUE(waitFor([&] { return !scene->drive().ridePending(); }, 8000));
    EXPECT_NEAR(engine.now() - startedAt, 7400, 50);
    EXPECT_EQ(engine.scenes().current(), "navExitLevel");
    EXPECT_NE(head(), due);
}

}  // namespace tam::levels::jungle::test
