/*
 * Builds the parents' area with its two tabs and runs the connection check behind the more-info
 * tab. selectTab is the hub: it turns one tab on and the other off, and starts or stops what
 * belongs to them. Opening more info runs showMoreInfo, testConnection and checkAnswered in turn.
 * Slot 1 of moreInfoPage_ carries the timed steps, so cancelling that slot and the check ends the
 * chain at whatever point it has reached.
 */
#include "navigation/menus/nav_parents.hpp"

#include "navigation/menus/menu_text.hpp"
#include "navigation/menus/nav_more_apps.hpp"

namespace tam::navigation {

namespace {

constexpr float tabLabelH = 35;
constexpr double tabTurnMs = 200;

}  // namespace

NavParents::NavParents(Navigation& nav, engine::SiteAddress site)
    : ShellScene(nav, "navParents"),
      site_(std::move(site)),
      android_(nav.getPlatform() == "android"),
      pageTop_(0),
      store_(nav.getAppStore()),
      pageLanguage_(nav.getLanguage())
{
}

void NavParents::sceneCreate()
{
    common().mOut({"appStore: ", store_});
    // Needed before buildMoreInfoPage, which places and sizes its page by this value.
    pageTop_ = common().metrics.topEdge + headerH + tabBarH;
    buildSettingsPage();
    takeInitPos();
    buildHeader();
    buildMoreInfoPage();
    // Comes last, as it works on the tab records and fades out the more-info page, which have to
    // exist by then.
    selectTab(Tab::settings, true);
}

void NavParents::buildHeader()
{
    engine::Engine& e = engine();
    const toolkit::Metrics& m = common().metrics;
    auto header = e.newRect(m.screenW, headerH);
    header->setAnchor(0, 0);
    header->setPosition(m.leftEdge, m.topEdge);
    view().insert(header);

    auto bar = e.newGroup();
    bar->setPosition(m.leftEdge, m.topEdge + headerH);
    auto strip = e.newRect(m.screenW, tabBarH);
    strip->setAnchor(0, 0);
    strip->setFillColor(0.368F, 0.772F, 0.776F);
    bar->insert(strip);
    view().insert(bar);
    auto tabsGroup = e.newGroup();
    bar->insert(tabsGroup);
    buildTab(*tabsGroup, Tab::settings, "settings.png", 101);
    buildTab(*tabsGroup, Tab::moreInfo, "more-info.png", 121);
    // Hidden, not left out, because selectTab reaches for both tab records whatever the setting.
    tabs_[1].group->isVisible = nav().externalLinksAllowed;

    auto logo = e.newImageRect(imgDir() + "zarvelo_logo.png", 189, 84);
    logo->setPosition(m.fullW / 2, m.topEdge + headerH / 2);
    view().insert(logo);
}

void NavParents::buildTab(engine::Group& into, Tab t, const char* label, float labelW)
{
    engine::Engine& e = engine();
    toolkit::Common& c = common();
    TabRecord& rec = tabs_[static_cast<std::size_t>(t)];
    auto tab = e.newGroup();
    tab->x = tabX + tabW * static_cast<float>(t);
    auto highlight = e.newRect(tabW, tabBarH);
    highlight->setAnchor(0, 0);
    highlight->setFillColor(0.451F, 0.81F, 0.81F);
    // Transparent until selected but hit-testable, so the tab takes taps over its whole area and
    // not just on the label and arrow.
    highlight->alpha = 0;
    highlight->isHitTestable = true;
    tab->insert(highlight);
    auto text = e.newImageRect(imgDir() + label, labelW, tabLabelH);
    text->setPosition(tabW / 2 - 17, tabBarH / 2);
    tab->insert(text);
    auto arrow = e.newImageRect(imgDir() + "small-arrow.png", 20, 26);
    arrow->setPosition(147, tabBarH / 2);
    tab->insert(arrow);
    c.createTransitions(*tab);
    c.createTransitions(*highlight);
    c.createTransitions(*arrow);
    c.objects().of(*tab).tap = [this, t](toolkit::SceneObject&, const engine::TapEvent&) {
        selectTab(t, true);
        return true;
    };
    c.addTapListener(tab.get());
    into.insert(tab);
    rec.group = tab;
    rec.highlight = highlight;
    rec.arrow = arrow;
}

void NavParents::buildMoreInfoPage()
{
    engine::Engine& e = engine();
    const toolkit::Metrics& m = common().metrics;
    auto page = e.newGroup();
    page->setPosition(m.leftEdge, pageTop_);
    page->alpha = 0;
    auto white = e.newRect(m.screenW, m.botEdge - pageTop_);
    white->setAnchor(0, 0);
    // Answers true while the page shows, so touches stop here, and false once it has faded out, so
    // they can go on to the settings page. The lambda holds a handle, since an owning pointer to
    // the page inside its own child would keep it alive.
    white->onTouch = [page = page->handleAs<engine::Group>()](const engine::TouchEvent&) {
        return page && page->alpha > 0;
    };
    white->onTap = [page = page->handleAs<engine::Group>()](const engine::TapEvent&) {
        return page && page->alpha > 0;
    };
    page->insert(white);
    common().createTransitions(*page);
    view().insert(page);
    moreInfoPage_ = page;
    writeConnectionTexts();
}

// Reads the first line of the checking block; the result is empty when the block, the line or its
// text is absent.
std::string NavParents::checkingLine() const
{
    const auto* block = checking_.get();
    const auto* line = block != nullptr && block->numChildren() > 0 ? block->child(0) : nullptr;
    const auto* text = dynamic_cast<const engine::Text*>(line);
    return text != nullptr ? text->text() : std::string();
}

void NavParents::writeConnectionTexts()
{
    // In the page's language, which a language tap may have changed since;
    // a text being shown stays shown.
    const ConnectionTexts texts = connectionTexts(pageLanguage_);
    const toolkit::Metrics& m = common().metrics;
    auto make = [&](engine::Handle<engine::Group>& slot, std::string_view text) {
        // Read before the old block is removed, so a rewrite keeps its visibility. On the first
        // call the slot is empty and the block starts hidden.
        const bool shown = slot && slot->isVisible;
        if (auto* old = slot.get()) {
            old->removeSelf();
        }
        auto block = messageBlock(engine(), text);
        block->setPosition(m.screenW / 2, (m.botEdge - pageTop_) / 2 - 20);
        block->isVisible = shown;
        moreInfoPage_->insert(block);
        slot = block;
    };
    make(offline_, texts.offline);
    make(checking_, texts.checking);
}

void NavParents::selectTab(Tab t, bool value)
{
    TabRecord& rec = tabs_[static_cast<std::size_t>(t)];
    // A repeated tap on settings stops here, while one on more info goes through and runs the
    // check again, for instance after an offline answer.
    if (rec.selected == value && !(value && t == Tab::moreInfo)) {
        return;
    }
    rec.selected = value;
    toolkit::Common& c = common();
    c.gradualAlpha({.obj = *rec.highlight, .v1 = value ? 1 : 0, .dur = tabTurnMs, .transIndex = 1, .parentLvl = 1});
    c.rotateObj({.obj = *rec.arrow, .v1 = value ? 90 : 0, .dur = tabTurnMs, .transIndex = 2, .parentLvl = 1});
    if (!value) {
        return;
    }
    if (t == Tab::settings) {
        gotoTop();
    } else {
        showMoreInfo();
    }
    const Tab other = t == Tab::settings ? Tab::moreInfo : Tab::settings;
    // This goes one level deep: with value false the call returns above, before it reaches this
    // line.
    selectTab(other, false);
    if (other == Tab::settings) {
        closeSoundProblems();
    } else {
        hideMoreInfo();
    }
}

std::string NavParents::moreInfoUrl()
{
    // Without the maker's site the copy installed with the app is shown.
    if (!site_.set()) {
        return (engine().assetRoot() / "site" / engine::moreInfoFileName(store_)).string();
    }
    return site_.moreInfoUrl(store_);
}

// Ends either kind of check, whichever testConnection started, together with the pending timed
// steps and an open web view.
void NavParents::stopCheck()
{
    common().stopTestIsReachable();
    check_.cancel();
    common().cancelTrans(*moreInfoPage_, 1);
    webView_.reset();
}

void NavParents::showMoreInfo()
{
    stopCheck();
    offline_->isVisible = false;
    checking_->isVisible = false;
    toolkit::Common& c = common();
    c.gradualAlpha(
        {.obj = *moreInfoPage_, .v1 = 1, .dur = 50, .transIndex = 1, .func = [this] {
             checking_->isVisible = true;
             // The page is already at alpha 1, so this second fade is a wait of checkDelayMs plus
             // 50 ms. It reuses slot 1, which lets stopCheck end either step.
             common().gradualAlpha(
                 {.obj = *moreInfoPage_, .v1 = 1, .dur = 50, .del = checkDelayMs, .transIndex = 1, .func = [this] {
                      testConnection();
                  }});
         }});
}

void NavParents::testConnection()
{
    if (!site_.set()) {
        checkAnswered(true);  // the installed copy needs no network
    } else if (android_) {
        // The site itself, tried off the app's thread.
        check_ = common().testConnection({}, [this](bool online) { checkAnswered(online); });
    } else {
        common().testIsReachable({.func = [this](const toolkit::Reachability& r) { checkAnswered(r.online()); }});
    }
}

void NavParents::checkAnswered(bool online)
{
    if (!online) {
        offline_->isVisible = true;
        checking_->isVisible = false;
        return;
    }
    const toolkit::Metrics& m = common().metrics;
    // cy - h / 2 comes out as pageTop_, so the web view begins right below the tab bar and is as
    // high as the page.
    const float h = moreInfoPage_->height();
    const float cy = pageTop_ + h / 2;
    webView_ = engine().webViews().open(
        {.frame = {m.halfW - m.screenW / 2, cy - h / 2, m.halfW + m.screenW / 2, cy + h / 2}, .url = moreInfoUrl()});
}

void NavParents::hideMoreInfo()
{
    common().stopTestIsReachable();
    check_.cancel();
    common().cancelTrans(*moreInfoPage_, 1);
    common().gradualAlpha({.obj = *moreInfoPage_, .v1 = 0, .dur = 300, .transIndex = 1});
    // The web view is not part of the page group, so the fade does not reach it and it is closed
    // directly.
    webView_.reset();
}

void NavParents::sceneDidShow()
{
    common().addTouchListener(settingsPage_.get());
}

void NavParents::sceneWillHide()
{
    // Leaves the settings tab on for the next show and, if more info was open, stops its check and
    // closes its web view. If settings was on already this returns at once, so closeSoundProblems
    // needs its own call below.
    selectTab(Tab::settings, true);
    tracker_.disconnect();
    common().removeTouchListener(settingsPage_.get(), true);
    closeSoundProblems();
    nav().saveLangData();
}

void NavParents::sceneDestroy()
{
    // Comes before the cleanup because it still uses moreInfoPage_.
    stopCheck();
    tracker_.disconnect();
    common().cleanUpDisplayObjects(&view(), true);
}

}  // namespace tam::navigation
