/*
 * Makes a scratch folder that lives as long as its object, writes PNG files into it from a colour
 * function, and compares and prints colours for test checks.
 */
#include "platform/pictures.hpp"

#include <cstdlib>
#include <stdexcept>

namespace tam::platform::testing {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tam-platform-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern holds the folder's real name only after
    // this succeeds.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir()
{
    // With an error code, a failed removal doesn't throw out of the destructor, which would end
    // the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void writePng(const std::filesystem::path& file, int w, int h, const std::function<Rgba(int, int)>& colour)
{
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        // Rows lie pitch bytes apart, which may be more than w * 4.
        auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
            const Rgba c = colour(x, y);
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    if (IMG_SavePNG(s, file.c_str()) != 0) {
        SDL_FreeSurface(s);
        throw std::runtime_error("cannot write " + file.string());
    }
    SDL_FreeSurface(s);
}

bool near(Rgb got, Rgb want, int tolerance)
{
    // Bytes widen to int before subtracting, so 3 - 5 is -2, not 254.
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

std::string show(Rgb c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace tam::platform::testing
