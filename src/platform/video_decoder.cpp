/*
 * Turns the frames a helper process decodes into a texture the engine can draw. open() starts a
 * VideoProcess inside a stream object, and each update() polls it: failure first, then header and
 * duration, then the newest frame due, which upload() copies into the texture that picture() hands
 * out. Without a renderer no frames are taken, and the stream is ready once the header has
 * arrived. close() drops the process but leaves the texture and the last state as they were.
 */
#include "platform/video_decoder.hpp"

#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/sdl_texture.hpp"
#include "platform/video_process.hpp"

namespace tam::platform {

namespace {

class HelperVideoStream final : public engine::VideoStream {
public:
    HelperVideoStream(SDL_Renderer* renderer, VideoProcessOptions options)
        : renderer_(renderer), process_(std::make_unique<VideoProcess>(std::move(options)))
    {
    }
    HelperVideoStream(const HelperVideoStream&) = delete;
    HelperVideoStream& operator=(const HelperVideoStream&) = delete;
    HelperVideoStream(HelperVideoStream&&) = delete;
    HelperVideoStream& operator=(HelperVideoStream&&) = delete;
    ~HelperVideoStream() override
    {
        process_.reset();
        texture_.reset();
#ifdef __GLIBC__
        // The renderer's copy of the frames was megabytes of heap that the
        // allocator would otherwise keep for the rest of the app's life.
        malloc_trim(0);
#endif
    }

    State update(double playMs) override
    {
        if (!process_) {
            return state_;
        }
        // Taken before the queue is looked at: the reader queues its last frame before it reports
        // finished, so finished together with an empty queue further down means no frame is still
        // to come.
        const VideoProcess::State s = process_->state();
        if (s == VideoProcess::State::failed) {
            error_ = process_->error();
            return state_ = State::failed;
        }
        const auto header = process_->header();
        if (!header) {
            return State::opening;
        }
        // Tried again on each update while unknown, since a header without a duration is only made
        // good once the last frame has been read.
        if (duration_ <= 0) {
            duration_ = knownDuration(*header, s);
        }
        if (renderer_ == nullptr) {
            return state_ = State::ready;
        }
        // Play time is in milliseconds, frame times in microseconds: 40.5 becomes 40500. When
        // nothing new is due, the texture keeps the picture it has.
        if (process_->takeDue(std::llround(playMs * 1000), frame_) && !upload(*header)) {
            return state_ = State::failed;
        }
        // With a renderer, ready means there is a picture to draw, so a stream whose first frame
        // is queued but not yet due stays in opening.
        if (state_ == State::opening && texture_) {
            state_ = State::ready;
        } else if (state_ == State::opening && s == VideoProcess::State::finished && process_->queued() == 0) {
            error_ = "the video has no frames";
            state_ = State::failed;
        }
        return state_;
    }
    [[nodiscard]] double durationMs() const override
    {
        return duration_;
    }
    [[nodiscard]] const engine::Texture* picture() const override
    {
        return texture_.get();
    }
    [[nodiscard]] std::string error() const override
    {
        return error_;
    }
    void close() override
    {
        process_.reset();
        frame_ = {};
    }

private:
    // From the header; for a file that does not say, known once the last frame is in.
    double knownDuration(const videoproto::Header& h, VideoProcess::State s) const
    {
        if (h.durationUs > 0) {
            return static_cast<double>(h.durationUs) / 1000;
        }
        if (s != VideoProcess::State::finished || process_->lastPtsUs() < 0) {
            return 0;
        }
        // The last frame's start plus the time it stays up: at a rate of 25/1, a last frame at
        // 960000 us gives 960 + 40 = 1000 ms. Without a usable rate, 30 frames a second is
        // assumed.
        const double frameMs = h.rateNum > 0 && h.rateDen > 0 ? 1000.0 * h.rateDen / h.rateNum : 1000.0 / 30;
        return static_cast<double>(process_->lastPtsUs()) / 1000 + frameMs;
    }

    bool upload(const videoproto::Header& h)
    {
        if (!texture_) {
            SDL_Texture* tex =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, h.width, h.height);
            if (tex == nullptr) {
                error_ = std::string("cannot make the video's texture: ") + SDL_GetError();
                return false;
            }
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            texture_ = std::make_shared<SdlTexture>(tex, h.width, h.height);
        }
        // Opaque frames: premultiplied and straight alpha are the same.
        texture_->changed();
        // Rows are packed at four bytes a pixel, so a frame 1280 wide has a pitch of 5120 bytes.
        return SDL_UpdateTexture(texture_->get(), nullptr, frame_.rgba.data(), h.width * 4) == 0;
    }

    SDL_Renderer* renderer_;
    std::unique_ptr<VideoProcess> process_;
    VideoFrame frame_;
    std::shared_ptr<SdlTexture> texture_;
    State state_ = State::opening;
    double duration_ = 0;
    std::string error_;
};

}  // namespace

std::unique_ptr<engine::VideoStream> HelperVideoDecoder::open(const std::filesystem::path& file, engine::Vec2 fitPixels)
{
    // Rounding up keeps the box from being smaller than asked: 639.2 becomes 640. A helper that
    // cannot start is not reported here but by the stream's first update().
    return std::make_unique<HelperVideoStream>(
        renderer_, VideoProcessOptions{.helper = helper_,
                                       .file = file,
                                       .probe = renderer_ == nullptr,
                                       .fitWidth = static_cast<int>(std::ceil(fitPixels.x)),
                                       .fitHeight = static_cast<int>(std::ceil(fitPixels.y))});
}

std::filesystem::path HelperVideoDecoder::findHelper(const std::filesystem::path& exeDir,
                                                     const std::filesystem::path& built)
{
    std::error_code ec;
    if (!exeDir.empty()) {
        // Beside the app in a build folder; in an installed tree, under libexec.
        for (const auto& candidate : {exeDir / "videoplay", exeDir / ".." / "libexec" / "tavo-and-mip" / "videoplay"}) {
            // With an error code, a path that cannot be examined counts as absent instead of
            // throwing.
            if (std::filesystem::is_regular_file(candidate, ec)) {
                return candidate;
            }
        }
    }
    return built;
}

}  // namespace tam::platform
