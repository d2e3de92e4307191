// The app's entry: reads the command line, opens the window, wires the
// engine to the platform's services and runs the main loop.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>

#include "app.hpp"
#include "config.hpp"
#include "engine/engine.hpp"
#include "engine/frame_list.hpp"
#include "platform/command_line.hpp"
#include "platform/desktop_system.hpp"
#include "platform/heap.hpp"
#include "platform/http.hpp"
#include "platform/input.hpp"
#include "platform/measure.hpp"
#include "platform/sdl_audio.hpp"
#include "platform/sdl_image_decoder.hpp"
#include "platform/sdl_renderer.hpp"
#include "platform/sdl_text_shaper.hpp"
#include "platform/temp_folder.hpp"
#include "platform/video_decoder.hpp"
#include "platform/web_view.hpp"
#include "platform/window.hpp"

namespace {

using namespace tam;

void complain(const std::string& message)
{
    std::cerr << config::binaryName << ": " << message << '\n';
}

// Logic runs in its fixed frames; a frame is drawn and presented only when
// its picture differs from the one on screen, at most once a refresh. While
// nothing changes the loop sleeps until input or the next logic frame.
void mainLoop(platform::Window& window, platform::SdlRenderer& renderer, platform::InputPump& input,
              platform::DesktopSystem& system, engine::Engine& engine, platform::FirstPresentReport& firstPresent)
{
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    const double refreshMs = 1000.0 / window.refreshRate();
    Uint64 last = SDL_GetPerformanceCounter();
    engine::FramePacer pacer(renderer.viewport());
    while (input.pump() && !system.exitRequested()) {
        if (input.takeRepaint()) {
            pacer.lost();
        }
        if (engine.suspended()) {
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        const float between = engine.advance(static_cast<double>(start - last) / ticksPerMs);
        last = start;
        engine.draw(pacer.start(), between);
        if (!pacer.due()) {
            // The same picture: nothing to draw until input or the next
            // frame; or one held back as it moved by less than the pacer's
            // tolerance: drawn again at the next refresh.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs;
            const double wait = pacer.holding() ? refreshMs - spent : (1.0 - between) * engine::Clock::frameMs;
            SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(std::ceil(wait))));
            continue;
        }
        // Only the boxes where the picture changed are drawn again, into a
        // kept copy of the screen, many apart: snow falling over the whole
        // screen then costs the flakes' own boxes, not the screen between
        // them. The renderer draws them all at once, as their union, each
        // quad cut to the boxes it reaches into, so a box costs its pixels,
        // not its calls.
        constexpr std::size_t mostBoxes = 256;
        const std::vector<engine::Bounds> boxes = pacer.changedParts(mostBoxes);
        // The layers that stood still under what moves are drawn from a
        // picture of them, made again only when they change; only where the
        // boxes hold an eighth of the screen or more, so a small motion (the
        // home screen's arrow) costs no picture of the whole screen.
        const engine::Bounds screen = renderer.viewport();
        float area = 0;
        for (const engine::Bounds& box : boxes) {
            area += box.width() * box.height();
        }
        const bool large = area * 8 >= screen.width() * screen.height();
        bool clear = pacer.needsClear();
        const engine::FramePacer::Under under = pacer.under();
        std::size_t from = under.count;
        if (under.make && (!large || !renderer.beginUnder())) {
            pacer.dropUnder();
            from = 0;
        } else if (under.make) {
            pacer.drawUnder(renderer);
            renderer.endUnder();
        }
        if (renderer.beginKept(clear)) {
            renderer.keepBoxes(boxes, clear, from > 0);
            pacer.drawFrom(renderer, from);
            pacer.shown();
            renderer.presentKept();
        } else {
            pacer.present(renderer);
            renderer.present();
        }
        firstPresent.presented(renderer.quadsDrawn() > 0);
        // Where vsync is missing (a virtual display), do not outrun the display.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs;
        if (spent + 1 < refreshMs) {
            SDL_Delay(static_cast<Uint32>(refreshMs - spent));
        }
    }
}

// The splash's colour, which the window shows from the moment it opens.
constexpr SDL_Color splashWhite{.r = 255, .g = 255, .b = 255, .a = 255};

