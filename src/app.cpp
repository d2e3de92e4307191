/*
 * Builds the app's long-lived modules on an engine it does not own and fills the engine's scene
 * table with factories. Registering creates no scene: each factory keeps the App's address and
 * makes a new scene from the shared navigation, book helpers, banner or site address when it is
 * called. The constructor registers everything, so start() can then hand control to navigation. On
 * the way out the scenes are removed while the modules they refer to still exist, so the engine
 * has to outlive the App.
 */
#include "app.hpp"

#include "levels/beach/beach_book.hpp"
#include "levels/beach/beach_scene.hpp"
#include "levels/bedroom/bedroom_book.hpp"
#include "levels/bedroom/bedroom_scene.hpp"
#include "levels/city/city_book.hpp"
#include "levels/city/city_scene.hpp"
#include "levels/grocery/grocery_book.hpp"
#include "levels/grocery/grocery_scene.hpp"
#include "levels/jungle/jungle_book.hpp"
#include "levels/jungle/jungle_scene.hpp"
#include "levels/ocean/ocean_book.hpp"
#include "levels/ocean/ocean_scene.hpp"
#include "levels/playground/playground_book.hpp"
#include "levels/playground/playground_scene.hpp"
#include "levels/river/river_book.hpp"
#include "levels/river/river_scene.hpp"
#include "levels/snowman/snowman_book.hpp"
#include "levels/snowman/snowman_scene.hpp"
#include "levels/theme_park/theme_park_book.hpp"
#include "levels/theme_park/theme_park_scene.hpp"
#include "levels/train/train_book.hpp"
#include "levels/train/train_scene.hpp"
#include "levels/yard/yard_book.hpp"
#include "levels/yard/yard_scene.hpp"
#include "misc/navSplash/nav_splash.hpp"
#include "navigation/menus/nav_exit.hpp"
#include "navigation/menus/nav_home.hpp"
#include "navigation/menus/nav_levels.hpp"
#include "navigation/menus/nav_more_apps.hpp"
#include "navigation/menus/nav_parents.hpp"

