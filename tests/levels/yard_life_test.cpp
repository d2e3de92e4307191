// The yard's life, by touches on the real app: the course from the sun to the
// second full basket with the level's own numbers, and the faults it must
// not have: a touch's end that a piece did not hold changes nothing, the
// tree's crown takes touches where the crown is drawn, and on a wide screen
// the house stretches from its left side, under the window and the chimney;
// at every shape no apple hangs under the back button.

#include <ostream>
#include <string>

#include "autoplay/play_core.hpp"
#include "level_life.hpp"
#include "levels/yard/yard_scene.hpp"
#include "navigation/back_button.hpp"
#include "screen_size.hpp"

namespace tam::levels::yard::test {
namespace {

using engine::TouchPhase;
using engine::Vec2;

class YardLife : public levels::test::LevelLife {
protected:
    explicit YardLife(engine::ScreenMetrics screen = {})
        : LevelLife(7, "yard", 11, screen), yard(dynamic_cast<YardScene*>(level))
    {
    }

    // The shown, never released piece of that drop name.
    engine::Object* due(const std::string& name)
    {
        for (const auto* group : {static_cast<engine::Group*>(&yard->view()), yard->pieces().trampoline.get()}) {
            for (const auto& child : group->children()) {
                const auto* f = fields(child.get());
                if (f != nullptr && f->myDropName == name && child->isVisible && !f->beenPlacedOnce.value_or(false)) {
                    return child.get();
                }
            }
        }
        return nullptr;
    }
    engine::Object* waitDue(const std::string& name)
    {
        engine::Object* piece = nullptr;
        waitFor([&] { return (piece = due(name)) != nullptr; }, 8000);
        engine.run(300);
        return piece;
    }
    // Grabs the piece and lets it go with its origin about `to`.
    void move(engine::Object& piece, Vec2 to, double holdMs = 900)
    {
        const auto grip = autoplay::grabPoint(app.common(), piece);
        ASSERT_TRUE(grip.has_value());
        const Vec2 at = piece.parent()->localToContent(piece.position());
        drag(*grip, {to.x + grip->x - at.x, to.y + grip->y - at.y}, holdMs);
    }
    // A finger put down on the bare lawn, slid onto the point and lifted
    // there: its end reaches what lies at the point, which never held it.
    void strayRelease(Vec2 at)
    {
        const Vec2 lawn{760, 420};
        ASSERT_EQ(listenerAt(lawn), nullptr);
        engine.touch(TouchPhase::began, 9, lawn);
        engine.step();
        engine.touch(TouchPhase::moved, 9, at);
        engine.step();
        engine.touch(TouchPhase::ended, 9, at);
        engine.step();
    }
    [[nodiscard]] bool jumper(const Jumper& j) const { return j.trampColl; }
    // Taps every apple still on the tree where nothing lies over it, but
    // the one to leave; a jumper passing in front is waited out.
    void pickAll(const Apple* leave = nullptr)
    {
        for (int tries = 0; tries < 100; ++tries) {
            const AppleSet* set = yard->currentApples();
            if (set == nullptr) {
                return;
            }
            for (const Apple& apple : set->apples) {
                if (&apple == leave) {
                    continue;
                }
                const auto b = apple.obj->contentBounds();
                bool tapped = false;
                for (float fy = 0.9F; fy > 0.1F && apple.onTree && !tapped; fy -= 0.2F) {
                    for (float fx = 0.3F; fx < 0.8F && !tapped; fx += 0.2F) {
                        const Vec2 at{b.xMin + b.width() * fx, b.yMin + b.height() * fy};
                        if (listenerAt(at) == apple.obj.get()) {
                            tap(at);
                            tapped = true;
                        }
                    }
                }
                if (tapped) {
                    break;
                }
            }
            engine.run(100);
        }
    }
    // A finger held at the point, moving by a hair every frame.
    void holdAt(Vec2 at, double ms)
    {
        const double end = engine.now() + ms;
        for (int i = 0; engine.now() < end; ++i) {
            engine.touch(TouchPhase::moved, 1, {at.x + static_cast<float>(i % 2), at.y});
            engine.step();
        }
    }

