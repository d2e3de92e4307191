#include "platform/picture_worker.hpp"

#include <chrono>

#include <SDL_image.h>

#include "platform/sdl_texture.hpp"

namespace tam::platform {

PictureWorker::PictureWorker(int threads)
{
    // The loaders set themselves up on first use, which is not safe on two
    // threads at once: set them up here, before any worker runs.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    for (int i = 0; i < threads; ++i) {
        threads_.emplace_back([this] { run(); });
    }
}

PictureWorker::~PictureWorker()
{
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
        todo_.clear();
    }
    work_.notify_all();
    for (auto& t : threads_) {
        t.join();
    }
}

void PictureWorker::start(int ticket, std::filesystem::path file)
{
    {
        const std::scoped_lock lock(mutex_);
        todo_.emplace_back(ticket, std::move(file));
    }
    work_.notify_one();
}

std::optional<engine::ImageDecoder::Decoded> PictureWorker::take(double waitMs)
{
    std::unique_lock lock(mutex_);
    const auto wait = std::chrono::duration<double, std::milli>(waitMs);
    if (!done_.wait_for(lock, wait, [this] { return !finished_.empty(); })) {
        return std::nullopt;
    }
    auto out = std::move(finished_.front());
    finished_.pop_front();
    return out;
}

void PictureWorker::run()
{
    for (;;) {
        std::pair<int, std::filesystem::path> job;
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
            if (stopping_) {
                break;
            }
            job = std::move(todo_.front());
            todo_.pop_front();
        }
        SDL_Surface* loaded = IMG_Load(job.second.c_str());
        SDL_Surface* prepared = preparePixels(loaded);
        if (prepared != loaded) {
            SDL_FreeSurface(loaded);
        }
        engine::ImageDecoder::Decoded result{
            .ticket = job.first, .pixels = prepared == nullptr ? nullptr : std::make_unique<SurfacePixels>(prepared)};
        {
            const std::scoped_lock lock(mutex_);
            finished_.push_back(std::move(result));
        }
        done_.notify_one();
    }
    // SDL keeps its error text per thread; a thread that SDL did not start
    // must free it itself.
    SDL_TLSCleanup();
}

}  // namespace tam::platform
