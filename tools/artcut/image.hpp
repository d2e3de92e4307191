#pragma once
// Pixels in cairo's layout (premultiplied ARGB in native 32-bit words) and
// the files written from them.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace artcut {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> px;  // row by row, no padding

    Image() = default;
    Image(int w, int h) : width(w), height(h), px(static_cast<size_t>(w) * static_cast<size_t>(h)) {}
    std::uint32_t& at(int x, int y)
    {
        return px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    [[nodiscard]] std::uint32_t at(int x, int y) const
    {
        return px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// Area-average resampling on premultiplied values, so a half-covered pixel
// keeps its colour and only loses alpha.
Image downscale(const Image& src, int width, int height);

// An opaque copy: what is transparent takes the colour of the nearest
// drawn pixel, so the edges of a full-bleed picture vanish into it.
Image flatten(const Image& src);

// Both write to a temporary name first and rename, so a running app never
// reads half a file. Throw std::runtime_error on failure.
void writePng(const Image& image, const std::filesystem::path& path);
void writeJpeg(const Image& image, const std::filesystem::path& path, int quality);

// A name beside `path` to write to before renaming.
std::filesystem::path temporary(const std::filesystem::path& path);

}  // namespace artcut
