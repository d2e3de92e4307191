// Streams: decoded a chunk at a time, on the app's thread, into the few
// chunks that the mixer plays in turn, topped up once a frame, so a long
// piece of music holds only a second of samples and the output's callback
// never decodes. And resampling, whole or as a stream is read, for files
// at another rate than the output's.
#include <algorithm>

#include <SDL.h>

#include "platform/sdl_audio.hpp"

namespace tam::platform {

namespace {

constexpr std::size_t readFrames = 4096;  // decoded at a time before resampling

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

std::unique_ptr<StreamReader> StreamReader::open(const std::filesystem::path& file, int rate)
{
    auto decoder = SoundDecoder::open(file);
    if (!decoder || decoder->channels() < 1 || decoder->channels() > 2) {
        return nullptr;
    }
    SDL_AudioStream* resampler = nullptr;
    if (decoder->sampleRate() != rate) {
        const auto channels = static_cast<Uint8>(decoder->channels());
        resampler = SDL_NewAudioStream(AUDIO_S16SYS, channels, decoder->sampleRate(), AUDIO_S16SYS, channels, rate);
        if (resampler == nullptr) {
            return nullptr;
        }
    }
    return std::make_unique<StreamReader>(std::move(decoder), resampler, rate);
}

StreamReader::StreamReader(std::unique_ptr<SoundDecoder> decoder, SDL_AudioStream* resampler, int rate)
    : decoder_(std::move(decoder)), resampler_(resampler), rate_(rate)
{
    if (resampler_ != nullptr) {
        scratch_.resize(readFrames * decoder_->channels());
    }
}

StreamReader::~StreamReader()
{
    if (resampler_ != nullptr) {
        SDL_FreeAudioStream(resampler_);
    }
}

std::size_t StreamReader::read(std::span<std::int16_t> out)
{
    const auto channels = static_cast<std::size_t>(decoder_->channels());
    if (resampler_ == nullptr) {
        return decoder_->read(out);
    }
    const auto frameBytes = static_cast<int>(channels * sizeof(std::int16_t));
    auto want = static_cast<std::int64_t>(out.size() / channels);
    while (!ended_ && SDL_AudioStreamAvailable(resampler_) / frameBytes < want) {
        const std::size_t frames = decoder_->read(scratch_);
        ended_ = frames == 0;
        fedFrames_ += static_cast<std::int64_t>(frames);
        SDL_AudioStreamPut(resampler_, scratch_.data(), static_cast<int>(frames) * frameBytes);
    }
    if (ended_) {
        // The resampler holds its last few hundred frames back until more
        // comes: silence after the end brings them out, and the pass gives
        // exactly its length at the output's rate.
        const std::int64_t left = fedFrames_ * rate_ / decoder_->sampleRate() - gaveFrames_;
        want = std::clamp<std::int64_t>(left, 0, want);
        std::fill(scratch_.begin(), scratch_.end(), std::int16_t{0});
        while (SDL_AudioStreamAvailable(resampler_) / frameBytes < want) {
            SDL_AudioStreamPut(resampler_, scratch_.data(), static_cast<int>(scratch_.size() * sizeof(std::int16_t)));
        }
    }
    const int got = SDL_AudioStreamGet(resampler_, out.data(), static_cast<int>(want) * frameBytes);
    const auto frames = static_cast<std::size_t>(std::max(0, got) / frameBytes);
    gaveFrames_ += static_cast<std::int64_t>(frames);
    return frames;
}

void StreamReader::seek(std::int64_t frame)
{
    if (resampler_ != nullptr) {
        SDL_AudioStreamClear(resampler_);
        ended_ = false;
        fedFrames_ = 0;
        gaveFrames_ = 0;
        frame = frame * decoder_->sampleRate() / rate_;
    }
    decoder_->seek(frame);
}

void SdlAudioDevice::startStream(int voice, const Sound& s, std::int64_t from, float gain)
{
    Voice& v = voices_.at(voice);
    v.reader = StreamReader::open(s.file, mixer_.rate());
    if (!v.reader) {
        v = Voice{};
        return;
    }
    v.reader->seek(from);
    v.readAt = from;
    {
        const std::scoped_lock lock(mutex_);
        mixer_.playStream(voice, v.reader->channels(), from, mixer_.rate() * streamChunkMs / 1000, gain);
    }
    feed(voice);
}

void SdlAudioDevice::feed(int voice)
{
    Voice& v = voices_.at(voice);
    if (!v.reader || v.ended) {
        return;
    }
    for (;;) {
        Mixer::Chunk* chunk = nullptr;
        {
            const std::scoped_lock lock(mutex_);
            chunk = mixer_.nextChunk(voice);
        }
        if (chunk == nullptr) {
            return;
        }
        // The mixer leaves a chunk outside its queue alone: decoded unlocked.
        std::size_t frames = v.reader->read(chunk->samples);
        if (frames == 0 && v.playsLeft != 1) {
            // The end of a pass: a chunk never spans two, so each knows its place.
            v.playsLeft = std::max(0, v.playsLeft - 1);
            v.reader->seek(0);
            v.readAt = 0;
            frames = v.reader->read(chunk->samples);
        }
        const std::scoped_lock lock(mutex_);
        if (frames == 0) {
            v.ended = true;
            mixer_.endStream(voice);
            return;
        }
        chunk->start = v.readAt;
        chunk->frames = static_cast<std::int64_t>(frames);
        v.readAt += chunk->frames;
        mixer_.pushChunk(voice);
    }
}

}  // namespace tam::platform
