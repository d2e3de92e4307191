/*
 * Finds a sound's sample rate, channels and length from its headers, without decoding it.
 * measureSoundFile() loads the file and hands the bytes to measureSound(), which takes the WAV
 * path for a RIFF tag and the MP3 path for everything else. The MP3 path trusts a frame count
 * stored in the first frame and otherwise steps from header to header to count them. Lengths are
 * samples per channel, and input that cannot be measured gives an empty result.
 */
#include "engine/sound_measure.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <vector>

namespace tam::engine {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Little-endian, as in WAV: bytes 44 AC in hex give 44100. These readers do not check the range;
// the caller must.
std::uint32_t le16(Bytes b, std::size_t at)
{
    return b[at] | (std::uint32_t{b[at + 1]} << 8U);
}

std::uint32_t le32(Bytes b, std::size_t at)
{
    return le16(b, at) | (le16(b, at + 2) << 16U);
}

// Big-endian, as the MP3 count headers store their numbers.
std::uint32_t be32(Bytes b, std::size_t at)
{
    return (std::uint32_t{b[at]} << 24U) | (std::uint32_t{b[at + 1]} << 16U) | (std::uint32_t{b[at + 2]} << 8U) |
           b[at + 3];
}

// A tag that would run past the end is simply no match, so callers may probe any offset.
bool tagAt(Bytes b, std::size_t at, const char* tag)
{
    const std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// --- MP3 -------------------------------------------------------------------

// Samples that every Layer III encoder and decoder put before the sound (the
// usual 576 + 529), taken off when a file does not say its own.
constexpr std::int64_t defaultLayer3Delay = 1105;

struct FrameHeader {
    bool mpeg1 = false;
    bool mono = false;
    int layer = 0;
    int sampleRate = 0;
    int samples = 0;  // per channel
    std::size_t size = 0;
};

// Reads the four header bytes at this offset. Eleven set bits mark a frame, but sound data can
// hold them too, so reserved values are turned away as well.
std::optional<FrameHeader> frameAt(Bytes b, std::size_t at)
{
    if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0U) != 0xE0U) {
        return std::nullopt;
    }
    const unsigned version = (b[at + 1] >> 3U) & 3U;  // 0 MPEG 2.5, 2 MPEG 2, 3 MPEG 1
    const unsigned layerBits = (b[at + 1] >> 1U) & 3U;
    const unsigned rateIndex = b[at + 2] >> 4U;
    const unsigned srIndex = (b[at + 2] >> 2U) & 3U;
    if (version == 1 || layerBits == 0 || rateIndex == 0 || rateIndex == 15 || srIndex == 3) {
        return std::nullopt;  // reserved, or free format, which we do not read
    }
    static constexpr std::array<std::array<int, 15>, 5> kbps{{
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG 1, layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG 1, layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG 1, layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG 2, layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG 2, layers II and III
    }};
    static constexpr std::array<int, 3> rates{44100, 48000, 32000};
    FrameHeader h;
    h.mpeg1 = version == 3;
    // The bits count backwards: 3 is layer I, 1 is layer III.
    h.layer = 4 - static_cast<int>(layerBits);
    h.mono = (b[at + 3] >> 6U) == 3U;
    // MPEG 2 halves the MPEG 1 rates and MPEG 2.5 quarters them: 44100 becomes 22050 or 11025.
    h.sampleRate = rates.at(srIndex) >> (h.mpeg1 ? 0 : (version == 2 ? 1 : 2));
    const std::size_t table = h.mpeg1 ? h.layer - 1 : (h.layer == 1 ? 3 : 4);
    const int bitrate = kbps.at(table).at(rateIndex) * 1000;
    const int padding = (b[at + 2] >> 1U) & 1U;
    if (h.layer == 1) {
        h.samples = 384;
        const int slots = 12 * bitrate / h.sampleRate + padding;
        h.size = static_cast<std::size_t>(slots) * 4;
    } else {
        h.samples = h.layer == 3 && !h.mpeg1 ? 576 : 1152;
        // The division rounds down and the padding bit adds a byte: MPEG 1 layer III at 128 kbit/s
        // and 44100 Hz gives 417 or 418 bytes.
        const int bytes = h.samples / 8 * bitrate / h.sampleRate + padding;
        h.size = static_cast<std::size_t>(bytes);
    }
    return h;
}

