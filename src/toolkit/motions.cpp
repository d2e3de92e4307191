/*
 * Starts single tweens that fade, scale, turn or move an object, and works out positions and
 * angles for them. The helpers that take AnimOptions find the object, settle target and time, and
 * hand over to runOnce, which empties the slot at the end and then calls func. The two helpers
 * that place one object relative to another go through runKept, which leaves the slot filled.
 * Screen limits come from the slots' metrics, and depth lines from the scene objects' fields.
 */
#include "toolkit/motions.hpp"

#include <cmath>

namespace tam::toolkit {

namespace {

// gradualAlpha's storing messages carry no name.
constexpr Helper gradualAlphaHelper{.name = "gradualAlpha", .namedStoreMessages = false};
constexpr Helper scaleObjHelper{"scaleObj"};
constexpr Helper rotateObjHelper{"rotateObj"};
constexpr Helper moveXYHelper{"moveXY"};
constexpr double scaleObjDefaultMs = 300;

// One axis of moveXYVisible: the new centre of an object of size w at pos,
// so that ratio of it shows beside a cover of size cw at cpos, within lo..hi.
float slideBeside(float pos, float w, float cpos, float cw, float lo, float hi, double ratio)
{
    const float half = w / 2;
    const float l = pos - half;
    const float r = pos + half;
    const float cl = cpos - cw / 2;
    const float cr = cpos + cw / 2;
    const auto shown = static_cast<float>(w * ratio);
    float n = pos;
    // Wholly covered: it leaves by the nearer side, on a tie the higher one. An object 40 wide at
    // 100 under a cover from 20 to 220, ratio 0.5, has 60 to go on the left against 100, so n = 20
    // - 20 + 20 = 20 and it spans 0 to 40, half of it showing.
    if (cl <= l && r <= cr) {
        n = cr - r <= l - cl ? cr + shown - half : cl - shown + half;
    } else if (l < cl && cl <= r) {
        if (cl - l < shown) {
            n = cl - shown + half;
        }
    } else if (cr < r && l <= cr) {
        if (r - cr < shown) {
            n = cr + shown - half;
        }
    }
    // Only the edge it moves towards is checked, so an object that need not move keeps its exact
    // position. The screen edge takes priority over the ratio.
    if (n > pos && n + half > hi) {
        n = hi - half;
    } else if (n < pos && n - half < lo) {
        n = lo + half;
    }
    return n;
}

}  // namespace

void Motions::runOnce(const Helper& h, engine::Object& obj, const AnimOptions& o, engine::TweenParams tp)
{
    tp.delay = o.del.value_or(0);
    // The handler copies what it needs, because o belongs to the caller and may be gone when the
    // tween ends.
    tp.onComplete = [this, h, ref = o.obj, index = o.transIndex, lvl = o.parentLvl,
                     func = o.func](engine::Object& /*obj*/) {
        if (!slots_->completed(h, ref)) {
            return;
        }
        // The slot is emptied before func runs, so a motion that func starts in the same slot is
        // not removed again.
        slots_->release(ref, index, lvl);
        if (func) {
            func();
        }
    };
    const auto tween = slots_->engine().tweens().to(obj, std::move(tp));
    slots_->keep(h, obj, o, tween);
}

void Motions::gradualAlpha(AnimOptions o)
{
    const auto obj = slots_->target(gradualAlphaHelper, o.obj);
    if (!obj) {
        return;
    }
    // Without v1 the target is the present alpha, so the fade changes nothing but still runs and
    // calls func.
    const double to = std::clamp(o.v1.value_or(obj->alpha), 0.0, 1.0);
    engine::TweenParams tp;
    tp.alpha = static_cast<float>(to);
    tp.time = o.dur ? *o.dur : slots_->setDuration(obj->alpha * 10, 0, to * 10, 0, o.spd);
    runOnce(gradualAlphaHelper, *obj, o, std::move(tp));
}

void Motions::scaleObj(AnimOptions o)
{
    // Its callers always give an existing object: a missing one is no message.
    const auto obj = o.obj.lock();
    // Without a target scale nothing starts, and func is not called either.
    if (!obj || !o.sc) {
        return;
    }
    const double sc = *o.sc;
    engine::TweenParams tp;
    tp.xScale = static_cast<float>(sc);
    tp.yScale = static_cast<float>(sc);
    tp.time = scaleObjDefaultMs;
    if (o.dur) {
        tp.time = *o.dur;
    } else if (o.spd) {
        tp.time = slots_->setDuration(obj->xScale * 10, obj->yScale * 10, sc * 10, sc * 10, o.spd);
    }
    tp.ease = o.ease.value_or(engine::Ease::linear);
    runOnce(scaleObjHelper, *obj, o, std::move(tp));
}

void Motions::rotateObj(AnimOptions o)
{
    const auto obj = slots_->target(rotateObjHelper, o.obj);
    if (!obj) {
        return;
    }
    const double to = o.v1.value_or(obj->rotation);
    engine::TweenParams tp;
    tp.rotation = static_cast<float>(to);
    tp.time = o.dur ? *o.dur : slots_->setDuration(obj->rotation, 0, to, 0, o.spd);
    tp.ease = o.ease.value_or(engine::Ease::linear);
    runOnce(rotateObjHelper, *obj, o, std::move(tp));
}

void Motions::moveXY(AnimOptions o)
{
    const auto obj = slots_->target(moveXYHelper, o.obj);
    if (!obj) {
        return;
    }
    // A missing coordinate takes the present one, so it adds nothing to the distance from which
    // the time is worked out.
    const double tx = o.x.value_or(obj->x);
    const double ty = o.y.value_or(obj->y);
    engine::TweenParams tp;
    // A coordinate that was not asked for stays unset, so this tween leaves that axis alone.
    if (o.x) {
        tp.x = static_cast<float>(tx);
    }
    if (o.y) {
        tp.y = static_cast<float>(ty);
    }
    tp.time = o.dur ? *o.dur : slots_->setDuration(obj->x, obj->y, tx, ty, o.spd);
    tp.ease = o.ease.value_or(engine::Ease::linear);
    runOnce(moveXYHelper, *obj, o, std::move(tp));
}

bool Motions::moveXYVisible(const ObjRef& obj, const ObjRef& cover, Axis axis, double ratio, double spd,
                            std::optional<int> transIndex, std::function<void()> func)
{
    const auto o = obj.lock();
    const auto c = cover.lock();
    if (!o || !c) {
        return false;
    }
    const Metrics& m = slots_->metrics();
    float nx = o->x;
    float ny = o->y;
    if (axis != Axis::yAxis) {
        nx = slideBeside(o->x, o->width(), c->x, c->width(), m.leftEdge, m.rightEdge, ratio);
    }
    if (axis != Axis::xAxis) {
        ny = slideBeside(o->y, o->height(), c->y, c->height(), m.topEdge, m.botEdge, ratio);
    }
    // Exact comparison works here because slideBeside returns the position untouched when no move
    // is needed. True then means that nothing had to be done; func is not called.
    if (nx == o->x && ny == o->y) {
        return true;
    }
    engine::TweenParams tp;
    if (nx != o->x) {
        tp.x = nx;
    }
    if (ny != o->y) {
        tp.y = ny;
    }
    tp.time = slots_->setDuration(o->x, o->y, nx, ny, spd);
    runKept(*o, std::move(tp), transIndex, std::move(func));
    return true;
}

bool Motions::moveYUpOrDown(const ObjRef& obj, const ObjRef& other, double minDist, double dxMin, double dxMax,
                            double spd, bool keepOnScreen, std::optional<int> transIndex, std::function<void()> func)
{
    const auto o = obj.lock();
    const auto t = other.lock();
    if (!o || !t) {
        return false;
    }
    const double dx = o->x - t->x;
    // Both limits are exclusive. Outside them the pair is not near enough to matter, which counts
    // as success without a call of func.
    if (!(dxMin < dx && dx < dxMax)) {
        return true;
    }
    const double b = o->contentBounds().yMax;
    const double c = t->contentBounds().yMax;
    double change = 0;
    if (c < b && b - c < minDist) {
        // The object moves away from the other's lower side, to the side it is already on. With
        // minDist 30, b = 100 and c = 90 give +20, so b ends at 120; b = 90 and c = 100 give -20,
        // so b ends at 70.
        change = c - b + minDist;
    } else if (b < c && c - b < minDist) {
        change = c - b - minDist;
    }
    if (change == 0) {
        return true;
    }
    auto target = static_cast<float>(o->y + change);
    if (keepOnScreen) {
        // The correction can bring the target back towards the other object, so staying on screen
        // goes before minDist.
        target = objectBoundsVisible(*o, o->x, target).mY;
    }
    engine::TweenParams tp;
    tp.y = target;
    tp.time = slots_->setDuration(0, o->y, 0, target, spd);
    runKept(*o, std::move(tp), transIndex, std::move(func));
    return true;
}

// Starts a tween that calls func at its end and keeps it in the object's own
// slot, which it does not empty at its end.
void Motions::runKept(engine::Object& obj, engine::TweenParams tp, std::optional<int> transIndex,
                      std::function<void()> func)
{
    tp.onComplete = [func = std::move(func)](engine::Object& /*obj*/) {
        if (func) {
            func();
        }
    };
    const auto tween = slots_->engine().tweens().to(obj, std::move(tp));
    if (transIndex) {
        // The previous tween is cancelled before the new one takes its place in the slot. Without
        // an index the tween runs outside the slots.
        slots_->cancelTrans(&obj, transIndex);
        slots_->storeTrans(obj, *transIndex, tween);
    }
}

VisiblePos Motions::objectBoundsVisible(engine::Object& obj, std::optional<float> x, std::optional<float> y) const
{
    const float px = x.value_or(obj.x);
    const float py = y.value_or(obj.y);
    const engine::Vec2 was = obj.position();
    // The object is placed at the wanted position just long enough to measure its box there, then
    // put back before anything else happens.
    obj.setPosition(px, py);
    const engine::Bounds box = obj.contentBounds();
    obj.setPosition(was.x, was.y);

    const Metrics& m = slots_->metrics();
    VisiblePos out{px, py};
    if (box.xMin < m.leftEdge) {
        // With leftEdge 0, px 10 and a box starting at -20 this gives 31, so the box starts at 1.
        // The left and top edges are tested first and win when the object is larger than the
        // screen.
        out.mX = m.leftEdge + px - box.xMin + 1;
    } else if (box.xMax > m.rightEdge) {
        out.mX = px - (box.xMax - m.rightEdge) - 1;
    }
    if (box.yMin < m.topEdge) {
        out.mY = m.topEdge + py - box.yMin + 1;
    } else if (box.yMax > m.botEdge) {
        out.mY = py - (box.yMax - m.botEdge) - 1;
    }
    return out;
}

float Motions::bottomBound(const engine::Object& obj) const
{
    const SceneObject* fields = objects_->find(&obj);
    if (fields != nullptr) {
        // A line object that still exists decides; failing that, the lower side raised by the
        // stored offset; for an object without fields, the plain lower side.
        if (const engine::Object* line = fields->bottomBoundObject.get()) {
            return line->localToContent({0, 0}).y;
        }
        return obj.contentBounds().yMax - fields->bottomBoundOffset;
    }
    return obj.contentBounds().yMax;
}

double Motions::neutralizeRotation(double rotation)
{
    constexpr double turn = 360;
    // 270 gives floor(450 / 360) = 1 turn and so -90. 180 becomes -180, as the upper end is
    // excluded.
    return rotation - turn * std::floor((rotation + turn / 2) / turn);
}

int Motions::normalize(int n, int m)
{
    // An m of 0 returns n unchanged, which also keeps the remainder below from dividing by zero.
    if ((n >= 1 && n <= m) || m == 0) {
        return n;
    }
    // The remainder takes the sign of m; a remainder of 0 stands for m.
    int r = n % m;
    // For m = 12, n = -1 leaves -1 and becomes 11, 13 gives 1, and both 0 and 24 give 12.
    if (r != 0 && ((r < 0) != (m < 0))) {
        r += m;
    }
    return r == 0 ? m : r;
}

}  // namespace tam::toolkit
