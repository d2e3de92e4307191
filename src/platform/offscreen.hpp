#pragma once
// A window, renderer, decoder and text shaper with no display (SDL's
// offscreen driver on Mesa's surfaceless EGL), for tests and headless runs
// that need real pixels.

#include <filesystem>
#include <memory>

#include "engine/engine.hpp"
#include "platform/sdl_image_decoder.hpp"
#include "platform/sdl_renderer.hpp"
#include "platform/sdl_text_shaper.hpp"
#include "platform/window.hpp"

namespace tam::platform {

class OffscreenPlatform {
public:
    // Throws std::runtime_error when no GPU renderer can be made. With
    // decoding workers, scene changes wait for their pictures in real time;
    // with a text thread, for their texts too.
    OffscreenPlatform(int width, int height, std::filesystem::path assets = {}, int decodingWorkers = 0,
                      int textThreads = 0);

    [[nodiscard]] Window& window() { return *window_; }
    [[nodiscard]] SdlRenderer& renderer() { return renderer_; }
    [[nodiscard]] SdlImageDecoder& images() { return images_; }
    [[nodiscard]] SdlTextShaper& text() { return text_; }
    [[nodiscard]] const engine::ScreenMetrics& metrics() const { return window_->metrics(); }
    // The options and services for an engine that draws here.
    [[nodiscard]] engine::EngineOptions engineOptions() const;
    [[nodiscard]] engine::Services services() { return {.images = &images_, .text = &text_}; }
    // One frame of the engine, on black, read back.
    Frame drawFrame(const engine::Engine& engine, float between = 1);

private:
    static std::unique_ptr<Window> open(int width, int height);
    std::filesystem::path assets_;
    std::unique_ptr<Window> window_;
    SdlRenderer renderer_;
    SdlImageDecoder images_;
    SdlTextShaper text_;
};

}  // namespace tam::platform
