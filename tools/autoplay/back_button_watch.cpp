/*
 * Samples the current scene on the engine's frame event and reports touchable things that stay
 * under the back button. Each look collects the shown objects with touch or tap listeners, keeps
 * those the button hides, and compares their positions with the ones remembered from the look
 * before. A thing therefore needs two looks in a row, nearly in the same place, before its name is
 * recorded.
 */
#include "autoplay/back_button_watch.hpp"

#include <algorithm>
#include <cmath>

#include "navigation/back_button.hpp"

namespace tam::autoplay {

namespace {

constexpr double lookEveryMs = 1000;
constexpr float stillWithin = 2;  // units between two looks: lying there, not passing by

// One hidden or fully transparent ancestor is enough to hide the object, so the chain is checked
// up to and including top.
bool shownUpTo(const engine::Object& obj, const engine::Object& top)
{
    for (const engine::Object* o = &obj; o != nullptr; o = o->parent()) {
        if (!o->isVisible || o->alpha <= 0) {
            return false;
        }
        if (o == &top) {
            return true;
        }
    }
    return true;
}

// The shown objects under `obj` that take touches or taps and are not held.
void touchables(toolkit::Common& common, engine::Object& obj, const engine::Object& top,
                std::vector<engine::Object*>& out)
{
    const auto* f = common.objects().find(&obj);
    if (f != nullptr && (f->hasTL || f->hasTapL) && !f->isFocus && shownUpTo(obj, top)) {
        out.push_back(&obj);
    }
    // Children are searched even when the group itself was not taken, since a listener may sit on
    // a part alone.
    if (obj.isGroup()) {
        for (const auto& child : static_cast<engine::Group&>(obj).children()) {
            touchables(common, *child, top, out);
        }
    }
}

// Its own name or, for a part (an apple of a set), the nearest named group's.
std::string nameOf(toolkit::Common& common, const engine::Object& obj)
{
    for (const engine::Object* o = &obj; o != nullptr; o = o->parent()) {
        if (const auto* f = common.objects().find(o); f != nullptr && !f->myName.empty()) {
            return o == &obj ? f->myName : "a part of " + f->myName;
        }
    }
    return "a thing";
}

}  // namespace

BackButtonWatch::BackButtonWatch(App& app, std::vector<std::string> scenes)
    : app_(&app), scenes_(std::move(scenes)), frames_(app.engine().frameEvent.connect([this](double now) {
          if (now >= nextLook_) {
              nextLook_ = now + lookEveryMs;
              look();
          }
      }))
{
}

bool BackButtonWatch::hides(const engine::Bounds& button, const engine::Bounds& box)
{
    if (!button.overlaps(box)) {
        return false;
    }
    // The overlap test above must come first: with boxes apart on both axes, w and h would both be
    // negative and their product positive. For a 60 by 60 box covered 20 wide and 60 high, 1200 *
    // 3 equals 3600, so exactly a third does not count unless the middle is covered.
    const float w = std::min(button.xMax, box.xMax) - std::max(button.xMin, box.xMin);
    const float h = std::min(button.yMax, box.yMax) - std::max(button.yMin, box.yMin);
    const engine::Vec2 middle{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
    return button.contains(middle) || w * h * 3 > box.width() * box.height();
}

void BackButtonWatch::look()
{
    engine::Engine& engine = app_->engine();
    const std::string current = engine.scenes().current();
    auto* scene = engine.scenes().get(current);
    if (scene == nullptr || std::find(scenes_.begin(), scenes_.end(), current) == scenes_.end() ||
        engine.scenes().changing()) {
        // Forgetting the positions makes the first look after a change a fresh start, never a
        // comparison with an earlier scene.
        under_.clear();
        return;
    }
    toolkit::Common& common = app_->common();
    const engine::Bounds button = navigation::BackButton::area(common.metrics);
    std::vector<engine::Object*> things;
    touchables(common, scene->view(), scene->view(), things);
    std::map<const engine::Object*, engine::Vec2> under;
    for (engine::Object* obj : things) {
        if (!hides(button, obj->contentBounds())) {
            continue;
        }
        const engine::Vec2 at = obj->position();
        under[obj] = at;
        const auto before = under_.find(obj);
        if (before != under_.end() && std::hypot(at.x - before->second.x, at.y - before->second.y) < stillWithin) {
            std::string name = nameOf(common, *obj);
            // Names are the key here, so several unnamed things share one "a thing" entry.
            if (std::find(found_.begin(), found_.end(), name) == found_.end()) {
                found_.push_back(std::move(name));
            }
        }
    }
    under_ = std::move(under);
}

}  // namespace tam::autoplay
