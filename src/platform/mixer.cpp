/*
 * Splits the work in two: control calls set a voice's cursor, gain glide and flags, and mix()
 * later reads them and moves them on. Both mix() and cut() fetch samples through read(), mix()
 * with the voice's own cursor and glide, cut() with copies that leave the voice where it was. A
 * call that stops or moves a voice runs cut() before touching its state, because cut() needs the
 * old sound still in place and sounding. Stream chunks go round a ring that pushChunk() extends
 * and mix() releases from the head.
 */
#include "platform/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tam::platform {

// Starts from the present value, so a new target in mid-glide causes no jump. From 0 to 1 over 240
// frames the step is 1/240; next() ends on the target itself, whatever the rounding.
void Mixer::Glide::to(float t, int frames)
{
    target = t;
    if (frames <= 0 || value == t) {
        value = t;
        left = 0;
        return;
    }
    step = (t - value) / static_cast<float>(frames);
    left = frames;
}

// At 48000 Hz the ramp is 5 * 48000 / 1000 = 240 frames and a tail holds 480 floats, sized here so
// that cut() need not allocate.
Mixer::Mixer(int rate, int voices)
    : rate_(rate), rampFrames_(std::max(1, static_cast<int>(std::lround(rampMs * rate / 1000)))), voices_(voices)
{
    for (Voice& v : voices_) {
        v.tail.resize(static_cast<std::size_t>(rampFrames_) * 2);
    }
    master_.to(1, 0);
}

Mixer::Voice* Mixer::voiceAt(int voice)
{
    return voice >= 0 && voice < static_cast<int>(voices_.size()) ? &voices_[voice] : nullptr;
}

const Mixer::Voice* Mixer::voiceAt(int voice) const
{
    return voice >= 0 && voice < static_cast<int>(voices_.size()) ? &voices_[voice] : nullptr;
}

// Adds to out instead of overwriting it, so voices and tails sum; the caller prepares the buffer.
std::size_t Mixer::read(const Voice& v, Cursor& c, float* out, std::size_t frames, Glide& gain) const
{
    constexpr float fromS16 = 1.0F / 32768;
    const float law = (v.channels == 1 ? monoGain : stereoGain) * fromS16;
    std::size_t done = 0;
    while (done < frames) {
        const std::int16_t* from = nullptr;
        std::int64_t left = 0;
        if (v.stream) {
            if (c.chunk >= v.queued) {
                break;
            }
            const Chunk& chunk = v.chunks.at((v.head + c.chunk) % streamChunks);
            left = chunk.frames - c.frame;
            if (left <= 0) {
                ++c.chunk;
                c.frame = 0;
                continue;
            }
            from = chunk.samples.data() + c.frame * v.channels;
        } else {
            const std::int64_t length = v.pcm != nullptr ? v.pcm->frames() : 0;
            left = length - c.frame;
            if (left <= 0) {
                // 1 is the last pass. 0 stays 0 through the max below and so repeats for ever,
                // while 3 goes to 2, then 1. An empty sound must leave here, or the endless case
                // would never end the loop.
                if (c.playsLeft == 1 || length == 0) {
                    break;
                }
                c.playsLeft = std::max(0, c.playsLeft - 1);
                c.frame = 0;
                continue;
            }
            from = v.pcm->samples.data() + c.frame * v.channels;
        }
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(frames - done)));
        float* to = out + done * 2;
        if (v.channels == 1) {
            for (std::size_t i = 0; i < n; ++i) {
                const float s = static_cast<float>(from[i]) * gain.next() * law;
                to[i * 2] += s;
                to[i * 2 + 1] += s;
            }
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                const float g = gain.next() * law;
                to[i * 2] += static_cast<float>(from[i * 2]) * g;
                to[i * 2 + 1] += static_cast<float>(from[i * 2 + 1]) * g;
            }
        }
        c.frame += static_cast<std::int64_t>(n);
        done += n;
    }
    return done;
}

void Mixer::cut(Voice& v)
{
    if (!sounding(v)) {
        return;
    }
    // What is left of an earlier cut goes on under this one.
    float* tail = v.tail.data();
    // With tailAt 100 and tailLeft 140, frames 100 to 239 move to 0 to 139, the rest is zeroed and
    // the new fade is added on top. The ranges can overlap, hence memmove.
    if (v.tailLeft > 0 && v.tailAt > 0) {
        std::memmove(tail, tail + static_cast<std::ptrdiff_t>(v.tailAt) * 2,
                     static_cast<std::size_t>(v.tailLeft) * 2 * sizeof(float));
    }
    std::fill(v.tail.begin() + static_cast<std::ptrdiff_t>(v.tailLeft) * 2, v.tail.end(), 0.0F);
    Cursor c = v.at;
    Glide fade = v.gain;
    // The fade starts at the gain heard now, perhaps in mid-glide, so the tail joins on to the
    // last mixed frame.
    fade.to(0, rampFrames_);
    read(v, c, tail, static_cast<std::size_t>(rampFrames_), fade);
    v.tailAt = 0;
    v.tailLeft = rampFrames_;
}

