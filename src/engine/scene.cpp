/*
 * Moves between scenes by way of two records: warm_ holds a change that still waits for assets,
 * change_ one that is being drawn. gotoScene() creates the target if needed and either fills warm_
 * or calls begin(), step() advances whichever is active, and finish() settles the result. The will
 * events fire in begin() and the did events in finish(), so a change cut short still goes through
 * both. Scene code runs inside these calls and may call back in, so targets are kept by name and
 * looked up again.
 */
#include "engine/scene.hpp"

#include <algorithm>
#include <vector>

#include "engine/images.hpp"
#include "engine/touch.hpp"
#include "engine/visuals.hpp"

namespace tam::engine {

// Runs the scenes' destroy events while the tables they may consult still exist.
Scenes::~Scenes()
{
    removeAll();
}

Scene* Scenes::get(const std::string& name) const
{
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.get();
}

void Scenes::gotoScene(const std::string& name, SceneEffect effect, double timeMs)
{
    // Must come before the check below, as it updates current_: asking again for the scene that is
    // fading in completes that change and then does nothing more.
    if (changing()) {
        finish();
    }
    auto factory = factories_.find(name);
    if (factory == factories_.end() || (name == current_ && get(name) != nullptr)) {
        return;
    }
    Scene* to = get(name);
    if (to == nullptr) {
        auto scene = factory->second();
        if (!scene) {
            return;
        }
        scene->name_ = name;
        scene->view_ = std::make_shared<Group>();
        scene->view_->isVisible = false;
        root_->insert(scene->view_);
        to = scene.get();
        // Stored before create() runs, so get() already finds the scene from inside it.
        scenes_[name] = std::move(scene);
        setAhead(true);
        to->create();
        setAhead(false);
        // create() may have removed its own scene, so it is looked up again before waiting on it.
        // If it is gone, begin() drops the change.
        if (waitingForAssets() && get(name) == to) {
            warm_ = {.active = true, .to = name, .effect = effect, .time = timeMs};
            touches_->sceneComing();
            return;
        }
    }
    begin(name, effect, timeMs);
}

void Scenes::setAhead(bool on)
{
    if (images_ != nullptr) {
        images_->setDecodeAhead(on);
    }
    if (text_ != nullptr) {
        text_->setShapeAhead(on);
    }
}

// Without images and text, nothing is waited for and changes begin at once.
bool Scenes::waitingForAssets() const
{
    return (images_ != nullptr && images_->waitingCount() > 0) || (text_ != nullptr && text_->waitingCount() > 0);
}

void Scenes::begin(std::string name, SceneEffect effect, double timeMs)
{
    warm_ = {};  // name may have been its target: taken by value
    Scene* to = get(name);
    // With no target there will be no finish() to let touches through again, so it happens here.
    if (to == nullptr) {
        touches_->setBlocked(false);
        return;
    }
    root_->insert(to->view_);  // the new scene on top
    to->view_->isVisible = true;
    to->view_->alpha = effect == SceneEffect::none ? 1 : 0;
    to->view_->snapNextDraw();
    change_ = {.active = true, .from = current_, .to = name, .effect = effect, .time = std::max(0.0, timeMs)};
    touches_->sceneComing();
    if (Scene* from = get(current_)) {
        from->hide(Phase::will);
    }
    to->show(Phase::will);
}

void Scenes::step(double dtMs)
{
    if (warm_.active) {
        warm_.waited += dtMs;
        if (!waitingForAssets() || warm_.waited >= maxWarmMs) {
            begin(warm_.to, warm_.effect, warm_.time);
        }
        return;  // the change's first frame is the next one, as without waiting
    }
    if (!change_.active) {
        return;
    }
    change_.elapsed += dtMs;
    // A time of 0 counts as complete at once and avoids dividing by zero.
    const double p = change_.time <= 0 ? 1 : std::min(1.0, change_.elapsed / change_.time);
    Scene* from = get(change_.from);
    Scene* to = get(change_.to);
    if (to == nullptr) {
        finish();
        return;
    }
    const auto pf = static_cast<float>(p);
    switch (change_.effect) {
    case SceneEffect::crossFade:
        to->view_->alpha = pf;
        if (from != nullptr) {
            from->view_->alpha = 1 - pf;
        }
        break;
    case SceneEffect::fade:
        // One after the other: the old scene goes in the first half, the new one comes in the
        // second. At 0.25 the old is at 0.5 and the new at 0; at 0.75 the old is at 0 and the new
        // at 0.5.
        to->view_->alpha = pf < 0.5F ? 0 : 2 * pf - 1;
        if (from != nullptr) {
            from->view_->alpha = pf < 0.5F ? 1 - 2 * pf : 0;
        }
        break;
    case SceneEffect::none:
        to->view_->alpha = 1;
        break;
    }
    if (p >= 1) {
        finish();
    }
}

void Scenes::finish()
{
    // A waiting change has fired no will events yet; beginning it first keeps will ahead of did.
    if (warm_.active) {
        begin(warm_.to, warm_.effect, warm_.time);
    }
    // Copied and cleared before any handler runs, so a did handler that asks for another scene
    // does not find this change still active.
    const Change change = change_;
    change_ = {};
    previous_ = change.from;
    current_ = change.to;
    touches_->setBlocked(false);
    Scene* from = get(change.from);
    Scene* to = get(change.to);
    if (from != nullptr && from != to) {
        from->view_->isVisible = false;
        from->view_->alpha = 1;
        from->hide(Phase::did);
    }
    if (to != nullptr) {
        to->view_->alpha = 1;
        to->show(Phase::did);
    }
}

void Scenes::destroy(const std::string& name)
{
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        return;
    }
    // Out of the table first, so the scene's own handlers cannot reach it.
    std::unique_ptr<Scene> scene = std::move(it->second);
    scenes_.erase(it);
    // The view is still in the tree here, so the handler can use it; the scene itself is freed on
    // return.
    scene->destroy();
    scene->view_->removeSelf();
}

void Scenes::removeScene(const std::string& name)
{
    if (name == current_ || isTarget(name)) {
        return;
    }
    destroy(name);
}

void Scenes::removeHidden()
{
    // Names are gathered first because destroy() erases from the map being walked. A name that a
    // handler has already removed is skipped there.
    std::vector<std::string> hidden;
    for (const auto& [name, scene] : scenes_) {
        if (name != current_ && !isTarget(name)) {
            hidden.push_back(name);
        }
    }
    for (const auto& name : hidden) {
        destroy(name);
    }
}

void Scenes::removeAll()
{
    // Cleared first, so destroy handlers see no change in progress.
    change_ = {};
    warm_ = {};
    std::vector<std::string> names;
    for (const auto& [name, scene] : scenes_) {
        names.push_back(name);
    }
    for (const auto& name : names) {
        destroy(name);
    }
    current_.clear();
}

}  // namespace tam::engine
