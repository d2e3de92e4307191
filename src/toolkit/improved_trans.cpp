/*
 * Runs tweens from the engine's frame event, each as a record in a reusable slot. to() fills a
 * slot and hands out a ref made of its index and generation; frame() walks the active refs, and
 * stepRecord() adds up the time, calls the callbacks and writes the new values. cancel() is the
 * one way a record ends, also on completion, and it raises the generation so that old refs stop
 * matching. Callbacks may start or cancel tweens, so nothing may keep a reference into the records
 * across one.
 */
#include "toolkit/improved_trans.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

namespace tam::toolkit {

namespace {

// The animated properties, in the order they are applied.
constexpr int propCount = 8;

// The numbers must agree with write() and with the order of `given` in to(); a new property needs
// a place in all three and a larger propCount.
float read(const engine::Object& o, int prop)
{
    switch (prop) {
    case 0:
        return o.x;
    case 1:
        return o.y;
    case 2:
        return o.width();
    case 3:
        return o.height();
    case 4:
        return o.xScale;
    case 5:
        return o.yScale;
    case 6:
        return o.alpha;
    default:
        return o.rotation;
    }
}

void write(engine::Object& o, int prop, float v)
{
    switch (prop) {
    case 0:
        o.x = v;
        break;
    case 1:
        o.y = v;
        break;
    case 2:
        o.setWidth(v);
        break;
    case 3:
        o.setHeight(v);
        break;
    case 4:
        o.xScale = v;
        break;
    case 5:
        o.yScale = v;
        break;
    case 6:
        o.alpha = v;
        break;
    default:
        o.rotation = v;
        break;
    }
}

}  // namespace

ImprovedTrans::ImprovedTrans(engine::Engine& engine)
    : warningSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }), engine_(&engine)
{
    frames_ = engine.frameEvent.connect([this](double now) { frame(now); });
}

ImprovedTrans::~ImprovedTrans() = default;

engine::Ease ImprovedTrans::easingByName(const std::string& name)
{
    const auto curve = engine::easeByName(name);
    // The engine knows a few curves beyond the standard set; by name they
    // are unknown here and run linear.
    if (!curve || name.starts_with("outIn") || *curve == engine::Ease::continuousLoop) {
        return engine::Ease::linear;
    }
    return *curve;
}

// Reuses the slot freed last if there is one, otherwise adds a new one. Start values are read
// here, so a change to the object during the delay is overwritten once the tween begins.
TweenRecordRef ImprovedTrans::to(engine::Object& obj, ImprovedParams params)
{
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[index];
    // Carried over the reset below; starting again at 1 could make an old ref to this slot valid
    // again.
    const std::uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    // Held weakly, so a tween does not keep its object alive; stepRecord() deals with one that has
    // gone.
    r.obj = obj.weak_from_this();
    const std::array<std::optional<float>, propCount> given{
        params.x, params.y, params.width, params.height, params.xScale, params.yScale, params.alpha, params.rotation};
    for (int p = 0; p < propCount; ++p) {
        if (const auto& v = given.at(static_cast<std::size_t>(p))) {
            const float start = read(obj, p);
            // With x at 100 and 30 given, delta leads to an end of 130 and a change of 30; without
            // it the end is 30 and the change -70. Properties not given get no track and are never
            // written.
            const float end = params.delta ? start + *v : *v;
            r.tracks.push_back({p, start, end - start, end});
        }
    }
    r.transition = easingByName(params.transition);
    r.time = params.time;
    r.delay = params.delay;
    r.onStart = std::move(params.onStart);
    r.onComplete = std::move(params.onComplete);
    r.onFrac = std::move(params.onFrac);
    // Time counts from this call; left at 0, the first frame would add the whole engine time so
    // far.
    r.prevTime = engine_->now();
    r.live = true;
    const TweenRecordRef ref{index, generation};
    active_.push_back(ref);
    return ref;
}

void ImprovedTrans::cancel(TweenRecordRef ref)
{
    if (!holds(ref)) {
        return;
    }
    // Searched from the newest end, so cancelAll() finds its ref at once.
    const auto it = std::find(active_.rbegin(), active_.rend(), ref);
    if (it != active_.rend()) {
        // A reverse iterator's base() lies one place after its element, so stepping on first
        // yields the element itself.
        active_.erase(std::next(it).base());
    }
    Record& r = records_[ref.index];
    r.live = false;
    r.onStart = nullptr;
    r.onComplete = nullptr;
    r.onFrac.reset();
    // Skips 0 on wrapping round, as a ref with generation 0 stands for no record.
    r.generation = r.generation == UINT32_MAX ? 1 : r.generation + 1;
    free_.push_back(ref.index);
}

