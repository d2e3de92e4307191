// The drag engine: a level's touch handler hands it every event of a piece.
// It moves the piece by a touch joint or directly, plays its word and sound
// at their touch moments, hides and re-arms the help circle, and at release
// tests the piece against its valid regions.

#include <algorithm>

#include "toolkit/common.hpp"

namespace tam::toolkit {

namespace {

// How far inside the visible edge a piece lying off screen is pulled.
constexpr float bringInsideMargin = 10;

// With no axis set the piece follows the finger both ways.
bool follows(const TouchParams& params, DragAxis axis)
{
    return !params.axis || *params.axis == axis;
}

// Either limit may be absent. The upper one is applied last, so it wins if the two cross.
float clampTo(float v, std::optional<float> lo, std::optional<float> hi)
{
    if (lo) {
        v = std::max(v, *lo);
    }
    if (hi) {
        v = std::min(v, *hi);
    }
    return v;
}

// A content point in the space where the object's x and y live.
engine::Vec2 inParentSpace(const engine::Object& obj, engine::Vec2 content)
{
    const engine::Group* parent = obj.parent();
    return parent != nullptr ? parent->contentToLocal(content) : content;
}

}  // namespace

// Moves and releases count only from the finger that holds the piece; those of another finger give
// undecided and change nothing. A cancelled touch ends the drag just as a release does.
int Common::onTouchDrag(const engine::TouchEvent& event, const DragOptions& options)
{
    engine::Object* obj = event.target;
    if (obj == nullptr || obj->isRemoved()) {
        return DropResult::undecided;
    }
    SceneObject& fields = objects_.of(*obj);
    switch (event.phase) {
    case engine::TouchPhase::began:
        return dragBegan(fields, event, options);
    case engine::TouchPhase::moved:
        if (fields.isFocus && fields.touchId == event.id) {
            dragMoved(fields, event, options);
        }
        return DropResult::undecided;
    case engine::TouchPhase::ended:
    case engine::TouchPhase::cancelled:
        if (fields.isFocus && fields.touchId == event.id) {
            return dragEnded(fields, event, options);
        }
        return DropResult::undecided;
    }
    return DropResult::undecided;
}

int Common::dragBegan(SceneObject& fields, const engine::TouchEvent& event, const DragOptions& options)
{
    auto keep = fields.obj.lock();  // the callbacks below may remove it
    engine::Object& obj = *keep;
    const auto [ex, ey] = event.pos;
    // Both area tests run before any state changes, so a refused touch leaves the piece, and a
    // drag already under way, as they were.
    const bool outsideExcluded = fields.excludeRects && !touchableArea(ex, ey, nullptr, &*fields.excludeRects);
    const bool outsideIncluded = fields.includeRects && !touchableArea(ex, ey, &*fields.includeRects, nullptr);
    if (outsideExcluded || outsideIncluded) {
        return DropResult::refused;
    }
    // The piece is already held. A new touch outside its bounds ends that drag, and one inside
    // takes it over.
    if (fields.isFocus) {
        if (!pointInObjBounds(ex, ey, &obj)) {
            forceStopTouch(&obj);
            return DropResult::missed;
        }
        // The new finger takes the drag over; the old one's events no longer count.
        if (fields.tempJoint && obj.body() != nullptr) {
            engine_->physics().removeJoint(fields.tempJoint);
        }
        if (fields.touchId) {
            engine_->touches().clearFocus(*fields.touchId);
        }
    }
    if (options.onBegan) {
        options.onBegan();
        // onBegan may have removed the piece, in which case no focus, sound or joint is set up for
        // it.
        if (obj.isRemoved()) {
            return DropResult::undecided;
        }
    }
    playTouchSounds(fields, sound::TouchMoment::began);
    engine_->touches().setFocus(obj, event.id);
    fields.isFocus = true;
    fields.touchId = event.id;
    if (engine::Body* body = obj.body()) {
        // A direct drag writes x and y itself, so the body is taken out of the simulation; a joint
        // can only pull an active body.
        body->setActive(!options.directDrag);
        body->setSensor(false);
    }
    // Marks the piece as out of place, so reorderGroupMulti does not sort others against it while
    // it is dragged.
    fields.corrPos = false;
    if (!options.keepTransitions) {
        cancelSlots(obj);
    }
    const auto& order = sequencer_.currentOrderTable;
    if (helpCircle_.object() != nullptr && order && !order->empty() && fields.myDropName == order->front() &&
        fields.beenPlacedOnce == false) {
        helpCircle_.hide();
    }
    if (!options.noBringInside) {
        bringInside(obj);
    }
    // Taken after bringInside, so that the grab offset is measured from where the piece now lies.
    const engine::Vec2 finger = inParentSpace(obj, event.pos);
    if (options.directDrag) {
        if (follows(options.touchParams, DragAxis::x)) {
            // Keeps the piece from jumping to the finger. Caught at 300 with x 280, the offset is
            // 20, and a finger at 350 later puts the piece at 330.
            fields.grabX = finger.x - obj.x;
            fields.dragMoveX = 0;
        }
        if (follows(options.touchParams, DragAxis::y)) {
            fields.grabY = finger.y - obj.y;
            fields.dragMoveY = 0;
        }
    } else if (engine::Body* body = obj.body()) {
        fields.tempJoint = engine_->physics().addTouchJoint(*body, {.x = finger.x, .y = finger.y});
    }
    return DropResult::undecided;
}

// Only the centre of the bounds is tested, so a piece that merely overlaps an edge stays put. With
// the left edge at 0, a centre at -30 is brought to 10.
void Common::bringInside(engine::Object& obj)
{
    const engine::Bounds box = obj.contentBounds();
    if (box.empty()) {
        return;
    }
    const engine::Vec2 centre{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
    engine::Vec2 to = centre;
    if (centre.x < metrics.leftEdge) {
        to.x = metrics.leftEdge + bringInsideMargin;
    } else if (centre.x > metrics.rightEdge) {
        to.x = metrics.rightEdge - bringInsideMargin;
    }
    if (centre.y < metrics.topEdge) {
        to.y = metrics.topEdge + bringInsideMargin;
    } else if (centre.y > metrics.botEdge) {
        to.y = metrics.botEdge - bringInsideMargin;
    }
    if (to == centre) {
        return;
    }
    // The shift is measured on screen; the object moves in its parent's space.
    const engine::Vec2 from = inParentSpace(obj, centre);
    const engine::Vec2 dest = inParentSpace(obj, to);
    // Adding the difference keeps this right for an object whose x and y are not the centre of its
    // bounds.
    obj.setPosition(obj.x + dest.x - from.x, obj.y + dest.y - from.y);
}

void Common::dragMoved(SceneObject& fields, const engine::TouchEvent& event, const DragOptions& options)
{
    auto keep = fields.obj.lock();
    engine::Object& obj = *keep;
    playTouchSounds(fields, sound::TouchMoment::moved);
    const engine::Vec2 finger = inParentSpace(obj, event.pos);
    if (options.directDrag) {
        const TouchParams& params = options.touchParams;
        if (follows(params, DragAxis::x)) {
            const float x = clampTo(finger.x - fields.grabX, params.xMin, params.xMax);
            // Holds the step really taken, after the limits, so it has to be worked out before x
            // is overwritten. From 280 with a wanted x of 330 and xMax 320, the step is 40.
            fields.dragMoveX = x - obj.x;
            obj.x = x;
        }
        if (follows(params, DragAxis::y)) {
            const float y = clampTo(finger.y - fields.grabY, params.yMin, params.yMax);
            fields.dragMoveY = y - obj.y;
            obj.y = y;
        }
    } else if (fields.tempJoint && obj.body() != nullptr) {
        // Only the joint's target moves here; the physics step then pulls the body after it.
        fields.tempJoint->setTarget(finger.x, finger.y);
    }
}

// The focus and the joint are let go before the regions are tested, so onEnded is called for a
// piece that is no longer held.
int Common::dragEnded(SceneObject& fields, const engine::TouchEvent& event, const DragOptions& options)
{
    auto keep = fields.obj.lock();
    engine::Object& obj = *keep;
    engine_->touches().clearFocus(event.id);
    fields.isFocus = false;
    fields.touchId.reset();
    if (fields.tempJoint) {
        engine_->physics().removeJoint(fields.tempJoint);
    }
    // A piece without valid regions is not tested, and its result stays undecided.
    const int result = fields.valRegs ? checkObjValidPos(&obj) : DropResult::undecided;
    if (options.onEnded) {
        options.onEnded(result);
    }
    // The help circle is armed again after every release, whatever the result.
    helpCircle_.arm(nullptr);
    // The placed sounds need a result of 1 or more and a piece that onEnded has not removed.
    if (result >= 1 && !obj.isRemoved()) {
        playTouchSounds(fields, sound::TouchMoment::placed);
    }
    return result;
}

}  // namespace tam::toolkit
