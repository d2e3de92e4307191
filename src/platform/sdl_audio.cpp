#include "platform/sdl_audio.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <thread>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

namespace tam::platform {

namespace {

std::int64_t toFrames(double ms, int rate)
{
    return std::llround(ms * rate / 1000);
}

// While the backends are tried, the sound system underneath prints its
// complaints about every missing card; a machine without one is normal, so
// those lines go nowhere and the caller says it once.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) {
            ::dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            ::close(null);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
    QuietStderr(QuietStderr&&) = delete;
    QuietStderr& operator=(QuietStderr&&) = delete;
    ~QuietStderr()
    {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }

private:
    int saved_;
};

}  // namespace

std::optional<Pcm> toOutputRate(DecodedSound decoded, int rate)
{
    const int channels = decoded.channels;
    if (channels < 1 || channels > 2 || decoded.samples.empty()) {
        return std::nullopt;
    }
    if (decoded.sampleRate == rate) {
        // Decoded with room for a longer file than the headers said; kept
        // for as long as the sound is, so it is fitted to its length.
        decoded.samples.shrink_to_fit();
        return Pcm{.channels = channels, .samples = std::move(decoded.samples)};
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), decoded.sampleRate,
                                                 AUDIO_S16SYS, static_cast<Uint8>(channels), rate);
    if (stream == nullptr) {
        return std::nullopt;
    }
    const auto frameBytes = static_cast<int>(channels * sizeof(std::int16_t));
    const std::int64_t frames = decoded.frames() * rate / decoded.sampleRate;
    bool put = SDL_AudioStreamPut(stream, decoded.samples.data(),
                                  static_cast<int>(decoded.samples.size() * sizeof(std::int16_t))) == 0;
    decoded.samples = {};  // the file's rate is not kept beside the output's
    // The resampler holds its last few hundred frames back until more comes
    // (a flush does not give them): silence after the end brings them out.
    const std::vector<std::int16_t> silence(std::size_t{1024} * channels);
    while (put && SDL_AudioStreamAvailable(stream) / frameBytes < frames) {
        put = SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size() * sizeof(std::int16_t))) == 0;
    }
    Pcm pcm{.channels = channels};
    if (put) {
        pcm.samples.resize(static_cast<std::size_t>(frames) * channels);
        const int got = SDL_AudioStreamGet(stream, pcm.samples.data(), static_cast<int>(frames) * frameBytes);
        pcm.samples.resize(static_cast<std::size_t>(std::max(0, got) / frameBytes) * channels);
    }
    SDL_FreeAudioStream(stream);
    if (pcm.samples.empty()) {
        return std::nullopt;
    }
    return pcm;
}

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
    if (opened()) {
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

engine::DeviceSound SdlAudioDevice::load(const std::filesystem::path& file, engine::SoundKind kind)
{
    Sound s{.kind = kind, .file = file};
    const int id = nextSound_;
    const int rate = mixer_.rate();
    double ms = 0;
    if (kind == engine::SoundKind::sound) {
        // The engine's clock needs the length now; the headers give it.
        const auto measured = measureFile(file);
        if (measured && measured->channels > 2) {
            return {};
        }
        if (worker_ && measured && measured->frames > 0 && measured->sampleRate > 0) {
            s.frames = measured->frames * rate / measured->sampleRate;
            s.decoding = true;
            ms = 1000.0 * static_cast<double>(measured->frames) / measured->sampleRate;
            worker_->start(id, file);
        } else {
            // No worker, or headers we cannot measure by: whole, now.
            auto decoded = decode_(file);
            const double fileMs =
                decoded ? 1000.0 * static_cast<double>(decoded->frames()) / std::max(1, decoded->sampleRate) : 0;
            auto pcm = decoded ? toOutputRate(std::move(*decoded), rate) : std::nullopt;
            if (!accept(s, pcm ? std::make_unique<Pcm>(std::move(*pcm)) : nullptr)) {
                return {};
            }
            ms = fileMs;
        }
    } else {
        // A stream is opened once to see that it decodes; its length comes from
        // the headers, as the silent device measures it.
        const auto decoder = SoundDecoder::open(file);
        const auto measured = measureFile(file);
        if (!decoder || decoder->channels() > 2 || !measured || measured->frames <= 0 || measured->sampleRate <= 0) {
            return {};
        }
        s.frames = measured->frames * rate / measured->sampleRate;
        ms = 1000.0 * static_cast<double>(measured->frames) / measured->sampleRate;
    }
    ++nextSound_;
    sounds_.emplace(id, std::move(s));
    return {.id = id, .durationMs = ms};
}

void SdlAudioDevice::unload(int sound)
{
    const auto it = sounds_.find(sound);
    if (it == sounds_.end()) {
        return;
    }
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
        if (voices_[i].sound == sound) {
            stopVoice(i);
        }
    }
    if (it->second.decoding) {
        worker_->drop(sound);
    }
    sounds_.erase(it);  // no voice reads its samples now
}

void SdlAudioDevice::finishDecode(int id, Sound& s)
{
    if (s.decoding) {
        auto done = worker_->finish(id);
        if (!accept(s, done ? std::move(*done) : nullptr)) {
            unreadable_.push_back(id);
        }
    }
}

