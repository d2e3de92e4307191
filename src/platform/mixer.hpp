#pragma once
// The app's own mixer: voices from memory and streams fed a chunk at a time,
// summed into float stereo at the output's rate. It owns no thread and takes
// no lock: the audio device calls mix() from its callback and everything
// else from the app's thread, under one lock of its own. Nothing here
// decodes or allocates while it mixes; a stream's chunks are allocated when
// it starts and filled by the caller between mixes.
//
// No voice ever jumps: a start, a resume and a seek rise from silence, a
// gain change glides, and a stop, a pause, a suspend or a seek first copies
// the few milliseconds that would have followed into the voice's tail,
// fading to silence, which the next mixes play out.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tam::platform {

// Samples at the output's rate, interleaved, one or two channels.
struct Pcm {
    int channels = 1;
    std::vector<std::int16_t> samples;
    [[nodiscard]] std::int64_t frames() const
    {
        return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
    }
};

class Mixer {
public:
    static constexpr int streamChunks = 4;
    // How long a gain takes to glide to a new value, and a voice to fade
    // out when it is cut.
    static constexpr double rampMs = 5;
    // A mono voice is heard centred, in both channels at this gain (4.5 dB
    // down), and a stereo one as it is: the balance between words, sounds
    // and music that the app's sounds were levelled and heard with.
    static constexpr float monoGain = 0.59566F;
    static constexpr float stereoGain = 1.0F;

    // A stream's piece of samples; start is the file frame of its first.
    struct Chunk {
        std::vector<std::int16_t> samples;  // sized when the stream starts, never in a mix
        std::int64_t start = 0;
        std::int64_t frames = 0;
    };

    Mixer(int rate, int voices);

    [[nodiscard]] int rate() const { return rate_; }
    [[nodiscard]] int voices() const { return static_cast<int>(voices_.size()); }

    // A sound from memory, from a frame, for plays passes (0: for ever). The
    // samples stay the caller's and must outlive the voice's play.
    void play(int voice, const Pcm& pcm, std::int64_t from, int plays, float gain);
    // A stream of chunkFrames-long chunks; it sounds once its first chunk is pushed.
    void playStream(int voice, int channels, std::int64_t from, std::int64_t chunkFrames, float gain);
    void stop(int voice);
    void pause(int voice);
    void resume(int voice);
    // Within the pass that plays now. A stream's queue is dropped: the
    // caller pushes the chunks from there.
    void seek(int voice, std::int64_t frame);
    void setGain(int voice, float gain);
    void setMasterGain(float gain);
    // Every voice holds still and silent until the resume.
    void suspend();
    void resume();

    // The chunk a stream's next samples go into, or null while its queue is
    // full. The caller fills it (no mix reads it meanwhile), then pushes it.
    Chunk* nextChunk(int voice);
    void pushChunk(int voice);
    // No chunk follows the queued ones: the stream ends once they are played.
    void endStream(int voice);
    [[nodiscard]] bool isStream(int voice) const;

    // A voice that has something to play, is not paused and not suspended.
    [[nodiscard]] bool playing(int voice) const;
    // Started and not yet at its end (paused or not).
    [[nodiscard]] bool active(int voice) const;
    [[nodiscard]] bool paused(int voice) const;
    // The file frame heard next.
    [[nodiscard]] std::int64_t position(int voice) const;
    // Nothing plays and nothing fades: the output may stop.
    [[nodiscard]] bool silent() const;

    // One buffer: out is overwritten with the mix, stereo interleaved,
    // clipped to [-1, 1], and every voice moves on by its length.
    void mix(std::span<float> out);

private:
    // A value that glides to its target over a few milliseconds.
    struct Glide {
        float value = 0;
        float target = 0;
        float step = 0;
        int left = 0;
        void to(float t, int frames);
        float next()
        {
            if (left > 0) {
                value = --left == 0 ? target : value + step;
            }
            return value;
        }
    };
    // Where a voice reads: a frame of its sound and the passes left, or a
    // chunk of its queue and a frame in it.
    struct Cursor {
        std::int64_t frame = 0;
        int playsLeft = 0;  // 0: for ever
        int chunk = 0;      // queued chunks passed
    };
    struct Voice {
        const Pcm* pcm = nullptr;  // null: a stream, or nothing
        bool stream = false;
        bool active = false;
        bool paused = false;
        bool streamEnds = false;  // no more chunks are coming
        int channels = 1;
        Cursor at;
        Glide gain;
        std::int64_t streamAt = 0;  // a stream's file frame while its queue is empty
        std::array<Chunk, streamChunks> chunks;
        int head = 0;  // the oldest queued chunk
        int queued = 0;
        std::vector<float> tail;  // stereo, what fades out after a cut
        int tailAt = 0;
        int tailLeft = 0;
    };

    Voice* voiceAt(int voice);
    [[nodiscard]] const Voice* voiceAt(int voice) const;
    [[nodiscard]] bool sounding(const Voice& v) const { return v.active && !v.paused && !suspended_; }
    // Reads up to frames frames from the cursor into out (stereo), each at
    // the glide's next gain; returns how many there were.
    std::size_t read(const Voice& v, Cursor& c, float* out, std::size_t frames, Glide& gain) const;
    // Copies the next rampFrames of a sounding voice, fading to silence,
    // into its tail.
    void cut(Voice& v);
    void clearQueue(Voice& v);

    int rate_;
    int rampFrames_;
    std::vector<Voice> voices_;
    Glide master_;
    bool suspended_ = false;
};

}  // namespace tam::platform
