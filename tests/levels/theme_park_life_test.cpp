// The theme park's life with the level's own numbers, on the shared fixture:
// the curtain that follows the moon, the children's glides, the duck game's
// rounds, rewards and toys, the coaster's track and the chaser light, and
// the faults the park once had (a stray finger re-darkening the fair, ducks
// knocked off unseen, a cheer that stole a held or gliding child).

#include <cmath>

#include "autoplay/play_core.hpp"
#include "level_life.hpp"
#include "levels/theme_park/shapes.hpp"
#include "levels/theme_park/theme_park_scene.hpp"
#include "navigation/book_button.hpp"
#include "navigation/menus/nav_exit.hpp"
#include "screen_size.hpp"

namespace tam::levels::theme_park {
namespace {

using engine::TouchPhase;

class ThemeParkLife : public test::LevelLife {
protected:
    explicit ThemeParkLife(engine::ScreenMetrics screen = {}) : LevelLife(8, "theme_park", 5, screen)
    {
        park = dynamic_cast<ThemeParkScene*>(level);
    }

    const Pieces& p() const { return park->pieces(); }
    const DuckGame& game() const { return park->game(); }
    engine::Vec2 grip(engine::Object& obj)
    {
        const auto at = autoplay::grabPoint(app.common(), obj);
        EXPECT_TRUE(at.has_value());
        return at.value_or(obj.position());
    }
    // Drags the piece so that its anchor ends near `to`.
    void place(engine::Object& obj, engine::Vec2 to, double holdMs = 600)
    {
        const engine::Vec2 from = grip(obj);
        drag(from, {to.x + from.x - obj.x, to.y + from.y - obj.y}, holdMs);
    }
    bool shown(const engine::Object* obj) const { return obj != nullptr && obj->isVisible; }
    // The opening, up to the boy standing in front of the stall.
    void open()
    {
        ASSERT_TRUE(waitFor([&] { return shown(p().moon.get()); }, 3000));
        place(*p().moon, {120, 80});
        ASSERT_TRUE(waitFor([&] { return shown(p().balloon.get()); }, 4000));
        place(*p().balloon, {300, 150});
        ASSERT_TRUE(waitFor([&] { return shown(p().girl.fig.group.get()); }, 4000));
        place(*p().girl.fig.group, {110, 300});
        ASSERT_TRUE(waitFor([&] { return shown(p().boy.fig.group.get()); }, 4000));
        place(*p().boy.fig.group, {330, 290});  // clear of where the ball comes down
    }
    // The demonstration is over and the ball is the child's.
    void toPlay()
    {
        open();
        ASSERT_TRUE(waitFor([&] { return !game().firstHandOverPending; }, 12000));
        ASSERT_TRUE(waitFor([&] { return p().ducks[0]->alpha == 1; }, 3000));
    }
    // The ball touches a duck and the round's ducks leave the box.
    void knockAll()
    {
        // Not while a glide still carries the ball aside.
        ASSERT_TRUE(waitFor([&] { return !app.common().transActive(p().ball.obj.get(), 1); }, 4000));
        auto* duck = game().roundDucks.front().get();
        p().ball.obj->setPosition(duck->x, duck->y);
        engine.step();
        engine.step();
        for (const auto& d : game().roundDucks) {
            d->y += 300;
        }
    }
    [[nodiscard]] int litStars() const
    {
        int n = 0;
        for (const auto& s : p().stars->children()) {
            n += s->alpha > 0.5F ? 1 : 0;
        }
        return n;
    }
    // Wins the current round and waits until its toy has landed.
    void winRound()
    {
        const int round = game().duckRound;
        ASSERT_TRUE(waitFor([&] { return p().ball.listener != false && p().ducks[0]->alpha == 1; }, 6000));
        knockAll();
        ASSERT_TRUE(waitFor([&] { return game().duckRound != round; }, 12000))
            << "round " << round << " hit " << game().ducksHit << " down " << game().ducksDownCount << "/"
            << game().roundDucks.size() << " listener " << p().ball.listener.value_or(true);
    }

