/*
 * Runs the toolkit's one-shot motions over engine frames and compares where objects end, when they
 * end and which transition slots are taken. A test makes rectangles through the fixture, starts a
 * motion with a target and a duration or a speed, lets run() pass the time and then reads the
 * object. The number given as transIndex is the slot that slots.transActive is asked about. Edges
 * and depth fields are set in the shared metrics and objects before the call that reads them. The
 * last tests cover helpers that return a value at once.
 */
#include "toolkit/motions.hpp"

#include <numeric>

#include "anim_fixture.hpp"

namespace tam::toolkit {
namespace {

using OneShots = AnimTest;

// A speed becomes a duration as distance / spd * 100 ms, with alpha and scale counted in whole
// tenths and rotation in degrees: 60 degrees at 8 give 750 ms. An end is noticed only at a frame,
// here 1000 / 30 ms long, so 750 ms or 22.5 frames ends at frame 23, which is 2300 / 3 ms.
TEST_F(OneShots, DurationsAndTargets)
{
    using Start = std::function<void(engine::Rect&, std::function<void()>)>;
    struct Case {
        const char* what;
        Start start;
        double endsAt;  // ms, to the frame
        std::function<bool(const engine::Rect&)> atTarget;
    };
    const Case cases[] = {
        {"fade past 1 stops at 1, 10 tenths at spd 2",
         [&](auto& r, auto f) {
             r.alpha = 0;
             motions.gradualAlpha({.obj = r, .v1 = 1.5, .spd = 2, .transIndex = 1, .func = f});
         },
         500, [](const auto& r) { return r.alpha == 1; }},
        {"0.55 to 0.5 is under a tenth: 0 ms",
         [&](auto& r, auto f) {
             r.alpha = 0.55F;
             motions.gradualAlpha({.obj = r, .v1 = 0.5, .spd = 3, .transIndex = 1, .func = f});
         },
         100.0 / 3, [](const auto& r) { return r.alpha == 0.5F; }},
        {"turn to -60 at spd 8: 750 ms",
         [&](auto& r, auto f) { motions.rotateObj({.obj = r, .v1 = -60, .spd = 8, .transIndex = 1, .func = f}); },
         2300.0 / 3, [](const auto& r) { return r.rotation == -60; }},
        {"scale to 1.55 in 100 ms",
         [&](auto& r, auto f) { motions.scaleObj({.obj = r, .dur = 100, .transIndex = 1, .func = f, .sc = 1.55}); },
         100, [](const auto& r) { return r.xScale == 1.55F && r.yScale == 1.55F; }},
        {"scale without dur or spd: 300 ms",
         [&](auto& r, auto f) { motions.scaleObj({.obj = r, .transIndex = 1, .func = f, .sc = 2}); }, 300,
         [](const auto& r) { return r.xScale == 2; }},
        {"scale by spd measures the pair in tenths",
         [&](auto& r, auto f) { motions.scaleObj({.obj = r, .spd = 5, .transIndex = 1, .func = f, .sc = 2}); },
         300,  // 14 tenths (of 14.1) at 5: 280 ms
         [](const auto& r) { return r.yScale == 2; }},
        {"move 500 units at spd 25: 2000 ms",
         [&](auto& r, auto f) {
             motions.moveXY({.obj = r, .spd = 25, .transIndex = 1, .func = f, .x = 300, .y = 400});
         },
         2000, [](const auto& r) { return r.x == 300 && r.y == 400; }},
    };
    for (const Case& c : cases) {
        auto& r = rect();
        const double start = engine.now();
        double endedAt = -1;
        c.start(r, [&] {
            endedAt = engine.now() - start;
            // The slot must already be empty when func runs, or a motion started from func in the
            // same slot would meet the one that has just ended.
            EXPECT_FALSE(slots.transActive(&r, 1)) << c.what;
        });
        EXPECT_TRUE(slots.transActive(r, 1)) << c.what;
        // Longer than the slowest case of 2000 ms. If func is not called, endedAt stays at -1 and
        // the time check fails.
        run(2500);
        EXPECT_NEAR(endedAt, c.endsAt, 1e-6) << c.what;
        EXPECT_TRUE(c.atTarget(r)) << c.what;
    }
}

TEST_F(OneShots, WithoutDurOrSpdAFadeTakesNoTimeAndSaysSo)
{
    auto& r = rect();
    motions.gradualAlpha({.obj = r, .v1 = 0, .transIndex = 1});
    EXPECT_TRUE(printed("In setDuration some values are missing. Duration will be 0."));
    // Even a duration of 0 takes a frame, so the target is read after one step.
    engine.step();
    EXPECT_FLOAT_EQ(r.alpha, 0);
}

TEST_F(OneShots, RemovedObjectsAndMissingScalesDoNothing)
{
    auto& r = rect();
    // Holds the removed rectangle in memory, since r is still passed to the motions and read at
    // the end.
    const auto keep = r.shared();
    r.removeSelf();
    int calls = 0;
    motions.gradualAlpha({.obj = r, .v1 = 0, .dur = 100, .func = [&] { ++calls; }});
    motions.rotateObj({.obj = r, .v1 = 90, .dur = 100, .func = [&] { ++calls; }});
    motions.moveXY({.obj = r, .dur = 100, .func = [&] { ++calls; }, .x = 5});
    motions.scaleObj({.obj = r, .dur = 100, .func = [&] { ++calls; }, .sc = 2});
    auto& live = rect();
    // Without sc there is no scale to go to, so nothing starts and slot 1 stays free.
    motions.scaleObj({.obj = live, .dur = 100, .transIndex = 1, .func = [&] { ++calls; }});
    EXPECT_FALSE(slots.transActive(live, 1));
    run(300);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(r.alpha, 1);
    EXPECT_FLOAT_EQ(live.xScale, 1);
}

TEST_F(OneShots, MoveXYGivenOnlyYLeavesXAlone)
{
    auto& r = rect();
    r.x = 30;
    motions.moveXY({.obj = r, .dur = 300, .transIndex = 1, .y = 100});
    run(100);
    // Changed from outside while the move is under way. A move that also drove x would write over
    // the 50 in a later frame.
    r.x = 50;
    run(300);
    EXPECT_FLOAT_EQ(r.x, 50);
    EXPECT_FLOAT_EQ(r.y, 100);
}

TEST_F(OneShots, MoveXYVisibleSlidesOutFromBehindACover)
{
    struct Case {
        float x;     // the object's centre; 100 wide, the cover spans 300..600
        float edge;  // rightEdge
        float endX;
    };
    // With 0.8 of a width of 100, 80 units have to show. From 520 the nearer way out is right: the
    // right side goes to 600 + 80 = 680 and the centre to 630. With the edge at 650 the right side
    // stops there, so the centre ends at 600 and only 50 units show.
    const Case cases[] = {
        {520, 800, 630},  // nearer the right side: 80 of it shows right of the cover
        {520, 650, 600},  // but its right side stops at the edge
        {400, 800, 270},  // nearer the left side: out to the left
        {640, 800, 640},  // already shows 90: stays
        {620, 800, 630},  // shows 70: out to 80
        {100, 800, 100},  // not behind the cover at all
    };
    for (const Case& c : cases) {
        metrics.rightEdge = c.edge;
        auto& cover = rect(300, 50);
        cover.x = 450;
        auto& r = rect(100, 50);
        r.x = c.x;
        bool done = false;
        // True also comes back when the object already shows enough or is not behind the cover;
        // func is then not called, as the check of done tells. Slot 2 is used so that the move can
        // be looked up afterwards.
        EXPECT_TRUE(motions.moveXYVisible(r, cover, Axis::xAxis, 0.8, 20, 2, [&] { done = true; }));
        run(1000);
        EXPECT_FLOAT_EQ(r.x, c.endX) << c.x;
        EXPECT_EQ(done, c.endX != c.x) << c.x;
        EXPECT_TRUE(slots.transActive(r, 2) || c.endX == c.x);  // the slot is not emptied at the end
    }
    auto& alone = rect();
    EXPECT_FALSE(motions.moveXYVisible(alone, nullptr, Axis::xAxis, 0.8, 20));
}

TEST_F(OneShots, MoveXYVisibleAlongY)
{
    metrics.botEdge = 480;
    auto& cover = rect(50, 200);
    cover.y = 300;  // spans 200..400
    auto& r = rect(50, 60);
    r.y = 380;  // 350..410: 10 below, needs 30
    // Half of the height of 60 has to show, so the lower side goes from 410 to 430 and the centre
    // to 400. The bottom edge at 480 is too far down to limit this.
    EXPECT_TRUE(motions.moveXYVisible(r, cover, Axis::yAxis, 0.5, 20));
    run(500);
    EXPECT_FLOAT_EQ(r.y, 400);
}

TEST_F(OneShots, MoveYUpOrDownKeepsTwoAnimalsApartInDepth)
{
    struct Case {
        float y;  // the other's lower side lies at 220; both 40 high
        float dx;
        bool keepOnScreen;
        float endY;
    };
    // The lower sides are compared, and they have to end 30 apart. At 210 the lower side is 230
    // against 220, so it goes on to 250 and the centre to 230. The side on which the object
    // already lies decides the direction. The rule holds only while dx is within -50 to 50, which
    // leaves out 60 but not -40.
    const Case cases[] = {
        {210, 0, false, 230},    // 10 lower: 20 further down
        {190, 0, false, 170},    // 10 higher: 20 further up
        {200, 0, false, 200},    // equal lower sides: nothing moves
        {250, 0, false, 250},    // already 30 apart
        {210, 60, false, 210},   // too far apart across
        {210, -40, false, 230},  // within the band on the left
    };
    for (const Case& c : cases) {
        auto& other = rect(40, 40);
        other.setPosition(300, 200);
        auto& r = rect(40, 40);
        r.setPosition(300 + c.dx, c.y);
        EXPECT_TRUE(motions.moveYUpOrDown(r, other, 30, -50, 50, 20, c.keepOnScreen, 1));
        run(500);
        EXPECT_FLOAT_EQ(r.y, c.endY) << c.y << " " << c.dx;
    }
    // Kept on screen: a target past the bottom edge stops 1 unit inside it.
    metrics.botEdge = 245;
    auto& other = rect(40, 40);
    other.setPosition(300, 200);
    auto& low = rect(40, 40);
    low.setPosition(300, 210);
    motions.moveYUpOrDown(low, other, 30, -50, 50, 20, true);
    run(500);
    // Unlimited, the centre would go to 230 and the lower side to 250. With the edge at 245 the
    // lower side stops at 244, so the centre ends at 224.
    EXPECT_FLOAT_EQ(low.y, 245 - 20 - 1);
    EXPECT_FALSE(motions.moveYUpOrDown(low, nullptr, 30, -50, 50, 20, false));
}

TEST_F(OneShots, ObjectBoundsVisiblePutsTheBoundsOneUnitInside)
{
    metrics.leftEdge = 0;
    metrics.rightEdge = 800;
    metrics.topEdge = -20;
    metrics.botEdge = 500;
    auto& r = rect(40, 40);
    struct Case {
        float x, y, mX, mY;
    };
    // Half the size is 20 and the gap to the edge is 1: at the right that gives 800 - 20 - 1 =
    // 779, and at the top -20 + 20 + 1 = 1. Each axis is corrected alone, and a position that fits
    // comes back unchanged.
    const Case cases[] = {
        {800, 100, 779, 100},  // right side 20 past the right edge
        {0, 100, 21, 100},     // left side 20 past the left edge
        {400, -30, 400, 1},    // top at -50: 30 past the top edge
        {400, 490, 400, 479}, {400, 200, 400, 200},
    };
    r.setPosition(123, 45);
    for (const Case& c : cases) {
        const VisiblePos p = motions.objectBoundsVisible(r, c.x, c.y);
        EXPECT_FLOAT_EQ(p.mX, c.mX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.mY, c.mY) << c.x << "," << c.y;
    }
    EXPECT_FLOAT_EQ(r.x, 123);  // the object did not move
    EXPECT_FLOAT_EQ(r.y, 45);
    EXPECT_FLOAT_EQ(motions.objectBoundsVisible(r).mX, 123);  // its own position by default
}

TEST_F(OneShots, AnglesAndNumbersFolded)
{
    // Angles fold into -180 up to but not including 180, so 180 itself becomes -180 and 540, which
    // is one turn more, does too.
    const std::pair<double, double> angles[] = {{190, -170}, {180, -180}, {-180, -180}, {540, -180}, {359, -1}, {0, 0}};
    for (const auto& [in, outAngle] : angles) {
        EXPECT_DOUBLE_EQ(Motions::neutralizeRotation(in), outAngle) << in;
    }
    // Numbers fold into 1 to m, as positions in a list counted from 1. That is why 10 and 0 both
    // give 5 and not 0, and why negative numbers wrap from the top: -1 gives 4.
    const std::tuple<int, int, int> folds[] = {{3, 5, 3}, {7, 5, 2}, {10, 5, 5}, {0, 5, 5}, {-1, 5, 4}, {-5, 5, 5}};
    for (const auto& [n, m, folded] : folds) {
        EXPECT_EQ(Motions::normalize(n, m), folded) << n;
    }
}

TEST_F(OneShots, ShufflesKeepTheItems)
{
    EXPECT_TRUE(shuffleTable(std::vector<int>{}, engine.random()).empty());
    std::vector<int> list(20);
    std::iota(list.begin(), list.end(), 1);
    const auto original = list;
    // shuffleTable works on a copy and leaves its argument in order, while shuffle below changes
    // the list it is given.
    const auto mixed = shuffleTable(list, engine.random());
    EXPECT_EQ(list, original);
    EXPECT_NE(mixed, original);  // 1 in 20! to fail by chance
    EXPECT_TRUE(std::is_permutation(mixed.begin(), mixed.end(), original.begin()));
    shuffle(list, engine.random());
    EXPECT_NE(list, original);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), original.begin()));
}

TEST_F(OneShots, BottomBoundFollowsTheDepthFields)
{
    auto& g = group();
    g.setPosition(100, 100);
    auto& body = rect(40, 60, &g);
    body.y = 100;  // spans 70..130 in the group: 170..230 on screen
    auto& feet = rect(1, 1, &g);
    feet.y = 20;
    EXPECT_FLOAT_EQ(motions.bottomBound(g), 230);
    // The offset is taken off the lower side: 230 - 15 = 215.
    objects.of(g).bottomBoundOffset = 15;
    EXPECT_FLOAT_EQ(motions.bottomBound(g), 215);
    // A bottomBoundObject takes over from both the bounds and the offset. Its position counts, 100
    // + 20 = 120 on screen, and the 15 is no longer taken off.
    objects.of(g).bottomBoundObject = feet.handleAs<engine::Object>();
    EXPECT_FLOAT_EQ(motions.bottomBound(g), 120);
    EXPECT_FLOAT_EQ(motions.bottomBound(body), 230);
}

}  // namespace
}  // namespace tam::toolkit
