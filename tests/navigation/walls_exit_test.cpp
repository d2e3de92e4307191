// The screen walls on three screen shapes, the custom walls, and leaving
// the app.

#include "navigation/shell_fixture.hpp"

namespace tam::navigation::test {
namespace {

struct Shape {
    const char* name;
    int w;
    int h;
};

constexpr Shape shapes[] = {{"4:3", 1024, 768}, {"16:9", 1600, 900}, {"20:9", 2400, 1080}};

// Searches direct children only and gives nullptr if none has the name. The pointer doesn't own
// the object; the group does.
engine::Object* named(ShellApp& t, engine::Group& group, const std::string& name)
{
    for (const auto& child : group.children()) {
        if (const auto* f = t.app->common().objects().find(child.get()); f != nullptr && f->myName == name) {
            return child.get();
        }
    }
    return nullptr;
}

TEST(Walls, FollowTheVisibleEdgesAndHoldPieces)
{
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        // The edges depend on the window's shape, so each shape gets an app of its own.
        ShellApp t({.platform = "macos"}, {.windowWidth = s.w, .windowHeight = s.h});
        t.addMenusAndBeach();
        t.launchToHome();
        const toolkit::Metrics& m = t.app->common().metrics;
        engine::Group& borders = *t.nav().screenBorders();
        ASSERT_EQ(borders.numChildren(), 4U);
        // The name must exist, as the result of named() is used unchecked.
        const auto box = [&](const char* name) { return named(t, borders, name)->contentBounds(); };
        EXPECT_NEAR(box("leftBorder").xMax, m.leftEdge, 0.01);
        EXPECT_NEAR(box("leftBorder").xMin, m.leftEdge - 500, 0.01);
        EXPECT_NEAR(box("rightBorder").xMin, m.rightEdge, 0.01);
        // y grows downwards, so the top wall ends where the view begins and the bottom wall starts
        // where it ends: the walls lie just outside the view.
        EXPECT_NEAR(box("topBorder").yMax, m.topEdge, 0.01);
        EXPECT_NEAR(box("botBorder").yMin, m.botEdge, 0.01);
        EXPECT_NEAR(box("leftBorder").height(), m.screenH, 0.01);
        EXPECT_NEAR(box("botBorder").width(), m.screenW, 0.01);
        EXPECT_FLOAT_EQ(borders.alpha, 0.3F);

        // A piece {2, 1} falls onto the bottom wall and stays in view.
        auto& piece = t.engine.stage().add<engine::Rect>(40.0F, 40.0F);
        piece.setPosition(400, 100);
        t.engine.physics().addBody(
            piece, {.fixtures = {{.shape = engine::ObjectRect{}, .filter = {.categoryBits = 2, .maskBits = 1}}}});
        t.run(4000);
        // y is the piece's centre. At rest on the wall, a piece 40 high has it about 20 above the
        // edge, inside this range.
        EXPECT_LT(piece.y, m.botEdge);
        EXPECT_GT(piece.y, m.botEdge - 40);
    }
}

TEST(Walls, CustomWallsThicknessOffsetSensorAndImage)
{
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        ShellApp t({.platform = "macos"}, {.windowWidth = s.w, .windowHeight = s.h});
        const toolkit::Metrics& m = t.app->common().metrics;
        // The wall fills the strip between the content's origin and the visible edge, but is at
        // least 30 thick: a left edge of -100 gives 100, one of -10 gives 30.
        const float thick = std::max(30.0F, -m.leftEdge);
        auto left = t.nav().borderLeftCustom();
        EXPECT_FLOAT_EQ(left->width(), thick);
        EXPECT_NEAR(left->x + thick / 2, m.leftEdge, 0.01);  // flush outside the edge
        EXPECT_FALSE(left->isVisible);
        auto right = t.nav().borderRightCustom({.visible = true});
        EXPECT_NEAR(right->x - thick / 2, m.rightEdge, 0.01);
        EXPECT_TRUE(right->isVisible);
        auto top = t.nav().borderTopCustom();
        EXPECT_FLOAT_EQ(top->width(), m.screenW);
        auto bot = t.nav().borderBotCustom({.offset = -5, .filter = {.categoryBits = 8, .maskBits = 4}, .width = 2000});
        const float u = std::max(30.0F, -m.topEdge);
        // A negative offset raises the wall into view. With u = 30 its centre is at botEdge + 15 -
        // 5, so its upper face is 5 above the edge.
        EXPECT_NEAR(bot->y, m.botEdge + u / 2 - 5, 0.01);
        EXPECT_FLOAT_EQ(bot->width(), 2000);
        EXPECT_EQ(bot->parent(), nullptr);  // the caller inserts it
    }
}

TEST(Walls, SensorWallLetsThePieceThrough)
{
    // The solid floor is the control: it shows that the piece would have landed had the wall not
    // been a sensor.
    for (const bool sensor : {false, true}) {
        ShellApp t;
        engine::Group& stage = t.engine.stage();
        auto floor = t.nav().borderBotCustom({.offset = -200, .sensor = sensor});
        // The floor comes without a parent, so the test puts it on the stage itself.
        stage.insert(floor);
        auto& piece = stage.add<engine::Rect>(40.0F, 40.0F);
        piece.setPosition(400, 100);
        t.engine.physics().addBody(piece);
        t.run(2000);
        EXPECT_EQ(piece.y > floor->y, sensor) << "sensor " << sensor;
    }
}

class Exit : public ShellTest {
protected:
    Exit() { addMenusAndBeach(); }
};

TEST_F(Exit, BackKeyOnHomeTearsTheShellDownAndLeaves)
{
    // Going to the picker and back leaves a hidden screen behind, so the exit has more than the
    // home screen to deal with.
    toPicker();
    back();
    run(change);
    ASSERT_TRUE(alive("navLevels"));  // hidden under home
    // Taken before the exit, so that it can tell afterwards whether the walls are gone.
    const engine::Handle<engine::Object> walls(nav().screenBorders()->shared());
    back();
    EXPECT_TRUE(system.exitRequested);
    EXPECT_FALSE(alive("navLevels"));
    EXPECT_TRUE(alive("navHome"));
    EXPECT_FALSE(walls.alive());
    EXPECT_EQ(engine.keyEvent.size(), 0U);
    EXPECT_EQ(engine.systemEvent.size(), 0U);
    EXPECT_NE(nav().backButtonImage(), nullptr);  // the buttons stay
    // After the exit nothing routes any more.
    system.exitRequested = false;
    // With the flag cleared, a listener or transition still at work would show as a new screen or
    // a second exit request.
    nav().onPlay();
    back();
    run(change);
    EXPECT_EQ(current(), "navHome");
    EXPECT_FALSE(system.exitRequested);
}

}  // namespace
}  // namespace tam::navigation::test
