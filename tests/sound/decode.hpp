// Decodes a built sound file far enough to judge it: its format and level.
#pragma once

#include <filesystem>
#include <optional>

namespace tam::sound::test {

struct SoundStats {
    long rate = 0;
    int channels = 0;
    double seconds = 0;
    double rmsDb = -200;   // over all samples, dB full scale
    double peakDb = -200;  // sample peak, dB full scale
};

// Nothing when the file cannot be opened or decoded. MP3 through libmpg123,
// WAV through a reader of 16-bit PCM.
std::optional<SoundStats> decodeSound(const std::filesystem::path& file);

}  // namespace tam::sound::test
