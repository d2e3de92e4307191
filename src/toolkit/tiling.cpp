/*
 * Lays rows of repeated tiles and moves objects sideways across the screen, bringing them back
 * once they have left it. One set of methods advances by a small step per call: adjustModule,
 * moveXAndReappearSeamlessEF and moveXAndReappearEF. The other is a tween loop, in which
 * moveXAndReappearLoop starts crossing, whose completion runs crossed, which starts the next
 * crossing. repeatGraphic stores the tile gap per group in strips_, and adjustModule reads it when
 * it moves a tile to the end of the row. The tween loop keeps its state in one shared options
 * record and stops when its object is gone.
 */
#include "toolkit/tiling.hpp"

#include <cmath>

namespace tam::toolkit {

namespace {

constexpr Helper driftHelper{"moveXAndReappearLoop"};

// The distance of an object's anchor from its centre along x.
float anchorShift(const engine::Object& obj)
{
    // Added to a wanted centre, this gives the x to set: with anchor 1 and width 100 it is 50.
    return (obj.anchorX - 0.5F) * obj.width();
}

}  // namespace

// The group must be owned by a shared pointer, because its entry keeps a weak one to tell this
// group from a later one at the same address.
StripFields& Tiling::strip(engine::Group& group)
{
    auto& entry = strips_[&group];
    // A new group may reuse the address of one that is gone.
    if (entry.owner.lock().get() != &group) {
        // The sweep can erase the very entry just looked up, since its owner is expired too, so
        // the entry reference must not be used after this and the table is indexed again.
        std::erase_if(strips_, [](const auto& e) { return e.second.owner.expired(); });
        auto& fresh = strips_[&group];
        fresh = Strip{group.weak_from_this(), {}};
        return fresh.fields;
    }
    return entry.fields;
}

// Returns a copy, with default fields for an unknown group, and adds no entry to the table.
StripFields Tiling::fieldsOf(const engine::Object* group) const
{
    const auto it = strips_.find(group);
    if (it == strips_.end() || it->second.owner.lock().get() != group) {
        return {};
    }
    return it->second.fields;
}

// Adds tiles until the chosen limit is met and writes count, startX and sometimes totalTimes back
// into the options. The result is false only when there is no live group to fill.
bool Tiling::repeatGraphic(RepeatOptions& o)
{
    engine::Group* group = o.module;
    if (group == nullptr || group->isRemoved()) {
        return false;
    }
    const Metrics& m = slots_->metrics();
    strip(*group).repeatOffset = o.offset;
    while (true) {
        const int n = o.count;
        auto tile = slots_->engine().newImageRect(o.img, o.w, o.h, o.stretched);
        if (o.flip && n % 2 == 0) {
            tile->xScale = -1;
        }
        float x = 0;
        // The first tile goes to startX, or to half a tile width, even if the group already has
        // children. With startLeft it instead continues after the last child, or starts at the
        // screen's left edge in an empty group.
        if (n == 1 && !o.startLeft) {
            x = o.startX.value_or(o.w / 2);
        } else if (group->numChildren() > 0) {
            const engine::Object& last = *group->child(group->numChildren() - 1);
            // Assumes centred anchors. With both tiles 100 wide, the last at 50 and an offset of
            // -2, the new one lands at 148, overlapping by 2.
            x = last.x + last.width() / 2 + tile->width() / 2 + o.offset;
        } else {
            x = m.leftEdge + o.w / 2;
        }
        if (n == 1 || !o.startX) {
            o.startX = x;
        }
        tile->setPosition(x, o.y);
        group->insert(tile);

        // From the first tile's centre to this one's, plus one width: three tiles of 100 without
        // offset cover 300.
        const float covered = x - *o.startX + tile->width();
        bool more = false;
        // The limits rank in this order, and with none of them a single tile is laid. The tests on
        // o.w stop a zero width from looping for ever.
        if (o.totalTimes) {
            more = n < *o.totalTimes;
        } else if (o.totalWidth) {
            more = covered < *o.totalWidth && o.w > 0;
        } else if (o.coverScreenWithSafe) {
            // A moving row gets one tile more, to cover the gap while its first tile is leaving.
            more = covered < m.screenW + (o.moving ? tile->width() : 0) + tileCoverMargin && o.w > 0;
        }
        if (!more && o.flip && n % 2 == 1 && o.moving) {
            // A scrolled row of alternating tiles must stay alternating when
            // its first tile moves to the end: even it out.
            o.totalTimes = n + 1;
            // After 5 tiles totalTimes becomes 6; the next pass has an even n equal to it, so the
            // loop ends there.
            more = true;
        }
        if (!more) {
            return true;
        }
        o.count = n + 1;
    }
}

// Shifts the row left and recycles at most one tile per call, so a single shift should stay below
// a tile's width.
void Tiling::adjustModule(engine::Group& tiles, float step)
{
    if (tiles.isRemoved() || tiles.numChildren() == 0) {
        return;
    }
    const StripFields f = fieldsOf(&tiles);
    const float dx = step * f.moveSpeed;
    for (const auto& tile : tiles.children()) {
        tile->x -= dx;
    }
    // Held by copy, because the insert below reorders the child list.
    const auto first = tiles.children().front();
    if (first->contentBounds().xMax <= slots_->metrics().leftEdge) {
        const engine::Object& last = *tiles.children().back();
        first->x = last.x + last.width() / 2 + first->width() / 2 + f.repeatOffset;
        // Moving the tile to the end keeps child order equal to left-to-right order, which front
        // and back rely on here.
        tiles.insert(first);
    }
}

void Tiling::moveXAndReappearSeamlessEF(const ObjRef& panel, float step, std::optional<int> visiblePercent,
                                        const std::function<void()>& onWrap)
{
    const auto p = panel.lock();
    if (!p) {
        return;
    }
    const Metrics& m = slots_->metrics();
    if (p->x <= m.leftEdge - m.halfW) {
        if (onWrap) {
            onWrap();
        }
        // Adding the distance instead of setting a position keeps any overshoot, so panels stay
        // evenly spaced. The step below still applies in the same call.
        p->x += 2 * m.screenW;
        if (visiblePercent) {
            // The draw runs from 1 to 100, so 0 never shows the panel and 100 always does.
            p->isVisible = slots_->engine().random().between(1, 100) <= *visiblePercent;
        }
    }
    p->x -= step;
}

// Two bounds give a random whole number between them once rounded, one bound gives itself, and
// none gives 0.
double Tiling::draw(std::optional<double> lo, std::optional<double> hi) const
{
    if (lo && hi) {
        return slots_->engine().random().between(static_cast<int>(std::lround(*lo)),
                                                 static_cast<int>(std::lround(*hi)));
    }
    return lo.value_or(hi.value_or(0));
}

void Tiling::reenter(engine::Object& obj, const AnimOptions& o, bool atRight) const
{
    const Metrics& m = slots_->metrics();
    const float half = obj.width() / 2;
    const float a = anchorShift(obj);
    const auto d = static_cast<float>(draw(o.x1, o.x2));
    // The drawn distance pushes the object further out. With the right edge at 480, a centred
    // object 100 wide and a draw of 20, x is 550.
    obj.x = atRight ? m.rightEdge + half + a + d : m.leftEdge - half + a - d;
    if (o.y1 || o.y2) {
        obj.y = static_cast<float>(draw(o.y1, o.y2));
    }
    if (o.randFlip && slots_->engine().random().between(1, 2) == 2) {
        obj.xScale *= -1;
    }
}

// Each call either moves the object by its speed or, once it is fully off the edge, runs func and
// puts it back on the opposite side.
void Tiling::moveXAndReappearEF(const AnimOptions& o)
{
    const auto obj = o.obj.lock();
    if (!obj) {
        return;
    }
    const Metrics& m = slots_->metrics();
    const bool right = o.dir == Dir::incr;
    const engine::Bounds box = obj->contentBounds();
    const bool gone = right ? box.xMin >= m.rightEdge : box.xMax <= m.leftEdge;
    if (!gone) {
        obj->x += static_cast<float>(right ? o.spd.value_or(0) : -o.spd.value_or(0));
        return;
    }
    if (o.func) {
        o.func();
    }
    reenter(*obj, o, !right);
}

// Returns the same record the loop works on, or null when there is no object to move.
AnimRecord Tiling::moveXAndReappearLoop(AnimOptions o)
{
    auto r = std::make_shared<AnimOptions>(std::move(o));
    if (!slots_->target(driftHelper, r->obj)) {
        return nullptr;
    }
    crossing(r);
    return r;
}

void Tiling::crossing(const AnimRecord& r)
{
    AnimOptions& o = *r;
    const auto obj = slots_->target(driftHelper, o.obj);
    if (!obj) {
        return;
    }
    const Metrics& m = slots_->metrics();
    const float half = obj->width() / 2;
    const float a = anchorShift(*obj);
    const bool left = o.dir == Dir::decr;
    const float to = left ? m.leftEdge - half + a - driftMargin : m.rightEdge + half + a;
    double ms = slots_->setDuration(obj->x, 0, to, 0, o.spd1);
    // Two speeds give two durations, and the crossing takes a random whole number of milliseconds
    // between them.
    if (o.spd2 && o.spd2 != o.spd1) {
        const double other = slots_->setDuration(obj->x, 0, to, 0, o.spd2);
        ms = slots_->engine().random().between(static_cast<int>(std::lround(ms)), static_cast<int>(std::lround(other)));
    }
    engine::TweenParams tp;
    tp.x = to;
    tp.time = ms;
    // The callback holds the record, so it stays alive as long as the tween keeps the callback.
    tp.onComplete = [this, r](engine::Object& /*obj*/) { crossed(r); };
    const auto tween = slots_->engine().tweens().to(*obj, std::move(tp));
    slots_->keep(driftHelper, *obj, o, tween);
}

void Tiling::crossed(const AnimRecord& r)
{
    AnimOptions& o = *r;
    const auto obj = slots_->completed(driftHelper, o.obj);
    if (!obj) {
        return;
    }
    // Happens before loopFunc, which therefore finds the object already waiting at its entry side.
    reenter(*obj, o, o.dir == Dir::decr);
    const bool exit = o.loopFunc && o.loopFunc() == LoopResult::exitLoop;
    if (!o.obj.lock()) {
        return;  // loopFunc removed the object
    }
    if (exit || !slots_->transActive(o.obj, o.transIndex, o.parentLvl)) {
        slots_->release(o);
        if (o.func) {
            // Copied so that the function outlives its own call even if the record's func is
            // replaced during it.
            const auto func = o.func;
            func();
        }
        return;
    }
    crossing(r);
}

}  // namespace tam::toolkit
