#pragma once
// The base of every screen: it calls navigation's hooks at the right moments
// of the scene's life, and reads the image and sound folders at construction
// (the moment the scene manager loads the scene), when the router has just
// set them for this scene.

#include <string>

#include "engine/engine.hpp"
#include "navigation/navigation.hpp"
#include "toolkit/common.hpp"

namespace tam::navigation {

class ShellScene : public engine::Scene {
public:
    // label: what onDestroyScene is told ("splash", "beach", "beach book").
    ShellScene(Navigation& nav, std::string label)
        : nav_(&nav),
          label_(std::move(label)),
          imgDir_(nav.common().folders.imgDir),
          sndDir_(nav.common().folders.sndDir)
    {
    }

    void create() final
    {
        nav_->onCreateScene();
        sceneCreate();
    }
    void show(engine::Phase phase) final
    {
        if (phase == engine::Phase::will) {
            nav_->onWillEnterScene();
            sceneWillShow();
        } else {
            nav_->onEnterScene();
            sceneDidShow();
        }
    }
    void hide(engine::Phase phase) final
    {
        if (phase == engine::Phase::will) {
            nav_->onExitScene();
            sceneWillHide();
        } else {
            sceneDidHide();
        }
    }
    void destroy() final
    {
        nav_->onDestroyScene(label_);
        sceneDestroy();
    }

protected:
    virtual void sceneCreate() {}
    virtual void sceneWillShow() {}
    virtual void sceneDidShow() {}
    virtual void sceneWillHide() {}
    virtual void sceneDidHide() {}
    virtual void sceneDestroy() {}

    [[nodiscard]] Navigation& nav() { return *nav_; }
    [[nodiscard]] toolkit::Common& common() { return nav_->common(); }
    [[nodiscard]] engine::Engine& engine() { return nav_->engine(); }
    // The folders of this scene, as they were when it was loaded.
    [[nodiscard]] const std::string& imgDir() const { return imgDir_; }
    [[nodiscard]] const std::string& sndDir() const { return sndDir_; }
    [[nodiscard]] const std::string& label() const { return label_; }

private:
    Navigation* nav_;
    std::string label_;
    std::string imgDir_;
    std::string sndDir_;
};

}  // namespace tam::navigation
