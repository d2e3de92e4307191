#include "platform/window.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/window_background.hpp"

namespace tam::platform {

namespace {

// A software GL (Mesa's llvmpipe) rasterises on as many threads as there are
// cores, and past a few each thread it adds draws the same pixels for more
// processor time: the ocean in play at 1280x768 took 91% of a core on two
// threads, about 100% on six and 122% on fifteen. A whole screen that moves
// (the city's ride) must still be drawn within a refresh, which at 1280x768
// took 16.9 ms a frame on four threads and 13.6 on six. So one thread for
// each 160 000 of the window's pixels, at least two and at most the cores
// (docs/performance.md, "Rasterised on fewer threads"). Asked for before the
// first window opens, as the GL library starts with it; a value already set
// is kept.
void rasterThreadsFor(int width, int height)
{
    static const bool once = [width, height] {
        constexpr long pixelsPerThread = 160'000;
        const long wanted = static_cast<long>(width) * height / pixelsPerThread;
        const long threads = std::min(std::max(wanted, 2L), static_cast<long>(std::max(SDL_GetCPUCount(), 1)));
        return SDL_setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0) == 0;
    }();
    (void)once;
}

}  // namespace

SdlLibraries::SdlLibraries()
{
    // Fingers are handled as fingers; the mouse is one more finger of ours.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Without a display SDL would fall back to drawing nowhere; that is
    // only wanted when asked for by name (tests, headless runs).
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool named = asked != nullptr && *asked != 0;
    if (!named && SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
        throw std::runtime_error("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(SDL_GetError());
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (!named && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("only the " + driver + " video driver is available");
    }
}

SdlLibraries::~SdlLibraries()
{
    // Counted: whoever else started SDL keeps it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Window::Window(const WindowOptions& options)
{
    // Made hidden and shown once its background is set, before the renderer:
    // the window is on screen in its colour while the GL context, its
    // shaders and the first frame are still being made.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    int w = 0;
    int h = 0;
    if (options.size) {
        w = options.size->width;
        h = options.size->height;
        flags |= SDL_WINDOW_RESIZABLE;
    } else {
        // Made at the desktop's size, so the first measure is the real one
        // and not the size before the window manager acts.
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            w = desktop.w;
            h = desktop.h;
        }
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    rasterThreadsFor(w, h);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // Flat quads in their order need no depth buffer, and a software GL
    // keeps one the window's size (3.75 MiB at 1280x768) for nothing.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window_ == nullptr) {
        throw std::runtime_error(SDL_GetError());
    }
    if (!options.hidden) {
        showedBackground_ = options.background && setWindowBackground(window_, *options.background);
        SDL_ShowWindow(window_);
    }
    const Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (options.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0U);
    renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    if (renderer_ == nullptr) {
        // No desktop OpenGL: any accelerated renderer with custom blending will do.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
        renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    }
    if (renderer_ == nullptr) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error(why);
    }
    int pw = 0;
    int ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    metrics_ = {.contentWidth = options.contentWidth,
                .contentHeight = options.contentHeight,
                .windowWidth = pw,
                .windowHeight = ph};
    // From here on the renderer draws in the pixels measured now; SDL
    // letterboxes them into whatever size the window takes later.
    SDL_RenderSetLogicalSize(renderer_, pw, ph);
}

Window::~Window()
{
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void Window::dropBackground()
{
    if (showedBackground_) {
        setWindowBackground(window_, std::nullopt);
    }
}

int Window::refreshRate() const
{
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

}  // namespace tam::platform
