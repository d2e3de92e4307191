#pragma once
// The audio device: OpenAL Soft plays, the engine's channels steer it. A
// sound is decoded whole into a buffer, on a worker thread: load returns at
// once with the length from the file's headers, and each frame hands the
// finished decodes to OpenAL. A voice started on a sound still decoding
// waits for that one file. A stream is decoded a chunk at a time into a few
// queued buffers, topped up once a frame.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio.hpp"
#include "platform/decode_worker.hpp"
#include "platform/sound_decoder.hpp"

namespace tam::platform {

struct SoundDecoding {
    // Threads that decode sounds ahead; 0: each is decoded as it is loaded.
    int threads = 1;
    // How a file becomes samples; a test holds it back to choose what is under way.
    std::function<std::optional<DecodedSound>(const std::filesystem::path&)> decode = decodeWhole;
};

class OpenALDevice : public engine::AudioDevice {
public:
    // Null when no output can be opened.
    static std::unique_ptr<OpenALDevice> open(SoundDecoding options = {});

    OpenALDevice(ALCdevice* device, ALCcontext* context, SoundDecoding options);
    OpenALDevice(const OpenALDevice&) = delete;
    OpenALDevice& operator=(const OpenALDevice&) = delete;
    OpenALDevice(OpenALDevice&&) = delete;
    OpenALDevice& operator=(OpenALDevice&&) = delete;
    ~OpenALDevice() override;

    engine::DeviceSound load(const std::filesystem::path& file, engine::SoundKind kind) override;
    void unload(int sound) override;
    void startVoice(int voice, const engine::VoiceStart& start) override;
    void stopVoice(int voice) override;
    void pauseVoice(int voice) override;
    void resumeVoice(int voice) override;
    void seekVoice(int voice, double ms) override;
    void setVoiceGain(int voice, float gain) override;
    void setMasterGain(float gain) override;
    void suspend() override;
    void resume() override;
    void update() override;
    std::vector<int> takeUnreadable() override { return std::exchange(unreadable_, {}); }

    // What the output is doing, for tests and diagnostics.
    [[nodiscard]] bool soundReady(int sound) const;
    [[nodiscard]] bool voicePlaying(int voice) const;
    [[nodiscard]] double voicePositionMs(int voice) const;

private:
    static constexpr int streamBuffers = 4;
    static constexpr int streamChunkMs = 250;  // four of them ride over a stalled second
    // Decoded sounds held outside OpenAL at once: each is freed as soon as
    // OpenAL has its copy, so this bounds what decoding ahead adds to memory.
    static constexpr std::size_t decodesHeld = 2;

    struct Sound {
        engine::SoundKind kind = engine::SoundKind::sound;
        ALuint buffer = 0;
        std::filesystem::path file;
        int sampleRate = 0;
        std::int64_t frames = 0;
        bool decoding = false;  // on the worker still
        bool failed = false;    // measured, but did not decode: stays silent
    };
    struct Voice {
        ALuint source = 0;
        int sound = 0;
        bool paused = false;
        bool suspended = false;  // playing, or started, while the app is away
        // Streams only.
        std::unique_ptr<SoundDecoder> decoder;
        std::array<ALuint, streamBuffers> buffers{};
        int playsLeft = 0;  // 0: for ever
        // Each queued chunk, oldest first: the file frame it begins at and its length.
        std::vector<std::pair<std::int64_t, std::int64_t>> chunks;
        std::int64_t readAt = 0;  // file frame the decoder stands at
    };

    static ALenum formatOf(int channels);
    static ALint sourceInt(ALuint source, ALenum what);
    Voice* voiceAt(int voice);
    [[nodiscard]] const Voice* voiceAt(int voice) const;
    void startStream(Voice& v, const Sound& s, std::int64_t fromFrame);
    void rewindStream(Voice& v, std::int64_t frame);
    bool queueChunk(Voice& v, ALuint buffer);
    void clearSource(Voice& v);
    void feedStreams();
    void finishDecode(int id, Sound& s);
    // Copies the samples into OpenAL; the caller frees them right after.
    // False when there are none that OpenAL takes: the sound stays silent.
    bool accept(Sound& s, const DecodedSound* decoded);

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<Voice> voices_;
    std::unordered_map<int, Sound> sounds_;
    std::vector<std::int16_t> scratch_;
    std::vector<int> unreadable_;
    int nextSound_ = 1;
    bool suspended_ = false;  // between suspend and resume: voices started then wait
    std::function<std::optional<DecodedSound>(const std::filesystem::path&)> decode_;
    using SoundWorker = DecodeWorker<std::unique_ptr<DecodedSound>>;
    std::unique_ptr<SoundWorker> worker_;  // null: decoded at load
};

// The real device when one opens, else the silent one. debug hears one line
// when the app goes silent.
std::unique_ptr<engine::AudioDevice> openAudioDevice(const std::function<void(const std::string&)>& debug = {},
                                                     SoundDecoding decoding = {});

}  // namespace tam::platform
