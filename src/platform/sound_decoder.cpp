/*
 * Decodes sound files into interleaved 16-bit samples behind one interface, through libmpg123 or
 * by reading WAV data directly. The file's first bytes choose the decoder, not its extension.
 * Reading and seeking count in frames, one sample for each channel, and a read of 0 frames means
 * the end. decodeWhole takes its buffer size from measureFile but trusts only what the decoder
 * delivers. Failures come back as null or an empty optional.
 */
#include "platform/sound_decoder.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <fstream>

#include <mpg123.h>

#include "engine/sound_measure.hpp"

namespace tam::platform {

namespace {

// Owns the handle from construction on, but the rate and channel count are set only by open, so
// instances should come from there.
class Mp3Decoder : public SoundDecoder {
public:
    explicit Mp3Decoder(mpg123_handle* h) : h_(h) {}
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;
    Mp3Decoder(Mp3Decoder&&) = delete;
    Mp3Decoder& operator=(Mp3Decoder&&) = delete;
    ~Mp3Decoder() override { mpg123_delete(h_); }

    static std::unique_ptr<SoundDecoder> open(const std::filesystem::path& file)
    {
        int err = MPG123_OK;
        mpg123_handle* h = mpg123_new(nullptr, &err);
        if (h == nullptr) {
            return nullptr;
        }
        // From here the decoder owns the handle, so the early return below frees it too.
        auto d = std::make_unique<Mp3Decoder>(h);
        // Gapless decoding leaves out the padding that the encoder added, where the file records
        // it.
        mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
        // Every rate at its own channel count, always as 16-bit: the device resamples.
        mpg123_format_none(h);
        const long* rates = nullptr;
        std::size_t count = 0;
        mpg123_rates(&rates, &count);
        for (const long rate : std::span(rates, count)) {
            mpg123_format(h, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        }
        long rate = 0;
        int encoding = 0;
        // To tell the format, mpg123 must find a first frame, so a file without MPEG audio is
        // turned away here and not at the first read.
        if (mpg123_open(h, file.c_str()) != MPG123_OK ||
            mpg123_getformat(h, &rate, &d->channels_, &encoding) != MPG123_OK || rate <= 0 || d->channels_ < 1) {
            return nullptr;
        }
        d->rate_ = static_cast<int>(rate);
        return d;
    }

    [[nodiscard]] int sampleRate() const override { return rate_; }
    [[nodiscard]] int channels() const override { return channels_; }

    std::size_t read(std::span<std::int16_t> out) override
    {
        std::size_t bytes = 0;
        // Cut down to whole frames: room for 4097 samples in stereo asks for 4096, which is 8192
        // bytes.
        const std::size_t want = (out.size() / channels_) * channels_ * sizeof(std::int16_t);
        while (bytes < want) {
            std::size_t done = 0;
            const int r = mpg123_read(h_, reinterpret_cast<unsigned char*>(out.data()) + bytes, want - bytes, &done);
            bytes += done;
            // A report of a new format is no end, even with no bytes, so the loop goes on. Success
            // with no bytes does stop it, or it could spin for ever. After an error, what was
            // decoded so far is still returned.
            if (r == MPG123_DONE || (r != MPG123_OK && r != MPG123_NEW_FORMAT) || (done == 0 && r == MPG123_OK)) {
                break;
            }
        }
        return bytes / (sizeof(std::int16_t) * channels_);
    }

    // mpg123 counts offsets in samples per channel, which is a frame here, so the number passes
    // unchanged.
    bool seek(std::int64_t frame) override { return mpg123_seek(h_, static_cast<off_t>(frame), SEEK_SET) >= 0; }

private:
    mpg123_handle* h_;
    int rate_ = 0;
    int channels_ = 0;
};

// Keeps left_, the bytes of the data chunk still to be read, so that chunks stored after the
// samples are not played as sound.
class WavDecoder : public SoundDecoder {
public:
    WavDecoder(std::ifstream in, const engine::WavLayout& w) : in_(std::move(in)), w_(w) { seek(0); }

