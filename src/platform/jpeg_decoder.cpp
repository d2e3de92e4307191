#include "platform/jpeg_decoder.hpp"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace tam::platform {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libjpeg reports a fatal error by calling error_exit, which must not
// return: it jumps back to the decode, which then gives up.
struct ErrorJump {
    jpeg_error_mgr manager{};
    std::jmp_buf back{};
};

[[noreturn]] void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1);  // NOLINT: libjpeg's way out
}

void silent(j_common_ptr /*info*/) {}

// Everything that lives across the jump is set up before it, plain data
// or owned by the caller, so the jump skips no destructor.
SDL_Surface* decodeFrom(std::FILE* in, int eighths, jpeg_decompress_struct& info, ErrorJump& error, SDL_Surface*& out)
{
    if (setjmp(error.back) != 0) {  // NOLINT: libjpeg's way out
        jpeg_destroy_decompress(&info);
        SDL_FreeSurface(out);
        out = nullptr;
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // ARGB8888 in memory on a little-endian machine is B, G, R, A; libjpeg
    // fills the fourth byte with 255.
    info.out_color_space = SDL_BYTEORDER == SDL_LIL_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    info.quantize_colors = FALSE;
    info.scale_num = static_cast<unsigned>(std::clamp(eighths, 1, 8));
    info.scale_denom = 8;
    jpeg_calc_output_dimensions(&info);
    out = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                                         32, SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_start_decompress(&info);
    auto* rows = static_cast<JSAMPLE*>(out->pixels);
    while (info.output_scanline < info.output_height) {
        std::array<JSAMPROW, 1> row{rows + static_cast<std::size_t>(info.output_scanline) *
                                               static_cast<std::size_t>(out->pitch)};
        jpeg_read_scanlines(&info, row.data(), 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

}  // namespace

bool isJpeg(const std::filesystem::path& file)
{
    const File in(std::fopen(file.c_str(), "rb"));
    std::array<unsigned char, 3> start{};
    return in != nullptr && std::fread(start.data(), 1, start.size(), in.get()) == start.size() && start[0] == 0xFF &&
           start[1] == 0xD8 && start[2] == 0xFF;
}

SDL_Surface* decodeJpeg(const std::filesystem::path& file, int eighths)
{
    const File in(std::fopen(file.c_str(), "rb"));
    if (in == nullptr) {
        return nullptr;
    }
    jpeg_decompress_struct info{};
    ErrorJump error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpBack;
    error.manager.output_message = silent;
    SDL_Surface* out = nullptr;
    return decodeFrom(in.get(), eighths, info, error, out);
}

}  // namespace tam::platform
