/*
 * Makes textures from picture files either within one call, through decodeReduced, or in steps: a
 * ticket goes to the worker, takeDecoded collects finished pixels, and fill puts them into a
 * texture that emptyTexture made earlier. The renderer is used only in decodeReduced and fill, so
 * the worker's threads are not handed it.
 */
#include "platform/sdl_image_decoder.hpp"

#include <thread>

#include "platform/jpeg_decoder.hpp"
#include "platform/sdl_texture.hpp"

namespace tam::platform {

SdlImageDecoder::SdlImageDecoder(SDL_Renderer* renderer, int workers)
    : renderer_(renderer), worker_(workers > 0 ? std::make_unique<PictureWorker>(workers) : nullptr)
{
}

int SdlImageDecoder::defaultWorkers()
{
    // hardware_concurrency may give 0 when the count is unknown, which ends as one worker.
    return std::thread::hardware_concurrency() >= 4 ? 2 : 1;
}

engine::TextureRef SdlImageDecoder::decode(const std::filesystem::path& file)
{
    // Sixteen sixteenths: the full size.
    return decodeReduced(file, 16);
}

int SdlImageDecoder::reductionStep(const std::filesystem::path& file) const
{
    // Any sixteenth: a JPEG's decode scales by eighths itself and is then
    // resampled for an odd one, which measured smaller at the peak than
    // keeping the larger eighth on the GPU.
    (void)file;
    return 1;
}

void SdlImageDecoder::startReduced(int ticket, const std::filesystem::path& file, int sixteenths)
{
    // With workers 0 there is no worker_ to call, so decodesAhead() must be true before this,
    // startDecode or takeDecoded is used.
    worker_->start(ticket, file, sixteenths);
}

engine::TextureRef SdlImageDecoder::decodeReduced(const std::filesystem::path& file, int sixteenths)
{
    SDL_Surface* prepared = loadPrepared(file, sixteenths);
    if (prepared == nullptr) {
        return nullptr;  // the engine reports it, once, by path
    }
    auto texture = uploadPrepared(renderer_, *prepared, Margins::trim);
    SDL_FreeSurface(prepared);
    return texture;
}

std::shared_ptr<engine::Texture> SdlImageDecoder::emptyTexture(int pixelWidth, int pixelHeight)
{
    // It has its size but a null SDL texture, which drawQuad skips until fill supplies one.
    return std::make_shared<SdlTexture>(nullptr, pixelWidth, pixelHeight);
}

void SdlImageDecoder::startDecode(int ticket, const std::filesystem::path& file)
{
    worker_->start(ticket, file);
}

std::optional<engine::ImageDecoder::Decoded> SdlImageDecoder::takeDecoded(double waitMs)
{
    return worker_->take(waitMs);
}

bool SdlImageDecoder::fill(engine::Texture& texture, Pixels& pixels)
{
    auto* own = dynamic_cast<SdlTexture*>(&texture);
    const auto* decoded = dynamic_cast<SurfacePixels*>(&pixels);
    if (own == nullptr || decoded == nullptr) {
        return false;
    }
    // Made before own is touched, so a failure leaves the texture as it was.
    SDL_Texture* tex = createTexture(renderer_, decoded->surface(), decoded->part());
    if (tex == nullptr) {
        return false;
    }
    own->fill(tex, decoded->part(), decoded->opaque());
    return true;
}

}  // namespace tam::platform
