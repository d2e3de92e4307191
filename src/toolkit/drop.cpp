// Drop regions, touchable areas, the forced stop of a drag, and the simple
// drag of objects that are not level pieces.

#include <algorithm>
#include <cmath>

#include "toolkit/common.hpp"

namespace tam::toolkit {

namespace {

// A missed direct drop is thrown at this many times its last move, a second.
constexpr float throwFactor = 50;

// Tests the object's own x and y, not its bounds, with the edges included. A region tied to a
// group is shifted by that group's x and y alone; its scale and rotation play no part. With x1 =
// 10, x2 = 50 and the group at x = 100, obj.x must lie from 110 to 150.
bool holds(const ValidRegion& r, const engine::Object& obj)
{
    float gx = 0;
    float gy = 0;
    if (const engine::Group* g = r.groupToInsert.get()) {
        gx = g->x;
        gy = g->y;
    }
    const bool inside = r.x1 + gx <= obj.x && obj.x <= r.x2 + gx && r.y1 + gy <= obj.y && obj.y <= r.y2 + gy;
    if (!inside) {
        return false;
    }
    // Without maxRot the rotation must equal minRot exactly; maxRot without minRot has no effect.
    // The angle is compared as it stands, so 370 does not fit a range of 0 to 20.
    if (r.minRot) {
        return *r.minRot <= obj.rotation && obj.rotation <= r.maxRot.value_or(*r.minRot);
    }
    return true;
}

// Raised to lo, then lowered to hi, as far as each is given.
float limit(float v, std::optional<float> lo, std::optional<float> hi)
{
    if (lo) {
        v = std::max(v, *lo);
    }
    // The upper bound goes last, so it wins if the two cross: limit(5, 10, 8) is raised to 10,
    // then lowered to 8.
    if (hi) {
        v = std::min(v, *hi);
    }
    return v;
}

}  // namespace

// Judges a drop by the first region in list order that holds the object, so where regions overlap
// the earlier one wins. A hit or a miss also settles the physics body and the placement flags.
int Common::checkObjValidPos(engine::Object* obj)
{
    if (obj == nullptr || obj->isRemoved()) {
        return DropResult::missed;
    }
    SceneObject& fields = objects_.of(*obj);
    int result = DropResult::missed;
    if (fields.valRegs) {
        const auto& regs = *fields.valRegs;
        const auto hit = std::find_if(regs.begin(), regs.end(), [&](const ValidRegion& r) { return holds(r, *obj); });
        if (hit != regs.end()) {
            // Counted from 1, which leaves 0 for a miss: a hit on the first region gives 0 + 1 =
            // 1.
            result = static_cast<int>(hit - regs.begin()) + 1;
        }
    }
    engine::Body* body = obj->body();
    if (result != DropResult::missed) {
        if (body != nullptr && !fields.keepPhysicsValPos) {
            // It stays where it was dropped.
            body->setActive(false);
            body->setLinearVelocity(0, 0);
            body->setAngularVelocity(0);
        }
        // corrPos follows the latest drop, but a later miss here leaves beenPlacedOnce set, so
        // HelpCircle::arm goes on passing over the piece.
        fields.corrPos = true;
        fields.beenPlacedOnce = true;
        return result;
    }
    // A body that is still active keeps its own velocity. For an inactive one, a last move of 3 on
    // an axis gives 50 * 3 = 150, and an axis with no recorded move counts as 1, giving 50.
    if (body != nullptr && !body->isActive()) {
        // Thrown the way the finger last moved, it falls.
        body->setActive(true);
        body->setLinearVelocity(throwFactor * fields.dragMoveX.value_or(1), throwFactor * fields.dragMoveY.value_or(1));
    }
    fields.corrPos = false;
    return result;
}

// The include list takes precedence: when it is given, the exclude list is not consulted. An empty
// include list admits no point, an empty exclude list admits every point, and with neither list
// the whole area is touchable.
bool Common::touchableArea(float x, float y, const RectList* includeRects, const RectList* excludeRects)
{
    const engine::Vec2 p{x, y};
    if (includeRects != nullptr) {
        return std::any_of(includeRects->begin(), includeRects->end(),
                           [&](const auto& rect) { return rect && rect->contentBounds().contains(p); });
    }
    if (excludeRects != nullptr) {
        // In the rectangle's own space, so that it turns with its piece.
        return std::none_of(excludeRects->begin(), excludeRects->end(), [&](const auto& rect) {
            // An expired rectangle excludes nothing, just as an expired one in the include list
            // admits nothing.
            if (!rect) {
                return false;
            }
            const engine::Bounds box = rect->localBounds();
            const engine::Vec2 q = rect->contentToLocal(p);
            const float cx = (box.xMin + box.xMax) / 2;
            const float cy = (box.yMin + box.yMax) / 2;
            // Strictly less, so a point on the edge stays touchable: in a box 40 wide, a distance
            // of 20 from the centre is not excluded.
            return std::abs(q.x - cx) < box.width() / 2 && std::abs(q.y - cy) < box.height() / 2;
        });
    }
    return true;
}

bool Common::pointInObjBounds(float x, float y, const engine::Object* obj)
{
    return obj != nullptr && !obj->isRemoved() && obj->contentBounds().contains({x, y});
}

// Ends a focused drag from outside the touch events. touchEnd is not called and no drop is judged;
// an object without focus is left alone.
void Common::forceStopTouch(engine::Object* obj)
{
    if (obj == nullptr || obj->isRemoved() || obj->parent() == nullptr) {
        return;
    }
    SceneObject* fields = objects_.find(obj);
    if (fields == nullptr || !fields->isFocus) {
        return;
    }
    if (engine::Body* body = obj->body(); body != nullptr && fields->tempJoint) {
        engine_->physics().removeJoint(fields->tempJoint);
        // Without this the body would keep the speed the joint had given it.
        body->setLinearVelocity(0, 0);
        body->setAngularVelocity(0);
    }
    // The engine needs the id to release the focus, so this comes before touchId is reset.
    if (fields->touchId) {
        engine_->touches().clearFocus(*fields->touchId);
    }
    fields->touchId.reset();
    fields->isFocus = false;
    fields->corrPos = false;
}

// Returns false only for a began outside the touchable area. A began takes the focus and stores
// the grab offset, moves are followed from that offset, and any other phase ends the drag.
bool Common::onTouchDragSimple(const SimpleDragOptions& options)
{
    const engine::TouchEvent& event = options.event;
    engine::Object* obj = event.target;
    if (obj == nullptr || obj->isRemoved()) {
        return true;
    }
    SceneObject& fields = objects_.of(*obj);
    auto keep = fields.obj.lock();  // the hooks may remove it
    const TouchParams& params = options.touchParams;
    // With no axis given both are true. With one given, the other coordinate and its grab and move
    // values stay untouched.
    const bool x = !params.axis || *params.axis == DragAxis::x;
    const bool y = !params.axis || *params.axis == DragAxis::y;
    const engine::Group* parent = obj->parent();
    // obj->x and obj->y are in the parent's coordinates, so the finger is converted to them; the
    // area checks below take the content position instead.
    const engine::Vec2 finger = parent != nullptr ? parent->contentToLocal(event.pos) : event.pos;
    if (event.phase == engine::TouchPhase::began) {
        // Two separate calls, because touchableArea ignores the exclude list when it also gets an
        // include list.
        if ((fields.excludeRects && !touchableArea(event.pos.x, event.pos.y, nullptr, &*fields.excludeRects)) ||
            (fields.includeRects && !touchableArea(event.pos.x, event.pos.y, &*fields.includeRects, nullptr))) {
            return false;
        }
        if (fields.touchBegan) {
            // Called through a copy, so the hook may replace or clear fields.touchBegan while it
            // runs. Focus is taken only afterwards, so a piece the hook removed never gets it.
            const auto hook = fields.touchBegan;
            hook(fields, {.eventX = event.pos.x, .eventY = event.pos.y});
            if (obj->isRemoved()) {
                return true;
            }
        }
        engine_->touches().setFocus(*obj, event.id);
        fields.isFocus = true;
        fields.touchId = event.id;
        // A slot still moving the object would compete with the finger. noTransitions wins if both
        // options are set.
        if (!options.noTransitions && !options.keepTransitions) {
            cancelSlots(*obj);
        } else if (!options.noTransitions) {
            for (const auto slot : {fields.moveTransIndex, fields.moveXTransIndex, fields.moveYTransIndex}) {
                if (slot) {
                    cancelSlot(*obj, *slot);
                }
            }
        }
        if (x) {
            // Keeps the object from jumping to the finger: grabbed at 120 with x = 100, the offset
            // is 20, and a finger at 150 puts x at 130.
            fields.grabX = finger.x - obj->x;
            fields.dragMoveX = 0;
        }
        if (y) {
            fields.grabY = finger.y - obj->y;
            fields.dragMoveY = 0;
        }
        return true;
    }
    // Ignores other fingers, and events of a touch whose began was not accepted here.
    if (!fields.isFocus || fields.touchId != event.id) {
        return true;
    }
    if (event.phase == engine::TouchPhase::moved) {
        if (x) {
            const float nx = limit(finger.x - fields.grabX, params.xMin, params.xMax);
            // Taken before x is overwritten and after clamping, so an object held against its
            // bound records a move of 0. checkObjValidPos throws a piece by these values.
            fields.dragMoveX = nx - obj->x;
            obj->x = nx;
        }
        if (y) {
            const float ny = limit(finger.y - fields.grabY, params.yMin, params.yMax);
            fields.dragMoveY = ny - obj->y;
            obj->y = ny;
        }
        if (fields.touchMoved) {
            const auto hook = fields.touchMoved;
            hook(fields);
        }
        return true;
    }
    // The drag state is released before touchEnd runs, so the hook already finds the object out of
    // focus. This last event does not move the object.
    engine_->touches().clearFocus(event.id);
    fields.isFocus = false;
    fields.touchId.reset();
    if (fields.touchEnd) {
        const auto hook = fields.touchEnd;
        hook(fields);
    }
    return true;
}

}  // namespace tam::toolkit
