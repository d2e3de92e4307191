#pragma once
// What the video helper writes on its standard output, read by the app. Both
// ends run on the same machine, so numbers go in its own byte order.
//
//   header                     once, after the first frame decoded
//   { int64 ptsUs, pixels }    per frame: width * height RGBA bytes, rows from the top
//
// The stream ends when the helper closes it; a helper that could not decode
// the file exits with a non-zero status before writing the header.

#include <array>
#include <cstdint>

namespace tam::platform::videoproto {

inline constexpr std::array<char, 4> magic = {'T', 'A', 'M', 'V'};
inline constexpr std::uint32_t version = 1;

struct Header {
    std::array<char, 4> magic{};
    std::uint32_t version = 0;
    std::int32_t width = 0;  // of the frames sent, after any fitting
    std::int32_t height = 0;
    std::int32_t rateNum = 0;  // frames a second, as a fraction; 0/0 when the file does not say
    std::int32_t rateDen = 0;
    std::int64_t durationUs = 0;  // 0 when the file does not say
};
static_assert(sizeof(Header) == 32);

// The first frame's time is 0.
using FramePts = std::int64_t;

[[nodiscard]] inline std::int64_t frameBytes(const Header& h)
{
    return static_cast<std::int64_t>(h.width) * h.height * 4;
}

[[nodiscard]] inline bool valid(const Header& h)
{
    constexpr std::int32_t maxSide = 8192;
    return h.magic == magic && h.version == version && h.width > 0 && h.height > 0 && h.width <= maxSide &&
           h.height <= maxSide && h.durationUs >= 0;
}

}  // namespace tam::platform::videoproto
