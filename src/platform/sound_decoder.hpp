#pragma once
// Sound files to 16-bit PCM: MP3 through mpg123 (gapless, so a file gives
// exactly the samples that were encoded), WAV read directly.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/sound_measure.hpp"

namespace tam::platform {

class SoundDecoder {
public:
    // Null when the file is missing or holds no sound we read.
    static std::unique_ptr<SoundDecoder> open(const std::filesystem::path& file);

    SoundDecoder() = default;
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;
    SoundDecoder(SoundDecoder&&) = delete;
    SoundDecoder& operator=(SoundDecoder&&) = delete;
    virtual ~SoundDecoder() = default;

    [[nodiscard]] virtual int sampleRate() const = 0;
    [[nodiscard]] virtual int channels() const = 0;
    // Interleaved samples into out; returns whole frames read, 0 at the end.
    virtual std::size_t read(std::span<std::int16_t> out) = 0;
    // To a frame (samples per channel) from the start.
    virtual bool seek(std::int64_t frame) = 0;
};

struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved
    [[nodiscard]] std::int64_t frames() const
    {
        return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
    }
};

std::optional<DecodedSound> decodeWhole(const std::filesystem::path& file);

// How long a file plays, from its headers, read in one go: a WAV file's
// first few KiB, an MP3 file whole (without a VBR header its frames are counted).
std::optional<engine::SoundFormat> measureFile(const std::filesystem::path& file);

}  // namespace tam::platform
