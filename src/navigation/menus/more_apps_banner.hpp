#pragma once
// The more-apps banner: an icon from the maker's site that slides up into the
// bottom-left corner while the home screen shows. It lives for the app's
// life, above every scene. Its information file gives the icon and the page
// of the maker's other apps; a passed parental gate leads there.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "misc/parentLock/parent_lock.hpp"
#include "navigation/navigation.hpp"

namespace tam::navigation {

// What the banner needs of the home screen, while it lives.
struct HomeAccess {
    std::function<bool()> enabled;
    std::function<engine::Group*()> screenGroup;
    misc::ParentLock* gate = nullptr;
};

class MoreAppsBanner {
public:
    static constexpr const char* appShortName = "tavoandmip";
    static constexpr const char* iconFileName = "tavoandmip_remoteTemp.png";
    static constexpr double infoTimeoutMs = 5000;
    static constexpr std::size_t infoMaxBytes = std::size_t{64} << 10U;
    static constexpr std::size_t iconMaxBytes = std::size_t{1} << 20U;
    static constexpr int iconMaxPixels = 1024;  // per side, before decoding
    static constexpr float iconScale = 0.35F;
    static constexpr double slideMs = 250;
    static constexpr float dipDistance = 15;
    static constexpr double dipLegMs = 90;
    static constexpr float gateAlpha = 0.4F;
    static constexpr int mainTransIndex = 1;

    // An empty site: no request is ever made and no banner shown.
    MoreAppsBanner(Navigation& nav, engine::SiteAddress site);
    MoreAppsBanner(const MoreAppsBanner&) = delete;
    MoreAppsBanner& operator=(const MoreAppsBanner&) = delete;
    MoreAppsBanner(MoreAppsBanner&&) = delete;
    MoreAppsBanner& operator=(MoreAppsBanner&&) = delete;
    ~MoreAppsBanner();

    bool remoteImageEnabled = true;

    void setHome(HomeAccess home) { home_ = std::move(home); }
    void clearHome() { home_ = {}; }

    void loadRemoteImage();
    void hideRemoteImage();
    void alphaRemoteImage(float alpha = 0);
    [[nodiscard]] const std::optional<std::string>& getMoreAppsUrl() const { return moreAppsUrl_; }
    [[nodiscard]] const engine::SiteAddress& site() const { return site_; }
    // "amazon", "googleplay" or "ios", by the system's target store.
    [[nodiscard]] static std::string storeKey(const std::string& store);
    // The banner group, while it exists.
    [[nodiscard]] engine::Group* banner() const { return banner_.get(); }
    [[nodiscard]] std::size_t requestsInFlight() const;

private:
    void infoArrived(const engine::HttpResult& result);
    void iconArrived(const engine::HttpResult& result);
    void build(const std::shared_ptr<engine::Image>& image);
    void show();
    void hide();
    void touchAnim();
    bool touched(const engine::TouchEvent& event);
    void gateResult(bool passed);
    [[nodiscard]] bool homeCurrentAndEnabled() const;
    void keep(engine::HttpRequest request);

    Navigation* nav_;
    engine::SiteAddress site_;
    HomeAccess home_;
    std::optional<std::string> moreAppsUrl_;
    std::vector<engine::HttpRequest> requests_;
    engine::Handle<engine::Group> banner_;
    float finalY_ = 0;
    float hideY_ = 0;
};

// What the information file tells the app of the store's entry: the icon's
// address and the page of other apps, each when it is there as a string.
struct AppInfo {
    std::optional<std::string> icon;
    std::optional<std::string> moreAppsUrl;
};
// Reads the body of the information file; nothing for a body that is not a
// JSON object, or an entry missing or of the wrong type.
[[nodiscard]] AppInfo readAppInfo(std::string_view body, const std::string& storeKey);

// Whether a file is a PNG no larger than maxPixels a side, read from its header.
[[nodiscard]] bool isSmallPng(const std::filesystem::path& file, int maxPixels);

}  // namespace tam::navigation
