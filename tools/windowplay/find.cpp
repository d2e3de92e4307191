/*
 * Slides a small picture over a larger one and scores each place by the sum of squared channel
 * differences, lowest best. Both searches go in two passes: a thinned comparison on a coarse grid
 * keeps a short sorted list of leads, then a full comparison tries the places around each lead.
 * The best sum so far is handed down as a bound, so that hopeless places are dropped early. One
 * search compares chosen pixels of the patch, the other discs cut from it at several angles.
 * Nothing is kept between calls, and each picture must hold three bytes for every pixel of its
 * size.
 */
#include "windowplay/find.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>

namespace tam::windowplay {

namespace {

// A pixel of the patch that counts, as its offset in the patch's rows.
struct Sample {
    int x;
    int y;
};

// The pixels that count on a grid of the step: all of them, or those where
// the thing differs from what lies behind it.
std::vector<Sample> samples(const Picture& patch, const Picture* behind, int step)
{
    constexpr int same = 8;  // a channel this close counts as unchanged
    std::vector<Sample> all;
    std::vector<Sample> own;
    // A background of another size has no matching pixels, so it is ignored and the whole patch
    // counts.
    const bool masked = behind != nullptr && behind->width == patch.width && behind->height == patch.height;
    for (int y = 0; y < patch.height; y += step) {
        for (int x = 0; x < patch.width; x += step) {
            all.push_back({x, y});
            const std::size_t i = (static_cast<std::size_t>(y) * patch.width + x) * 3;
            bool differs = false;
            for (std::size_t c = 0; masked && c < 3; ++c) {
                // One channel is enough: a change of 9 marks the pixel as the thing's own, a
                // change of 8 does not.
                differs = differs || std::abs(patch.rgb[i + c] - behind->rgb[i + c]) > same;
            }
            if (differs) {
                own.push_back({x, y});
            }
        }
    }
    // With no background, or none that differs, every sampled pixel is used. An empty list would
    // score 0 at every place and tell nothing apart.
    return own.empty() ? all : own;
}

// The squared difference of the patch at (x, y) over the samples; stops
// early once it passes the bound.
double difference(const Picture& patch, const Picture& searched, int x, int y, const std::vector<Sample>& at,
                  double bound)
{
    double sum = 0;
    for (std::size_t k = 0; k < at.size(); ++k) {
        const Sample s = at[k];
        const std::uint8_t* a = &patch.rgb[(static_cast<std::size_t>(s.y) * patch.width + s.x) * 3];
        // The caller keeps x and y within the difference of the two sizes, otherwise this reads
        // outside the searched picture.
        const std::uint8_t* b = &searched.rgb[(static_cast<std::size_t>(y + s.y) * searched.width + x + s.x) * 3];
        for (int c = 0; c < 3; ++c) {
            const double d = static_cast<double>(a[c]) - static_cast<double>(b[c]);
            sum += d * d;
        }
        // Tested only after every 64th sample to keep the loop cheap. The partial sum returned is
        // already above the bound, so the callers' strict comparison rejects it.
        if (k % 64 == 63 && sum > bound) {
            return sum;
        }
    }
    return sum;
}

// The disc of a patch turned by an angle: each pixel's offset from the
// patch's corner and its colour, taken from the unturned patch.
struct Disc {
    // The two lists run in step: place i has its colour at rgb[3 * i] and the two bytes after it.
    std::vector<std::pair<int, int>> at;
    std::vector<std::uint8_t> rgb;
};

Disc turnedDisc(const Picture& patch, double angle, int step)
{
    Disc d;
    const double c = (patch.width - 1) / 2.0;
    const double r = std::min(patch.width, patch.height) / 2.0 - 1;
    // Works backwards from each target pixel to its source, so that rounding leaves no holes in
    // the disc. At a quarter turn cs is 0 and sn is 1, so the pixel ten right of the centre takes
    // its colour from ten above it.
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    for (int y = 0; y < patch.height; y += step) {
        for (int x = 0; x < patch.width; x += step) {
            const double dx = x - c;
            const double dy = y - c;
            if (dx * dx + dy * dy > r * r) {
                continue;
            }
            // The pixel of the unturned patch that turns onto this one.
            const auto sx = static_cast<int>(std::lround(c + dx * cs + dy * sn));
            const auto sy = static_cast<int>(std::lround(c - dx * sn + dy * cs));
            if (sx < 0 || sy < 0 || sx >= patch.width || sy >= patch.height) {
                continue;
            }
            d.at.emplace_back(x, y);
            const std::uint8_t* p = &patch.rgb[(static_cast<std::size_t>(sy) * patch.width + sx) * 3];
            d.rgb.insert(d.rgb.end(), p, p + 3);
        }
    }
    return d;
}

double discDifference(const Disc& disc, const Picture& searched, int x, int y, double bound)
{
    double sum = 0;
    for (std::size_t i = 0; i < disc.at.size(); ++i) {
        const std::uint8_t* b = &searched.rgb[(static_cast<std::size_t>(y + disc.at[i].second) * searched.width +
                                               static_cast<std::size_t>(x + disc.at[i].first)) *
                                              3];
        for (int c = 0; c < 3; ++c) {
            const double d = static_cast<double>(disc.rgb[i * 3 + c]) - static_cast<double>(b[c]);
            sum += d * d;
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
    // The size limit is checked before the buffer is made and keeps it to 16384 * 16384 * 3 bytes
    // at most. A header with a comment line fails the number reads and gives none as well.
    if (!in || magic != "P6" || maxValue != 255 || p.width <= 0 || p.height <= 0 || p.width > 16384 ||
        p.height > 16384) {
        return std::nullopt;
    }
    in.get();  // the one white space before the pixels
    p.rgb.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
    // A file cut short gives none; bytes after the last pixel are ignored.
    if (in.gcount() != static_cast<std::streamsize>(p.rgb.size())) {
        return std::nullopt;
    }
    return p;
}

Found findPatch(const Picture& patch, const Picture& searched, const Picture* behind)
{
    Found best;
    const int w = searched.width - patch.width;
    const int h = searched.height - patch.height;
    // A patch that does not fit, or an empty one, comes back with the default distance of 1, the
    // worst score.
    if (w < 0 || h < 0 || patch.width == 0 || patch.height == 0) {
        return best;
    }
    constexpr int coarse = 3;
    const std::vector<Sample> sparse = samples(patch, behind, coarse);
    const std::vector<Sample> dense = samples(patch, behind, 1);
    // The coarse pass keeps a few of the best places, so that a near miss on
    // the grid does not lose the true one to a look-alike.
    constexpr std::size_t kept = 8;
    std::vector<std::pair<double, std::pair<int, int>>> leads;
    for (int y = 0; y <= h; y += coarse) {
        for (int x = 0; x <= w; x += coarse) {
            // Until eight leads are held any place gets in; after that it must beat the worst of
            // them, which sorting keeps at the back.
            const double bound = leads.size() < kept ? std::numeric_limits<double>::max() : leads.back().first;
            const double d = difference(patch, searched, x, y, sparse, bound);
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
        // Reaching a whole grid step each way covers the places the grid skipped, also at the far
        // edge. With w = 80 the grid ends at 78, and a lead there tries 75 to 80.
        for (int y = std::max(0, at.second - coarse); y <= std::min(h, at.second + coarse); ++y) {
            for (int x = std::max(0, at.first - coarse); x <= std::min(w, at.first + coarse); ++x) {
                const double sum = difference(patch, searched, x, y, dense, bestSum);
                if (sum < bestSum) {
                    bestSum = sum;
                    best.x = x;
                    best.y = y;
                }
            }
        }
    }
    const double values = static_cast<double>(dense.size()) * 3;
    // The mean is taken over the channels compared, so patches of different sizes score alike. If
    // every channel is off by 51, the result is 51 / 255 = 0.2.
    best.distance = std::sqrt(bestSum / values) / 255.0;
    return best;
}

Found findTurned(const Picture& patch, const Picture& searched, int turns)
{
    Found best;
    const int w = searched.width - patch.width;
    const int h = searched.height - patch.height;
    if (w < 0 || h < 0 || patch.width == 0 || patch.height == 0 || turns < 1) {
        return best;
    }
    constexpr int coarse = 3;
    constexpr std::size_t kept = 8;
    constexpr double fullTurn = 6.283185307179586;
    std::vector<Disc> rough;
    std::vector<Disc> fine;
    // The discs do not depend on the place, so each turn is prepared once for the whole search.
    // With 12 turns, t = 3 is a quarter turn.
    for (int t = 0; t < turns; ++t) {
        rough.push_back(turnedDisc(patch, fullTurn * t / turns, coarse));
        fine.push_back(turnedDisc(patch, fullTurn * t / turns, 1));
    }
    // The leads: difference, place and turn.
    struct Lead {
        double d;
        int x, y, turn;
    };
    std::vector<Lead> leads;
    for (int y = 0; y <= h; y += coarse) {
        for (int x = 0; x <= w; x += coarse) {
            for (int t = 0; t < turns; ++t) {
                const double bound = leads.size() < kept ? std::numeric_limits<double>::max() : leads.back().d;
                const double d = discDifference(rough[static_cast<std::size_t>(t)], searched, x, y, bound);
                if (d < bound) {
                    leads.push_back({d, x, y, t});
                    std::sort(leads.begin(), leads.end(), [](const Lead& a, const Lead& b) { return a.d < b.d; });
                    if (leads.size() > kept) {
                        leads.pop_back();
                    }
                }
            }
        }
    }
    double bestSum = std::numeric_limits<double>::max();
    std::size_t bestCount = 1;
    for (const Lead& lead : leads) {
        // Only the place is refined here; the turn stays the one the lead was found with.
        const Disc& disc = fine[static_cast<std::size_t>(lead.turn)];
        for (int y = std::max(0, lead.y - coarse); y <= std::min(h, lead.y + coarse); ++y) {
            for (int x = std::max(0, lead.x - coarse); x <= std::min(w, lead.x + coarse); ++x) {
                const double sum = discDifference(disc, searched, x, y, bestSum);
                if (sum < bestSum) {
                    bestSum = sum;
                    // Discs may differ in their number of pixels, so the winner's own count is
                    // kept for the mean below.
                    bestCount = disc.at.size();
                    best.x = x;
                    best.y = y;
                }
            }
        }
    }
    best.distance = std::sqrt(bestSum / (static_cast<double>(bestCount) * 3)) / 255.0;
    return best;
}

}  // namespace tam::windowplay
