#pragma once
// The app's window and its accelerated renderer. The screen is measured once,
// when the window opens: a window resized later shows that same area,
// letterboxed, so the layout the scenes made never changes under them.

#include <optional>
#include <string>

#include <SDL.h>

#include "engine/screen.hpp"

namespace tam::platform {

struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

struct WindowOptions {
    std::string title;
    std::optional<WindowSize> size;  // none: full screen on the desktop
    bool vsync = true;
    bool hidden = false;
    float contentWidth = 800;
    float contentHeight = 480;
    // Where the windowing system keeps a window's own background (X11), the
    // window is shown in this colour the moment it maps, before the renderer
    // and its GL context exist.
    std::optional<SDL_Color> background;
};

// SDL's video and events, started for as long as this lives. SDL_image and
// SDL_ttf start as they are first used (platform/lazy_libraries.cpp).
class SdlLibraries {
public:
    SdlLibraries();  // throws std::runtime_error without a display
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    SdlLibraries(SdlLibraries&&) = delete;
    SdlLibraries& operator=(SdlLibraries&&) = delete;
    ~SdlLibraries();
};

class Window {
public:
    // Throws std::runtime_error, with SDL's reason, when no window can open.
    explicit Window(const WindowOptions& options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    Window(Window&&) = delete;
    Window& operator=(Window&&) = delete;
    ~Window();

    [[nodiscard]] SDL_Window* sdlWindow() const { return window_; }
    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The screen as measured when the window opened.
    [[nodiscard]] const engine::ScreenMetrics& metrics() const { return metrics_; }
    // The display's refresh rate in Hz (60 when it does not say).
    [[nodiscard]] int refreshRate() const;
    // Whether the window was shown in its background colour as it opened.
    [[nodiscard]] bool showedBackground() const { return showedBackground_; }
    // Once the first frame is drawn: parts of the window exposed later (a
    // resize) keep what was drawn until the next frame, rather than flashing
    // the background's colour first.
    void dropBackground();

private:
    SdlLibraries libraries_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    engine::ScreenMetrics metrics_;
    bool showedBackground_ = false;
};

}  // namespace tam::platform
