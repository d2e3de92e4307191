/*
 * Runs endless turns and blinks as chains of tweens, and steps a counter up and down. In both
 * chains the completion callback of one tween starts the next, and the callbacks share one options
 * record that keeps state between rounds. A chain ends when its object is gone or its slot is
 * cancelled. The counter keeps nothing itself: the caller passes back the value and direction it
 * was given.
 */
#include "toolkit/loops.hpp"

// The loops that do not go back and forth: endless turning, blinking, and
// the up-and-down counter.

namespace tam::toolkit {

namespace {

constexpr Helper rotateInfinitelyHelper{"rotateInfinitely"};
constexpr double fullTurn = 360;
constexpr double blinkMs = 70;
constexpr double blinkHoldMs = 25;
constexpr int blinkWaitMin = 2000;
constexpr int blinkWaitMax = 6000;
constexpr int lidSlot = 1;  // a lid's blink always lives in its slot 1

}  // namespace

AnimRecord Loops::rotateInfinitely(AnimOptions o)
{
    auto r = std::make_shared<AnimOptions>(std::move(o));
    if (!slots_->target(rotateInfinitelyHelper, r->obj)) {
        return nullptr;
    }
    turn(r);
    return r;
}

void Loops::turn(const AnimRecord& r)
{
    AnimOptions& o = *r;
    const auto obj = slots_->target(rotateInfinitelyHelper, o.obj);
    if (!obj) {
        return;
    }
    engine::TweenParams tp;
    // The goal is relative to the present angle, so the rotation keeps growing: 0, 360, 720. Any
    // direction but incr turns the other way.
    tp.rotation = static_cast<float>(obj->rotation + (o.dir == Dir::incr ? fullTurn : -fullTurn));
    // Without dur, a turn at speed 10 takes 360 * 100 / 10 = 3600 ms.
    tp.time = o.dur ? *o.dur : slots_->setDuration(0, 0, fullTurn, 0, o.spd);
    // The delay applies to the first turn only; later ones must follow without a gap.
    tp.delay = o.started ? 0 : o.del.value_or(0);
    o.started = true;
    tp.onComplete = [this, r](engine::Object& /*obj*/) {
        if (slots_->completed(rotateInfinitelyHelper, r->obj)) {
            turn(r);
        }
    };
    const auto tween = slots_->engine().tweens().to(*obj, std::move(tp));
    slots_->keep(rotateInfinitelyHelper, *obj, o, tween);
}

AnimRecord Loops::blink(AnimOptions o)
{
    auto r = std::make_shared<AnimOptions>(std::move(o));
    blinkShut(r);
    return r;
}

void Loops::blinkShut(const AnimRecord& r)
{
    const auto lid = r->lid.lock();
    // A filled slot means a blink is already under way, so a second call cannot start a parallel
    // chain.
    if (!lid || slots_->transActive(lid, lidSlot)) {
        return;
    }
    engine::TweenParams tp;
    tp.alpha = 1;
    tp.time = blinkMs;
    tp.delay = r->del.value_or(0);
    tp.onComplete = [this, r](engine::Object& /*lid*/) { blinkOpen(r); };
    slots_->storeTrans(*lid, lidSlot, slots_->engine().tweens().to(*lid, std::move(tp)));
}

void Loops::blinkOpen(const AnimRecord& r)
{
    const auto lid = r->lid.lock();
    if (!lid) {
        return;
    }
    engine::TweenParams tp;
    tp.alpha = 0;
    tp.time = blinkMs;
    tp.delay = blinkHoldMs;
    tp.onComplete = [this, r](engine::Object& /*lid*/) { blinkWait(r); };
    slots_->storeTrans(*lid, lidSlot, slots_->engine().tweens().to(*lid, std::move(tp)));
}

void Loops::blinkWait(const AnimRecord& r)
{
    const auto lid = r->lid.lock();
    if (!lid) {
        return;
    }
    // An ended tween stays in its slot, and blinkShut returns when the slot is filled, so without
    // this the lid would blink once and stop.
    if (slots_->hasTransitions(lid.get())) {
        slots_->cancelTrans(lid, lidSlot);
    }
    // Replaces the caller's delay, so the next shut waits 2 to 6 seconds.
    r->del = slots_->engine().random().between(blinkWaitMin, blinkWaitMax);
    blinkShut(r);
}

// Each turn costs one call that changes only the direction. With min 0, max 10 and step 2,
// starting at 2 going up: 4, 6, 8, 8 (now decr), 6, 4, 2, 2 (now incr), 4.
CounterStep Loops::animateValue(double value, double min, double max, double step, Dir direction)
{
    if (value > min + step) {
        if (direction == Dir::decr) {
            return {value - step, direction};
        }
        if (value < max - step) {
            return {value + step, direction};
        }
        return {value, Dir::decr};
    }
    if (direction == Dir::decr) {
        return {value, Dir::incr};
    }
    return {value + step, direction};
}

}  // namespace tam::toolkit
