/*
 * Fetches a small JSON file, takes an icon address and a page address from it, downloads the icon
 * and shows it as a touchable banner on the home screen. Each step starts in the callback of the
 * one before, and a failed check ends the chain quietly, to be tried afresh at the next
 * loadRemoteImage. Once the banner is built it is kept, and later calls only slide it in or out.
 * Slides and the touch dip share one transition slot, so each cancels what is running there first.
 * A touch opens the parental gate, whose result decides whether the player is led on.
 */
#include "navigation/menus/more_apps_banner.hpp"

#include <array>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "toolkit/common.hpp"

namespace tam::navigation {

namespace {

long long unixSeconds()
{
    return static_cast<long long>(std::time(nullptr));
}

// The pointer leads into the parsed document and is valid only as long as that lives, so
// readAppInfo copies the strings out before it returns.
const std::string* stringAt(const nlohmann::json& object, const std::string& key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

AppInfo readAppInfo(std::string_view body, const std::string& storeKey)
{
    AppInfo out;
    // With exceptions turned off, a malformed body gives a discarded value, which is not an object
    // and so ends in the empty result below.
    const nlohmann::json info = nlohmann::json::parse(body, nullptr, false);
    if (!info.is_object()) {
        return out;
    }
    const auto app = info.find(MoreAppsBanner::appShortName);
    if (app == info.end() || !app->is_object()) {
        return out;
    }
    const auto entry = app->find(storeKey);
    if (entry == app->end() || !entry->is_object()) {
        return out;
    }
    if (const std::string* icon = stringAt(*entry, "more_apps_icon")) {
        out.icon = *icon;
    }
    if (const std::string* url = stringAt(*entry, "more_apps_url")) {
        out.moreAppsUrl = *url;
    }
    return out;
}

bool isSmallPng(const std::filesystem::path& file, int maxPixels)
{
    // The signature, then the IHDR chunk with width and height: 24 bytes.
    std::ifstream in(file, std::ios::binary);
    std::array<char, 24> head{};
    in.read(head.data(), head.size());
    // Only the bytes really read are handed on, so a short or missing file is not judged by the
    // zeros that fill the rest of the array.
    const auto header = engine::readPictureHeader({head.data(), static_cast<std::size_t>(in.gcount())});
    return header && header->format == engine::PictureFormat::png && header->width <= maxPixels &&
           header->height <= maxPixels;
}

MoreAppsBanner::MoreAppsBanner(Navigation& nav, engine::SiteAddress site) : nav_(&nav), site_(std::move(site)) {}

// The requests go first because their callbacks capture this. The banner sits on the stage and not
// in a scene, and its touch function captures this too, so it has to be removed here.
MoreAppsBanner::~MoreAppsBanner()
{
    requests_.clear();
    if (auto* banner = banner_.get()) {
        banner->removeSelf();
    }
}

std::string MoreAppsBanner::storeKey(const std::string& store)
{
    if (store == "amazon") {
        return "amazon";
    }
    return store == "google" ? "googleplay" : "ios";
}

std::size_t MoreAppsBanner::requestsInFlight() const
{
    std::size_t n = 0;
    for (const auto& r : requests_) {
        n += r.pending() ? 1 : 0;
    }
    return n;
}

// Finished requests are dropped at each new one, which keeps the list from growing over the app's
// life.
void MoreAppsBanner::keep(engine::HttpRequest request)
{
    std::erase_if(requests_, [](const engine::HttpRequest& r) { return !r.pending(); });
    requests_.push_back(std::move(request));
}

void MoreAppsBanner::loadRemoteImage()
{
    if (!nav_->externalLinksAllowed || !remoteImageEnabled || !site_.set()) {
        return;
    }
    if (banner_) {
        show();
        return;
    }
    keep(nav_->engine().http().get(
        {.url = site_.appInfoUrl(unixSeconds()), .timeoutMs = infoTimeoutMs, .maxBytes = infoMaxBytes},
        [this](const engine::HttpResult& r) { infoArrived(r); }));
}

void MoreAppsBanner::infoArrived(const engine::HttpResult& result)
{
    if (!result.ok() || result.status != 200) {
        return;
    }
    const AppInfo info = readAppInfo(result.body, storeKey(nav_->getAppStore()));
    // A reply without a page address leaves an earlier one in place.
    if (info.moreAppsUrl) {
        moreAppsUrl_ = info.moreAppsUrl;
    }
    const std::optional<std::string>& icon = info.icon;
    // The icon is fetched only when there is also a page to lead to. The icon's address is checked
    // here, the page's address in gateResult, just before it is opened.
    if (!icon || !moreAppsUrl_ || !engine::isAllowedUrl(*icon)) {
        return;
    }
    keep(nav_->engine().http().download(
        {.url = engine::withTimeStamp(*icon, unixSeconds()), .fileName = iconFileName, .maxBytes = iconMaxBytes},
        [this](const engine::HttpResult& r) { iconArrived(r); }));
}

void MoreAppsBanner::iconArrived(const engine::HttpResult& result)
{
    // The size is read from the file's header before newImage gets the file, so a picture over
    // 1024 pixels on either side is turned away without being loaded.
    if (!result.ok() || result.status != 200 || !isSmallPng(result.file, iconMaxPixels)) {
        return;
    }
    auto image = nav_->engine().newImage(result.file.string());
    if (!image->textureRef()) {
        return;
    }
    // The player may have left the home screen during the download. Then no banner is built, and
    // the next loadRemoteImage asks again. Scene numbers start at 1, hence the - 1 for the table.
    if (nav_->engine().scenes().current() == sceneTable[scene::home - 1] && !banner_) {
        build(image);
        show();
    } else if (banner_) {
        hideRemoteImage();
    }
}

void MoreAppsBanner::build(const std::shared_ptr<engine::Image>& image)
{
    engine::Engine& engine = nav_->engine();
    toolkit::Common& common = nav_->common();
    auto group = engine.newGroup();
    // With the anchor at the bottom left, the group's position is the icon's lower left corner,
    // also after scaling.
    image->setAnchor(0, 1);
    image->setScale(iconScale);
    group->insert(image);
    const engine::ScreenMetrics& screen = engine.screen();
    group->x = screen.screenOriginX();
    finalY_ = common.metrics.fullH - screen.screenOriginY();
    // The hidden place is the image's height plus 10 below the shown one: a height of 200 puts it
    // 210 lower. The group starts there, so the first show slides it up.
    hideY_ = finalY_ + image->height() + 10;
    group->y = hideY_;
    common.createTransitions(*group);
    engine.stage().insert(group);
    banner_ = group;
    nav_->setMoreAppsBanner(group->handleAs<engine::Object>());
    common.addTouchListener(group.get());
    common.objects().of(*group).touch = [this](toolkit::SceneObject&, const engine::TouchEvent& e) {
        return touched(e);
    };
}

bool MoreAppsBanner::homeCurrentAndEnabled() const
{
    // home_.enabled is empty before setHome and after clearHome, and calling an empty
    // std::function throws, so it is tested before the call.
    return nav_->engine().scenes().current() == sceneTable[scene::home - 1] && home_.enabled && home_.enabled();
}

void MoreAppsBanner::show()
{
    engine::Group* banner = banner_.get();
    if (banner == nullptr || !homeCurrentAndEnabled()) {
        return;
    }
    // Undoes any dimming left by the gate or by alphaRemoteImage.
    banner->alpha = 1;
    nav_->common().cancelTrans(*banner, mainTransIndex);
    nav_->common().moveXY(
        {.obj = *banner, .dur = slideMs, .ease = engine::Ease::outQuad, .transIndex = mainTransIndex, .y = finalY_});
}

void MoreAppsBanner::hide()
{
    if (engine::Group* banner = banner_.get()) {
        nav_->common().cancelTrans(*banner, mainTransIndex);
        nav_->common().moveXY(
            {.obj = *banner, .dur = slideMs, .ease = engine::Ease::outQuad, .transIndex = mainTransIndex, .y = hideY_});
    }
}

void MoreAppsBanner::hideRemoteImage()
{
    if (engine::Group* banner = banner_.get()) {
        // A touch still held is ended before the banner slides away.
        nav_->common().forceStopTouch(banner);
        hide();
    }
}

void MoreAppsBanner::alphaRemoteImage(float alpha)
{
    if (engine::Group* banner = banner_.get()) {
        banner->alpha = alpha;
    }
}

// Dips the banner 15 below its shown place and back. The banner must exist: touched, the only
// caller, has already used it.
void MoreAppsBanner::touchAnim()
{
    engine::Group* banner = banner_.get();
    nav_->common().cancelTrans(*banner, mainTransIndex);
    nav_->common().moveYLoop({.obj = *banner,
                              .v1 = finalY_,
                              .v2 = finalY_ + dipDistance,
                              .dur = dipLegMs,
                              .transIndex = mainTransIndex,
                              .times = 2});
}

bool MoreAppsBanner::touched(const engine::TouchEvent& event)
{
    if (!homeCurrentAndEnabled() || home_.gate == nullptr) {
        return false;
    }
    engine::Group* banner = banner_.get();
    toolkit::SceneObject& fields = nav_->common().objects().of(*banner);
    if (event.phase == engine::TouchPhase::began) {
        const bool opened = home_.gate->show({.groupToInsert = home_.screenGroup ? home_.screenGroup() : nullptr,
                                              .returnFunc = [this](bool passed) { gateResult(passed); }});
        alphaRemoteImage(gateAlpha);
        // Focus is taken only if the gate opened; the later ended or cancelled event gives it back
        // through the isFocus branch below.
        if (opened) {
            nav_->engine().touches().setFocus(*banner, event.id);
            fields.isFocus = true;
            fields.touchId = event.id;
            touchAnim();
        }
    } else if (fields.isFocus &&
               (event.phase == engine::TouchPhase::ended || event.phase == engine::TouchPhase::cancelled)) {
        fields.isFocus = false;
        fields.touchId.reset();
        nav_->engine().touches().clearFocus(event.id);
    }
    return true;
}

void MoreAppsBanner::gateResult(bool passed)
{
    if (passed) {
        nav_->common().forceStopTouch(banner_.get());
        // Only the Google store opens the page directly; for the others onMoreApps takes over. The
        // address was stored unchecked by infoArrived, so it is checked here.
        if (nav_->getAppStore() == "google") {
            if (moreAppsUrl_ && engine::isAllowedUrl(*moreAppsUrl_)) {
                nav_->engine().system().openUrl(*moreAppsUrl_);
            }
        } else {
            nav_->onMoreApps();
        }
    }
    // Passed or not, the banner returns to full strength.
    alphaRemoteImage(1);
}

}  // namespace tam::navigation
