// The back button, the Android back key and the system's suspend and resume:
// one back rule serves the button and the key.

#include "navigation/back_button.hpp"

#include "navigation/navigation.hpp"
#include "toolkit/common.hpp"

namespace tam::navigation {

namespace {
// The button's centre, shared by area() and the constructor so that the reserved box and the image
// agree. With both edges at 0 the centre is (45, 26), or (70, 26) when the notch is wider than 4.
engine::Vec2 restingPlace(const toolkit::Metrics& m)
{
    return {m.leftEdge + (m.notchW > 4 ? 70.0F : 45.0F), m.topEdge + 26};
}
}  // namespace

// With both edges at 0 and no notch the box runs from -10 to 100 across and from -10 to 62 down,
// so it hangs slightly over the corner. The shrinking of a press is not counted.
engine::Bounds BackButton::area(const toolkit::Metrics& m)
{
    const engine::Vec2 at = restingPlace(m);
    return {.xMin = at.x - width / 2, .yMin = at.y - height / 2, .xMax = at.x + width / 2, .yMax = at.y + height / 2};
}

// The touch handler captures this, so the object must stay at its address while the listener is
// on.
BackButton::BackButton(toolkit::Common& common, std::function<void()> onBack)
    : common_(&common), onBack_(std::move(onBack))
{
    image_ = common.engine().newImageRect(common.folders.navDirImg + "nav_back_button.png", width, height);
    const engine::Vec2 at = restingPlace(common.metrics);
    image_->setPosition(at.x, at.y);
    image_->isVisible = false;
    common.initObject(*image_, "backButton");
    image_->isVisible = false;
    common.createTransitions(*image_);
    common.objects().of(*image_).touch = [this](toolkit::SceneObject& /*fields*/, const engine::TouchEvent& event) {
        return touched(event);
    };
    common.addTouchListener(image_.get());
}

// Returns true even when disabled or for later phases, so the button keeps such touches from what
// lies beneath.
bool BackButton::touched(const engine::TouchEvent& event)
{
    if (event.phase != engine::TouchPhase::began || !enabled_) {
        return true;
    }
    toolkit::Common& c = *common_;
    // A quick second tap may find the earlier press or release still running; both are stopped so
    // that they don't pull on the same properties.
    c.cancelAllTrans(image_);
    engine::Tweens& tweens = c.engine().tweens();
    engine::TweenParams press{.rotation = -15, .xScale = 0.6F, .yScale = 0.6F, .time = pressMs};
    // Runs when the shrink ends: its slot is cleared and the way back gets a slot of its own. The
    // whole bounce takes 150 + 150 = 300 ms.
    press.onComplete = [&c, &tweens](engine::Object& obj) {
        c.cancelTrans(obj, pressSlot);
        engine::TweenParams release{.rotation = 0, .xScale = 1, .yScale = 1, .time = pressMs};
        release.onComplete = [&c](engine::Object& o) { c.cancelTrans(o, releaseSlot); };
        c.storeTrans(obj, releaseSlot, tweens.to(obj, release));
    };
    c.storeTrans(*image_, pressSlot, tweens.to(*image_, press));
    // The back rule runs at once, not after the bounce.
    onBack_();
    return true;
}

void BackButton::removeListener()
{
    common_->removeTouchListener(image_.get());
}

// --- the back rule, keys and system events ---------------------------------------

void Navigation::enableBackButton(bool on)
{
    if (backButton_) {
        backButton_->enable(on);
    }
}

engine::Image* Navigation::backButtonImage() const
{
    return backButton_ ? &backButton_->image() : nullptr;
}

bool Navigation::backButtonEnabled() const
{
    return backButton_ && backButton_->enabled();
}

// The level type is tested before the scene, so levels and books need no scene checks of their
// own. A disabled button also disables the key, except on the splash.
void Navigation::handleBack(bool fromKey)
{
    if (backButton_ && backButton_->enabled()) {
        if (levelType_ == sound::LevelType::level) {
            goToExitLevel();
        } else if (levelType_ == sound::LevelType::book) {
            // A book lies mainLevels places after the scene it returns to, so the two ranges must
            // keep the same order and distance.
            goToScene(currentSceneIndex_ - mainLevels, engine::SceneEffect::crossFade, bookBackMs);
        } else if (currentIs(scene::levels)) {
            goToScene(scene::home);
        } else if (currentIs(scene::exitLevel)) {
            onExitLevel();
        } else if (currentIs(scene::parents) || currentIs(scene::moreApps)) {
            clearHiddenOnEnter_ = true;
            goToScene(scene::home);
        } else if (currentIs(scene::home) && fromKey) {
            // On home only the key acts. homeBack_ returns true when it used the key to close a
            // gate; otherwise, or when it is not set, the app exits.
            const bool closedGate = homeBack_ && homeBack_();
            if (!closedGate) {
                doExitApp();
            }
        }
    }
    // Outside the enabled test, so the key can leave the app during the splash even without a
    // button.
    if (currentIs(scene::splash) && fromKey) {
        doExitApp();
    }
}

void Navigation::onKeyEvent(engine::Key key, bool& handled)
{
    if (key != engine::Key::back) {
        return;
    }
    // Set whatever handleBack() then does, so a back key that has no effect here is still reported
    // as handled.
    handled = true;
    handleBack(true);
}

void Navigation::onSystemEvent(engine::SystemEvent event)
{
    // A write that failed (a full disk) gets its last chance before the
    // system may end the app.
    if (event == engine::SystemEvent::applicationSuspend || event == engine::SystemEvent::applicationExit) {
        // Covers suspend and exit alike, while appSuspended_ changes only on suspend and resume.
        store_->flush();
    }
    if (event == engine::SystemEvent::applicationSuspend) {
        appSuspended_ = true;
    } else if (event == engine::SystemEvent::applicationResume) {
        appSuspended_ = false;
        hideNavigationBar();
    }
}

}  // namespace tam::navigation