void Mixer::clearQueue(Voice& v)
{
    v.head = 0;
    v.queued = 0;
    v.at.chunk = 0;
    v.at.frame = 0;
    v.streamEnds = false;
}

void Mixer::play(int voice, const Pcm& pcm, std::int64_t from, int plays, float gain)
{
    Voice* v = voiceAt(voice);
    if (v == nullptr) {
        return;
    }
    cut(*v);
    clearQueue(*v);
    v->pcm = &pcm;
    v->stream = false;
    v->active = pcm.frames() > 0;
    v->paused = false;
    v->channels = pcm.channels;
    // A start past the end becomes the last frame, 5000 in a 1000-frame sound giving 999; negative
    // plays count as 0.
    v->at = {.frame = std::clamp<std::int64_t>(from, 0, std::max<std::int64_t>(0, pcm.frames() - 1)),
             .playsLeft = std::max(0, plays)};
    v->gain.value = 0;
    v->gain.to(gain, rampFrames_);
}

void Mixer::playStream(int voice, int channels, std::int64_t from, std::int64_t chunkFrames, float gain)
{
    Voice* v = voiceAt(voice);
    if (v == nullptr) {
        return;
    }
    cut(*v);
    clearQueue(*v);
    v->pcm = nullptr;
    v->stream = true;
    v->active = true;
    v->paused = false;
    v->channels = channels;
    v->streamAt = from;
    for (Chunk& c : v->chunks) {
        c.samples.resize(static_cast<std::size_t>(chunkFrames) * channels);
        c.frames = 0;
    }
    v->gain.value = 0;
    v->gain.to(gain, rampFrames_);
}

void Mixer::stop(int voice)
{
    Voice* v = voiceAt(voice);
    if (v == nullptr) {
        return;
    }
    cut(*v);
    clearQueue(*v);
    v->active = false;
    v->paused = false;
    // The tail is a copy, so this voice no longer reads the caller's samples from here on.
    v->pcm = nullptr;
    if (v->stream) {
        v->stream = false;
        for (Chunk& c : v->chunks) {
            c = {};  // a long piece of music holds its chunks only while it plays
        }
    }
}

void Mixer::pause(int voice)
{
    if (Voice* v = voiceAt(voice); v != nullptr && v->active && !v->paused) {
        // Before the flag, as cut() passes over a paused voice. The cursor does not move, so a
        // resume replays the faded frames from silence.
        cut(*v);
        v->paused = true;
    }
}

void Mixer::resume(int voice)
{
    if (Voice* v = voiceAt(voice); v != nullptr && v->paused) {
        v->paused = false;
        v->gain.value = 0;
        v->gain.to(v->gain.target, rampFrames_);
    }
}

void Mixer::seek(int voice, std::int64_t frame)
{
    Voice* v = voiceAt(voice);
    if (v == nullptr || (v->pcm == nullptr && !v->stream)) {
        return;
    }
    cut(*v);
    if (v->stream) {
        // This also takes back endStream(), so the caller must call it again after the last chunk
        // from the new place.
        clearQueue(*v);
        v->streamAt = std::max<std::int64_t>(0, frame);
    } else {
        v->at.frame = std::clamp<std::int64_t>(frame, 0, std::max<std::int64_t>(0, v->pcm->frames() - 1));
        if (!v->active) {
            v->at.playsLeft = 1;  // ran out: a seek plays the rest once more
        }
    }
    v->active = true;
    v->gain.value = 0;
    v->gain.to(v->gain.target, rampFrames_);
}

void Mixer::setGain(int voice, float gain)
{
    if (Voice* v = voiceAt(voice)) {
        // A voice that is not sounding takes the gain at once, since no mix would move its glide.
        v->gain.to(gain, sounding(*v) ? rampFrames_ : 0);
    }
}

void Mixer::setMasterGain(float gain)
{
    master_.to(gain, rampFrames_);
}

void Mixer::suspend()
{
    // Cut first: once suspended_ is set no voice counts as sounding and nothing would fade. The
    // paused flags are kept for after resume().
    for (Voice& v : voices_) {
        cut(v);
    }
    suspended_ = true;
}

