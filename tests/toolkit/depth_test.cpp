/*
 * Checks how pieces are stacked within a group, where a later child lies above an earlier one,
 * along with the number and geometry helpers beside it. The stacking tests name the children of a
 * fresh view, reorder them through common and compare the names read back from bottom to top. A
 * piece's foot, the y that bottomBound gives, decides what it goes behind.
 */
#include <gtest/gtest.h>

#include "scene_fixture.hpp"

namespace tam::toolkit {
namespace {

class Depth : public test::SceneTest {
protected:
    // Named children of a fresh view, bottom first.
    engine::Rect& child(const std::string& name, float y = 0)
    {
        // The rect is placed by its centre, so its foot lies 10 below the given y.
        auto& r = view->add<engine::Rect>(20.0F, 20.0F);
        r.y = y;
        common.objects().of(r).myName = name;
        return r;
    }
    std::string order()
    {
        // An unnamed child adds just its space. That is why some expected orders below end in a
        // space or have two in a row: the unnamed tree group stands there.
        std::string out;
        for (const auto& c : view->children()) {
            out += (out.empty() ? "" : " ") + common.nameOf(c.get());
        }
        return out;
    }
    std::shared_ptr<engine::Group> view = [this] {
        auto g = engine.newGroup();
        engine.stage().insert(g);
        return g;
    }();
};

TEST_F(Depth, ReorderGroupKeepsThePlaceOnScreenAndGoesBelowOrAboveItsReference)
{
    auto& a = child("a");
    auto& b = child("b");
    child("c");
    auto& tree = view->add<engine::Group>();
    tree.x = 100;
    auto& leaf = tree.add<engine::Rect>(10.0F, 10.0F);
    common.objects().of(leaf).myName = "leaf";
    leaf.setPosition(5, 7);
    // Moving leaf out of tree, which stands at x 100, has to turn its x of 5 into 105 for it to
    // stay put on screen.
    common.reorderGroup(view.get(), &leaf, &b);  // "bef": just below b
    EXPECT_EQ(leaf.parent(), view.get());
    EXPECT_EQ(leaf.x, 105);
    EXPECT_EQ(leaf.y, 7);
    EXPECT_EQ(order(), "a leaf b c ");
    common.reorderGroup(view.get(), &a, &b, Place::aft);
    EXPECT_EQ(order(), "leaf b a c ");
    common.reorderGroup(view.get(), &leaf);
    EXPECT_EQ(order(), "b a c  leaf");
    engine::Rect stranger(1, 1);
    common.reorderGroup(view.get(), &b, &stranger);  // not a child: nothing inserted
    EXPECT_EQ(order(), "b a c  leaf");
    common.reorderGroup(nullptr, &b);
}

TEST_F(Depth, ReorderGroupMultiSortsAPlacedPieceByItsFoot)
{
    // Feet (bottom of bounds) at 110, 210 and 310; the anchor at the top.
    auto& back = child("back", 100);
    auto& mid = child("mid", 200);
    auto& front = child("front", 300);
    auto& anchor = child("anchor");
    auto& moving = child("moving");
    // The moving piece is in its own member list and must not be compared with itself.
    const ObjectList members{back.handleAs<engine::Object>(), mid.handleAs<engine::Object>(),
                             front.handleAs<engine::Object>(), moving.handleAs<engine::Object>()};
    struct Case {
        float y;
        const char* expected;
    };
    const Case cases[] = {
        {400, "back mid front moving anchor"},  // lower than all: above the lowest
        {250, "back mid moving front anchor"},  // between: above the nearest one behind
        {50, "moving back mid front anchor"},   // higher than all: below the highest
        {200, "back moving mid front anchor"},  // a tie goes behind
    };
    // The order carries over from case to case; just the moving piece changes place, so the full
    // order can still be predicted.
    for (const Case& c : cases) {
        moving.y = c.y;
        const Reordered r = common.reorderGroupMulti(view.get(), &moving, members, &anchor);
        EXPECT_TRUE(r.moved);
        EXPECT_EQ(order(), c.expected) << c.y;
    }
    // Being dragged (corrPos false) or on another ground leaves a member out.
    common.objects().of(back).corrPos = false;
    common.objects().of(mid).valPosName = "sea";
    common.objects().of(front).valPosName = "sand";
    // Its foot is now at 260. Front is the one member left and its foot of 310 is lower on screen,
    // so the piece goes directly below front.
    moving.y = 250;
    common.reorderGroupMulti(view.get(), &moving, members, &anchor, Place::aft, "sand");
    EXPECT_EQ(order(), "back mid moving front anchor");
    common.objects().of(front).valPosName = "sea";
    const Reordered r = common.reorderGroupMulti(view.get(), &moving, members, &anchor, Place::aft, "sand");
    EXPECT_EQ(order(), "back mid front anchor moving");  // no member: above the reference
    EXPECT_EQ(r.displaced, nullptr);
    // With neither a member nor a reference there is no place to go, and the result says so.
    const Reordered none = common.reorderGroupMulti(view.get(), &moving, members, nullptr, Place::aft, "sand");
    EXPECT_FALSE(none.moved);
}

TEST_F(Depth, TheFootCanBeAMarkedChildOrAnOffset)
{
    auto& figure = view->add<engine::Group>();
    figure.add<engine::Rect>(100.0F, 100.0F);  // bottom at 50
    auto& foot = figure.add<engine::Rect>(5.0F, 5.0F);
    foot.y = 30;
    figure.y = 100;
    SceneObject& f = common.objects().of(figure);
    EXPECT_EQ(common.bottomBound(figure), 150);
    f.bottomBoundOffset = 8;
    EXPECT_EQ(common.bottomBound(figure), 142);
    f.bottomBoundObject = foot.handleAs<engine::Object>();
    // The marked child's own y counts, 100 + 30, not its bottom edge at 132.5. It also takes
    // precedence over the offset of 8, which would have given 122.
    EXPECT_EQ(common.bottomBound(figure), 130);
}

TEST_F(Depth, CheckOrderPosAndFindObjByName)
{
    auto& snowman = child("snowman");
    auto& hat = child("hat");
    auto& nested = view->add<engine::Group>();
    common.objects().of(nested.add<engine::Rect>(1.0F, 1.0F)).myName = "deep";
    EXPECT_EQ(common.checkOrderPos(view.get(), &hat, &snowman), 1);
    EXPECT_EQ(common.checkOrderPos(view.get(), &snowman, &hat), 0);
    EXPECT_EQ(common.findObjByName(view.get(), "hat"), &hat);
    EXPECT_EQ(common.findObjByName(view.get(), "deep"), nullptr);
}

TEST(Shapes, NumberHelpersKeepTheirWorkedValues)
{
    struct Rot {
        std::optional<float> in;
        float out;
    };
    for (const Rot r :
         {Rot{190, 360}, Rot{-190, -360}, Rot{10, 0}, Rot{180, 360}, Rot{-180, 0}, Rot{std::nullopt, 0}}) {
        // The result is the full turn nearest to the angle, and a tie goes upward: 180 gives 360,
        // while -180 gives 0.
        EXPECT_EQ(Common::closestRot0(r.in), r.out) << r.in.value_or(-1);
    }
    struct Map {
        double v;
        bool invert;
        double out;
    };
    for (const Map m : {Map{350, true, 0.5}, Map{50, true, 1}, Map{225, false, 0.75}, Map{900, false, 1}}) {
        // Maps 100..350 onto 0.5..1 and holds values outside at the ends. For 225 that is 0.5 +
        // 0.5 * 125 / 250 = 0.75; inverted, 350 gives 0.5 and 50 gives 1.
        EXPECT_DOUBLE_EQ(Common::twoDistMatch(m.v, 100, 350, 0.5, 1, m.invert), m.out) << m.v;
    }
    // Equal distances leave no span to divide by, and the result is 0.5.
    EXPECT_DOUBLE_EQ(Common::twoDistMatch(5, 3, 3, 0, 1), 0.5);
    EXPECT_EQ(Common::max(1, 2), 2);
    EXPECT_EQ(Common::min(1, 2), 1);
}

TEST_F(Depth, GeometryHelpers)
{
    auto& img = view->add<engine::Rect>(100.0F, 60.0F);
    img.setPosition(200, 200);
    EXPECT_EQ(Common::rectContentBounds(img, {.dxMin = 5, .dxMax = -5, .dyMin = 2, .dyMax = -2}),
              (RectPolygon{-45, -28, 45, -28, 45, 28, -45, 28}));
    // The corners are relative to the centre. Trimming 10 gives x from -40 to 50, and the factor
    // -1 mirrors that to 40 and -50.
    EXPECT_EQ(Common::rectContentBounds(img, {.dxMin = 10}, -1), (RectPolygon{40, -30, -50, -30, -50, 30, 40, 30}));
    Common::setAnchorX(img, 0);
    EXPECT_EQ(img.x, 150);
    EXPECT_EQ(img.contentBounds().xMin, 150);  // the picture stays where it was
    EXPECT_EQ(Common::anchorToRef(img, DragAxis::x), -50);
    // The top edge lies at 200 - 30 = 170, and the result is its negative.
    EXPECT_EQ(common.allignTop(img), -170);
    EXPECT_EQ(common.randChoose(std::vector<int>{7}), 7);
}

}  // namespace
}  // namespace tam::toolkit
