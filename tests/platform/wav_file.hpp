#pragma once
// A WAV file written for a test: a soft sine at the given layout. Format 1
// is PCM; another code (0x11, IMA ADPCM) measures by its chunks but is
// nothing the decoder reads.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace tam::platform::test {

struct WavLayout {
    int rate = 44100;
    int channels = 1;
    int bits = 16;
    int format = 1;
};

inline void writeWav(const std::filesystem::path& file, int frames, WavLayout w = {})
{
    const int bytesPer = w.bits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(frames * w.channels * bytesPer);
    std::ofstream out(file, std::ios::binary);
    const auto put = [&](std::uint32_t v, int n) { out.write(reinterpret_cast<const char*>(&v), n); };
    out.write("RIFF", 4);
    put(36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(w.format, 2);
    put(w.channels, 2);
    put(w.rate, 4);
    put(w.rate * w.channels * bytesPer, 4);
    put(w.channels * bytesPer, 2);
    put(w.bits, 2);
    out.write("data", 4);
    put(dataBytes, 4);
    for (int i = 0; i < frames * w.channels; ++i) {
        const double s = 0.3 * std::sin(i * 0.05);
        put(w.bits == 8 ? static_cast<std::uint32_t>(128 + 127 * s) : static_cast<std::uint32_t>(32767 * s), bytesPer);
    }
}

}  // namespace tam::platform::test
