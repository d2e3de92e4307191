/*
 * Keeps a table of numbered slots for an object, found by the object's address, and stores, swaps
 * and cancels the tweens in it. A holder needs createTransitions before anything can be stored;
 * without a table a helper's tween still runs, but no slot can stop it. An animation helper asks
 * target for its object, starts the tween, hands it to keep, and calls completed and release when
 * the run ends. Cancelling can run callbacks that change these tables, so a slot is emptied before
 * its tween is cancelled, and a table pointer is fetched again afterwards.
 */
#include "toolkit/transitions.hpp"

#include <algorithm>
#include <cmath>

namespace tam::toolkit {

namespace {

// A message's second item; an object without a name prints none, as a
// missing value does.
MessageItem nameItem(const std::string& name)
{
    return name.empty() ? MessageItem{} : MessageItem{name};
}

}  // namespace

Transitions::Transitions(engine::Engine& engine, ImprovedTrans& improved, const Metrics& metrics,
                         const DebugPrinter& out, NameOf nameOf)
    : engine_(&engine), improved_(&improved), metrics_(&metrics), out_(&out), nameOf_(std::move(nameOf))
{
}

// The pointer stays good only until the table is erased, which a callback, a prune or a later find
// may do. Fetch it again after anything that can run callbacks.
Transitions::Table* Transitions::find(const engine::Object* obj)
{
    if (obj == nullptr) {
        return nullptr;
    }
    auto it = tables_.find(obj);
    if (it == tables_.end()) {
        return nullptr;
    }
    // The table ends with its object; a new object may reuse the address.
    const auto owner = it->second.owner.lock();
    // An expired owner locks to null, which differs from obj, so isRemoved is never called on a
    // null owner.
    if (owner.get() != obj || owner->isRemoved()) {
        tables_.erase(it);
        return nullptr;
    }
    return &it->second;
}

void Transitions::prune()
{
    std::erase_if(tables_, [](const auto& entry) {
        const auto owner = entry.second.owner.lock();
        return !owner || owner->isRemoved();
    });
    // The next sweep waits until the count has doubled, so its cost is spread over many creations:
    // 100 tables left means a sweep at 200, 10 left means 64. Tables of dead objects that nobody
    // looks up again go only here.
    pruneAt_ = std::max<std::size_t>(64, 2 * tables_.size());
}

void Transitions::createTransitions(engine::Object& obj)
{
    if (tables_.size() >= pruneAt_) {
        prune();
    }
    // An existing table is replaced without cancelling its tweens; they run on, out of reach of
    // any slot. The object must be owned by a shared_ptr, or the stored owner is empty and find
    // discards the table at the first lookup.
    tables_[&obj] = Table{obj.weak_from_this(), {}};
}

bool Transitions::hasTransitions(const engine::Object* obj)
{
    return find(obj) != nullptr;
}

void Transitions::dropTransitions(const engine::Object* obj)
{
    if (find(obj) != nullptr) {
        tables_.erase(obj);
    }
}

// Returns a copy, so the caller can keep it while the table changes.
std::optional<SlotTween> Transitions::slot(const engine::Object* holder, int index)
{
    Table* t = find(holder);
    if (t == nullptr) {
        return std::nullopt;
    }
    const auto it = t->slots.find(index);
    return it != t->slots.end() ? std::optional(it->second) : std::nullopt;
}

void Transitions::cancel(const SlotTween& tween)
{
    if (const auto* ref = std::get_if<engine::TweenRef>(&tween)) {
        engine_->tweens().cancel(*ref);
    } else {
        improved_->cancel(std::get<TweenRecordRef>(tween));
    }
}

void Transitions::storeTrans(engine::Object& holder, int index, SlotTween tween)
{
    Table* t = find(&holder);
    if (t == nullptr) {
        return;
    }
    // Empty the slot before cancelling, so a cancel callback sees it empty.
    const auto old = t->slots.find(index);
    if (old != t->slots.end()) {
        // Copied out first, because erasing the entry destroys the tween reference that cancel
        // needs.
        const SlotTween previous = old->second;
        t->slots.erase(old);
        cancel(previous);
        // The cancel callback may have removed the holder or dropped its table, which leaves t
        // dangling. If the table is gone, the new tween is not stored.
        t = find(&holder);
        if (t == nullptr) {
            return;
        }
    }
    t->slots[index] = tween;
}

// A removed object or a missing table is reported; a missing index or an empty slot is passed over
// silently. The table is checked before the index, so a call without an index can still print the
// no-table message.
void Transitions::cancelTrans(const ObjRef& obj, std::optional<int> index, std::optional<int> parentLvl)
{
    const auto o = obj.lock();
    if (!o) {
        (*out_)(std::string("cancelTrans: called on removed object"));
        return;
    }
    const auto holder = objToStoreTrans(o, parentLvl);
    Table* t = find(holder.get());
    if (t == nullptr) {
        (*out_)(std::string("cancelTrans: object has no transitions table"));
        return;
    }
    if (!index) {
        return;
    }
    const auto it = t->slots.find(*index);
    if (it == t->slots.end()) {
        return;
    }
    const SlotTween tween = it->second;
    // Emptied first, so a callback that asks transActive gets false, and a tween it puts in this
    // slot is left alone.
    t->slots.erase(it);
    cancel(tween);
}

void Transitions::cancelAllTrans(const ObjRef& obj, std::optional<int> keepIndex)
{
    const auto o = obj.lock();
    if (!o) {
        // lockAny can still reach an object that lock refuses, which lets the message carry its
        // name.
        if (const auto gone = obj.lockAny()) {
            (*out_)({std::string("cancelAllTrans: called on removed object /"), nameItem(nameOf(gone.get()))});
        } else {
            (*out_)(std::string("cancelAllTrans: called on removed object /"));
        }
        return;
    }
    Table* t = find(o.get());
    if (t == nullptr) {
        (*out_)({std::string("cancelAllTrans: object has no transitions table /"), nameItem(nameOf(o.get()))});
        return;
    }
    // Cancelling runs callbacks that may change the table: walk a copy.
    std::vector<int> filled;
    for (const auto& [i, tween] : t->slots) {
        // An empty keepIndex differs from every number, so then nothing is kept. Slots 0 and below
        // are left alone: with slots 0, 1, 2 and 5 and keepIndex 2, slots 1 and 5 are cancelled.
        if (i >= 1 && i != keepIndex) {
            filled.push_back(i);
        }
    }
    for (const int i : filled) {
        cancelTrans(o, i);
    }
}

std::shared_ptr<engine::Object> Transitions::objToStoreTrans(const ObjRef& obj, std::optional<int> parentLvl) const
{
    auto holder = obj.lock();
    if (!holder || !parentLvl) {
        return holder;
    }
    constexpr int deepest = 5;
    // Level 2 climbs two parents; 0, -1 or 9 climbs six. The loop below ends early with null when
    // the ancestors run out.
    const int levels = *parentLvl >= 1 && *parentLvl <= deepest ? *parentLvl : deepest + 1;
    for (int i = 0; i < levels && holder; ++i) {
        engine::Group* parent = holder->parent();
        holder = parent != nullptr ? parent->shared() : nullptr;
    }
    return holder;
}

bool Transitions::transActive(const ObjRef& obj, std::optional<int> index, std::optional<int> parentLvl)
{
    if (!index) {
        return false;
    }
    const auto holder = objToStoreTrans(obj, parentLvl);
    Table* t = find(holder.get());
    return t != nullptr && t->slots.contains(*index);
}

bool Transitions::transRunning(const ObjRef& obj, int index, std::optional<int> parentLvl)
{
    const auto holder = objToStoreTrans(obj, parentLvl);
    const auto held = slot(holder.get(), index);
    if (!held) {
        return false;
    }
    if (const auto* ref = std::get_if<engine::TweenRef>(&*held)) {
        return engine_->tweens().isRunning(*ref);
    }
    return improved_->isRunning(std::get<TweenRecordRef>(*held));
}

double Transitions::setDuration(std::optional<double> x1, std::optional<double> y1, std::optional<double> x2,
                                std::optional<double> y2, std::optional<double> spd, std::optional<double> minDur,
                                std::optional<double> maxDur) const
{
    if (!x1 || !y1 || !x2 || !y2 || !spd || *spd <= 0) {
        (*out_)(std::string("In setDuration some values are missing. Duration will be 0."));
        return 0;
    }
    // From (0, 0) to (30, 40) at speed 25 the distance is 50 and the time 50 * 100 / 25 = 200 ms.
    // A move shorter than one unit counts as 0, so only minDur gives it any time.
    const double distance = std::floor(std::hypot(*x2 - *x1, *y2 - *y1));
    double ms = distance * 100 / *spd;
    if (minDur) {
        ms = std::max(ms, *minDur);
    }
    // Applied last, so maxDur wins if it is smaller than minDur.
    if (maxDur) {
        ms = std::min(ms, *maxDur);
    }
    return ms;
}

std::shared_ptr<engine::Object> Transitions::target(const Helper& h, const ObjRef& obj) const
{
    auto o = obj.lock();
    if (o) {
        return o;
    }
    if (!obj.given()) {
        (*out_)(std::string(h.name) + ": object is nil");
    } else {
        const auto gone = obj.lockAny();
        (*out_)({std::string(h.name) + ": called on removed object!", nameItem(nameOf(gone.get()))});
    }
    return nullptr;
}

std::shared_ptr<engine::Object> Transitions::completed(const Helper& h, const ObjRef& obj) const
{
    auto o = obj.lock();
    if (o || !h.completionMessages) {
        return o;
    }
    const auto gone = obj.lockAny();
    if (gone) {
        (*out_)({"onComplete of " + std::string(h.name) + ": called on removed object!", nameItem(nameOf(gone.get()))});
    } else {
        (*out_)("onComplete of " + std::string(h.name) + ": object is nil");
    }
    return nullptr;
}

// The tween is already running when it arrives here. Both early returns leave it running, merely
// unstored.
void Transitions::keep(const Helper& h, engine::Object& obj, const AnimOptions& o, SlotTween tween)
{
    const auto say = [&](const std::string& text) {
        if (h.namedStoreMessages) {
            (*out_)({text, nameItem(nameOf(&obj))});
        } else {
            (*out_)(text);
        }
    };
    if (!o.transIndex) {
        say(std::string(h.name) + ": transIndex is nil. Transition will not be stored!");
        return;
    }
    const auto holder = objToStoreTrans(&obj, o.parentLvl);
    // find gives null for a null holder, so a missing ancestor ends here too and holder is set
    // when it is dereferenced below.
    if (find(holder.get()) == nullptr) {
        say(std::string(h.name) + ": Object has no transitions table. Transition will not be stored" +
            std::string(h.noTableEnd));
        return;
    }
    storeTrans(*holder, *o.transIndex, tween);
}

void Transitions::release(const ObjRef& obj, std::optional<int> transIndex, std::optional<int> parentLvl)
{
    // Without an index nothing was stored, and calling cancelTrans anyway could print a message
    // about a missing table. The parentLvl has to be the one given to keep, or another holder's
    // slot is emptied.
    if (transIndex) {
        cancelTrans(obj, transIndex, parentLvl);
    }
}

}  // namespace tam::toolkit