    // The girl let go high and low near the left edge, the boy low near the
    // right: each lands wholly in view, through a whole sway of its head.
    void letGoAtTheSides()
    {
        ASSERT_TRUE(waitFor([&] { return shown(p().moon.get()); }, 3000));
        place(*p().moon, {120, 80});
        ASSERT_TRUE(waitFor([&] { return shown(p().balloon.get()); }, 4000));
        place(*p().balloon, {300, 150});
        ASSERT_TRUE(waitFor([&] { return shown(p().girl.fig.group.get()); }, 4000));
        const toolkit::Metrics& m = app.common().metrics;
        struct Case {
            const Kid* kid;
            engine::Vec2 to;
            bool high;  // let go above its standing line
        };
        // High, she glides down and in; low, she steps in where she stands; the
        // boy at the right edge, low, the same.
        const Case cases[] = {{&p().girl, {m.leftEdge + 50, 200}, true},
                              {&p().girl, {m.leftEdge + 30, 320}, false},
                              {&p().boy, {m.rightEdge - 40, 320}, false}};
        for (const Case& c : cases) {
            engine::Group& fig = *c.kid->fig.group;
            ASSERT_TRUE(waitFor([&] { return shown(&fig) && !c.kid->gliding; }, 6000));
            place(fig, c.to);
            const float letGoAt = fig.y;
            ASSERT_TRUE(waitFor([&] { return !c.kid->gliding && !c.kid->isTouched; }, 4000)) << c.to.x;
            EXPECT_EQ(fig.y, c.high ? c.kid->line : letGoAt) << c.to.x;
            // Through a whole sway of the head, the figure's widest.
            engine::Bounds b = fig.contentBounds();
            waitFor(
                [&] {
                    const engine::Bounds now = fig.contentBounds();
                    b = {std::min(b.xMin, now.xMin), std::min(b.yMin, now.yMin), std::max(b.xMax, now.xMax),
                         std::max(b.yMax, now.yMax)};
                    return false;
                },
                2000);
            EXPECT_GE(b.xMin, m.leftEdge) << c.to.x;
            EXPECT_LE(b.xMax, m.rightEdge) << c.to.x;
        }
    }

