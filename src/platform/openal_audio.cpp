/*
 * Plays the engine's sounds through OpenAL, with one source per engine channel. load measures a
 * file and gives it an id; its samples reach an OpenAL buffer through accept, called from load,
 * from update when a worker has finished, or from startVoice when the sound is needed at once.
 * Streams get no buffer of their own: the voice holds a decoder and a small queue that update
 * refills. A voice sounds only while it is neither paused nor suspended, two flags kept apart so
 * that resuming the app does not wake a voice the engine paused.
 */
#include "platform/openal_audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <AL/efx.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/sound_measure.hpp"

namespace tam::platform {

namespace {

// Up to this many passes are queued as repeats of the buffer, so the device
// ends on its own; beyond it the buffer loops until the engine stops it.
constexpr int maxQueuedPlays = 16;

// Rounds to the nearest frame: 250 ms at 44100 Hz is frame 11025.
std::int64_t toFrames(double ms, int rate)
{
    return std::llround(ms * rate / 1000);
}

// While the backends are tried, the sound system underneath prints its
// complaints about every missing card; a machine without one is normal, so
// those lines go nowhere and the caller says it once.
class QuietStderr {
public:
    // The redirection holds for the whole process, so the object should live no longer than the
    // calls it quiets. If either descriptor cannot be had, stderr stays as it was.
    QuietStderr() : saved_(::dup(STDERR_FILENO))
    {
        // Text buffered before this point still belongs on the real stderr, so it goes out before
        // the switch.
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) {
            ::dup2(null, STDERR_FILENO);
        }
        // The duplicate made on stderr keeps /dev/null open; this descriptor is no longer needed.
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
            // Flushed while stderr still points at /dev/null, or lines buffered in the quiet time
            // would appear after the restore.
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }

private:
    // Negative when stderr could not be duplicated; then nothing was redirected and nothing is
    // restored.
    int saved_;
};

}  // namespace

