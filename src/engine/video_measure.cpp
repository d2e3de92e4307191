// The headless video decoder: it reads how long an MP4 plays from the movie
// header box, which lies at the top level inside 'moov'.
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/video.hpp"

namespace tam::engine {

namespace {

std::uint64_t bigEndian(const std::uint8_t* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8U) | p[i];
    }
    return v;
}

struct Box {
    std::array<char, 4> type{};
    std::uint64_t headerSize = 0;
    std::uint64_t size = 0;  // header included
};

// The box at the stream's position; none past the end or when malformed.
std::optional<Box> readBox(std::istream& in, std::uint64_t left)
{
    std::array<std::uint8_t, 16> h{};
    if (left < 8 || !in.read(reinterpret_cast<char*>(h.data()), 8)) {
        return std::nullopt;
    }
    Box b;
    std::copy_n(h.begin() + 4, 4, b.type.begin());
    b.size = bigEndian(h.data(), 4);
    b.headerSize = 8;
    if (b.size == 1) {
        if (left < 16 || !in.read(reinterpret_cast<char*>(h.data() + 8), 8)) {
            return std::nullopt;
        }
        b.size = bigEndian(h.data() + 8, 8);
        b.headerSize = 16;
    } else if (b.size == 0) {
        b.size = left;  // runs to the end
    }
    if (b.size < b.headerSize || b.size > left) {
        return std::nullopt;
    }
    return b;
}

// Finds the child box of the given type among the next `left` bytes and
// leaves the stream just past its header.
std::optional<Box> findBox(std::istream& in, std::uint64_t left, const char (&type)[5])
{
    while (auto b = readBox(in, left)) {
        if (std::equal(b->type.begin(), b->type.end(), type)) {
            return b;
        }
        left -= b->size;
        in.seekg(static_cast<std::streamoff>(b->size - b->headerSize), std::ios::cur);
    }
    return std::nullopt;
}

class MeasuredStream final : public VideoStream {
public:
    MeasuredStream(std::optional<double> durationMs, std::string error)
        : duration_(durationMs.value_or(0)), ok_(durationMs.has_value()), error_(std::move(error))
    {
    }
    State update(double /*playMs*/) override { return ok_ ? State::ready : State::failed; }
    [[nodiscard]] double durationMs() const override { return duration_; }
    [[nodiscard]] const Texture* picture() const override { return nullptr; }
    [[nodiscard]] std::string error() const override { return error_; }
    void close() override {}

private:
    double duration_;
    bool ok_;
    std::string error_;
};

}  // namespace

std::optional<double> measureMp4File(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(file, ec);
    if (!in || ec) {
        return std::nullopt;
    }
    const auto moov = findBox(in, fileSize, "moov");
    if (!moov) {
        return std::nullopt;
    }
    const auto mvhd = findBox(in, moov->size - moov->headerSize, "mvhd");
    if (!mvhd || mvhd->size - mvhd->headerSize < 32) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 32> body{};
    if (!in.read(reinterpret_cast<char*>(body.data()), body.size())) {
        return std::nullopt;
    }
    // Version 1 has 64-bit times; version 0 has 32-bit ones.
    const bool wide = body[0] == 1;
    const std::uint64_t timescale = bigEndian(body.data() + (wide ? 20 : 12), 4);
    const std::uint64_t duration = wide ? bigEndian(body.data() + 24, 8) : bigEndian(body.data() + 16, 4);
    if (timescale == 0 || duration == 0) {
        return std::nullopt;
    }
    return 1000.0 * static_cast<double>(duration) / static_cast<double>(timescale);
}

std::unique_ptr<VideoStream> MeasuringVideoDecoder::open(const std::filesystem::path& file, Vec2 /*fitPixels*/)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return std::make_unique<MeasuredStream>(std::nullopt, "no such file");
    }
    const auto duration = measureMp4File(file);
    return std::make_unique<MeasuredStream>(duration, duration ? "" : "not a video file");
}

}  // namespace tam::engine
