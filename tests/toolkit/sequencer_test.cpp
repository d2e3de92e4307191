/*
 * Plays through the steps of a level: the order table names the next pieces, activateNextObject
 * reveals them, and a drag into the valid region marks them as placed so that the next step may
 * follow. The fixture builds the pieces hidden in a view and then puts the end group, help circle
 * and paper on top. All steps work on the same Common, which remembers the waiting call, the depth
 * and the help circle until clearCommon. Delays are in seconds, while runMs counts milliseconds.
 */
#include <gtest/gtest.h>

#include "scene_fixture.hpp"

namespace tam::toolkit {
namespace {

using engine::TouchPhase;

// A level's view: pieces built hidden by initObject, then the end-animation
// group, the help circle and the paper texture on top.
class Sequencer : public test::SceneTest {
protected:
    Sequencer()
    {
        view = engine.newGroup();
        engine.stage().insert(view);
    }

    // Pieces that share a dropName belong to one step and appear together; without one, the
    // piece's own name is used. The valid region spans y 300 to 480, so a piece starting at y 100
    // is unplaced until place() drags it to 400.
    engine::Rect& levelPiece(const std::string& name, float x, const std::string& dropName = "")
    {
        auto& obj = piece(x, 100, true, view.get());
        common.initObject(obj, name, dropName.empty() ? std::optional<std::string>() : dropName);
        common.objects().of(obj).valRegs = addValidRegion({}, 0, 300, 800, 480);
        draggable(obj, {.directDrag = true});
        return obj;
    }
    // Call this after the pieces are made, because each insert goes on top. The order of the three
    // layers is what the expected stacks and depths rely on.
    void topLayers()
    {
        endAnim = engine.newGroup();
        view->insert(endAnim);
        circle = common.circle();
        view->insert(circle);
        paper = common.paperTexture();
        view->insert(paper);
    }
    std::vector<std::string> stack()
    {
        std::vector<std::string> names;
        for (const auto& child : view->children()) {
            const SceneObject* f = common.objects().find(child.get());
            // The end group has no name of its own, so it is recognised by its pointer.
            names.push_back(child == endAnim ? "end" : f != nullptr ? f->myName : "?");
        }
        return names;
    }
    void place(engine::Object& obj) { drag({obj.x, obj.y}, {obj.x, 400}); }

