// Streams: decoded a chunk at a time into a few buffers queued on the
// voice's source, topped up once a frame, so a long piece of music holds
// only a second of samples.
#include <algorithm>

#include "platform/openal_audio.hpp"

namespace tam::platform {

void OpenALDevice::startStream(Voice& v, const Sound& s, std::int64_t fromFrame)
{
    if (v.buffers[0] == 0) {
        alGenBuffers(streamBuffers, v.buffers.data());
    }
    v.decoder = SoundDecoder::open(s.file);
    if (v.decoder) {
        rewindStream(v, fromFrame);
    }
}

void OpenALDevice::rewindStream(Voice& v, std::int64_t frame)
{
    alSourceRewind(v.source);  // to the initial state, which a resume plays
    alSourcei(v.source, AL_BUFFER, 0);
    v.chunks.clear();
    v.decoder->seek(frame);
    v.readAt = frame;
    for (const ALuint b : v.buffers) {
        if (!queueChunk(v, b)) {
            break;
        }
    }
    if (!v.paused && !v.suspended) {
        alSourcePlay(v.source);
    }
}

bool OpenALDevice::queueChunk(Voice& v, ALuint buffer)
{
    const int channels = v.decoder->channels();
    const int rate = v.decoder->sampleRate();
    const int samples = rate * streamChunkMs / 1000 * channels;
    scratch_.resize(static_cast<std::size_t>(samples));
    std::size_t frames = v.decoder->read(scratch_);
    if (frames == 0) {
        // The end of a pass: a chunk never spans two, so each knows its place.
        if (v.playsLeft == 1) {
            return false;
        }
        v.playsLeft = std::max(0, v.playsLeft - 1);
        v.decoder->seek(0);
        v.readAt = 0;
        frames = v.decoder->read(scratch_);
        if (frames == 0) {
            return false;
        }
    }
    alBufferData(buffer, formatOf(channels), scratch_.data(),
                 static_cast<ALsizei>(frames * channels * sizeof(std::int16_t)), rate);
    alSourceQueueBuffers(v.source, 1, &buffer);
    v.chunks.emplace_back(v.readAt, static_cast<std::int64_t>(frames));
    v.readAt += static_cast<std::int64_t>(frames);
    return true;
}

void OpenALDevice::feedStreams()
{
    for (Voice& v : voices_) {
        if (!v.decoder) {
            continue;
        }
        for (ALint done = sourceInt(v.source, AL_BUFFERS_PROCESSED); done > 0; --done) {
            ALuint b = 0;
            alSourceUnqueueBuffers(v.source, 1, &b);
            if (!v.chunks.empty()) {
                v.chunks.erase(v.chunks.begin());
            }
            queueChunk(v, b);
        }
        // A stall that outran the queue stops the source; it goes on once fed.
        if (!v.paused && !v.suspended && sourceInt(v.source, AL_SOURCE_STATE) == AL_STOPPED &&
            sourceInt(v.source, AL_BUFFERS_QUEUED) > 0) {
            alSourcePlay(v.source);
        }
    }
}

}  // namespace tam::platform
