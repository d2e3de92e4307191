/*
 * Compares the built boy and girl figures with tables of expected positions, sizes and anchors,
 * then runs the engine clock to see them blink and swing. expectPart does the comparing for
 * standing figures and loose heads alike, with the table rows following the group's child order.
 * Blinking lives in slot 1 of the eyelids, which a new head already occupies, so cancelling that
 * slot stops it. The limb test keeps its swing in slot 4 of a group one or two levels above the
 * limb.
 */
#include <cmath>

#include "common_fixture.hpp"

namespace tam::toolkit {
namespace {

using Figures = CommonTest;

// Where a part should stand, as the figure's drawing places it.
struct PartAt {
    const char* name;
    float x;
    float y;
    float w;
    float h;
    float ax;
    float ay;
};

// A null part fails the ASSERT, which returns from this helper alone: obj is not read, but the
// calling test goes on with its next check.
void expectPart(const engine::Object* obj, const PartAt& p, const std::string& figure)
{
    ASSERT_NE(obj, nullptr) << figure << " " << p.name;
    EXPECT_FLOAT_EQ(obj->x, p.x) << figure << " " << p.name;
    EXPECT_FLOAT_EQ(obj->y, p.y) << figure << " " << p.name;
    EXPECT_FLOAT_EQ(obj->width(), p.w) << figure << " " << p.name;
    EXPECT_FLOAT_EQ(obj->height(), p.h) << figure << " " << p.name;
    EXPECT_FLOAT_EQ(obj->anchorX, p.ax) << figure << " " << p.name;
    EXPECT_FLOAT_EQ(obj->anchorY, p.ay) << figure << " " << p.name;
}

TEST_F(Figures, StandingFiguresPutEveryPartInItsPlaceAndOrder)
{
    struct Case {
        bool boy;
        StandOptions options;
    };
    const Case cases[] = {{true, {}},
                          {true, {.offX = 10, .offY = -25, .waveArm = true}},
                          {false, {.offY = -25}},
                          {false, {.waveArm = true}}};
    for (const Case& c : cases) {
        const StandingFigure f = c.boy ? common.boyStand(c.options) : common.girlStand(c.options);
        const std::string name = std::string(c.boy ? "boy" : "girl") + (c.options.waveArm ? " waving" : "");
        // The body's centre, from which the other parts are measured. For the boy with offX 10 and
        // offY -25, bx = -2 + 10 = 8 and by = 22 - 25 = -3, so his left arm is expected at 8 - 20
        // = -12, -3 - 16 = -19.
        const float bx = (c.boy ? -2.0F : 0.0F) + c.options.offX;
        const float by = 22 + c.options.offY;
        // Rows 0 to 4 follow the child order; the forearm comes last because it is checked
        // separately, for a waving figure. The girl's right arm has an anchor of 0.078 when she
        // waves and 0.0781 otherwise, a difference EXPECT_FLOAT_EQ does not forgive.
        const std::vector<PartAt> parts =
            c.boy ? std::vector<PartAt>{{"left arm", bx - 20, by - 16, 44, 74, 0.8863F, 0.2027F},
                                        {"right arm", bx + 16, by - 15, 48, 74, 0.0416F, 0.2027F},
                                        {"left leg", bx - 12, by + 23, 55, 82, 0.6818F, 0},
                                        {"right leg", bx + 17, by + 24, 59, 81, 0.3305F, 0},
                                        {"body", bx, by, 68, 84, 0.5F, 0.5F},
                                        {"forearm", bx + 35, by + 8, 44, 61, 0.2954F, 0.7868F}}
                  : std::vector<PartAt>{
                        {"left arm", bx - 18, by - 34, 55, 76, 0.909F, 0.1973F},
                        {"right arm", bx + 8, by - 31, 64, 74, c.options.waveArm ? 0.078F : 0.0781F, 0.2027F},
                        {"left leg", bx - 6, by + 36, 41, 67, 0.7439F, 0},
                        {"right leg", bx + 9, by + 38, 43, 66, 0.2674F, 0},
                        {"body", bx, by, 100, 121, 0.5F, 0.5F},
                        {"forearm", bx + 33, by - 2, 44, 61, 0.2272F, 0.9016F}};
        const engine::Group& g = *f.group;
        // Four limbs, the body, the head group and three touch rectangles make 9, and the waving
        // forearm makes 10. A wrong count ends the test before child() is asked for an index out
        // of range.
        ASSERT_EQ(g.numChildren(), c.options.waveArm ? 10U : 9U) << name;
        const std::vector<const engine::Object*> named = {f.leftArm.get(),  f.rightArm.get(), f.leftLeg.get(),
                                                          f.rightLeg.get(), f.body.get(),     f.forearm.get()};
        // Stops before the sixth entry, the forearm, which is null for a figure that does not
        // wave.
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(g.child(i), named[i]) << name << " child " << i + 1;
            expectPart(named[i], parts[i], name);
        }
        EXPECT_EQ(g.child(5), f.head.group.get()) << name;
        EXPECT_FLOAT_EQ(f.head.group->x, bx + (c.boy ? 2.0F : -4.0F)) << name;
        EXPECT_FLOAT_EQ(f.head.group->y, by + (c.boy ? -35.0F : -50.0F)) << name;
        // The boy's face sits 22 higher in its group than a loose head's.
        EXPECT_FLOAT_EQ(f.head.head->y, c.boy ? -54.0F : -37.0F) << name;
        EXPECT_FLOAT_EQ(f.head.eyelids->y, c.boy ? -47.0F : -46.5F) << name;
        if (c.options.waveArm) {
            // The forearm follows the head group, which moves the touch rectangles from index 6 to
            // 7.
            EXPECT_EQ(g.child(6), f.forearm.get()) << name;
            expectPart(f.forearm.get(), parts[5], name);
        } else {
            EXPECT_FALSE(f.forearm) << name;
        }

        // The touch rectangles stay put whatever the offsets, and are the
        // figure's include rectangles.
        const std::size_t first = c.options.waveArm ? 7 : 6;
        // Neither bx nor by enters these rows: the boy's rect 1 is expected at -3, -70 both when
        // by is 22 and when it is -3.
        const std::vector<PartAt> rects = c.boy ? std::vector<PartAt>{{"rect 1", -3, -70, 124, 120, 0.5F, 0.5F},
                                                                      {"rect 2", -2.5F, 25, 115, 70, 0.5F, 0.5F},
                                                                      {"rect 3", 2, 92.5F, 82, 65, 0.5F, 0.5F}}
                                                : std::vector<PartAt>{{"rect 1", -1, -72.5F, 168, 115, 0.5F, 0.5F},
                                                                      {"rect 2", -0.5F, 20, 135, 70, 0.5F, 0.5F},
                                                                      {"rect 3", 1.5F, 91, 83, 72, 0.5F, 0.5F}};
        const SceneObject* fields = common.objects().find(f.group.get());
        ASSERT_NE(fields, nullptr);
        ASSERT_TRUE(fields->includeRects.has_value());
        ASSERT_EQ(fields->includeRects->size(), 3U);
        for (std::size_t i = 0; i < 3; ++i) {
            const engine::Object* rect = g.child(first + i);
            // The group, the figure and the scene fields must refer to the same rectangle objects;
            // comparing pointers rules out equal copies.
            EXPECT_EQ(rect, f.includeRects.at(i).get());
            EXPECT_EQ(rect, fields->includeRects->at(i).get());
            expectPart(rect, rects[i], name);
            EXPECT_FALSE(rect->isVisible);
            EXPECT_TRUE(rect->isHitTestable);
        }
    }
}

// The number of rows in parts doubles as the expected child count: two for a small head, three for
// a large one. It also keeps the mouth of a small head, which is not among the group's children,
// out of the loop.
TEST_F(Figures, HeadsStackFaceEyelidsAndMouth)
{
    struct Case {
        const char* name;
        HeadFigure (Common::*build)();
        std::vector<PartAt> parts;
    };
    const std::vector<Case> cases = {
        {"boy", &Common::boyHead, {{"head", 0, -32, 133, 124, .5F, .5F}, {"lids", 0, -25, 133, 43, .5F, .5F}}},
        {"girl", &Common::girlHead, {{"head", 0, -37, 180, 134, .5F, .5F}, {"lids", 0, -46.5F, 80, 32, .5F, .5F}}},
        {"large boy",
         &Common::boyHeadLarge,
         {{"head", 0, -74.5F, 160, 149, .5F, .5F},
          {"lids", 0, -65.9F, 160, 52, .5F, .5F},
          {"mouth", -2, -22.5F, 45, 19, .5F, .5F}}},
        {"large girl",
         &Common::girlHeadLarge,
         {{"head", 0, -91.5F, 248, 183, .5F, .5F},
          {"lids", 0, -103.5F, 248, 36, .5F, .5F},
          {"mouth", 2, -57.5F, 41, 17, .5F, .5F}}},
    };
    for (const Case& c : cases) {
        const HeadFigure h = (common.*c.build)();
        ASSERT_EQ(h.group->numChildren(), c.parts.size()) << c.name;
        const std::vector<const engine::Object*> named = {h.head.get(), h.eyelids.get(), h.mouth.get()};
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(h.group->child(i), named[i]) << c.name;
            expectPart(named[i], c.parts[i], c.name);
        }
        EXPECT_FLOAT_EQ(h.eyelids->alpha, 0) << c.name;
        if (h.mouth) {
            EXPECT_FLOAT_EQ(h.mouth->alpha, 0) << c.name;
        }
        EXPECT_TRUE(common.transActive(h.eyelids, 1)) << c.name;  // blinking from the start
    }
    // Every picture is there, drawn at the shape it is shown at.
    EXPECT_EQ(engine.assetLog().problems(), std::vector<std::string>{});
}

