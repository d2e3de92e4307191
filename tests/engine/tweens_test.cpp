/*
 * Steps a real engine frame by frame and compares properties, callbacks and the number of live
 * tweens with worked-out values. Nothing moves until step() is called, and a frame is 1000 / 30
 * ms, so 100 ms is three frames in the expected numbers. The fixture owns the engine and puts
 * small rectangles on its stage, because an object tween needs a target that something holds.
 * Callbacks write to locals of the test by reference, and the test reads them after the steps that
 * should have run them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"

namespace tam::engine {
namespace {

class TweensTest : public ::testing::Test {
public:
    Engine engine{{}};
    // Refers into engine, so it has to be declared after it.
    Tweens& tweens = engine.tweens();

    std::int64_t frame() const { return engine.clock().frame(); }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine.step();
        }
    }
    // The stage holds a reference beside the returned one, so a test may drop its own pointer and
    // the object lives on until it is removed.
    std::shared_ptr<Rect> onStage(float x = 0)
    {
        auto r = engine.newRect(10, 10);
        r->x = x;
        engine.stage().insert(r);
        return r;
    }
};

// Frames are counted from the call: 50 ms needs two frames of 33.3 ms, a delay of 100 plus a time
// of 100 needs six, and a time of 0 still takes one.
TEST_F(TweensTest, EndsExactlyOnTargetInTheFrameItsTimeIsReached)
{
    struct Row {
        double time;
        double delay;
        Ease curve;
        std::int64_t endFrame;
    };
    const Row table[] = {
        {100, 0, Ease::linear, 3},  {0, 0, Ease::linear, 1},       {50, 0, Ease::linear, 2},
        {500, 0, Ease::linear, 15}, {100, 100, Ease::linear, 6},   {100, 10, Ease::linear, 4},
        {300, 0, Ease::outBack, 9}, {300, 0, Ease::outElastic, 9}, {300, 0, Ease::inOutBounce, 9},
    };
    for (const auto& row : table) {
        auto r = onStage(0);
        const std::int64_t start = frame();
        std::int64_t completedAt = -1;
        // The callback refers to variables of this loop pass, which works because the tween has to
        // end before the pass does.
        tweens.to(*r,
                  {.x = 250.3F, .time = row.time, .delay = row.delay, .ease = row.curve, .onComplete = [&](Object& o) {
                       completedAt = frame() - start;
                       EXPECT_EQ(&o, r.get());
                   }});
        EXPECT_EQ(completedAt, -1) << "never inside the call that made it";
        // Stops one frame short of the end. A row with endFrame 1 takes no step here.
        steps(static_cast<int>(row.endFrame) - 1);
        EXPECT_NE(r->x, 250.3F) << row.time << " ms after " << row.delay;
        steps(1);
        EXPECT_EQ(completedAt, row.endFrame) << row.time << " ms after " << row.delay;
        // Compared without a tolerance: the last frame has to leave the target itself, whatever
        // rounding the curve brings.
        EXPECT_EQ(r->x, 250.3F);
    }
    EXPECT_EQ(tweens.size(), 0U);
}

TEST_F(TweensTest, DefaultsToHalfASecondLinear)
{
    auto r = onStage(0);
    tweens.to(*r, {.x = 100, .alpha = 0});
    steps(6);  // 200 ms
    // 200 of 500 ms is 0.4 of the way, so x is at 40 and alpha has gone from 1 to 0.6.
    EXPECT_NEAR(r->x, 40, 1e-4);
    EXPECT_NEAR(r->alpha, 0.6, 1e-6);
    steps(9);
    EXPECT_EQ(r->x, 100);
    EXPECT_EQ(r->alpha, 0);
}

TEST_F(TweensTest, FollowsItsCurve)
{
    auto r = onStage(10);
    tweens.to(*r, {.y = 100, .rotation = -90, .time = 300, .ease = Ease::outQuad});
    steps(3);  // a third of the way
    // Taken from ease() itself, so the test pins how a tween applies its curve and not the curve's
    // formula.
    const double k = ease(Ease::outQuad, 1.0 / 3);
    EXPECT_NEAR(r->y, 100 * k, 1e-4);
    EXPECT_NEAR(r->rotation, -90 * k, 1e-4);
}

TEST_F(TweensTest, ReadsItsStartValuesWhenTheDelayHasPassed)
{
    auto r = onStage(0);
    std::vector<std::string> events;
    tweens.to(*r, {.x = 100, .time = 100, .delay = 100, .onStart = [&](Object& o) {
                       events.push_back("start at " + std::to_string(frame()));
                       o.y = 7;
                   }});
    steps(2);
    EXPECT_TRUE(events.empty());
    r->x = 50;  // moved during the delay
    steps(1);
    EXPECT_EQ(events, std::vector<std::string>{"start at 3"});
    EXPECT_FLOAT_EQ(r->x, 50);
    steps(1);
    // One frame of three after the start, counted from the 50 read in frame 3. With a start value
    // of 0, read in the call, this would be 33.3 instead of 66.7.
    EXPECT_NEAR(r->x, 50 + 50.0 / 3, 1e-4);
    steps(2);
    EXPECT_EQ(r->x, 100);
    EXPECT_EQ(events.size(), 1U);
}

TEST_F(TweensTest, FromStartsAtTheValuesGivenAndReturns)
{
    auto r = onStage(100);
    r->xScale = 2;
    // The object's own values are the goal: x runs from 0 to 100 and xScale from 0.5 to 2, so one
    // frame of three gives 33.3 and 1.
    tweens.from(*r, {.x = 0, .xScale = 0.5F, .alpha = 0, .time = 100, .delay = 100});
    steps(2);  // in the delay nothing moves
    EXPECT_EQ(r->x, 100);
    EXPECT_EQ(r->alpha, 1);
    steps(1);  // the delay has passed: it jumps to the values given
    EXPECT_EQ(r->x, 0);
    EXPECT_EQ(r->alpha, 0);
    steps(1);
    EXPECT_NEAR(r->x, 100.0 / 3, 1e-4);
    EXPECT_NEAR(r->xScale, 0.5 + 1.5 / 3, 1e-6);
    steps(2);
    EXPECT_EQ(r->x, 100);
    EXPECT_EQ(r->xScale, 2);
    EXPECT_EQ(r->alpha, 1);
}

TEST_F(TweensTest, DeltaIsRelativeToTheStart)
{
    auto r = onStage(5);
    r->rotation = 30;
    // With delta the numbers are added to the current ones: 5 + 10 = 15 and 30 - 45 = -15.
    tweens.to(*r, {.x = 10, .rotation = -45, .time = 100, .delta = true});
    auto s = onStage(5);
    // Starts at 5 + 10 = 15 and returns to 5, so one frame of three gives 11.67.
    tweens.from(*s, {.x = 10, .time = 100, .delta = true});
    steps(1);
    EXPECT_NEAR(s->x, 15 - 10.0 / 3, 1e-4);
    steps(2);
    EXPECT_EQ(r->x, 15);
    EXPECT_EQ(r->rotation, -15);
    EXPECT_EQ(s->x, 5);
}

TEST_F(TweensTest, SizeAndLoopingCurves)
{
    auto r = onStage(0);
    tweens.to(*r, {.width = 40, .height = 5, .time = 100});
    auto s = onStage(3);
    // This curve is at its far end at half time, so the last frame has to follow it back to 3.
    // Writing the target 13 at the end would be wrong here.
    tweens.to(*s, {.x = 13, .time = 200, .ease = Ease::continuousLoop});
    steps(3);
    EXPECT_EQ(r->width(), 40);
    EXPECT_EQ(r->height(), 5);
    EXPECT_NEAR(s->x, 13, 1e-4);  // half way through: at the far end
    steps(3);
    EXPECT_EQ(s->x, 3) << "a loop curve comes back to where it began";
}

TEST_F(TweensTest, CancelInsideAnotherCompletionStopsItEvenInTheSameFrame)
{
    auto a = onStage(0);
    auto b = onStage(0);
    auto c = onStage(0);
    std::string events;
    // Captured by reference below and assigned before the first step, which is the earliest the
    // callback can run.
    TweenRef refB;
    TweenRef refC;
    tweens.to(*a, {.x = 10, .time = 100, .onComplete = [&](Object&) {
                       events += 'A';
                       tweens.cancel(refB);  // ends in this same frame, later in the list
                       tweens.cancel(refC);
                   }});
    refB = tweens.to(*b, {.x = 10,
                          .time = 100,
                          .onComplete = [&](Object&) { events += 'B'; },
                          .onCancel = [&](Object&) { events += 'b'; }});
    refC = tweens.to(*c, {.x = 10,
                          .time = 1000,
                          .onComplete = [&](Object&) { events += 'C'; },
                          .onCancel = [&](Object&) { events += 'c'; }});
    // Forty frames are 1333 ms, more than c's 1000, so a cancel without effect would show as a
    // 'C'.
    steps(40);
    EXPECT_EQ(events, "Abc");
    // b had moved for two frames of three when a's completion cancelled it in the third.
    EXPECT_NEAR(b->x, 20.0 / 3, 1e-4) << "left where it was";
    EXPECT_FALSE(tweens.isRunning(refB));
    tweens.cancel(refB);  // stale: nothing happens
    EXPECT_EQ(events, "Abc");
    EXPECT_EQ(tweens.size(), 0U);
}

TEST_F(TweensTest, RemovingTheObjectEndsItsTweensSilently)
{
    auto r = onStage(0);
    int calls = 0;
    const TweenRef ref = tweens.to(
        *r, {.x = 100, .time = 300, .onComplete = [&](Object&) { ++calls; }, .onCancel = [&](Object&) { ++calls; }});
    const TweenRef owned = tweens.value(r.get(), 0, 1, {.time = 300, .onComplete = [&] { ++calls; }}, [&](double) {});
    steps(2);
    EXPECT_TRUE(tweens.isRunning(ref));
    // r still holds the object afterwards, so it is the removal that ends the tweens and not
    // destruction.
    r->removeSelf();
    EXPECT_FALSE(tweens.isRunning(ref));
    EXPECT_FALSE(tweens.isRunning(owned));
    tweens.cancel(ref);
    steps(20);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.size(), 0U);
    // The freed slot serves a new tween; the old ref must not reach it.
    auto s = onStage(0);
    const TweenRef next = tweens.to(*s, {.x = 1});
    tweens.cancel(ref);
    tweens.pause(ref);
    EXPECT_TRUE(tweens.isRunning(next));
    EXPECT_FALSE(tweens.isPaused(next));
    // Nothing to tween: removed, or held by nobody.
    EXPECT_FALSE(tweens.to(*r, {.x = 1}));
    Rect loose(1, 1);
    EXPECT_FALSE(tweens.to(loose, {.x = 1}));
}

TEST_F(TweensTest, MovingTheObjectToAnotherParentKeepsItsTween)
{
    auto r = onStage(0);
    auto group = engine.newGroup();
    engine.stage().insert(group);
    bool done = false;
    const TweenRef ref = tweens.to(*r, {.x = 30, .time = 100, .onComplete = [&](Object&) { done = true; }});
    steps(1);
    group->insert(r);
    EXPECT_TRUE(tweens.isRunning(ref));
    steps(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(r->x, 30);
}

TEST_F(TweensTest, CallbacksMayRemoveTheirObject)
{
    auto r = onStage(0);
    Group& parent = engine.stage();
    int made = 0;
    // With a time of 0, start and completion come in one frame. onStart adds a tween while the
    // tweens are being updated, and onComplete then removes the object of both; neither may leave
    // a tween behind.
    tweens.to(*r, {.x = 5,
                   .time = 0,
                   .onStart = [&](Object& o) { tweens.to(o, {.y = 3, .time = 0}); },
                   .onComplete =
                       [&](Object& o) {
                           o.removeSelf();
                           o.alpha = 0.5F;  // still safe to touch inside the callback
                           ++made;
                       }});
    const std::size_t before = parent.numChildren();
    // From here removeSelf() drops the stage's reference, the last one the test knows of, so the
    // object must be kept alive until the callback returns.
    r.reset();  // only the stage holds it now
    steps(3);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(parent.numChildren(), before - 1);
    EXPECT_EQ(tweens.size(), 0U);
}

TEST_F(TweensTest, PauseHoldsItsPlace)
{
    auto a = onStage(0);
    auto b = onStage(0);
    const TweenRef ra = tweens.to(*a, {.x = 100, .time = 100});
    const TweenRef rb = tweens.to(*b, {.x = 100, .time = 100, .delay = 100});
    steps(1);
    tweens.pause(ra);
    tweens.pause(rb);  // in its delay
    EXPECT_TRUE(tweens.isPaused(ra));
    EXPECT_TRUE(tweens.isRunning(ra));
    steps(10);
    EXPECT_NEAR(a->x, 100.0 / 3, 1e-4);
    tweens.resume(ra);
    tweens.resume(rb);
    // Each had used one frame before the pause. Two more complete a's time and b's delay, so the
    // ten paused frames counted for neither.
    steps(2);
    EXPECT_EQ(a->x, 100);
    EXPECT_FALSE(tweens.isRunning(ra));
    EXPECT_EQ(b->x, 0);  // its delay has just passed
    tweens.pauseAll();
    steps(5);
    EXPECT_EQ(b->x, 0);
    tweens.resumeAll();
    steps(3);
    EXPECT_EQ(b->x, 100);
    EXPECT_FALSE(tweens.isRunning(rb));
}

TEST_F(TweensTest, CancelAllEndsEveryTweenOfOneObject)
{
    auto r = onStage(0);
    auto other = onStage(0);
    int cancels = 0;
    const auto counted = [&](Object&) { ++cancels; };
    tweens.to(*r, {.x = 100, .onCancel = counted});
    // Still in its delay when cancelled, yet its onCancel is expected too.
    tweens.to(*r, {.alpha = 0, .delay = 200, .onCancel = counted});
    tweens.value(r.get(), 0, 1, {.onCancel = [&] { ++cancels; }}, [](double) {});
    const TweenRef kept = tweens.to(*other, {.x = 100});
    steps(1);
    tweens.cancelAll(*r);
    EXPECT_EQ(cancels, 3);
    EXPECT_EQ(tweens.size(), 1U);
    EXPECT_TRUE(tweens.isRunning(kept));
    steps(15);
    EXPECT_EQ(other->x, 100);
    EXPECT_NEAR(r->x, 100.0 / 15, 1e-4);
}

TEST_F(TweensTest, ValueTweens)
{
    std::vector<double> seen;
    bool done = false;
    // Without an owner it simply runs for its time; three frames hand out 13.33, 16.67 and 20.
    tweens.value(nullptr, 10, 20, {.time = 100, .onComplete = [&] { done = true; }},
                 [&](double v) { seen.push_back(v); });
    // One that cancels itself from its own callback.
    TweenRef selfish;
    int applied = 0;
    // Cancels the tween while its own function is running. Completion would add 100, so a count of
    // 1 shows that neither a second call nor onComplete followed.
    selfish = tweens.value(nullptr, 0, 1, {.time = 100, .onComplete = [&] { applied += 100; }}, [&](double) {
        ++applied;
        tweens.cancel(selfish);
    });
    steps(3);
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_NEAR(seen[0], 10 + 10.0 / 3, 1e-9);
    EXPECT_EQ(seen[2], 20);
    EXPECT_TRUE(done);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(tweens.size(), 0U);
}

TEST_F(TweensTest, TweenStartedByATimerCountsFromThatFrame)
{
    auto r = onStage(0);
    std::int64_t endFrame = 0;
    // The timer fires in frame 3 and the tween takes the three frames after it. If frame 3 counted
    // as its first, it would end in frame 5.
    Timer t = engine.timers().after(
        100, [&] { tweens.to(*r, {.x = 1, .time = 100, .onComplete = [&](Object&) { endFrame = frame(); }}); });
    steps(10);
    EXPECT_EQ(endFrame, 6);
}

TEST_F(TweensTest, ManyStartsAndCancelsLeaveNothingBehind)
{
    auto r = onStage(0);
    std::vector<TweenRef> refs;
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 40; ++i) {
            refs.push_back(tweens.to(*r, {.x = static_cast<float>(i), .time = 10.0 * i}));
        }
        // Cancels 20 of the 40. The others last up to 390 ms, twelve frames, so tweens of several
        // rounds overlap and end in mixed order.
        for (std::size_t i = 0; i < refs.size(); i += 2) {
            tweens.cancel(refs[i]);
        }
        refs.clear();
        steps(1);
    }
    steps(20);
    EXPECT_EQ(tweens.size(), 0U);
}

}  // namespace
}  // namespace tam::engine
