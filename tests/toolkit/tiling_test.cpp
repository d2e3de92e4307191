/*
 * Exercises rows of repeated tiles and the ways a moving object leaves the screen and comes back.
 * The fixture sets the screen's measures first, and the expected numbers in the tests are worked
 * out from them. The row tests lay tiles with repeatGraphic and read the children's positions
 * back. The wrapping calls without Loop in their name are driven by hand, each call standing for
 * one frame, while the Loop variant runs on engine time, so its tests advance the clock with run
 * and check what the callbacks recorded.
 */
#include "toolkit/tiling.hpp"

#include "anim_fixture.hpp"

namespace tam::toolkit {
namespace {

class Scrolling : public AnimTest {
protected:
    Scrolling()
    {
        // A 900-wide visible screen: 50 units of band on each side.
        metrics.leftEdge = -50;
        metrics.rightEdge = 850;
        metrics.screenW = 900;
    }
    // Lists x in child order, so a tile moved to another place in the group shows up as well as
    // one that shifted.
    static std::vector<float> xs(const engine::Group& g)
    {
        std::vector<float> out;
        for (const auto& c : g.children()) {
            out.push_back(c->x);
        }
        return out;
    }
    static std::vector<bool> mirrored(const engine::Group& g)
    {
        std::vector<bool> out;
        for (const auto& c : g.children()) {
            out.push_back(c->xScale < 0);
        }
        return out;
    }
};

TEST_F(Scrolling, RepeatGraphicLaysRowsLongEnough)
{
    // One set of options and the row it must give: tile i stands at firstX + i * step.
    struct Case {
        const char* what;
        RepeatOptions o;
        std::size_t tiles;
        float firstX;
        float step;
    };
    // Where the length decides, the count is rounded up: 950 / 435 gives 3 tiles, 1385 / 435 gives
    // 4, and (900 + 300 + 50) / 300 gives 5, made 6 so that mirrored and plain tiles still
    // alternate when the row wraps. For totalWidth, two tiles of 100 with a gap of 10 reach only
    // 210, so a third is laid, reaching 320. firstX is a centre: a row from the left edge starts
    // at -50 plus half a width.
    const Case cases[] = {
        {"cover a still screen: 950 units",
         {.w = 435, .startLeft = true, .moving = false, .coverScreenWithSafe = true},
         3,
         -50 + 217.5F,
         435},
        {"cover a moving mirrored row: 900 + 435 + 50",
         {.w = 435, .startLeft = true, .flip = true, .coverScreenWithSafe = true},
         4,
         167.5F,
         435},
        {"a fifth mirrored tile is evened out to six",
         {.w = 300, .startLeft = true, .flip = true, .coverScreenWithSafe = true},
         6,
         100,
         300},
        {"totalTimes whatever the length", {.w = 20, .totalTimes = 3}, 3, 10, 20},
        {"totalTimes on a moving mirrored row", {.w = 20, .flip = true, .totalTimes = 3}, 4, 10, 20},
        {"totalWidth from first left to last right",
         {.w = 100, .startX = 0, .offset = 10, .totalWidth = 300},
         3,
         0,
         110},
        {"nothing asked: one tile", {.w = 100, .startX = 40}, 1, 40, 0},
    };
    for (const Case& c : cases) {
        auto& g = group();
        // repeatGraphic writes the count and first position back into its options, so each case
        // works on a copy of the constant table entry.
        RepeatOptions o = c.o;
        o.module = &g;
        o.img = "zImages/tile.png";
        o.h = 50;
        o.y = 300;
        EXPECT_TRUE(tiling.repeatGraphic(o));
        // Fatal on purpose: the loop below indexes children by position, which needs the right
        // count.
        ASSERT_EQ(g.numChildren(), c.tiles) << c.what;
        const auto at = xs(g);
        for (std::size_t i = 0; i < at.size(); ++i) {
            EXPECT_FLOAT_EQ(at[i], c.firstX + static_cast<float>(i) * c.step) << c.what << " tile " << i;
            EXPECT_FLOAT_EQ(g.child(i)->y, 300);
            EXPECT_EQ(mirrored(g)[i], o.flip && i % 2 == 1) << c.what;
        }
        EXPECT_EQ(o.count, static_cast<int>(c.tiles)) << c.what;
        EXPECT_FLOAT_EQ(*o.startX, c.firstX);
        EXPECT_FLOAT_EQ(tiling.strip(g).repeatOffset, o.offset);
    }
}

TEST_F(Scrolling, EvenedOutRowsRecordTheirCount)
{
    auto& g = group();
    RepeatOptions o{
        .module = &g, .img = "a.png", .w = 300, .startLeft = true, .flip = true, .coverScreenWithSafe = true};
    tiling.repeatGraphic(o);
    EXPECT_EQ(o.totalTimes, 6);
}

// The first row has its centres at 0 and 100 and ends at 150. The second starts after its own gap
// of 5 and half its width of 50, at 150 + 5 + 25 = 180, and then steps by 55.
TEST_F(Scrolling, ASecondLeftRowContinuesAfterTheLastTile)
{
    auto& g = group();
    tiling.repeatGraphic({.module = &g, .img = "a.png", .w = 100, .startLeft = true, .totalTimes = 2});
    tiling.repeatGraphic({.module = &g, .img = "b.png", .w = 50, .startLeft = true, .offset = 5, .totalTimes = 2});
    EXPECT_EQ(xs(g), (std::vector<float>{0, 100, 180, 235}));
}

// Each call moves the row by speed times its second argument, here 2 * 25 = 50. The wrapped tile
// goes one width past the last one, from -100 to 100 + 100 = 200, and also becomes the last child,
// so that the first child is again the leftmost tile.
TEST_F(Scrolling, AdjustModuleWrapsATileThatEndsExactlyAtTheEdge)
{
    auto& g = group();
    tiling.repeatGraphic({.module = &g, .img = "a.png", .w = 100, .startLeft = true, .offset = 0, .totalTimes = 3});
    tiling.strip(g).moveSpeed = 2;
    const engine::Object* first = g.child(0);
    tiling.adjustModule(g, 25);  // 50 left: the first tile's right side at 0
    EXPECT_EQ(xs(g), (std::vector<float>{-50, 50, 150}));
    tiling.adjustModule(g, 25);  // right side at -50: the edge itself
    EXPECT_EQ(xs(g), (std::vector<float>{0, 100, 200}));
    EXPECT_EQ(g.child(2), first);  // moved on top
    tiling.adjustModule(g, 0);
    EXPECT_EQ(g.child(2), first);  // at most one tile a call, and only when gone
    // A group without tiles has no first child to look at, and the call must simply return.
    auto& empty = group();
    tiling.adjustModule(empty, 10);
}

// A panel as wide as the screen is put 400 units past its wrapping point of -450. The wrap adds
// two screen widths to the present x instead of setting a fixed one, so the overshoot survives:
// -850 + 1800 - 10 = 940, and panels that follow one another keep their spacing.
TEST_F(Scrolling, SeamlessPanelsWrapTwoScreensOnAndShowOnADraw)
{
    auto& panel = rect(900, 480);
    panel.isVisible = false;
    int wraps = 0;
    // Without visiblePercent the visibility never changes.
    panel.x = -450 - 400;
    tiling.moveXAndReappearSeamlessEF(panel, 10, std::nullopt, [&] { ++wraps; });
    EXPECT_EQ(wraps, 1);
    EXPECT_FLOAT_EQ(panel.x, -850 + 1800 - 10);
    EXPECT_FALSE(panel.isVisible);
    tiling.moveXAndReappearSeamlessEF(panel, 10);
    EXPECT_FLOAT_EQ(panel.x, 930);

    int shown = 0;
    // Putting the panel back at -450 gives a fresh wrap, and with it a fresh draw, on each pass.
    for (int i = 0; i < 100; ++i) {
        panel.x = -450;
        tiling.moveXAndReappearSeamlessEF(panel, 0, 70);
        shown += panel.isVisible ? 1 : 0;
    }
    // At 70 percent, 100 draws average 70 with a standard deviation of about 4.6, so bounds 15
    // away leave room for chance yet still catch a draw that ignores the percentage.
    EXPECT_GT(shown, 55);
    EXPECT_LT(shown, 85);
}

TEST_F(Scrolling, AnObjectLeavingAtOneEdgeReentersBeyondTheOther)
{
    // Leaving and re-entering are judged by the object's bounds, so the same numbers must hold
    // wherever its anchor lies.
    for (const float anchor : {0.0F, 0.5F, 1.0F}) {
        for (const bool right : {false, true}) {
            auto& r = rect(40, 20);
            r.anchorX = anchor;
            int gone = 0;
            const AnimOptions o{.obj = r,
                                .spd = 5,
                                .func = [&] { ++gone; },
                                .dir = right ? Dir::incr : Dir::decr,
                                .x1 = 400,
                                .x2 = 800,
                                .y1 = 100,
                                .y2 = 120};
            // Just short of leaving: one step of 5 takes it out.
            const float lead = right ? r.contentBounds().xMin : r.contentBounds().xMax;
            // Going left, this puts the right side at -45; going right, the left side at 845.
            r.x += right ? 850 - lead - 5 : -50 - lead + 5;
            tiling.moveXAndReappearEF(o);
            EXPECT_EQ(gone, 0);
            // The first call only brings the object to the edge. The second finds it gone, calls
            // func and places it 400 to 800 whole units beyond the opposite edge, at a new y
            // between y1 and y2.
            tiling.moveXAndReappearEF(o);
            EXPECT_EQ(gone, 1);
            const engine::Bounds box = r.contentBounds();
            const float beyond = right ? -50 - box.xMax : box.xMin - 850;
            EXPECT_GE(beyond, 400) << anchor;
            EXPECT_LE(beyond, 800) << anchor;
            EXPECT_EQ(beyond, std::round(beyond));
            EXPECT_GE(r.y, 100);
            EXPECT_LE(r.y, 120);
            const float x = r.x;
            tiling.moveXAndReappearEF(o);
            EXPECT_FLOAT_EQ(r.x, x + (right ? 5 : -5));  // moving again on the next frame
        }
    }
}

TEST_F(Scrolling, DriftDurationsAndWhereTheyEnd)
{
    // With anchor 0 the target is -50 - 20 - 40 = -110, with anchor 1 it is -70; in both cases the
    // right side ends at -70.
    for (const float anchor : {0.0F, 1.0F}) {
        auto& r = rect(40, 20);
        r.anchorX = anchor;
        // "decr" ends with the right side 20 left of leftEdge: 300 units from here.
        const float target = -50 - 20 - (1 - anchor) * 40;
        r.x = target + 300;
        int crossings = 0;
        int ends = 0;
        tiling.moveXAndReappearLoop({.obj = r,
                                     .transIndex = 1,
                                     .func = [&] { ++ends; },
                                     .loopFunc =
                                         [&] {
                                             ++crossings;
                                             return LoopResult::exitLoop;
                                         },
                                     .dir = Dir::decr,
                                     .spd1 = 3,
                                     .x1 = 10});
        // Speed is in units per 100 ms, so 300 units at speed 3 take 10000 ms, and half of that
        // covers 150.
        run(5000);
        EXPECT_NEAR(r.x, target + 150, 1e-3) << anchor;
        run(5000);
        EXPECT_EQ(crossings, 1);
        EXPECT_EQ(ends, 1);
        // Without x2 the gap beyond the edge is exactly x1.
        EXPECT_FLOAT_EQ(r.contentBounds().xMin, 850 + 10);  // back beyond the right edge
        EXPECT_FALSE(slots.transActive(r, 1));
    }
}

TEST_F(Scrolling, ADriftBetweenTwoSpeedsDrawsItsDuration)
{
    auto& r = rect(40, 20);
    r.x = 210;  // 300 units from its target at -90
    double took = 0;
    tiling.moveXAndReappearLoop({.obj = r,
                                 .transIndex = 1,
                                 .loopFunc =
                                     [&] {
                                         took = engine.now();
                                         return LoopResult::exitLoop;
                                     },
                                 .dir = Dir::decr,
                                 .spd1 = 2.5,
                                 .spd2 = 7});
    run(13000);
    // The fastest crossing takes 30000 / 7, about 4286 ms, and the slowest 30000 / 2.5 = 12000 ms,
    // with 33.3 ms of slack because the clock advances in steps.
    EXPECT_GE(took, 300 * 100 / 7.0);
    EXPECT_LE(took, 12000 + 100 / 3.0);
}

TEST_F(Scrolling, ADriftGoesOnUntilItsSlotIsCancelled)
{
    auto& r = rect(40, 20);
    int ends = 0;
    int crossings = 0;
    tiling.moveXAndReappearLoop({.obj = r,
                                 .transIndex = 3,
                                 .func = [&] { ++ends; },
                                 .loopFunc =
                                     [&] {
                                         ++crossings;
                                         return LoopResult::goOn;
                                     },
                                 .spd1 = 100});
    run(3000);
    EXPECT_GE(crossings, 2);
    // Returning goOn never ends the drift by itself. Cancelling stops it where it stands and does
    // not count as an end, so func stays uncalled.
    slots.cancelTrans(r, 3);
    const float x = r.x;
    run(2000);
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace tam::toolkit
