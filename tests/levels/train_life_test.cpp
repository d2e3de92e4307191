// The train's own rules with the numbers of its story: wagons that couple
// at 404, 261 and 117 and close up when one is lifted, a traffic light whose
// pole shows whenever its head does, rides that end 7 s after the tap that
// started them, and sails that take a touch within 90 of their hub.

#include "train_life_test.hpp"

namespace tam::levels::train::test {
namespace {

struct TrainRules : TrainLife {
    // Picks the piece up and moves it by the offset, still held.
    engine::Vec2 lift(engine::Object& piece, engine::Vec2 by)
    {
        const auto grip = gripOn(piece);
        EXPECT_TRUE(grip.has_value());
        const engine::Vec2 from = grip.value_or(engine::Vec2{});
        pressAndMove(from, {from.x + by.x, from.y + by.y});
        return {from.x + by.x, from.y + by.y};
    }
    bool coupled(int n, float x)
    {
        const Wagon& w = scene->wagon(n);
        return w.inPlace && w.finalX && *w.finalX == x && std::abs(w.fig.group->x - x) < 0.01F;
    }
};

TEST_F(TrainRules, WagonsCoupleInTheirDropOrderAndCloseUpWhenOneIsLifted)
{
    playUntil("girl");
    ASSERT_TRUE(waitFor([&] { return coupled(1, 404) && coupled(2, 261) && coupled(3, 117); }, 3000));
    EXPECT_EQ(scene->slotWagon(1), scene->wagon(1).fig.group.get());
    // Slot 3 to slot 1 read from below: wagon 3, 2, 1, the locomotive.
    EXPECT_LT(index(scene->wagon(3).fig.group.get()), index(scene->wagon(2).fig.group.get()));
    EXPECT_LT(index(scene->wagon(2).fig.group.get()), index(scene->wagon(1).fig.group.get()));
    EXPECT_EQ(index(scene->wagon(1).fig.group.get()) + 1, index(scene->locomotive()));

    // Lifted and barely moved, the first wagon leaves the others where they are.
    engine::Vec2 at = lift(*scene->wagon(1).fig.group, {0, -8});
    engine.run(1500);
    EXPECT_TRUE(coupled(2, 261));
    EXPECT_TRUE(coupled(3, 117));
    letGo(at);
    EXPECT_TRUE(waitFor([&] { return coupled(1, 404); }, 3000));

    // Moved more than 10 units, the wagons behind it close up; dropped on the
    // rails again, it couples last.
    at = lift(*scene->wagon(1).fig.group, {0, -40});
    EXPECT_TRUE(waitFor([&] { return coupled(2, 404) && coupled(3, 261); }, 3000));
    letGo(at);
    EXPECT_TRUE(waitFor([&] { return coupled(1, 117); }, 4000));
    EXPECT_EQ(scene->slotWagon(3), scene->wagon(1).fig.group.get());
}

TEST_F(TrainRules, ASeatIsOfferedByAPlacedWagonThatCarriesNobody)
{
    playUntil("boy");
    Passenger& girl = scene->rider(Rider::girl);
    Passenger& boy = scene->rider(Rider::boy);
    ASSERT_EQ(girl.vagon, &scene->wagon(1));
    auto seat = [&](Passenger& p, int n) -> const toolkit::ValidRegion& {
        return fields(p.group.get())->valRegs->at(n - 1);
    };
    auto live = [&](Passenger& p, int n) { return seat(p, n).groupToInsert.get() == scene->wagon(n).fig.group.get(); };
    EXPECT_FALSE(live(boy, 1));  // the girl's
    EXPECT_TRUE(live(boy, 2));
    EXPECT_TRUE(live(boy, 3));
    // The children's seat box, in the wagon's own coordinates.
    EXPECT_EQ(seat(boy, 2).x1, 22);
    EXPECT_EQ(seat(boy, 2).x2, 145);
    EXPECT_EQ(seat(boy, 2).y1, -160);
    EXPECT_EQ(seat(boy, 2).y2, 50);

    // Lifted, the girl frees her seat at once, and takes it again when let
    // go over it; set down on the grass, she glides down to her line.
    const engine::Vec2 at = lift(*girl.group, {0, -20});
    EXPECT_TRUE(live(boy, 1));
    letGo(at);
    EXPECT_EQ(girl.vagon, &scene->wagon(1));
    EXPECT_FALSE(live(boy, 1));
    engine.run(1000);
    dragPiece(*girl.group, {600, 405});
    EXPECT_EQ(girl.vagon, nullptr);
    EXPECT_TRUE(waitFor([&] { return girl.group->y == 415; }, 2000));  // her grass line
    EXPECT_TRUE(placed(girl.group.get()));

    // A lifted wagon offers no seat; dropped off the rails it offers none
    // until it is placed again.
    const engine::Vec2 up = lift(*scene->wagon(2).fig.group, {0, -200});
    EXPECT_FALSE(live(boy, 2));
    letGo(up);
    engine.run(1000);
    EXPECT_FALSE(live(boy, 2));
}

TEST_F(TrainRules, APoleStillHiddenFadesInWhenTheHeadShows)
{
    // The girl rides in the first wagon, and is thrown off with it before
    // the boy is placed.
    playUntil("boy");
    Passenger& girl = scene->rider(Rider::girl);
    ASSERT_EQ(girl.vagon, &scene->wagon(1));
    engine::Group& wagon = *scene->wagon(1).fig.group;
    const engine::Vec2 at = lift(wagon, {0, -200});
    letGo(at);
    engine.run(300);
    EXPECT_EQ(girl.vagon, nullptr);
    EXPECT_FALSE(placed(girl.group.get()));
    placeDue();  // the boy on the grass: the children are not both placed
    engine.run(1000);
    EXPECT_EQ(scene->pole()->alpha, 0);

    // The wagon dropped on the rails again moves the order on to the head.
    engine.run(2000);
    dragPiece(wagon, {250, 330});
    ASSERT_TRUE(waitFor([&] { return head() == "light" && due("light") != nullptr; }, 4000));
    EXPECT_TRUE(waitFor([&] { return scene->pole()->alpha == 1; }, 500));

    // And the head docks on a pole that shows.
    placeDue();
    engine.run(1000);
    EXPECT_EQ(scene->light().top.group->parent(), scene->pole());
    EXPECT_EQ(scene->pole()->alpha, 1);
}

TEST_F(TrainRules, ARideEndsSevenSecondsAfterTheTapThatStartedItWhateverTheTapsBetween)
{
    playUntil("light");
    placeDue();
    engine.run(1000);
    const Light& light = scene->light();
    ASSERT_TRUE(light.top.red->isVisible);

    const double started = engine.now();
    tapLight();
    EXPECT_TRUE(light.top.green->isVisible);
    EXPECT_FALSE(light.top.red->isVisible);
    EXPECT_TRUE(scene->locomotive()->isVisible);
    tapLight();  // below speed 0.2: the light only speaks
    EXPECT_EQ(scene->drive().machine().state(), DriveState::accel);
    engine.run(1000);
    tapLight();  // at full speed: it stops
    EXPECT_EQ(scene->drive().machine().state(), DriveState::decel);
    engine.run(300);
    tapLight();  // and starts again, without a second timer
    EXPECT_EQ(scene->drive().startedManually(), 2);
    ASSERT_TRUE(waitFor([&] { return head() == "dog"; }, 7000));
    EXPECT_NEAR(engine.now() - started, TrainScene::autoStopDelay, 50);

    // The dog is due: the stopped train waits for it.
    waitFor([&] { return scene->drive().machine().state() == DriveState::stop; }, 3000);
    tapLight();
    EXPECT_EQ(scene->drive().machine().state(), DriveState::stop);
    engine.run(1500);
    placeDue();
    EXPECT_TRUE(scene->drive().glowLit());  // the placed dog invites the next ride
    tapLight();
    EXPECT_EQ(scene->drive().machine().state(), DriveState::accel);
}

// A touch at an offset from the hub, on screen, with the sails turned to an
// angle: within 90 it takes them, beyond it does not.
struct HubTouch {
    float rotation;
    engine::Vec2 offset;
    bool takes;
};

TEST_F(TrainRules, TheSailsTakeATouchWithinNinetyOfTheHubAndSpinFromTheirDrop)
{
    playUntil("light");
    placeDue();
    engine.run(1000);
    for (int ride = 0; ride < 3; ++ride) {
        rideAndPlace();
    }
    // The windmill stands left of the girl and of the tree, which has come
    // round to the right: nothing lies over the upper half of its sails.
    tapLight();
    ASSERT_TRUE(waitFor([&] { return head() == "windmill" && due("windmill") != nullptr; }, 7500));
    waitFor([&] { return scene->drive().machine().state() == DriveState::stop; }, 3000);
    engine.run(1500);
    dragPiece(*due("windmill"), {230, 300});
    ASSERT_TRUE(waitFor([&] { return due("elikas") != nullptr; }, 6000));
    engine.run(1500);  // they fall and lie still, over every other piece
    engine::Object& sails = *scene->sails();
    auto at = [&](const HubTouch& c) {
        const engine::Vec2 hub = sails.localToContent({0, 0});
        return engine::Vec2{hub.x + c.offset.x, hub.y + c.offset.y};
    };

    // Loose on the ground, a drag starts only within the circle, at any angle.
    const HubTouch loose[] = {
        {0, {0, -88}, true},     {30, {-62, -62}, true},
        {60, {62, -62}, true},   {0, {80, -80}, false},  // the corner of the upright square, 113 out
        {45, {0, -100}, false},                          // inside the turned square
        {45, {-60, -80}, false},                         // outside it, inside its box
        {20, {-95, 0}, false},
    };
    for (const HubTouch& c : loose) {
        SCOPED_TRACE(::testing::Message() << c.rotation << "° at " << c.offset.x << ", " << c.offset.y);
        sails.rotation = c.rotation;
        const engine::Vec2 p = at(c);
        ASSERT_EQ(listenerAt(p), &sails);
        engine.touch(engine::TouchPhase::began, 1, p);
        engine.step();
        EXPECT_EQ(fields(&sails)->isFocus, c.takes);
        letGo(p);
        engine.run(1000);
        ASSERT_FALSE(placed(&sails));
    }

    // Dropped 75 above the hub's place, they glide down to it; a tap on the
    // way speaks at once and spins them as they are pinned.
    dragPiece(sails, scene->windmill()->localToContent({0, -290}));
    ASSERT_TRUE(placed(&sails));
    ASSERT_FALSE(scene->sailsPinned());
    const auto gliding = onHub();
    ASSERT_TRUE(gliding.has_value());
    tap(*gliding);
    ASSERT_FALSE(scene->sailsPinned());
    EXPECT_TRUE(app.sounds().soundPlaying(*fields(&sails)->sounds, 2));
    ASSERT_TRUE(waitFor([&] { return scene->sailsPinned(); }, 3000));
    engine::Body* body = sails.body();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->angularVelocity(), 250);  // 50 and the tap's spin

    // Pinned, a tap within the circle spins them; one beyond it passes on.
    for (const HubTouch& c : {HubTouch{0, {0, -88}, true}, HubTouch{45, {0, -100}, false}}) {
        SCOPED_TRACE(::testing::Message() << c.rotation << "° at " << c.offset.x << ", " << c.offset.y);
        ASSERT_TRUE(waitFor([&] { return body->angularVelocity() < 200; }, 8000));
        sails.rotation = c.rotation;
        const engine::Vec2 p = at(c);
        ASSERT_EQ(listenerAt(p), &sails);
        const float before = body->angularVelocity();
        tap(p);
        EXPECT_EQ(body->angularVelocity() - before > 250, c.takes) << body->angularVelocity() << " from " << before;
    }
}

}  // namespace
}  // namespace tam::levels::train::test
