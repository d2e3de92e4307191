// The cost of a frame grows with the number of running tweens and timers;
// starting and stopping one does not.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/engine.hpp"

namespace tam::engine {
namespace {

constexpr double forEver = 1e12;  // ms: nothing ends while we measure

// The load that the tween benchmarks share: one group of n rects, each with a running tween. rects
// is declared after engine, so the handles are released before the engine goes.
struct Crowd {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineOptions{});
    std::vector<std::shared_ptr<Rect>> rects;

    explicit Crowd(std::int64_t n)
    {
        auto group = engine->newGroup();
        engine->stage().insert(group);
        for (std::int64_t i = 0; i < n; ++i) {
            auto r = engine->newRect(10, 10);
            group->insert(r);
            engine->tweens().to(*r, {.x = 500, .y = 300, .alpha = 0.5F, .time = forEver, .ease = Ease::inOutQuad});
            rects.push_back(std::move(r));
        }
        engine->step();  // the tweens count from the next frame on
    }
};

// Steps only the tweens, on a crowd built before the timed loop.
void tweensStep(benchmark::State& state)
{
    Crowd crowd(state.range(0));
    for (auto _ : state) {
        crowd.engine->tweens().step();
    }
    state.SetComplexityN(state.range(0));
}
// Runs with 100, 1000 and 10000 tweens and fits the times to a straight line in n, for which the
// loop's SetComplexityN() is needed.
BENCHMARK(tweensStep)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

// The whole frame, display tree walk included.
void engineFrame(benchmark::State& state)
{
    Crowd crowd(state.range(0));
    for (auto _ : state) {
        crowd.engine->step();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(engineFrame)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

void tweenStartCancel(benchmark::State& state)
{
    Crowd crowd(state.range(0));
    // Needs a crowd of at least one; both registered sizes give it.
    Rect& r = *crowd.rects.front();
    Tweens& tweens = crowd.engine->tweens();
    for (auto _ : state) {
        // The rect already has an endless tween on x, so this one starts beside a running tween of
        // the same target. It is cancelled before any step.
        const TweenRef ref = tweens.to(r, {.x = 1, .rotation = 90, .time = 300, .ease = Ease::outBack});
        tweens.cancel(ref);
    }
}
// Two far apart sizes and no fit: the two times should be close if the crowd does not matter.
BENCHMARK(tweenStartCancel)->Arg(100)->Arg(10000);

void timersStep(benchmark::State& state)
{
    Engine engine{{}};
    std::vector<std::shared_ptr<Rect>> owners;
    std::vector<Timer> timers;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        owners.push_back(engine.newRect(1, 1));
        engine.stage().insert(owners.back());
        // Each timer gets its own rect as owner, passed as a raw pointer; owners keeps those rects
        // alive while the timers are stepped.
        timers.push_back(engine.timers().after(
            forEver, [] {}, 1, owners.back().get()));
    }
    for (auto _ : state) {
        engine.timers().step();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(timersStep)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

void timerStartCancel(benchmark::State& state)
{
    Engine engine{{}};
    std::vector<Timer> timers;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        // The waiting timers differ in delay. With 100 of them the delays are 100 to 199 ms, so
        // the timed 250 ms one is due last; with 10000 they reach 10099 ms and it falls among
        // them.
        timers.push_back(engine.timers().after(100.0 + static_cast<double>(i), [] {}));
    }
    int fired = 0;
    for (auto _ : state) {
        Timer t = engine.timers().after(250, [&fired] { ++fired; });
        t.cancel();
    }
    // Nothing steps the engine here, so no timer fires; this keeps the counter and its callback
    // from being optimised away.
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(timerStartCancel)->Arg(100)->Arg(10000);

}  // namespace
}  // namespace tam::engine
