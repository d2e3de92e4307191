// The sequencer: reveals a level's pieces one drop name at a time, each
// step once every piece of the name before it has been placed.

#include <algorithm>

#include "toolkit/common.hpp"

namespace tam::toolkit {

namespace {

// A child of the group of that drop name that has never been placed.
bool hasUnplaced(SceneObjects& objects, const engine::Group* group, const std::string& name)
{
    if (group == nullptr) {
        return false;
    }
    return std::any_of(group->children().begin(), group->children().end(), [&](const auto& child) {
        const SceneObject* f = objects.find(child.get());
        return f != nullptr && f->myDropName == name && f->beenPlacedOnce == false;
    });
}

}  // namespace

void Common::activateNextObject(engine::Group* group, OrderTable& orderTable, Activation call)
{
    if (sequencer_.pending || group == nullptr || group->isRemoved()) {
        return;
    }
    if (call.stepDelay > 0 && Switches::activationDelayEnabled) {
        const double ms = call.stepDelay * 1000;
        call.stepDelay = 0;
        sequencer_.pending = PendingActivation{group->handleAs<engine::Group>(), &orderTable, std::move(call)};
        sequencer_.pendingTimer = engine_->timers().after(ms, [this] { runPendingActivation(); });
        return;
    }
    runActivation(*group, orderTable, call);
}

void Common::runPendingActivation()
{
    sequencer_.pendingTimer = {};
    PendingActivation pending = std::move(*sequencer_.pending);
    sequencer_.pending.reset();
    if (engine::Group* group = pending.group.get()) {
        runActivation(*group, *pending.orderTable, pending.call);
    }
    // A step asked for from inside the replay would skip its wait.
    cancelPendingActivation();
}

void Common::cancelPendingActivation()
{
    sequencer_.pendingTimer.cancel();
    sequencer_.pending.reset();
}

void Common::runActivation(engine::Group& group, OrderTable& orderTable, const Activation& call)
{
    if (!Switches::sequentialActivation) {
        return;
    }
    auto keep = group.handleAs<engine::Group>();
    if (call.callType == CallType::first || call.callType == CallType::custom) {
        sequencer_.insertOffset = call.mDropIndexFromEnd;
    }
    if (call.callType == CallType::first) {
        sequencer_.currentSource = &orderTable;
    }
    auto& current = sequencer_.currentOrderTable;
    const auto sync = [&] {
        if (sequencer_.currentSource == &orderTable) {
            current = orderTable;
        }
    };
    sync();
    if (orderTable.empty()) {
        helpCircle_.cancelTimer();
        return;
    }
    if (call.callType != CallType::first) {
        const std::string& head = orderTable.front();
        if (hasUnplaced(objects_, &group, head) || hasUnplaced(objects_, call.extraGroupForPrevObj.get(), head)) {
            return;
        }
        orderTable.erase(orderTable.begin());
        sync();
        if (orderTable.empty() && helpCircle_.objTable()) {
            helpCircle_.clearTargets();
            helpCircle_.hide();
        }
    }
    if (orderTable.empty() || !current || current->empty()) {
        return;
    }
    ObjectList revealed;
    for (const auto& child : group.children()) {
        const SceneObject* f = objects_.find(child.get());
        if (f != nullptr && f->myDropName == current->front()) {
            revealed.emplace_back(child);
        }
    }
    for (const auto& piece : revealed) {
        engine::Object* obj = piece.get();
        if (obj == nullptr || group.isRemoved()) {
            continue;  // an earlier func removed it
        }
        if (engine::Body* body = obj->body()) {
            body->setActive(true);
        }
        obj->isVisible = true;
        // The depth counts places from the top, from 1: the piece goes below
        // the child that stands at that place.
        const auto place = static_cast<long>(group.numChildren()) - sequencer_.insertOffset.value_or(0);
        if (place > 0) {
            group.insert(static_cast<std::size_t>(place - 1), *obj);
        } else {
            group.insert(*obj);
        }
        if (call.func) {
            call.func();
        }
    }
    if (!revealed.empty()) {
        helpCircle_.arm(&revealed);
    }
}

}  // namespace tam::toolkit
