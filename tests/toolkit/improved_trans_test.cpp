/*
 * Runs tweens on test rectangles against the engine clock and checks the values, callbacks and
 * warnings that result. improved.to returns a ref to a record, and pausing, resuming and
 * cancelling go through that ref. The record goes away when its tween completes, is cancelled or
 * finds its object removed, after which the ref has no effect. Several expected values depend on
 * the frame length of 100/3 ms.
 */
#include "toolkit/improved_trans.hpp"

#include "anim_fixture.hpp"

namespace tam::toolkit {
namespace {

using PausableTweens = AnimTest;

// 600 of 1100 ms is 6/11 of the time, the low point between two bounces, where the curve's squared
// term is 0 and its constant 0.75 remains.
TEST_F(PausableTweens, OutBounceFrom0To100Over1100MsIs75At600)
{
    auto& r = rect();
    improved.to(r, {.y = 100, .transition = "outBounce", .time = 1100});
    run(600);
    EXPECT_NEAR(r.y, 75, 1e-3);
    run(500);
    EXPECT_FLOAT_EQ(r.y, 100);
    EXPECT_EQ(improved.size(), 0U);
}

TEST_F(PausableTweens, StartValuesAreTakenAtTheCallAndTheDelayHolds)
{
    auto& r = rect();
    r.x = 10;
    bool started = false;
    improved.to(r, {.x = 250, .transition = "outBounce", .time = 600, .delay = 1000, .onStart = [&](engine::Object&) {
                        started = true;
                    }});
    run(500);
    r.x = 80;  // moved during the delay
    run(500);
    EXPECT_FALSE(started);
    EXPECT_FLOAT_EQ(r.x, 80);
    // Using up the 1000 ms of delay does not yet start the tween. The next frame does, and it
    // already counts 100/3 ms of the 600.
    engine.step();
    EXPECT_TRUE(started);
    // The first step starts from the x at the call, not from 80.
    EXPECT_NEAR(r.x, engine::ease(engine::Ease::outBounce, 100.0 / 3, 600, 10, 240), 1e-3);
    EXPECT_LT(r.x, 80);
    run(600);
    EXPECT_FLOAT_EQ(r.x, 250);
}

TEST_F(PausableTweens, APausedTweenKeepsItsPlaceAndEndsThatMuchLater)
{
    auto& r = rect();
    bool done = false;
    const auto rec = improved.to(r, {.x = 100, .time = 1000, .onComplete = [&](engine::Object&) { done = true; }});
    run(500);
    improved.pause(rec);
    EXPECT_FALSE(improved.isActive(rec));
    const float x = r.x;
    run(2000);
    EXPECT_FLOAT_EQ(r.x, x);
    improved.resume(rec);
    // 500 ms before the pause and 400 after it make 900 of 1000, so the 2000 ms in between do not
    // count.
    run(400);
    EXPECT_FALSE(done);
    run(100);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(r.x, 100);
}

TEST_F(PausableTweens, UnknownOrMissingEasingRunsLinearAndTimeDefaultsTo500)
{
    for (const std::string name : {"", "wobble", "outInQuad", "linear"}) {
        auto& r = rect();
        improved.to(r, {.x = 100, .transition = name});
        run(300);
        // 300 of the default 500 ms on a straight line gives 0.6 * 100 = 60, so this checks the
        // easing and the duration together.
        EXPECT_NEAR(r.x, 60, 1e-3) << name;
        run(200);
        EXPECT_FLOAT_EQ(r.x, 100) << name;
    }
    EXPECT_EQ(ImprovedTrans::easingByName("outElastic"), engine::Ease::outElastic);
    EXPECT_EQ(ImprovedTrans::easingByName("continuousLoop"), engine::Ease::linear);
}

TEST_F(PausableTweens, ElasticToTheStartValueKeepsIt)
{
    auto& r = rect();
    r.rotation = 30;
    // The rotation goes from 30 to 30, a change of 0, and a curve that divided by the change would
    // yield NaN. The 30 frames below last 1000 ms, so they also cover the end at 900.
    improved.to(r, {.x = 40, .rotation = 30, .transition = "outElastic", .time = 900});
    for (int i = 0; i < 30; ++i) {
        engine.step();
        EXPECT_FLOAT_EQ(r.rotation, 30);
    }
    EXPECT_FLOAT_EQ(r.x, 40);
}

TEST_F(PausableTweens, DeltaValuesAreChangesAndTheEndIsExact)
{
    auto& r = rect();
    r.setPosition(10, 20);
    r.xScale = 2;
    // Added to the values at the call: x 10 + 5, y 20 - 20, xScale 2 + 1, alpha 1 - 0.5. outBack
    // overshoots before it settles, so the end values are worth checking exactly.
    improved.to(r,
                {.x = 5, .y = -20, .xScale = 1, .alpha = -0.5F, .delta = true, .transition = "outBack", .time = 300});
    run(300);
    EXPECT_FLOAT_EQ(r.x, 15);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.xScale, 3);
    EXPECT_FLOAT_EQ(r.alpha, 0.5F);
}

TEST_F(PausableTweens, OnFracFiresOnceAtItsFractionOrAtTheEnd)
{
    struct Case {
        double fraction;
        double firedAt;  // ms
    };
    // A fraction of 0 fires on the first frame, not inside the call; a fraction of 1 fires at the
    // end.
    const Case cases[] = {{0.5, 500}, {0, 100.0 / 3}, {1, 1000}};
    for (const Case& c : cases) {
        auto& r = rect();
        const double start = engine.now();
        std::vector<double> fired;
        improved.to(r, {.x = 100, .time = 1000, .onFrac = TweenFrac{c.fraction, [&](engine::Object&) {
                                                                        fired.push_back(engine.now() - start);
                                                                    }}});
        run(1100);
        ASSERT_EQ(fired.size(), 1U) << c.fraction;
        EXPECT_NEAR(fired[0], c.firedAt, 1e-6) << c.fraction;
    }
}

TEST_F(PausableTweens, ARemovedObjectWarnsOnceAndNeverCompletes)
{
    auto& r = rect();
    bool done = false;
    improved.to(r, {.x = 100, .time = 300, .onComplete = [&](engine::Object&) { done = true; }});
    run(100);
    r.removeSelf();
    run(500);
    EXPECT_EQ(warnings, std::vector<std::string>{ImprovedTrans::missingWarning});
    EXPECT_FALSE(done);
    EXPECT_EQ(improved.size(), 0U);
    EXPECT_TRUE(lines.empty());  // not through the debug printer
}

TEST_F(PausableTweens, APausedTweenDoesNotEvenTestForRemoval)
{
    auto& r = rect();
    const auto rec = improved.to(r, {.x = 100});
    improved.pause(rec);
    r.removeSelf();
    run(500);
    EXPECT_TRUE(warnings.empty());
    // A removed object is noticed when a running tween is updated, so the warning comes after the
    // resume.
    improved.resume(rec);
    run(100);
    EXPECT_EQ(warnings.size(), 1U);
}

TEST_F(PausableTweens, CancelStopsWithoutCallbacksAndIgnoresWhatIsNotRunning)
{
    auto& r = rect();
    bool done = false;
    const auto rec = improved.to(r, {.x = 100, .time = 300, .onComplete = [&](engine::Object&) { done = true; }});
    run(100);
    improved.cancel(rec);
    const float x = r.x;
    run(500);
    EXPECT_FALSE(done);
    EXPECT_FLOAT_EQ(r.x, x);
    improved.cancel(rec);  // finished
    improved.cancel({});   // nothing
    improved.pause(rec);
    EXPECT_FALSE(improved.isRunning(rec));
    // A ref to an ended record never reaches the record that reuses its place.
    const auto next = improved.to(r, {.x = 0, .time = 300});
    improved.cancel(rec);
    EXPECT_TRUE(improved.isRunning(next));
}

TEST_F(PausableTweens, AllAtOnce)
{
    std::vector<TweenRecordRef> recs;
    for (int i = 0; i < 3; ++i) {
        recs.push_back(improved.to(rect(), {.x = 100, .time = 300}));
    }
    improved.pauseAll();
    for (const auto rec : recs) {
        EXPECT_FALSE(improved.isActive(rec));
    }
    improved.resumeAll();
    EXPECT_TRUE(improved.isActive(recs[1]));
    improved.cancelAll();
    EXPECT_EQ(improved.size(), 0U);
    for (const auto rec : recs) {
        EXPECT_FALSE(improved.isRunning(rec));
    }
}

TEST_F(PausableTweens, CallbacksMayStartAndCancelTweens)
{
    auto& r = rect();
    // Declared before the call because the callbacks capture them by reference. self is filled
    // when to returns, ahead of the frame that runs onComplete.
    TweenRecordRef other;
    int completions = 0;
    TweenRecordRef self;
    self = improved.to(r, {.x = 50,
                           .time = 100,
                           .onStart = [&](engine::Object& o) { other = improved.to(o, {.y = 10, .time = 100}); },
                           .onComplete =
                               [&](engine::Object& o) {
                                   ++completions;
                                   improved.cancel(self);  // its own record, while completing
                                   improved.to(o, {.rotation = 90, .time = 100});
                               }});
    // x ends at 100 ms, y, started on the first frame, at about 133, and rotation, started as x
    // ends, at about 200.
    run(300);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(r.x, 50);
    EXPECT_FLOAT_EQ(r.y, 10);
    EXPECT_FLOAT_EQ(r.rotation, 90);
    EXPECT_FALSE(improved.isRunning(other));
}

}  // namespace
}  // namespace tam::toolkit