void Mixer::resume()
{
    if (!suspended_) {
        return;
    }
    suspended_ = false;
    for (Voice& v : voices_) {
        v.gain.value = 0;
        v.gain.to(v.gain.target, rampFrames_);
    }
}

Mixer::Chunk* Mixer::nextChunk(int voice)
{
    Voice* v = voiceAt(voice);
    if (v == nullptr || !v->stream || v->queued == streamChunks) {
        return nullptr;
    }
    // A mix only ever takes chunks from the head, so this slot stays free.
    return &v->chunks.at((v->head + v->queued) % streamChunks);
}

// The caller sets the chunk's start and frames first, as a reused slot still holds the old ones.
// The slot is worked out anew from head and queued, so a seek() after nextChunk() can make this
// queue a different one.
void Mixer::pushChunk(int voice)
{
    if (Voice* v = voiceAt(voice); v != nullptr && v->stream && v->queued < streamChunks) {
        ++v->queued;
    }
}

void Mixer::endStream(int voice)
{
    if (Voice* v = voiceAt(voice); v != nullptr && v->stream) {
        v->streamEnds = true;
    }
}

bool Mixer::isStream(int voice) const
{
    const Voice* v = voiceAt(voice);
    return v != nullptr && v->stream;
}

bool Mixer::playing(int voice) const
{
    const Voice* v = voiceAt(voice);
    return v != nullptr && sounding(*v);
}

bool Mixer::active(int voice) const
{
    const Voice* v = voiceAt(voice);
    return v != nullptr && v->active;
}

bool Mixer::paused(int voice) const
{
    const Voice* v = voiceAt(voice);
    return v != nullptr && v->active && v->paused;
}

std::int64_t Mixer::position(int voice) const
{
    const Voice* v = voiceAt(voice);
    if (v == nullptr) {
        return 0;
    }
    if (!v->stream) {
        return v->at.frame;
    }
    return v->queued > 0 ? v->chunks.at(v->head).start + v->at.frame : v->streamAt;
}

bool Mixer::silent() const
{
    return std::none_of(voices_.begin(), voices_.end(),
                        [this](const Voice& v) { return v.tailLeft > 0 || sounding(v); });
}

void Mixer::mix(std::span<float> out)
{
    std::fill(out.begin(), out.end(), 0.0F);
    const std::size_t frames = out.size() / 2;
    for (Voice& v : voices_) {
        // Ahead of the sounding test, so a stopped, paused or suspended voice still fades out. A
        // 240-frame tail in 128-frame buffers plays 128 frames, then 112.
        if (v.tailLeft > 0) {
            const std::size_t n = std::min(frames, static_cast<std::size_t>(v.tailLeft));
            const float* tail = v.tail.data() + static_cast<std::ptrdiff_t>(v.tailAt) * 2;
            for (std::size_t i = 0; i < n * 2; ++i) {
                out[i] += tail[i];
            }
            v.tailAt += static_cast<int>(n);
            v.tailLeft -= static_cast<int>(n);
        }
        if (!sounding(v)) {
            continue;
        }
        const std::size_t got = read(v, v.at, out.data(), frames, v.gain);
        if (!v.stream) {
            // A sound that ends exactly with the buffer stays active until the next mix finds
            // nothing left.
            v.active = got == frames;
            continue;
        }
        // Chunks played through leave the queue, and the stream's place with them.
        while (v.queued > 0 && (v.at.chunk > 0 || v.at.frame >= v.chunks.at(v.head).frames)) {
            const Chunk& done = v.chunks.at(v.head);
            v.streamAt = done.start + done.frames;
            v.head = (v.head + 1) % streamChunks;
            --v.queued;
            // After a 1000-frame chunk in a 1024-frame buffer the cursor is at chunk 1, frame 24:
            // that frame belongs to the next chunk and is kept. A cursor still in the finished
            // chunk goes back to 0.
            v.at.frame = v.at.chunk > 0 ? v.at.frame : 0;
            v.at.chunk = std::max(0, v.at.chunk - 1);
        }
        if (got < frames) {
            if (v.streamEnds) {
                v.active = false;
            } else {
                // Starved: it rises again from silence when its chunks come.
                v.gain.value = 0;
                v.gain.to(v.gain.target, rampFrames_);
            }
        }
    }
    // The master gain comes before the clipping, so a sum of 1.5 at master 0.5 gives 0.75, not
    // 0.5.
    for (std::size_t i = 0; i < frames; ++i) {
        const float m = master_.next();
        out[i * 2] = std::clamp(out[i * 2] * m, -1.0F, 1.0F);
        out[i * 2 + 1] = std::clamp(out[i * 2 + 1] * m, -1.0F, 1.0F);
    }
}

}  // namespace tam::platform
