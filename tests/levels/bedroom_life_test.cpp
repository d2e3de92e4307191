// The bedroom's life, with its own numbers: toys on the shelves, the rail and
// the floor; the children in their beds; the night with its tidy-up, dreams
// and alarm, and the morning that completes the level.

#include "bedroom_life_test.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "levels/frame/screen_fit.hpp"
#include "navigation/back_button.hpp"
#include "screen_size.hpp"

namespace tam::levels::bedroom::test {

namespace {

using engine::TouchPhase;
using engine::Vec2;

constexpr float shelfRest = 25.5F;  // the foot of a toy's box above the shelf's bottom edge

}  // namespace

// At 4:3, where the girl's shelf leaves the open jack room under the top of
// the screen.
class SquareBedroom : public BedroomLife {
protected:
    SquareBedroom() : BedroomLife(1, {.windowWidth = 1024, .windowHeight = 768}) {}
};

TEST_F(SquareBedroom, ShelvesTakeTwoToysTheRailTheTrainAndTheFloorTheRest)
{
    // The train on the rail, the jack alone on the girl's shelf, the bear and
    // the doll on the boy's, the horn refused there, the crocodile refused by
    // the half-full girl's shelf; each of the refused falls and is then put
    // on the floor. The duck is first let fall outside its regions.
    bool hornRefused = false;
    bool crocRefused = false;
    bool duckFell = false;
    playUntil("boy", [&](const std::string& name) -> Vec2 {
        const auto& m = app.common().metrics;
        if (name == "train") {
            return {560, m.botEdge - 80};
        }
        if (name == "clown") {
            return {690, 90};
        }
        if (name == "bear" || name == "doll") {
            return {name == "bear" ? 60.0F : 180.0F, 80};
        }
        if (name == "horn" && !hornRefused) {
            hornRefused = true;
            return {120, 80};
        }
        if (name == "croc" && !crocRefused) {
            crocRefused = true;
            return {690, 90};
        }
        if (name == "duck" && !duckFell) {
            duckFell = true;
            return {400, 60};
        }
        return {400, 380};
    });
    const auto& m = app.common().metrics;
    EXPECT_EQ(p().selfb.occup, Occupancy::both);
    EXPECT_EQ(p().selfb.lcont, &scene->toy(ToyKind::bear));
    EXPECT_EQ(p().selfb.rcont, &scene->toy(ToyKind::doll));
    EXPECT_EQ(p().selfg.occup, Occupancy::left);
    EXPECT_EQ(p().selfg.lcont, &scene->toy(ToyKind::clown));
    // The doll, placed beside the bear, lies behind it.
    EXPECT_LT(index(&obj(ToyKind::doll)), index(&obj(ToyKind::bear)));
    // The jack's box rests 25.5 above the shelf's bottom, and it has popped open.
    EXPECT_NEAR(obj(ToyKind::clown).y, p().selfg.img->contentBounds().yMax - shelfRest, 0.5);
    EXPECT_EQ(scene->toy(ToyKind::clown).state, JackState::open);
    // The refused toys hold no slot and ended on the floor.
    for (ToyKind k : {ToyKind::horn, ToyKind::croc, ToyKind::duck, ToyKind::drum}) {
        SCOPED_TRACE(static_cast<int>(k));
        EXPECT_EQ(scene->toy(k).isOnSelf, nullptr);
        EXPECT_EQ(fields(&obj(k))->valPosName, "floor");
    }
    // The train shuttles on the rail: its wheels turn and it moves.
    auto& train = obj(ToyKind::train);
    const float x0 = train.x;
    const float wheel0 = scene->toy(ToyKind::train).wheels[0]->rotation;
    engine.run(1000);
    EXPECT_NE(train.x, x0);
    EXPECT_NE(scene->toy(ToyKind::train).wheels[0]->rotation, wheel0);
    EXPECT_NEAR(train.y, p().rail->contentBounds().yMax - 95.0F / 2 - 12, 0.5);
    (void)m;
}

class WideBedroom : public BedroomLife {
protected:
    WideBedroom() : BedroomLife(1, {.windowWidth = 1280, .windowHeight = 768}) {}
};

// The back button takes every touch that begins on it; at 5:3 the jack's box
// and the bear would rest under it at the left of the boy's shelf.
TEST_F(WideBedroom, ToysOnTheBoysShelfRestClearOfTheBackButton)
{
    playUntil("boy", [&](const std::string& name) -> Vec2 {
        if (name == "train") {
            return {560, app.common().metrics.botEdge - 80};
        }
        if (name == "clown" || name == "bear") {
            return {80, 80};
        }
        return {400, 380};
    });
    engine.run(1500);
    const auto& m = app.common().metrics;
    int onShelf = 0;
    for (ToyKind k : {ToyKind::clown, ToyKind::bear}) {
        SCOPED_TRACE(static_cast<int>(k));
        if (scene->toy(k).isOnSelf == &p().selfb) {
            ++onShelf;
            const auto b = obj(k).contentBounds();
            EXPECT_EQ(
                clearRightOfBackButton({.xMin = b.xMin, .yMin = b.yMax - 60, .xMax = b.xMax, .yMax = b.yMax}, m, 0), 0);
        }
    }
    EXPECT_EQ(onShelf, 2);
}

struct JackShelfCase {
    int w;
    int h;
    Region shelf;
    bool opens;   // the open jack's head lies under the top of the screen
    bool pushed;  // the jack as it will stand there lies under the back button
};

void PrintTo(const JackShelfCase& c, std::ostream* os)
{
    *os << levels::test::Screen{c.w, c.h} << (c.shelf == Region::selfb ? " selfb" : " selfg")
        << (c.opens ? " opens" : " stays shut");
}

class JackOnAShelf : public BedroomLife, public ::testing::WithParamInterface<JackShelfCase> {
protected:
    JackOnAShelf() : BedroomLife(1, {.windowWidth = GetParam().w, .windowHeight = GetParam().h}) {}
};

// The jack pops open on a shelf only where its head stays on the screen;
// elsewhere it stays shut, rattles its box and ends upright. It rests in the
// shelf's left slot, or just right of the back button where it would stand
// under it: judged by its height there, so that a box that stays shut well
// below the button keeps its slot.
TEST_P(JackOnAShelf, OpensOnlyWhereItsHeadStaysOnTheScreen)
{
    const JackShelfCase& c = GetParam();
    const bool boys = c.shelf == Region::selfb;
    playUntil("bear", [&](const std::string& name) -> Vec2 {
        if (name == "train") {
            return {560, app.common().metrics.botEdge - 80};
        }
        return boys ? Vec2{150, 80} : Vec2{690, 90};
    });
    engine.run(1000);
    const Toy& jack = scene->toy(ToyKind::clown);
    ASSERT_EQ(jack.isOnSelf, boys ? &p().selfb : &p().selfg);
    EXPECT_EQ(jack.state, c.opens ? JackState::open : JackState::close);
    EXPECT_GE(jack.jack->contentBounds().yMin, app.common().metrics.topEdge);
    EXPECT_NEAR(obj(ToyKind::clown).rotation, 0, 0.01);
    const float boxLeft = static_cast<engine::Group&>(obj(ToyKind::clown)).child(1)->contentBounds().xMin;
    const float shelfLeft = jack.isOnSelf->img->contentBounds().xMin;
    if (c.pushed) {
        EXPECT_GE(boxLeft, navigation::BackButton::area(app.common().metrics).xMax);
    } else {
        EXPECT_NEAR(boxLeft, shelfLeft + 25, 10);  // the slot's 23 to 27 from the shelf's end
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, JackOnAShelf,
                         ::testing::Values(JackShelfCase{1280, 1024, Region::selfb, true, true},
                                           JackShelfCase{1280, 1024, Region::selfg, true, false},
                                           JackShelfCase{1024, 768, Region::selfb, false, false},
                                           JackShelfCase{1024, 768, Region::selfg, true, false},
                                           JackShelfCase{1280, 800, Region::selfg, false, false},
                                           JackShelfCase{1280, 768, Region::selfb, false, true},
                                           JackShelfCase{1600, 720, Region::selfg, false, false}));

// The sun's glow is built at the small end of its pulse, 0.7: a bedroom
// made afresh shows it so from its first frame, before its first show
// starts the pulse, which never takes it past 0.9.
TEST_F(BedroomLife, TheSunsGlowIsBuiltAtTheSmallEndOfItsPulse)
{
    auto settled = [&](const char* name) {
        return waitFor([&] { return engine.scenes().current() == name && !engine.scenes().changing(); }, 3000);
    };
    engine.key(engine::Key::back);
    ASSERT_TRUE(settled("navExitLevel"));
    app.navigation().onExitLevel();
    ASSERT_TRUE(settled("navLevels"));
    ASSERT_EQ(engine.scenes().get("bedroom"), nullptr);
    app.navigation().onChooseLevel(12);
    BedroomScene* again = nullptr;
    ASSERT_TRUE(waitFor(
        [&] { return (again = dynamic_cast<BedroomScene*>(engine.scenes().get("bedroom"))) != nullptr; }, 3000));
    float smallest = 9;
    float largest = -9;
    auto look = [&] {
        const float sc = again->pieces().sun.glow->xScale;
        smallest = std::min(smallest, sc);
        largest = std::max(largest, sc);
    };
    look();
    EXPECT_FLOAT_EQ(smallest, 0.7F);
    const double end = engine.now() + 5000;
    while (!again->idlePending() && engine.now() < end) {
        engine.step();
        look();
    }
    engine.run(3000);  // and through its pulse
    for (int i = 0; i < 90; ++i) {
        engine.step();
        look();
    }
    EXPECT_FLOAT_EQ(smallest, 0.7F);
    EXPECT_LE(largest, 0.9F + 1e-4F);
    EXPECT_GT(largest, 0.8F);
}

TEST_F(BedroomLife, AFallenDuckRestsOnItsBottomEdge)
{
    playUntil("duck", [](const std::string& name) {
        return Vec2{name == "train" ? 560.0F : 400.0F, name == "train" ? 400.0F : 380.0F};
    });
    auto* duck = due();
    ASSERT_NE(duck, nullptr);
    // Let go above the floor's region, between the shelves: it falls onto
    // the bottom wall, its picture's bottom on the wall's top.
    dragPieceTo(*duck, {400, 60});
    engine.run(4000);
    EXPECT_FALSE(placed(duck));
    EXPECT_NEAR(duck->contentBounds().yMax, app.common().metrics.botEdge, 3);
}

TEST_F(BedroomLife, NightReleasesAHeldToyTidiesTheToysAndTheAlarmBringsTheMorning)
{
    toysOnFloorBoyInBed();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(p().boy.state, KidState::inBed);
    // A second finger holds the drum while the girl lies down.
    auto& drum = obj(ToyKind::drum);
    const auto grip = gripOn(drum);
    ASSERT_TRUE(grip.has_value());
    engine.touch(TouchPhase::began, 2, *grip);
    engine.step();
    engine.touch(TouchPhase::moved, 2, {grip->x + 5, grip->y - 20});
    engine.step();
    ASSERT_TRUE(fields(&drum)->isFocus);

    auto* girl = due();
    ASSERT_NE(girl, nullptr);
    dragPieceTo(*girl, {690, 250});
    ASSERT_TRUE(waitFor([&] { return scene->night(); }, 4000));
    const double night = engine.now();
    // The held drum has let go of the finger and its joint.
    EXPECT_FALSE(fields(&drum)->isFocus);
    EXPECT_FALSE(fields(&drum)->tempJoint);
    EXPECT_EQ(p().boy.state, KidState::sleeping);
    EXPECT_EQ(p().girl.state, KidState::sleeping);
    engine.touch(TouchPhase::moved, 2, {grip->x + 60, grip->y - 90});
    engine.step();
    engine.touch(TouchPhase::ended, 2, {grip->x + 60, grip->y - 90});
    engine.step();

    // The overlay at half strength after 1000 ms, the night sky full after 2000.
    waitFor([&] { return engine.now() >= night + 1000; }, 2000);
    EXPECT_NEAR(p().curtain->alpha, 0.5F, 0.02F);
    // The toys dealt out: the drum on the floor, no more than two toys a
    // shelf, the crocodile alone on its own; four on the floor in two piles,
    // the second of each pile 4 right of and 4 below the first.
    waitFor([&] { return engine.now() >= night + 2000; }, 2000);
    EXPECT_NEAR(p().skyNight->alpha, 1, 0.01F);
    EXPECT_EQ(scene->toy(ToyKind::drum).position, Spot::floor);
    std::vector<Vec2> floor;
    int onShelves = 0;
    for (const Toy& t : p().toys) {
        EXPECT_FALSE(t.obj->body()->isActive());
        if (t.position == Spot::floor) {
            floor.push_back(t.obj->position());
        } else if (t.isOnSelf != nullptr) {
            ++onShelves;
        }
    }
    ASSERT_EQ(floor.size() + static_cast<std::size_t>(onShelves), 8U);
    // The piles lie at the foot of the wall under the window's two sides,
    // between the beds, not heaped on the boy's blanket.
    const Vec2 pile1{p().window->contentBounds().xMin + 20, p().edge->contentBounds().yMax};
    const Vec2 pile2{p().window->contentBounds().xMax - 20, p().edge->contentBounds().yMax};
    for (std::size_t i = 0; i < floor.size(); ++i) {
        const Vec2 start = i % 2 == 0 ? pile1 : pile2;
        const auto step = static_cast<float>(i / 2) * 4;
        EXPECT_NEAR(floor[i].x, start.x + step, 0.5) << i;
        EXPECT_NEAR(floor[i].y, start.y + step, 0.5) << i;
        EXPECT_GT(floor[i].x, p().bedBFront->contentBounds().xMax) << i;
        EXPECT_LT(floor[i].x, p().bedGFront->contentBounds().xMin) << i;
    }
    // The jack, open when it was dealt a shelf slot, sits on the shelf as one
    // put there by hand: its box 25.5 above the shelf's bottom edge.
    const Toy& jack = scene->toy(ToyKind::clown);
    ASSERT_NE(jack.isOnSelf, nullptr) << "the fixture's seed deals the jack a shelf";
    EXPECT_NEAR(jack.obj->y, jack.isOnSelf->img->contentBounds().yMax - shelfRest, 0.5);

    // The girl's first dream wakes the clock 1700 + 800 ms after nightfall.
    waitFor([&] { return engine.now() >= night + 2600; }, 1000);
    EXPECT_TRUE(p().alarmActive);
    // Asleep, the next idle firing ends the chain, and the morning does not
    // start it again.
    EXPECT_TRUE(waitFor([&] { return !level->idlePending(); }, 8500));
    auto* alarm = p().alarm.group.get();
    tap({alarm->x, alarm->y});
    EXPECT_FALSE(scene->night());
    EXPECT_FALSE(p().alarmActive);
    EXPECT_FALSE(level->completedOnce());
    // The ringing dies away, and the level is complete; the day is back.
    ASSERT_TRUE(waitFor([&] { return level->completedOnce(); }, 8000));
    EXPECT_NEAR(alarm->rotation, 0, 0.5);
    waitFor([&] { return p().skyDay->alpha >= 1; }, 2500);
    EXPECT_EQ(p().boy.state, KidState::inBed);
    EXPECT_EQ(p().girl.state, KidState::inBed);
    EXPECT_TRUE(fields(&drum)->hasTL);
    EXPECT_FALSE(level->idlePending());
}

TEST_F(BedroomLife, TheAlarmWakesWithTheGirlsFirstDream)
{
    toysOnFloorBoyInBed();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(girlIntoBed());
    const double night = engine.now();
    auto* alarm = p().alarm.group.get();
    // Before the girl's first dream a tap on the clock only speaks.
    waitFor([&] { return engine.now() >= night + 2300; }, 3000);
    EXPECT_FALSE(p().alarmActive);
    tap({alarm->x, alarm->y});
    EXPECT_TRUE(scene->night());
    // The boy dreams from 1400 + 800 ms on, the girl from 1700 + 800 ms.
    const auto shown = [&](std::size_t from, std::size_t to) {
        return std::any_of(p().dreams.begin() + static_cast<std::ptrdiff_t>(from),
                           p().dreams.begin() + static_cast<std::ptrdiff_t>(to),
                           [](const Dream& d) { return d.picture->alpha > 0; });
    };
    EXPECT_TRUE(shown(0, 6));
    EXPECT_FALSE(shown(6, 12));
    waitFor([&] { return engine.now() >= night + 2600; }, 1000);
    EXPECT_TRUE(p().alarmActive);
    EXPECT_TRUE(shown(6, 12));
    // Each child sees its six pictures in a row before any comes again.
    std::vector<std::size_t> boySeen;
    const double end = engine.now() + 6 * 2800;
    while (engine.now() < end) {
        for (std::size_t i = 0; i < 6; ++i) {
            if (p().dreams[i].picture->alpha > 0.9F && (boySeen.empty() || boySeen.back() != i)) {
                boySeen.push_back(i);
            }
        }
        engine.step();
    }
    ASSERT_GE(boySeen.size(), 5U);
    for (std::size_t i = 1; i < boySeen.size(); ++i) {
        EXPECT_EQ(boySeen[i], (boySeen[i - 1] + 1) % 6) << i;
    }
}

}  // namespace tam::levels::bedroom::test
