// Each playground piece's life after its drop, through real touches: the sky
// that follows the sun, the trunk and its crown, the bird, the dog's slide,
// the slide's queue, the swing's release rules and the level's goal.

#include "playground_life_test.hpp"

#include <cmath>

#include "autoplay/play_core.hpp"

namespace tam::levels::playground::test {

namespace {

using engine::TouchPhase;
using engine::Vec2;

float upright(float rotation)
{
    return std::remainder(rotation, 360.0F);
}

Vec2 lerp(Vec2 a, Vec2 b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

TEST_F(PlaygroundLife, SkyFollowsTheSunByItsHeightAndItsRegionsKeepTheirGaps)
{
    ASSERT_NE(scene, nullptr);
    playUntil("sun");
    ASSERT_FALSE(HasFatalFailure());
    auto* sun = p().sun.group.get();
    auto* sky = p().sky.get();
    EXPECT_FLOAT_EQ(sky->alpha, 0.4F);
    struct Release {
        Vec2 at;
        bool placed = false;
        float alpha = 0;  // of the sky after the release
    };
    // Full at y 100 and above, dimmest (0.5) at 318.33 and below: half-way
    // is 0.75. (Clear of the slide, which lies over the sun once it is
    // placed, and of where the clouds come down.) The trunk's sides at build, 321.5 and 398.5, and the next
    // region 1 unit on, leave gaps where the sun is not placed.
    const Release releases[] = {{{420, 209.17F}, true, 0.75F}, {{420, 80}, true, 1},      {{322, 150}, false, 0.5F},
                                {{399, 150}, false, 0.5F},     {{360, 150}, true, 0.88F}, {{250, 360}, false, 0.5F}};
    bool moved = false;
    for (const Release& r : releases) {
        const Vec2 from = sun->position();
        engine.touch(TouchPhase::began, 1, from);
        engine.step();
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10;
            engine.touch(TouchPhase::moved, 1, lerp(from, r.at, t));
            engine.step();
            if (!moved) {
                moved = true;
                EXPECT_GE(sky->alpha, 0.5F);  // the first move already reads the sun's height
            }
        }
        engine.run(1200);
        ASSERT_NEAR(sun->x, r.at.x, 0.4F) << r.at.x;
        ASSERT_NEAR(sun->y, r.at.y, 0.8F) << r.at.y;
        engine.touch(TouchPhase::ended, 1, r.at);
        engine.step();
        EXPECT_EQ(placed(sun), r.placed) << r.at.x << ", " << r.at.y;
        EXPECT_NEAR(sky->alpha, r.alpha, 0.01) << r.at.x << ", " << r.at.y;
        EXPECT_EQ(p().sun.glow->isVisible, r.placed);
        if (r.placed) {
            // Behind the hills and the tree, just in front of the sky.
            EXPECT_EQ(scene->view().indexOf(*sun), scene->view().indexOf(*sky) + 1);
        }
        engine.run(500);
    }
}

TEST_F(PlaygroundLife, TrunkFadesInOnceBothCloudsAreUpAndTheCrownDocksUpright)
{
    ASSERT_NE(scene, nullptr);
    playUntil("cloud");
    ASSERT_FALSE(HasFatalFailure());
    auto* tree = p().tree.get();
    auto* cloud1 = p().cloud1.get();
    auto* cloud2 = p().cloud2.get();
    dragPieceTo(*cloud1, {200, 90});
    engine.run(500);
    dragPieceTo(*cloud1, {250, 120});  // the same cloud, placed twice
    ASSERT_TRUE(placed(cloud1));
    engine.run(1500);
    EXPECT_EQ(tree->alpha, 0);
    // The second cloud speaks as the first, with no sounds of its own.
    EXPECT_EQ(fields(cloud2)->sounds->cloneSound.lock(), fields(cloud1)->sounds);
    dragPieceTo(*cloud2, {560, 90});
    ASSERT_TRUE(placed(cloud2));
    engine.run(900);
    EXPECT_GT(tree->alpha, 0.7F);
    EXPECT_LT(tree->alpha, 1);
    engine.run(200);
    EXPECT_EQ(tree->alpha, 1);

    // The crown, let go tilted anywhere over the trunk, docks at its top.
    playUntil("leaf");
    ASSERT_FALSE(HasFatalFailure());
    auto* leaf = p().leaf.get();
    const Vec2 from = leaf->position();
    engine.touch(TouchPhase::began, 1, from);
    engine.step();
    for (int i = 1; i <= 10; ++i) {
        engine.touch(TouchPhase::moved, 1, lerp(from, {460, 480}, static_cast<float>(i) / 10));
        engine.step();
    }
    engine.run(900);
    leaf->rotation = 137;
    engine.touch(TouchPhase::ended, 1, {460, 480});
    engine.step();
    ASSERT_TRUE(placed(leaf));
    EXPECT_EQ(leaf->parent(), tree);
    engine.run(2500);
    const Vec2 docked = leaf->localToContent({0, 0});
    EXPECT_NEAR(docked.x, 360, 0.01);
    EXPECT_NEAR(docked.y, 161, 0.01);
    EXPECT_NEAR(upright(leaf->rotation), 0, 0.01);
}

TEST_F(PlaygroundLife, BirdSpreadsItsWingsWhileHeldAndFlapsOncePlaced)
{
    ASSERT_NE(scene, nullptr);
    playUntil("bird");
    ASSERT_FALSE(HasFatalFailure());
    auto* bird = p().bird.get();
    EXPECT_EQ(bird->frame(), 1);
    EXPECT_FALSE(bird->isPlaying());
    dragPieceTo(*bird, {300, 330});  // below the sky's region: it falls
    EXPECT_FALSE(placed(bird));
    EXPECT_EQ(bird->frame(), 2);
    EXPECT_FALSE(bird->isPlaying());
    engine.run(500);
    EXPECT_EQ(bird->frame(), 2);
    dragPieceTo(*bird, {300, 120});
    ASSERT_TRUE(placed(bird));
    EXPECT_TRUE(bird->isPlaying());
    // Behind the slide, flying to the left.
    EXPECT_EQ(scene->view().indexOf(*bird) + 1, scene->view().indexOf(*p().slideBack));
    const float x = bird->x;
    engine.run(1000);
    EXPECT_LT(bird->x, x - 50);
}

TEST_F(PlaygroundLife, DogSettlesOnTheGroundAndSlidesDownItsScriptedPath)
{
    ASSERT_NE(scene, nullptr);
    playUntil("dog");
    ASSERT_FALSE(HasFatalFailure());
    auto* dog = p().dog.fig.group.get();
    // Let go high in the ground region, it walks down to y 360 at 22 units
    // per 100 ms, and then its head and tail move.
    dragPieceTo(*dog, {450, 320});
    ASSERT_TRUE(placed(dog));
    const float from = dog->y;
    ASSERT_LT(from, 359);
    const double ms = (360 - from) / 22 * 100;
    engine.run(ms - 100);
    EXPECT_LT(dog->y, 360);
    engine.run(200);
    EXPECT_EQ(dog->y, 360);
    EXPECT_TRUE(app.common().transActive(*dog, 3));
    EXPECT_TRUE(app.common().transActive(*dog, 5));

    // On the slide it climbs to the top; a leftward move there sends it down.
    dragPieceTo(*dog, {650, 250});
    ASSERT_TRUE(waitFor([&] { return p().dog.slidePhase == SlidePhase::top; }, 4000));
    EXPECT_EQ(dog->position(), PlaygroundScene::dogSlideTop);
    engine.touch(TouchPhase::began, 1, dog->position());
    engine.step();
    engine.touch(TouchPhase::moved, 1, {dog->x - 5, dog->y});
    engine.step();
    ASSERT_EQ(p().dog.slidePhase, SlidePhase::sliding);
    const double start = engine.now();
    engine.touch(TouchPhase::ended, 1, {dog->x - 5, dog->y});
    struct Leg {
        double at = 0;  // ms after the swipe
        Vec2 to;
        float rotation = 0;
    };
    const Leg legs[] = {{180, {625, 190}, -25}, {1180, {500, 320}, -35}, {2180, {390, 340}, -9}, {3180, {375, 380}, 0}};
    for (const Leg& leg : legs) {
        ASSERT_TRUE(waitFor(
            [&] {
                return std::abs(dog->x - leg.to.x) < 0.5F && std::abs(dog->y - leg.to.y) < 0.5F &&
                       std::abs(dog->rotation - leg.rotation) < 0.5F;
            },
            1500))
            << leg.at;
        EXPECT_NEAR(engine.now() - start, leg.at, 70) << leg.at;
    }
    engine.run(400);
    EXPECT_EQ(p().dog.slidePhase, SlidePhase::none);
    EXPECT_EQ(dog->rotation, 0);
    EXPECT_EQ(dog->position(), (Vec2{375, 380}));
}

TEST_F(PlaygroundLife, BoySlidesDownOnTwoLeftwardMovesAndRestsOnTheFoot)
{
    ASSERT_NE(scene, nullptr);
    playUntil("boy");
    ASSERT_FALSE(HasFatalFailure());
    const Kid& boy = p().boy;
    ASSERT_TRUE(climbToTop(boy));
    EXPECT_EQ(boy.fig->alpha, 0);
    auto* seated = boy.slideFig.get();
    // A press and a single move only sets where the swipe starts.
    swipeLeft(*seated, {0, -60}, 1);
    engine.run(500);
    EXPECT_EQ(boy.slidePhase, SlidePhase::top);
    EXPECT_FALSE(p().slideUsed);
    swipeLeft(*seated, {0, -60}, 2);
    EXPECT_EQ(boy.slidePhase, SlidePhase::sliding);
    EXPECT_TRUE(p().slideUsed);
    EXPECT_TRUE(boy.playedAtLeastOnce);
    // Down the smooth chute, held on the foot: at rest it reads exactly zero.
    ASSERT_TRUE(waitFor([&] { return boy.slidePhase == SlidePhase::bottom; }, 8000));
    EXPECT_EQ(seated->body()->linearVelocity(), (Vec2{}));
    const Vec2 foot = p().slideFront->localToContent({-140.5F, 78});
    EXPECT_NEAR(seated->x, foot.x, 60);
    EXPECT_LT(seated->x, p().slideFront->x - 100);
    // Another swipe there and he steps off, standing, pushed to the left.
    swipeLeft(*seated, {0, -60}, 2);
    EXPECT_EQ(boy.slidePhase, SlidePhase::none);
    EXPECT_TRUE(boy.fig->body()->isActive());
    engine.run(1000);
    EXPECT_EQ(boy.fig->alpha, 1);
    EXPECT_EQ(seated->alpha, 0);
}

TEST_F(PlaygroundLife, SlideQueueMakesRoomForWhoeverClimbs)
{
    ASSERT_NE(scene, nullptr);
    playUntil("girl");
    ASSERT_FALSE(HasFatalFailure());
    const Kid& boy = p().boy;
    const Kid& girl = p().girl;
    // The boy was left climbing the slide; he waits at the top.
    ASSERT_TRUE(waitFor([&] { return boy.slidePhase == SlidePhase::top; }, 5000));
    // The girl let go on the slide (climbing counts) pushes him down, which
    // counts as his slide.
    dragPieceTo(*girl.fig, {700, 250});
    EXPECT_EQ(boy.slidePhase, SlidePhase::sliding);
    EXPECT_TRUE(p().slideUsed);
    EXPECT_TRUE(boy.playedAtLeastOnce);
    // At the bottom he steps off as soon as she has any slide phase.
    ASSERT_TRUE(waitFor([&] { return boy.slidePhase == SlidePhase::none; }, 8000));
    ASSERT_TRUE(waitFor([&] { return girl.slidePhase == SlidePhase::top; }, 5000));

    // The dog and the boy climbing at once: she steps off at the top
    // without sliding.
    ASSERT_TRUE(waitFor([&] { return boy.fig->alpha == 1 && p().dog.fig.group->alpha == 1; }, 3000));
    engine.run(2000);
    const auto dogGrip = autoplay::grabPoint(app.common(), *p().dog.fig.group);
    const auto boyGrip = autoplay::grabPoint(app.common(), *boy.fig);
    ASSERT_TRUE(dogGrip && boyGrip);
    const Vec2 dogTo{dogGrip->x + 640 - p().dog.fig.group->x, dogGrip->y + 250 - p().dog.fig.group->y};
    const Vec2 boyTo{boyGrip->x + 690 - boy.fig->x, boyGrip->y + 240 - boy.fig->y};
    engine.touch(TouchPhase::began, 1, *dogGrip);
    engine.touch(TouchPhase::began, 2, *boyGrip);
    engine.step();
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10;
        engine.touch(TouchPhase::moved, 1, lerp(*dogGrip, dogTo, t));
        engine.touch(TouchPhase::moved, 2, lerp(*boyGrip, boyTo, t));
        engine.step();
    }
    engine.run(900);
    engine.touch(TouchPhase::ended, 1, dogTo);
    engine.touch(TouchPhase::ended, 2, boyTo);
    engine.step();
    ASSERT_EQ(p().dog.slidePhase, SlidePhase::climbing);
    ASSERT_EQ(boy.slidePhase, SlidePhase::climbing);
    EXPECT_EQ(girl.slidePhase, SlidePhase::none);
    EXPECT_FALSE(girl.playedAtLeastOnce);
}

// A child grabbed on its way to the seat gets out of the swing's way: the
// swing is free again, and the other child's sitting later leaves it alone.
TEST_F(PlaygroundLife, ChildGrabbedOnItsWayToTheSeatLetsTheSwingGo)
{
    ASSERT_NE(scene, nullptr);
    playUntil("girl");
    ASSERT_FALSE(HasFatalFailure());
    const Kid& girl = p().girl;
    const Kid& boy = p().boy;
    ASSERT_TRUE(waitFor([&] { return boy.slidePhase == SlidePhase::top; }, 5000));
    dragPieceTo(*girl.fig, {40, 240});
    ASSERT_TRUE(girl.isOnSwing);
    EXPECT_FLOAT_EQ(p().pivot->lowerLimit(), -1);
    EXPECT_FLOAT_EQ(p().pivot->upperLimit(), 1);
    // Taken on her way and put on the slide, she climbs it.
    engine.run(150);
    ASSERT_FALSE(girl.seatWeld);
    dragPieceTo(*girl.fig, {700, 250});
    EXPECT_FALSE(girl.isOnSwing);
    EXPECT_FLOAT_EQ(p().pivot->lowerLimit(), -70);
    EXPECT_FLOAT_EQ(p().pivot->upperLimit(), 70);
    // Her climb pushed the boy down; he steps off at the bottom.
    ASSERT_TRUE(waitFor([&] { return girl.slidePhase == SlidePhase::top; }, 5000));
    ASSERT_TRUE(waitFor([&] { return boy.slidePhase == SlidePhase::none && boy.fig->alpha == 1; }, 8000));
    engine.run(1500);
    // The boy sits on the swing; she stays at the top of the slide, drawn once.
    ASSERT_TRUE(sitOnSwing(boy));
    engine.run(1000);
    EXPECT_EQ(girl.slidePhase, SlidePhase::top);
    EXPECT_EQ(girl.fig->alpha, 0);
    EXPECT_GT(girl.fig->x, 600);
}

TEST_F(PlaygroundLife, SwingReleaseIsAFlickASwingOrADismount)
{
    ASSERT_NE(scene, nullptr);
    playUntil("girl");
    ASSERT_FALSE(HasFatalFailure());
    const Kid& girl = p().girl;
    ASSERT_TRUE(sitOnSwing(girl));
    auto* fig = girl.swingFig.get();
    auto press = [&](Vec2 at) {
        engine.touch(TouchPhase::began, 1, at);
        engine.step();
    };
    auto release = [&](Vec2 at) {
        engine.touch(TouchPhase::moved, 1, at);
        engine.step();
        engine.touch(TouchPhase::ended, 1, at);
        engine.step();
    };
    // Downward and 25 units aside is no flick; 24 aside is, and she gets
    // off without it counting as a swing.
    const Vec2 at = fig->position();
    press(at);
    release({at.x + 25, at.y + 20});
    EXPECT_TRUE(girl.isOnSwing);
    // Pressed where the legs of the frame are not over her.
    auto calm = [&] { return waitFor([&] { return std::abs(scene->swingAngle()) < 4; }, 15000); };
    ASSERT_TRUE(calm());
    const Vec2 again = fig->position();
    press(again);
    release({again.x - 24, again.y + 20});
    EXPECT_FALSE(girl.isOnSwing);
    EXPECT_FALSE(p().swingUsed);
    engine.run(1500);

    // Pulled to the right past 8 degrees and let go: a swing; past -60 she
    // also gets off, to the right.
    ASSERT_TRUE(sitOnSwing(girl));
    for (const float beyond : {-15.0F, -61.0F}) {
        ASSERT_TRUE(calm());
        ASSERT_TRUE(pullSwingPast(girl, beyond)) << beyond;
        EXPECT_TRUE(p().swingUsed);
        EXPECT_TRUE(girl.playedAtLeastOnce);
        EXPECT_EQ(girl.isOnSwing, beyond > -60) << beyond;
    }
    engine.run(1500);
    EXPECT_EQ(girl.fig->alpha, 1);
}

TEST_F(PlaygroundLife, SlideAndSwingByBothChildrenCompleteTheLevelOnce)
{
    ASSERT_NE(scene, nullptr);
    playUntil("girl");
    ASSERT_FALSE(HasFatalFailure());
    const Kid& boy = p().boy;
    const Kid& girl = p().girl;
    // The boy slides and then swings: both used, yet only he has played.
    ASSERT_TRUE(waitFor([&] { return boy.slidePhase == SlidePhase::top; }, 5000));
    swipeLeft(*boy.slideFig, {0, -60}, 2);
    ASSERT_TRUE(waitFor([&] { return boy.slidePhase == SlidePhase::bottom; }, 8000));
    swipeLeft(*boy.slideFig, {0, -60}, 2);
    engine.run(1500);
    ASSERT_TRUE(sitOnSwing(boy));
    ASSERT_TRUE(pullSwingPast(boy, -15));
    EXPECT_TRUE(p().slideUsed);
    EXPECT_TRUE(p().swingUsed);
    EXPECT_FALSE(scene->completedOnce());
    // The girl's first slide completes it.
    ASSERT_TRUE(climbToTop(girl));
    swipeLeft(*girl.slideFig, {0, -60}, 2);
    EXPECT_TRUE(scene->completedOnce());
    EXPECT_TRUE(app.store().getLevelCompleted(10));
    const int counted = app.store().reviewCounter();
    // A later swing is no second completion.
    engine.run(2000);
    ASSERT_TRUE(pullSwingPast(boy, -15));
    engine.run(500);
    EXPECT_EQ(app.store().reviewCounter(), counted);
}

// The rings hang from half a ring above the pivot down to the seat's top
// edge, in the level and in the swing's photo (the book's page: its own
// test); the last ring does not lie over the seat.
TEST_F(PlaygroundLife, TheChainEndsWhereTheSeatBegins)
{
    ASSERT_NE(scene, nullptr);
    auto photo = playgrSwingPhoto({.common = &app.common(), .imgDir = app.common().folders.imgDir});
    const struct {
        const char* where;
        const engine::Object* chain;
        const engine::Object* seat;
    } swings[] = {{"level", p().chain.get(), p().seat.get()}, {"photo", photo->child(1), photo->child(0)}};
    for (const auto& s : swings) {
        ASSERT_NE(s.chain, nullptr) << s.where;
        ASSERT_NE(s.seat, nullptr) << s.where;
        expectChainEndsAtSeat(*s.chain, *s.seat, s.where);
    }
}

}  // namespace tam::levels::playground::test
