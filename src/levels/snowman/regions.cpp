// Where each piece may be dropped, how the level advances, and the bodies
// whose outlines are written about their object's origin.

#include <variant>

#include "levels/snowman/snowman_scene.hpp"

namespace tam::levels::snowman {

// Appends one box to the object's regions, starting from an empty list if it has none, so calling
// it again with another key adds a place and does not replace the first. The box is worked out
// from the object's size and the screen edges at the time of the call; a later change of size does
// not move it.
void SnowmanScene::levelRegion(engine::Object& obj, RegionKey key)
{
    const toolkit::Metrics& m = metrics();
    const float w = obj.width();
    const float h = obj.height();
    struct Box {
        float x1, y1, x2, y2;
    };
    // A key with no case below would leave this box all zeros.
    Box b{};
    switch (key) {
    case RegionKey::sky:
        b = {m.leftEdge, m.topEdge, m.rightEdge, m.halfH};
        break;
    case RegionKey::ground:
        // The top limit rises with the height: an object 200 high may go up to y 230.
        b = {m.leftEdge, 330 - h / 2, m.rightEdge, m.botEdge};
        break;
    case RegionKey::ballMedium:
        b = {400, 150, m.rightEdge, m.botEdge};
        break;
    case RegionKey::ballSmall:
        b = {400, m.topEdge, 714, 400};
        break;
    case RegionKey::handRight:
        // For an object 150 wide and 100 high the box starts at x 525 and runs from y 260 to 420;
        // handLeft would start at x 175 and y 240.
        b = {450 + w / 2, 210 + h / 2, m.rightEdge, 370 + h / 2};
        break;
    case RegionKey::handLeft:
        b = {250 - w / 2, 190 + h / 2, m.rightEdge, 370 + h / 2};
        break;
    case RegionKey::buttons:
        b = {380, 100, 690, 600};
        break;
    case RegionKey::scarf:
        b = {380, 100, 690, 400};
        break;
    case RegionKey::hat:
        b = {380, m.topEdge, 690, 300};
        break;
    case RegionKey::broomLeft:
        b = {350, m.topEdge, 546, m.botEdge};
        break;
    case RegionKey::broomRight:
        b = {635, m.topEdge, m.rightEdge, m.botEdge};
        break;
    case RegionKey::sledge:
        b = {m.leftEdge, m.topEdge, 265, 206};
        break;
    case RegionKey::groundKids:
        b = {m.leftEdge, m.topEdge - 50, m.rightEdge, m.botEdge};
        break;
    }
    auto& f = fields(obj);
    f.valRegs =
        toolkit::addValidRegion(f.valRegs.value_or(std::vector<toolkit::ValidRegion>{}), b.x1, b.y1, b.x2, b.y2);
}

// The order is fetched anew on each call. startRide makes the same call itself but does not set
// stepDelay, so a change here does not reach the sledge's step.
void SnowmanScene::advanceStep()
{
    common().activateNextObject(
        &view(), liveOrder(),
        {.stepDelay = stepDelay, .extraGroupForPrevObj = engine::Handle<engine::Group>(snowman_)});
}

void SnowmanScene::addBodyAt(engine::Object& obj, engine::BodyParams params, engine::Vec2 origin)
{
    engine().physics().addBody(obj, aboutOrigin(obj, std::move(params), origin));
}

// Takes the parameters by value, so the caller's copy keeps its vertices. With bounds from 0 to
// 200 across and -50 to 50 down, the centre is (100, 0); an origin of (392, 70) then shifts each
// vertex by (292, 70). The object needs its final content first, since the bounds are read here
// once.
engine::BodyParams SnowmanScene::aboutOrigin(const engine::Object& obj, engine::BodyParams params, engine::Vec2 origin)
{
    // The engine lays shapes about the centre of the object's bounds; these
    // outlines are written about a point of the object's own space.
    const engine::Bounds b = obj.localBounds();
    // Empty bounds count as centred on zero, so the shift is then the origin itself.
    const engine::Vec2 centre = b.empty() ? engine::Vec2{} : engine::Vec2{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    const float dx = origin.x - centre.x;
    const float dy = origin.y - centre.y;
    for (auto& fixture : params.fixtures) {
        if (auto* polygon = std::get_if<engine::Polygon>(&fixture.shape)) {
            // The vertices are a flat list of x, y pairs. Testing i + 1 keeps an odd last number
            // from being read as a pair and also copes with an empty list.
            for (std::size_t i = 0; i + 1 < polygon->vertices.size(); i += 2) {
                polygon->vertices[i] += dx;
                polygon->vertices[i + 1] += dy;
            }
        }
    }
    return params;
}

}  // namespace tam::levels::snowman
