#pragma once
// A real App on a headless engine with a temporary documents folder, and
// stand-ins for the menus and one level, registered here and not in the app.
// Each stand-in has buttons that call the route a real screen would call;
// the tests reach them only by touches and keys.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app.hpp"
#include "engine/engine.hpp"
#include "navigation/shell_scene.hpp"

namespace tam::navigation::test {

using engine::Engine;
using engine::Phase;

struct Button {
    float x;
    float y;
    std::function<void(Navigation&, engine::Group& view)> action;
};

// How often each stand-in was created and destroyed.
using Lives = std::map<std::string, std::pair<int, int>>;

class StandIn : public ShellScene {
public:
    StandIn(Navigation& nav, std::string name, std::vector<Button> buttons, Lives& lives)
        : ShellScene(nav, name), name_(std::move(name)), buttons_(std::move(buttons)), lives_(&lives)
    {
    }
    engine::Group* endGroup = nullptr;

protected:
    void sceneCreate() override
    {
        ++(*lives_)[name_].first;
        for (const Button& b : buttons_) {
            auto& rect = view().add<engine::Rect>(60.0F, 60.0F);
            rect.setPosition(b.x, b.y);
            rect.onTouch = [this, action = b.action](const engine::TouchEvent& e) {
                if (e.phase == engine::TouchPhase::began) {
                    action(nav(), view());
                }
                return true;
            };
        }
    }
    void sceneDestroy() override { ++(*lives_)[name_].second; }

private:
    std::string name_;
    std::vector<Button> buttons_;
    Lives* lives_;
};

// Where the stand-ins keep their buttons.
inline constexpr engine::Vec2 buttonA{300, 300};
inline constexpr engine::Vec2 buttonB{500, 300};
inline constexpr engine::Vec2 buttonC{400, 400};

// Everything public, so a table of cases can build one app per case.
class ShellApp {
public:
    explicit ShellApp(engine::SystemInfo info = {.platform = "macos"}, engine::ScreenMetrics screen = {})
        : docs(makeDocs()),
          system(std::move(info)),
          engine({.assets = TAM_ASSET_DIR, .screen = screen}, {.system = &system}),
          app(std::make_unique<App>(engine, AppFolders{.documents = docs, .temporary = docs / "tmp"}))
    {
    }
    ~ShellApp()
    {
        app.reset();
        std::filesystem::remove_all(docs);
    }
    ShellApp(const ShellApp&) = delete;
    ShellApp& operator=(const ShellApp&) = delete;
    ShellApp(ShellApp&&) = delete;
    ShellApp& operator=(ShellApp&&) = delete;

    static std::filesystem::path makeDocs()
    {
        static int serial = 0;
        auto dir = std::filesystem::temp_directory_path() /
                   ("tam-shell-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(dir);
        return dir;
    }

    Navigation& nav() { return app->navigation(); }

    void addStandIn(const std::string& name, std::vector<Button> buttons = {})
    {
        engine.scenes().add(name,
                            [this, name, buttons] { return std::make_unique<StandIn>(nav(), name, buttons, lives); });
    }

    // The menus as the real ones route, and the first level with its book.
    void addMenusAndBeach()
    {
        addStandIn("navHome", {{buttonA.x, buttonA.y,
                                [](Navigation& n, engine::Group&) {
                                    n.enableBackButton(false);
                                    n.onPlay();
                                }},
                               {buttonB.x, buttonB.y, [](Navigation& n, engine::Group&) { n.onGoToParents(); }},
                               {buttonC.x, buttonC.y, [](Navigation& n, engine::Group&) { n.onMoreApps(); }}});
        addStandIn("navLevels", {{buttonA.x, buttonA.y, [](Navigation& n, engine::Group&) {
                                      n.enableBackButton(false);
                                      n.onChooseLevel(1);
                                  }}});
        addStandIn("navExitLevel", {{buttonA.x, buttonA.y,
                                     [](Navigation& n, engine::Group&) {
                                         n.enableBackButton(false);
                                         n.onExitLevel();
                                     }},
                                    {buttonB.x, buttonB.y, [](Navigation& n, engine::Group&) {
                                         n.enableBackButton(false);
                                         n.onResumeLevel();
                                     }}});
        addStandIn("navParents");
        addStandIn("navMoreApps");
        addStandIn("beachBook");
        engine.scenes().add("beach", [this] {
            auto level = std::make_unique<StandIn>(
                nav(), "beach",
                std::vector<Button>{
                    {buttonA.x, buttonA.y, [this](Navigation& n, engine::Group& view) { complete(n, view); }}},
                lives);
            return level;
        });
    }

    // A level's goal: six fresh figures and the empty end-animation group.
    void complete(Navigation& n, engine::Group& view)
    {
        if (endGroup == nullptr || endGroup->isRemoved()) {
            endGroup = &view.add<engine::Group>();
        }
        CompletionItems items;
        for (int i = 0; i < photos; ++i) {
            items.push_back({.figure = engine.newRect(40, 40), .placement = {}});
        }
        n.levelCompleted(items, *endGroup);
    }

    void run(double ms) { engine.run(ms); }
    void tap(engine::Vec2 at)
    {
        engine.touch(engine::TouchPhase::began, 1, at);
        engine.step();
        engine.touch(engine::TouchPhase::ended, 1, at);
        engine.step();
    }
    void back()
    {
        engine.key(engine::Key::back);
        engine.step();
    }
    [[nodiscard]] bool alive(const std::string& name) { return engine.scenes().get(name) != nullptr; }
    [[nodiscard]] const std::string& current() { return engine.scenes().current(); }

    // From launch to the home screen shown, on the desktop path.
    void launchToHome()
    {
        app->start();
        run(100);
        run(splashTime);
        run(600);
        ASSERT_EQ(current(), "navHome");
    }
    static constexpr double splashTime = 1700;
    static constexpr double change = 600;  // a change of scene and a little more

    void toPicker()
    {
        launchToHome();
        tap(buttonA);
        run(change);
        ASSERT_EQ(current(), "navLevels");
    }
    void toBeach()
    {
        toPicker();
        tap(buttonA);
        run(change);
        ASSERT_EQ(current(), "beach");
    }
    // The level completed and its celebration over, then the book button.
    void toBook()
    {
        toBeach();
        tap(buttonA);
        run(12000);
        BookButton& book = *nav().bookButton();
        ASSERT_FLOAT_EQ(book.group().alpha, 1);
        tap({book.leftX(), book.y()});
        run(BookButton::slideMs + change);
        ASSERT_EQ(current(), "beachBook");
    }

    std::filesystem::path docs;
    engine::RecordingSystem system;
    Engine engine;
    std::unique_ptr<App> app;
    Lives lives;
    engine::Group* endGroup = nullptr;
    int photos = 6;
};

}  // namespace tam::navigation::test

namespace tam::navigation::test {

class ShellTest : public ::testing::Test, public ShellApp {
protected:
    using ShellApp::ShellApp;
};

}  // namespace tam::navigation::test
