#pragma once
// A scene object: the fields that the toolkit, the shell and the levels share
// about a display object. They live beside the object, in a table keyed by
// it, and end with it.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine.hpp"
#include "sound/object_sounds.hpp"

namespace tam::toolkit {

// One drop region of a piece, in the coordinates of the piece's parent,
// bounds included.
struct ValidRegion {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    // The region moves with this group; a piece placed there goes into it.
    engine::Handle<engine::Group> groupToInsert;
    std::optional<float> minRot;
    std::optional<float> maxRot;
};

using ObjectList = std::vector<engine::Handle<engine::Object>>;

struct SceneObject;
using TouchHandler = std::function<bool(SceneObject&, const engine::TouchEvent&)>;
using TapHandler = std::function<bool(SceneObject&, const engine::TapEvent&)>;
using CollisionHandler = std::function<void(SceneObject&, const engine::CollisionEvent&)>;
// What the simple drag's hooks are told when a touch begins.
struct DragStart {
    float eventX = 0;
    float eventY = 0;
};

struct SceneObject {
    engine::Handle<engine::Object> obj;  // the display object these fields belong to

    std::string myName;
    std::string myDropName;
    // Unset means "not tested" where the readers treat missing apart from false.
    std::optional<bool> corrPos;
    std::optional<bool> beenPlacedOnce;
    bool isFocus = false;
    std::optional<std::vector<ValidRegion>> valRegs;
    // Hidden, hit-testable child rectangles: a drag may begin only on one of
    // the first, and never inside one of the second.
    std::optional<ObjectList> includeRects;
    std::optional<ObjectList> excludeRects;
    engine::Handle<engine::TouchJoint> tempJoint;
    std::optional<int> touchId;  // the finger that holds it
    float grabX = 0;
    float grabY = 0;
    // Unset until a direct drag starts; a throw counts unset as 1.
    std::optional<float> dragMoveX;
    std::optional<float> dragMoveY;
    bool keepPhysicsValPos = false;

    // The listener registry's flags and the object's own handlers.
    bool hasTL = false;
    bool hasTapL = false;
    bool hasCL = false;
    TouchHandler touch;
    TapHandler tap;
    CollisionHandler collision;

    engine::Timer myTimer;
    std::vector<engine::Timer> myTimers;

    // Hints for the help circle.
    bool noHelpCircle = false;
    float circleOffX = 0;
    float circleOffY = 0;
    bool stopCircleValPos0 = false;

    // Depth ordering.
    std::string valPosName;
    engine::Handle<engine::Object> bottomBoundObject;
    float bottomBoundOffset = 0;
    bool isSprite = false;

    // Hooks and spared slots of the simple drag.
    std::function<void(SceneObject&, const DragStart&)> touchBegan;
    std::function<void(SceneObject&)> touchMoved;
    std::function<void(SceneObject&)> touchEnd;
    std::optional<int> moveTransIndex;
    std::optional<int> moveXTransIndex;
    std::optional<int> moveYTransIndex;

    // The word and sounds it carries.
    sound::ObjectSoundsPtr sounds = std::make_shared<sound::ObjectSounds>();
};

// The table of scene objects, keyed by display object. An entry ends when
// its object is removed (at the latest by the next prune).
class SceneObjects {
public:
    // The fields of an object, made on first use.
    SceneObject& of(engine::Object& object);
    // The fields, or null for an object that has none (or is gone).
    [[nodiscard]] SceneObject* find(const engine::Object* object);
    // Ends the entries of removed objects; the app calls it every frame.
    void prune();
    [[nodiscard]] std::size_t size() const { return table_.size(); }

private:
    std::unordered_map<const engine::Object*, std::unique_ptr<SceneObject>> table_;
};

}  // namespace tam::toolkit
