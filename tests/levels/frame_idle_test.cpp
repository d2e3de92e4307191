// The idle sounds of the level frame, on the beach and the stepped clock:
// the first 8000 ms after every show, then 5000 to 8000 ms after a sound
// that played, or 2000 ms after a pick that could not play; none while the
// level is hidden, none from a piece that is held.

#include <algorithm>
#include <set>
#include <vector>

#include "autoplay/level_player.hpp"
#include "autoplay/play_core.hpp"
#include "beach_life_test.hpp"

namespace tam::levels::beach::test {

namespace {

constexpr double frameMs = 1000.0 / 30;

struct Firing {
    double at = 0;    // when the pending timer went off
    double next = 0;  // the delay it armed
    int started = 0;  // sounds that began in that frame
};

}  // namespace

class FrameIdle : public BeachLife {
protected:
    // Steps until `ms` have passed, noting each time the idle timer fired.
    std::vector<Firing> watch(double ms)
    {
        std::vector<Firing> out;
        const double end = engine.now() + ms;
        double due = scene->idleDueAt();
        while (engine.now() < end) {
            const std::size_t plays = engine.audio().history().size();
            engine.step();
            if (scene->idleDueAt() != due) {
                const double at = engine.now();
                EXPECT_NEAR(at, due, frameMs + 0.5) << "fired late or early";
                const auto& h = engine.audio().history();
                out.push_back({.at = at,
                               .next = scene->idleDueAt() - at,
                               .started = static_cast<int>(h.size() - std::min(h.size(), plays))});
                due = scene->idleDueAt();
            }
        }
        return out;
    }
};

TEST_F(FrameIdle, FirstAfter8sThenRandomAfterASoundOr2sAfterAMiss)
{
    ASSERT_NE(scene, nullptr);
    EXPECT_NEAR(scene->idleDueAt() - shownAt, 8000, frameMs);
    // Nothing is placed yet: only the sea may play, one pick in six.
    const auto firings = watch(90000);
    ASSERT_GE(firings.size(), 10U);
    EXPECT_NEAR(firings.front().at - shownAt, 8000, frameMs + 0.5);
    std::set<double> delays;
    int played = 0;
    int missed = 0;
    for (const Firing& f : firings) {
        if (f.started > 0) {
            ++played;
            EXPECT_EQ(f.started, 1);
            EXPECT_GE(f.next, 5000);
            EXPECT_LE(f.next, 8000);
            delays.insert(f.next);
        } else {
            ++missed;
            EXPECT_NEAR(f.next, 2000, 1e-6);
        }
    }
    EXPECT_GE(played, 2);
    EXPECT_GT(missed, played);  // five entries of six are still hidden
    EXPECT_GE(delays.size(), 2U) << "the later delays are random";
}

TEST_F(FrameIdle, StopsWhileHiddenAndStartsAgainWith8sAtEachShow)
{
    engine.run(3000);
    ASSERT_TRUE(openExitDialog());
    EXPECT_FALSE(scene->idlePending());
    const std::size_t plays = engine.audio().history().size();
    engine.run(20000);
    EXPECT_FALSE(scene->idlePending());
    EXPECT_EQ(engine.audio().history().size(), plays) << "a level under its dialog stays quiet";
    // Back in: the chain starts over from the first delay, not where it was.
    app.navigation().onResumeLevel();
    ASSERT_TRUE(waitFor([&] { return scene->idlePending(); }, 3000));
    const double back = engine.now();
    EXPECT_NEAR(scene->idleDueAt() - back, 8000, frameMs);
    const auto firings = watch(12000);
    ASSERT_FALSE(firings.empty());
    EXPECT_NEAR(firings.front().at - back, 8000, frameMs + 0.5);
}

TEST_F(FrameIdle, GoesOnAfterTheCompletionButNeverFromAHeldPiece)
{
    const auto report = autoplay::levelPlayer("beach")->finish(app, {.seed = 7, .stopAtFinishedLevel = true});
    ASSERT_TRUE(report.completed);
    ASSERT_TRUE(scene->idlePending());
    auto* crab = p().crab.get();
    const auto crabSounds = fields(crab)->sounds;
    // Placed, the crab takes its turn among the others.
    bool crabPlayed = false;
    const double end = engine.now() + 90000;
    while (engine.now() < end && !crabPlayed) {
        engine.step();
        crabPlayed = app.sounds().soundPlaying(*crabSounds, 1);
    }
    EXPECT_TRUE(crabPlayed);
    engine.run(3000);  // its sound ends
    // Held, it never does, while the chain runs on. The finger takes what
    // lies on top there: the crab, or a child standing in front of it.
    const auto grab = autoplay::grabPoint(app.common(), *crab);
    ASSERT_TRUE(grab.has_value());
    const engine::Vec2 grip = *grab;
    engine.touch(engine::TouchPhase::began, 1, grip);
    engine.step();
    engine::Object* held = nullptr;
    const std::vector<engine::Object*> candidates{crab, p().girl.fig.get(), p().boy.fig.get()};
    for (engine::Object* piece : candidates) {
        held = fields(piece)->isFocus ? piece : held;
    }
    ASSERT_NE(held, nullptr);
    const auto heldSounds = fields(held)->sounds;
    auto heldPlaying = [&] {
        bool any = false;
        for (int n = 1; n <= 4; ++n) {
            any = any || app.sounds().soundPlaying(*heldSounds, n);
        }
        return any;
    };
    int firings = 0;
    double due = scene->idleDueAt();
    for (int i = 0; i < 30 * 60; ++i) {
        engine.touch(engine::TouchPhase::moved, 1, {grip.x + static_cast<float>(i % 2), grip.y});
        engine.step();
        ASSERT_FALSE(heldPlaying()) << "at " << i;
        if (scene->idleDueAt() != due) {
            ++firings;
            due = scene->idleDueAt();
        }
    }
    EXPECT_GE(firings, 7);
    engine.touch(engine::TouchPhase::ended, 1, grip);
    engine.step();
}

}  // namespace tam::levels::beach::test
