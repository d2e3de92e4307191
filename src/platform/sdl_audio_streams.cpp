// Streams: decoded a chunk at a time, on the app's thread, into the few
// chunks that the mixer plays in turn, topped up once a frame, so a long
// piece of music holds only a second of samples and the output's callback
// never decodes.
#include <algorithm>

#include <SDL.h>

#include "platform/sdl_audio.hpp"

namespace tam::platform {

namespace {

constexpr std::size_t readFrames = 4096;  // decoded at a time before resampling

}  // namespace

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
