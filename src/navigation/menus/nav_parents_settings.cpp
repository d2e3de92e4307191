// The settings tab of the parents' page: sound mode and language ticks, the
// sound-problems help, and the page's scrolling with its fling.
#include <algorithm>
#include <cmath>

#include "navigation/menus/nav_parents.hpp"

namespace tam::navigation {

namespace {

// Builds a page of tick options and handles its taps, its help popup and its scrolling. Each
// option gets an invisible tap rectangle wired to toggle, which leaves one tick per group and
// passes the choice to the sound manager or the navigation. Drags reach settingsTouched, which
// samples the finger's movement per frame; on release touchEnd turns the last sample into a glide.
// The glides use transition slot 1 of the page, and that slot is cancelled before each new
// position. buildSettingsPage has to run before toggling and scrolling, because it fills the
// groups and option lists they work on.
constexpr float optionH = 36;
// Vertical centres of the rows inside the content group, 78 apart. The language title takes the
// first row of the right column, so the languages start on the second.
constexpr std::array<float, 3> rowY = {70, 148, 226};
constexpr float backW = 553;
constexpr float backH = 490;
constexpr float popupTop = 101;

}  // namespace

// The pointer leads into the vector itself, so it goes stale as soon as another option is added to
// that group.
const NavParents::Option* NavParents::option(const std::string& id) const
{
    for (const auto* group : {&soundOptions_, &languageOptions_}) {
        for (const Option& o : *group) {
            if (o.id == id) {
                return &o;
            }
        }
    }
    return nullptr;
}

bool NavParents::ticked(const std::string& id) const
{
    const Option* o = option(id);
    return o != nullptr && o->tick && o->tick->isVisible;
}

// pageLanguage_ must be set before this runs, because each option's tick is decided while it is
// built. settingsContent_ is likewise stored before the first settingsOption call, which inserts
// into it.
void NavParents::buildSettingsPage()
{
    engine::Engine& e = engine();
    const toolkit::Metrics& m = common().metrics;
    auto page = e.newGroup();
    page->y = pageTop_;
    // Each picture covers half the screen's width and is stretched sideways only when that half is
    // wider than 553: a width of 1200 gives 600 / 553, about 1.085.
    const float s = std::max(1.0F, (m.screenW / 2) / backW);
    for (int i = 0; i < 4; ++i) {
        auto back = e.newImageRect(imgDir() + "back-left.jpg", backW, backH);
        // One picture makes all four quarters. The anchor sits on its right edge at mid-screen, so
        // a negative xScale folds it over to the right half. The lower pair is anchored at its
        // bottom edge at 490 and flipped, so it covers 490 to 980 and mirrors the upper pair at
        // the seam.
        back->setAnchor(1, i < 2 ? 0 : 1);
        back->x = m.halfW;
        back->y = i < 2 ? 0 : backH;
        back->xScale = (i % 2 == 1) ? -s : s;
        back->yScale = i < 2 ? 1 : -1;
        page->insert(back);
    }
    auto content = e.newGroup();
    page->insert(content);
    view().insert(page);
    settingsPage_ = page;
    settingsContent_ = content;
    common().createTransitions(*page);

    settingsOption(soundOptions_, "soundsnames", "sounds-and-names.png", 210, leftColumn, rowY[0]);
    settingsOption(soundOptions_, "soundsonly", "sounds-only.png", 160, leftColumn, rowY[1]);
    settingsOption(soundOptions_, "mute", "mute-all.png", 102, leftColumn, rowY[2]);
    settingsOption(languageOptions_, "english", "English.png", 92, rightColumn, rowY[1]);
    settingsOption(languageOptions_, "swedish", "Swedish.png", 108, rightColumn, rowY[2]);
    auto label = e.newImageRect(imgDir() + "language.png", 136, optionH);
    label->setAnchor(0, 0.5F);
    label->setPosition(rightColumn, rowY[0]);
    content->insert(label);

    if (!android_) {
        auto button = e.newGroup();
        // Half the picture's width is added because the picture is centred in its group; its left
        // edge then lines up with the options at 70.
        button->setPosition(leftColumn + 339.0F / 2, rowY[2] + 80);
        button->insert(e.newImageRect(imgDir() + "sound-problems-button.png", 339, optionH));
        tapArea(*button, -180, 0, 380, 60, [this] {
            if (!popup_) {
                openSoundProblems();
            }
        });
        content->insert(button);
        soundProblems_ = button;
    }
    common().objects().of(*page).touch = [this](toolkit::SceneObject&, const engine::TouchEvent& ev) {
        return settingsTouched(ev);
    };
}

void NavParents::settingsOption(std::vector<Option>& group, const std::string& id, const char* title, float w, float x,
                                std::optional<float> y)
{
    engine::Engine& e = engine();
    engine::Group& content = *settingsContent_;
    auto option = e.newGroup();
    option->x = x;
    option->y = y.value_or(content.height() == 0 ? rowY[0] : content.height() + 44);
    auto titleImage = e.newImageRect(imgDir() + title, w, optionH);
    titleImage->setAnchor(0, 0.5F);
    titleImage->x = 70;
    option->insert(titleImage);
    auto circle = e.newImageRect(imgDir() + "tick-circle.png", 59, 59);
    circle->setAnchor(0, 0.5F);
    option->insert(circle);
    auto tick = e.newImageRect(imgDir() + "tickbox.png", 32, 32);
    tick->x = 59.0F / 2;
    tick->isVisible = optionMatches(id);
    option->insert(tick);
    // The action keeps the group by reference and the option by index, not by address, since the
    // push_back below may move the stored options in memory. The group passed in must therefore be
    // one of the scene's own lists, not a temporary.
    const std::size_t index = group.size();
    // As wide as the option plus 50 and as high as the option plus 45.
    auto area = tapArea(*option, -50, 0, option->width() + 50, option->height() + 45,
                        [this, &group, index] { toggle(group, index); });
    content.insert(option);
    group.push_back({.id = id, .group = option, .tick = tick, .tapArea = area});
}

// x is the left edge and y the vertical centre of the rectangle. It is not drawn but still takes
// hits, and the handler answers true so that the tap counts as handled.
std::shared_ptr<engine::Rect> NavParents::tapArea(engine::Group& into, float x, float y, float w, float h,
                                                  std::function<void()> action)
{
    auto area = engine().newRect(w, h);
    area->setAnchor(0, 0.5F);
    area->setPosition(x, y);
    area->isVisible = false;
    area->isHitTestable = true;
    area->onTap = [action = std::move(action)](const engine::TapEvent&) {
        action();
        return true;
    };
    into.insert(area);
    return area;
}

// Sound ids are compared with the manager's current mode. Any other id is taken as a language, and
// comparing the two tests makes "swedish" match exactly when the page's language is not English.
bool NavParents::optionMatches(const std::string& id)
{
    const sound::SoundMode mode = nav().sounds().getSoundType();
    if (id == "soundsnames" || id == "soundsonly" || id == "mute") {
        return (id == "soundsnames" && mode == sound::SoundMode::both) ||
               (id == "soundsonly" && mode == sound::SoundMode::sound) ||
               (id == "mute" && mode == sound::SoundMode::mute);
    }
    return (id == "english") == (pageLanguage_ == Language::english);
}

// The group's size tells the two kinds apart: three sound modes act as radio buttons, while the
// two languages act as a switch, where tapping the ticked one selects the other.
void NavParents::toggle(std::vector<Option>& group, std::size_t index)
{
    Option& chosen = group[index];
    if (chosen.tick->isVisible && group.size() > 2) {
        return;  // a chosen sound mode is not unticked by tapping it
    }
    const bool on = !chosen.tick->isVisible;
    chosen.tick->isVisible = on;
    for (Option& other : group) {
        if (&other != &chosen) {
            other.tick->isVisible = !on;
        }
    }
    if (!on && group.size() > 2) {
        return;
    }
    if (chosen.id == "soundsnames" || chosen.id == "soundsonly" || chosen.id == "mute") {
        nav().sounds().setSoundType(chosen.id == "soundsnames"  ? sound::SoundMode::both
                                    : chosen.id == "soundsonly" ? sound::SoundMode::sound
                                                                : sound::SoundMode::mute);
        return;
    }
    // Tapping a ticked "english" gives on = false, so true == false selects Swedish; tapping an
    // unticked "swedish" gives false == true, which is Swedish as well.
    const bool english = (chosen.id == "english") == on;
    pageLanguage_ = english ? Language::english : Language::swedish;
    nav().setLanguage(english ? "English" : "Swedish");
    writeConnectionTexts();
}

void NavParents::openSoundProblems()
{
    engine::Engine& e = engine();
    const toolkit::Metrics& m = common().metrics;
    auto popup = e.newGroup();
    popup->alpha = 0;
    const float top = m.topEdge + popupTop;
    // The veil starts 101 below the top edge, leaving the header uncovered, and answers true to
    // touches and taps so that they do not work the page behind it.
    auto veil = e.newRect(m.screenW, m.botEdge - top);
    veil->setAnchor(0, 0);
    veil->setPosition(m.leftEdge, top);
    veil->alpha = 0.8F;
    veil->onTouch = [](const engine::TouchEvent&) { return true; };
    veil->onTap = [](const engine::TapEvent&) { return true; };
    popup->insert(veil);
    auto picture = e.newImageRect(imgDir() + "sound-problems-popup.png", 673.44F, 390.4F);
    picture->setPosition(m.halfW, m.halfH + 30);
    popup->insert(picture);
    // The close area is inserted after the veil and the picture, so that it lies above the veil
    // that swallows taps. It spans 235 to 345 right of the middle, slightly past the picture's
    // edge at about 337.
    tapArea(*popup, m.halfW + 235, m.halfH + 30 - 160, 110, 110, [this] { closeSoundProblems(); });
    common().createTransitions(*popup);
    view().insert(popup);
    popup_ = popup;
    popupClosing_ = false;
    common().gradualAlpha({.obj = *popup, .v1 = 1, .dur = 200, .transIndex = 1});
}

// popup_ stays set until the fade has ended, which keeps the help button from opening a second
// popup meanwhile. popupClosing_ makes further taps during the fade do nothing, and the next
// opening clears it.
void NavParents::closeSoundProblems()
{
    engine::Group* popup = popup_.get();
    if (popup == nullptr || popupClosing_) {
        return;
    }
    popupClosing_ = true;
    common().gradualAlpha({.obj = *popup, .v1 = 0, .dur = 100, .transIndex = 1, .func = [this] {
                               // The popup is looked up again when the fade ends, as it may be
                               // gone by then.
                               if (auto* p = popup_.get()) {
                                   common().cleanUpDisplayObjects(p);
                               }
                               popup_.reset();
                           }});
}

// How far the content, with a margin of 25, reaches past the space under header and tabs. With a
// screen height of 640 that space is 481, so content ending at 500 gives 44. Zero or less means
// that nothing scrolls.
float NavParents::overflow()
{
    const toolkit::Metrics& m = nav().common().metrics;
    const float visible = m.screenH - headerH - tabBarH;
    const engine::Group* content = settingsContent_.get();
    return content == nullptr ? 0 : content->localBounds().yMax + 25 - visible;
}

void NavParents::takeInitPos()
{
    const float over = overflow();
    if (over <= 0) {
        return;
    }
    common().cancelTrans(*settingsPage_, 1);
    // Starts the page scrolled up to its end, or only halfway when the overflow passes 1000: 1200
    // moves it up by 600. gotoTop can then glide it back down.
    settingsPage_->y = pageTop_ - (over > 1000 ? over / 2 : over);
}

void NavParents::gotoTop()
{
    if (overflow() <= 0 || !settingsPage_) {
        return;
    }
    common().cancelTrans(*settingsPage_, 1);
    common().moveXY(
        {.obj = *settingsPage_, .dur = 2000, .ease = engine::Ease::outExpo, .transIndex = 1, .y = pageTop_});
}

bool NavParents::settingsTouched(const engine::TouchEvent& event)
{
    // The connected() test keeps a second touch from adding another frame listener; touchEnd
    // disconnects it.
    if (event.phase == engine::TouchPhase::began && !tracker_.connected()) {
        tracker_ = engine().frameEvent.connect([this](double) {
            // A value unchanged since the last frame counts as a resting finger, so both are
            // zeroed. After a move of 8, one frame stores 8 and the next, without a new move,
            // stores 0; letting go then causes no fling.
            if (frameMove_ == latestMove_) {
                frameMove_ = 0;
                latestMove_ = 0;
            }
            frameMove_ = latestMove_;
        });
    }
    const float over = overflow();
    if (over <= 0) {
        return false;
    }
    toolkit::SceneObject& fields = common().objects().of(*settingsPage_);
    fields.moveTransIndex = 1;
    fields.touchMoved = [this](toolkit::SceneObject& f) { latestMove_ = f.dragMoveY.value_or(0); };
    fields.touchEnd = [this](toolkit::SceneObject&) { touchEnd(); };
    // pageTop_ is the resting position and pageTop_ - over shows the last of the content, so the
    // drag is limited to that range.
    return common().onTouchDragSimple(
        {.event = event, .touchParams = {.axis = toolkit::DragAxis::y, .yMin = pageTop_ - over, .yMax = pageTop_}});
}

void NavParents::touchEnd()
{
    tracker_.disconnect();
    const float over = overflow();
    if (over <= 0) {
        return;
    }
    engine::Group& page = *settingsPage_;
    common().cancelTrans(page, 1);
    latestMove_ = common().objects().of(page).dragMoveY.value_or(0);
    // The clamp stops a fling at the ends of the page. With an overflow of 44, a page 10 above its
    // rest and a last move of -4, the target would be 70 up and becomes 44 up.
    const float target = std::clamp(page.y + frameMove_ * flingFactor, pageTop_ - over, pageTop_);
    const double ms = common().setDuration(page.y, 0, target, 0, 50);
    common().moveXY({.obj = page, .dur = ms, .ease = engine::Ease::outExpo, .transIndex = 1, .y = target});
}

}  // namespace tam::navigation
