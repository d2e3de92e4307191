/*
 * Resamples, flattens and writes ARGB pixel images. Resampling and blending split each packed word
 * into four floats, do the sums on those, and round back with colour held at or below alpha. The
 * opaque copy and the PNG writer take missing colour from the same breadth-first fill, with
 * different thresholds. Both writers fill a temporary file beside the target and rename it over
 * the target as their last step.
 */
#include "image.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

namespace artcut {
namespace {

using Channels = std::array<float, 4>;  // b g r a, premultiplied, 0..255

Channels unpack(std::uint32_t p)
{
    return {float(p & 0xffU), float((p >> 8) & 0xffU), float((p >> 16) & 0xffU), float(p >> 24)};
}

std::uint32_t pack(const Channels& c)
{
    auto q = [](float v, float hi) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, std::lround(hi)));
    };
    // Alpha is rounded first because the rounded value caps the colours: alpha 100.4 gives 100, so
    // a colour of 100.6 becomes 100 and not 101.
    const std::uint32_t a = q(c[3], 255.0F);
    // Premultiplied colour can never exceed alpha; rounding must not make it.
    const auto limit = static_cast<float>(a);
    return q(c[0], limit) | (q(c[1], limit) << 8) | (q(c[2], limit) << 16) | (a << 24);
}

// For each destination index, the source indices and the share of each.
struct Tap {
    int first = 0;
    std::vector<float> weights;
};

// Weighs each source cell by how much of it a destination cell covers, so the weights of a tap add
// up to about 1. From 5 to 2 the step is 2.5: index 0 gets 0.4, 0.4, 0.2 from source 0 on, and
// index 1 gets 0.2, 0.4, 0.4 from source 2 on.
std::vector<Tap> taps(int from, int to)
{
    std::vector<Tap> out(static_cast<size_t>(to));
    const double step = double(from) / double(to);
    for (int d = 0; d < to; ++d) {
        const double lo = d * step;
        const double hi = (d + 1) * step;
        Tap& tap = out[static_cast<size_t>(d)];
        tap.first = static_cast<int>(std::floor(lo));
        // The test against `from` stops a rounded-up `hi` from adding a source past the end, which
        // downscale would then read.
        for (int s = tap.first; s < from && s < hi; ++s) {
            const double overlap = std::min(hi, s + 1.0) - std::max(lo, double(s));
            tap.weights.push_back(static_cast<float>(overlap / step));
        }
    }
    return out;
}

void commit(const std::filesystem::path& tmp, const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        // Passing `ec` again keeps a failed removal from throwing, so the caller gets the write
        // error below.
        std::filesystem::remove(tmp, ec);
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

// Unique to this process: two presets may cut the same sheet at once.
std::filesystem::path temporary(const std::filesystem::path& path)
{
    // Staying in the target's folder keeps the rename within one file system.
    return path.string() + "." + std::to_string(getpid()) + ".tmp";
}

Image downscale(const Image& src, int width, int height)
{
    const std::vector<Tap> across = taps(src.width, width);
    const std::vector<Tap> down = taps(src.height, height);
    // Rows first into floats, then columns.
    std::vector<Channels> mid(static_cast<size_t>(width) * static_cast<size_t>(src.height));
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Tap& tap = across[static_cast<size_t>(x)];
            Channels sum{};
            for (size_t i = 0; i < tap.weights.size(); ++i) {
                const Channels c = unpack(src.at(tap.first + static_cast<int>(i), y));
                for (int k = 0; k < 4; ++k) {
                    sum[k] += c[k] * tap.weights[i];
                }
            }
            // Left as floats, so that values are rounded once, in the column pass.
            mid[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = sum;
        }
    }
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const Tap& tap = down[static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x) {
            Channels sum{};
            for (size_t i = 0; i < tap.weights.size(); ++i) {
                const Channels& c =
                    mid[static_cast<size_t>(tap.first + static_cast<int>(i)) * static_cast<size_t>(width) +
                        static_cast<size_t>(x)];
                for (int k = 0; k < 4; ++k) {
                    sum[k] += c[k] * tap.weights[i];
                }
            }
            out.at(x, y) = pack(sum);
        }
    }
    return out;
}

