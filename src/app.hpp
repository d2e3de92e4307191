#pragma once
// The app's wiring: the modules that live for the app's life and the table
// of scene factories. The app's entry and the headless autoplay tool build
// the same App on their engine, so all wiring is here.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "misc/navSplash/splash_video.hpp"
#include "navigation/menus/more_apps_banner.hpp"
#include "navigation/navigation.hpp"
#include "navigation/store.hpp"
#include "sound/sounds.hpp"
#include "toolkit/common.hpp"
#include "toolkit/common_book.hpp"
#include "toolkit/improved_trans.hpp"

namespace tam {

struct AppFolders {
    std::filesystem::path documents;  // the stored progress, language and review counter
    std::filesystem::path temporary;  // downloads
    engine::SiteAddress site;         // the maker's site; unset: no requests
};

class App {
public:
    App(engine::Engine& engine, AppFolders folders);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    App(App&&) = delete;
    App& operator=(App&&) = delete;
    ~App();

    // Immersive mode where it applies, then the splash with a 1 ms fade.
    void start();

    [[nodiscard]] engine::Engine& engine() { return *engine_; }
    [[nodiscard]] sound::Sounds& sounds() { return sounds_; }
    [[nodiscard]] toolkit::Common& common() { return common_; }
    [[nodiscard]] toolkit::CommonBook& commonBook() { return commonBook_; }
    [[nodiscard]] navigation::Store& store() { return store_; }
    [[nodiscard]] navigation::Navigation& navigation() { return navigation_; }
    [[nodiscard]] const AppFolders& folders() const { return folders_; }
    [[nodiscard]] navigation::MoreAppsBanner& banner() { return banner_; }

private:
    // One line a scene: its name in the scene table and its factory.
    void registerScenes();
    // The splash plays its video through the engine's player.
    misc::PlaySplashVideo splashVideo();
    template <class SceneType>
    void add(int index);
    void addWith(int index, engine::Scenes::Factory factory);

    engine::Engine* engine_;
    AppFolders folders_;
    sound::Sounds sounds_;
    toolkit::ImprovedTrans improvedTrans_;
    toolkit::Common common_;
    toolkit::CommonBook commonBook_;
    navigation::Store store_;
    navigation::Navigation navigation_;
    navigation::MoreAppsBanner banner_;
};

}  // namespace tam