// Samples are 16 bit. Every count but 1 is taken as stereo, so load and accept turn away files
// with more than two channels first.
ALenum OpenALDevice::formatOf(int channels)
{
    return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

ALint OpenALDevice::sourceInt(ALuint source, ALenum what)
{
    // Stays 0 when OpenAL rejects the query, since a failed call writes nothing.
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

std::unique_ptr<OpenALDevice> OpenALDevice::open(SoundDecoding options)
{
    const QuietStderr quiet;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    // No effects are used: without their sends each of the mixer's voices
    // is smaller, about 0.75 MiB less in all.
    const std::array<ALCint, 3> attributes{ALC_MAX_AUXILIARY_SENDS, 0, 0};
    // The attributes are one key and value pair, closed by the final 0 that ends the list.
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        // A context may exist and still fail to become current, so it is destroyed here before the
        // device is closed.
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    // From here the new object owns both handles, and its destructor releases them.
    return std::make_unique<OpenALDevice>(device, context, std::move(options));
}

// voices_ gets its full size here, so the pointers voiceAt hands out stay valid. The stream
// buffers are not made yet: buffers[0] stays 0 until a voice first plays a stream.
OpenALDevice::OpenALDevice(ALCdevice* device, ALCcontext* context, SoundDecoding options)
    : device_(device), context_(context), voices_(engine::Audio::channelCount), decode_(std::move(options.decode))
{
    if (options.threads > 0) {
        // The workers get their own copy of the decode function and never touch the device's
        // members. A file that does not decode comes back as null, which accept counts as a
        // failure.
        worker_ = std::make_unique<SoundWorker>(
            SoundWorker::Options{.threads = options.threads, .held = decodesHeld},
            [decode = decode_](const std::filesystem::path& file) -> std::unique_ptr<DecodedSound> {
                auto decoded = decode(file);
                return decoded ? std::make_unique<DecodedSound>(std::move(*decoded)) : nullptr;
            });
    }
    for (Voice& v : voices_) {
        alGenSources(1, &v.source);
        // Heard as it is, not placed in space.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v.source, AL_POSITION, 0, 0, 0);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 0);
    }
}

// The order matters: OpenAL will not delete a buffer that a source still uses, so every source is
// cleared and deleted before the sounds' buffers go. The context is released before it is
// destroyed, and the device closes last because it cannot close while a context is left.
OpenALDevice::~OpenALDevice()
{
    worker_.reset();  // waits for a decode under way, which holds no OpenAL object
    alcMakeContextCurrent(context_);
    for (Voice& v : voices_) {
        clearSource(v);
        alDeleteSources(1, &v.source);
        if (v.buffers[0] != 0) {
            alDeleteBuffers(streamBuffers, v.buffers.data());
        }
    }
    for (auto& [id, s] : sounds_) {
        if (s.buffer != 0) {
            alDeleteBuffers(1, &s.buffer);
        }
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// Gives back an empty DeviceSound when the file is refused. The id is used up only on success, and
// numbering starts at 1, so a voice whose sound is 0 has none.
engine::DeviceSound OpenALDevice::load(const std::filesystem::path& file, engine::SoundKind kind)
{
    Sound s{.kind = kind, .file = file};
    const int id = nextSound_;
    if (kind == engine::SoundKind::sound) {
        // The engine's clock needs the length now; the headers give it.
        const auto measured = measureFile(file);
        if (measured && measured->channels > 2) {
            return {};
        }
        if (worker_ && measured && measured->frames > 0 && measured->sampleRate > 0) {
            s.sampleRate = measured->sampleRate;
            s.frames = measured->frames;
            // The rate and length are the headers' figures until accept replaces them with those
            // of the decoded samples.
            s.decoding = true;
            worker_->start(id, file);
        } else {
            // No worker, or headers we cannot measure by: whole, now.
            const auto decoded = decode_(file);
            if (!accept(s, decoded ? &*decoded : nullptr)) {
                return {};
            }
        }
    } else {
        // A stream is opened once to see that it decodes; its length comes from
        // the headers, as the silent device measures it.
        const auto decoder = SoundDecoder::open(file);
        const auto measured = measureFile(file);
        if (!decoder || decoder->channels() > 2 || !measured || measured->frames <= 0) {
            return {};
        }
        s.sampleRate = decoder->sampleRate();
        // The headers may give another rate than the decoder puts out, so the length is converted:
        // 48000 frames measured at 24000 Hz are 96000 frames at 48000 Hz. Positions and seeks
        // count in the decoder's frames.
        s.frames = measured->frames * s.sampleRate / std::max(1, measured->sampleRate);
    }
    ++nextSound_;
    const double ms = 1000.0 * static_cast<double>(s.frames) / s.sampleRate;
    sounds_.emplace(id, std::move(s));
    return {.id = id, .durationMs = ms};
}

void OpenALDevice::unload(int sound)
{
    const auto it = sounds_.find(sound);
    if (it == sounds_.end()) {
        return;
    }
    // Voices let go of the sound first, because a buffer attached to a source cannot be deleted.
    for (Voice& v : voices_) {
        if (v.sound == sound) {
            clearSource(v);
        }
    }
    if (it->second.decoding) {
        worker_->drop(sound);
    }
    if (it->second.buffer != 0) {
        alDeleteBuffers(1, &it->second.buffer);
    }
    sounds_.erase(it);
}

// Settles a sound still on the worker, for a voice that needs it now; does nothing once it is
// settled. A failure is noted in unreadable_, which takeUnreadable hands over and empties.
void OpenALDevice::finishDecode(int id, Sound& s)
{
    if (s.decoding) {
        auto done = worker_->finish(id);
        if (!accept(s, done ? done->get() : nullptr)) {
            unreadable_.push_back(id);
        }
    }
}

bool OpenALDevice::accept(Sound& s, const DecodedSound* decoded)
{
    // Cleared on failure too, so that neither update nor finishDecode settles the same sound
    // twice.
    s.decoding = false;
    if (!decoded || decoded->channels < 1 || decoded->channels > 2 || decoded->samples.empty()) {
        s.failed = true;
        return false;
    }
    alGenBuffers(1, &s.buffer);
    // The size is in bytes: 1000 stereo frames are 2000 samples, or 4000 bytes.
    alBufferData(s.buffer, formatOf(decoded->channels), decoded->samples.data(),
                 static_cast<ALsizei>(decoded->samples.size() * sizeof(std::int16_t)), decoded->sampleRate);
    s.sampleRate = decoded->sampleRate;
    s.frames = decoded->frames();
    return true;
}

bool OpenALDevice::soundReady(int sound) const
{
    const auto it = sounds_.find(sound);
    // A stream is ready as soon as it is loaded, as it never has a buffer here.
    return it != sounds_.end() && (it->second.kind == engine::SoundKind::stream || it->second.buffer != 0);
}

OpenALDevice::Voice* OpenALDevice::voiceAt(int voice)
{
    return voice >= 0 && voice < static_cast<int>(voices_.size()) ? &voices_[voice] : nullptr;
}

const OpenALDevice::Voice* OpenALDevice::voiceAt(int voice) const
{
    return voice >= 0 && voice < static_cast<int>(voices_.size()) ? &voices_[voice] : nullptr;
}

void OpenALDevice::clearSource(Voice& v)
{
    // Stopped first, since OpenAL does not let the buffer of a playing or paused source be
    // changed. The voice's own stream buffers are only detached and serve the next stream.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);  // also empties a queue
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    v.decoder.reset();
    v.chunks.clear();
    v.sound = 0;
    v.paused = false;
    v.suspended = false;
}

void OpenALDevice::startVoice(int voice, const engine::VoiceStart& start)
{
    Voice* v = voiceAt(voice);
    const auto it = sounds_.find(start.sound);
    if (v == nullptr) {
        return;
    }
    // Whatever the voice played ends here, even when the new sound turns out to be unknown or
    // unreadable.
    clearSource(*v);
    if (it == sounds_.end()) {
        return;
    }
    Sound& s = it->second;
    finishDecode(start.sound, s);  // bounded by one file: this one
    if (s.failed) {
        return;
    }
    v->sound = start.sound;
    v->suspended = suspended_;  // started while the app is away: it waits for the resume
    alSourcef(v->source, AL_GAIN, start.gain);
    // A start past the end lands on the last frame: with 44100 frames at 44100 Hz, 2000 ms gives
    // 88200 and is held to 44099.
    const std::int64_t from = std::clamp<std::int64_t>(toFrames(start.fromMs, s.sampleRate), 0, s.frames - 1);
    if (s.kind == engine::SoundKind::stream) {
        // Set before startStream, because filling the first chunks already reads it to decide
        // whether to go round again.
        v->playsLeft = start.plays;
        startStream(*v, s, from);
        return;
    }
    // One pass plays the buffer plainly, 0 loops it, and so does 17 or more. From 2 to 16 the same
    // buffer is queued that many times: 3 plays give three entries.
    if (start.plays == 1 || start.plays == 0 || start.plays > maxQueuedPlays) {
        alSourcei(v->source, AL_BUFFER, static_cast<ALint>(s.buffer));
        alSourcei(v->source, AL_LOOPING, start.plays == 1 ? AL_FALSE : AL_TRUE);
    } else {
        const std::vector<ALuint> repeats(static_cast<std::size_t>(start.plays), s.buffer);
        alSourceQueueBuffers(v->source, static_cast<ALsizei>(repeats.size()), repeats.data());
    }
    // The offset counts from the front of the queue, so only the first pass is shortened.
    alSourcei(v->source, AL_SAMPLE_OFFSET, static_cast<ALint>(from));
    if (!v->suspended) {
        alSourcePlay(v->source);
    }
}

void OpenALDevice::update()
{
    // Takes each finished decode. One that startVoice already settled is no longer marked as
    // decoding and is passed over.
    while (auto done = worker_ ? worker_->take(0) : std::nullopt) {
        // A sound unloaded meanwhile was dropped from the worker; its id is never reused.
        if (const auto it = sounds_.find(done->ticket); it != sounds_.end() && it->second.decoding) {
            if (!accept(it->second, done->result.get())) {
                unreadable_.push_back(done->ticket);
            }
        }
    }
    feedStreams();
}

void OpenALDevice::stopVoice(int voice)
{
    if (Voice* v = voiceAt(voice)) {
        clearSource(*v);
    }
}

void OpenALDevice::pauseVoice(int voice)
{
    if (Voice* v = voiceAt(voice); v != nullptr && v->sound != 0) {
        // Kept apart from the source's state: pausing a source that has not begun leaves it in the
        // initial state, and the flag is what holds it back.
        v->paused = true;
        alSourcePause(v->source);
    }
}

void OpenALDevice::resumeVoice(int voice)
{
    Voice* v = voiceAt(voice);
    if (v == nullptr || v->sound == 0 || !v->paused) {
        return;
    }
    v->paused = false;
    // A sound that already ran out here stays quiet rather than start again.
    const ALint state = sourceInt(v->source, AL_SOURCE_STATE);
    if (!v->suspended && (state == AL_PAUSED || state == AL_INITIAL)) {
        alSourcePlay(v->source);
    }
}

void OpenALDevice::seekVoice(int voice, double ms)
{
    Voice* v = voiceAt(voice);
    // An idle voice has sound 0, which is never in the map, so it falls out here as a bad voice
    // number does.
    const auto it = v != nullptr ? sounds_.find(v->sound) : sounds_.end();
    if (it == sounds_.end()) {
        return;
    }
    const Sound& s = it->second;
    const std::int64_t frame = std::clamp<std::int64_t>(toFrames(ms, s.sampleRate), 0, s.frames - 1);
    if (v->decoder) {
        rewindStream(*v, frame);
        return;
    }
    // Within the pass that plays now, when passes are queued.
    const std::int64_t pass = sourceInt(v->source, AL_SAMPLE_OFFSET) / std::max<std::int64_t>(1, s.frames);
    const ALint state = sourceInt(v->source, AL_SOURCE_STATE);
    // Keeps the passes already played: with 1000 frames and an offset of 2300, pass is 2, and a
    // seek to frame 100 sets 2100.
    alSourcei(v->source, AL_SAMPLE_OFFSET, static_cast<ALint>(pass * s.frames + frame));
    if (state == AL_STOPPED && !v->paused && !v->suspended) {
        // A voice that had run out is started again by the seek.
        alSourcePlay(v->source);
    }
}

void OpenALDevice::setVoiceGain(int voice, float gain)
{
    if (Voice* v = voiceAt(voice)) {
        alSourcef(v->source, AL_GAIN, gain);
    }
}

void OpenALDevice::setMasterGain(float gain)
{
    // The listener's gain scales every source, on top of each voice's own.
    alListenerf(AL_GAIN, gain);
}

void OpenALDevice::suspend()
{
    suspended_ = true;
    for (Voice& v : voices_) {
        // Voices already marked are left alone, so a second suspend changes nothing.
        if (v.sound != 0 && !v.suspended) {
            v.suspended = true;
            alSourcePause(v.source);
        }
    }
}

void OpenALDevice::resume()
{
    suspended_ = false;
    for (Voice& v : voices_) {
        if (v.suspended) {
            v.suspended = false;
            // Paused by the suspend, or started or rewound meanwhile and not yet begun.
            const ALint state = sourceInt(v.source, AL_SOURCE_STATE);
            if (!v.paused && (state == AL_PAUSED || state == AL_INITIAL)) {
                alSourcePlay(v.source);
            }
        }
    }
}

bool OpenALDevice::voicePlaying(int voice) const
{
    const Voice* v = voiceAt(voice);
    return v != nullptr && sourceInt(v->source, AL_SOURCE_STATE) == AL_PLAYING;
}

double OpenALDevice::voicePositionMs(int voice) const
{
    const Voice* v = voiceAt(voice);
    const auto it = v != nullptr ? sounds_.find(v->sound) : sounds_.end();
    if (it == sounds_.end()) {
        return 0;
    }
    const Sound& s = it->second;
    std::int64_t offset = sourceInt(v->source, AL_SAMPLE_OFFSET);
    // With queued repeats the offset runs over all passes: 2300 in a sound of 1000 frames is frame
    // 300.
    std::int64_t frame = offset % std::max<std::int64_t>(1, s.frames);
    if (v->decoder) {
        frame = 0;
        // The offset counts from the oldest queued chunk, so whole chunks are taken off until it
        // falls inside one. With chunks (88200, 11025) and (99225, 11025), offset 12000 leaves 975
        // in the second: frame 100200.
        for (const auto& [start, length] : v->chunks) {
            frame = start + offset;
            if (offset < length) {
                break;
            }
            offset -= length;
        }
    }
    return 1000.0 * static_cast<double>(frame) / s.sampleRate;
}

std::unique_ptr<engine::AudioDevice> openAudioDevice(const std::function<void(const std::string&)>& debug,
                                                     SoundDecoding decoding)
{
    if (auto device = OpenALDevice::open(std::move(decoding))) {
        return device;
    }
    if (debug) {
        debug("audio: no output device, sounds run silently");
    }
    // The result is never null, so the caller can use it without a check.
    return std::make_unique<engine::SilentAudioDevice>();
}

}  // namespace tam::platform
