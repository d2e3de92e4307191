/*
 * Reduces a whole sound file to its rate, channel count, length and level. The extension picks one
 * of two decoders, and both feed 16-bit samples to a Level, which keeps running totals and at the
 * end fills the SoundStats. Rate and channels must be in the stats before that last step, because
 * the length is derived from them. A failure on either path gives an empty optional, not partial
 * figures.
 */
#include "decode.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include <mpg123.h>

namespace tam::sound::test {
namespace {

class Level {
public:
    void add(std::int16_t sample)
    {
        const double v = sample / 32768.0;
        sum_ += v * v;
        peak_ = std::max(peak_, std::abs(v));
        ++count_;
    }
    void fill(SoundStats& stats) const
    {
        // Without samples the stats keep their defaults, 0 s and -200 dB, and nothing is divided
        // by zero.
        if (count_ == 0) {
            return;
        }
        // Channels are interleaved into one count: 88200 stereo samples at 44100 Hz give 88200 / 2
        // / 44100 = 1 s.
        stats.seconds = static_cast<double>(count_) / stats.channels / static_cast<double>(stats.rate);
        // The sum holds squares, hence 10 and not 20 before the logarithm. The floor of 1e-20
        // turns digital silence into -200 dB instead of minus infinity.
        stats.rmsDb = 10 * std::log10(std::max(sum_ / static_cast<double>(count_), 1e-20));
        stats.peakDb = 20 * std::log10(std::max(peak_, 1e-10));
    }

private:
    double sum_ = 0;
    double peak_ = 0;
    std::size_t count_ = 0;
};

std::optional<SoundStats> decodeMp3(const std::filesystem::path& file)
{
    int err = MPG123_OK;
    const std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> mh(mpg123_new(nullptr, &err), &mpg123_delete);
    if (!mh) {
        return std::nullopt;
    }
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    if (mpg123_open(mh.get(), file.c_str()) != MPG123_OK) {
        return std::nullopt;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(mh.get(), &rate, &channels, &encoding) != MPG123_OK) {
        return std::nullopt;
    }
    // Clears the accepted output formats, then allows just the file's own rate and channels in 16
    // bits, so the buffer can be read as int16_t.
    mpg123_format_none(mh.get());
    mpg123_format(mh.get(), rate, channels, MPG123_ENC_SIGNED_16);
    SoundStats stats{.rate = rate, .channels = channels};
    Level level;
    std::vector<std::int16_t> buffer(8192);
    for (;;) {
        std::size_t done = 0;
        err = mpg123_read(mh.get(), buffer.data(), buffer.size() * sizeof(std::int16_t), &done);
        // Counted before err is looked at, so samples delivered together with the end of the file
        // are not lost.
        for (std::size_t i = 0; i < done / sizeof(std::int16_t); ++i) {
            level.add(buffer[i]);
        }
        if (err == MPG123_DONE) {
            break;
        }
        if (err != MPG123_OK && err != MPG123_NEW_FORMAT) {
            return std::nullopt;
        }
    }
    mpg123_close(mh.get());
    level.fill(stats);
    return stats;
}

template <typename T>
T readLe(const char* bytes)
{
    T value{};
    std::memcpy(&value, bytes, sizeof(T));  // the files and this machine are little-endian
    return value;
}

std::optional<SoundStats> decodeWav(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    SoundStats stats;
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const auto size = readLe<std::uint32_t>(bytes.data() + at + 4);
        const char* body = bytes.data() + at + 8;
        if (at + 8 + size > bytes.size()) {
            return std::nullopt;
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            stats.channels = readLe<std::uint16_t>(body + 2);
            stats.rate = readLe<std::uint32_t>(body + 4);
            bits = readLe<std::uint16_t>(body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // The format chunk must come before the data: until it is read, bits is still 0.
            if (bits != 16 || stats.channels == 0) {
                return std::nullopt;
            }
            Level level;
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                level.add(readLe<std::int16_t>(body + i));
            }
            level.fill(stats);
            return stats;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1U);
    }
    return std::nullopt;
}

}  // namespace

std::optional<SoundStats> decodeSound(const std::filesystem::path& file)
{
    return file.extension() == ".wav" ? decodeWav(file) : decodeMp3(file);
}

}  // namespace tam::sound::test
