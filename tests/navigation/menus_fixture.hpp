#pragma once
// The real app with its real menus on a headless engine, driven by touches
// and keys through the autoplay driver. The HTTP client is the headless one
// with canned pages unless a test gives another.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app.hpp"
#include "autoplay/driver.hpp"
#include "engine/engine.hpp"
#include "navigation/menus/nav_home.hpp"
#include "navigation/menus/nav_levels.hpp"
#include "navigation/menus/nav_more_apps.hpp"
#include "navigation/menus/nav_parents.hpp"

namespace tam::navigation::test {

inline constexpr const char* cannedSite = "https://maker.test";

// The app's own icon, as the maker's site serves it for the banner.
inline std::string iconBytes()
{
    std::ifstream in(std::filesystem::path(TAM_ASSET_DIR) / "site" / "more-apps" / "tavoandmip-icon.png",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The banner's information file: this app's icon and page for one store.
inline std::string appInfo(const std::string& store, const std::string& icon, const std::string& url)
{
    return R"({"other": {}, "tavoandmip": {")" + store + R"(": {"more_apps_icon": ")" + icon +
           R"(", "more_apps_url": ")" + url + R"("}}})";
}

// A site's more-apps folder under `root`: the information file and the icon.
inline void writeMoreApps(const std::filesystem::path& root, const std::string& info)
{
    std::filesystem::create_directories(root / "more-apps");
    std::ofstream(root / "more-apps" / "appinfo.txt") << info;
    std::ofstream(root / "more-apps" / "icon.png", std::ios::binary) << iconBytes();
}

struct MenusSetup {
    engine::SystemInfo system{.platform = "macos", .store = "apple"};
    engine::ScreenMetrics screen{};
    std::string site;
    engine::HttpClient* http = nullptr;  // null: the canned client
};

class MenusApp {
public:
    explicit MenusApp(const MenusSetup& setup = {}, std::filesystem::path documents = {})
        : docs(documents.empty() ? makeDocs() : std::move(documents)),
          system(setup.system),
          canned(docs / "tmp"),
          engine({.assets = TAM_ASSET_DIR, .screen = setup.screen},
                 {.system = &system, .http = setup.http != nullptr ? setup.http : &canned}),
          app(std::make_unique<App>(
              engine, AppFolders{.documents = docs, .temporary = docs / "tmp", .site = {.base = setup.site}})),
          drive(*app)
    {
    }
    ~MenusApp()
    {
        app.reset();
        if (removeDocs) {
            std::filesystem::remove_all(docs);
        }
    }
    MenusApp(const MenusApp&) = delete;
    MenusApp& operator=(const MenusApp&) = delete;
    MenusApp(MenusApp&&) = delete;
    MenusApp& operator=(MenusApp&&) = delete;

    static std::filesystem::path makeDocs()
    {
        static int serial = 0;
        auto dir = std::filesystem::temp_directory_path() /
                   ("tam-menus-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(dir / "tmp");
        return dir;
    }

    Navigation& nav() { return app->navigation(); }
    NavHome* home() { return drive.scene<NavHome>("navHome"); }
    NavParents* parents() { return drive.scene<NavParents>("navParents"); }
    NavLevels* picker() { return drive.scene<NavLevels>("navLevels"); }
    misc::ParentLock& gate() { return home()->gate(); }
    [[nodiscard]] const std::string& current() { return engine.scenes().current(); }

    // Launch, splash, and the home screen ready for touches.
    void launchToHome()
    {
        app->start();
        ASSERT_TRUE(drive.waitForScene("navHome", 8000));  // the splash plays its 3 s video
        ASSERT_TRUE(drive.waitFor([&] { return home()->enabled(); }, 1000));
    }
    // The gate of the for-parents button, open.
    void openGate()
    {
        drive.tap(home()->forParents());
        drive.wait(200);
        ASSERT_TRUE(gate().isOpen());
    }
    [[nodiscard]] int wrongDigit()
    {
        for (int d = 1; d <= 9; ++d) {
            if (d != gate().namedDigit() && gate().circleOf(d) != nullptr) {
                return d;
            }
        }
        return 0;
    }
    // The open gate passed: its named digit held just past the hold time.
    void passGate() { drive.hold(gate().circleOf(*gate().namedDigit()), misc::ParentLock::gateHoldTime + 50); }
    void toParents()
    {
        launchToHome();
        openGate();
        passGate();
        ASSERT_TRUE(drive.waitForScene("navParents"));
    }
    // The banner tapped and its gate passed: the more-apps page it opens,
    // or null when none came.
    NavMoreApps* throughBannerGate()
    {
        drive.tap(app->banner().banner());
        drive.wait(200);
        passGate();
        return drive.waitForScene("navMoreApps", 1000) ? drive.scene<NavMoreApps>("navMoreApps") : nullptr;
    }
    // The real HTTP client answers in real time, not on the stepped clock:
    // frames are stepped with a short sleep until the test holds. The
    // longest frame in ms, or none when the time ran out.
    std::optional<double> longestFrameUntil(const std::function<bool()>& test, double seconds)
    {
        using Clock = std::chrono::steady_clock;
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        double longest = 0;
        while (!test()) {
            if (Clock::now() > until) {
                return std::nullopt;
            }
            const auto start = Clock::now();
            engine.step();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return longest;
    }
    void tapOption(const std::string& id)
    {
        drive.tap(parents()->option(id)->tapArea.get());
        drive.wait(50);
    }
    void backButton() { drive.tap(nav().backButtonImage()); }
    [[nodiscard]] std::string storedLanguage() const
    {
        std::ifstream in(docs / "tanmlang.txt");
        std::string text;
        std::getline(in, text);
        return text;
    }

    std::filesystem::path docs;
    bool removeDocs = true;
    engine::RecordingSystem system;
    engine::OfflineHttpClient canned;
    engine::Engine engine;
    std::unique_ptr<App> app;
    autoplay::Driver drive;
};

class MenusTest : public ::testing::Test, public MenusApp {
protected:
    using MenusApp::MenusApp;
};

}  // namespace tam::navigation::test
