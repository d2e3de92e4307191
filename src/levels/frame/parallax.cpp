/*
 * Moves a drive's scenery by one step per call: strips, panels and drifters go through the
 * toolkit's recycling calls, while PartnerPanels does its own wrapping. The add calls store
 * handles, and scrolling checks them for null, so a layer may vanish without being unregistered.
 * Its entry stays in the list and still counts in size(). A strip's speed lives in the toolkit's
 * record of that group; a panel's or drifter's is kept here and multiplied by the step.
 */
#include "levels/frame/parallax.hpp"

namespace tam::levels {

std::shared_ptr<engine::Group> tiledStrip(toolkit::Common& common, const std::string& img, float w, float h, float y,
                                          bool flip)
{
    auto g = common.engine().newGroup();
    common.repeatGraphic({.module = g.get(),
                          .img = img,
                          .w = w,
                          .h = h,
                          .y = y,
                          .startLeft = true,
                          .flip = flip,
                          .coverScreenWithSafe = true});
    return g;
}

namespace {

template <class T>
engine::Handle<T> handleOfRef(T& obj)
{
    // The object must already be owned by a shared_ptr, or shared_from_this() throws; a piece
    // therefore cannot be registered from its own constructor.
    return engine::Handle<T>(std::static_pointer_cast<T>(obj.shared_from_this()));
}

}  // namespace

void Parallax::addStrip(engine::Group& strip, double speed)
{
    // Stored as a float, so speedOf() gives a strip's speed back rounded: 0.3 returns as about
    // 0.30000001.
    common_->strip(strip).moveSpeed = static_cast<float>(speed);
    strips_.push_back({handleOfRef(strip)});
}

void Parallax::addPanel(engine::Object& panel, double speed, std::optional<int> visiblePercent,
                        std::function<void()> onWrap)
{
    panels_.push_back({handleOfRef(panel), speed, visiblePercent, std::move(onWrap)});
}

void Parallax::addDrifter(DrifterOptions options)
{
    drifters_.push_back(std::move(options));
}

void Parallax::setSpeed(const engine::Object& obj, double speed)
{
    // No loop stops at a match, so an object added twice changes in both entries; an unknown one
    // changes nothing.
    for (auto& p : panels_) {
        if (p.obj.get() == &obj) {
            p.speed = speed;
        }
    }
    for (auto& d : drifters_) {
        if (d.obj.get() == &obj) {
            d.speed = speed;
        }
    }
    for (auto& s : strips_) {
        if (auto* g = s.group.get(); g == &obj) {
            common_->strip(*g).moveSpeed = static_cast<float>(speed);
        }
    }
}

std::optional<double> Parallax::speedOf(const engine::Object& obj) const
{
    for (const auto& p : panels_) {
        if (p.obj.get() == &obj) {
            return p.speed;
        }
    }
    for (const auto& d : drifters_) {
        if (d.obj.get() == &obj) {
            return d.speed;
        }
    }
    for (const auto& s : strips_) {
        if (auto* g = s.group.get(); g == &obj) {
            return common_->strip(*g).moveSpeed;
        }
    }
    // Tells a layer that was never added from one whose speed is 0.
    return std::nullopt;
}

void Parallax::scroll(double step, bool slowing)
{
    const auto f = static_cast<float>(step);
    for (const auto& s : strips_) {
        if (auto* g = s.group.get()) {
            common_->adjustModule(*g, f);
        }
    }
    for (const auto& p : panels_) {
        if (auto* obj = p.obj.get()) {
            // A speed of 0.5 with a step of 6 asks for a move of 3 units.
            common_->moveXAndReappearSeamlessEF(obj, static_cast<float>(p.speed * step), p.visiblePercent, p.onWrap);
        }
    }
    for (const auto& d : drifters_) {
        auto* obj = d.obj.get();
        // An empty `active` must be tested before the call, as calling an empty std::function
        // throws. It runs while drifters_ is being walked, so it must not add drifters. A resting
        // drifter also skips the keep-in-view step below.
        if (obj == nullptr || (d.active && !d.active())) {
            continue;
        }
        common_->moveXAndReappearEF({.obj = obj,
                                     .spd = d.speed * step,
                                     .x1 = d.gapMin,
                                     .x2 = d.gapMax,
                                     .y1 = d.yMin,
                                     .y2 = d.yMax,
                                     .randFlip = d.randFlip});
        // Checked after the move, so it also overrides a re-entry position that falls outside the
        // range.
        if (slowing && d.keepInViewSlowing &&
            (obj->x < d.keepInViewSlowing->minX || obj->x > d.keepInViewSlowing->maxX)) {
            obj->x = common_->objectBoundsVisible(*obj).mX;
        }
    }
}

void PartnerPanels::set(engine::Object& first, engine::Object& second, double distance, double speed,
                        std::function<void(engine::Object&)> onWrap)
{
    panels_ = {handleOfRef(first), handleOfRef(second)};
    distance_ = distance;
    speed_ = speed;
    onWrap_ = std::move(onWrap);
}

void PartnerPanels::scroll(double step)
{
    auto* first = panels_[0].get();
    auto* second = panels_[1].get();
    // Each panel is placed from the other, so when one is gone the survivor stops too.
    if (first == nullptr || second == nullptr) {
        return;
    }
    scrollOne(*first, *second, step);
    scrollOne(*second, *first, step);
}

void PartnerPanels::scrollOne(engine::Object& panel, const engine::Object& partner, double step)
{
    // Tested before moving: a panel that slides out in this frame wraps in the next one.
    if (panel.contentBounds().xMax <= common_->metrics.leftEdge) {
        // Measured from the partner, not from the panel's own x, so rounding from many small moves
        // does not build up: partner at 12, distance 1600, new x 1612. onWrap_ runs after this and
        // sees the new place.
        panel.x = static_cast<float>(partner.x + distance_);
        if (onWrap_) {
            onWrap_(panel);
        }
        return;
    }
    panel.x -= static_cast<float>(speed_ * step);
}

}  // namespace tam::levels
