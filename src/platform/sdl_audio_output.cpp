// The device's output: SDL's audio device, or with no card a clock of the
// device's own, each asking the mixer for a buffer at a time; paused while
// nothing sounds.
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

#include <SDL.h>

#include "platform/quiet_stderr.hpp"
#include "platform/sdl_audio.hpp"

namespace tam::platform {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(SoundDecoding options)
{
    auto device = std::make_unique<SdlAudioDevice>(std::move(options));
    return device->opened() ? std::move(device) : nullptr;
}

SdlAudioDevice::SdlAudioDevice(SoundDecoding options, const std::filesystem::path& record)
    : mixer_(wantedRate, engine::Audio::channelCount),
      voices_(engine::Audio::channelCount),
      decode_(std::move(options.decode))
{
    {
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return;
        }
        const char* driver = SDL_GetCurrentAudioDriver();
        if (!record.empty()) {
            record_ = std::fopen(record.c_str(), "wb");
        }
        if (record_ != nullptr || (driver != nullptr && std::string_view(driver) == "dummy")) {
            clock_ = std::thread([this] { keepTime(); });
        } else if (!openOutput()) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
    }
    if (options.threads > 0) {
        worker_ = std::make_unique<SoundWorker>(
            SoundWorker::Options{.threads = options.threads, .held = decodesHeld},
            [decode = decode_, rate = mixer_.rate()](const std::filesystem::path& file) -> std::unique_ptr<Pcm> {
                auto decoded = decode(file);
                auto pcm = decoded ? toOutputRate(std::move(*decoded), rate) : std::nullopt;
                return pcm ? std::make_unique<Pcm>(std::move(*pcm)) : nullptr;
            });
    }
}

bool SdlAudioDevice::openOutput()
{
    SDL_AudioSpec want{};
    want.freq = wantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = bufferFrames;
    want.callback = &SdlAudioDevice::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Opened paused: nothing mixes until the mixer has the output's rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ != 0 && have.freq != wantedRate) {
        mixer_ = Mixer(have.freq, engine::Audio::channelCount);
    }
    return device_ != 0;
}

SdlAudioDevice::~SdlAudioDevice()
{
    const bool wasOpen = opened();
    if (wasOpen) {
        suspend();  // what still sounds fades out rather than stop with a click as the app ends
    }
    worker_.reset();  // waits for a decode under way
    if (clock_.joinable()) {
        {
            const std::scoped_lock lock(clockMutex_);
            clockStops_ = true;
        }
        clockWake_.notify_one();
        clock_.join();
    }
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // the callback has run for the last time
    }
    if (wasOpen) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (record_ != nullptr) {
        std::fclose(record_);
    }
}

void SdlAudioDevice::keepTime()
{
    std::vector<float> buffer(static_cast<std::size_t>(bufferFrames) * 2);
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(static_cast<double>(bufferFrames) / mixer_.rate()));
    auto due = std::chrono::steady_clock::now();
    std::unique_lock lock(clockMutex_);
    for (;;) {
        // A recording keeps its silences: its clock never rests.
        if (!clockRuns_ && !clockStops_ && record_ == nullptr) {
            clockWake_.wait(lock, [this] { return clockRuns_ || clockStops_; });
            due = std::chrono::steady_clock::now();  // from the wake, not from before the pause
        }
        if (clockStops_) {
            return;
        }
        lock.unlock();
        {
            const std::scoped_lock mixing(mutex_);
            mixer_.mix(buffer);
        }
        if (record_ != nullptr) {
            std::fwrite(buffer.data(), sizeof(float), buffer.size(), record_);
        }
        due += period;
        std::this_thread::sleep_until(due);
        lock.lock();
    }
}

void SdlAudioDevice::run(bool on)
{
    running_ = on;
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, on ? 0 : 1);  // outside our lock: SDL takes its own around the callback
        return;
    }
    {
        const std::scoped_lock lock(clockMutex_);
        clockRuns_ = on;
    }
    clockWake_.notify_one();
}

void SdlAudioDevice::fill(void* self, Uint8* stream, int bytes)
{
    auto* d = static_cast<SdlAudioDevice*>(self);
    const std::scoped_lock lock(d->mutex_);
    d->mixer_.mix(std::span(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)));
}

void SdlAudioDevice::wake()
{
    if (running_) {
        return;
    }
    bool silent = false;
    {
        const std::scoped_lock lock(mutex_);
        silent = mixer_.silent();
    }
    if (!silent) {
        run(true);
    }
}

void SdlAudioDevice::settle()
{
    if (!running_) {
        return;
    }
    bool silent = false;
    {
        const std::scoped_lock lock(mutex_);
        silent = mixer_.silent();
    }
    if (silent) {
        run(false);
    }
}
}  // namespace tam::platform
