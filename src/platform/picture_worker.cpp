#include "platform/picture_worker.hpp"

#include <SDL_image.h>

#include "platform/sdl_texture.hpp"

namespace tam::platform {

namespace {

std::unique_ptr<engine::ImageDecoder::Pixels> decodePicture(const std::filesystem::path& file)
{
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* prepared = preparePixels(loaded);
    if (prepared != loaded) {
        SDL_FreeSurface(loaded);
    }
    // Pictures keep only their visible box: wide, mostly transparent sheets
    // would otherwise hold megabytes of nothing.
    // What their opaque middle hides is not drawn.
    return prepared == nullptr ? nullptr
                               : std::make_unique<SurfacePixels>(prepared, visibleBox(*prepared), opaqueBox(*prepared));
}

// The loaders set themselves up on first use, which is not safe on two
// threads at once: set them up before any worker runs.
int initLoaders(int threads)
{
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return threads;
}

}  // namespace

PictureWorker::PictureWorker(int threads)
    // SDL keeps its error text per thread; a thread that SDL did not start
    // must free it itself.
    : worker_({.threads = initLoaders(threads), .atThreadExit = [] { SDL_TLSCleanup(); }}, decodePicture)
{
}

std::optional<engine::ImageDecoder::Decoded> PictureWorker::take(double waitMs)
{
    auto done = worker_.take(waitMs);
    if (!done) {
        return std::nullopt;
    }
    return engine::ImageDecoder::Decoded{.ticket = done->ticket, .pixels = std::move(done->result)};
}

}  // namespace tam::platform
