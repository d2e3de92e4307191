#pragma once
// The yes-or-no dialogs: a title bounces down, a sun for yes and a cloud for
// no slide in. The exit-level dialog asks before the child leaves a level;
// the exit-app dialog before the app closes.

#include "navigation/shell_scene.hpp"

namespace tam::navigation {

enum class ExitDialog { level, app };

class NavExit : public ShellScene {
public:
    NavExit(Navigation& nav, ExitDialog kind);

    [[nodiscard]] engine::Object* sun() const { return sun_.get(); }
    [[nodiscard]] engine::Object* cloud() const { return cloud_.get(); }
    [[nodiscard]] engine::Object* title() const { return title_.get(); }

protected:
    void sceneCreate() override;
    void sceneDidShow() override;
    void sceneWillHide() override;
    void sceneDestroy() override;

private:
    bool yesTouched(const engine::TouchEvent& event);
    bool noTouched(const engine::TouchEvent& event);

    ExitDialog kind_;
    bool swedish_;
    bool choiceOpen_ = false;
    engine::Handle<engine::Image> title_;
    engine::Handle<engine::Image> sun_;
    engine::Handle<engine::Image> cloud_;
};

}  // namespace tam::navigation
