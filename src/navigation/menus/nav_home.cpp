/*
 * Runs the home screen from its entrance until the child plays or a parent passes the gate.
 * sceneCreate builds the pieces hidden or off screen, and sceneDidShow attaches the touch
 * listeners and plays the entrance or, on a later visit, starts the arrow at once. homeEnabled_
 * ties the parts together: both touch handlers read it and the banner can ask for it, and a play
 * tap or a passed gate turns it false. Sounds and listeners last for one show.
 */
#include "navigation/menus/nav_home.hpp"

namespace tam::navigation {

using engine::TouchPhase;

NavHome::NavHome(Navigation& nav, MoreAppsBanner& banner)
    : ShellScene(nav, "navHome"), banner_(&banner), gate_(nav.common())
{
}

void NavHome::sceneCreate()
{
    toolkit::Common& c = common();
    engine::Engine& e = engine();
    const toolkit::Metrics& m = c.metrics;
    buildBackground();
    auto forParents = buildForParents();

    auto arrow = e.newImageRect(imgDir() + "nav_arrow.png", 150, 98);
    arrow->setScale(0.68F);
    arrow->setPosition(m.halfW, 180);
    arrow->alpha = 0;
    c.createTransitions(*arrow);
    // Not drawn, yet hit-testable, so a touch on this part of the home picture starts play through
    // the same handler as the arrow.
    auto photo = e.newRect(480, 260);
    photo->setPosition(420, 360);
    photo->isVisible = false;
    photo->isHitTestable = true;
    c.createTransitions(*photo);
    auto logo = e.newImageRect(imgDir() + "nav_logo.png", 450, 129);
    // Starts stretched in height and at y 20; logoDrop settles it at yScale 0.85 and y 110, which
    // restores the picture's proportions.
    logo->setScale(0.85F, 1.5F);
    logo->setPosition(m.halfW, 20);
    logo->alpha = 0;
    c.createTransitions(*logo);

    view().insert(logo);
    view().insert(forParents);
    view().insert(photo);
    view().insert(arrow);
    helpArrow_ = arrow;
    photoButton_ = photo;
    logo_ = logo;
    firstShow_ = true;

    const auto play = [this](toolkit::SceneObject&, const engine::TouchEvent& ev) { return playTouched(ev); };
    c.objects().of(*arrow).touch = play;
    c.objects().of(*photo).touch = play;
    c.objects().of(*forParents_).touch = [this](toolkit::SceneObject&, const engine::TouchEvent& ev) {
        return forParentsTouched(ev);
    };
    // This callback and the ones given to the banner below capture this, so sceneDestroy has to
    // withdraw them.
    nav().setHomeBackFunction([this] { return backFunction(); });
    banner_->setHome({.enabled = [this] { return homeEnabled_; },
                      .screenGroup = [this] { return getScreenGroup(); },
                      .gate = &gate_});
}

void NavHome::buildBackground()
{
    toolkit::Common& c = common();
    engine::Engine& e = engine();
    const toolkit::Metrics& m = c.metrics;
    auto bg = e.newGroup();
    bg->insert(c.cardboardFullScreen());
    auto picture = e.newImageRect(imgDir() + "nav_home_page.png", 512, 255);
    picture->setAnchor(0.5F, 1);
    picture->setPosition(m.halfW, m.botEdge);
    bg->insert(picture);
    auto grass = e.newGroup();
    grass->y = m.botEdge;
    bg->insert(grass);
    c.repeatGraphic({.module = grass.get(), .img = c.folders.cImgDir + "yard_grass.png", .w = 171, .h = 30,
                     .y = -15, .startLeft = true, .flip = true, .moving = false, .coverScreenWithSafe = true});
    view().insert(bg);
    background_ = bg;
}

std::shared_ptr<engine::Group> NavHome::buildForParents()
{
    toolkit::Common& c = common();
    const toolkit::Metrics& m = c.metrics;
    auto group = engine().newGroup();
    auto img = engine().newImageRect(imgDir() + "nav_for_parents.png", 300, 106);
    img->setAnchor(0, 0);
    group->insert(img);
    group->setScale(0.6F);
    // Just out of sight above the screen: a group 106 high at scale 0.6 covers 63.6, so with the
    // margin of 10 it starts 73.6 above topEdge.
    const float hideY = m.topEdge - group->height() * group->yScale - 10;
    // How far the safe area is inset from the left edge. With leftEdge -60 and a safe origin of
    // -20 the result is 40, over 20, so the button moves in to x -30; with a smaller inset it sits
    // at -67, slightly past the edge.
    const float notchZoneX = std::abs(m.leftEdge) - std::abs(engine().screen().safeScreenOriginX());
    group->x = notchZoneX > 20 ? m.leftEdge + 30 : m.leftEdge - 7;
    group->y = hideY;
    forParentsFinalY_ = m.topEdge;
    c.createTransitions(*group);
    forParents_ = group;
    return group;
}

void NavHome::sceneDidShow()
{
    toolkit::Common& c = common();
    for (int n = 1; n <= playSounds; ++n) {
        if (c.sounds().getSoundType() != sound::SoundMode::mute) {
            c.sounds().initSound(c.objects().of(*helpArrow_).sounds, "play", n);
        }
    }
    c.addTouchListener(helpArrow_.get());
    c.addTouchListener(photoButton_.get());
    c.addTouchListener(forParents_.get());
    // On the first show homeEnabled_ stays false until the button has slid in, 300 + 400 = 700 ms
    // later, and the banner waits for the logo's 2000 ms drop. Later shows find the pieces in
    // place, so neither has to wait.
    if (firstShow_) {
        firstShow_ = false;
        logoDrop();
        slideInForParents();
        showArrow(pulseDelayMs);
    } else {
        homeEnabled_ = true;
        showArrow(0);
        banner_->loadRemoteImage();
    }
}

void NavHome::logoDrop()
{
    toolkit::Common& c = common();
    engine::Image& logo = *logo_;
    for (int slot = 1; slot <= 3; ++slot) {
        c.cancelTrans(logo, slot);
    }
    c.storeTrans(logo, 1, c.improvedTrans().to(logo, {.y = logoEndY, .transition = "outElastic", .time = logoDropMs,
                                                       .onComplete = [this](engine::Object&) {
                                                           banner_->loadRemoteImage();
                                                       }}));
    c.storeTrans(logo, 2, engine().tweens().to(logo, {.alpha = 1, .time = logoAlphaMs}));
    c.storeTrans(logo, 3, c.improvedTrans().to(logo, {.yScale = 0.85F, .transition = "outElastic", .time = logoScaleMs}));
}

void NavHome::slideInForParents()
{
    toolkit::Common& c = common();
    c.cancelTrans(*forParents_, 1);
    c.storeTrans(*forParents_, 1,
                 engine().tweens().to(*forParents_, {.y = forParentsFinalY_, .time = buttonSlideMs,
                                                     .delay = buttonDelayMs, .ease = engine::Ease::outQuad,
                                                     .onComplete = [this](engine::Object&) { homeEnabled_ = true; }}));
}

// The three loops share leg time and delay, so they stay in step: the arrow is dim, small (0.68 *
// 0.85 = 0.578) and low at one end, bright, full size and back at y 180 at the other. Each has its
// own slot, so they can run together.
void NavHome::showArrow(double delayMs)
{
    toolkit::Common& c = common();
    engine::Image& arrow = *helpArrow_;
    c.alphaLoop({.obj = arrow, .v1 = 0.4, .v2 = 1, .dur = pulseLegMs, .del = delayMs, .transIndex = 1});
    c.scaleLoop({.obj = arrow, .v1 = 0.68 * 0.85, .v2 = 0.68, .dur = pulseLegMs, .del = delayMs, .transIndex = 2});
    c.moveYLoop({.obj = arrow, .v1 = 190, .v2 = 180, .dur = pulseLegMs, .del = delayMs, .transIndex = 3});
}

void NavHome::hideArrow()
{
    common().cancelAllTrans(*helpArrow_);
    engine().tweens().cancelAll(*helpArrow_);
    common().gradualAlpha({.obj = *helpArrow_, .v1 = 0, .dur = 250, .transIndex = 1});
}

// Answers true in each case, also when the touch is ignored. onPlay follows about 800 + 80 = 880
// ms after an accepted touch, once the arrow has sunk and faded.
bool NavHome::playTouched(const engine::TouchEvent& event)
{
    if (event.phase != TouchPhase::began || !homeEnabled_) {
        return true;
    }
    toolkit::Common& c = common();
    nav().enableBackButton(false);
    banner_->hideRemoteImage();
    // Needed because once homeEnabled_ is false forParentsTouched returns early and would miss the
    // release that clears its focus.
    c.forceStopTouch(forParents_.get());
    homeEnabled_ = false;
    engine::Image& arrow = *helpArrow_;
    const auto& sounds = c.objects().of(arrow).sounds;
    // The list may be empty, as after a muted show, and between(1, 0) would then have no number to
    // pick.
    if (!sounds->sounds.empty()) {
        const int n = engine().random().between(1, static_cast<int>(sounds->sounds.size()));
        c.sounds().playSounds(sounds, sound::SoundKind::sound, n);
    }
    c.cancelAllTrans(arrow);
    engine().tweens().cancelAll(arrow);
    c.moveXY({.obj = arrow, .dur = playMs, .transIndex = 1, .y = arrow.y + 10});
    c.gradualAlpha({.obj = arrow, .v1 = 0, .dur = playMs, .transIndex = 2, .func = [this] {
                        // The arrow is already at alpha 0 here; this second fade serves as an 80
                        // ms pause before onPlay.
                        common().gradualAlpha({.obj = *helpArrow_, .v1 = 0, .dur = playHoldMs, .transIndex = 2,
                                               .func = [this] { nav().onPlay(); }});
                    }});
    return true;
}

// The gate opens on the press, not on the release. homeEnabled_ stays true while the gate is up,
// so the release still gets through here and clears the focus taken for that finger.
bool NavHome::forParentsTouched(const engine::TouchEvent& event)
{
    if (!homeEnabled_) {
        return false;
    }
    toolkit::Common& c = common();
    engine::Group& button = *forParents_;
    toolkit::SceneObject& fields = c.objects().of(button);
    if (event.phase == TouchPhase::began) {
        engine().touches().setFocus(button, event.id);
        fields.isFocus = true;
        fields.touchId = event.id;
        c.cancelAllTrans(button);
        c.moveYLoop({.obj = button, .v1 = forParentsFinalY_, .v2 = forParentsFinalY_ - 9, .dur = 120,
                     .transIndex = 1, .times = 2});
        gate_.show({.groupToInsert = &view(), .returnFunc = [this](bool passed) { gateResult(passed); }});
        banner_->alphaRemoteImage(MoreAppsBanner::gateAlpha);
    } else if (fields.isFocus && (event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled)) {
        fields.isFocus = false;
        fields.touchId.reset();
        engine().touches().clearFocus(event.id);
    }
    return false;
}

// A pass shuts the home screen to further touches before it leaves; a refusal leaves homeEnabled_
// true, so the button can be tried again. The banner gets its full alpha back either way.
void NavHome::gateResult(bool passed)
{
    if (passed) {
        common().forceStopTouch(forParents_.get());
        homeEnabled_ = false;
        hideArrow();
        nav().onGoToParents();
    }
    banner_->alphaRemoteImage(1);
}

bool NavHome::backFunction()
{
    if (gate_.isOpen()) {
        gate_.onExitTouched();
        return true;
    }
    return false;
}

void NavHome::sceneWillHide()
{
    toolkit::Common& c = common();
    c.sounds().unloadObjSounds(c.objects().of(*helpArrow_).sounds);
    c.removeTouchListener(helpArrow_.get(), true);
    c.removeTouchListener(photoButton_.get(), true);
    c.removeTouchListener(forParents_.get(), true);
    banner_->hideRemoteImage();
}

void NavHome::sceneDidHide()
{
    // The listener has been removed by now, so a finger still held down could no longer clear the
    // button's focus by lifting.
    common().forceStopTouch(forParents_.get());
}

void NavHome::sceneDestroy()
{
    toolkit::Common& c = common();
    nav().setHomeBackFunction({});
    banner_->clearHome();
    if (auto* arrow = helpArrow_.get()) {
        c.sounds().unloadObjSounds(c.objects().of(*arrow).sounds);
    }
    c.cleanUpDisplayObjects(&view(), true);
}

}  // namespace tam::navigation
