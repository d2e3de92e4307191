#pragma once
// Reads a JPEG file straight into the 32-bit layout the GPU takes, so a
// large picture never lives as 24-bit pixels and a widened copy at once.

#include <filesystem>

#include <SDL.h>

namespace tam::platform {

// Whether the file starts as a JPEG does.
bool isJpeg(const std::filesystem::path& file);

// The file's pixels as an opaque ARGB8888 surface (the caller frees it);
// null when it cannot be read or holds colours other than RGB or grey
// (CMYK), which the general loader then takes. eighths below 8 scales it
// to that many eighths of its size in each direction, rounded up, in the
// decode itself.
SDL_Surface* decodeJpeg(const std::filesystem::path& file, int eighths = 8);

}  // namespace tam::platform
