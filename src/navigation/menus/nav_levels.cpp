/*
 * Lays out the level icons, flies them in once and then lets one at a time wiggle until a tap
 * picks a level. Animations are stored on the icons_ group through parentLvl 1: slots 1 to 36
 * serve the fly-in, three per icon, and 37 to 39 the wiggle, spin and pulse. pickerTimer_ times
 * the pause between wiggles and, after a tap, the wait before the level opens; tapsEnabled_ and
 * pickerShown_ decide whether a new wiggle may be timed.
 */
#include "navigation/menus/nav_levels.hpp"

#include <string>

namespace tam::navigation {

namespace {

struct IconPicture {
    const char* file;
    float w;
    float h;
};

// By level index 1 to 12.
constexpr std::array<IconPicture, mainLevels> iconPictures = {{
    {"nav_lvl_beach.png", 152, 127},
    {"nav_lvl_jungle.png", 118, 118},
    {"nav_lvl_grocery.png", 118, 129},
    {"nav_lvl_train.png", 134, 109},
    {"nav_lvl_snowman.png", 136, 129},
    {"nav_lvl_ocean.png", 146, 126},
    {"nav_lvl_yard.png", 145, 114},
    {"nav_lvl_thempark.png", 155, 126},
    {"nav_lvl_river.png", 148, 111},
    {"nav_lvl_playground.png", 157, 111},
    {"nav_lvl_city.png", 145, 125},
    {"nav_lvl_bedroom.png", 140, 134},
}};

// Place of level 1 and the steps of the grid: level 6, second in the second row, rests at x 150 +
// 171 = 321 and y 90 + 152 = 242.
constexpr float firstX = 150;
constexpr float firstY = 90;
constexpr float stepX = 171;
constexpr float stepY = 152;
constexpr int scatter = 130;
constexpr double flyMs = 500;
constexpr double flyStepMs = 30;

}  // namespace

NavLevels::NavLevels(Navigation& nav) : ShellScene(nav, "nav levels") {}

// False for a number without a scene name, for one past mainLevels and for a name the engine has
// no scene for.
bool NavLevels::levelExists(int n)
{
    const auto name = sceneName(n);
    return name && n <= mainLevels && engine().scenes().has(std::string(*name));
}

engine::Group* NavLevels::icon(int n) const
{
    return n >= 1 && n <= mainLevels ? iconList_[static_cast<std::size_t>(n - 1)].get() : nullptr;
}

void NavLevels::sceneCreate()
{
    firstShow_ = true;
    view().insert(common().cardboardFullScreen());
    auto icons = engine().newGroup();
    common().createTransitions(*icons);
    view().insert(icons);
    icons_ = icons;
    float x = firstX;
    float y = firstY;
    for (int n = 1; n <= mainLevels; ++n) {
        if (n > 1) {
            if ((n - 1) % 4 == 0) {
                x = firstX;
                y += stepY;
            } else {
                x += stepX;
            }
        }
        buildIcon(n, x, y);
    }
}

void NavLevels::buildIcon(int n, float x, float y)
{
    engine::Engine& e = engine();
    const IconPicture& pic = iconPictures[static_cast<std::size_t>(n - 1)];
    auto icon = e.newGroup();
    auto picture = e.newImageRect(imgDir() + pic.file, pic.w, pic.h);
    icon->insert(picture);
    // Read while the icon is built, so a level completed later gets its star when the scene is
    // next created.
    if (nav().getLevelCompleted(n)) {
        auto star = e.newImageRect(imgDir() + "nav_star_yellow_glow.png", 54, 50);
        star->setPosition(pic.w / 2 - 15, pic.h / 2 - 20);
        icon->insert(star);
    }
    // Dims the picture and not the icon group, because flyIn brings the group's alpha to 1.
    if (!levelExists(n)) {
        picture->alpha = absentAlpha;
    }
    finalPos_[static_cast<std::size_t>(n - 1)] = {x, y};
    icon->setPosition(x + static_cast<float>(e.random().between(-scatter, scatter)),
                      y + static_cast<float>(e.random().between(-scatter, scatter)));
    icon->rotation = 180;
    icon->alpha = 0;
    common().createTransitions(*icon);
    common().objects().of(*icon).touch = [this, n](toolkit::SceneObject&, const engine::TouchEvent& ev) {
        return iconTouched(n, ev);
    };
    icons_->insert(icon);
    iconList_[static_cast<std::size_t>(n - 1)] = icon;
}

void NavLevels::sceneDidShow()
{
    pickerShown_ = true;
    tapsEnabled_ = true;
    toolkit::Common& c = common();
    for (auto& icon : iconList_) {
        c.addTouchListener(icon.get());
    }
    // On the first show the fly-in is not done yet, and its end starts the timer instead. The two
    // flags above have to be set first, or activateRandomTimer would return at once.
    if (flyInDone_ && !pickerTimer_.active()) {
        activateRandomTimer();
    }
    if (c.sounds().getSoundType() != sound::SoundMode::mute) {
        for (int n = 1; n <= mainLevels; ++n) {
            c.sounds().initSound(c.objects().of(*icon(n)).sounds, sceneTable[static_cast<std::size_t>(n - 1)], 1);
        }
    }
    if (firstShow_) {
        firstShow_ = false;
        flyIn();
    }
}

// Icon k waits 30 * (3k - 2) ms: 30 for the first, 1020 for the twelfth, which lands at 1520. Its
// turn, fade and move take slots 3k - 2, 3k - 1 and 3k. The moves last equally long, so the end of
// the last icon's move marks the end of the whole fly-in.
void NavLevels::flyIn()
{
    toolkit::Common& c = common();
    for (int k = 1; k <= mainLevels; ++k) {
        engine::Group& icon = *iconList_[static_cast<std::size_t>(k - 1)];
        const engine::Vec2 to = finalPos_[static_cast<std::size_t>(k - 1)];
        const double delay = flyStepMs * (3 * k - 2);
        c.rotateObj({.obj = icon, .v1 = 0, .dur = flyMs, .del = delay, .ease = engine::Ease::outQuad,
                     .transIndex = 3 * k - 2, .parentLvl = 1});
        c.gradualAlpha({.obj = icon, .v1 = 1, .dur = flyMs, .del = delay, .transIndex = 3 * k - 1, .parentLvl = 1});
        engine::TweenParams move{.x = to.x, .y = to.y, .time = flyMs, .delay = delay, .ease = engine::Ease::outQuad};
        if (k == mainLevels) {
            move.onComplete = [this](engine::Object&) {
                flyInDone_ = true;
                activateRandomTimer();
            };
        }
        c.storeTrans(*icons_, 3 * k, engine().tweens().to(icon, move));
    }
}

// One link of a chain: the timer runs wiggle, and the end of the wiggle comes back here. The test
// breaks the chain after a tap or a hide.
void NavLevels::activateRandomTimer()
{
    if (!pickerShown_ || !tapsEnabled_) {
        return;
    }
    pickerTimer_ = engine().timers().after(engine().random().between(10, 1200), [this] { wiggle(); }, 1, icons_.get());
}

void NavLevels::wiggle()
{
    engine::Group& icon = *iconList_[static_cast<std::size_t>(engine().random().between(1, mainLevels) - 1)];
    icon.rotation = 0;
    common().rotateLoop({.obj = icon, .v1 = -7, .v2 = 7, .spd = 10, .transIndex = wiggleSlot, .parentLvl = 1,
                         .func = [this] { activateRandomTimer(); }, .decr = 2});
}

bool NavLevels::iconTouched(int num, const engine::TouchEvent& event)
{
    engine::Group* found = icon(num);
    if (event.phase != engine::TouchPhase::began || !tapsEnabled_ || found == nullptr) {
        return true;
    }
    engine::Group& icon = *found;
    const engine::Vec2 at = finalPos_[static_cast<std::size_t>(num - 1)];
    // An icon takes a tap once it rests exactly on its final place, so early icons can be chosen
    // while later ones still fly.
    if (icon.x != at.x || icon.y != at.y || !levelExists(num)) {
        return true;
    }
    toolkit::Common& c = common();
    // From here pickerTimer_ is for opening the level: if the fly-in ends after the tap,
    // activateRandomTimer sees this flag and leaves the timer alone.
    tapsEnabled_ = false;
    c.cancelTrans(icon, wiggleSlot, 1);
    nav().enableBackButton(false);
    c.sounds().playSounds(c.objects().of(icon).sounds, sound::SoundKind::sound, 1);
    // The turn takes 900 ms, so it is over before the level opens at 1200. The handle covers an
    // icon that has gone by then.
    c.rotateObj({.obj = icon, .v1 = 360, .dur = 900, .ease = engine::Ease::outQuad, .transIndex = spinSlot,
                 .parentLvl = 1, .func = [h = icon.handleAs<engine::Object>()] {
                     if (auto* o = h.get()) {
                         o->rotation = 0;
                     }
                 }});
    c.scaleLoop({.obj = icon, .v1 = 1.2, .v2 = 1, .dur = 450, .ease = engine::Ease::outQuad, .transIndex = pulseSlot,
                 .parentLvl = 1, .loopFunc = [h = icon.handleAs<engine::Object>()] {
                     auto* o = h.get();
                     return o == nullptr || o->xScale < 1.01F ? toolkit::LoopResult::exitLoop
                                                              : toolkit::LoopResult::goOn;
                 }});
    pickerTimer_ = engine().timers().after(chooseDelayMs, [this, num] { nav().onChooseLevel(num); }, 1, icons_.get());
    return true;
}

void NavLevels::sceneWillHide()
{
    // Cleared first so that a wiggle ending from here on cannot start the timer again. Cancelling
    // the timer below also drops a tapped level that has not opened yet.
    pickerShown_ = false;
    toolkit::Common& c = common();
    for (auto& icon : iconList_) {
        c.sounds().unloadObjSounds(c.objects().of(*icon).sounds);
        c.removeTouchListener(icon.get(), true);
    }
    pickerTimer_.cancel();
}

void NavLevels::sceneDestroy()
{
    pickerTimer_.cancel();
    toolkit::Common& c = common();
    for (auto& icon : iconList_) {
        if (auto* g = icon.get()) {
            c.sounds().unloadObjSounds(c.objects().of(*g).sounds);
        }
    }
    c.cleanUpDisplayObjects(&view(), true);
}

}  // namespace tam::navigation