std::size_t skipId3v2(Bytes b)
{
    std::size_t at = 0;
    // Tags can stand one after another. A size beyond the data leaves the offset past the end,
    // where firstFrame() finds nothing.
    while (tagAt(b, at, "ID3") && at + 10 <= b.size()) {
        // Seven bits to a byte, so no size byte looks like a frame start: 0, 0, 2, 1 means 257.
        // The size leaves out the ten-byte header and the footer.
        const std::size_t size = (std::size_t{b[at + 6] & 0x7FU} << 21U) | (std::size_t{b[at + 7] & 0x7FU} << 14U) |
                                 (std::size_t{b[at + 8] & 0x7FU} << 7U) | (b[at + 9] & 0x7FU);
        const bool footer = (b[at + 5] & 0x10U) != 0;
        at += 10 + size + (footer ? 10 : 0);
    }
    return at;
}

// The first frame header that a second one follows, so stray 0xFF bytes in
// a tag are not taken for sound.
std::optional<std::size_t> firstFrame(Bytes b, std::size_t from)
{
    // Only the first 64 KiB after the tags are searched, which bounds the work on data that is not
    // MP3.
    const std::size_t end = std::min(b.size(), from + 65536);
    for (std::size_t at = from; at < end; ++at) {
        if (const auto h = frameAt(b, at)) {
            const std::size_t next = at + h->size;
            // A frame that reaches the end of the data has no successor to check and is accepted
            // alone.
            if (next >= b.size() || frameAt(b, next)) {
                return at;
            }
        }
    }
    return std::nullopt;
}

// Frames count from a Xing/Info or VBRI header, with the delay the encoder
// wrote down (or the usual one).
struct VbrInfo {
    std::int64_t frames = 0;
    std::int64_t trim = 0;
};

std::optional<VbrInfo> vbrHeader(Bytes b, std::size_t at, const FrameHeader& h)
{
    // The Xing tag sits behind the frame's side information, whose length depends on version and
    // channels: 36 bytes into an MPEG 1 stereo frame.
    const std::size_t side = h.mpeg1 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
    const std::size_t xing = at + 4 + side;
    if (tagAt(b, xing, "Xing") || tagAt(b, xing, "Info")) {
        const std::uint32_t flags = xing + 8 <= b.size() ? be32(b, xing + 4) : 0;
        // Without a stored frame count the header is no help, and measureMp3() counts the frames
        // itself.
        if ((flags & 1U) == 0 || xing + 12 > b.size()) {
            return std::nullopt;
        }
        VbrInfo info{.frames = be32(b, xing + 8), .trim = h.layer == 3 ? defaultLayer3Delay : 0};
        // The optional fields before the encoder's tag take room only if their flag is set. With
        // all of them present it starts 120 bytes after the Xing tag.
        std::size_t lame = xing + 8 + 4;
        lame += (flags & 2U) != 0 ? 4 : 0;
        lame += (flags & 4U) != 0 ? 100 : 0;
        lame += (flags & 8U) != 0 ? 4 : 0;
        if (lame + 24 <= b.size() && (tagAt(b, lame, "LAME") || tagAt(b, lame, "Lavf") || tagAt(b, lame, "Lavc"))) {
            const std::uint32_t d =
                (std::uint32_t{b[lame + 21]} << 16U) | (std::uint32_t{b[lame + 22]} << 8U) | b[lame + 23];
            // Two 12-bit numbers share three bytes: samples added before the sound and after it.
            // Hex 24 04 80 holds 576 and 1152, so 1728 come off.
            info.trim = (d >> 12U) + (d & 0xFFFU);
        }
        return info;
    }
    // VBRI lies 32 bytes after the header whatever the version or channels.
    const std::size_t vbri = at + 4 + 32;
    if (tagAt(b, vbri, "VBRI") && vbri + 18 <= b.size()) {
        return VbrInfo{.frames = be32(b, vbri + 14), .trim = h.layer == 3 ? defaultLayer3Delay : 0};
    }
    return std::nullopt;
}

