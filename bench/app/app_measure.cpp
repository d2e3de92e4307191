// app_measure: the app's figures that need the whole app.
//
//   app_measure window [--seconds S] [--window WxH] [--workers N] [--sound-workers N] [--text-workers N]
//                      [--level NAME] [--pictures]
//     The app's real window and services, wired as the app's entry wires
//     them, but for the splash's video: its helper plays in real time, and
//     the player runs the clock faster, so the video runs unseen. The
//     autoplay player plays the beach to its end and through the
//     celebration on the stepped clock (drawing a frame after each placed
//     piece); then the app's main loop runs for S seconds of real time on
//     the finished level. Prints the mean draw-and-present time, the peak
//     memory and the frame where the resident set was largest; with
//     --pictures, each picture the finished level holds and its file.
//   app_measure frames [--window WxH] [--seed N] [--workers N] [--sound-workers N] [--text-workers N]
//                      [--level NAME]
//     A whole autoplay run of a level (the beach by default), headless but
//     with the audio device, so sound loading counts. Prints the slowest
//     frames and where they were, and every frame over 20 ms of the app
//     thread's processor time.
// --workers: the picture decoding threads (0: every picture is decoded on
// the app's thread when asked for; default as the app chooses).
// --sound-workers: the sound decoding threads (0: every sound is decoded
// whole on the app's thread as it is loaded; default as the app has it).
// --text-workers: 1 rasterises a new scene's texts on a thread of their own,
// as the app does; 0 rasterises every text on the app's thread as it is made.
#include "app_measure.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/level_player.hpp"
#include "engine/engine.hpp"
#include "metered.hpp"
#include "platform/command_line.hpp"
#include "platform/desktop_system.hpp"
#include "platform/heap.hpp"
#include "platform/http.hpp"
#include "platform/input.hpp"
#include "platform/measure.hpp"
#include "platform/offscreen.hpp"
#include "platform/sdl_audio.hpp"
#include "platform/sdl_image_decoder.hpp"
#include "platform/sdl_renderer.hpp"
#include "platform/sdl_text_shaper.hpp"
#include "platform/sdl_texture.hpp"
#include "platform/web_view.hpp"
#include "platform/window.hpp"