    static std::unique_ptr<SoundDecoder> open(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::array<std::uint8_t, 4096> head{};
        in.read(reinterpret_cast<char*>(head.data()), head.size());
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        // Only the bytes that really arrived are parsed, as a short file fills just part of the
        // array.
        const auto w = engine::parseWav(std::span(head.data(), static_cast<std::size_t>(in.gcount())), ec ? 0 : size);
        const bool readable = w && ((w->format == 1 && (w->bitsPerSample == 8 || w->bitsPerSample == 16 ||
                                                        w->bitsPerSample == 24 || w->bitsPerSample == 32)) ||
                                    (w->format == 3 && w->bitsPerSample == 32));
        // Samples must be packed without gaps, because toS16 is fed at steps of bitsPerSample / 8:
        // 24-bit stereo needs a block of 6 bytes, and one of 8 is refused.
        if (!readable || w->blockAlign != w->channels * w->bitsPerSample / 8) {
            return nullptr;
        }
        in.clear();
        return std::make_unique<WavDecoder>(std::move(in), *w);
    }

    [[nodiscard]] int sampleRate() const override { return w_.sampleRate; }
    [[nodiscard]] int channels() const override { return w_.channels; }

    std::size_t read(std::span<std::int16_t> out) override
    {
        // Bounded by the room and by the data left: 4096 samples of stereo room hold 2048 frames,
        // but 1000 bytes left at 4 a frame give 250.
        const std::size_t frames = std::min<std::size_t>(out.size() / w_.channels, left_ / w_.blockAlign);
        if (w_.format == 1 && w_.bitsPerSample == 16 && std::endian::native == std::endian::little) {
            // Already what the mixer takes: straight in, no second buffer.
            in_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(frames * w_.blockAlign));
            // A file cut short delivers less than its header promises, so only whole frames that
            // arrived are counted.
            const std::size_t got = static_cast<std::size_t>(in_.gcount()) / w_.blockAlign;
            left_ -= got * w_.blockAlign;
            return got;
        }
        // Kept as a member so that its memory is reused from one read to the next.
        raw_.resize(frames * w_.blockAlign);
        in_.read(reinterpret_cast<char*>(raw_.data()), static_cast<std::streamsize>(raw_.size()));
        const std::size_t got = static_cast<std::size_t>(in_.gcount()) / w_.blockAlign;
        left_ -= got * w_.blockAlign;
        const std::size_t bytesPer = w_.bitsPerSample / 8;
        for (std::size_t i = 0; i < got * w_.channels; ++i) {
            out[i] = toS16(raw_.data() + i * bytesPer);
        }
        return got;
    }

    bool seek(std::int64_t frame) override
    {
        const std::size_t total = w_.dataBytes / w_.blockAlign;
        // A negative frame goes to the start and one past the end to the end, where the next read
        // gives 0.
        const auto at = std::min(static_cast<std::size_t>(std::max<std::int64_t>(0, frame)), total);
        // A read that hit the end leaves the stream in a failed state, in which seekg would do
        // nothing.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(w_.dataOffset + at * w_.blockAlign));
        left_ = (total - at) * w_.blockAlign;
        return static_cast<bool>(in_);
    }

private:
    [[nodiscard]] std::int16_t toS16(const std::uint8_t* p) const
    {
        switch (w_.bitsPerSample) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 becomes -32768 and 255 becomes
            // 32512.
            return static_cast<std::int16_t>((p[0] - 128) << 8);
        case 16:
            return static_cast<std::int16_t>(p[0] | (p[1] << 8));
        case 24:
            // Keeps the upper two bytes; the lowest, p[0], is dropped.
            return static_cast<std::int16_t>(p[1] | (p[2] << 8));
        default:
            break;
        }
        std::uint32_t bits = p[0] | (p[1] << 8U) | (p[2] << 16U) | (std::uint32_t{p[3]} << 24U);
        if (w_.format == 3) {
            // Held to -1..1 first, since a larger value would not fit 16 bits after scaling. 0.5
            // gives 16383.
            const float f = std::clamp(std::bit_cast<float>(bits), -1.0F, 1.0F);
            return static_cast<std::int16_t>(f * 32767);
        }
        return static_cast<std::int16_t>(static_cast<std::int32_t>(bits) >> 16);
    }

