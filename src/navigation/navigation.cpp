// The router and the scene hooks: every change of scene goes through
// goToScene, and the hooks decide at each did-show which scenes can no
// longer be returned to and what the main theme does.

#include "navigation/navigation.hpp"

#include <charconv>

#include "navigation/back_button.hpp"
#include "toolkit/common.hpp"

namespace tam::navigation {

using engine::SceneEffect;
using sound::LevelType;

// Moves the app between its scenes and cleans up around each change. The routes end in goToScene,
// which checks the request, records the new index, switches folders and sound, and only then asks
// the engine for the change. The index is thus already that of the incoming scene while the old
// one leaves, and both hooks rely on this. onEnterScene combines it with the engine's previous
// scene to choose what to remove and which music call to make. Key and system events are
// subscribed to here for the lifetime of the object.
Navigation::Navigation(toolkit::Common& common, Store& store) : common_(&common), store_(&store), endAnimation_(common)
{
    const engine::SystemInfo& info = engine().system().info();
    platform_ = info.platform;
    appStore_ = info.store;
    willHideNavigationBar = versionHidesNavigationBar(info.platform, info.platformVersion);
    keyListener_ = engine().keyEvent.connect([this](engine::Key key, bool& handled) { onKeyEvent(key, handled); });
    systemListener_ = engine().systemEvent.connect([this](engine::SystemEvent event) { onSystemEvent(event); });
}

// Defined here and not in the header, where BackButton is only declared: destroying its unique_ptr
// needs the full type.
Navigation::~Navigation() = default;

engine::Engine& Navigation::engine()
{
    return common_->engine();
}

sound::Sounds& Navigation::sounds()
{
    return common_->sounds();
}

bool Navigation::versionHidesNavigationBar(std::string_view platform, std::string_view version)
{
    if (platform != "android") {
        return false;
    }
    // Three characters are enough: "4.4.2" is read as 4.4 and passes, "10" as 10. Text that does
    // not start with a number fails the conversion and answers false.
    const std::string_view head = version.substr(0, 3);
    double number = 0;
    const auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), number);
    return ec == std::errc() && end != head.data() && number >= 4.4;
}

void Navigation::start()
{
    // The engine re-measures the screen itself when the window changes, so
    // the first resize needs no listener here.
    if (willHideNavigationBar) {
        hideNavigationBar();
    }
    goToScene(scene::splash, SceneEffect::fade, 1);
}

void Navigation::hideNavigationBar()
{
    if (willHideNavigationBar) {
        engine().system().setImmersive();
    }
}

// --- routes -------------------------------------------------------------------

void Navigation::onPlay()
{
    goToScene(scene::levels);
}

void Navigation::onChooseLevel(int n)
{
    if (n < scene::firstLevel || n > scene::lastLevel) {
        return;
    }
    // The picker is still showing during the removal below and so survives it; this flag makes
    // onEnterScene clear the hidden scenes once more when the level is up.
    clearHiddenOnEnter_ = true;
    // The screens hidden under the picker go when the level shows; going
    // before it is built, their pictures do not add to the level's.
    engine().scenes().removeHidden();
    goToScene(n, SceneEffect::fade);
}

void Navigation::onExitLevel()
{
    clearHiddenOnEnter_ = true;
    goToScene(scene::levels);
}

void Navigation::onResumeLevel()
{
    goToPrevious();
}

void Navigation::onGoToParents()
{
    goToScene(scene::parents);
}

void Navigation::onAskExitApp()
{
    goToScene(scene::exitApp);
}

void Navigation::onClickNoExitApp()
{
    goToPrevious();
}

void Navigation::onMoreApps()
{
    goToScene(scene::moreApps, SceneEffect::crossFade, moreAppsChangeMs);
}

// The engine gives the previous scene by name, so it is turned back into an index to pass through
// the router's checks. A name outside the table leaves the current scene in place.
void Navigation::goToPrevious()
{
    if (const auto index = sceneIndexOf(engine().scenes().previous())) {
        goToScene(*index);
    }
}

