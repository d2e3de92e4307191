/*
 * Turns the display tree into targets for the monkey's fingers: it walks the tree, keeps objects
 * by their state in the common object table, and works out points and paths on them. The lists
 * hold plain pointers into the live tree, so they are meant for use at once, before the engine
 * steps again. Random choices draw from the caller's generator, so adding or reordering a draw
 * changes what a given seed does afterwards. The carrying path is shaped to fit the steering that
 * the monkey does later, during the hold at its end.
 */
#include "autoplay/monkey_aims.hpp"

#include <algorithm>

#include "autoplay/play_core.hpp"

namespace tam::autoplay {

using engine::Vec2;

Bounds2 visibleScreen(const toolkit::Metrics& m)
{
    return {m.leftEdge, m.topEdge, m.rightEdge, m.botEdge};
}

bool shown(const engine::Object& obj)
{
    // Alpha is tested on each object by itself, not multiplied down the chain, so a faint parent
    // with a faint child still counts as shown.
    for (const engine::Object* o = &obj; o != nullptr; o = o->parent()) {
        if (!o->isVisible || o->alpha <= 0) {
            return false;
        }
    }
    return true;
}

Vec2 somewhereOn(const engine::Object& obj, engine::Random& random)
{
    const auto b = obj.contentBounds();
    return {static_cast<float>(random.real(b.xMin, b.xMax)), static_cast<float>(random.real(b.yMin, b.yMax))};
}

std::vector<engine::Object*> unplacedPieces(App& app, bool dueOnly)
{
    auto& common = app.common();
    const auto& order = common.currentOrderTable();
    std::vector<engine::Object*> out;
    engine::forEachInTree(app.engine().sceneLayer(), [&](engine::Object& obj) {
        const auto* f = common.objects().find(&obj);
        if (f == nullptr || f->myDropName.empty() || !f->valRegs || f->corrPos.value_or(false) || !shown(obj)) {
            return;
        }
        // Due means carrying the name at the front of the order table. Several pieces may share
        // that name and all are returned; with no table, or an empty one, none is.
        if (dueOnly && (!order || order->empty() || order->front() != f->myDropName)) {
            return;
        }
        out.push_back(&obj);
    });
    return out;
}

// What a curious finger goes for in a menu: whatever listens to touches.
std::vector<engine::Object*> touchables(App& app)
{
    std::vector<engine::Object*> out;
    // This walks the whole stage, not just the scene layer, so listeners outside the scene are
    // found as well.
    engine::forEachInTree(app.engine().stage(), [&](engine::Object& obj) {
        const auto* f = app.common().objects().find(&obj);
        const bool listens = obj.onTouch || obj.onTap || (f != nullptr && (f->hasTL || f->hasTapL));
        if (listens && shown(obj)) {
            out.push_back(&obj);
        }
    });
    return out;
}

std::string nameOf(App& app, const engine::Object& obj)
{
    const auto* f = app.common().objects().find(&obj);
    if (f != nullptr && !f->myName.empty()) {
        return f->myName;
    }
    return f != nullptr && !f->myDropName.empty() ? f->myDropName : "an object";
}

std::optional<PlaceAim> placeAim(App& app, engine::Object& piece, engine::Random& random)
{
    auto& common = app.common();
    const auto* f = common.objects().find(&piece);
    const auto grab = grabPoint(common, piece);
    if (f == nullptr || !f->valRegs || f->valRegs->empty() || !grab) {
        return std::nullopt;
    }
    const auto& regions = *f->valRegs;
    const auto& r = regions[static_cast<std::size_t>(random.between(0, static_cast<int>(regions.size()) - 1))];
    Vec2 offset;
    // A region tied to a group is given relative to it, so the group's position is added to reach
    // the piece's coordinates.
    if (const auto* g = r.groupToInsert.get()) {
        offset = {g->x, g->y};
    }
    // Somewhere in the middle half of the region, and on the screen.
    const auto& m = common.metrics;
    // A quarter of the size each way from the centre: a region from 100 to 300 gives a spot
    // between 150 and 250.
    const float w = (r.x2 - r.x1) / 4;
    const float h = (r.y2 - r.y1) / 4;
    Vec2 spot{(r.x1 + r.x2) / 2 + offset.x + static_cast<float>(random.real(-w, w)),
              (r.y1 + r.y2) / 2 + offset.y + static_cast<float>(random.real(-h, h))};
    spot.x = std::clamp(spot.x, m.leftEdge + 20, m.rightEdge - 20);
    spot.y = std::clamp(spot.y, m.topEdge + 20, m.botEdge - 20);
    // The finger ends as far from the spot as it grabbed from the anchor. With the piece at (100,
    // 100), the grab at (110, 95) and the spot at (300, 200), it ends at (310, 195).
    const Vec2 to{spot.x + grab->x - piece.x, spot.y + grab->y - piece.y};
    PlaceAim aim{.path = {*grab}, .spot = spot};
    const int frames = random.between(10, 30);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        aim.path.push_back({grab->x + (to.x - grab->x) * t, grab->y + (to.y - grab->y) * t});
    }
    // steerCarriers acts when 10 points are left, which is half-way through these 20. Shorten the
    // hold and it would steer while the finger is still crossing.
    aim.path.insert(aim.path.end(), 20, to);
    return aim;
}

}  // namespace tam::autoplay