    std::shared_ptr<engine::Group> view;
    std::shared_ptr<engine::Group> endAnim;
    std::shared_ptr<engine::Object> circle;
    std::shared_ptr<engine::Group> paper;
    OrderTable order{"sun", "boat"};
};

TEST_F(Sequencer, InitObjectHidesThePieceAndStopsItsBody)
{
    auto& sun = levelPiece("sun", 100);
    const SceneObject& f = *common.objects().find(&sun);
    EXPECT_EQ(f.myDropName, "sun");
    EXPECT_FALSE(sun.isVisible);
    EXPECT_FALSE(sun.body()->isActive());
    EXPECT_EQ(f.corrPos, false);
    EXPECT_EQ(f.beenPlacedOnce, false);
    EXPECT_EQ(common.objects().find(&levelPiece("ball2", 200, "ball"))->myDropName, "ball");
}

TEST_F(Sequencer, StepsRevealOneNameAtATimeBelowTheTopLayers)
{
    auto& sun = levelPiece("sun", 100);
    auto& boat1 = levelPiece("boat1", 300, "boat");
    auto& boat2 = levelPiece("boat2", 500, "boat");
    topLayers();
    int revealed = 0;
    // A depth of 2 leaves three children above a revealed piece: the end group, the circle and the
    // paper. The later calls give no depth and keep using this one.
    common.activateNextObject(
        view.get(), order,
        {.stepDelay = 2, .callType = CallType::first, .mDropIndexFromEnd = 2, .func = [&] { ++revealed; }});
    runMs(1900);
    EXPECT_FALSE(sun.isVisible);
    runMs(200);
    EXPECT_TRUE(sun.isVisible);
    EXPECT_TRUE(sun.body()->isActive());
    EXPECT_EQ(revealed, 1);
    EXPECT_EQ(order, (OrderTable{"sun", "boat"}));  // "first" removes nothing
    EXPECT_EQ(stack(), (std::vector<std::string>{"boat1", "boat2", "sun", "end", "helpCircle", "paperTexture"}));

    // The refused step neither shortens the table nor calls func, which is why the count reaches
    // only 3 after the two boats.
    common.activateNextObject(view.get(), order, {.func = [&] { ++revealed; }});  // sun still unplaced
    EXPECT_EQ(order.size(), 2U);
    place(sun);
    EXPECT_EQ(last(), 1);
    common.activateNextObject(view.get(), order, {.stepDelay = 3, .func = [&] { ++revealed; }});
    common.activateNextObject(view.get(), order, {.callType = CallType::first});  // ignored while one waits
    EXPECT_TRUE(common.activationPending());
    runMs(3000);
    // The name of the finished step leaves the table when the next one is revealed, so the first
    // entry is the step now in play.
    EXPECT_EQ(order, (OrderTable{"boat"}));
    EXPECT_TRUE(boat1.isVisible && boat2.isVisible);
    EXPECT_EQ(revealed, 3);  // func once for each boat
    EXPECT_EQ(stack(), (std::vector<std::string>{"sun", "boat1", "boat2", "end", "helpCircle", "paperTexture"}));

    place(boat1);
    common.activateNextObject(view.get(), order);  // boat2 unplaced
    EXPECT_EQ(order.size(), 1U);
    place(boat2);
    // With the last step placed, the table runs empty and the circle has no pieces left to point
    // at.
    common.activateNextObject(view.get(), order);
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(common.helpCircle().objTable());
    common.activateNextObject(view.get(), order);  // only cancels the circle's wait
    EXPECT_FALSE(common.helpCircle().waiting());
}

TEST_F(Sequencer, AnExtraGroupCountsAndPiecesMovedAwayCountAsPlaced)
{
    auto& sun = levelPiece("sun", 100);
    levelPiece("boat", 300);
    topLayers();
    auto& tramp = view->add<engine::Group>();
    common.activateNextObject(view.get(), order, {.callType = CallType::first, .mDropIndexFromEnd = 2});
    tramp.insert(sun);  // still unplaced, in the extra group
    // Pieces of the current step are looked for in the view and in the extra group, if one is
    // given. The sun is found there unplaced and blocks the step. In the next call nobody finds
    // it, so it counts as placed.
    common.activateNextObject(view.get(), order, {.extraGroupForPrevObj = tramp.handleAs<engine::Group>()});
    EXPECT_EQ(order.size(), 2U);
    common.activateNextObject(view.get(), order);  // not looked for there
    EXPECT_EQ(order, (OrderTable{"boat"}));
}

TEST_F(Sequencer, CustomCallsChangeTheDepthUntilTheNextOne)
{
    levelPiece("sun", 100);
    auto& boat = levelPiece("boat", 300);
    auto& ball = levelPiece("ball", 500);
    topLayers();
    OrderTable three{"sun", "boat", "ball"};
    common.activateNextObject(view.get(), three, {.callType = CallType::first, .mDropIndexFromEnd = 2});
    // The reveal has moved the sun up to just below the end group, behind boat and ball, so its
    // index counted from 0 is 2. Setting the flag stands in for a drag.
    common.objects().find(view->child(2))->beenPlacedOnce = true;  // the sun
    // A depth of 1 leaves only the circle and the paper above the boat, which puts it over the end
    // group. The ball follows with the same depth, though its call gives none.
    common.activateNextObject(view.get(), three, {.callType = CallType::custom, .mDropIndexFromEnd = 1});
    EXPECT_EQ(common.insertOffset(), 1);
    EXPECT_EQ(view->indexOf(boat) + 1, view->indexOf(*circle));  // one place higher than before
    common.objects().find(&boat)->beenPlacedOnce = true;
    common.activateNextObject(view.get(), three);
    EXPECT_EQ(view->indexOf(ball) + 1, view->indexOf(*circle));
}

TEST_F(Sequencer, AStepAskedForDuringAReplayIsCancelled)
{
    auto& sun = levelPiece("sun", 100);
    topLayers();
    int calls = 0;
    common.activateNextObject(view.get(), order,
                              {.stepDelay = 1, .callType = CallType::first, .mDropIndexFromEnd = 2, .func = [&] {
                                   ++calls;
                                   // Runs inside the reveal of the sun. Its delay of 1 second
                                   // could not have run out by 1100 ms, so a call still waiting
                                   // would show as pending below.
                                   common.activateNextObject(view.get(), order, {.stepDelay = 1});
                               }});
    runMs(1100);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(common.activationPending());
    EXPECT_TRUE(sun.isVisible);
}

TEST_F(Sequencer, ClearCommonDropsAWaitingCallAndTheCircle)
{
    auto& sun = levelPiece("sun", 100);
    topLayers();
    common.activateNextObject(view.get(), order, {.stepDelay = 2, .callType = CallType::first, .mDropIndexFromEnd = 2});
    common.clearCommon();
    EXPECT_FALSE(common.activationPending());
    EXPECT_EQ(circle->parent(), nullptr);
    EXPECT_EQ(common.helpCircle().object(), nullptr);
    // Longer than the 2 seconds asked for, so a timer that outlived clearCommon would have
    // revealed the sun.
    runMs(3000);
    EXPECT_FALSE(sun.isVisible);
    common.activateNextObject(view.get(), order, {.callType = CallType::first, .mDropIndexFromEnd = 2});
    EXPECT_TRUE(sun.isVisible);  // accepted at once
    common.clearCommon();        // no circle: nothing more to do
}

class HelpCircleTest : public Sequencer {
protected:
    engine::Object& shown() { return *common.helpCircle().object(); }
};

TEST_F(HelpCircleTest, PointsAtTheFirstUnplacedPieceAfterSixSeconds)
{
    levelPiece("boat1", 200, "boat");
    auto& boat2 = levelPiece("boat2", 500, "boat");
    topLayers();
    OrderTable boats{"boat"};
    // The circle passes over placed pieces, so boat2 is the one it points at. Its offset of 20
    // moves the circle to 500 + 20 = 520.
    common.objects().of(*view->child(0)).beenPlacedOnce = true;  // boat1 already placed
    common.objects().of(boat2).circleOffX = 20;
    common.activateNextObject(view.get(), boats, {.callType = CallType::first, .mDropIndexFromEnd = 2});
    runMs(5900);
    EXPECT_EQ(shown().alpha, 0);
    runMs(200);
    EXPECT_GT(shown().alpha, 0);
    EXPECT_EQ(shown().x, 520);
    EXPECT_EQ(shown().y, 100);
    runMs(1000);
    EXPECT_GE(shown().alpha, 0.5F);
    EXPECT_GT(shown().xScale, 1.0F);
    EXPECT_EQ(shown().x, 520);            // placed once; it does not follow
    finger(TouchPhase::began, 500, 100);  // touching the target hides it
    EXPECT_EQ(shown().alpha, 0);
    EXPECT_EQ(shown().xScale, 1);
    // The release at y 100 is outside the valid region, so the piece stays unplaced and the wait
    // starts again from zero.
    finger(TouchPhase::ended, 500, 100);  // released unplaced: a new full wait
    runMs(5900);
    EXPECT_EQ(shown().alpha, 0);
    runMs(200);
    EXPECT_GT(shown().alpha, 0);
}

TEST_F(HelpCircleTest, TouchingTheTargetCancelsTheWaitAndAReleaseDoesNotLengthenIt)
{
    auto& sun = levelPiece("sun", 200);
    levelPiece("sun2", 400, "sun");
    topLayers();
    // Replaces the region with a far corner, so that the short drag below ends unplaced.
    common.objects().of(sun).valRegs = addValidRegion({}, 700, 0, 800, 50);  // out of reach
    common.objects().of(*view->child(1)).beenPlacedOnce = true;
    common.activateNextObject(view.get(), order, {.callType = CallType::first, .mDropIndexFromEnd = 2});
    runMs(3000);
    drag({200, 100}, {200, 120});  // cancels, then a full wait from here
    // More than 6 seconds have passed since the reveal by the end of this run, so the circle would
    // show if the first wait had not been cancelled.
    runMs(3000);
    EXPECT_EQ(shown().alpha, 0);
    drag({400, 100}, {400, 110});  // a placed piece of the step: the wait runs on
    EXPECT_TRUE(common.helpCircle().waiting());
    // Together with the 3 seconds before the second drag this exceeds 6 seconds. Had releasing the
    // placed piece started a new wait, the circle would still be hidden.
    runMs(3100);
    EXPECT_GT(shown().alpha, 0);
    EXPECT_EQ(common.helpCircle().target(), &sun);
}

TEST_F(HelpCircleTest, StepsWithNoHelpCircleOrAStopOnReleaseGetNone)
{
    auto& sun = levelPiece("sun", 200);
    topLayers();
    common.objects().of(sun).noHelpCircle = true;
    common.activateNextObject(view.get(), order, {.callType = CallType::first, .mDropIndexFromEnd = 2});
    EXPECT_FALSE(common.helpCircle().waiting());
    EXPECT_FALSE(common.helpCircle().objTable());
    runMs(7000);
    EXPECT_EQ(shown().alpha, 0);

    // The circle goes with clearCommon, so topLayers has to make a new one before the next step
    // can arm it.
    common.clearCommon();
    topLayers();
    auto& boat = levelPiece("boat", 400);
    OrderTable boats{"boat"};
    // With this flag, a release outside the valid region ends the help for the step, where it
    // would otherwise start a new wait.
    common.objects().of(boat).stopCircleValPos0 = true;
    common.objects().of(boat).valRegs = addValidRegion({}, 700, 0, 800, 50);
    common.activateNextObject(view.get(), boats, {.callType = CallType::first, .mDropIndexFromEnd = 2});
    EXPECT_TRUE(common.helpCircle().waiting());  // the reveal arms it
    drag({400, 100}, {400, 120});                // a release does not
    EXPECT_FALSE(common.helpCircle().waiting());
    EXPECT_FALSE(common.helpCircle().objTable());
}

}  // namespace
}  // namespace tam::toolkit
