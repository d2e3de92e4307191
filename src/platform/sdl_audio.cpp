/*
 * Loads sounds and plays them on numbered voices through one mixer. Short sounds are held decoded,
 * by a worker when there is one, and streams are read piece by piece as they play; update()
 * collects finished decodes and keeps the streams fed. Calls that change or query the mixer's
 * voices hold mutex_, but the tables of sounds and voices are used without it, so the methods that
 * touch them belong on one thread.
 */
#include "platform/sdl_audio.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace tam::platform {

namespace {

// Rounded to the nearest frame: 250 ms at 48000 Hz is 12000.
std::int64_t toFrames(double ms, int rate)
{
    return std::llround(ms * rate / 1000);
}

}  // namespace

engine::DeviceSound SdlAudioDevice::load(const std::filesystem::path& file, engine::SoundKind kind)
{
    Sound s{.kind = kind, .file = file};
    // The number is used up only at the end, on success; a refused file returns an empty
    // DeviceSound and leaves it for the next load.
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
            // Length in output frames, rounded down: 1000 frames at 44100 Hz become 1088 at 48000.
            // It serves until the decode brings the true count.
            s.frames = measured->frames * rate / measured->sampleRate;
            s.decoding = true;
            ms = 1000.0 * static_cast<double>(measured->frames) / measured->sampleRate;
            worker_->start(id, file);
        } else {
            // No worker, or headers we cannot measure by: whole, now.
            auto decoded = decode_(file);
            // Taken before the samples are moved away and resampled, so the duration is that of
            // the file at its own rate.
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
    // Voices go first, because the mixer plays straight from the sound's samples and must let go
    // of them before the erase.
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
        if (voices_[i].sound == sound) {
            stopVoice(i);
        }
    }
    // Decoding is set only where a worker exists, so worker_ is not null here.
    if (it->second.decoding) {
        worker_->drop(sound);
    }
    sounds_.erase(it);  // no voice reads its samples now
}

// Takes the result now if the sound is still decoding. accept() clears that flag, so a second call
// does nothing and a bad file is listed in unreadable_ once.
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
    // A null or empty decode marks the sound failed. An accepted one has at least one frame, so
    // frames - 1 is a valid place to start or seek to.
    if (!pcm || pcm->frames() == 0) {
        s.failed = true;
        return false;
    }
    s.frames = pcm->frames();
    s.pcm = std::move(pcm);
    return true;
}

// A stream is ready as soon as it is loaded, a short sound once its samples are there; an unknown
// id is not ready.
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
    // Done before the sound is looked up, so the voice falls silent even when the new sound is
    // unknown or failed.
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
    // A start beyond the end becomes the last frame: 2000 ms into 48000 frames at 48000 Hz asks
    // for 96000 and gets 47999.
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
    // Empties the worker of all that is finished without waiting for more.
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
    // Only streams have a reader. It must follow the mixer to the same frame, and ended is cleared
    // so that a stream already read to its end is read again from there.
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
    // At most twenty sleeps of 5 ms, about 100 ms, on the calling thread; the loop ends early once
    // running_ is false.
    for (int i = 0; i < waits && running_; ++i) {
        settle();
        if (running_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Catches fades that ended during the last sleep.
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
    // The mixer counts output frames, so the output rate converts them: 24000 at 48000 Hz is 500
    // ms.
    return 1000.0 * static_cast<double>(mixer_.position(voice)) / mixer_.rate();
}
// The caller gets a device either way, the silent one when no output opens; debug may be an empty
// function.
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