// 30 seconds hold five blinks even with the longest pauses: the first shuts by 104 ms, and four
// gaps of at most 6199 ms end by 24900.
TEST_F(Figures, EyesBlinkAtOnceThenAfterTwoToSixSeconds)
{
    auto head = common.girlHead();
    engine.stage().insert(head.group);
    const engine::Image* lids = head.eyelids.get();
    std::vector<double> shut;  // when the lids first show fully shut, each blink
    bool wasShut = false;
    const double start = engine.now();
    while (engine.now() - start < 30000) {
        engine.step();
        const bool isShut = lids->alpha > 0.99F;
        if (isShut && !wasShut) {
            shut.push_back(engine.now() - start);
        }
        wasShut = isShut;
    }
    ASSERT_GE(shut.size(), 5U);
    EXPECT_LE(shut[0], 70 + 34);  // shut in 70 ms, at once
    for (std::size_t i = 1; i < shut.size(); ++i) {
        // Shut 25 ms, open in 70 ms, then the pause.
        const double gap = shut[i] - shut[i - 1];
        // From shut to shut come 25 ms of holding, 70 of opening, the pause and 70 of shutting
        // again. That is 2165 to 6165 ms, widened by about one frame to 2131 and 6199.
        EXPECT_GE(gap, 70 + 25 + 70 + 2000 - 34) << i;
        EXPECT_LE(gap, 70 + 25 + 70 + 6000 + 34) << i;
    }
}