// For each pixel, the unpremultiplied colour of the nearest pixel at least
// `seed` opaque, found breadth first; white if there is none.
std::vector<std::uint32_t> nearestColours(const Image& src, std::uint32_t seed)
{
    const size_t n = src.px.size();
    std::vector<std::uint32_t> colour(n, 0xffffffffU);
    std::vector<char> done(n, 0);
    std::vector<size_t> queue;
    queue.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Channels c = unpack(src.px[i]);
        // `seed` must be above 0, or a pixel with alpha 0 would get through to the division below.
        if (c[3] < float(seed)) {
            continue;
        }
        const float scale = 255.0F / c[3];
        // Undoes the premultiplying: at alpha 51 the scale is 5, so a colour of 40 becomes 200.
        colour[i] = pack({c[0] * scale, c[1] * scale, c[2] * scale, 255.0F});
        done[i] = 1;
        queue.push_back(i);
    }
    const auto w = static_cast<size_t>(src.width);
    // All seeds are queued before any is spread, so pixels are reached in order of their distance
    // in horizontal and vertical steps, and the first colour to arrive is from a nearest seed.
    for (size_t head = 0; head < queue.size(); ++head) {
        const size_t i = queue[head];
        const size_t x = i % w;
        // `n` stands for no neighbour. With w = 4, pixel 4 starts a row, so its left is `n` and
        // not pixel 3 of the row above. Below needs no test, as i + w from the last row is already
        // `n` or more.
        const std::array<size_t, 4> next{x > 0 ? i - 1 : n, x + 1 < w ? i + 1 : n, i >= w ? i - w : n, i + w};
        for (size_t j : next) {
            if (j >= n || done[j]) {
                continue;
            }
            // Marked on entering the queue, so no pixel is queued twice and the reserved size is
            // enough.
            done[j] = 1;
            colour[j] = colour[i];
            queue.push_back(j);
        }
    }
    return colour;
}

Image flatten(const Image& src)
{
    // Soft edge pixels give no colour here, only nearly solid ones do; the edges are then blended
    // over that colour.
    const std::vector<std::uint32_t> under = nearestColours(src, 250);
    Image out(src.width, src.height);
    for (size_t i = 0; i < src.px.size(); ++i) {
        const Channels top = unpack(src.px[i]);
        const Channels back = unpack(under[i]);
        const float rest = 1.0F - top[3] / 255.0F;
        // The top is already premultiplied, so only the backing is scaled: 128 at alpha 128 over
        // 255 gives 128 + 127 = 255.
        out.px[i] = pack({top[0] + back[0] * rest, top[1] + back[1] * rest, top[2] + back[2] * rest, 255.0F});
    }
    return out;
}

void writePng(const Image& image, const std::filesystem::path& path)
{
    // Fully transparent pixels carry the colour next to them, so a renderer
    // that filters without premultiplying blends towards it, not to black.
    const std::vector<std::uint32_t> near = nearestColours(image, 1);
    std::vector<png_byte> rgba(image.px.size() * 4);
    for (size_t i = 0; i < image.px.size(); ++i) {
        const Channels c = unpack(image.px[i]);
        // With a threshold of 1, a pixel with any alpha keeps its own colour.
        const Channels shown = c[3] > 0 ? c : unpack(near[i]);
        const float scale = shown[3] > 0 ? 255.0F / shown[3] : 0.0F;
        // PNG wants plain colour in r g b a order, hence the scaling and the indices 2, 1, 0. Red
        // 64 at alpha 128 comes to 127.5 and is stored as 128.
        rgba[i * 4 + 0] = static_cast<png_byte>(std::min(255L, std::lround(shown[2] * scale)));
        rgba[i * 4 + 1] = static_cast<png_byte>(std::min(255L, std::lround(shown[1] * scale)));
        rgba[i * 4 + 2] = static_cast<png_byte>(std::min(255L, std::lround(shown[0] * scale)));
        // The pixel's own alpha is kept, so borrowed colour does not show.
        rgba[i * 4 + 3] = static_cast<png_byte>(c[3]);
    }
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    info.width = static_cast<png_uint_32>(image.width);
    info.height = static_cast<png_uint_32>(image.height);
    info.format = PNG_FORMAT_RGBA;
    const auto tmp = temporary(path);
    if (png_image_write_to_file(&info, tmp.c_str(), 0, rgba.data(), image.width * 4, nullptr) == 0) {
        const std::string why = info.message;
        png_image_free(&info);
        throw std::runtime_error("cannot write " + path.string() + ": " + why);
    }
    commit(tmp, path);
}

void writeJpeg(const Image& image, const std::filesystem::path& path, int quality)
{
    // Alpha is dropped below, so the image must be opaque, as flatten returns it.
    const auto tmp = temporary(path);
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(tmp.c_str(), "wb"), std::fclose);
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before; quality and coding
    // come after, or the defaults would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(image.width) * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t p = image.at(x, y);  // opaque, so no unpremultiplying
            row[size_t(x) * 3 + 0] = static_cast<JSAMPLE>((p >> 16) & 0xffU);
            row[size_t(x) * 3 + 1] = static_cast<JSAMPLE>((p >> 8) & 0xffU);
            row[size_t(x) * 3 + 2] = static_cast<JSAMPLE>(p & 0xffU);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing writes out what stdio still buffers, so it must come before the rename.
    file.reset();
    commit(tmp, path);
}

}  // namespace artcut
