/*
 * Routes each finger's events to the objects under it. deliver keeps a record per finger from
 * began to ended or cancelled, sends the event to the object that holds the finger's focus, or
 * else offers it to the hit objects and their ancestors, and finally turns a short stroke into a
 * tap. Handlers may remove objects or change the scene at any point, so hits are held by shared
 * pointers and the scene count is compared again between steps.
 */
#include "engine/touch.hpp"

#include <algorithm>
#include <set>

namespace tam::engine {

namespace {

// Hidden or transparent objects are hit only when marked hit-testable, and
// never below a hidden or transparent ancestor.
bool canBeHit(const Object& o)
{
    if (!o.isVisible || o.alpha <= 0) {
        if (!o.isHitTestable) {
            return false;
        }
    }
    for (const Object* p = o.parent(); p != nullptr; p = p->parent()) {
        if (!p->isVisible || p->alpha <= 0) {
            return false;
        }
    }
    return true;
}

void collect(const Group& group, Vec2 pos, std::vector<std::shared_ptr<Object>>& out)
{
    if (!group.isVisible || group.alpha <= 0) {
        return;
    }
    // Last child first, so of two overlapping siblings the later one is asked before the other. A
    // group is never a hit itself; it is reached as the ancestor of one.
    const auto& children = group.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Object& c = **it;
        if (c.isGroup()) {
            collect(static_cast<const Group&>(c), pos, out);
            continue;
        }
        if (!canBeHit(c)) {
            continue;
        }
        if (c.localBounds().contains(c.contentToLocal(pos))) {
            out.push_back(*it);
        }
    }
}

}  // namespace

std::vector<std::shared_ptr<Object>> Touches::hitTest(Vec2 pos) const
{
    std::vector<std::shared_ptr<Object>> out;
    collect(*root_, pos, out);
    return out;
}

void Touches::setFocus(Object& object, int id)
{
    if (!object.isRemoved()) {
        focus_[id] = object.handleAs<Object>();
    }
}

Object* Touches::focus(int id) const
{
    auto it = focus_.find(id);
    return it == focus_.end() ? nullptr : it->second.get();
}

bool Touches::hasFocus(const Object& object) const
{
    return std::any_of(focus_.begin(), focus_.end(), [&](const auto& f) { return f.second.is(&object); });
}

bool Touches::offer(TouchEvent event)
{
    // Each hit object, then its ancestors, each once, until one takes it.
    std::set<const Object*> offered;
    for (const auto& hit : hitTest(event.pos)) {
        for (std::shared_ptr<Object> o = hit; o; o = o->parent() ? o->parent()->shared() : nullptr) {
            // Hit siblings share their ancestors, and the set keeps a shared group from being
            // asked twice. An earlier handler may also have removed the object.
            if (!offered.insert(o.get()).second || o->isRemoved()) {
                continue;
            }
            if (o->onTouch) {
                auto handler = o->onTouch;
                event.target = o.get();
                if (handler(event)) {
                    return true;
                }
            }
        }
    }
    return false;
}

void Touches::deliver(TouchPhase phase, int id, Vec2 pos, double time)
{
    if (phase == TouchPhase::began) {
        // Blocking is noted when the finger comes down and holds for its whole stroke; a later
        // change of blocked_ doesn't affect it.
        down_[id] = {.start = pos, .last = pos, .blocked = blocked_, .scene = scenesCome_};
    } else if (!down_.contains(id)) {
        return;  // a finger we never saw come down
    }
    down_[id].last = pos;
    const Finger finger = down_[id];
    const bool ends = phase == TouchPhase::ended || phase == TouchPhase::cancelled;
    if (ends) {
        down_.erase(id);
    }
    if (finger.blocked) {
        return;
    }
    // Read again after each handler: one may start a change of scene.
    const auto ownsScene = [&] { return finger.scene == scenesCome_; };
    // The distance from start to end counts, not the path between, so a finger that wanders off
    // and returns still taps. A cancelled touch never does.
    const bool isTap = phase == TouchPhase::ended && (pos - finger.start).length() <= tapDistance;
    TouchEvent event{.phase = phase, .id = id, .pos = pos, .start = finger.start, .target = nullptr, .time = time};
    if (auto it = focus_.find(id); it != focus_.end()) {
        auto target = it->second.lock();
        if (target) {
            // Dropped before the handler runs, so focus(id) is already null inside it.
            if (ends) {
                focus_.erase(id);
            }
            if (target->onTouch) {
                auto handler = target->onTouch;
                event.target = target.get();
                handler(event);
            }
            // The tap goes through a new hit test to what lies under the finger now, not specially
            // to the focused object.
            if (isTap && ownsScene()) {
                tap(id, pos);
            }
            return;
        }
        focus_.erase(id);
    }
    if (!ownsScene()) {
        return;
    }
    // The result is not used: a touch that was taken can still be followed by a tap.
    offer(event);
    if (isTap && ownsScene()) {
        tap(id, pos);
    }
}

void Touches::tap(int id, Vec2 pos)
{
    std::set<const Object*> offered;
    for (const auto& hit : hitTest(pos)) {
        for (std::shared_ptr<Object> o = hit; o; o = o->parent() ? o->parent()->shared() : nullptr) {
            if (!offered.insert(o.get()).second || o->isRemoved() || !o->onTap) {
                continue;
            }
            auto handler = o->onTap;
            if (handler(TapEvent{id, pos, o.get()})) {
                return;
            }
        }
    }
}

void Touches::cancelAll(double time)
{
    // deliver erases each finger from down_, so the walk needs its own copy.
    const auto fingers = down_;
    for (const auto& [id, finger] : fingers) {
        deliver(TouchPhase::cancelled, id, finger.last, time);
    }
    focus_.clear();
}

}  // namespace tam::engine
