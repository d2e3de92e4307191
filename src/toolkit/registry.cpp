// Scene objects and the listener registry: an object is its own listener,
// its fields' handler receiving the events the engine delivers to it.

#include <string>

#include "toolkit/common.hpp"

namespace tam::toolkit {

namespace {

// Treats a null pointer and an object already removed from the scene alike, so the methods below
// need one test before they touch the object.
bool missing(const engine::Object* obj)
{
    return obj == nullptr || obj->isRemoved();
}

}  // namespace

// Gives an object its names and transitions and resets its placement state. Under sequential
// activation the piece also starts hidden with its body inactive, and runActivation in the
// sequencer undoes both when the piece's drop name comes up.
void Common::initObject(engine::Object& obj, const std::string& name, const std::optional<std::string>& dropName)
{
    if (obj.isRemoved()) {
        return;
    }
    SceneObject& fields = objects_.of(obj);
    fields.myName = name;
    // Only a missing dropName falls back to the name; an empty string that was passed in is kept.
    // Pieces that share a drop name are revealed together.
    fields.myDropName = dropName.value_or(name);
    createTransitions(obj);
    if (Switches::sequentialActivation) {
        // Neither shown nor falling until the sequencer reveals it.
        if (engine::Body* body = obj.body()) {
            body->setActive(false);
        }
        obj.isVisible = false;
    }
    // Set to false rather than left unset: hasUnplaced in the sequencer compares beenPlacedOnce
    // with false, and an unset optional does not equal false. A piece that skipped this step would
    // not hold the sequence back.
    fields.corrPos = false;
    fields.beenPlacedOnce = false;
}

// Searches direct children only, in child order, so of two children with the same name the first
// wins. Children without fields are passed over and get none from the search.
engine::Object* Common::findObjByName(const engine::Group* group, const std::string& name)
{
    if (missing(group)) {
        return nullptr;
    }
    for (const auto& child : group->children()) {
        const SceneObject* fields = objects_.find(child.get());
        if (fields != nullptr && fields->myName == name) {
            return child.get();
        }
    }
    return nullptr;
}

// The engine handlers look the fields up again at each event, by handle, and
// hold a copy of the scene's handler while it runs: it may remove its own
// object or unregister itself.
void Common::addTouchListener(engine::Object* obj)
{
    if (missing(obj)) {
        mOut({std::string("addTouchListener has no obj")});
        return;
    }
    SceneObject& fields = objects_.of(*obj);
    // A second registration changes nothing. The closure below reads the touch field at each
    // event, so a scene can swap its handler without registering again.
    if (fields.hasTL) {
        return;
    }
    fields.hasTL = true;
    obj->onTouch = [this, handle = obj->handleAs<engine::Object>()](const engine::TouchEvent& event) {
        SceneObject* f = objects_.find(handle.get());
        if (f == nullptr || !f->touch) {
            return false;
        }
        const TouchHandler handler = f->touch;
        return handler(*f, event);
    };
}

void Common::addTapListener(engine::Object* obj)
{
    if (missing(obj)) {
        mOut({std::string("addTapListener has no obj")});
        return;
    }
    SceneObject& fields = objects_.of(*obj);
    if (fields.hasTapL) {
        return;
    }
    fields.hasTapL = true;
    obj->onTap = [this, handle = obj->handleAs<engine::Object>()](const engine::TapEvent& event) {
        SceneObject* f = objects_.find(handle.get());
        if (f == nullptr || !f->tap) {
            return false;
        }
        const TapHandler handler = f->tap;
        return handler(*f, event);
    };
}

void Common::addCollisionListener(engine::Object* obj)
{
    if (missing(obj)) {
        mOut({std::string("addCollisionListener has no obj")});
        return;
    }
    SceneObject& fields = objects_.of(*obj);
    if (fields.hasCL) {
        return;
    }
    // The flag is set with or without a body, so the object needs its body before this call. Until
    // removeCollisionListener clears the flag, a further call returns early and attaches nothing.
    fields.hasCL = true;
    if (engine::Body* body = obj->body()) {
        body->onCollision = [this, handle = obj->handleAs<engine::Object>()](const engine::CollisionEvent& event) {
            SceneObject* f = objects_.find(handle.get());
            if (f == nullptr || !f->collision) {
                return;
            }
            const CollisionHandler handler = f->collision;
            handler(*f, event);
        };
    }
}

// Ends tap listening as well, even when no touch listener was registered. With keepHandler the
// scene's own functions stay in the fields, so a later add call resumes with them.
void Common::removeTouchListener(engine::Object* obj, bool keepHandler)
{
    if (missing(obj)) {
        mOut({std::string("removeTouchListener has no obj")});
        return;
    }
    // Uses find, not of, so that removing a listener never creates fields for an object that had
    // none.
    SceneObject* fields = objects_.find(obj);
    if (fields == nullptr) {
        return;
    }
    if (fields->hasTL) {
        fields->hasTL = false;
        obj->onTouch = nullptr;
        if (!keepHandler) {
            fields->touch = nullptr;
        }
    }
    removeTapListener(obj, keepHandler);
}

void Common::removeTapListener(engine::Object* obj, bool keepHandler)
{
    if (missing(obj)) {
        mOut({std::string("removeTapListener has no obj")});
        return;
    }
    SceneObject* fields = objects_.find(obj);
    if (fields == nullptr || !fields->hasTapL) {
        return;
    }
    fields->hasTapL = false;
    obj->onTap = nullptr;
    if (!keepHandler) {
        fields->tap = nullptr;
    }
}

void Common::removeTouchTapListener(engine::Object* obj, bool keepHandler)
{
    if (missing(obj)) {
        mOut({std::string("removeTouchTapListener has no obj")});
        return;
    }
    removeTouchListener(obj, keepHandler);
    removeTapListener(obj, keepHandler);
}

void Common::removeCollisionListener(engine::Object* obj, bool keepHandler)
{
    if (missing(obj)) {
        mOut({std::string("removeCollisionListener has no obj")});
        return;
    }
    SceneObject* fields = objects_.find(obj);
    if (fields == nullptr || !fields->hasCL) {
        return;
    }
    fields->hasCL = false;
    // The body may be absent by now; the flag and the handler are cleared all the same.
    if (engine::Body* body = obj->body()) {
        body->onCollision = nullptr;
    }
    if (!keepHandler) {
        fields->collision = nullptr;
    }
}

}  // namespace tam::toolkit
