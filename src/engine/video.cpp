/*
 * Keeps a list of video plays, moves each one on with the engine frame and draws their pictures as
 * quads. VideoPlayer owns the VideoCore that holds the list, while a Video handle has only a weak
 * reference and an id, so its calls do nothing once the player is gone. step() takes a play from
 * opening to playing and then to ended or failed, calling its handlers on the way. Ended and
 * failed plays stay listed until their handle stops them.
 */
#include "engine/video.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/object.hpp"

namespace tam::engine {

// Holds the plays in the order they were made, which is also the drawing order. Ids start at 1, so
// the 0 of an empty handle matches no play.
class VideoCore {
public:
    enum class Phase { opening, playing, ended, failed };
    struct Play {
        std::uint32_t id = 0;
        std::string path;
        VideoParams params;
        std::unique_ptr<VideoStream> stream;
        Phase phase = Phase::opening;
        bool paused = false;
        // Play time in ms: it stands still while paused and is set to the duration at the end.
        double playMs = 0;
    };

    VideoCore(VideoDecoder& decoder, AssetLog& log, std::filesystem::path root, float pixelsPerUnit)
        : decoder_(&decoder), log_(&log), root_(std::move(root)), pixelsPerUnit_(pixelsPerUnit)
    {
    }

    std::uint32_t add(const std::string& path, VideoParams params)
    {
        // Worked out before params is moved from. A negative scale mirrors but still needs a
        // positive size: width 320, xScale -0.5 and 2 pixels per unit give 320 pixels.
        const Vec2 fit{std::abs(params.width * params.xScale) * pixelsPerUnit_,
                       std::abs(params.height * params.yScale) * pixelsPerUnit_};
        Play p{.id = nextId_++, .path = path, .params = std::move(params)};
        p.stream = decoder_->open(root_ / path, fit);
        plays_.push_back(std::move(p));
        return plays_.back().id;
    }
    void remove(std::uint32_t id)
    {
        // Taken out first, so a stream's destructor never sees a half-changed list.
        auto it = std::find_if(plays_.begin(), plays_.end(), [id](const Play& p) { return p.id == id; });
        if (it != plays_.end()) {
            const Play gone = std::move(*it);
            plays_.erase(it);
        }
    }
    // The pointer is good only until the next add() or remove(), as either may shift the plays in
    // memory.
    [[nodiscard]] Play* find(std::uint32_t id)
    {
        auto it = std::find_if(plays_.begin(), plays_.end(), [id](const Play& p) { return p.id == id; });
        return it != plays_.end() ? &*it : nullptr;
    }
    [[nodiscard]] std::size_t size() const { return plays_.size(); }
    [[nodiscard]] const std::vector<Play>& plays() const { return plays_; }

    void step();

private:
    void advance(Play& p);
    void fail(Play& p, const std::string& why);

