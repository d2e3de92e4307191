// The help circle: 6000 ms after a step's pieces are revealed, or after a
// release that leaves one of them unplaced, it pulses over the first piece of
// the step not yet placed, unless the child touches that piece first.

#include "toolkit/common.hpp"

namespace tam::toolkit {

// Returns an object even with the circle switched off, then an empty group. The image starts at
// alpha 0 because hidden() reads that as ready to be armed.
std::shared_ptr<engine::Object> Common::circle()
{
    std::shared_ptr<engine::Object> made;
    if (Switches::helpCircleEnabled) {
        made = engine_->newImageRect(folders.cImgDir + "circle.png", HelpCircle::size, HelpCircle::size);
        made->alpha = 0;
    } else {
        made = engine_->newGroup();
    }
    objects_.of(*made).myName = "helpCircle";
    createTransitions(*made);
    // Stops the timer, slots and targets of an earlier circle before the new one is adopted.
    helpCircle_.forget();
    helpCircle_.adopt(made);
    return made;
}

engine::Object* HelpCircle::target() const
{
    if (!objTable_ || !activeObjNum_ || *activeObjNum_ >= objTable_->size()) {
        return nullptr;
    }
    return (*objTable_)[*activeObjNum_].get();
}

bool HelpCircle::hidden() const
{
    const engine::Object* obj = obj_.get();
    return obj != nullptr && obj->alpha == 0;
}

// A list given here replaces the one held; null goes on with the held list. A circle that is
// already showing is left as it is.
void HelpCircle::arm(const ObjectList* pieces)
{
    const auto& order = common_->currentOrderTable();
    if (!Switches::helpCircleEnabled || !hidden() || !order || order->empty()) {
        return;
    }
    if (pieces != nullptr) {
        // The first piece speaks for the whole list: its noHelpCircle flag stops the timer.
        const SceneObject* first = pieces->empty() ? nullptr : common_->objects().find(pieces->front().get());
        if (first != nullptr && first->noHelpCircle) {
            cancelTimer();
            return;
        }
        objTable_ = *pieces;
    } else if (!objTable_) {
        cancelTimer();
        return;
    }
    activeObjNum_.reset();
    for (std::size_t i = 0; i < objTable_->size(); ++i) {
        const SceneObject* f = common_->objects().find((*objTable_)[i].get());
        // The search ends at the first piece not yet placed, even if that one cannot be a target.
        // With A placed and B not, the number is 1; if B was removed, C is not tried.
        if (f == nullptr || f->beenPlacedOnce != true) {
            // A removed piece has no fields and no place on screen: no target.
            if (f != nullptr && !(f->stopCircleValPos0 && pieces == nullptr)) {
                activeObjNum_ = i;
            }
            break;
        }
    }
    if (!activeObjNum_) {
        clearTargets();
        cancelTimer();
        return;
    }
    // A timer already running is not restarted; only the target changes. Armed again after 4000
    // ms, the circle still appears 2000 ms later, over the piece then current.
    if (!showTimer_.active()) {
        showTimer_ = common_->engine().timers().after(showDelay, [this] { show(); });
    }
}

void HelpCircle::clearTargets()
{
    objTable_.reset();
    activeObjNum_.reset();
}

void HelpCircle::followObj()
{
    engine::Object* obj = obj_.get();
    engine::Object* piece = target();
    if (obj == nullptr || piece == nullptr) {
        return;
    }
    const engine::Bounds box = piece->contentBounds();
    const SceneObject* f = common_->objects().find(piece);
    // The centre is in content coordinates, with the piece's offset added: a box from 100 to 180
    // with circleOffX = 10 gives 150.
    const engine::Vec2 centre{(box.xMin + box.xMax) / 2 + (f != nullptr ? f->circleOffX : 0),
                              (box.yMin + box.yMax) / 2 + (f != nullptr ? f->circleOffY : 0)};
    const engine::Group* parent = obj->parent();
    const engine::Vec2 at = parent != nullptr ? parent->contentToLocal(centre) : centre;
    obj->setPosition(at.x, at.y);
}

void HelpCircle::show()
{
    engine::Object* obj = obj_.get();
    if (obj == nullptr) {
        return;
    }
    if (obj->alpha != 0) {
        // Resets alpha and scale first, so the pulse does not start on top of one still running.
        hide();
    }
    followObj();
    pulse();
    showTimer_.cancel();
}

void HelpCircle::hide()
{
    if (engine::Object* obj = obj_.get()) {
        // Cancelled first, or a running slot could overwrite the values set below. The targets are
        // kept for the next arm().
        common_->cancelSlots(*obj);
        obj->alpha = 0;
        obj->setScale(1);
    }
    showTimer_.cancel();
}

void HelpCircle::forget()
{
    if (engine::Object* obj = obj_.get()) {
        // Must come before the handle is reset, while the object can still be reached.
        common_->cancelSlots(*obj);
    }
    obj_.reset();
    clearTargets();
    showTimer_.cancel();
}

}  // namespace tam::toolkit
