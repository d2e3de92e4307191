#include "app.hpp"

#include "levels/beach/beach_book.hpp"
#include "levels/beach/beach_scene.hpp"
#include "misc/navSplash/nav_splash.hpp"

namespace tam {

App::App(engine::Engine& engine, AppFolders folders)
    : engine_(&engine),
      folders_(std::move(folders)),
      sounds_(engine),
      improvedTrans_(engine),
      common_(engine, sounds_, improvedTrans_),
      commonBook_(common_),
      store_(folders_.documents),
      navigation_(common_, store_)
{
    // Every launch begins with words and sounds on; the mode is not stored.
    sounds_.setSoundType(sound::SoundMode::both);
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

template <class SceneType>
void App::add(int index)
{
    const auto name = navigation::sceneName(index);
    if constexpr (std::is_constructible_v<SceneType, navigation::Navigation&, toolkit::CommonBook&>) {
        engine_->scenes().add(std::string(*name),
                              [this] { return std::make_unique<SceneType>(navigation_, commonBook_); });
    } else {
        engine_->scenes().add(std::string(*name), [this] { return std::make_unique<SceneType>(navigation_); });
    }
}

void App::registerScenes()
{
    engine_->scenes().add(std::string(*navigation::sceneName(navigation::scene::splash)),
                          [this] { return std::make_unique<misc::NavSplash>(navigation_, misc::PlaySplashVideo{}); });
    add<levels::beach::BeachScene>(1);
    add<levels::beach::BeachBook>(1 + navigation::mainLevels);
}

}  // namespace tam
