#pragma once
// Small pictures written as PNG files for the pixel tests.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl_renderer.hpp"

namespace tam::platform::testing {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

// A fresh folder under the system's temporary folder, removed with this.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    TempDir(TempDir&&) = delete;
    TempDir& operator=(TempDir&&) = delete;
    ~TempDir();
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes a w x h PNG whose pixel (x, y) is colour(x, y), straight alpha.
void writePng(const std::filesystem::path& file, int w, int h, const std::function<Rgba(int, int)>& colour);

// Within a few steps of 255 per channel (8-bit rounding on the way).
bool near(Rgb got, Rgb want, int tolerance = 3);
std::string show(Rgb c);

}  // namespace tam::platform::testing
