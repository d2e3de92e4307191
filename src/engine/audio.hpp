#pragma once
// Sound channels. The engine keeps every channel's position on its own clock,
// so a play ends at the same frame with or without a device, and a device
// only follows what the channels do.

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/asset_log.hpp"
#include "engine/clock.hpp"
#include "engine/signal.hpp"

namespace tam::engine {

// A sound is decoded whole into memory, ahead of its first play where the
// device can; a stream is decoded bit by bit as it plays.
enum class SoundKind { sound, stream };

// What a device gives back for a file it could read.
struct DeviceSound {
    int id = 0;  // 0: the file could not be read
    double durationMs = 0;
};

struct VoiceStart {
    int sound = 0;  // a DeviceSound id
    double fromMs = 0;
    int plays = 1;  // passes through the file; 0 for ever
    float gain = 1;
};

// Where sounds are heard. A voice is an engine channel (0-based); the engine
// starts, stops and steers it and tells it the gain each frame.
class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    AudioDevice(AudioDevice&&) = delete;
    AudioDevice& operator=(AudioDevice&&) = delete;
    virtual ~AudioDevice() = default;

    virtual DeviceSound load(const std::filesystem::path& file, SoundKind kind) = 0;
    virtual void unload(int sound) = 0;
    virtual void startVoice(int voice, const VoiceStart& start) = 0;
    virtual void stopVoice(int voice) = 0;
    virtual void pauseVoice(int voice) = 0;
    virtual void resumeVoice(int voice) = 0;
    virtual void seekVoice(int voice, double ms) = 0;
    virtual void setVoiceGain(int voice, float gain) = 0;
    virtual void setMasterGain(float gain) = 0;
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Once a frame: room to feed streams.
    virtual void update() = 0;
    // Sounds that load gave an id but that then failed to decode, each once,
    // since the last call: a device that decodes ahead learns of it late.
    virtual std::vector<int> takeUnreadable() { return {}; }
};

// No sound at all; measures files so that plays last their real length.
class SilentAudioDevice : public AudioDevice {
public:
    DeviceSound load(const std::filesystem::path& file, SoundKind kind) override;
    void unload(int /*sound*/) override {}
    void startVoice(int /*voice*/, const VoiceStart& /*start*/) override {}
    void stopVoice(int /*voice*/) override {}
    void pauseVoice(int /*voice*/) override {}
    void resumeVoice(int /*voice*/) override {}
    void seekVoice(int /*voice*/, double /*ms*/) override {}
    void setVoiceGain(int /*voice*/, float /*gain*/) override {}
    void setMasterGain(float /*gain*/) override {}
    void suspend() override {}
    void resume() override {}
    void update() override {}

private:
    int nextId_ = 1;
};

// A loaded sound. The empty ref (a file that could not be read) plays as
// nothing; a disposed one too.
struct SoundRef {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    bool operator==(const SoundRef&) const = default;
};

// One play on one channel. It goes stale when that play ends, so nothing
// done through it later reaches the channel's next play.
struct Channel {
    int number = 0;  // 1 to Audio::channelCount; 0: no play
    std::uint32_t generation = 0;
    explicit operator bool() const { return number != 0; }
    bool operator==(const Channel&) const = default;
};

struct PlayParams {
    int channel = 0;                                 // 0: the lowest free one above the reserved
    int loops = 0;                                   // extra passes; -1 for ever
    double duration = 0;                             // ms of play after which it stops; 0: no limit
    double fadeIn = 0;                               // ms from silence up to volume
    float volume = 1;                                // 0 to 1
    std::function<void(bool completed)> onComplete;  // completed: played to its end
};

// What played, for tests and for the log.
struct PlayRecord {
    std::string path;
    int channel = 0;
    double startTime = 0;
    int loops = 0;
    double endTime = -1;  // engine time it ended; -1 while it plays
    bool completed = false;
};

class Audio {
public:
    static constexpr int channelCount = 32;

    Audio(AudioDevice& device, const Clock& clock, AssetLog& log, std::filesystem::path root = {});
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    Audio(Audio&&) = delete;
    Audio& operator=(Audio&&) = delete;
    ~Audio();

    // --- sounds ----------------------------------------------------------
    // A path under the asset folder. Loading one file twice shares it.
    SoundRef load(const std::string& path, SoundKind kind = SoundKind::sound);
    // Stops whatever plays it and frees it once no other ref holds the file.
    void dispose(SoundRef sound);
    [[nodiscard]] double duration(SoundRef sound) const;
    // Where the next play of this sound starts (ms into the file).
    void seek(SoundRef sound, double ms);
    [[nodiscard]] std::size_t loadedFiles() const;