void ImprovedTrans::pause(TweenRecordRef ref)
{
    if (holds(ref)) {
        records_[ref.index].isActive = false;
    }
}

void ImprovedTrans::resume(TweenRecordRef ref)
{
    if (holds(ref)) {
        records_[ref.index].isActive = true;
    }
}

void ImprovedTrans::cancelAll()
{
    // Ends because each active ref still holds, so cancel() takes one off the list every time.
    while (!active_.empty()) {
        cancel(active_.back());
    }
}

void ImprovedTrans::pauseAll()
{
    for (auto it = active_.rbegin(); it != active_.rend(); ++it) {
        pause(*it);
    }
}

void ImprovedTrans::resumeAll()
{
    for (auto it = active_.rbegin(); it != active_.rend(); ++it) {
        resume(*it);
    }
}

bool ImprovedTrans::isActive(TweenRecordRef ref) const
{
    return holds(ref) && records_[ref.index].isActive;
}

void ImprovedTrans::frame(double now)
{
    // Records made by a callback during this walk start on the next frame.
    const auto snapshot = active_;
    for (const auto ref : snapshot) {
        // A callback earlier in this walk may have cancelled this one.
        if (holds(ref)) {
            stepRecord(ref, now);
        }
    }
}

void ImprovedTrans::stepRecord(TweenRecordRef ref, double now)
{
    // Callbacks may make records (moving records_) or end this one, so the
    // record is looked up again after each.
    auto rec = [&]() -> Record& { return records_[ref.index]; };
    if (!rec().isActive) {
        rec().prevTime = now;  // paused time is never counted
        return;
    }
    rec().timePassed += (now - rec().prevTime) * rec().timeScale;
    // The lock keeps the object alive through the callbacks. A paused record returns above, so a
    // missing object is noticed only after resuming.
    const auto obj = rec().obj.lock();
    if (!obj || obj->isRemoved()) {
        warningSink(missingWarning);
        cancel(ref);
        return;
    }
    // The fraction listener runs once; false when it ended this record.
    const auto reachFraction = [&] {
        // Moved out and cleared before the call: the listener cannot run twice, and it survives if
        // records_ is reallocated meanwhile.
        auto listener = std::move(rec().onFrac->listener);
        rec().onFrac.reset();
        if (listener) {
            listener(*obj);
        }
        return holds(ref);
    };
    // Frame times are not exact in binary: what lands on a boundary counts as on it.
    if (rec().timePassed - rec().delay > engine::timeEpsilon) {
        // Taken out of the record so that it runs once, on the first frame past the delay and
        // before any value is written.
        if (auto start = std::exchange(rec().onStart, nullptr)) {
            start(*obj);
            if (!holds(ref)) {
                return;
            }
        }
        const double elapsed = rec().timePassed - rec().delay;
        if (elapsed + engine::timeEpsilon >= rec().time) {
            // At the end the exact end values are written first, then a pending fraction listener
            // runs, then onComplete, so both see the finished object. A fraction above 1 never
            // fires.
            apply(rec(), *obj, true, elapsed);
            if (rec().onFrac && rec().onFrac->fraction <= 1 && !reachFraction()) {
                return;
            }
            if (auto done = std::exchange(rec().onComplete, nullptr)) {
                done(*obj);
            }
            // Only now is the slot freed, so the ref stays valid inside onComplete; if that
            // already cancelled it, this does nothing.
            cancel(ref);
            return;
        }
        // With a fraction of 0.5 and a time of 500 this fires on the first frame with 250 ms
        // elapsed. The object still has the previous frame's values then, as apply() follows.
        if (rec().onFrac && elapsed + engine::timeEpsilon >= rec().onFrac->fraction * rec().time && !reachFraction()) {
            return;
        }
        apply(rec(), *obj, false, elapsed);
    }
    // Also reached during the delay, so the next frame adds only its own time.
    rec().prevTime = now;
}

void ImprovedTrans::apply(const Record& r, engine::Object& obj, bool atEnd, double elapsed)
{
    for (const Track& t : r.tracks) {
        write(obj, t.prop,
              atEnd ? t.end : static_cast<float>(engine::ease(r.transition, elapsed, r.time, t.start, t.change)));
    }
}

}  // namespace tam::toolkit
