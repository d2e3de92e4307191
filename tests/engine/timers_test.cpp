#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"

namespace tam::engine {
namespace {

class TimersTest : public ::testing::Test {
public:
    Engine engine{{}};
    Timers& timers = engine.timers();

    std::int64_t frame() const { return engine.clock().frame(); }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine.step();
        }
    }
    std::shared_ptr<Rect> onStage()
    {
        auto r = engine.newRect(10, 10);
        engine.stage().insert(r);
        return r;
    }
};

TEST_F(TimersTest, FiresInTheFirstFrameThatHasReachedItsTime)
{
    struct Row {
        double ms;
        std::int64_t frame;
    };
    const Row table[] = {{0, 1}, {1, 1}, {Clock::frameMs, 1}, {34, 2}, {100, 3}, {101, 4}, {1000, 30}};
    for (const auto& row : table) {
        const std::int64_t start = frame();
        std::vector<std::int64_t> fired;
        Timer t = timers.after(row.ms, [&] { fired.push_back(frame() - start); });
        EXPECT_TRUE(fired.empty()) << "never inside the call that made it";
        steps(40);
        EXPECT_EQ(fired, std::vector<std::int64_t>{row.frame}) << row.ms << " ms";
        EXPECT_FALSE(t.active());
    }
    EXPECT_EQ(timers.size(), 0U);
}

TEST_F(TimersTest, DueTogetherFireInTheOrderMadeAndEarlierDueFirst)
{
    std::string order;
    std::vector<Timer> keep;
    keep.push_back(timers.after(100, [&] { order += 'a'; }));
    keep.push_back(timers.after(100, [&] { order += 'b'; }));
    keep.push_back(timers.after(90, [&] { order += 'e'; }));  // same frame, due earlier
    steps(1);
    // Made later but due at the same 100 ms: after a and b.
    keep.push_back(timers.after(100 - Clock::frameMs, [&] { order += 'c'; }));
    keep.push_back(timers.after(100, [&] { order += 'z'; }));  // due at 133 ms
    steps(2);
    EXPECT_EQ(order, "eabc");
    steps(1);
    EXPECT_EQ(order, "eabcz");
}

TEST_F(TimersTest, RepeatsOnItsOwnScheduleWithoutDrift)
{
    struct Row {
        double ms;
        int iterations;
        int frames;
        int expected;
    };
    const Row table[] = {
        {100, 3, 30, 3},   // then it ends
        {50, 0, 30, 20},   // not a frame multiple: 1000 ms / 50
        {10, 0, 30, 100},  // several in one frame
        {0, 5, 30, 5},     // a 0 ms repeat fires once a frame
        {0, 0, 30, 30},
    };
    for (const auto& row : table) {
        int count = 0;
        Timer t = timers.after(
            row.ms, [&] { ++count; }, row.iterations);
        steps(row.frames);
        EXPECT_EQ(count, row.expected) << row.ms << " ms x " << row.iterations;
        EXPECT_EQ(t.active(), row.iterations == 0);
    }
    EXPECT_EQ(timers.size(), 0U);
}

TEST_F(TimersTest, RepeatFramesFollowThePreviousDueTime)
{
    std::vector<std::int64_t> frames;
    Timer t = timers.after(
        50, [&] { frames.push_back(frame()); }, 6);
    steps(12);
    // Due at 50, 100, ... 300 ms; frames are 33.3 ms apart.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2, 3, 5, 6, 8, 9}));
}

TEST_F(TimersTest, PauseKeepsTheRemainingTime)
{
    int count = 0;
    Timer t = timers.after(100, [&] { ++count; });
    steps(1);  // 66.7 ms left
    t.pause();
    EXPECT_TRUE(t.paused());
    EXPECT_TRUE(t.active());
    steps(10);
    EXPECT_EQ(count, 0);
    t.resume();  // at 366.7 ms: due at 433.3, frame 13
    steps(1);
    EXPECT_EQ(count, 0);
    steps(1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(frame(), 13);
    t.resume();  // on a finished timer: nothing
    t.pause();
    EXPECT_FALSE(t.active());
}

TEST_F(TimersTest, CallbacksMayCancelAndMakeTimers)
{
    std::string order;
    std::optional<Timer> self;
    Timer other;
    std::vector<Timer> made;
    self = timers.after(
        100,
        [&] {
            order += 's';
            self.reset();  // destroys the handle of the running timer
            other.cancel();
            made.push_back(timers.after(0, [&] { order += 'n'; }));
        },
        0);
    other = timers.after(100, [&] { order += 'o'; });  // due with s, made after it
    steps(3);
    EXPECT_EQ(order, "s") << "the new 0 ms timer waits for the next frame";
    steps(1);
    EXPECT_EQ(order, "sn");
    steps(10);
    EXPECT_EQ(order, "sn");
    EXPECT_EQ(timers.size(), 0U);
}

TEST_F(TimersTest, RepeatingTimerCanPauseItselfAndCancelOnItsLastRun)
{
    int count = 0;
    Timer t;
    t = timers.after(
        100,
        [&] {
            ++count;
            if (count == 2) {
                t.pause();
            }
        },
        3);
    steps(30);
    EXPECT_EQ(count, 2);
    t.resume();
    steps(3);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(t.active());
}

TEST_F(TimersTest, EndsWhenItsOwnerIsRemoved)
{
    auto owner = onStage();
    auto other = onStage();
    int owned = 0;
    int mine = 0;
    Timer a = timers.after(
        100, [&] { ++owned; }, 0, owner.get());
    // Removes its own owner on its first run.
    Timer b = timers.after(
        50,
        [&] {
            ++mine;
            other->removeSelf();
        },
        0, other.get());
    // Due in the same frame as b's first run, after it: removed first.
    Timer c = timers.after(
        50, [&] { ++owned; }, 1, other.get());
    steps(3);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(mine, 1);
    EXPECT_FALSE(b.active());
    EXPECT_FALSE(c.active());
    owner->removeSelf();
    EXPECT_FALSE(a.active()) << "at once, not only at the next frame";
    steps(10);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(timers.size(), 0U);
    // A removed owner gets no timer at all.
    EXPECT_FALSE(timers
                     .after(
                         10, [&] { ++owned; }, 1, owner.get())
                     .active());
}

TEST_F(TimersTest, HandleOwnsTheTimer)
{
    int count = 0;
    {
        Timer dropped = timers.after(10, [&] { ++count; });
    }
    Timer a = timers.after(10, [&] { ++count; });
    Timer b = std::move(a);
    EXPECT_FALSE(a.active());  // NOLINT(bugprone-use-after-move): moved-from is empty by contract
    EXPECT_TRUE(b.active());
    Timer c = timers.after(10, [&] { count += 100; });
    c = std::move(b);  // the timer c held is cancelled
    EXPECT_EQ(timers.size(), 1U);
    steps(2);
    EXPECT_EQ(count, 1);
}

TEST(Timers, HandleMayOutliveTheEngine)
{
    Timer t;
    {
        auto engine = std::make_unique<Engine>(EngineOptions{});
        // The callback owns a handle too: destroying it must not call back in.
        auto inner = std::make_shared<Timer>();
        t = engine->timers().after(100, [inner] {});
        *inner = engine->timers().after(100, [] {});
    }
    EXPECT_FALSE(t.active());
    t.pause();
    t.cancel();
}

}  // namespace
}  // namespace tam::engine