    std::ifstream in_;
    engine::WavLayout w_;
    std::size_t left_ = 0;
    std::vector<std::uint8_t> raw_;
};

// Looks at the RIFF tag alone; whether the rest is a usable WAV is left to parseWav. A file under
// four bytes is not one.
bool isWav(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::array<char, 4> tag{};
    in.read(tag.data(), tag.size());
    return in.gcount() == 4 && std::memcmp(tag.data(), "RIFF", 4) == 0;
}

}  // namespace

std::unique_ptr<SoundDecoder> SoundDecoder::open(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return nullptr;
    }
    // There is no second try: a RIFF file that the WAV decoder refuses is not offered to mpg123.
    return isWav(file) ? WavDecoder::open(file) : Mp3Decoder::open(file);
}

std::optional<DecodedSound> decodeWhole(const std::filesystem::path& file)
{
    auto d = SoundDecoder::open(file);
    if (!d) {
        return std::nullopt;
    }
    DecodedSound s{.sampleRate = d->sampleRate(), .channels = d->channels()};
    // Sized from the headers and read in place: growing by doubling would
    // hold up to twice the sound for a moment, and memory is tight.
    const auto measured = measureFile(file);
    const std::size_t chunk = std::size_t{16384} * s.channels;
    std::size_t have = 0;
    // The spare chunk gives the last read, the one that returns 0, its room without growing the
    // buffer. 100000 stereo frames take 200000 samples plus 32768. A missing or mismatched measure
    // starts with one chunk.
    s.samples.resize(measured && measured->channels == s.channels && measured->frames > 0
                         ? static_cast<std::size_t>(measured->frames) * s.channels + chunk
                         : chunk);
    for (;;) {
        // There must be room before each read, as a read into an empty span returns 0 and would
        // pass for the end. Growth is by a quarter, 400000 samples to 500000, or by a chunk if
        // that is more.
        if (s.samples.size() - have < chunk) {
            s.samples.resize(s.samples.size() + std::max(chunk, s.samples.size() / 4));
        }
        const std::size_t frames = d->read(std::span(s.samples).subspan(have));
        if (frames == 0) {
            break;
        }
        have += frames * s.channels;
    }
    // A file that opens but yields no samples counts as a failure.
    if (have == 0) {
        return std::nullopt;
    }
    s.samples.resize(have);  // the device fits it to its length, or resamples it into a new one
    return s;
}

std::optional<engine::SoundFormat> measureFile(const std::filesystem::path& file)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    // Checked before size is used: on an error file_size returns the largest possible value, which
    // must not reach the allocation below.
    if (ec || !in) {
        return std::nullopt;
    }
    constexpr std::size_t wavHead = 4096;  // the chunks before the samples
    const bool wav = isWav(file);
    // For a WAV the head is enough, but measureSound is given the whole file, so any other sound
    // is read into memory in full.
    std::vector<std::uint8_t> bytes(wav ? std::min<std::size_t>(size, wavHead) : size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (wav) {
        // Given the file's full size, because bytes holds no more than its head.
        const auto w = engine::parseWav(bytes, size);
        if (!w) {
            return std::nullopt;
        }
        return engine::SoundFormat{.sampleRate = w->sampleRate,
                                   .channels = w->channels,
                                   .frames = static_cast<std::int64_t>(w->dataBytes / w->blockAlign)};
    }
    return engine::measureSound(bytes);
}

}  // namespace tam::platform
