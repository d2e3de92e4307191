// Depth ordering: a dragged piece goes below the level's drag anchor, a
// placed one is sorted among the pieces on its ground by their feet, and a
// piece that changes group keeps its place on the screen.

#include <algorithm>

#include "toolkit/common.hpp"

namespace tam::toolkit {

namespace {

bool gone(const engine::Object* obj)
{
    return obj == nullptr || obj->isRemoved();
}

}  // namespace

// Goes through content coordinates, because the position is relative to the object's own parent.
// Without a parent the position is taken as a content point already.
engine::Vec2 Common::xyLocalToGroup(const engine::Object& obj, const engine::Group& group)
{
    const engine::Group* parent = obj.parent();
    const engine::Vec2 content = parent != nullptr ? parent->localToContent(obj.position()) : obj.position();
    return group.contentToLocal(content);
}

void Common::reorderGroup(engine::Group* group, engine::Object* obj, engine::Object* ref, Place place)
{
    if (gone(group) || gone(obj)) {
        return;
    }
    // The conversion has to come before the insert, which changes the parent the old position is
    // relative to.
    const engine::Vec2 at = xyLocalToGroup(*obj, *group);
    obj->setPosition(at.x, at.y);
    if (ref == nullptr) {
        group->insert(*obj);
        return;
    }
    const std::ptrdiff_t index = group->indexOf(*ref);
    if (index < 0) {
        return;
    }
    // With the reference at index 2, bef inserts at 2 and aft at 3.
    group->insert(static_cast<std::size_t>(index) + (place == Place::bef ? 0 : 1), *obj);
}

// Feet at 420, 480 and 560 and a piece at 500 put it just above the 480 member. A piece at 400 has
// none behind it and goes just below the 420 one. The given ref and place count only when no
// member qualifies.
Reordered Common::reorderGroupMulti(engine::Group* group, engine::Object* obj, const ObjectList& list,
                                    engine::Object* ref, Place place, const std::optional<std::string>& valPosName)
{
    if (gone(group) || gone(obj)) {
        return {};
    }
    const float key = bottomBound(*obj);
    engine::Object* behind = nullptr;  // the nearest member higher on the screen
    float behindKey = 0;
    engine::Object* highest = nullptr;  // the member whose foot is highest
    float highestKey = 0;
    for (const auto& handle : list) {
        engine::Object* m = handle.get();
        if (m == nullptr || m == obj || m->parent() != group) {
            continue;
        }
        const SceneObject* f = objects_.find(m);
        // Only a corrPos set to false rules a member out, as dragBegan does for a piece in hand;
        // one with no fields or no value counts as placed.
        const bool placed = f == nullptr || !f->corrPos || *f->corrPos;
        if (!placed || (valPosName && (f == nullptr || f->valPosName != *valPosName))) {
            continue;
        }
        const float k = bottomBound(*m);
        // The comparison is strict, so a member with an equal foot does not count as behind.
        if (k < key && (behind == nullptr || k > behindKey)) {
            behind = m;
            behindKey = k;
        }
        if (highest == nullptr || k < highestKey) {
            highest = m;
            highestKey = k;
        }
    }
    engine::Object* target = ref;
    bool above = place != Place::bef;
    if (behind != nullptr) {
        target = behind;
        above = true;
    } else if (highest != nullptr) {
        target = highest;
        above = false;
    }
    if (target == nullptr) {
        return {};
    }
    const engine::Vec2 at = xyLocalToGroup(*obj, *group);
    obj->setPosition(at.x, at.y);
    const std::ptrdiff_t index = group->indexOf(*target);
    if (index < 0) {
        return {};
    }
    const auto insertAt = static_cast<std::size_t>(index) + (above ? 1 : 0);
    // Read before the insert, since afterwards this index holds the moved object itself.
    engine::Object* displaced = group->child(insertAt);
    group->insert(insertAt, *obj);
    return {.moved = true, .displaced = displaced};
}

// Gives 1 when b's name is met before a's, that is when b lies lower in the group, and otherwise
// 0, also when neither is found. Names are compared, not pointers, so the first child bearing
// either name decides.
int Common::checkOrderPos(const engine::Group* group, const engine::Object* a, const engine::Object* b)
{
    if (gone(group) || a == nullptr || b == nullptr) {
        return 0;
    }
    const std::string nameA = nameOf(a);
    const std::string nameB = nameOf(b);
    for (const auto& child : group->children()) {
        const SceneObject* f = objects_.find(child.get());
        if (f == nullptr) {
            continue;
        }
        if (f->myName == nameB) {
            return 1;
        }
        if (f->myName == nameA) {
            return 0;
        }
    }
    return 0;
}

}  // namespace tam::toolkit