namespace tam::measure {

namespace {

// A returning child's documents: the language was chosen before.
class Documents {
public:
    Documents() : path_(std::filesystem::temp_directory_path() / ("tam-measure-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path_ / "tmp");
        std::ofstream(path_ / "tanmlang.txt") << "\"English\"";
    }
    Documents(const Documents&) = delete;
    Documents& operator=(const Documents&) = delete;
    Documents(Documents&&) = delete;
    Documents& operator=(Documents&&) = delete;
    ~Documents() { std::filesystem::remove_all(path_); }
    [[nodiscard]] AppFolders folders() const { return {.documents = path_, .temporary = path_ / "tmp"}; }

private:
    std::filesystem::path path_;
};

void printReport(const autoplay::LevelReport& r)
{
    std::printf("level completed: %d (%d steps placed)\n", r.completed, r.steps);
    for (const auto& n : r.notes) {
        std::printf("note: %s\n", n.c_str());
    }
}

}  // namespace

struct Run {
    platform::WindowSize size;
    int workers = 0;
    int soundWorkers = platform::SoundDecoding{}.threads;
    int textThreads = 1;
    const autoplay::LevelPlayer* player = nullptr;
    std::string level;
    bool listPictures = false;  // every picture the finished level holds, by file
};

// The frame whose resident set was largest, sampled after every frame.
class ResidentPeak {
public:
    void sample(const engine::Scenes& scenes, const MeteredImages& images, double now)
    {
        const long kib = platform::statusKiB("VmRSS");
        if (kib > kib_) {
            kib_ = kib;
            at_ = now;
            where_ = scenes.current() + (scenes.warming() ? " (loading the next)" : "") +
                     (scenes.changing() && !scenes.warming() ? " (changing)" : "");
            held_ = images.held();
            scenes_ = scenes.count();
        }
    }
    void print() const
    {
        std::printf(
            "largest resident set: %ld KiB at %.0f ms of play, in %s, %zu scenes alive, %d pictures held "
            "(%.1f MiB of pixels, %.1f MiB stored)\n",
            kib_, at_, where_.c_str(), scenes_, held_.pictures, held_.mib, held_.storedMib);
    }

private:
    long kib_ = 0;
    double at_ = 0;
    std::string where_;
    MeteredImages::Held held_;
    std::size_t scenes_ = 0;
};

int window(const Run& run, double seconds)
{
    const platform::WindowSize& size = run.size;
    const Documents docs;
    platform::Window window({.title = "Tavo and Mip", .size = size});
    const engine::ScreenMetrics& metrics = window.metrics();
    platform::SdlRenderer renderer(window.sdlRenderer(), metrics.windowWidth, metrics.windowHeight);
    platform::SdlImageDecoder images(window.sdlRenderer(), run.workers);
    platform::SdlTextShaper text(window.sdlRenderer(), metrics.scale(), TAM_ASSET_DIR, run.textThreads);
    const auto audio = platform::openAudioDevice({}, {.threads = run.soundWorkers});
    platform::DesktopSystem system({.platform = "linux", .store = "none"});
    platform::CurlHttpClient http(docs.folders().temporary);
    platform::LiteWebViews web({.renderer = window.sdlRenderer(),
                                .screen = metrics,
                                .http = &http,
                                .localRoot = std::filesystem::path(TAM_ASSET_DIR) / "site"});
    // Pictures keep only their visible box on the GPU.
    MeteredImages meteredImages(images, [](const engine::Texture& t) {
        const auto* own = dynamic_cast<const platform::SdlTexture*>(&t);
        const SDL_Rect whole{0, 0, t.pixelWidth(), t.pixelHeight()};
        const SDL_Rect& kept = own != nullptr ? own->stored() : whole;
        return static_cast<double>(kept.w) * static_cast<double>(kept.h);
    });
    MeteredAudio meteredAudio(*audio);
    engine::Engine engine({.assets = TAM_ASSET_DIR, .screen = metrics}, {.images = &meteredImages,
                                                                         .text = &text,
                                                                         .audio = &meteredAudio,
                                                                         .system = &system,
                                                                         .http = &http,
                                                                         .web = &web});
    const long beforeApp = platform::statusKiB("VmRSS");
    App app(engine, docs.folders());
    const auto drawOne = [&] {
        renderer.beginFrame();
        engine.draw(renderer);
        renderer.present();
    };
    ResidentPeak resident;
    const engine::Connection sampling =
        engine.frameEvent.connect([&](double now) { resident.sample(engine.scenes(), meteredImages, now); });
    const auto report =
        run.player->play(app, {.shot = [&](const std::string&) { drawOne(); }, .stopAtFinishedLevel = true});
    printReport(report);
    resident.print();
    if (!report.completed) {
        return 1;
    }
    // The whole run's peak includes the change into the level, when the
    // picker and the level are both alive; the finished level's is its own.
    const long runPeak = platform::peakResidentKiB();
    const bool ownPeak = platform::restartResidentPeak();
    // The app's main loop, timed.
    platform::InputPump input(window.sdlRenderer(), engine);
    const FrameClock clock;
    const double refreshMs = 1000.0 / window.refreshRate();
    double last = clock.ms();
    const double end = last + seconds * 1000;
    FrameStats drawn;
    CoverageRenderer coverage(renderer);
    int drawCalls = 0;
    int quads = 0;
    double screens = 0;
    while (input.pump() && clock.ms() < end) {
        const double start = clock.ms();
        const float between = engine.advance(start - last);
        last = start;
        const double drawStart = clock.ms();
        renderer.beginFrame();
        engine.draw(coverage, between);
        renderer.flush();
        drawCalls = renderer.drawCalls();
        quads = coverage.quads();
        screens = coverage.takeScreens();
        renderer.present();
        drawn.add(clock.ms() - drawStart, 0, engine.scenes().current());
        const double spent = clock.ms() - start;
        if (spent + 1 < refreshMs) {
            SDL_Delay(static_cast<Uint32>(refreshMs - spent));
        }
    }
    std::printf(
        "scene: %s\nframes: %d\ndraw+present: %.3f ms (worst %.3f)\nquads: %d in %d draw calls, covering %.1f "
        "screens\n",
        engine.scenes().current().c_str(), drawn.count(), drawn.meanMs(), drawn.worst().ms, quads, drawCalls, screens);
    const long levelPeak = platform::peakResidentKiB();
    std::printf("peak memory: %ld KiB\n", std::max(runPeak, levelPeak));
    if (ownPeak) {
        std::printf("peak memory in the finished level: %ld KiB\n", levelPeak);
    }
    std::printf("resident now: %ld KiB\nresident before the app: %ld KiB\n", platform::statusKiB("VmRSS"), beforeApp);
    if (run.listPictures) {
        const std::filesystem::path root(TAM_ASSET_DIR);
        for (const auto& p : meteredImages.pictures()) {
            std::printf("picture: %7.0f KiB stored, %4dx%-4d %s\n", p.storedKiB, p.width, p.height,
                        p.file.lexically_relative(root).string().c_str());
        }
    }
    const auto held = meteredImages.held();
    std::printf("pictures held: %d, %.1f MiB of pixels, %.1f MiB stored\nsounds held decoded: %d, %.1f s\n",
                held.pictures, held.mib, held.storedMib, meteredAudio.sounds(), meteredAudio.seconds());
    return 0;
}

int frames(const Run& run, std::uint64_t seed)
{
    const Documents docs;
    platform::OffscreenPlatform screen(run.size.width, run.size.height, TAM_ASSET_DIR, run.workers, run.textThreads);
    const auto audio = platform::openAudioDevice({}, {.threads = run.soundWorkers});
    engine::Services services = screen.services();
    MeteredImages pictures(*services.images);
    MeteredAudio sounds(*audio);
    MeteredText text(*services.text);
    services.images = &pictures;
    services.audio = &sounds;
    services.text = &text;
    auto options = screen.engineOptions();
    options.seed = seed;
    engine::Engine engine(options, services);
    auto app = std::make_unique<App>(engine, docs.folders());
    // Each frame's work is the time between two frame events: the frame's
    // own work and the player's look-ups before it, so the figure errs high.
    FrameStats stats;
    const FrameClock clock;
    double last = clock.ms();
    double lastCpu = FrameClock::cpuMs();
    const engine::Connection timing = engine.frameEvent.connect([&](double now) {
        const double t = clock.ms();
        const double cpu = FrameClock::cpuMs();
        const auto& scenes = engine.scenes();
        char parts[160];
        const MeteredAudio::Parts heard = sounds.takeParts();
        std::snprintf(parts, sizeof parts,
                      ": pictures %.1f ms, text %.1f ms, sounds %.1f ms (load %.1f, start %.1f, update %.1f)",
                      pictures.takeMs(), text.takeMs(), heard.total(), heard.load, heard.start, heard.update);
        const std::string dearest = pictures.takeDearest();
        stats.add(t - last, cpu - lastCpu,
                  scenes.current() +
                      (scenes.warming()    ? " (loading the next)"
                       : scenes.changing() ? " (changing)"
                                           : "") +
                      parts + (dearest.empty() ? "" : "; the dearest picture " + dearest),
                  now);
        last = t;
        lastCpu = cpu;
    });
    const auto report = run.player->play(*app, {.seed = seed});
    printReport(report);
    std::printf("frames: %d, mean %.3f ms, over 50 ms: %d\n", stats.count(), stats.meanMs(), stats.overFiftyMs());
    for (const FrameStats::Frame& f : stats.slowest(5)) {
        std::printf("slow frame: %.2f ms (processor %.2f ms) at %.0f ms of play, in %s\n", f.ms, f.cpuMs, f.at,
                    f.where.c_str());
    }
    for (const FrameStats::Frame& f : stats.heavy()) {
        std::printf("heavy frame: %.2f ms (processor %.2f ms) at %.0f ms of play, in %s\n", f.ms, f.cpuMs, f.at,
                    f.where.c_str());
    }
    return report.ok(run.player->pages) ? 0 : 1;
}

}  // namespace tam::measure

int main(int argc, char** argv)
{
    tam::platform::returnLargeBlocks();  // as the app does
    CLI::App cli("Measures the app's frames and memory.", "app_measure");
    cli.require_subcommand(1);
    std::string size = "1280x768";
    double seconds = 4;
    std::uint64_t seed = 1;
    tam::measure::Run run{.workers = tam::platform::SdlImageDecoder::defaultWorkers(), .level = "beach"};
    CLI::App* windowMode = cli.add_subcommand("window", "A finished level in the real window");
    windowMode->add_option("--seconds", seconds, "How long to draw the finished level (default 4)");
    windowMode->add_option("--window", size, "The window's size (default 1280x768)");
    windowMode->add_flag("--pictures", run.listPictures, "List each picture the finished level holds, largest first");
    CLI::App* framesMode = cli.add_subcommand("frames", "The slowest frames of a whole autoplay run of a level");
    framesMode->add_option("--window", size, "The screen's size (default 1280x768)");
    framesMode->add_option("--seed", seed, "The random seed (default 1)");
    for (CLI::App* mode : {windowMode, framesMode}) {
        mode->add_option("--workers", run.workers, "Picture decoding threads (0: none)")->capture_default_str();
        mode->add_option("--sound-workers", run.soundWorkers, "Sound decoding threads (0: none)")
            ->capture_default_str();
        mode->add_option("--text-workers", run.textThreads, "Text rasterising threads (0 or 1; 0: none)")
            ->capture_default_str();
        mode->add_option("--level", run.level, "The level to play (default beach)");
    }
    CLI11_PARSE(cli, argc, argv);
    const auto parsed = tam::platform::parseWindowSize(size);
    if (!parsed) {
        std::cerr << "app_measure: '" << size << "' is not a size such as 1280x768\n";
        return 2;
    }
    run.size = *parsed;
    run.player = tam::autoplay::levelPlayer(run.level);
    if (run.player == nullptr) {
        std::cerr << "app_measure: no player for the level '" << run.level << "'\n";
        return 2;
    }
    try {
        return windowMode->parsed() ? tam::measure::window(run, seconds) : tam::measure::frames(run, seed);
    } catch (const std::exception& e) {
        std::cerr << "app_measure: " << e.what() << '\n';
        return 1;
    }
}