    YardScene* yard;
};

TEST_F(YardLife, CourseFromTheSunToTheSecondFullBasket)
{
    ASSERT_NE(yard, nullptr);
    const Pieces& p = yard->pieces();

    // The sun lights the sky and plants the two flowers of the house.
    auto* sun = waitDue("sun");
    ASSERT_NE(sun, nullptr);
    move(*sun, {300, 120});
    ASSERT_TRUE(placed(sun));
    EXPECT_TRUE(p.flowers[0].obj->isVisible);
    EXPECT_TRUE(p.flowers[1].obj->isVisible);
    engine.run(1500);
    EXPECT_GT(p.background->alpha, 0.5F);

    for (int i = 0; i < 4; ++i) {
        auto* flower = waitDue("flower");
        ASSERT_NE(flower, nullptr);
        move(*flower, {150.F + 100.F * static_cast<float>(i), 380});
    }

    // Three pieces dropped in the middle region take its slot, then the one
    // to its right, then the first: x 260, 416, 104. The back flowers come
    // once all three stand.
    auto* fence = waitDue("fence");
    ASSERT_NE(fence, nullptr);
    for (float wantX : {260.F, 416.F, 104.F}) {
        auto* piece = due("fence");
        ASSERT_NE(piece, nullptr);
        move(*piece, {265, 250});
        engine.run(1200);
        EXPECT_NEAR(piece->x, wantX, 0.5F);
        EXPECT_NEAR(piece->y, 280, 0.5F);
    }
    engine.run(1100);
    EXPECT_EQ(p.backFlowers->alpha, 1);

    // The window docks in the house and shows the cat.
    auto* window = waitDue("window");
    ASSERT_NE(window, nullptr);
    move(*window, {660, 250});
    engine.run(2500);
    EXPECT_EQ(window->parent(), p.house.get());
    EXPECT_NEAR(window->x, 675, 0.5F);
    EXPECT_NEAR(window->y, 254, 0.5F);
    EXPECT_EQ(p.window.cat->alpha, 1);

    // The chimney docks on the roof, wilts the planted flowers and brings
    // the tree, whose crown then takes a touch where it is drawn.
    auto* chimney = waitDue("chimney");
    ASSERT_NE(chimney, nullptr);
    move(*chimney, {600, 100});
    for (const Flower& flower : p.flowers) {
        EXPECT_EQ(flower.shrink, placed(flower.obj.get()));
    }
    engine.run(2500);
    EXPECT_NEAR(chimney->x, 600, 0.5F);
    EXPECT_NEAR(chimney->y, 85, 0.5F);
    EXPECT_EQ(p.tree->alpha, 1);
    ASSERT_EQ(listenerAt({300, 30}), p.tree.get());
    tap({300, 30});
    EXPECT_TRUE(app.sounds().wordPlaying(*fields(p.tree.get())->sounds));

    // Held low the can tilts and pours; over a wilted flower it revives it.
    auto* can = waitDue("potistiri");
    ASSERT_NE(can, nullptr);
    const Flower* wilted = nullptr;
    for (const Flower& flower : p.flowers) {
        if (flower.shrink && (wilted == nullptr || flower.obj->x > wilted->obj->x)) {
            wilted = &flower;
        }
    }
    ASSERT_NE(wilted, nullptr);
    const auto grip = autoplay::grabPoint(app.common(), *can);
    ASSERT_TRUE(grip.has_value());
    const Vec2 offset{grip->x - can->x, grip->y - can->y};
    engine.touch(TouchPhase::began, 1, *grip);
    engine.step();
    holdAt({wilted->obj->x - 100 + offset.x, 340 + offset.y}, 2000);
    EXPECT_TRUE(p.can.watering);
    EXPECT_NEAR(can->rotation, 38, 0.5F);
    EXPECT_FALSE(wilted->shrink);
    holdAt({260 + offset.x, 200 + offset.y}, 1000);
    EXPECT_FALSE(p.can.watering);
    // Set down in front of the house it stands no higher than y 350.
    holdAt({650 + offset.x, 340 + offset.y}, 800);
    engine.touch(TouchPhase::ended, 1, {650 + offset.x, 340 + offset.y});
    engine.step();
    EXPECT_FALSE(p.can.watering);
    engine.run(1500);
    EXPECT_NEAR(can->y, 350, 0.5F);
    EXPECT_EQ(can->rotation, 0);

    // The dog house stands with its foot on y 315, at most at x 275 on the
    // left, and brings the trampoline.
    auto* house = waitDue("dogHouse");
    ASSERT_NE(house, nullptr);
    move(*house, {300, 300});
    engine.run(1500);
    EXPECT_NEAR(house->x, 275, 0.5F);
    EXPECT_NEAR(house->y, 315, 0.5F);
    EXPECT_EQ(p.frRing->alpha, 1);
    // Further left it keeps its x, clear of the basket.
    move(*house, {150, 300});
    engine.run(1500);
    EXPECT_NEAR(house->x, 150, 1.0F);
    EXPECT_NEAR(house->y, 315, 0.5F);

    // The dog lands on the trampoline, then sleeps in its house; a finger
    // lifted over it that never held it leaves it asleep there.
    auto* dog = waitDue("dog");
    ASSERT_NE(dog, nullptr);
    EXPECT_TRUE(waitFor([&] { return p.dog.initialized && p.dog.tramps; }, 4000));
    move(*dog, {house->x + 10, house->y - 20});
    engine.run(2500);
    EXPECT_EQ(dog->parent(), house);
    EXPECT_EQ(p.dogParts.sitBody->alpha, 1);
    EXPECT_EQ(fields(dog)->sounds->currSound, 2);
    const Vec2 onDog = dog->localToContent({-20, -40});
    // The tree's picture and the house's front lie over it; both let the touch pass.
    strayRelease(onDog);
    engine.run(500);
    EXPECT_EQ(dog->parent(), house);
    EXPECT_EQ(p.dogParts.sitBody->alpha, 1);
    EXPECT_FALSE(jumper(p.dog));

    // The girl let go on the lawn left of the house stands no lower than
    // 315; a stray lift over her does not make her jump. Mip comes 4 s later.
    auto* girl = waitDue("girl");
    ASSERT_NE(girl, nullptr);
    move(*girl, {200, 400});
    engine.run(1500);
    EXPECT_NEAR(girl->y, 315, 0.5F);
    EXPECT_FALSE(jumper(p.girl));
    const Vec2 onGirl{girl->x - 50, girl->y - 70};
    ASSERT_EQ(listenerAt(onGirl), girl);
    strayRelease(onGirl);
    engine.run(500);
    EXPECT_FALSE(jumper(p.girl));
    EXPECT_NEAR(girl->y, 315, 0.5F);
    auto* boy = waitDue("boy");
    ASSERT_NE(boy, nullptr);

    // Nine apples fill the basket; with Mip never let go it does not
    // complete, and the other set hangs on the tree 3 s later.
    // Eight are tapped; Tavo, held up high, reaches the first apple without
    // being let go.
    pickAll(&p.apples1.apples[0]);
    EXPECT_EQ(p.apples1.harvested, 8);
    ASSERT_TRUE(p.apples1.apples[0].onTree);
    const auto grab = autoplay::grabPoint(app.common(), *girl);
    ASSERT_TRUE(grab.has_value());
    const auto apple = p.apples1.apples[0].obj->contentBounds();
    const Vec2 high = *grab + Vec2{apple.xMin + apple.width() / 2 - girl->x, apple.yMax + 100 - girl->y};
    engine.touch(TouchPhase::began, 1, *grab);
    engine.step();
    holdAt(high, 1500);
    EXPECT_FALSE(p.apples1.apples[0].onTree);
    engine.touch(TouchPhase::ended, 1, high);
    engine.step();
    EXPECT_EQ(p.apples1.harvested, 9);
    EXPECT_EQ(yard->currentApples(), nullptr);
    engine.run(3100);
    EXPECT_FALSE(yard->completedOnce());
    EXPECT_TRUE(waitFor([&] { return yard->currentApples() == &p.apples2; }, 1500));

    move(*boy, {460, 400});
    engine.run(1000);
    pickAll();
    EXPECT_EQ(p.apples2.harvested, 9);
    EXPECT_TRUE(waitFor([&] { return yard->completedOnce(); }, 3500));
}

class WideYard : public YardLife {
protected:
    WideYard() : YardLife({.windowWidth = 1600, .windowHeight = 720}) {}
};

TEST_F(WideYard, HouseStretchesFromItsLeftSideUnderTheDocks)
{
    ASSERT_NE(yard, nullptr);
    const auto& m = app.common().metrics;
    ASSERT_TRUE(m.visEdgeLeft.has_value());
    const auto b = yard->pieces().house->contentBounds();
    EXPECT_NEAR(b.xMin, 536, 0.5F);
    EXPECT_GE(b.xMax, m.rightEdge);
    // The docked window (170 wide at x 675) and chimney (89 at x 600) lie on it.
    EXPECT_GT(675 - 85, b.xMin);
    EXPECT_GT(600 - 44.5F, b.xMin);
}

using Shape = levels::test::Screen;

class YardShapes : public YardLife, public ::testing::WithParamInterface<Shape> {
protected:
    YardShapes() : YardLife({.windowWidth = GetParam().w, .windowHeight = GetParam().h}) {}
};

// The back button takes every touch that begins on it: no apple of either
// set may hang under it (apple 1 did at 5:3).
TEST_P(YardShapes, NoAppleHangsUnderTheBackButton)
{
    ASSERT_NE(yard, nullptr);
    const engine::Bounds button = navigation::BackButton::area(app.common().metrics);
    for (const AppleSet* set : {&yard->pieces().apples1, &yard->pieces().apples2}) {
        for (const Apple& apple : set->apples) {
            const auto b = apple.obj->contentBounds();
            EXPECT_FALSE(button.overlaps(b)) << "an apple at " << apple.init.x << ", " << apple.init.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, YardShapes,
                         ::testing::Values(Shape{1280, 1024}, Shape{1024, 768}, Shape{1280, 800}, Shape{1280, 768},
                                           Shape{1920, 1080}, Shape{1600, 720}, Shape{2640, 1080}),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

struct FenceSpot {
    const char* name;
    float x;
    bool heard;
};

void PrintTo(const FenceSpot& s, std::ostream* os)
{
    *os << "x " << s.x << (s.heard ? " heard" : " silent");
}

class WideYardIdle : public YardLife, public ::testing::WithParamInterface<FenceSpot> {
protected:
    WideYardIdle() : YardLife({.windowWidth = 1600, .windowHeight = 720}) {}
};

// An idle sound may come from the content's left side, x 0, to the visible
// right edge: the back fence, which plays from the start, set at x.
TEST_P(WideYardIdle, TheBackFenceIsHeardFromZeroToTheRightEdge)
{
    const auto& m = app.common().metrics;
    ASSERT_LT(m.leftEdge, -130);
    ASSERT_GT(m.rightEdge, 930);
    engine::Object& fence = *yard->pieces().fence1;
    fence.x = GetParam().x;
    const auto sounds = fields(&fence)->sounds;
    EXPECT_EQ(waitFor([&] { return app.sounds().soundPlaying(*sounds, 1); }, 60000), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Spots, WideYardIdle,
                         ::testing::Values(FenceSpot{"leftOfZero", -60, false}, FenceSpot{"rightOf800", 880, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tam::levels::yard::test
