#pragma once
// Routes fingers to display objects: hit-testing from the top down, offering
// each hit object and then its ancestors, and focus per finger.

#include <map>
#include <memory>
#include <vector>

#include "engine/events.hpp"
#include "engine/handle.hpp"
#include "engine/object.hpp"

namespace tam::engine {

class Touches {
public:
    // A release within this many content units of where the touch began is a tap.
    static constexpr float tapDistance = 12.0F;

    explicit Touches(Group& root) : root_(&root) {}

    // From now on, this finger's events go to the object alone, until it lifts.
    void setFocus(Object& object, int id);
    void clearFocus(int id) { focus_.erase(id); }
    [[nodiscard]] Object* focus(int id) const;
    [[nodiscard]] bool hasFocus(const Object& object) const;

    // While blocked (during a scene change), fingers that come down reach nothing.
    void setBlocked(bool blocked) { blocked_ = blocked; }
    // A scene is coming: touches are blocked, and the fingers down now own
    // nothing in it. Such a finger still reaches the object that holds its
    // focus, so a drag in the scene it began in ends, but its moves, its
    // release and its tap are hit-tested nowhere.
    void sceneComing()
    {
        blocked_ = true;
        ++scenesCome_;
    }

    // Delivers one finger's event, given in content coordinates.
    void deliver(TouchPhase phase, int id, Vec2 pos, double time);
    // Ends every finger: focused objects see a cancel.
    void cancelAll(double time);
    [[nodiscard]] std::size_t fingersDown() const { return down_.size(); }
    [[nodiscard]] bool isDown(int id) const { return down_.contains(id); }

    // The objects under a point that a touch could hit, topmost first.
    [[nodiscard]] std::vector<std::shared_ptr<Object>> hitTest(Vec2 pos) const;

private:
    struct Finger {
        Vec2 start;
        Vec2 last;
        bool blocked = false;  // came down while touches were blocked
        unsigned scene = 0;    // how many scenes had come when it came down
    };
    bool offer(TouchEvent event);
    void tap(int id, Vec2 pos);

    Group* root_;
    bool blocked_ = false;
    unsigned scenesCome_ = 0;
    std::map<int, Handle<Object>> focus_;
    std::map<int, Finger> down_;
};

}  // namespace tam::engine