namespace tam {

namespace {

// The splash's video, played by the engine's video player.
class EngineSplashPlay : public misc::SplashVideoPlay {
public:
    // Takes over the video handle and holds it for as long as the splash keeps this object.
    // Pausing is all that the splash can ask for through it.
    explicit EngineSplashPlay(engine::Video video) : video_(std::move(video)) {}
    void pause() override { video_.pause(); }

private:
    engine::Video video_;
};

}  // namespace

// Members are built in the order app.hpp declares them, and later ones take references to earlier
// ones: common_ needs sounds_ and improvedTrans_, navigation_ needs common_ and store_, banner_
// needs navigation_. Moving a declaration could hand out a reference to a member not yet built.
// The paths are read from folders_, not from the parameter, which has been moved from by then.
App::App(engine::Engine& engine, AppFolders folders)
    : engine_(&engine),
      folders_(std::move(folders)),
      sounds_(engine),
      improvedTrans_(engine),
      common_(engine, sounds_, improvedTrans_),
      commonBook_(common_),
      store_(folders_.documents),
      navigation_(common_, store_),
      banner_(navigation_, folders_.site)
{
    // Every launch begins with words and sounds on; the mode is not stored.
    sounds_.setSoundType(sound::SoundMode::both);
    // Without a site address the network settings stay as they were.
    if (folders_.site.set()) {
        common_.network().settings.forSite(folders_.site.base);
    }
    // Comes last, when all the members that the factories reach through this exist.
    registerScenes();
}

App::~App()
{
    // Scenes hold references into the modules: they go first.
    engine_->scenes().removeAll();
}

void App::start()
{
    navigation_.start();
}

// Registers a scene whose constructor takes navigation alone or navigation and the book helpers.
// The index must be one that sceneName() has a name for, since the result is dereferenced
// unchecked.
template <class SceneType>
void App::add(int index)
{
    const auto name = navigation::sceneName(index);
    // Decided at compile time from the constructor, so a scene type that starts to take a
    // CommonBook needs no change in the table. A type that could be built both ways gets the
    // CommonBook.
    if constexpr (std::is_constructible_v<SceneType, navigation::Navigation&, toolkit::CommonBook&>) {
        engine_->scenes().add(std::string(*name),
                              [this] { return std::make_unique<SceneType>(navigation_, commonBook_); });
    } else {
        engine_->scenes().add(std::string(*name), [this] { return std::make_unique<SceneType>(navigation_); });
    }
}

// Gives the splash a function to call when it wants its video, so the player is reached only then.
// The function holds this and must not be called after the App is gone.
misc::PlaySplashVideo App::splashVideo()
{
    return [this](misc::SplashVideoRequest r) -> std::unique_ptr<misc::SplashVideoPlay> {
        // The request comes in by value, so its two callbacks can be moved on to the player. Its
        // single scale goes to both axes, which keeps the picture's proportions.
        return std::make_unique<EngineSplashPlay>(engine_->video().play(r.path, {.x = r.x,
                                                                                 .y = r.y,
                                                                                 .width = r.width,
                                                                                 .height = r.height,
                                                                                 .xScale = r.scale,
                                                                                 .yScale = r.scale,
                                                                                 .onEnded = std::move(r.onEnded),
                                                                                 .onError = std::move(r.onError)}));
    };
}

// For scenes that need more than add() can pass, such as the banner, the site or a dialog kind.
// The same rule holds for the index.
void App::addWith(int index, engine::Scenes::Factory factory)
{
    engine_->scenes().add(std::string(*navigation::sceneName(index)), std::move(factory));
}

void App::registerScenes()
{
    engine_->scenes().add(std::string(*navigation::sceneName(navigation::scene::splash)),
                          [this] { return std::make_unique<misc::NavSplash>(navigation_, splashVideo()); });
    using navigation::scene::home, navigation::scene::levels, navigation::scene::exitLevel;
    using navigation::scene::parents, navigation::scene::exitApp, navigation::scene::moreApps;
    // Home and the more-apps scene share the one banner_, so its state carries over between them.
    addWith(home, [this] { return std::make_unique<navigation::NavHome>(navigation_, banner_); });
    add<navigation::NavLevels>(levels);
    // The same class serves two scenes; the ExitDialog value tells leaving a level from leaving
    // the app.
    addWith(exitLevel,
            [this] { return std::make_unique<navigation::NavExit>(navigation_, navigation::ExitDialog::level); });
    addWith(parents, [this] { return std::make_unique<navigation::NavParents>(navigation_, folders_.site); });
    addWith(exitApp,
            [this] { return std::make_unique<navigation::NavExit>(navigation_, navigation::ExitDialog::app); });
    addWith(moreApps, [this] { return std::make_unique<navigation::NavMoreApps>(navigation_, banner_); });
    // Each level and its book, in the picker's order.
    add<levels::beach::BeachScene>(navigation::scene::firstLevel);
    // A book's index is its level's index plus mainLevels: the jungle level is firstLevel + 1 and
    // its book firstLevel + 1 + mainLevels. Offsets run from 0 to 11, so levels and books keep
    // apart only while mainLevels is at least 12.
    add<levels::beach::BeachBook>(navigation::scene::firstLevel + navigation::mainLevels);
    add<levels::jungle::JungleScene>(navigation::scene::firstLevel + 1);
    add<levels::jungle::JungleBook>(navigation::scene::firstLevel + 1 + navigation::mainLevels);
    add<levels::grocery::GroceryScene>(navigation::scene::firstLevel + 2);
    add<levels::grocery::GroceryBook>(navigation::scene::firstLevel + 2 + navigation::mainLevels);
    add<levels::train::TrainScene>(navigation::scene::firstLevel + 3);
    add<levels::train::TrainBook>(navigation::scene::firstLevel + 3 + navigation::mainLevels);
    add<levels::snowman::SnowmanScene>(navigation::scene::firstLevel + 4);
    add<levels::snowman::SnowmanBook>(navigation::scene::firstLevel + 4 + navigation::mainLevels);
    add<levels::ocean::OceanScene>(navigation::scene::firstLevel + 5);
    add<levels::ocean::OceanBook>(navigation::scene::firstLevel + 5 + navigation::mainLevels);
    add<levels::yard::YardScene>(navigation::scene::firstLevel + 6);
    add<levels::yard::YardBook>(navigation::scene::firstLevel + 6 + navigation::mainLevels);
    add<levels::theme_park::ThemeParkScene>(navigation::scene::firstLevel + 7);
    add<levels::theme_park::ThemeParkBook>(navigation::scene::firstLevel + 7 + navigation::mainLevels);
    add<levels::river::RiverScene>(navigation::scene::firstLevel + 8);
    add<levels::river::RiverBook>(navigation::scene::firstLevel + 8 + navigation::mainLevels);
    add<levels::playground::PlaygroundScene>(navigation::scene::firstLevel + 9);
    add<levels::playground::PlaygroundBook>(navigation::scene::firstLevel + 9 + navigation::mainLevels);
    add<levels::city::CityScene>(navigation::scene::firstLevel + 10);
    add<levels::city::CityBook>(navigation::scene::firstLevel + 10 + navigation::mainLevels);
    // The highest offset in use. A further level would take 12 for both its lines, and mainLevels
    // would have to be at least 13.
    add<levels::bedroom::BedroomScene>(navigation::scene::firstLevel + 11);
    add<levels::bedroom::BedroomBook>(navigation::scene::firstLevel + 11 + navigation::mainLevels);
}

}  // namespace tam