    VideoDecoder* decoder_;
    AssetLog* log_;
    std::filesystem::path root_;
    float pixelsPerUnit_;
    std::vector<Play> plays_;
    std::uint32_t nextId_ = 1;
};

void VideoCore::step()
{
    // A handler may stop any play, its own included, or start new ones:
    // those wait for the next frame.
    std::vector<std::uint32_t> ids;
    ids.reserve(plays_.size());
    for (const Play& p : plays_) {
        ids.push_back(p.id);
    }
    for (const std::uint32_t id : ids) {
        // Looked up by id each time, since an earlier handler may have removed this play or moved
        // the list.
        if (Play* p = find(id)) {
            advance(*p);
        }
    }
}

// Handlers are called from a copy and as the last act on p: one that stops its own play destroys p
// and the stored function with it.
void VideoCore::advance(Play& p)
{
    if (p.phase == Phase::opening) {
        const VideoStream::State s = p.stream->update(0);
        if (s == VideoStream::State::failed) {
            fail(p, p.stream->error());
        } else if (s == VideoStream::State::ready) {
            p.phase = Phase::playing;
            if (auto call = p.params.onReady) {
                call();
            }
        }
        // The frame that finds the stream ready adds no time, so the clock starts from 0 in the
        // next one.
        return;
    }
    if (p.phase != Phase::playing) {
        return;
    }
    if (!p.paused) {
        p.playMs += Clock::frameMs;
    }
    // Called while paused too, with an unchanged time, so a failure still comes through.
    if (p.stream->update(p.playMs) == VideoStream::State::failed) {
        fail(p, p.stream->error());
        return;
    }
    const double duration = p.stream->durationMs();
    // A duration of 0 means not known yet and must not end the play.
    if (duration > 0 && p.playMs + timeEpsilon >= duration) {
        p.phase = Phase::ended;
        // Steps may overshoot: at 1004 ms of a 1000 ms file, position() reports 1000.
        p.playMs = duration;
        p.stream->close();
        if (auto call = p.params.onEnded) {
            call();
        }
    }
}

// The phase is set before onError runs, so a handler that asks isPlaying() gets false.
void VideoCore::fail(Play& p, const std::string& why)
{
    p.phase = Phase::failed;
    p.stream->close();
    log_->report(p.path, "unplayable video (" + why + ")");
    if (auto call = p.params.onError) {
        call(why);
    }
}

// --- Video ------------------------------------------------------------------

Video::Video(Video&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}

Video& Video::operator=(Video&& other) noexcept
{
    // Without this test, a self-move would stop the play it is meant to keep.
    if (this != &other) {
        stop();
        core_ = std::move(other.core_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

// Can be called repeatedly, and from a handler during step(), which walks a copy of the ids.
void Video::stop()
{
    if (auto core = core_.lock()) {
        core->remove(id_);
    }
    core_.reset();
    id_ = 0;
}

void Video::pause()
{
    if (auto core = core_.lock()) {
        if (auto* p = core->find(id_)) {
            p->paused = true;
        }
    }
}

void Video::resume()
{
    if (auto core = core_.lock()) {
        if (auto* p = core->find(id_)) {
            p->paused = false;
        }
    }
}

bool Video::exists() const
{
    auto core = core_.lock();
    return core && core->find(id_) != nullptr;
}

bool Video::isPlaying() const
{
    auto core = core_.lock();
    const auto* p = core ? core->find(id_) : nullptr;
    return p != nullptr && p->phase == VideoCore::Phase::playing && !p->paused;
}

bool Video::ended() const
{
    auto core = core_.lock();
    const auto* p = core ? core->find(id_) : nullptr;
    return p != nullptr && p->phase == VideoCore::Phase::ended;
}

double Video::position() const
{
    auto core = core_.lock();
    const auto* p = core ? core->find(id_) : nullptr;
    return p != nullptr ? p->playMs : 0;
}

// --- VideoPlayer ------------------------------------------------------------

VideoPlayer::VideoPlayer(VideoDecoder& decoder, AssetLog& log, std::filesystem::path root, float pixelsPerUnit)
    : core_(std::make_shared<VideoCore>(decoder, log, std::move(root), pixelsPerUnit))
{
}

VideoPlayer::~VideoPlayer() = default;

Video VideoPlayer::play(const std::string& path, VideoParams params)
{
    // The stream is opened within this call, but handlers wait for step(). Dropping the returned
    // handle stops the play.
    return {core_, core_->add(path, std::move(params))};
}

std::size_t VideoPlayer::size() const
{
    return core_->size();
}

void VideoPlayer::step()
{
    core_->step();
}

void VideoPlayer::draw(Renderer& renderer, const Transform& contentToScreen) const
{
    for (const auto& p : core_->plays()) {
        const Texture* tex = p.stream->picture();
        // Nothing to show yet; an empty size would also divide by zero below.
        if (tex == nullptr || tex->pixelWidth() <= 0 || tex->pixelHeight() <= 0) {
            continue;
        }
        // Fitted inside the box, keeping the picture's shape.
        const auto pw = static_cast<float>(tex->pixelWidth());
        const auto ph = static_cast<float>(tex->pixelHeight());
        // The smaller ratio wins: a 1920 x 1080 picture in a 320 x 240 box gets 1/6, not 2/9, and
        // is shown at 320 x 180.
        const float fit = std::min(p.params.width / pw, p.params.height / ph);
        const float hw = pw * fit / 2;
        const float hh = ph * fit / 2;
        const Transform t =
            contentToScreen * Transform::make(p.params.x, p.params.y, 0, p.params.xScale, p.params.yScale);
        Quad q;
        // Corners lie around 0, 0, so the scale works about the box's centre. They must be listed
        // in the same order as the uv corners.
        q.pos = {t.apply({-hw, -hh}), t.apply({hw, -hh}), t.apply({hw, hh}), t.apply({-hw, hh})};
        q.uv = {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
        q.color = {1, 1, 1, 1};
        renderer.drawQuad(tex, Blend::normal, q);
    }
}

}  // namespace tam::engine