std::optional<SoundFormat> measureMp3(Bytes b)
{
    const auto first = firstFrame(b, skipId3v2(b));
    if (!first) {
        return std::nullopt;
    }
    const FrameHeader h = *frameAt(b, *first);
    SoundFormat f{.sampleRate = h.sampleRate, .channels = h.mono ? 1 : 2};
    if (const auto vbr = vbrHeader(b, *first, h)) {
        // 100 layer III frames of 1152 samples less the usual 1105 leave 114095. A trim longer
        // than the sound gives 0.
        f.frames = std::max<std::int64_t>(0, vbr->frames * h.samples - vbr->trim);
        return f;
    }
    std::int64_t count = 0;
    for (std::size_t at = *first; at < b.size();) {
        // Only the header must be present, so a last frame that is cut short counts whole.
        const auto next = frameAt(b, at);
        if (!next || next->sampleRate != h.sampleRate || next->layer != h.layer) {
            break;  // a tag at the end, or damage: the sound ends here
        }
        ++count;
        at += next->size;
    }
    f.frames = std::max<std::int64_t>(0, count * h.samples - (h.layer == 3 ? defaultLayer3Delay : 0));
    return f;
}

}  // namespace

// The bytes may be just the head of a file, provided they reach the data chunk's header; fileSize
// then bounds the sound. The format code is reported, not judged.
std::optional<WavLayout> parseWav(Bytes b, std::size_t fileSize)
{
    if (!tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) {
        return std::nullopt;
    }
    WavLayout w;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::size_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        if (tagAt(b, at, "fmt ") && body + 16 <= b.size()) {
            w.format = static_cast<int>(le16(b, body));
            if (w.format == 0xFFFE && body + 26 <= b.size()) {
                w.format = static_cast<int>(le16(b, body + 24));  // the sub-format's first field
            }
            w.channels = static_cast<int>(le16(b, body + 2));
            w.sampleRate = static_cast<int>(le32(b, body + 4));
            w.blockAlign = static_cast<int>(le16(b, body + 12));
            w.bitsPerSample = static_cast<int>(le16(b, body + 14));
            haveFormat = true;
        } else if (tagAt(b, at, "data")) {
            // The format must come before the data. A block size of 0 is refused because it is
            // divided by below and in measureSound().
            if (!haveFormat || w.channels < 1 || w.channels > 8 || w.sampleRate <= 0 || w.blockAlign <= 0) {
                return std::nullopt;
            }
            w.dataOffset = body;
            const std::size_t rest = fileSize > body ? fileSize - body : 0;
            w.dataBytes = size == 0xFFFFFFFFU ? rest : std::min(size, rest);  // a file still being written
            // Cut to whole blocks: 1003 bytes in blocks of 4 become 1000.
            w.dataBytes -= w.dataBytes % static_cast<std::size_t>(w.blockAlign);
            return w;
        }
        // Chunks are padded to an even length that their size does not show: a size of 5 moves on
        // by 14 with the eight-byte header.
        at = body + size + (size & 1U);
    }
    return std::nullopt;
}

std::optional<SoundFormat> measureSound(Bytes b)
{
    if (tagAt(b, 0, "RIFF")) {
        // A damaged WAV fails here and is not tried as MP3.
        const auto w = parseWav(b, b.size());
        if (!w) {
            return std::nullopt;
        }
        return SoundFormat{.sampleRate = w->sampleRate,
                           .channels = w->channels,
                           .frames = static_cast<std::int64_t>(w->dataBytes / w->blockAlign)};
    }
    return measureMp3(b);
}

std::optional<SoundFormat> measureSoundFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // The file was opened at its end, so the position is its size; -1 stands for a file that did
    // not open.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) {
        return std::nullopt;
    }
    // One read, not a byte at a time: the sanitized tests measure every
    // sound a level loads, and byte by byte was a quarter of a book's test.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A short read leaves only the bytes that arrived to be measured.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return measureSound(bytes);
}

}  // namespace tam::engine