// The splash is white over the whole window. It is shown the moment the
// window opens, before the services that it does not need start behind it;
// the splash scene's own first frame then shows the same.
void showSplashWhite(platform::SdlRenderer& renderer, platform::FirstPresentReport& firstPresent)
{
    const engine::Bounds v = renderer.viewport();
    renderer.beginFrame();
    renderer.drawQuad(nullptr, engine::Blend::normal,
                      {.pos = {{{v.xMin, v.yMin}, {v.xMax, v.yMin}, {v.xMax, v.yMax}, {v.xMin, v.yMax}}}});
    renderer.present();
    firstPresent.presented(true);
}

int run(const platform::LaunchOptions& options, const AppFolders& folders)
{
    platform::FirstPresentReport firstPresent;  // for the start-up benchmark
    std::unique_ptr<platform::Window> window;
    try {
        window = std::make_unique<platform::Window>(platform::WindowOptions{.title = std::string(config::appName),
                                                                            .size = options.window,
                                                                            .contentWidth = config::contentWidth,
                                                                            .contentHeight = config::contentHeight,
                                                                            .background = splashWhite});
    } catch (const std::runtime_error& e) {
        complain(std::string("no display: ") + e.what());
        return 1;
    }
    // The window's own background already showed the splash's white.
    firstPresent.presented(window->showedBackground());
    const engine::ScreenMetrics& metrics = window->metrics();
    platform::SdlRenderer renderer(window->sdlRenderer(), metrics.windowWidth, metrics.windowHeight);
    showSplashWhite(renderer, firstPresent);
    window->dropBackground();
    renderer.showPartsWith(platform::SdlRenderer::softwareWindowPart());
    // The audio device is the slowest to open: it opens beside the rest.
    auto opening = std::async(std::launch::async, [] { return platform::openAudioDevice(); });
    platform::SdlImageDecoder images(window->sdlRenderer(), platform::SdlImageDecoder::defaultWorkers());
    platform::SdlTextShaper text(window->sdlRenderer(), metrics.scale(), options.assets, 1);
    platform::DesktopSystem system(options.system);
    platform::CurlHttpClient http(folders.temporary);
    platform::LiteWebViews web(
        {.renderer = window->sdlRenderer(), .screen = metrics, .http = &http, .localRoot = options.assets / "site"});
    platform::HelperVideoDecoder video(
        window->sdlRenderer(),
        platform::HelperVideoDecoder::findHelper(platform::Environment::current({}).exeDir, TAM_VIDEOPLAY));

    const auto audio = opening.get();
    engine::Engine engine(
        {.assets = options.assets, .screen = metrics, .seed = options.seed.value_or(std::random_device{}())},
        {.images = &images,
         .text = &text,
         .audio = audio.get(),
         .system = &system,
         .http = &http,
         .web = &web,
         .video = &video});
    engine.assetLog().sink = [](const std::string& message) { complain(message); };
    App app(engine, folders);
    app.start();
    platform::InputPump input(window->sdlRenderer(), engine);
    mainLoop(*window, renderer, input, system, engine, firstPresent);
    engine.systemEvent.emit(engine::SystemEvent::applicationExit);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::returnLargeBlocks();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const platform::AppIdentity identity{.name = std::string(config::appName),
                                         .version = std::string(config::version),
                                         .binary = std::string(config::binaryName)};
    const auto parsed = platform::parseCommandLine(args, identity, platform::Environment::current(TAM_ASSET_DIR));
    if (!parsed.options) {
        std::cout << parsed.output;
        if (!parsed.error.empty()) {
            std::cerr << parsed.error << '\n';
        }
        return parsed.exitCode;
    }
    const platform::LaunchOptions& options = *parsed.options;
    std::error_code ec;
    if (!std::filesystem::is_directory(options.assets, ec)) {
        complain("no assets folder at " + options.assets.string());
        return 1;
    }
    // What killed runs left in the temporary folder goes; a running copy's stays.
    const std::string tempPrefix = "tavoandmip";
    platform::PrivateTempFolder::removeStale(platform::PrivateTempFolder::systemBase(), tempPrefix);
    std::unique_ptr<platform::PrivateTempFolder> temporary;
    try {
        temporary = std::make_unique<platform::PrivateTempFolder>(tempPrefix);
    } catch (const std::runtime_error& e) {
        complain(e.what());
        return 1;
    }
    const AppFolders folders{
        .documents = options.dataDir, .temporary = temporary->path(), .site = {.base = options.site}};
    for (const auto& dir : {folders.documents, folders.temporary}) {
        std::filesystem::create_directories(dir, ec);
        if (!std::filesystem::is_directory(dir, ec)) {
            complain("cannot make the folder " + dir.string());
            return 1;
        }
    }
    return run(options, folders);
}