TEST_F(Figures, RemovingAFigureEndsItsBlinkingSilently)
{
    auto boy = common.boyStand();
    engine.stage().insert(boy.group);
    const engine::Handle<engine::Image> lids = boy.head.eyelids;
    // The first blink takes about 165 ms, so the figure is removed during the pause that follows.
    // The 8000 ms after that outlast the longest pause, so a blink still waiting would come due
    // within the test.
    engine.run(500);
    boy.group->removeSelf();
    engine.run(8000);
    EXPECT_FALSE(lids);
    EXPECT_TRUE(lines.empty());

    // A head whose blinking was stopped starts again when asked.
    auto head = common.boyHead();
    engine.stage().insert(head.group);
    // Cancelled before the clock moves, so the lids stay at alpha 0. This also frees slot 1; while
    // it is busy, blink does nothing.
    common.cancelTrans(head.eyelids, 1);
    engine.run(8000);
    EXPECT_FLOAT_EQ(head.eyelids->alpha, 0);
    common.blink({.lid = head.eyelids});
    engine.run(100);
    EXPECT_GT(head.eyelids->alpha, 0);
}

// A limb turns about its pivot, and a swing kept on the figure stops with it.
TEST_F(Figures, LimbsSwingAboutTheirPivotsInTheHoldersSlots)
{
    auto holder = engine.newGroup();
    engine.stage().insert(holder);
    common.createTransitions(*holder);
    auto girl = common.girlStand({.waveArm = true});
    holder->insert(girl.group);
    girl.group->setPosition(400, 300);
    common.createTransitions(*girl.group);

    struct Swing {
        engine::Handle<engine::Image> limb;
        int parentLvl;
        engine::Object* holder;
    };
    // parentLvl counts up from the limb: 1 is the figure's own group, 2 the group that holds the
    // figure. The last field names that same object, so slot 4 can be looked up on it.
    const Swing swings[] = {{girl.leftLeg, 1, girl.group.get()}, {girl.forearm, 2, holder.get()}};
    for (const Swing& s : swings) {
        engine::Image& limb = *s.limb;
        // Local 0, 0 is the anchor, the one point that a rotation leaves in place.
        const engine::Vec2 pivot = limb.localToContent({0, 0});
        std::vector<float> ends;
        // Both ends are equally far from rotation 0, and a tie goes to v2, so 7 comes first. After
        // each pair of swings decr brings both ends in by 2, until 1 and -1 would cross and the
        // loop ends. The 9999 from func shows that it runs once, after the last swing.
        common.rotateLoop({.obj = s.limb,
                           .v1 = -7,
                           .v2 = 7,
                           .dur = 100,
                           .transIndex = 4,
                           .parentLvl = s.parentLvl,
                           .func = [&] { ends.push_back(9999); },
                           .loopFunc =
                               [&] {
                                   ends.push_back(limb.rotation);
                                   return LoopResult::goOn;
                               },
                           .decr = 2});
        EXPECT_TRUE(common.transActive(s.holder, 4));
        // These checks take 500 ms and the run below another 500, which is past the 800 ms that
        // eight swings need.
        for (int i = 0; i < 10; ++i) {
            engine.run(50);
            const engine::Vec2 now = limb.localToContent({0, 0});
            EXPECT_NEAR(now.x, pivot.x, 1e-3);
            EXPECT_NEAR(now.y, pivot.y, 1e-3);
        }
        engine.run(500);
        EXPECT_EQ(ends, (std::vector<float>{7, -7, 5, -5, 3, -3, 1, -1, 9999}));

        // Cancelling the holder's slot stops a swing where it is.
        common.rotateLoop({.obj = s.limb, .v1 = -20, .v2 = 20, .dur = 300, .transIndex = 4, .parentLvl = s.parentLvl});
        engine.run(100);
        common.cancelTrans(s.holder, 4);
        const float stopped = limb.rotation;
        engine.run(500);
        EXPECT_FLOAT_EQ(limb.rotation, stopped);
    }
}

}  // namespace
}  // namespace tam::toolkit
