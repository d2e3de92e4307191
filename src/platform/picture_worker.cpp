#include "platform/picture_worker.hpp"

#include <algorithm>

#include <SDL_image.h>

#include "platform/jpeg_decoder.hpp"
#include "platform/sdl_texture.hpp"

namespace tam::platform {

namespace {

int reducedSize(int size, int sixteenths)
{
    return (size * sixteenths + 15) / 16;
}

// Resampled from premultiplied pixels, so edges fade as on the GPU.
SDL_Surface* resized(SDL_Surface* prepared, int w, int h)
{
    if (prepared == nullptr || (prepared->w == w && prepared->h == h)) {
        return prepared;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, prepared->format->format);
    if (out != nullptr && SDL_SoftStretchLinear(prepared, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    SDL_FreeSurface(prepared);
    return out;
}

}  // namespace

SDL_Surface* loadPrepared(const std::filesystem::path& file, int sixteenths)
{
    sixteenths = std::clamp(sixteenths, 1, 16);
    if (isJpeg(file)) {
        // The decode scales by eighths: the nearest above, then the rest.
        if (SDL_Surface* pixels = decodeJpeg(file, (sixteenths + 1) / 2)) {
            const auto size = sixteenths % 2 == 0 ? std::nullopt : engine::pictureSize(file);
            // Opaque: nothing to premultiply.
            return size ? resized(pixels, reducedSize(size->first, sixteenths), reducedSize(size->second, sixteenths))
                        : pixels;
        }
    }
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* prepared = preparePixels(loaded);
    if (prepared != loaded) {
        SDL_FreeSurface(loaded);
    }
    if (prepared == nullptr || sixteenths == 16) {
        return prepared;
    }
    return resized(prepared, reducedSize(prepared->w, sixteenths), reducedSize(prepared->h, sixteenths));
}

namespace {

std::unique_ptr<engine::ImageDecoder::Pixels> decodePicture(const std::filesystem::path& file, int sixteenths)
{
    SDL_Surface* prepared = loadPrepared(file, sixteenths);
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
    : worker_({.threads = initLoaders(threads), .atThreadExit = [] { SDL_TLSCleanup(); }},
              [](const Request& r) { return decodePicture(r.file, r.sixteenths); })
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
