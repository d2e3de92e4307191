#pragma once
// Videos: played on the engine clock, drawn above the whole display tree and
// never touched, so a touch on a video reaches whatever lies below it. A
// platform decodes; the engine keeps time, fires the events and draws.
//
// A play's time starts when its stream is ready (its first picture is there),
// runs while the engine runs and the play is not paused, and the play ends
// when its time reaches the file's duration. Events come from the engine's
// frame, never from inside the call that started the play, and never after
// the play's handle is gone.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/asset_log.hpp"
#include "engine/clock.hpp"
#include "engine/geometry.hpp"
#include "engine/render.hpp"

namespace tam::engine {

// One file as the platform decodes it. Nothing here may wait on the decoder.
class VideoStream {
public:
    enum class State { opening, ready, failed };

    VideoStream() = default;
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;
    VideoStream(VideoStream&&) = delete;
    VideoStream& operator=(VideoStream&&) = delete;
    virtual ~VideoStream() = default;

    // Once a frame, with the play's time in ms (0 until ready): shows the
    // newest picture due by then.
    virtual State update(double playMs) = 0;
    // The file's length in ms; 0 while not known (a stream that cannot say
    // sets it once its last frame has come).
    [[nodiscard]] virtual double durationMs() const = 0;
    // The picture shown; null before the first one and where nothing is drawn.
    [[nodiscard]] virtual const Texture* picture() const = 0;
    // Why the stream failed.
    [[nodiscard]] virtual std::string error() const = 0;
    // The play has ended: free the decoder, keep the last picture.
    virtual void close() = 0;
};

// Where videos are decoded. fitPixels: the size the video is shown at, so a
// decoder need send no more pixels than that.
class VideoDecoder {
public:
    VideoDecoder() = default;
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;
    VideoDecoder(VideoDecoder&&) = delete;
    VideoDecoder& operator=(VideoDecoder&&) = delete;
    virtual ~VideoDecoder() = default;
    virtual std::unique_ptr<VideoStream> open(const std::filesystem::path& file, Vec2 fitPixels) = 0;
};

// The headless decoder: no pictures, but each play lasts the file's real
// length, read from the MP4's movie header. A file that is missing or not an
// MP4 fails.
class MeasuringVideoDecoder : public VideoDecoder {
public:
    std::unique_ptr<VideoStream> open(const std::filesystem::path& file, Vec2 fitPixels) override;
};

// The duration in ms of an MP4 (or QuickTime) file, from its 'mvhd' box.
std::optional<double> measureMp4File(const std::filesystem::path& file);

struct VideoParams {
    // The video's box in content units, centred on x, y; the picture is
    // fitted inside it, keeping its shape, then scaled about the centre.
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float xScale = 1;
    float yScale = 1;
    std::function<void()> onReady;
    std::function<void()> onEnded;
    std::function<void(const std::string& why)> onError;
};

class VideoCore;

// The only owner of a play: destroying it (or stop()) ends the play at once,
// frees its decoder and removes its picture, with no event.
class Video {
public:
    Video() = default;
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    Video(Video&& other) noexcept;
    Video& operator=(Video&& other) noexcept;
    ~Video() { stop(); }

    void stop();
    void pause();
    void resume();
    // Not stopped; an ended or failed play still counts until stopped.
    [[nodiscard]] bool exists() const;
    [[nodiscard]] bool isPlaying() const;  // ready, not paused, not ended
    [[nodiscard]] bool ended() const;
    // ms into the video.
    [[nodiscard]] double position() const;

private:
    friend class VideoPlayer;
    Video(std::weak_ptr<VideoCore> core, std::uint32_t id) : core_(std::move(core)), id_(id) {}
    std::weak_ptr<VideoCore> core_;
    std::uint32_t id_ = 0;
};

class VideoPlayer {
public:
    // pixelsPerUnit: the screen's scale, for the size a decoder needs to send.
    VideoPlayer(VideoDecoder& decoder, AssetLog& log, std::filesystem::path root, float pixelsPerUnit);
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;
    VideoPlayer(VideoPlayer&&) = delete;
    VideoPlayer& operator=(VideoPlayer&&) = delete;
    ~VideoPlayer();

    // A path under the asset folder.
    [[nodiscard]] Video play(const std::string& path, VideoParams params);
    // Plays not yet stopped.
    [[nodiscard]] std::size_t size() const;

    // --- driven by the engine ----------------------------------------------
    // Once a frame: moves every play on and fires its events.
    void step();
    // After the display tree, so videos lie above it; in the order made.
    void draw(Renderer& renderer, const Transform& contentToScreen) const;

private:
    std::shared_ptr<VideoCore> core_;
};

}  // namespace tam::engine
