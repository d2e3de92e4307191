// autoplay: runs the real app headless on the stepped clock, drawing
// offscreen, and walks it through touches and keys alone.
//
//   autoplay menus --shots DIR [--window WxH] [--language Swedish]
//   autoplay level NAME [--window WxH] [--language Swedish] [--seed N] [--shots DIR] [--text-workers N]
//   autoplay level NAME --window WxH --plan FILE
//   autoplay monkey --level NAME|all --seed N --minutes M [--window WxH] [--shots DIR]
//   autoplay levels
//   autoplay find PATCH.ppm PICTURE.ppm [BEHIND.ppm] [--turns N]
//
// The menus' walk fails when a step is not reached; a level's play exits 0
// only when the level completed, the progress file says so, every page of
// its book said its word and no picture or sound was missing. With --plan it
// writes the mouse steps of a play for a real window of that size instead,
// with the headless pictures to compare with in looks/ beside it, and exits
// 0 when every drag placed its piece, the level completed and the play left
// through the exit dialog. find prints where in the picture the patch
// lies best (its top left corner) and how far it is from alike there, for
// the window play to follow a piece that moved; given the patch's moment
// without the piece, it compares the piece's own pixels alone; with
// --turns, the disc in the patch also turned, for a ball that rolled.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "app.hpp"
#include "autoplay/driver.hpp"
#include "autoplay/level_player.hpp"
#include "autoplay/monkey.hpp"
#include "engine/engine.hpp"
#include "platform/command_line.hpp"
#include "platform/http.hpp"
#include "platform/offscreen.hpp"
#include "platform/web_view.hpp"
#include "windowplay/find.hpp"
#include "windowplay/plan.hpp"

