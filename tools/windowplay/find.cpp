#include "windowplay/find.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>

namespace tam::windowplay {

namespace {

// The squared difference of the patch at (x, y), over every step-th pixel
// of each row and column; stops early once it passes the bound.
double difference(const Picture& patch, const Picture& searched, int x, int y, int step, double bound)
{
    double sum = 0;
    for (int py = 0; py < patch.height; py += step) {
        const std::uint8_t* a = &patch.rgb[static_cast<std::size_t>(py * patch.width) * 3];
        const std::uint8_t* b = &searched.rgb[(static_cast<std::size_t>(y + py) * searched.width + x) * 3];
        for (int px = 0; px < patch.width; px += step) {
            for (int c = 0; c < 3; ++c) {
                const double d = static_cast<double>(a[px * 3 + c]) - static_cast<double>(b[px * 3 + c]);
                sum += d * d;
            }
        }
        if (sum > bound) {
            return sum;
        }
    }
    return sum;
}

}  // namespace

std::optional<Picture> readPpm(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    Picture p;
    int maxValue = 0;
    in >> magic >> p.width >> p.height >> maxValue;
    if (!in || magic != "P6" || maxValue != 255 || p.width <= 0 || p.height <= 0 || p.width > 16384 ||
        p.height > 16384) {
        return std::nullopt;
    }
    in.get();  // the one white space before the pixels
    p.rgb.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
    if (in.gcount() != static_cast<std::streamsize>(p.rgb.size())) {
        return std::nullopt;
    }
    return p;
}

Found findPatch(const Picture& patch, const Picture& searched)
{
    Found best;
    const int w = searched.width - patch.width;
    const int h = searched.height - patch.height;
    if (w < 0 || h < 0 || patch.width == 0 || patch.height == 0) {
        return best;
    }
    constexpr int coarse = 3;
    // The coarse pass keeps a few of the best places, so that a near miss on
    // the grid does not lose the true one to a look-alike.
    constexpr std::size_t kept = 8;
    std::vector<std::pair<double, std::pair<int, int>>> leads;
    for (int y = 0; y <= h; y += coarse) {
        for (int x = 0; x <= w; x += coarse) {
            const double bound = leads.size() < kept ? std::numeric_limits<double>::max() : leads.back().first;
            const double d = difference(patch, searched, x, y, coarse, bound);
            if (d < bound) {
                leads.push_back({d, {x, y}});
                std::sort(leads.begin(), leads.end());
                if (leads.size() > kept) {
                    leads.pop_back();
                }
            }
        }
    }
    double bestSum = std::numeric_limits<double>::max();
    for (const auto& [d, at] : leads) {
        for (int y = std::max(0, at.second - coarse); y <= std::min(h, at.second + coarse); ++y) {
            for (int x = std::max(0, at.first - coarse); x <= std::min(w, at.first + coarse); ++x) {
                const double sum = difference(patch, searched, x, y, 1, bestSum);
                if (sum < bestSum) {
                    bestSum = sum;
                    best.x = x;
                    best.y = y;
                }
            }
        }
    }
    const double values = static_cast<double>(patch.width) * patch.height * 3;
    best.distance = std::sqrt(bestSum / values) / 255.0;
    return best;
}

}  // namespace tam::windowplay
