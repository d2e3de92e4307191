// autoplay: runs the real app headless on the stepped clock, drawing
// offscreen, and walks it through touches and keys alone, saving a picture
// of every step. It fails when a step is not reached or an asset is missing.
//
//   autoplay menus --shots DIR [--window WxH] [--language Swedish]
//   autoplay level beach [--window WxH] [--language Swedish] [--seed N] [--shots DIR]
// A level run exits 0 only when the level completed, the progress file says
// so, every page of the book said its word and nothing was missing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/driver.hpp"
#include "autoplay/level_player.hpp"
#include "engine/engine.hpp"
#include "platform/command_line.hpp"
#include "platform/http.hpp"
#include "platform/offscreen.hpp"
#include "platform/web_view.hpp"

namespace {

using namespace tam;

struct Options {
    std::filesystem::path shots;
    std::string window = "1024x768";
    std::string language = "English";
    std::string platform = "linux";
    std::string store = "google";
    std::string site;
    std::filesystem::path assets = TAM_ASSET_DIR;
};

int runMenus(const Options& o)
{
    const auto size = platform::parseWindowSize(o.window);
    if (!size) {
        std::cerr << "autoplay: --window: '" << o.window << "' is not a size such as 1280x768\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(o.shots, ec);
    platform::PrivateTempFolder docs("tam-autoplay");
    // A device on which the language was chosen before.
    std::ofstream(docs.path() / "tanmlang.txt") << '"' << o.language << '"';
    std::filesystem::create_directories(docs.path() / "tmp", ec);

    platform::OffscreenPlatform screen(size->width, size->height, o.assets);
    const auto colon = o.platform.find(':');
    engine::RecordingSystem system({.platform = o.platform.substr(0, colon),
                                    .platformVersion = colon == std::string::npos ? "" : o.platform.substr(colon + 1),
                                    .store = o.store});
    platform::CurlHttpClient http(docs.path() / "tmp");
    platform::LiteWebViews web({.renderer = screen.window().sdlRenderer(),
                                .screen = screen.metrics(),
                                .http = &http,
                                .localRoot = o.assets / "site"});
    engine::Services services = screen.services();
    services.system = &system;
    services.http = &http;
    services.web = &web;
    engine::Engine engine(screen.engineOptions(), services);
    engine.assetLog().sink = [](const std::string& message) { std::cerr << "autoplay: " << message << '\n'; };
    App app(engine, {.documents = docs.path(), .temporary = docs.path() / "tmp", .site = {.base = o.site}});

    autoplay::Driver driver(app, [&](const std::string& name) {
        // A page painted in the last frame reaches the screen's target at
        // the second draw; draw twice, as a display would.
        for (int i = 0; i < 2; ++i) {
            screen.renderer().beginFrame();
            engine.draw(screen.renderer());
            screen.renderer().present();
        }
        screen.renderer().beginFrame();
        engine.draw(screen.renderer());
        return screen.renderer().saveScreenshot(o.shots / (name + ".png"));
    });
    const bool walked = autoplay::walkMenus(driver);
    for (const std::string& f : driver.failures()) {
        std::cerr << "autoplay: not reached: " << f << '\n';
    }
    const auto& missing = engine.assetLog().problems();
    std::cout << "autoplay menus: " << driver.steps() << " steps, " << driver.failures().size() << " not reached, "
              << missing.size() << " asset problems\n";
    return walked && missing.empty() ? 0 : 1;
}

int runLevel(const std::string& level, const platform::WindowSize& size, const std::string& language,
             std::uint64_t seed, const std::string& shots)
{
    if (level != "beach") {
        std::fprintf(stderr, "no player for the level %s\n", level.c_str());
        return 2;
    }
    const auto docs = std::filesystem::temp_directory_path() / ("tam-autoplay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(docs);
    if (!language.empty()) {
        std::ofstream(docs / "tanmlang.txt") << '"' << language << '"';
    }
    platform::OffscreenPlatform platform(size.width, size.height, TAM_ASSET_DIR);
    auto options = platform.engineOptions();
    options.seed = seed;
    engine::Engine engine(options, platform.services());
    auto app = std::make_unique<App>(engine, AppFolders{.documents = docs, .temporary = docs / "tmp"});
    autoplay::addMissingMenus(*app);
    autoplay::LevelPlayOptions play{.seed = seed};
    if (!shots.empty()) {
        std::filesystem::create_directories(shots);
        play.shot = [&](const std::string& name) {
            platform.drawFrame(engine);
            platform.renderer().saveScreenshot(std::filesystem::path(shots) / (name + ".png"));
        };
    }
    const auto report = autoplay::playBeach(*app, play);
    app.reset();
    std::filesystem::remove_all(docs);
    std::printf("reached level: %d\ncompleted: %d (%d steps placed)\nprogress saved: %d\n", report.reachedLevel,
                report.completed, report.steps, report.progressSaved);
    std::printf("pages seen: %d, said their words: %d\nleft through the dialog: %d\n", report.pagesSeen,
                report.pagesSaid, report.leftThroughDialog);
    for (const auto& m : report.missingAssets) {
        std::printf("missing: %s\n", m.c_str());
    }
    for (const auto& n : report.notes) {
        std::printf("note: %s\n", n.c_str());
    }
    return report.ok(9) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App cli("Walks the app through its screens by touches and keys, with a picture of every step.", "autoplay");
    cli.require_subcommand(1);
    Options o;
    CLI::App* menus = cli.add_subcommand("menus", "The menus: home, parental gate, parents' page, level picker");
    menus->add_option("--shots", o.shots, "Where the pictures go")->required();
    menus->add_option("--window", o.window, "The screen's size in pixels, WIDTHxHEIGHT (default 1024x768)");
    menus->add_option("--language", o.language, "The language chosen before: English or Swedish");
    menus->add_option("--platform", o.platform, "The platform to report, NAME[:VERSION]");
    menus->add_option("--store", o.store, "The app store to report (default google)");
    menus->add_option("--site", o.site, "The maker's site (default none)");
    menus->add_option("--assets", o.assets, "The folder of pictures and sounds");
    CLI::App* levelMode = cli.add_subcommand("level", "Plays a level to its end and reads its book");
    std::string level;
    std::string levelLanguage;
    std::uint64_t seed = 1;
    std::string levelShots;
    levelMode->add_option("name", level, "The level")->required();
    levelMode->add_option("--window", o.window, "The screen's size in pixels, WIDTHxHEIGHT (default 1024x768)");
    levelMode->add_option("--language", levelLanguage, "English or Swedish");
    levelMode->add_option("--seed", seed, "The random seed");
    levelMode->add_option("--shots", levelShots, "A folder for a picture of each step and page");
    CLI11_PARSE(cli, argc, argv);
    try {
        if (levelMode->parsed()) {
            const auto size = platform::parseWindowSize(o.window);
            if (!size) {
                std::cerr << "autoplay: --window: '" << o.window << "' is not a size such as 1280x768\n";
                return 2;
            }
            return runLevel(level, *size, levelLanguage, seed, levelShots);
        }
        return runMenus(o);
    } catch (const std::exception& e) {
        std::cerr << "autoplay: " << e.what() << '\n';
        return 1;
    }
}
