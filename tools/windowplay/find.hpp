#pragma once
// Finds where a small picture lies in a larger one: how the window play
// finds a piece that a real window has put elsewhere than the headless run
// did (a light left where its ride happened to stop, a product on a moving
// shelf), so the mouse grabs it where it is.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tam::windowplay {

// Rows of RGB pixels, three bytes each.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// A binary PPM (P6, 8 bits a channel), as ImageMagick writes it; none: not one.
std::optional<Picture> readPpm(const std::filesystem::path& file);

struct Found {
    int x = 0;  // the patch's top left corner in the searched picture
    int y = 0;
    double distance = 1;  // normalised RMSE of the best place: 0 alike, 1 opposite
};

// The place in the searched picture that looks most as the patch does; the
// patch must fit inside it. A coarse pass over every third place, then every
// place near the best ones. Given what lies behind the thing in the patch
// (the same moment without it), only the thing's own pixels are compared,
// so that it is found over whatever lies behind it now.
Found findPatch(const Picture& patch, const Picture& searched, const Picture* behind = nullptr);

// As findPatch, for a round piece that may lie turned (a ball that rolled):
// only the disc inscribed in the patch is compared, turned in even steps
// through a whole turn, and the best place at the best turn is kept.
Found findTurned(const Picture& patch, const Picture& searched, int turns);

}  // namespace tam::windowplay
