// Tear-down of display objects and whole trees, so that no registration,
// body, joint, tween or timer outlives the scene that made it; and the resets
// of the toolkit's own state.

#include "toolkit/common.hpp"

namespace tam::toolkit {

namespace {

constexpr const char* helpCircleName = "helpCircle";

}  // namespace

void Common::cleanUpDisplaySingleObject(engine::Object* obj)
{
    if (obj == nullptr || obj->isRemoved()) {
        return;
    }
    auto keep = obj->shared();
    removeTouchListener(obj);
    SceneObject* fields = objects_.find(obj);
    if (obj->body() != nullptr) {
        // The joint first: a held piece lets go before its body goes.
        if (fields != nullptr && fields->tempJoint) {
            engine_->physics().removeJoint(fields->tempJoint);
        }
        engine_->physics().removeBody(*obj);
    }
    dropSlots(*obj);
    if (fields != nullptr) {
        if (fields->includeRects) {
            fields->includeRects.reset();
        } else {
            fields->excludeRects.reset();
        }
        cleanTimers(obj);
        unloadSounds(*fields);
        if (fields->isSprite) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(obj)) {
                sprite->pause();
            }
        }
    }
    obj->removeSelf();
}

void Common::cleanUpDisplayObjects(engine::Object* root, bool keepGroup)
{
    if (root == nullptr || root->isRemoved()) {
        return;
    }
    auto keep = root->shared();
    if (root->isGroup()) {
        // The children as they stand now, bottom first.
        const auto children = static_cast<engine::Group*>(root)->children();
        for (const auto& child : children) {
            if (child->isRemoved() || nameOf(child.get()) == helpCircleName) {
                continue;
            }
            const bool nested = child->isGroup() && static_cast<engine::Group&>(*child).numChildren() > 0;
            if (nested) {
                cleanUpDisplayObjects(child.get());
            } else {
                cleanUpDisplaySingleObject(child.get());
            }
        }
    }
    if (!keepGroup && nameOf(root) != helpCircleName) {
        cleanUpDisplaySingleObject(root);
    }
}

void Common::cleanTimers(engine::Object* obj)
{
    SceneObject* fields = objects_.find(obj);
    if (fields == nullptr) {
        return;
    }
    fields->myTimer.cancel();
    for (auto& timer : fields->myTimers) {
        timer.cancel();
    }
}

void Common::clearCommon()
{
    cancelPendingActivation();
    if (engine::Object* obj = helpCircle_.object()) {
        if (Switches::helpCircleEnabled) {
            helpCircle_.clearTargets();
            helpCircle_.hide();
            helpCircle_.cancelTimer();
        }
        auto keep = obj->shared();
        helpCircle_.forget();
        obj->removeSelf();
    }
    helpCircle_.forget();  // also a wait whose circle a scene removed itself
}

void Common::destroyCommon()
{
    clearCommon();
    engine_->physics().stop();
}

}  // namespace tam::toolkit
