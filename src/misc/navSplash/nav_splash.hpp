#pragma once
// The splash, the app's first scene: on phones and tablets the splash video,
// on a desktop platform a white screen for 1700 ms; a tap ends it early.
// When it ends it tells navigation, once.

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "misc/navSplash/splash_video.hpp"
#include "navigation/shell_scene.hpp"

namespace tam::misc {

class NavSplash : public navigation::ShellScene {
public:
    static constexpr double videoDelayMs = 600;
    static constexpr double desktopMs = 1700;
    static constexpr double simulatorMs = 50;
    static constexpr double endDelayMs = 120;
    static constexpr float videoW = 1920;
    static constexpr float videoH = 1080;
    static constexpr const char* videoFile = "splash.mp4";

    NavSplash(navigation::Navigation& nav, PlaySplashVideo playVideo);

    [[nodiscard]] static bool isDesktop(const std::string& platform)
    {
        return platform == "macos" || platform == "win32";
    }
    [[nodiscard]] bool videoPlaying() const { return video_ != nullptr; }

protected:
    void sceneCreate() override;
    void sceneDidShow() override;
    void sceneDestroy() override;

private:
    void buildFrame();
    void buildOverlay();
    void startVideo();
    void videoFailed();
    void videoEnded();
    void removeVideo();
    void endVideo();
    void overlayTouched();
    void hideOverlay(double ms, std::function<void()> then);
    void finishSplash();

    PlaySplashVideo playVideo_;
    bool desktop_;
    bool finished_ = false;
    std::unique_ptr<SplashVideoPlay> video_;
    engine::Handle<engine::Rect> backdrop_;
    engine::Handle<engine::Rect> overlay_;
    engine::Handle<engine::Group> frame_;
    engine::Timer backdropTimer_;
    engine::Timer frameTimer_;
};

}  // namespace tam::misc