// --- the router ------------------------------------------------------------------

void Navigation::setFolders(int index)
{
    const LevelType type = levelTypeOf(index);
    levelType_ = type;
    toolkit::Folders& f = common_->folders;
    if (type == LevelType::navig) {
        f.imgDir = f.navDirImg;
        f.sndDir = f.navDirSnd;
        sounds().sceneChanged("nav", f.navDirSnd, LevelType::navig);
        return;
    }
    // A book shares the folders of its level, twelve places earlier: index 15 becomes 3,
    // "grocery". The index must already be checked, since the name is used without a test.
    const int level = type == LevelType::book ? index - mainLevels : index;
    const std::string name(*sceneName(level));
    f.imgDir = name + f.imgDirName;
    f.sndDir = name + f.sndDirName;
    sounds().sceneChanged(name, f.sndDir, type);
}

void Navigation::goToScene(int index, SceneEffect effect, double timeMs)
{
    // Asking for the current scene again does nothing, so a second tap during a change does not
    // start another one.
    if (index < 1 || index > sceneCount || index == currentSceneIndex_ || exited_) {
        return;
    }
    // A scene not built yet is simply not there: the request is dropped before
    // it changes what the router believes is showing.
    const std::string name(*sceneName(index));
    if (!engine().scenes().has(name)) {
        return;
    }
    currentSceneIndex_ = index;
    // The back button stays off from here until onEnterScene turns it on again. The folders are
    // set before the engine call, so they are in place for the incoming scene.
    if (index != scene::splash) {
        enableBackButton(false);
        setFolders(index);
    }
    // Dialogs and other screens leave this value alone: going from level 3 to the exit dialog at
    // 27 keeps 3.
    if (index <= scene::lastLevel) {
        lastLevelIndex_ = index;
    }
    engine().scenes().gotoScene(name, effect, timeMs);
}

bool Navigation::previousIs(int index) const
{
    return common_->engine().scenes().previous() == *sceneName(index);
}

void Navigation::removeScene(int index)
{
    engine().scenes().removeScene(std::string(*sceneName(index)));
}

// --- hooks -----------------------------------------------------------------------

void Navigation::onEnterScene()
{
    if (currentIs(scene::splash)) {
        return;
    }
    enableBackButton(true);
    if (clearHiddenOnEnter_) {
        clearHiddenOnEnter_ = false;
        engine().scenes().removeHidden();
    }
    if (levelType_ == LevelType::level) {
        if (bookButton_) {
            bookButton_->init();
        }
        if (previousIs(scene::exitLevel)) {
            removeScene(scene::exitLevel);
        }
        sounds().fadeOutMainSound(true);
    } else if (currentIs(scene::home)) {
        // Arriving from the level picker, the theme is left as it is; from elsewhere it is
        // started, for instance after the parents' page faded it out. Nothing is started while the
        // app is suspended.
        if (!previousIs(scene::levels) && !appSuspended_) {
            sounds().playMainTheme();
        }
    } else if (currentIs(scene::levels)) {
        // Coming from home drops the parents' page and leaves the music alone; any other way in,
        // such as leaving a level, starts the theme again.
        if (previousIs(scene::home)) {
            removeScene(scene::parents);
        } else if (!appSuspended_) {
            sounds().playMainTheme();
        }
    } else if (currentIs(scene::parents) || currentIs(scene::moreApps)) {
        removeScene(scene::levels);
        sounds().fadeOutMainSound(false);
    }
    // Tested last and outside the chain, so the exit question is removed whichever scene follows
    // it.
    if (previousIs(scene::exitApp)) {
        removeScene(scene::exitApp);
    }
}

void Navigation::onExitScene()
{
    hideNavigationBar();
    if (backButton_) {
        // Tests the scene being entered, not the one being left, because goToScene has already
        // changed the index.
        backButton_->setVisible(!currentIs(scene::home) && !currentIs(scene::exitApp));
    }
    if (bookButton_) {
        bookButton_->hide();
    }
}

}  // namespace tam::navigation
