// The stand-in child: runs the real app with no display on the stepped clock
// and plays it through touches and keys.
//   autoplay level beach [--window WxH] [--language Swedish] [--seed N] [--shots DIR]
// Exits 0 only when the level completed, the progress file says so, every
// page of the book said its word and no picture or sound was missing.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/level_player.hpp"
#include "platform/offscreen.hpp"

namespace {

struct Size {
    int w = 1024;
    int h = 768;
};

Size parseSize(const std::string& text)
{
    Size s;
    if (std::sscanf(text.c_str(), "%dx%d", &s.w, &s.h) != 2) {  // NOLINT(cert-err34-c)
        return {};
    }
    return s;
}

int runLevel(const std::string& level, const Size& size, const std::string& language, std::uint64_t seed,
             const std::string& shots)
{
    using namespace tam;
    if (level != "beach") {
        std::fprintf(stderr, "no player for the level %s\n", level.c_str());
        return 2;
    }
    const auto docs = std::filesystem::temp_directory_path() / ("tam-autoplay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(docs);
    if (!language.empty()) {
        std::ofstream(docs / "tanmlang.txt") << '"' << language << '"';
    }
    platform::OffscreenPlatform platform(size.w, size.h, TAM_ASSET_DIR);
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
    CLI::App cli("Plays the app headless through touches and keys");
    cli.require_subcommand(1);
    auto* levelMode = cli.add_subcommand("level", "plays a level to its end and reads its book");
    std::string level;
    std::string window = "1024x768";
    std::string language;
    std::uint64_t seed = 1;
    std::string shots;
    levelMode->add_option("name", level, "the level")->required();
    levelMode->add_option("--window", window, "the window's pixels, WxH");
    levelMode->add_option("--language", language, "English or Swedish");
    levelMode->add_option("--seed", seed, "the random seed");
    levelMode->add_option("--shots", shots, "a folder for a picture of each step and page");
    CLI11_PARSE(cli, argc, argv);
    return runLevel(level, parseSize(window), language, seed, shots);
}