bool SdlAudioDevice::accept(Sound& s, std::unique_ptr<Pcm> pcm)
{
    s.decoding = false;
    if (!pcm || pcm->frames() == 0) {
        s.failed = true;
        return false;
    }
    s.frames = pcm->frames();
    s.pcm = std::move(pcm);
    return true;
}

bool SdlAudioDevice::soundReady(int sound) const
{
    const auto it = sounds_.find(sound);
    return it != sounds_.end() && (it->second.kind == engine::SoundKind::stream || it->second.pcm);
}

SdlAudioDevice::Voice* SdlAudioDevice::voiceAt(int voice)
{
    return voice >= 0 && voice < static_cast<int>(voices_.size()) ? &voices_[voice] : nullptr;
}

void SdlAudioDevice::startVoice(int voice, const engine::VoiceStart& start)
{
    Voice* v = voiceAt(voice);
    if (v == nullptr) {
        return;
    }
    stopVoice(voice);
    const auto it = sounds_.find(start.sound);
    if (it == sounds_.end()) {
        return;
    }
    Sound& s = it->second;
    finishDecode(start.sound, s);  // bounded by one file: this one
    if (s.failed) {
        return;
    }
    v->sound = start.sound;
    const std::int64_t from = std::clamp<std::int64_t>(toFrames(start.fromMs, mixer_.rate()), 0, s.frames - 1);
    if (s.kind == engine::SoundKind::stream) {
        v->playsLeft = start.plays;
        startStream(voice, s, from, start.gain);
    } else {
        const std::scoped_lock lock(mutex_);
        mixer_.play(voice, *s.pcm, from, start.plays, start.gain);
    }
    wake();
}

void SdlAudioDevice::update()
{
    while (auto done = worker_ ? worker_->take(0) : std::nullopt) {
        // A sound unloaded meanwhile was dropped from the worker; its id is never reused.
        if (const auto it = sounds_.find(done->ticket); it != sounds_.end() && it->second.decoding) {
            if (!accept(it->second, std::move(done->result))) {
                unreadable_.push_back(done->ticket);
            }
        }
    }
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
        feed(i);
    }
    settle();
}

void SdlAudioDevice::stopVoice(int voice)
{
    if (Voice* v = voiceAt(voice)) {
        {
            const std::scoped_lock lock(mutex_);
            mixer_.stop(voice);
        }
        *v = Voice{};  // a stream's reader closes outside the lock
    }
}

void SdlAudioDevice::pauseVoice(int voice)
{
    const std::scoped_lock lock(mutex_);
    mixer_.pause(voice);
}

void SdlAudioDevice::resumeVoice(int voice)
{
    {
        const std::scoped_lock lock(mutex_);
        mixer_.resume(voice);
    }
    wake();
}

void SdlAudioDevice::seekVoice(int voice, double ms)
{
    Voice* v = voiceAt(voice);
    const auto it = v != nullptr ? sounds_.find(v->sound) : sounds_.end();
    if (it == sounds_.end()) {
        return;
    }
    const std::int64_t frame = std::clamp<std::int64_t>(toFrames(ms, mixer_.rate()), 0, it->second.frames - 1);
    {
        const std::scoped_lock lock(mutex_);
        mixer_.seek(voice, frame);
    }
    if (v->reader) {
        v->reader->seek(frame);
        v->readAt = frame;
        v->ended = false;
        feed(voice);
    }
    wake();
}

void SdlAudioDevice::setVoiceGain(int voice, float gain)
{
    const std::scoped_lock lock(mutex_);
    mixer_.setGain(voice, gain);
}

void SdlAudioDevice::setMasterGain(float gain)
{
    const std::scoped_lock lock(mutex_);
    mixer_.setMasterGain(gain);
}

void SdlAudioDevice::suspend()
{
    {
        const std::scoped_lock lock(mutex_);
        mixer_.suspend();
    }
    // The voices' fades play out before the output stops: a few
    // milliseconds, and the app is going away.
    constexpr int waits = 20;
    for (int i = 0; i < waits && running_; ++i) {
        settle();
        if (running_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    settle();
}

void SdlAudioDevice::resume()
{
    {
        const std::scoped_lock lock(mutex_);
        mixer_.resume();
    }
    wake();
}

bool SdlAudioDevice::voicePlaying(int voice) const
{
    const std::scoped_lock lock(mutex_);
    return mixer_.playing(voice);
}

double SdlAudioDevice::voicePositionMs(int voice) const
{
    const std::scoped_lock lock(mutex_);
    return 1000.0 * static_cast<double>(mixer_.position(voice)) / mixer_.rate();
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

std::unique_ptr<engine::AudioDevice> openAudioDevice(const std::function<void(const std::string&)>& debug,
                                                     SoundDecoding decoding)
{
    if (auto device = SdlAudioDevice::open(std::move(decoding))) {
        return device;
    }
    if (debug) {
        debug("audio: no output device, sounds run silently");
    }
    return std::make_unique<engine::SilentAudioDevice>();
}

}  // namespace tam::platform
