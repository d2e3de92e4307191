#pragma once
// Threads that read and decode picture files into premultiplied pixels, so
// the app's thread only uploads them. Nothing here touches the renderer.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/images.hpp"

namespace tam::platform {

// A decoded surface, freed with its owner on whichever thread drops it.
class SurfacePixels final : public engine::ImageDecoder::Pixels {
public:
    explicit SurfacePixels(SDL_Surface* surface) : surface_(surface) {}
    SurfacePixels(const SurfacePixels&) = delete;
    SurfacePixels& operator=(const SurfacePixels&) = delete;
    SurfacePixels(SurfacePixels&&) = delete;
    SurfacePixels& operator=(SurfacePixels&&) = delete;
    ~SurfacePixels() override { SDL_FreeSurface(surface_); }
    [[nodiscard]] const SDL_Surface& surface() const { return *surface_; }

private:
    SDL_Surface* surface_;
};

class PictureWorker {
public:
    explicit PictureWorker(int threads);
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;
    PictureWorker(PictureWorker&&) = delete;
    PictureWorker& operator=(PictureWorker&&) = delete;
    // Lets the decodes under way finish, then frees whatever was not taken.
    ~PictureWorker();

    void start(int ticket, std::filesystem::path file);
    // A finished decode, waiting at most waitMs for one.
    std::optional<engine::ImageDecoder::Decoded> take(double waitMs);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    std::deque<std::pair<int, std::filesystem::path>> todo_;
    std::deque<engine::ImageDecoder::Decoded> finished_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tam::platform
