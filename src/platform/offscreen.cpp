/*
 * Builds a hidden window on SDL's offscreen driver, hangs the renderer, image decoder and text
 * shaper on that window's SDL renderer, and turns single engine frames into pixels read back.
 */
#include "platform/offscreen.hpp"

#include "engine/frame_list.hpp"

namespace tam::platform {

std::unique_ptr<Window> OffscreenPlatform::open(int width, int height)
{
    // SDL reads this hint when its video subsystem starts, so it has to be set before that
    // happens.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return std::make_unique<Window>(
        WindowOptions{.title = "offscreen", .size = WindowSize{width, height}, .vsync = false, .hidden = true});
}

// Members are built in the order the class declares them: window_ must stay ahead of the three
// that take its renderer and metrics.
OffscreenPlatform::OffscreenPlatform(int width, int height, std::filesystem::path assets, int decodingWorkers,
                                     int textThreads)
    : assets_(std::move(assets)),
      window_(open(width, height)),
      renderer_(window_->sdlRenderer(), window_->metrics().windowWidth, window_->metrics().windowHeight),
      images_(window_->sdlRenderer(), decodingWorkers),
      text_(window_->sdlRenderer(), window_->metrics().scale(), assets_, textThreads)
{
}

engine::EngineOptions OffscreenPlatform::engineOptions() const
{
    return {.assets = assets_, .screen = window_->metrics()};
}

Frame OffscreenPlatform::drawFrame(const engine::Engine& engine, float between)
{
    // Drawn as the app's window draws: kept as a list, then only what shows.
    engine::FrameList frame(renderer_.viewport());
    engine.draw(frame, between);
    frame.cull();
    renderer_.beginFrame();
    frame.replay(renderer_);
    return renderer_.readFrame();
}

}  // namespace tam::platform
