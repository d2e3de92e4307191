// The screen walls: four static rectangles 500 units thick lying just
// outside the visible screen, each spanning only the visible width or
// height, so the corners beyond the screen stay open.

#include "navigation/walls.hpp"

#include <algorithm>

#include "toolkit/common.hpp"

namespace tam::navigation {

namespace {

constexpr float wallAlpha = 0.8F;
constexpr float minCustomThickness = 30;

// x and y are the wall's centre, w and h its full size, in the same units as the metrics' edges.
struct WallPlace {
    const char* name;
    float x;
    float y;
    float w;
    float h;
};

// Builds one of the four fixed walls: a plain rectangle put into the group, with a static body of
// the rectangle's own shape.
void addWall(toolkit::Common& common, engine::Group& group, const WallPlace& place)
{
    auto rect = common.engine().newRect(place.w, place.h);
    rect->setPosition(place.x, place.y);
    rect->alpha = wallAlpha;
    group.insert(rect);
    common.objects().of(*rect).myName = place.name;
    common.engine().physics().addBody(
        *rect, {.type = engine::BodyType::staticBody,
                .fixtures = {{.shape = engine::ObjectRect{}, .friction = 1, .bounce = 0.3F, .filter = wallFilter}},
                .isSleepingAllowed = false});
}

// Builds a wall from an image, with friction, bounce, filter and sensor taken from the options,
// where addWall() has them fixed. The body is added whether or not the image is visible, so the
// default, invisible wall still takes part in the physics.
std::shared_ptr<engine::Image> customWall(toolkit::Common& common, const WallOptions& o, const WallPlace& place)
{
    auto wall = common.engine().newImageRect(common.folders.cImgDir + "border.png", place.w, place.h, true);
    wall->setPosition(place.x, place.y);
    wall->isVisible = o.visible;
    common.objects().of(*wall).myName = place.name;
    common.engine().physics().addBody(*wall, {.type = engine::BodyType::staticBody,
                                              .fixtures = {{.shape = engine::ObjectRect{},
                                                            .friction = o.friction,
                                                            .bounce = o.bounce,
                                                            .filter = o.filter,
                                                            .isSensor = o.sensor}},
                                              .isSleepingAllowed = false});
    return wall;
}

}  // namespace

std::shared_ptr<engine::Group> buildScreenBorders(toolkit::Common& common)
{
    const toolkit::Metrics& m = common.metrics;
    auto group = common.engine().newGroup();
    common.objects().of(*group).myName = "borders";
    const float half = wallThickness / 2;
    // The middle is measured from the edge because the visible area need not start at 0: with
    // leftEdge -40 and screenW 1104 it is 512.
    const float midX = m.leftEdge + m.screenW / 2;
    const float midY = m.topEdge + m.screenH / 2;
    // Moving the centre out by half the thickness puts the inner face exactly on the edge. With
    // leftEdge -40 the centre is -290 and the wall covers -540 to -40.
    addWall(common, *group, {"leftBorder", m.leftEdge - half, midY, wallThickness, m.screenH});
    addWall(common, *group, {"rightBorder", m.rightEdge + half, midY, wallThickness, m.screenH});
    addWall(common, *group, {"topBorder", midX, m.topEdge - half, m.screenW, wallThickness});
    addWall(common, *group, {"botBorder", midX, m.botEdge + half, m.screenW, wallThickness});
    // The walls swallow any touch that reaches them.
    common.objects().of(*group).touch = [](toolkit::SceneObject& /*fields*/, const engine::TouchEvent& /*event*/) {
        return true;
    };
    // One listener on the group, not one for each wall; doExitApp() hands the same group to
    // removeTouchListener().
    common.addTouchListener(group.get());
    return group;
}

std::shared_ptr<engine::Image> borderLeftCustom(toolkit::Common& common, const WallOptions& options)
{
    const toolkit::Metrics& m = common.metrics;
    // As thick as the visible strip left of x = 0, but at least 30: leftEdge -88 gives 88, while
    // -10 or 0 gives 30.
    const float t = std::max(minCustomThickness, -m.leftEdge);
    // With offset 0 the inner face lies on the visible edge. For leftEdge -88 the wall covers -176
    // to -88, and an offset of 88 moves it to -88 to 0.
    return customWall(common, options,
                      {"leftBorderCustom", m.leftEdge - t / 2 + options.offset, m.halfH, t, m.screenH});
}

std::shared_ptr<engine::Image> borderRightCustom(toolkit::Common& common, const WallOptions& options)
{
    const toolkit::Metrics& m = common.metrics;
    // The left edge sets the thickness here too, so left and right walls are equally thick.
    const float t = std::max(minCustomThickness, -m.leftEdge);
    // The wall lies right of the edge, so a negative offset brings it into view. With rightEdge
    // 1112 and a thickness of 88 it covers 1112 to 1200.
    return customWall(common, options,
                      {"rightBorderCustom", m.rightEdge + t / 2 + options.offset, m.halfH, t, m.screenH});
}

std::shared_ptr<engine::Image> borderTopCustom(toolkit::Common& common, const WallOptions& options)
{
    const toolkit::Metrics& m = common.metrics;
    const float u = std::max(minCustomThickness, -m.topEdge);
    // A width from the options replaces the full screen width, and the wall stays centred on
    // halfW, so it leaves equal gaps on both sides of that centre.
    return customWall(
        common, options,
        {"topBorderCustom", m.halfW, m.topEdge - u / 2 + options.offset, options.width.value_or(m.screenW), u});
}

std::shared_ptr<engine::Image> borderBotCustom(toolkit::Common& common, const WallOptions& options)
{
    const toolkit::Metrics& m = common.metrics;
    // Taken from the top edge, as in borderTopCustom(), so both have the same height.
    const float u = std::max(minCustomThickness, -m.topEdge);
    // With botEdge 800 and a height of 30 the centre is 815 and the wall covers 800 to 830; a
    // negative offset raises it into the screen.
    return customWall(
        common, options,
        {"botBorderCustom", m.halfW, m.botEdge + u / 2 + options.offset, options.width.value_or(m.screenW), u});
}

}  // namespace tam::navigation
