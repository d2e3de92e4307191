#pragma once
// How long a sound file plays, read from its headers without decoding: WAV
// from its chunks, MP3 from the Xing/Info or VBRI header or by walking the
// frame headers, past ID3 tags at either end.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace tam::engine {

struct SoundFormat {
    int sampleRate = 0;
    int channels = 0;
    std::int64_t frames = 0;  // samples per channel, as a decoder gives them
    [[nodiscard]] double durationMs() const { return sampleRate > 0 ? 1000.0 * frames / sampleRate : 0; }
};

// Where the samples of a WAV file lie.
struct WavLayout {
    int format = 0;  // 1 integer PCM, 3 float
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    std::size_t dataOffset = 0;
    std::size_t dataBytes = 0;
};

// bytes: at least the header chunks; fileSize: the whole file's length.
std::optional<WavLayout> parseWav(std::span<const std::uint8_t> bytes, std::size_t fileSize);

std::optional<SoundFormat> measureSound(std::span<const std::uint8_t> bytes);
std::optional<SoundFormat> measureSoundFile(const std::filesystem::path& file);

}  // namespace tam::engine
