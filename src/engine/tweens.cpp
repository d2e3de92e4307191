/*
 * Moves display properties and free-standing numbers towards their targets, one step per engine
 * frame. Starting a tween fills a slot in slots_, the entry with the same index in hooks_, and
 * queues a ref in running_. step() walks that queue, and advance() takes each tween through its
 * delay, begin(), applyAt() and finish(). Endings go through end(), which raises the slot's
 * generation so that older refs stop matching. Callbacks may re-enter these methods and make the
 * vectors grow, so slots are looked up by index again after a callback.
 */
#include "engine/tweens.hpp"

#include <algorithm>

namespace tam::engine {

namespace {

// Keeps an object alive while a callback runs, also if the callback removes it.
std::shared_ptr<const Object> hold(const std::weak_ptr<const Object>& life)
{
    return life.lock();
}

}  // namespace

float Tweens::read(const Object& o, Prop prop)
{
    switch (prop) {
    case Prop::x:
        return o.x;
    case Prop::y:
        return o.y;
    case Prop::rotation:
        return o.rotation;
    case Prop::xScale:
        return o.xScale;
    case Prop::yScale:
        return o.yScale;
    case Prop::alpha:
        return o.alpha;
    case Prop::width:
        return o.width();
    case Prop::height:
        return o.height();
    }
    return 0;
}

void Tweens::write(Object& o, Prop prop, float v)
{
    switch (prop) {
    case Prop::x:
        o.x = v;
        break;
    case Prop::y:
        o.y = v;
        break;
    case Prop::rotation:
        o.rotation = v;
        break;
    case Prop::xScale:
        o.xScale = v;
        break;
    case Prop::yScale:
        o.yScale = v;
        break;
    case Prop::alpha:
        o.alpha = v;
        break;
    case Prop::width:
        o.setWidth(v);
        break;
    case Prop::height:
        o.setHeight(v);
        break;
    }
}

// --- starting ------------------------------------------------------------

std::uint32_t Tweens::allocate(const Object* object)
{
    // slots_ and hooks_ share their index, so they must grow together.
    std::uint32_t index = 0;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        hooks_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Slot& s = slots_[index];
    // The generation survives the reset: a ref {3, 7} to an ended tween must not match the tween
    // that later takes slot 3 with generation 8.
    const std::uint32_t generation = s.generation;
    s = Slot{};
    s.generation = generation;
    s.live = true;
    s.bornFrame = clock_->frame();
    s.object = object;
    if (object != nullptr) {
        s.life = object->weak_from_this();
    }
    ++live_;
    compactIfStale();
    running_.push_back({index, generation});
    return index;
}

TweenRef Tweens::make(Object& object, TweenParams& params, bool reverse)
{
    // Without a shared_ptr owner, `life` would be expired from the start and alive() would report
    // the object as gone.
    if (object.isRemoved() || object.weak_from_this().expired()) {
        return {};
    }
    const std::uint32_t index = allocate(&object);
    // Taken only after allocate(), which may move slots_ to new storage.
    Slot& s = slots_[index];
    s.target = &object;
    s.time = std::max(0.0, params.time);
    s.delay = std::max(0.0, params.delay);
    s.ease = params.ease;
    s.reverse = reverse;
    s.delta = params.delta;
    // The order must match the Prop enumerators, because the index is cast to Prop below. With
    // only x and alpha given, indices 0 and 5 fill tracks 0 and 1, and numTracks ends at 2.
    const std::array<const std::optional<float>*, propCount> given{
        &params.x,      &params.y,     &params.rotation, &params.xScale,
        &params.yScale, &params.alpha, &params.width,    &params.height,
    };
    for (std::uint8_t p = 0; p < propCount; ++p) {
        if (given.at(p)->has_value()) {
            s.tracks.at(s.numTracks++) = {.prop = static_cast<Prop>(p), .given = **given.at(p)};
        }
    }
    Hooks& h = hooks_[index];
    h.onStart = std::move(params.onStart);
    h.onComplete = std::move(params.onComplete);
    h.onCancel = std::move(params.onCancel);
    return {index, s.generation};
}

TweenRef Tweens::to(Object& object, TweenParams params)
{
    return make(object, params, false);
}

TweenRef Tweens::from(Object& object, TweenParams params)
{
    return make(object, params, true);
}

// A null owner makes alive() true throughout, so only a cancel or the end of its time stops such a
// tween.
TweenRef Tweens::value(const Object* owner, double from, double to, ValueTweenParams params,
                       std::function<void(double)> apply)
{
    if (owner != nullptr && (owner->isRemoved() || owner->weak_from_this().expired())) {
        return {};
    }
    const std::uint32_t index = allocate(owner);
    Slot& s = slots_[index];
    s.isValue = true;
    s.time = std::max(0.0, params.time);
    s.delay = std::max(0.0, params.delay);
    s.ease = params.ease;
    s.from = from;
    s.to = to;
    Hooks& h = hooks_[index];
    h.valueStart = std::move(params.onStart);
    h.valueComplete = std::move(params.onComplete);
    h.valueCancel = std::move(params.onCancel);
    h.apply = std::move(apply);
    return {index, s.generation};
}

// --- control -------------------------------------------------------------

const Tweens::Slot* Tweens::find(TweenRef ref) const
{
    // Null as well when the object is gone but step() has not yet ended the slot, so isRunning()
    // turns false at once while size() still counts the tween.
    return holds(ref) && alive(slots_[ref.index]) ? &slots_[ref.index] : nullptr;
}

bool Tweens::isRunning(TweenRef ref) const
{
    return find(ref) != nullptr;
}

bool Tweens::isPaused(TweenRef ref) const
{
    const Slot* s = find(ref);
    return s != nullptr && s->paused;
}

void Tweens::pause(TweenRef ref)
{
    if (holds(ref)) {
        slots_[ref.index].paused = true;
    }
}

void Tweens::resume(TweenRef ref)
{
    if (holds(ref)) {
        slots_[ref.index].paused = false;
    }
}

void Tweens::pauseAll()
{
    for (Slot& s : slots_) {
        // Tweens started later are not affected, since allocate() resets the slot.
        s.paused = s.live;
    }
}

void Tweens::resumeAll()
{
    for (Slot& s : slots_) {
        s.paused = false;
    }
}

void Tweens::cancel(TweenRef ref)
{
    if (holds(ref)) {
        // A tween whose object has gone has already ended: no onCancel.
        end(ref.index, alive(slots_[ref.index]));
    }
}

void Tweens::cancelAll(const Object& object)
{
    // A sweep of running_ would shift entries under the index r. busy_ is a count, so a
    // cancelAll() made from inside step() does not re-enable sweeping when it returns.
    ++busy_;
    // Tweens started by the onCancel callbacks are not cancelled.
    const std::size_t n = running_.size();
    for (std::size_t r = 0; r < n; ++r) {
        const TweenRef ref = running_[r];
        if (holds(ref) && slots_[ref.index].object == &object) {
            cancel(ref);
        }
    }
    --busy_;
    compactIfStale();
}

// Frees the slot completely before calling back, because onCancel may start a tween that takes
// this very slot. The hooks and target are therefore moved to locals first, and `keep` holds the
// object until the callback has returned.
void Tweens::end(std::uint32_t index, bool callCancel)
{
    Slot& s = slots_[index];
    const auto keep = hold(s.life);
    Object* target = s.target;
    Hooks gone = std::move(hooks_[index]);
    hooks_[index] = {};
    s.live = false;
    // Wrapping skips 0, which marks an empty TweenRef.
    s.generation = s.generation == UINT32_MAX ? 1 : s.generation + 1;
    s.target = nullptr;
    s.object = nullptr;
    s.life.reset();
    free_.push_back(index);
    --live_;
    if (callCancel) {
        if (gone.onCancel && target != nullptr) {
            gone.onCancel(*target);
        }
        if (gone.valueCancel) {
            gone.valueCancel();
        }
    }
}

void Tweens::compactIfStale()
{
    // With 10 live tweens the list is swept once it holds more than 52 entries, so a sweep does
    // not follow each ending.
    if (busy_ == 0 && running_.size() > 2 * live_ + 32) {
        std::erase_if(running_, [this](TweenRef r) { return !holds(r); });
    }
}

// --- stepping ------------------------------------------------------------

void Tweens::step()
{
    const std::int64_t frame = clock_->frame();
    ++busy_;
    // Survivors are packed towards the front while walking. If 2 of 5 tweens end, the other 3 move
    // to positions 0 to 2, and those added by callbacks follow from position 3. Only the first n
    // are advanced in this step.
    const std::size_t n = running_.size();
    std::size_t w = 0;
    for (std::size_t r = 0; r < n; ++r) {
        const TweenRef ref = running_[r];
        if (holds(ref) && advance(ref, frame) && holds(ref)) {
            running_[w++] = ref;
        }
    }
    // Tweens started by callbacks during this step.
    for (std::size_t r = n; r < running_.size(); ++r) {
        if (holds(running_[r])) {
            running_[w++] = running_[r];
        }
    }
    running_.resize(w);
    --busy_;
}

bool Tweens::advance(TweenRef ref, std::int64_t frame)
{
    Slot& s = slots_[ref.index];
    if (s.bornFrame >= frame) {
        return true;  // made during this frame: it starts counting next frame
    }
    // Tested before the pause, so a paused tween whose object was removed is still released.
    if (!alive(s)) {
        end(ref.index, false);
        return false;
    }
    if (s.paused) {
        return true;
    }
    ++s.frames;
    // Multiplied from the frame count, not summed up, so rounding errors do not build up.
    const double elapsed = static_cast<double>(s.frames) * Clock::frameMs;
    if (!s.started) {
        if (elapsed + timeEpsilon < s.delay) {
            return true;
        }
        if (!begin(ref)) {
            return false;
        }
    }
    // Looked up again, since onStart may have started tweens and moved slots_.
    const Slot& now = slots_[ref.index];
    // Time past the delay counts: with a delay of 100, a time of 200 and 150 elapsed, run is 50
    // and the curve is read at 0.25.
    const double run = elapsed - now.delay;
    // A time of 0 is caught here too, before the division below.
    if (run + timeEpsilon >= now.time) {
        finish(ref);
        return false;
    }
    return applyAt(ref, run / now.time, false);
}

bool Tweens::begin(TweenRef ref)
{
    slots_[ref.index].started = true;
    Hooks& h = hooks_[ref.index];
    if (h.onStart || h.valueStart) {
        const auto keep = hold(slots_[ref.index].life);
        // Moved to locals, because starting a tween inside the callback can reallocate hooks_
        // while the function is still running.
        auto start = std::move(h.onStart);
        auto valueStart = std::move(h.valueStart);
        if (start) {
            start(*slots_[ref.index].target);
        }
        if (valueStart) {
            valueStart();
        }
        // The callback may have cancelled the tween or removed its object.
        if (!holds(ref)) {
            return false;
        }
        if (!alive(slots_[ref.index])) {
            end(ref.index, false);
            return false;
        }
    }
    Slot& s = slots_[ref.index];
    for (std::uint8_t i = 0; i < s.numTracks; ++i) {
        Track& t = s.tracks.at(i);
        // For a current value of 10 and a given 5, to() runs 10 to 5 and from() runs 5 to 10. With
        // delta they run 10 to 15 and 15 to 10.
        const float current = read(*s.target, t.prop);
        const float moved = s.delta ? current + t.given : t.given;
        t.start = s.reverse ? moved : current;
        t.end = s.reverse ? current : moved;
    }
    return true;
}

bool Tweens::applyAt(TweenRef ref, double t01, bool atEnd)
{
    Slot& s = slots_[ref.index];
    const double k = ease(s.ease, atEnd ? 1.0 : t01);
    // At the end a curve that arrives (k == 1) lands exactly on the target.
    const bool exact = atEnd && k == 1;
    if (!s.isValue) {
        for (std::uint8_t i = 0; i < s.numTracks; ++i) {
            const Track& t = s.tracks.at(i);
            const float v = exact ? t.end : static_cast<float>(t.start + (double{t.end} - t.start) * k);
            write(*s.target, t.prop, v);
        }
        return true;
    }
    const double v = exact ? s.to : s.from + (s.to - s.from) * k;
    // Run the callback from a local: it may cancel its own tween.
    auto apply = std::move(hooks_[ref.index].apply);
    if (apply) {
        apply(v);
    }
    // After a cancel the slot may already serve another tween, whose apply must not be
    // overwritten.
    if (!holds(ref)) {
        return false;
    }
    hooks_[ref.index].apply = std::move(apply);
    return true;
}

void Tweens::finish(TweenRef ref)
{
    // The last apply may cancel the tween, and then no completion follows.
    if (!applyAt(ref, 1, true)) {
        return;
    }
    const auto keep = hold(slots_[ref.index].life);
    Object* target = slots_[ref.index].target;
    auto complete = std::move(hooks_[ref.index].onComplete);
    auto valueComplete = std::move(hooks_[ref.index].valueComplete);
    // Ended before the completion runs, so inside it the ref no longer counts as running and
    // cancelling it does nothing.
    end(ref.index, false);
    if (complete && target != nullptr) {
        complete(*target);
    }
    if (valueComplete) {
        valueComplete();
    }
}

}  // namespace tam::engine
