#pragma once
// The audio device: SDL's audio output runs our mixer, the engine's channels
// steer it. A sound is decoded whole, on a worker thread, and resampled
// there to the output's rate where its own differs: load returns at once
// with the length from the file's headers, and each frame takes the
// finished decodes. A voice started on a sound still decoding waits for
// that one file. A stream is decoded a chunk at a time into a few chunks
// that the mixer plays in turn, topped up once a frame. The output is
// paused while nothing plays, so a screen at rest costs no mixing.

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL_audio.h>

#include "engine/audio.hpp"
#include "platform/decode_worker.hpp"
#include "platform/mixer.hpp"
#include "platform/sound_decoder.hpp"

namespace tam::platform {

struct SoundDecoding {
    // Threads that decode sounds ahead; 0: each is decoded as it is loaded.
    int threads = 1;
    // How a file becomes samples; a test holds it back to choose what is under way.
    std::function<std::optional<DecodedSound>(const std::filesystem::path&)> decode = decodeWhole;
};

// A file read a piece at a time at the output's rate, resampled as it is read.
class StreamReader {
public:
    static std::unique_ptr<StreamReader> open(const std::filesystem::path& file, int rate);

    StreamReader(std::unique_ptr<SoundDecoder> decoder, SDL_AudioStream* resampler, int rate);
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;
    StreamReader(StreamReader&&) = delete;
    StreamReader& operator=(StreamReader&&) = delete;
    ~StreamReader();

    [[nodiscard]] int channels() const { return decoder_->channels(); }
    // Whole frames at the output's rate into out; 0 at the end.
    std::size_t read(std::span<std::int16_t> out);
    // To a frame at the output's rate.
    void seek(std::int64_t frame);

private:
    std::unique_ptr<SoundDecoder> decoder_;
    SDL_AudioStream* resampler_;  // null: the file is at the output's rate
    int rate_;
    bool ended_ = false;
    // Since the last seek: frames given to the resampler, and taken from it.
    std::int64_t fedFrames_ = 0;
    std::int64_t gaveFrames_ = 0;
    std::vector<std::int16_t> scratch_;
};

// A whole decode at the output's rate: resampled where the file's differs.
std::optional<Pcm> toOutputRate(DecodedSound decoded, int rate);

class SdlAudioDevice : public engine::AudioDevice {
public:
    // Null when no output can be opened.
    static std::unique_ptr<SdlAudioDevice> open(SoundDecoding options = {});

    // Opens the system's default output; opened() tells whether one was.
    // Given a file, the mix goes there instead, as raw float stereo at
    // 44.1 kHz, on the device's own clock: what a child would hear.
    explicit SdlAudioDevice(SoundDecoding options, const std::filesystem::path& record = {});
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    SdlAudioDevice(SdlAudioDevice&&) = delete;
    SdlAudioDevice& operator=(SdlAudioDevice&&) = delete;
    ~SdlAudioDevice() override;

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
    [[nodiscard]] int rate() const { return mixer_.rate(); }
    [[nodiscard]] bool opened() const { return device_ != 0 || clock_.joinable(); }
    // Whether SDL's output runs (it is paused while nothing sounds).
    [[nodiscard]] bool outputRunning() const { return running_; }

private:
    // Asked of the output; it may give another rate, which the sounds are
    // then resampled to. A buffer of 10 ms: that soon from a touch to its
    // sound, and a whole number of milliseconds, which the outputs that
    // stand in for a card (SDL's dummy and disk drivers) wait for each
    // buffer: with 512 frames they waited 11 ms for 11.6 and ran 5% fast.
    static constexpr int wantedRate = 44100;
    static constexpr int bufferFrames = 441;
    static constexpr int streamChunkMs = 250;  // four of them ride over a stalled second
    // Decoded sounds held by the worker at once: this bounds what decoding
    // ahead adds to memory.
    static constexpr std::size_t decodesHeld = 2;

    struct Sound {
        engine::SoundKind kind = engine::SoundKind::sound;
        std::filesystem::path file;
        std::int64_t frames = 0;  // at the output's rate
        std::unique_ptr<Pcm> pcm;
        bool decoding = false;  // on the worker still
        bool failed = false;    // measured, but did not decode: stays silent
    };
    // What the app's thread keeps of a voice; the mixer has the rest.
    struct Voice {
        int sound = 0;
        std::unique_ptr<StreamReader> reader;  // streams only
        int playsLeft = 0;                     // 0: for ever
        std::int64_t readAt = 0;               // frame the reader stands at
        bool ended = false;                    // its last chunk is queued
    };

    bool openOutput();
    static void fill(void* self, Uint8* stream, int bytes);
    Voice* voiceAt(int voice);
    void finishDecode(int id, Sound& s);
    // Takes the decoded samples; false when there are none to play.
    bool accept(Sound& s, std::unique_ptr<Pcm> pcm);
    void startStream(int voice, const Sound& s, std::int64_t from, float gain);
    // Fills the stream's free chunks, decoding outside the lock.
    void feed(int voice);
    // The output runs while anything sounds and is paused otherwise.
    void wake();
    void settle();
    void run(bool on);
    // Mixes a buffer at each of its due times, for as long as it runs.
    void keepTime();

    SDL_AudioDeviceID device_ = 0;
    // With no card (SDL's dummy output, as in the tests) a clock of our own
    // asks for the buffers: SDL's sleeps a buffer's length after each, so it
    // falls behind real time on a busy machine, and voices would end late.
    std::thread clock_;
    std::mutex clockMutex_;
    std::condition_variable clockWake_;
    bool clockRuns_ = false;
    bool clockStops_ = false;
    std::FILE* record_ = nullptr;
    mutable std::mutex mutex_;  // the mixer's, shared with the output's callback
    Mixer mixer_;
    bool running_ = false;
    std::vector<Voice> voices_;
    std::unordered_map<int, Sound> sounds_;
    std::vector<int> unreadable_;
    int nextSound_ = 1;
    std::function<std::optional<DecodedSound>(const std::filesystem::path&)> decode_;
    using SoundWorker = DecodeWorker<std::unique_ptr<Pcm>>;
    std::unique_ptr<SoundWorker> worker_;  // null: decoded at load
};

// The real device when one opens, else the silent one. debug hears one line
// when the app goes silent.
std::unique_ptr<engine::AudioDevice> openAudioDevice(const std::function<void(const std::string&)>& debug = {},
                                                     SoundDecoding decoding = {});

}  // namespace tam::platform
