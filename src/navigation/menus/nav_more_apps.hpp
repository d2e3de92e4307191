#pragma once
// The more-apps page: a white page with the maker's logo in its header; after
// a short wait it checks the connection and shows the maker's page of other
// apps below the header, or a message that the device is offline.

#include <memory>

#include "navigation/menus/more_apps_banner.hpp"
#include "navigation/shell_scene.hpp"

namespace tam::navigation {

class NavMoreApps : public ShellScene {
public:
    static constexpr double checkDelayMs = 500;
    static constexpr float headerHeight = 102;

    NavMoreApps(Navigation& nav, const MoreAppsBanner& banner);

    [[nodiscard]] engine::WebView* webView() const { return webView_.get(); }
    [[nodiscard]] bool offlineShown() const;

protected:
    void sceneCreate() override;
    void sceneDidShow() override;
    void sceneWillHide() override;
    void sceneDestroy() override;

private:
    void check();
    void answered(bool online);

    const MoreAppsBanner* banner_;
    engine::Handle<engine::Group> page_;
    engine::Handle<engine::Group> offline_;
    engine::Handle<engine::Group> checking_;
    engine::HttpRequest check_;
    std::unique_ptr<engine::WebView> webView_;
};

}  // namespace tam::navigation
