/*
 * Builds the dialog that asks whether to leave the level or the app, with a sun for yes and a
 * cloud for no, and passes the answer to the navigation object. Both kinds share pictures and
 * entrance, but differ in how they answer: the app dialog acts at once, while the level dialog
 * plays a sound and an animation and reports when that ends. For the level dialog, choiceOpen_
 * lets through one answer only, and only after sceneDidShow has opened it.
 */
#include "navigation/menus/nav_exit.hpp"

namespace tam::navigation {

namespace {

constexpr float titleEndY = 140;
constexpr float sunEndX = 250;
constexpr float cloudEndX = 540;

}  // namespace

NavExit::NavExit(Navigation& nav, ExitDialog kind)
    : ShellScene(nav, kind == ExitDialog::level ? "exit level?" : "exit app?"), kind_(kind),
      // The language as it was when the dialog was made; it does not change while it lives.
      swedish_(nav.getLanguage() == Language::swedish)
{
}

void NavExit::sceneCreate()
{
    toolkit::Common& c = common();
    engine::Engine& e = engine();
    const toolkit::Metrics& m = c.metrics;
    // The suffix goes into the file names, so a Swedish level dialog loads
    // nav_exit_level_swedish.png. The title's size is given per language because the pictures
    // differ in width.
    const std::string sv = swedish_ ? "_swedish" : "";
    std::shared_ptr<engine::Image> title;
    if (kind_ == ExitDialog::level) {
        title = e.newImageRect(imgDir() + "nav_exit_level" + sv + ".png", swedish_ ? 668 : 461, 88);
    } else {
        title = swedish_ ? e.newImageRect(imgDir() + "nav_exit_game_swedish.png", 671, 109)
                         : e.newImageRect(imgDir() + "nav_exit_game.png", 484, 80);
    }
    title->setPosition(m.halfW, m.topEdge - 40);
    auto sun = e.newImageRect(imgDir() + "nav_yes_sun" + sv + ".png", 152, 152);
    sun->setPosition(180, m.halfH + 40);
    sun->alpha = 0;
    auto cloud = e.newImageRect(imgDir() + "nav_no_cloud" + sv + ".png", 180, 153);
    cloud->setPosition(660, m.halfH + 40);
    cloud->alpha = 0;
    // The objects are prepared for transitions here, before the calls below store tweens in their
    // slots.
    for (engine::Object* o : {static_cast<engine::Object*>(title.get()), static_cast<engine::Object*>(sun.get()),
                              static_cast<engine::Object*>(cloud.get())}) {
        c.createTransitions(*o);
    }
    view().insert(c.cardboardFullScreen());
    view().insert(title);
    view().insert(sun);
    view().insert(cloud);
    title_ = title;
    sun_ = sun;
    cloud_ = cloud;

    // The entrance is staggered: the title lands at 1150 ms, the cloud at 1500 and the sun at
    // 1600. Sun and cloud keep the fade in slot 1 and the slide in slot 2, so that a touch can
    // cancel them separately.
    c.storeTrans(*title, 1,
                 c.improvedTrans().to(*title, {.y = titleEndY, .transition = "outBounce", .time = 800, .delay = 350}));
    c.gradualAlpha({.obj = *sun, .v1 = 1, .dur = 400, .del = 1000, .transIndex = 1});
    c.storeTrans(*sun, 2,
                 c.improvedTrans().to(*sun, {.x = sunEndX, .transition = "outBounce", .time = 600, .delay = 1000}));
    c.gradualAlpha({.obj = *cloud, .v1 = 1, .dur = 400, .del = 700, .transIndex = 1});
    c.storeTrans(*cloud, 2,
                 c.improvedTrans().to(*cloud, {.x = cloudEndX, .transition = "outBounce", .time = 800, .delay = 700}));

    c.objects().of(*sun).touch = [this](toolkit::SceneObject&, const engine::TouchEvent& ev) { return yesTouched(ev); };
    c.objects().of(*cloud).touch = [this](toolkit::SceneObject&, const engine::TouchEvent& ev) {
        return noTouched(ev);
    };
    c.addTouchListener(sun.get());
    c.addTouchListener(cloud.get());
}

void NavExit::sceneDidShow()
{
    toolkit::Common& c = common();
    // Sounds are loaded for the level dialog only, as the app dialog answers without playing any.
    if (kind_ == ExitDialog::level) {
        c.sounds().initSound(c.objects().of(*sun_).sounds, "pin", 1);
        c.sounds().initSound(c.objects().of(*cloud_).sounds, "harp", 1);
    }
    choiceOpen_ = true;
}

bool NavExit::yesTouched(const engine::TouchEvent& event)
{
    // Later phases of the touch are reported as handled but do nothing; the choice falls when the
    // finger goes down.
    if (event.phase != engine::TouchPhase::began) {
        return true;
    }
    if (kind_ == ExitDialog::app) {
        nav().doExitApp();
        return true;
    }
    if (!choiceOpen_) {
        return true;
    }
    toolkit::Common& c = common();
    engine::Image& sun = *sun_;
    // The back button is turned off and the choice closed before the animation starts, so neither
    // a back press nor a second touch on sun or cloud can give another answer during the fall.
    nav().enableBackButton(false);
    c.sounds().playSounds(c.objects().of(sun).sounds, sound::SoundKind::sound, 1);
    choiceOpen_ = false;
    // The touch may come while the sun is still fading in. Cancelling that fade would leave it
    // half transparent, so its alpha is set to full.
    sun.alpha = 1;
    c.cancelTrans(sun, 1);
    c.cancelTrans(sun, 2);
    c.storeTrans(sun, 1, engine().tweens().to(sun, {.xScale = 0.87F, .yScale = 0.87F, .time = 250}));
    // The level is left only when the fall ends, after 1000 ms; the shrink in slot 1 is over by
    // 250. With a height of 152 the sun stops at botEdge + 116.
    c.storeTrans(sun, 2, engine().tweens().to(sun, {.y = c.metrics.botEdge + sun.height() / 2 + 40, .time = 1000,
                                                    .ease = engine::Ease::inExpo,
                                                    .onComplete = [this](engine::Object&) { nav().onExitLevel(); }}));
    return true;
}

bool NavExit::noTouched(const engine::TouchEvent& event)
{
    if (event.phase != engine::TouchPhase::began) {
        return true;
    }
    if (kind_ == ExitDialog::app) {
        nav().onClickNoExitApp();
        return true;
    }
    if (!choiceOpen_) {
        return true;
    }
    toolkit::Common& c = common();
    engine::Image& cloud = *cloud_;
    c.sounds().playSounds(c.objects().of(cloud).sounds, sound::SoundKind::sound, 1);
    nav().enableBackButton(false);
    choiceOpen_ = false;
    cloud.alpha = 1;
    c.cancelTrans(cloud, 1);
    // The level resumes when the half turn ends. The spin takes slot 2, which held the slide in,
    // while the fade in slot 1 is cancelled above.
    c.rotateObj({.obj = cloud, .v1 = 180, .dur = 1000, .ease = engine::Ease::outExpo, .transIndex = 2,
                 .func = [this] { nav().onResumeLevel(); }});
    return true;
}

void NavExit::sceneWillHide()
{
    toolkit::Common& c = common();
    c.sounds().unloadObjSounds(c.objects().of(*sun_).sounds);
    c.sounds().unloadObjSounds(c.objects().of(*cloud_).sounds);
}

void NavExit::sceneDestroy()
{
    // Title, sun, cloud and the cardboard behind them were all inserted into the view, so this one
    // call covers them.
    common().cleanUpDisplayObjects(&view(), true);
}

}  // namespace tam::navigation
