#include "toolkit/scene_object.hpp"

namespace tam::toolkit {

SceneObject& SceneObjects::of(engine::Object& object)
{
    auto& entry = table_[&object];
    // A new object may reuse the address of one removed since the last prune.
    if (!entry || !entry->obj.is(&object)) {
        entry = std::make_unique<SceneObject>();
        entry->obj = object.handleAs<engine::Object>();
    }
    return *entry;
}

SceneObject* SceneObjects::find(const engine::Object* object)
{
    if (object == nullptr) {
        return nullptr;
    }
    auto it = table_.find(object);
    if (it == table_.end() || !it->second->obj.is(object)) {
        return nullptr;
    }
    return it->second.get();
}

void SceneObjects::prune()
{
    std::erase_if(table_, [](const auto& entry) { return !entry.second->obj.alive(); });
}

}  // namespace tam::toolkit
