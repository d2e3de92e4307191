#pragma once
// The level picker: the twelve levels as picture icons, four to a row. On the
// first show they fly in; then one at a time wiggles. A tap plays the level's
// sound, spins and pulses the icon, and opens the level 1200 ms later. A
// level that has not been built yet shows dimmed and takes no tap.

#include <array>

#include "navigation/shell_scene.hpp"

namespace tam::navigation {

class NavLevels : public ShellScene {
public:
    static constexpr int wiggleSlot = 3 * mainLevels + 1;
    static constexpr int spinSlot = wiggleSlot + 1;
    static constexpr int pulseSlot = wiggleSlot + 2;
    static constexpr double chooseDelayMs = 1200;
    static constexpr float absentAlpha = 0.35F;

    explicit NavLevels(Navigation& nav);
    // Whether the app holds a scene for the level.
    [[nodiscard]] bool levelExists(int n);

    [[nodiscard]] engine::Group* icon(int n) const;
    [[nodiscard]] bool flyInDone() const { return flyInDone_; }
    [[nodiscard]] bool tapsEnabled() const { return tapsEnabled_; }

protected:
    void sceneCreate() override;
    void sceneDidShow() override;
    void sceneWillHide() override;
    void sceneDestroy() override;

private:
    void buildIcon(int n, float x, float y);
    void flyIn();
    void activateRandomTimer();
    void wiggle();
    bool iconTouched(int num, const engine::TouchEvent& event);

    bool firstShow_ = true;
    bool pickerShown_ = false;
    bool tapsEnabled_ = false;
    bool flyInDone_ = false;
    engine::Timer pickerTimer_;
    engine::Handle<engine::Group> icons_;
    std::array<engine::Handle<engine::Group>, mainLevels> iconList_;
    std::array<engine::Vec2, mainLevels> finalPos_{};
};

}  // namespace tam::navigation
