#pragma once
// Sound channels. (Being written: the minimal hook the engine calls.)

#include "engine/asset_log.hpp"
#include "engine/clock.hpp"

namespace tam::engine {

class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    AudioDevice(AudioDevice&&) = delete;
    AudioDevice& operator=(AudioDevice&&) = delete;
    virtual ~AudioDevice() = default;
};

class SilentAudioDevice : public AudioDevice {};

class Audio {
public:
    Audio(AudioDevice& device, const Clock& clock, AssetLog& log) : device_(&device), clock_(&clock), log_(&log) {}
    void step() {}
    void suspend() {}
    void resume() {}

private:
    AudioDevice* device_;
    const Clock* clock_;
    AssetLog* log_;
};

}  // namespace tam::engine
