#pragma once
// The home screen: the logo drops in over the home picture, the play arrow
// pulses, and the for-parents button leads through the parental gate. The
// more-apps banner slides up in the corner while it shows.

#include "misc/parentLock/parent_lock.hpp"
#include "navigation/menus/more_apps_banner.hpp"
#include "navigation/shell_scene.hpp"

namespace tam::navigation {

class NavHome : public ShellScene {
public:
    static constexpr double logoDropMs = 2000;
    static constexpr double logoAlphaMs = 500;
    static constexpr double logoScaleMs = 1600;
    static constexpr float logoEndY = 110;
    static constexpr double buttonDelayMs = 300;
    static constexpr double buttonSlideMs = 400;
    static constexpr double pulseDelayMs = 300;
    static constexpr double pulseLegMs = 200;
    static constexpr double playMs = 800;
    static constexpr double playHoldMs = 80;
    static constexpr int playSounds = 5;

    NavHome(Navigation& nav, MoreAppsBanner& banner);

    [[nodiscard]] bool enabled() const { return homeEnabled_; }
    [[nodiscard]] engine::Group* getScreenGroup() { return &view(); }
    // Closes an open gate (true), or answers false.
    bool backFunction();
    [[nodiscard]] misc::ParentLock& gate() { return gate_; }

    // Where a finger finds them.
    [[nodiscard]] engine::Object* helpArrow() const { return helpArrow_.get(); }
    [[nodiscard]] engine::Object* forParents() const { return forParents_.get(); }
    [[nodiscard]] engine::Object* photoButton() const { return photoButton_.get(); }

protected:
    void sceneCreate() override;
    void sceneDidShow() override;
    void sceneWillHide() override;
    void sceneDidHide() override;
    void sceneDestroy() override;

private:
    void buildBackground();
    std::shared_ptr<engine::Group> buildForParents();
    void logoDrop();
    void slideInForParents();
    void showArrow(double delayMs);
    void hideArrow();
    bool playTouched(const engine::TouchEvent& event);
    bool forParentsTouched(const engine::TouchEvent& event);
    void gateResult(bool passed);

    MoreAppsBanner* banner_;
    misc::ParentLock gate_;
    bool firstShow_ = true;
    bool homeEnabled_ = false;
    float forParentsFinalY_ = 0;
    engine::Handle<engine::Group> background_;
    engine::Handle<engine::Image> logo_;
    engine::Handle<engine::Group> forParents_;
    engine::Handle<engine::Image> helpArrow_;
    engine::Handle<engine::Rect> photoButton_;
};

}  // namespace tam::navigation
