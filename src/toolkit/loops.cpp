/*
 * Runs back-and-forth loops of a single property as chains of tweens. The public helpers differ
 * only in the Prop they pass to start, which puts the options into a shared record and begins the
 * first leg. When a tween ends, legDone counts it, asks loopFunc, and then either begins another
 * leg, narrows a damped swing first, or goes to endLoop. The completion handlers hold the record,
 * so counters, ends and the chosen ease carry over from leg to leg and are visible to the caller
 * who received it.
 */
#include "toolkit/loops.hpp"

#include <algorithm>
#include <cmath>

namespace tam::toolkit {

// Completion handlers capture a Prop by reference, so one passed to start must outlive its loop;
// the namespace-level constants below do.
struct Loops::Prop {
    enum class Kind { alpha, scale, x, y, rotation };
    Kind kind = Kind::alpha;
    Helper helper;
    double distanceScale = 1;  // setDuration measures alpha in tenths, scale in hundredths
    double fallbackMs = 0;     // a leg's time without dur and spd
    bool eased = false;        // takes `ease`; the others always run linear
};

namespace {

using Kind = Loops::Prop::Kind;

// The numbers are distanceScale and fallbackMs: an alpha leg from 1 to 0.5 is handed to
// setDuration as 10 to 5, and takes 300 ms when neither dur nor spd is given.
constexpr Loops::Prop alphaProp{Kind::alpha, {"alphaLoop"}, 10, 300, false};
constexpr Loops::Prop scaleProp{Kind::scale, {.name = "scaleLoop", .completionMessages = false}, 100, 0, true};
constexpr Loops::Prop moveXProp{Kind::x, {"moveXLoop"}, 1, 0, false};
constexpr Loops::Prop moveYProp{Kind::y, {"moveYLoop"}, 1, 300, true};
constexpr Loops::Prop rotateProp{Kind::rotation, {.name = "rotateLoop", .noTableEnd = "!"}, 1, 300, true};
// The closing glide of moveXLoop words its storing messages without the name.
constexpr Helper moveXGlide{.name = "moveXLoop", .namedStoreMessages = false};

constexpr double glideSpeed = 10;  // a closing glide's speed without spd

double current(const Loops::Prop& p, const engine::Object& o, ScaleAxis axis)
{
    switch (p.kind) {
    case Kind::alpha:
        return o.alpha;
    case Kind::scale:
        // When both axes are scaled, xScale stands for the pair in choosing the direction and the
        // time.
        return axis == ScaleAxis::y ? o.yScale : o.xScale;
    case Kind::x:
        return o.x;
    case Kind::y:
        return o.y;
    case Kind::rotation:
        return o.rotation;
    }
    return 0;
}

void setTarget(const Loops::Prop& p, engine::TweenParams& tp, ScaleAxis axis, double to)
{
    const auto v = static_cast<float>(to);
    switch (p.kind) {
    case Kind::alpha:
        tp.alpha = v;
        break;
    case Kind::scale:
        // Each test rules out only the opposite axis, so a loop over both axes passes both tests
        // and sets both scales.
        if (axis != ScaleAxis::y) {
            tp.xScale = v;
        }
        if (axis != ScaleAxis::x) {
            tp.yScale = v;
        }
        break;
    case Kind::x:
        tp.x = v;
        break;
    case Kind::y:
        tp.y = v;
        break;
    case Kind::rotation:
        tp.rotation = v;
        break;
    }
}

// Shifts the pair (a the leg's target, b the other end) as a whole onto the
// visible screen, squeezing it to the screen's width where it is wider.
void fitToScreen(double& a, double& b, const Metrics& m)
{
    const double left = m.leftEdge;
    const double right = m.rightEdge;
    if (a < left) {
        // With edges 0 and 800, a = -50 and b = 300 become 0 and 350, which keeps the distance.
        // With b = 780 the shift would give 830, so b is held at 800 and the pair shrinks.
        b = std::min(b + (left - a), right);
        a = left;
    } else if (b < left) {
        a = std::min(a + (left - b), right);
        b = left;
    }
    if (a > right) {
        b = std::max(left, b + (right - a));
        a = right;
    } else if (b > right) {
        a = std::max(left, a + (right - b));
        b = right;
    }
}

void callFunc(const AnimOptions& o)
{
    if (o.func) {
        // The call goes through a copy, so the callable stays alive even if it replaces func in
        // the record while running.
        const auto func = o.func;
        func();
    }
}

}  // namespace

AnimRecord Loops::alphaLoop(AnimOptions o)
{
    return start(alphaProp, std::move(o));
}
AnimRecord Loops::scaleLoop(AnimOptions o)
{
    return start(scaleProp, std::move(o));
}
AnimRecord Loops::moveXLoop(AnimOptions o)
{
    return start(moveXProp, std::move(o));
}
AnimRecord Loops::moveYLoop(AnimOptions o)
{
    return start(moveYProp, std::move(o));
}
AnimRecord Loops::rotateLoop(AnimOptions o)
{
    return start(rotateProp, std::move(o));
}

AnimRecord Loops::start(const Prop& p, AnimOptions o)
{
    // This is the record the caller gets back, so later legs write their counters and ends where
    // the caller can read them.
    auto r = std::make_shared<AnimOptions>(std::move(o));
    if (!slots_->target(p.helper, r->obj)) {
        return nullptr;
    }
    leg(p, r);
    return r;
}

void Loops::leg(const Prop& p, const AnimRecord& r)
{
    AnimOptions& o = *r;
    // Looked up anew for every leg, because the object may have gone since the last one.
    const auto obj = slots_->target(p.helper, o.obj);
    if (!obj) {
        return;
    }
    const double delay = o.del.value_or(0);
    // The delay is used up here: only the first leg waits, later ones follow at once.
    o.del = 0;
    if (o.times && !o.currentRun) {
        o.currentRun = 0;
    }
    double now = current(p, *obj, o.scaleAxis);
    double v1 = o.v1.value_or(now);
    double v2 = o.v2.value_or(now);
    if (p.kind == Kind::alpha) {
        v1 = std::clamp(v1, 0.0, 1.0);
        v2 = std::clamp(v2, 0.0, 1.0);
    }
    // The direction needs no stored state. With ends 0 and 10 and a start at 3, v2 is farther (7
    // against 3); on arrival at 10, v1 is farther. At equal distance v2 is chosen.
    const bool toV1 = std::abs(v1 - now) > std::abs(v2 - now);
    double a = toV1 ? v1 : v2;
    double b = toV1 ? v2 : v1;
    if (p.kind == Kind::x && !o.canGoOutOfBorders) {
        const Metrics& m = slots_->metrics();
        fitToScreen(a, b, m);
        const float half = obj->width() / 2;
        // The object itself may stand at most half its width beyond an edge. now is read again
        // because the time below must be measured from the corrected position.
        obj->x = std::clamp(obj->x, m.leftEdge - half, m.rightEdge + half);
        now = obj->x;
    }
    double ms = p.fallbackMs;
    // dur wins over spd; the property's fallback applies only when both are missing.
    if (o.dur) {
        ms = *o.dur;
    } else if (o.spd) {
        ms = slots_->setDuration(now * p.distanceScale, 0, a * p.distanceScale, 0, o.spd);
    }
    if (p.eased && !o.ease) {
        // Written into the record so that the dereference below has a value and the next legs use
        // the same ease.
        o.ease = engine::Ease::linear;
    }
    engine::TweenParams tp;
    setTarget(p, tp, o.scaleAxis, a);
    tp.time = ms;
    tp.delay = delay;
    tp.ease = p.eased ? *o.ease : engine::Ease::linear;
    // Holding r by value keeps the record alive while the tween runs. a and b are passed along
    // because the fitted ends may differ from those in the record.
    tp.onComplete = [this, &p, r, a, b](engine::Object& /*obj*/) { legDone(p, r, a, b); };
    const auto tween = slots_->engine().tweens().to(*obj, std::move(tp));
    slots_->keep(p.helper, *obj, o, tween);
}

void Loops::legDone(const Prop& p, const AnimRecord& r, double a, double b)
{
    AnimOptions& o = *r;
    if (!slots_->completed(p.helper, o.obj)) {
        return;
    }
    if (o.times) {
        // Counted before loopFunc runs, so a loopFunc that looks at the record sees the finished
        // leg included.
        o.currentRun = o.currentRun.value_or(0) + 1;
    }
    const bool exit = o.loopFunc && o.loopFunc() == LoopResult::exitLoop;
    if (!o.obj.lock()) {
        return;  // loopFunc removed the object: the loop stops silently
    }
    // A damped swing is settled in this branch: it ends by exitLoop or by crossing ends, and does
    // not reach the tests of times and slot further down.
    if (p.kind == Kind::rotation && o.decr && *o.decr > 0) {
        // count is the number of legs since the last narrowing. The first ends are saved once,
        // since narrow needs their original order to know which way is inwards.
        if (++o.count == 1 && !o.initv1) {
            o.initv1 = o.v1;
            o.initv2 = o.v2;
        }
        if (exit || (o.count >= 2 && !narrow(o))) {
            endLoop(p, r);
        } else {
            leg(p, r);
        }
        return;
    }
    // leg set currentRun to 0 at the start when times was given, so times = 3 ends the loop after
    // the third leg.
    const bool done = exit || (o.times && o.currentRun >= o.times);
    if (done || !slots_->transActive(o.obj, o.transIndex, o.parentLvl)) {
        endLoop(p, r);
        return;
    }
    if (p.kind == Kind::x && !o.canGoOutOfBorders) {
        // Later legs start from the fitted ends. It does not matter that a and b may be swapped
        // against v1 and v2, as leg picks the farther one anyway.
        o.v1 = a;
        o.v2 = b;
    }
    leg(p, r);
}

// Moves both ends inwards by decr. From -10 and 10 with decr 4 they become -6 and 6, then -2 and
// 2, then 2 and -2, which has crossed and gives false. Ends that merely meet still count as
// uncrossed. count restarts only when the swing goes on.
bool Loops::narrow(AnimOptions& o)
{
    const double d = *o.decr;
    double v1 = o.v1.value_or(0);
    double v2 = o.v2.value_or(0);
    bool crossed = false;
    if (o.initv1.value_or(0) < o.initv2.value_or(0)) {
        v1 += d;
        v2 -= d;
        crossed = v1 > v2;
    } else {
        v1 -= d;
        v2 += d;
        crossed = v2 > v1;
    }
    o.v1 = v1;
    o.v2 = v2;
    if (!crossed) {
        o.count = 0;
    }
    return !crossed;
}

// Closes the loop in one of two ways. With a restore position for x or y, a last glide runs first,
// and the slot is released and func called at its end; otherwise both happen at once.
void Loops::endLoop(const Prop& p, const AnimRecord& r)
{
    AnimOptions& o = *r;
    const auto obj = o.obj.lock();
    const std::optional<double> restore = p.kind == Kind::x   ? o.restoreToX
                                          : p.kind == Kind::y ? o.restoreToY
                                                              : std::nullopt;
    if (obj && restore) {
        const double from = p.kind == Kind::x ? obj->x : obj->y;
        engine::TweenParams tp;
        (p.kind == Kind::x ? tp.x : tp.y) = static_cast<float>(*restore);
        // The glide takes its time from spd or glideSpeed; dur describes a leg and is not used
        // here.
        tp.time = slots_->setDuration(from, 0, *restore, 0, o.spd.value_or(glideSpeed));
        tp.onComplete = [this, &p, r](engine::Object& /*obj*/) {
            if (slots_->completed(p.helper, r->obj)) {
                // Released before func is called, so func can start a new animation in the same
                // slot without having it emptied afterwards.
                slots_->release(*r);
                callFunc(*r);
            }
        };
        const auto tween = slots_->engine().tweens().to(*obj, std::move(tp));
        slots_->keep(p.kind == Kind::x ? moveXGlide : p.helper, *obj, o, tween);
        return;
    }
    slots_->release(o);
    if (obj && p.kind == Kind::rotation && o.restoreToRot) {
        obj->rotation = static_cast<float>(*o.restoreToRot);
    }
    callFunc(o);
}

}  // namespace tam::toolkit
