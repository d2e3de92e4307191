/*
 * Shows a waiting text, tests the connection and then opens the more-apps page in a web view, or
 * falls back to the offline message. The steps run as a chain, from sceneDidShow to check to
 * answered, and sceneWillHide cuts it wherever it stands.
 */
#include "navigation/menus/nav_more_apps.hpp"

#include "navigation/menus/menu_text.hpp"

namespace tam::navigation {

NavMoreApps::NavMoreApps(Navigation& nav, const MoreAppsBanner& banner)
    : ShellScene(nav, "navMoreApps"), banner_(&banner)
{
}

bool NavMoreApps::offlineShown() const
{
    return offline_ && offline_->isVisible;
}

void NavMoreApps::sceneCreate()
{
    engine::Engine& e = engine();
    const toolkit::Metrics& m = common().metrics;
    auto page = e.newGroup();
    page->setPosition(m.leftEdge, m.topEdge);
    auto white = e.newRect(m.screenW, m.screenH);
    white->setAnchor(0, 0);
    page->insert(white);
    auto logo = e.newImageRect(imgDir() + "zarvelo_logo.png", 189, 84);
    logo->setPosition(m.screenW / 2, headerHeight / 2 + 5);
    page->insert(logo);
    const ConnectionTexts texts = connectionTexts(nav().getLanguage());
    auto offline = messageBlock(e, texts.offline);
    auto checking = messageBlock(e, texts.checking);
    for (const auto& t : {offline, checking}) {
        t->setPosition(m.screenW / 2, m.screenH / 2 - 20);
        t->isVisible = false;
        page->insert(t);
    }
    common().createTransitions(*page);
    view().insert(page);
    page_ = page;
    offline_ = offline;
    checking_ = checking;
}

void NavMoreApps::sceneDidShow()
{
    offline_->isVisible = false;
    checking_->isVisible = true;
    // The fade goes to the alpha the page already has, so it changes nothing to the eye and works
    // as a wait that cancelAllTrans can stop.
    common().gradualAlpha(
        {.obj = *page_, .v1 = page_->alpha, .dur = 50, .del = checkDelayMs, .transIndex = 1, .func = [this] {
             check();
         }});
}

void NavMoreApps::check()
{
    const auto& url = banner_->getMoreAppsUrl();
    // A missing or disallowed address ends in the offline message too, without a connection test.
    if (!url || !engine::isAllowedUrl(*url)) {
        answered(false);
        return;
    }
    // The site is tried off the app's thread; the checking text stays up
    // until it answers.
    check_ = common().testConnection({}, [this](bool online) { answered(online); });
}

void NavMoreApps::answered(bool online)
{
    checking_->isVisible = false;
    const auto& url = banner_->getMoreAppsUrl();
    if (!online || !url) {
        offline_->isVisible = true;
        return;
    }
    const toolkit::Metrics& m = common().metrics;
    // Fills the screen below the header: with screenH 600 and halfH 300, h is 498 and cy 351, so
    // the frame runs from 102 to 600.
    const float h = m.screenH - headerHeight;
    const float cy = m.halfH + headerHeight / 2;
    webView_ = engine().webViews().open(
        {.frame = {m.halfW - m.screenW / 2, cy - h / 2, m.halfW + m.screenW / 2, cy + h / 2}, .url = *url});
}

void NavMoreApps::sceneWillHide()
{
    common().cancelAllTrans(*page_);
    // Without this a late answer could open the web view after the page has gone.
    check_.cancel();
    webView_.reset();
}

void NavMoreApps::sceneDestroy()
{
    if (auto* page = page_.get()) {
        common().cancelAllTrans(*page);
    }
    check_.cancel();
    webView_.reset();
    common().cleanUpDisplayObjects(&view(), true);
}

}  // namespace tam::navigation