namespace {

using namespace tam;

struct Options {
    std::filesystem::path shots;
    std::filesystem::path plan;
    std::string window = "1024x768";
    std::string language = "English";
    std::string platform = "linux";
    std::string store = "google";
    std::string site;
    std::filesystem::path assets = TAM_ASSET_DIR;
    std::string level;
    std::filesystem::path patch;
    std::filesystem::path searched;
    int turns = 1;
    std::filesystem::path behind;
    int textThreads = 0;
    std::uint64_t seed = 1;
    double minutes = 2;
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

void printReport(const autoplay::LevelReport& report)
{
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
}

int runLevel(const Options& o)
{
    const auto* player = autoplay::levelPlayer(o.level);
    if (player == nullptr) {
        std::cerr << "autoplay: no player for the level " << o.level << '\n';
        return 2;
    }
    const auto size = platform::parseWindowSize(o.window);
    if (!size) {
        std::cerr << "autoplay: --window: '" << o.window << "' is not a size such as 1280x768\n";
        return 2;
    }
    platform::PrivateTempFolder docs("tam-autoplay");
    std::ofstream(docs.path() / "tanmlang.txt") << '"' << o.language << '"';
    std::error_code ec;
    std::filesystem::create_directories(docs.path() / "tmp", ec);
    platform::OffscreenPlatform screen(size->width, size->height, o.assets, 0, o.textThreads);
    auto options = screen.engineOptions();
    options.seed = o.seed;
    engine::Engine engine(options, screen.services());
    auto app = std::make_unique<App>(engine, AppFolders{.documents = docs.path(), .temporary = docs.path() / "tmp"});
    if (!o.plan.empty()) {
        // The headless pictures that the script compares the window with lie beside the plan.
        const auto looks = o.plan.parent_path() / "looks";
        std::filesystem::create_directories(looks, ec);
        const windowplay::Snapshot snapshot = [&](const std::string& name) {
            screen.drawFrame(engine);
            screen.renderer().saveScreenshot(looks / (name + ".png"));
        };
        const auto write = windowplay::planWriter(o.level);
        if (write == nullptr) {
            std::cerr << "autoplay: no window plan for the level '" << o.level << "'\n";
            return 2;
        }
        const auto planned = write(*app, o.plan, snapshot);
        std::printf("plan: %d lines, %d drags, %d missed, completed %d, left through the dialog %d%s%s\n",
                    planned.steps, planned.drags, planned.misses, planned.completed, planned.leftThroughDialog,
                    planned.note.empty() ? "" : "; ", planned.note.c_str());
        return planned.completed && planned.leftThroughDialog && planned.misses == 0 ? 0 : 1;
    }
    autoplay::LevelPlayOptions play{.seed = o.seed};
    if (!o.shots.empty()) {
        std::filesystem::create_directories(o.shots, ec);
        play.shot = [&](const std::string& name) {
            screen.drawFrame(engine);
            screen.renderer().saveScreenshot(o.shots / (name + ".png"));
        };
    }
    const auto report = player->play(*app, play);
    app.reset();
    printReport(report);
    return report.ok(player->pages) ? 0 : 1;
}

int runMonkey(const Options& o)
{
    const auto size = platform::parseWindowSize(o.window);
    if (!size) {
        std::cerr << "autoplay: --window: '" << o.window << "' is not a size such as 1280x768\n";
        return 2;
    }
    if (o.level != "all" && autoplay::levelPlayer(o.level) == nullptr) {
        std::cerr << "autoplay: no player for the level " << o.level << '\n';
        return 2;
    }
    platform::PrivateTempFolder docs("tam-monkey");
    platform::OffscreenPlatform platform(size->width, size->height, o.assets);
    auto options = platform.engineOptions();
    options.seed = o.seed;
    engine::Engine engine(options, platform.services());
    App app(engine, {.documents = docs.path(), .temporary = docs.path() / "tmp"});
    autoplay::MonkeyOptions monkey{.level = o.level, .seed = o.seed, .minutes = o.minutes};
    if (!o.shots.empty()) {
        std::filesystem::create_directories(o.shots);
        monkey.shot = [&](const std::string& name) {
            platform.drawFrame(engine);
            platform.renderer().saveScreenshot(o.shots / (name + ".png"));
        };
    }
    const auto report = autoplay::runMonkey(app, monkey);
    std::cout << report.summary();
    if (!report.ok()) {
        std::cout << "autoplay monkey: FAILED; repeat with --level " << o.level << " --seed " << o.seed << " --minutes "
                  << o.minutes << '\n';
        return 1;
    }
    return 0;
}

int runFind(const Options& o)
{
    const auto patch = windowplay::readPpm(o.patch);
    const auto searched = windowplay::readPpm(o.searched);
    if (!patch || !searched) {
        std::cerr << "autoplay: find: the pictures must be binary PPM files\n";
        return 2;
    }
    if (patch->width > searched->width || patch->height > searched->height) {
        std::cerr << "autoplay: find: the patch is larger than the picture searched\n";
        return 2;
    }
    std::optional<windowplay::Picture> behind;
    if (!o.behind.empty() && !(behind = windowplay::readPpm(o.behind))) {
        std::cerr << "autoplay: find: the picture of what lies behind must be a binary PPM file\n";
        return 2;
    }
    const windowplay::Found found = o.turns > 1 ? windowplay::findTurned(*patch, *searched, o.turns)
                                                : windowplay::findPatch(*patch, *searched, behind ? &*behind : nullptr);
    std::printf("%d %d %.4f\n", found.x, found.y, found.distance);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App cli("Walks the app through its screens by touches and keys.", "autoplay");
    cli.require_subcommand(1);
    Options o;
    CLI::App* menus = cli.add_subcommand("menus", "The menus: home, parental gate, parents' page, level picker");
    menus->add_option("--shots", o.shots, "Where the pictures go")->required();
    menus->add_option("--platform", o.platform, "The platform to report, NAME[:VERSION]");
    menus->add_option("--store", o.store, "The app store to report (default google)");
    menus->add_option("--site", o.site, "The maker's site (default none)");
    CLI::App* level = cli.add_subcommand("level", "Plays a level to its end and reads its book");
    level->add_option("name", o.level, "The level, by its name in the scene table")->required();
    level->add_option("--shots", o.shots, "A folder for a picture of each step and page");
    level->add_option("--seed", o.seed, "The random seed");
    level->add_option("--plan", o.plan, "Writes the mouse steps of a play for a real window instead");
    level->add_option("--text-workers", o.textThreads,
                      "1: a new scene's texts are rasterised on a thread, as in the app, and the change waits for "
                      "them in real time (default 0: at once)");
    CLI::App* monkey = cli.add_subcommand("monkey", "Random fingers, then the level's player must still finish");
    monkey->add_option("--level", o.level, "The level, or all for the whole app")->required();
    monkey->add_option("--seed", o.seed, "The random seed; the same seed repeats the run");
    monkey->add_option("--minutes", o.minutes, "Minutes of stepped time for the fingers");
    monkey->add_option("--shots", o.shots, "A folder for a picture now and then");
    CLI::App* levels = cli.add_subcommand("levels", "Lists the levels that have a player, a line each");
    CLI::App* find = cli.add_subcommand("find", "Where a patch lies in a picture: prints X Y DISTANCE");
    find->add_option("patch", o.patch, "The patch, a binary PPM")->required();
    find->add_option("picture", o.searched, "The picture searched, a binary PPM")->required();
    find->add_option("behind", o.behind, "The patch's moment without the piece: its own pixels alone count");
    find->add_option("--turns", o.turns, "Also turned, in this many even steps: for a round piece that rolled");
    for (CLI::App* mode : {menus, level, monkey}) {
        mode->add_option("--window", o.window, "The screen's size in pixels, WIDTHxHEIGHT (default 1024x768)");
        mode->add_option("--language", o.language, "The language chosen before: English or Swedish")
            ->check(CLI::IsMember({"English", "Swedish"}));
        mode->add_option("--assets", o.assets, "The folder of pictures and sounds");
    }
    CLI11_PARSE(cli, argc, argv);
    try {
        if (levels->parsed()) {
            for (const std::string_view name : autoplay::playableLevels()) {
                std::cout << name << '\n';
            }
            return 0;
        }
        if (monkey->parsed()) {
            return runMonkey(o);
        }
        if (find->parsed()) {
            return runFind(o);
        }
        return menus->parsed() ? runMenus(o) : runLevel(o);
    } catch (const std::exception& e) {
        std::cerr << "autoplay: " << e.what() << '\n';
        return 1;
    }
}
