#include <gtest/gtest.h>

#include "engine/engine.hpp"

namespace tam::engine {
namespace {

TEST(Display, InsertAtIndexGoesBelowTheChildThatStoodThere)
{
    Group g;
    auto a = std::make_shared<Rect>(1.0F, 1.0F);
    auto b = std::make_shared<Rect>(1.0F, 1.0F);
    auto c = std::make_shared<Rect>(1.0F, 1.0F);
    g.insert(a);
    g.insert(b);
    g.insert(c);
    g.insert(0, c);  // c below a
    EXPECT_EQ(g.child(0), c.get());
    g.insert(2, c);  // below b, counted before c moved: a, c, b
    EXPECT_EQ(g.child(0), a.get());
    EXPECT_EQ(g.child(1), c.get());
    EXPECT_EQ(g.child(2), b.get());
    g.insert(99, a);  // past the end: on top
    EXPECT_EQ(g.child(2), a.get());
}

TEST(Display, RemovingAGroupRemovesItsChildrenAndHandlesSeeIt)
{
    Group root;
    auto& g = root.add<Group>();
    auto& r = g.add<Rect>(10.0F, 10.0F);
    Handle<Rect> h = r.handleAs<Rect>();
    ASSERT_TRUE(h);
    g.removeSelf();
    EXPECT_FALSE(h);
    EXPECT_EQ(root.numChildren(), 0U);
}

TEST(Display, GroupSizeIsItsChildrensBoundsAndSettingItScales)
{
    Group g;
    auto& r = g.add<Rect>(100.0F, 50.0F);
    r.x = 50;
    r.y = 25;
    r.isVisible = false;  // hidden children count
    EXPECT_FLOAT_EQ(g.width(), 100);
    g.setWidth(200);
    EXPECT_FLOAT_EQ(g.xScale, 2);
    EXPECT_FLOAT_EQ(g.width(), 100);  // its own scale is ignored
}

TEST(Display, AnchorMovesThePicture)
{
    Group g;
    auto& r = g.add<Rect>(100.0F, 50.0F);
    r.setAnchor(0, 0);
    r.setPosition(10, 20);
    Bounds b = r.contentBounds();
    EXPECT_FLOAT_EQ(b.xMin, 10);
    EXPECT_FLOAT_EQ(b.yMax, 70);
    r.rotation = 90;  // clockwise, y down: the box now extends to the left
    b = r.contentBounds();
    EXPECT_NEAR(b.xMin, -40, 1e-4);
    EXPECT_NEAR(b.xMax, 10, 1e-4);
}

}  // namespace
}  // namespace tam::engine
