#pragma once
// The module `navigation`: the only one that changes or removes scenes. It
// keeps the shell objects that stay above every scene (walls, book button,
// back button), the stored progress and language, and the hooks that every
// scene calls at fixed moments of its life. One object, owned by the App and
// passed by reference to every scene.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "navigation/book_button.hpp"
#include "navigation/completion.hpp"
#include "navigation/end_animation.hpp"
#include "navigation/scene_table.hpp"
#include "navigation/store.hpp"
#include "navigation/walls.hpp"
#include "sound/sounds.hpp"

namespace tam::toolkit {
class Common;
}

namespace tam::navigation {

class BackButton;

class Navigation {
public:
    static constexpr double defaultChangeMs = 450;
    static constexpr double bookBackMs = 420;
    static constexpr double moreAppsChangeMs = 300;

    Navigation(toolkit::Common& common, Store& store);
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;
    Navigation(Navigation&&) = delete;
    Navigation& operator=(Navigation&&) = delete;
    ~Navigation();

    [[nodiscard]] toolkit::Common& common() { return *common_; }
    [[nodiscard]] engine::Engine& engine();
    [[nodiscard]] sound::Sounds& sounds();

    // --- entry --------------------------------------------------------------
    // Goes to the splash (with the immersive mode first where it applies).
    void start();
    [[nodiscard]] const std::string& getPlatform() const { return platform_; }
    [[nodiscard]] const std::string& getAppStore() const { return appStore_; }
    // Android 4.4 and later only: the first three characters of the version
    // read as a number of at least 4.4.
    [[nodiscard]] static bool versionHidesNavigationBar(std::string_view platform, std::string_view version);
    void hideNavigationBar();
    bool willHideNavigationBar = false;
    bool externalLinksAllowed = true;

    // --- routes, for the screens -------------------------------------------
    void onPlay();
    void onChooseLevel(int n);
    void onExitLevel();
    void onResumeLevel();
    void onGoToParents();
    void onAskExitApp();
    void onClickNoExitApp();
    // The more-apps banner of the home screen.
    void onMoreApps();

    // --- hooks, called by every scene (ShellScene does it) -----------------
    void onCreateScene() {}
    void onWillEnterScene() {}
    void onEnterScene();
    void onExitScene();
    void onDestroyScene(std::string_view /*label*/) {}

    // --- getters ------------------------------------------------------------
    [[nodiscard]] std::optional<sound::LevelType> getCurrLevelType() const { return levelType_; }
    [[nodiscard]] static constexpr int getMainLevels() { return mainLevels; }
    [[nodiscard]] static constexpr const std::array<std::string_view, sceneCount>& getLevelsTable()
    {
        return sceneTable;
    }
    // The index last accepted by the router; 0 before the first.
    [[nodiscard]] int currentSceneIndex() const { return currentSceneIndex_; }
    [[nodiscard]] bool appSuspended() const { return appSuspended_; }

    // --- stored progress and language ----------------------------------------
    [[nodiscard]] bool getLevelCompleted(int index) const { return store_->getLevelCompleted(index); }
    [[nodiscard]] Language getLanguage() const { return store_->getLanguage(); }
    [[nodiscard]] std::string getLanguageName() const { return languageName(store_->getLanguage()); }
    void setLanguage(const std::string& name) { store_->setLanguage(name); }
    // Hands the language folder to the sound manager and writes the file;
    // true only when the file was written.
    bool saveLangData();

    // --- back button and keys ------------------------------------------------
    void enableBackButton(bool on);
    // The home screen's answer to the back key: closes an open parental gate
    // and answers true, or answers false (the app then leaves). The home
    // screen sets it at create and clears it at destroy.
    void setHomeBackFunction(std::function<bool()> backFunction) { homeBack_ = std::move(backFunction); }
    // The more-apps banner, torn down when the app leaves.
    void setMoreAppsBanner(engine::Handle<engine::Object> banner) { banner_ = std::move(banner); }

    // --- book button and completion ------------------------------------------
    void setBookCover(const std::shared_ptr<engine::Object>& figure, FigurePlacement placement = {});
    // Called by a level when its goal is reached. The completion counts for
    // the level last entered, also when it already hides under its dialog.
    void levelCompleted(const CompletionItems& items, engine::Group& group);

    // --- walls (the screen walls are built at start-up) -------------------------
    std::shared_ptr<engine::Image> borderLeftCustom(const WallOptions& options = {});
    std::shared_ptr<engine::Image> borderRightCustom(const WallOptions& options = {});
    std::shared_ptr<engine::Image> borderTopCustom(const WallOptions& options = {});
    std::shared_ptr<engine::Image> borderBotCustom(const WallOptions& options = {});

    // --- start-up and exit ----------------------------------------------------
    // The splash calls it once, when it ends.
    void splashVideoEnded();
    bool doExitApp();

    // --- the shell objects, for tests and the autoplay tool ------------------
    [[nodiscard]] engine::Group* screenBorders() const { return borders_.get(); }
    [[nodiscard]] BookButton* bookButton() const { return bookButton_.get(); }
    [[nodiscard]] engine::Image* backButtonImage() const;
    [[nodiscard]] bool backButtonEnabled() const;

private:
    void goToScene(int index, engine::SceneEffect effect = engine::SceneEffect::crossFade,
                   double timeMs = defaultChangeMs);
    void goToExitLevel() { goToScene(scene::exitLevel); }
    void goToPrevious();
    void setFolders(int index);
    void handleBack(bool fromKey);
    void onKeyEvent(engine::Key key, bool& handled);
    void onSystemEvent(engine::SystemEvent event);
    [[nodiscard]] bool currentIs(int index) const { return currentSceneIndex_ == index; }
    [[nodiscard]] bool previousIs(int index) const;
    void removeScene(int index);
    void buildShell();

    toolkit::Common* common_;
    Store* store_;
    std::string platform_;
    std::string appStore_;

    int currentSceneIndex_ = 0;
    std::optional<sound::LevelType> levelType_;
    int lastLevelIndex_ = 0;  // the level last entered, for its completion
    bool clearHiddenOnEnter_ = false;
    bool appSuspended_ = false;
    bool exited_ = false;

    std::shared_ptr<engine::Group> borders_;
    std::unique_ptr<BookButton> bookButton_;
    std::unique_ptr<BackButton> backButton_;
    EndAnimation endAnimation_;
    std::function<bool()> homeBack_;
    engine::Handle<engine::Object> banner_;

    engine::Connection keyListener_;
    engine::Connection systemListener_;
};

}  // namespace tam::navigation