    // --- channels --------------------------------------------------------
    // A stale channel for an empty sound or when every channel is busy; its
    // onComplete still comes (a frame later), so a caller's record clears.
    Channel play(SoundRef sound, PlayParams params = {});
    void stop(Channel channel);
    void stopAll();
    void stopAfter(Channel channel, double ms);
    // To silence over ms, then stop. A volume set meanwhile scales the rest.
    void fadeOut(Channel channel, double ms);
    void fade(Channel channel, double ms, float toVolume);
    // Cancels a fade() but not a fadeOut().
    void setVolume(Channel channel, float volume);
    // What is heard: the channel's volume times its fade-out.
    [[nodiscard]] float volume(Channel channel) const;
    void seek(Channel channel, double ms);
    void pause(Channel channel);
    void resume(Channel channel);
    // Playing or paused: the play has not ended.
    [[nodiscard]] bool isActive(Channel channel) const;
    [[nodiscard]] bool isPlaying(Channel channel) const;
    [[nodiscard]] bool isPaused(Channel channel) const;
    // ms into the file, within the current pass.
    [[nodiscard]] double position(Channel channel) const;
    // Channels 1 to n are played only when asked for by number.
    void reserveChannels(int n);
    [[nodiscard]] int reservedChannels() const { return reserved_; }
    // Lowest free channel above the reserved, 0 when none.
    [[nodiscard]] int findFreeChannel() const;

    void setMasterVolume(float volume);
    [[nodiscard]] float masterVolume() const { return master_; }

    // --- what played -----------------------------------------------------
    Signal<const PlayRecord&> played;
    Signal<const PlayRecord&> ended;
    // The latest plays, oldest first (the list keeps a few thousand).
    [[nodiscard]] const std::deque<PlayRecord>& history() const { return history_; }
    void clearHistory() { history_.clear(); }

    // --- driven by the engine ----------------------------------------------
    // Early in each frame: moves every channel on by the time passed, ends
    // what is due and delivers the end callbacks queued since the last frame.
    void step();
    void suspend();
    void resume();

private:
    struct Fade {
        float from = 0;
        float to = 0;
        double length = 0;
        double done = 0;
        double since = 0;  // engine time it began: a fade begun early in a frame counts from then
        [[nodiscard]] float value() const;
    };
    struct Voice {
        std::uint32_t generation = 1;
        bool busy = false;
        bool paused = false;
        std::uint32_t slot = 0;
        double duration = 0;
        double pos = 0;    // ms into the file
        double since = 0;  // engine time the position was last set
        int pass = 0;
        int loops = 0;
        double played = 0;  // ms of play, pauses excluded
        double limit = std::numeric_limits<double>::infinity();
        double stopAt = std::numeric_limits<double>::infinity();  // engine time
        float volume = 1;
        float fadeOutLevel = 1;
        std::optional<Fade> fade;     // of volume
        std::optional<Fade> fadeOut;  // of fadeOutLevel, stops at its end
        float sentGain = -1;
        std::function<void(bool)> onComplete;
    };
    struct File {
        std::string path;
        SoundKind kind = SoundKind::sound;
        int device = 0;
        double duration = 0;
        int users = 0;
    };
    struct Slot {
        std::uint32_t generation = 1;
        int file = -1;  // index into files_; -1: free
        double nextSeek = 0;
    };

    [[nodiscard]] Voice* live(Channel channel);
    [[nodiscard]] const Voice* live(Channel channel) const;
    [[nodiscard]] const Slot* slotOf(SoundRef sound) const;
    void advance(int index, double previousStep);
    void finish(int index, bool completed);
    void record(const Voice& voice, bool completed);
    void later(std::function<void(bool)> callback, bool completed);

    AudioDevice* device_;
    const Clock* clock_;
    AssetLog* log_;
    std::filesystem::path root_;
    std::array<Voice, channelCount> voices_{};
    std::vector<Slot> slots_;
    std::vector<File> files_;
    std::vector<std::pair<std::function<void(bool)>, bool>> pending_;
    std::deque<PlayRecord> history_;
    double lastStep_ = 0;
    int reserved_ = 0;
    float master_ = 1;
    bool suspended_ = false;
};

}  // namespace tam::engine