    ThemeParkScene* park = nullptr;
};

TEST_F(ThemeParkLife, TheCurtainFollowsTheMoonAndLiftsAsItRises)
{
    ASSERT_NE(park, nullptr);
    auto* curtain = p().fadeCurtain.get();
    EXPECT_FLOAT_EQ(curtain->alpha, 0.4F);
    EXPECT_FLOAT_EQ(ThemeParkScene::curtainFor(96), 0);
    EXPECT_FLOAT_EQ(ThemeParkScene::curtainFor(480), 0.4F);
    ASSERT_TRUE(waitFor([&] { return shown(p().moon.get()); }, 3000));
    auto* moon = p().moon.get();
    // Held low, the fair darkens by the moon's height; let go below the sky,
    // it falls and the curtain is back at 0.4.
    const engine::Vec2 from = grip(*moon);
    const engine::Vec2 low{150, 380};
    engine.touch(TouchPhase::began, 1, from);
    engine.step();
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10;
        engine.touch(TouchPhase::moved, 1, {from.x + (low.x - from.x) * t, from.y + (low.y - from.y) * t});
        engine.step();
    }
    engine.run(500);
    engine.touch(TouchPhase::moved, 1, low);
    engine.step();
    EXPECT_NEAR(curtain->alpha, (moon->y - 96) * 0.4F / 384, 0.02F);
    EXPECT_GT(curtain->alpha, 0.2F);
    engine.touch(TouchPhase::ended, 1, low);
    engine.step();
    ASSERT_FALSE(placed(moon));
    EXPECT_FLOAT_EQ(curtain->alpha, 0.4F);
    // Over the tent it glides up to 40, the curtain fading to 0 with it; the
    // balloon comes 3 s after the glide.
    place(*moon, {420, 250});
    ASSERT_TRUE(placed(moon));
    ASSERT_TRUE(waitFor([&] { return moon->y == 40; }, 3000));
    EXPECT_FLOAT_EQ(curtain->alpha, 0);
    engine.run(2800);
    EXPECT_FALSE(shown(p().balloon.get()));
    engine.run(400);
    EXPECT_TRUE(shown(p().balloon.get()));
    // Hung high on the left it stays put, a little below the sky's line.
    place(*moon, {120, 150});
    ASSERT_TRUE(waitFor([&] { return !app.common().transActive(moon, 1); }, 3000));
    EXPECT_GE(moon->y, 76);
    EXPECT_LE(moon->y, 95);
}

TEST_F(ThemeParkLife, AFingerLiftedOverThePlacedMoonLeavesTheFairLit)
{
    ASSERT_TRUE(waitFor([&] { return shown(p().moon.get()); }, 3000));
    place(*p().moon, {120, 80});
    ASSERT_TRUE(placed(p().moon.get()));
    ASSERT_TRUE(waitFor([&] { return p().fadeCurtain->alpha == 0; }, 3000));
    // A touch that began on the bare ground and ends over the moon.
    const engine::Vec2 over = grip(*p().moon);
    engine.touch(TouchPhase::began, 2, {60, 440});
    engine.step();
    engine.touch(TouchPhase::moved, 2, over);
    engine.step();
    engine.touch(TouchPhase::ended, 2, over);
    engine.step();
    EXPECT_FLOAT_EQ(p().fadeCurtain->alpha, 0);
}

TEST_F(ThemeParkLife, TheChildrenStandBeforeTheStallWithoutHidingIt)
{
    ASSERT_TRUE(waitFor([&] { return shown(p().moon.get()); }, 3000));
    place(*p().moon, {120, 80});
    ASSERT_TRUE(waitFor([&] { return shown(p().balloon.get()); }, 4000));
    place(*p().balloon, {300, 150});
    ASSERT_TRUE(waitFor([&] { return shown(p().girl.fig.group.get()); }, 4000));
    auto* girl = p().girl.fig.group.get();
    auto* boy = p().boy.fig.group.get();
    // Dropped high, she glides down to 287; the boy comes 2 s after she lands.
    place(*girl, {110, 200});
    ASSERT_TRUE(waitFor([&] { return girl->y == 287; }, 3000));
    EXPECT_TRUE(app.common().transActive(girl, 6));  // her head sways
    engine.run(1800);
    EXPECT_FALSE(shown(boy));
    engine.run(400);
    ASSERT_TRUE(shown(boy));
    // Dropped low in front of the box, he rises to 302 and the ducks come;
    // the demonstration kick follows 4200 ms later.
    place(*boy, {600, 360});
    ASSERT_TRUE(waitFor([&] { return boy->y == 302; }, 3000));
    EXPECT_EQ(game().roundDucks.size(), 3U);
    const engine::Vec2 ballAt = p().ball.obj->position();
    engine.run(4100);
    EXPECT_EQ(game().kickTimer.active(), true);
    engine.run(300);
    EXPECT_FALSE(game().kickTimer.active());
    EXPECT_NE(p().ball.obj->position().x, ballAt.x);
}

TEST_F(ThemeParkLife, AChildLetGoAtASideStepsWhollyIntoView)
{
    letGoAtTheSides();
}

// The same at every screen shape from 5:4 to 22:9, where the visible edges lie
// elsewhere.
class ThemeParkShapes : public ThemeParkLife, public ::testing::WithParamInterface<test::Screen> {
protected:
    ThemeParkShapes() : ThemeParkLife({.windowWidth = GetParam().w, .windowHeight = GetParam().h}) {}
};

TEST_P(ThemeParkShapes, AChildLetGoAtASideStepsWhollyIntoView)
{
    letGoAtTheSides();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ThemeParkShapes,
                         ::testing::Values(test::Screen{1280, 1024}, test::Screen{1024, 768}, test::Screen{1280, 800},
                                           test::Screen{1600, 720}, test::Screen{1920, 1080},
                                           test::Screen{2640, 1080}));

TEST_F(ThemeParkLife, TheDemonstrationKickNeverCounts)
{
    open();
    ASSERT_TRUE(waitFor([&] { return game().kickResetTimer.active(); }, 12000));
    for (const auto& d : game().roundDucks) {
        d->y += 300;  // whatever it knocks off
    }
    engine.run(1200);
    EXPECT_FALSE(game().ducksHit);
    EXPECT_EQ(litStars(), 0);
    // Then the ball is the child's, its ring pulsing, a fresh stack waiting.
    ASSERT_TRUE(waitFor([&] { return !game().firstHandOverPending; }, 6000));
    EXPECT_TRUE(app.common().objects().of(*p().ball.obj).hasTL);
    EXPECT_TRUE(waitFor([&] { return p().ball.ring->alpha > 0; }, 200));
    EXPECT_EQ(game().duckRound, 1);
}

TEST_F(ThemeParkLife, AWonRoundLightsItsStarAndSendsItsToyToTheBasket)
{
    toPlay();
    auto* lamp = p().redlight.obj.get();
    const int toy = [&] {
        for (int i = 0; i < 5; ++i) {
            if (game().giftPosition.at(static_cast<std::size_t>(i)) == 1) {
                return i;
            }
        }
        return -1;
    }();
    ASSERT_GE(toy, 0);
    knockAll();
    // Counted on the eleventh frame after the hit, rewarded on the next.
    ASSERT_TRUE(waitFor([&] { return !game().ducksHit; }, 1000));
    EXPECT_TRUE(p().redlight.isOn);
    // The lamp's first sweep starts on the last bulb, then runs from the first.
    std::vector<float> seen;
    for (int f = 0; f < 12 && p().redlight.isOn; ++f) {
        if (lamp->alpha == 1 && (seen.empty() || seen.back() != lamp->x)) {
            seen.push_back(lamp->x);
        }
        engine.step();
    }
    ASSERT_GE(seen.size(), 3U);
    EXPECT_FLOAT_EQ(seen[0], p().redlight.coordX[10]);
    EXPECT_FLOAT_EQ(seen[1], p().redlight.coordX[0]);
    EXPECT_FLOAT_EQ(seen[2], p().redlight.coordX[1]);
    ASSERT_TRUE(waitFor([&] { return game().duckRound == 2; }, 8000));
    EXPECT_EQ(litStars(), 1);
    EXPECT_FALSE(p().redlight.isOn);
    auto* t = p().gifts->child(static_cast<std::size_t>(toy));
    const engine::Vec2 at = p().gifts->localToContent(t->position());
    EXPECT_NEAR(at.x, p().basket->x - 15, 0.5F);
    EXPECT_NEAR(at.y, p().basket->y + 10, 0.5F);
    EXPECT_FLOAT_EQ(t->alpha, 1);
    EXPECT_FLOAT_EQ(p().giftBox->child(0)->alpha, 0);
}

TEST_F(ThemeParkLife, DucksKnockedOffWhileTheStackFadesInStillEndTheRound)
{
    toPlay();
    winRound();
    // Round 2 fades in with nobody listening for the ball: the child throws
    // at it anyway and every duck leaves the box before the stack is done.
    ASSERT_TRUE(waitFor([&] { return game().roundDucks.size() == 6 && p().ducks[0]->alpha > 0; }, 4000));
    ASSERT_FALSE(app.common().objects().of(*p().ball.obj).hasCL);
    for (const auto& d : game().roundDucks) {
        d->y += 300;
    }
    ASSERT_TRUE(waitFor([&] { return game().duckRound == 3; }, 12000));
    EXPECT_EQ(litStars(), 2);
}

TEST_F(ThemeParkLife, AChildTakenBeforeHerCheerStaysInTheHand)
{
    toPlay();
    auto* girl = p().girl.fig.group.get();
    knockAll();
    ASSERT_TRUE(waitFor([&] { return !game().ducksHit; }, 1000));
    ASSERT_TRUE(game().girlCheerTimer.active());
    // Grabbed before her jump begins: she stays on the finger.
    const engine::Vec2 at = grip(*girl);
    engine.touch(TouchPhase::began, 3, at);
    engine.step();
    engine.run(400);
    EXPECT_TRUE(app.common().objects().of(*girl).hasTL);
    EXPECT_TRUE(app.common().objects().of(*girl).isFocus);
    engine.touch(TouchPhase::ended, 3, at);
    engine.step();
    EXPECT_FALSE(p().girl.isTouched);
    ASSERT_TRUE(waitFor([&] { return game().duckRound == 2 && !app.common().transActive(girl, 1); }, 8000));
    // The next reward she cheers as usual.
    const float standing = girl->y;
    ASSERT_TRUE(waitFor([&] { return p().ball.listener == true; }, 6000));
    knockAll();
    EXPECT_TRUE(waitFor([&] { return girl->y < standing - 20; }, 2000));
    ASSERT_TRUE(waitFor([&] { return game().duckRound == 3; }, 12000));
    EXPECT_FLOAT_EQ(girl->y, standing);
    EXPECT_TRUE(app.common().objects().of(*girl).hasTL);
}

TEST_F(ThemeParkLife, AChildGlidingAtTheRewardLandsAndSettles)
{
    toPlay();
    auto* boy = p().boy.fig.group.get();
    ASSERT_TRUE(waitFor([&] { return !app.common().transActive(boy, 1); }, 3000));
    // Dropped high just as the round is won: he is on his way down at the reward.
    place(*boy, {330, 120}, 200);
    knockAll();
    ASSERT_TRUE(waitFor([&] { return !game().ducksHit; }, 1000));
    ASSERT_TRUE(waitFor([&] { return boy->y == 275; }, 3000));
    engine.run(500);
    EXPECT_FLOAT_EQ(boy->y, 275);
    EXPECT_TRUE(app.common().transActive(boy, 6));  // his landing steps ran
    EXPECT_TRUE(app.common().objects().of(*boy).hasTL);
}

TEST_F(ThemeParkLife, TheFifthToyCompletesAndTheGameGoesOnWithoutToys)
{
    toPlay();
    for (int round = 1; round <= 4; ++round) {
        winRound();
        EXPECT_FALSE(level->completedOnce());
    }
    winRound();
    EXPECT_TRUE(level->completedOnce());
    EXPECT_TRUE(game().giftsComplete);
    EXPECT_EQ(game().duckRound, 1);
    // Round 6 stacks round 1's three ducks again and gives praise, no toy.
    ASSERT_TRUE(waitFor([&] { return p().ball.listener != false && game().roundDucks.size() == 3; }, 8000));
    std::vector<engine::Vec2> toys;
    for (const auto& t : p().gifts->children()) {
        toys.push_back(t->position());
    }
    knockAll();
    ASSERT_TRUE(waitFor([&] { return game().duckRound == 2; }, 8000));
    EXPECT_FALSE(p().redlight.isOn);
    for (std::size_t i = 0; i < toys.size(); ++i) {
        EXPECT_EQ(p().gifts->child(i)->position().x, toys[i].x);
    }
    EXPECT_EQ(litStars(), 5);
}

TEST_F(ThemeParkLife, TheFifthToyLandingUnderTheExitDialogStillCompletes)
{
    toPlay();
    for (int round = 1; round <= 4; ++round) {
        winRound();
    }
    ASSERT_TRUE(waitFor([&] { return p().ball.listener != false && p().ducks[0]->alpha == 1; }, 6000));
    knockAll();
    ASSERT_TRUE(waitFor([&] { return p().redlight.isOn; }, 1000));
    // The child asks to leave while the last gift is on its way.
    engine.key(engine::Key::back);
    ASSERT_TRUE(waitFor([&] { return engine.scenes().current() == "navExitLevel"; }, 3000));
    ASSERT_TRUE(waitFor([&] { return level->completedOnce(); }, 8000));
    EXPECT_TRUE(app.navigation().getLevelCompleted(8));
    // Back in the park (the cloud says no), the book button waits.
    auto* dialog = dynamic_cast<navigation::NavExit*>(engine.scenes().get("navExitLevel"));
    ASSERT_NE(dialog, nullptr);
    engine.run(1500);
    const auto b = dialog->cloud()->contentBounds();
    tap({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    ASSERT_TRUE(waitFor([&] { return engine.scenes().current() == "theme_park"; }, 3000));
    engine.run(2000);
    EXPECT_TRUE(app.navigation().bookButton()->group().isVisible);
    EXPECT_EQ(game().duckRound, 1);
}

TEST_F(ThemeParkLife, TheCoasterRidesItsTrackOnlyWhileTheParkIsShown)
{
    // A cycle is 302 frames: car 1 rides 202 of them, car 2 the same 29 later.
    ASSERT_EQ(coast1().size(), 302U);
    for (std::size_t i = 29; i < 231; ++i) {
        EXPECT_EQ(coast2()[i].x, coast1()[i - 29].x);
        EXPECT_EQ(coast2()[i].rotation, coast1()[i - 29].rotation);
    }
    const std::pair<int, TrackPoint> telling[] = {
        {1, {-70, 222, -16}},    {36, {44, 199, 0}},     {60, {159, 279, 53}}, {91, {414, 262, -90}},
        {114, {342, 205, -180}}, {115, {339, 205, 179}}, {139, {359, 369, 1}}, {202, {848, 349, 0}}};
    for (const auto& [n, at] : telling) {
        const TrackPoint& t = coast1().at(static_cast<std::size_t>(n - 1));
        EXPECT_EQ(t.x, at.x) << n;
        EXPECT_EQ(t.y, at.y) << n;
        EXPECT_EQ(t.rotation, at.rotation) << n;
    }
    for (std::size_t i = 1; i < 202; ++i) {
        const auto& a = coast1()[i - 1];
        const auto& b = coast1()[i];
        const float step = std::hypot(b.x - a.x, b.y - a.y);
        EXPECT_GE(step, 1) << i;
        EXPECT_LE(step, 31) << i;
    }
    // Placed at its pixel of the picture, whatever the picture's scale.
    const int frame = park->coasterFrame();
    const TrackPoint& expect = coast1().at(static_cast<std::size_t>((frame + 300) % 302));
    auto* back = p().background.get();
    const engine::Vec2 car = back->localToContent(p().coaster1->position());
    const engine::Vec2 pixel = back->localToContent({expect.x - 400, expect.y - 404});
    EXPECT_NEAR(car.x, pixel.x, 0.5F);
    EXPECT_NEAR(car.y, pixel.y, 0.5F);
    // Under the exit dialog the cars wait where they are.
    engine.key(engine::Key::back);
    ASSERT_TRUE(waitFor([&] { return engine.scenes().current() == "navExitLevel"; }, 3000));
    engine.run(1000);
    const int hidden = park->coasterFrame();
    engine.run(1000);
    EXPECT_EQ(park->coasterFrame(), hidden);
}

}  // namespace
}  // namespace tam::levels::theme_park
