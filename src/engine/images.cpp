#include "engine/images.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

namespace tam::engine {

std::string x2Name(const std::string& path)
{
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + "-x2";
    }
    return path.substr(0, dot) + "-x2" + path.substr(dot);
}

Picture Images::picture(const std::string& path)
{
    if (auto it = cache_.find(path); it != cache_.end()) {
        if (auto tex = it->second.texture.lock()) {
            return {tex, static_cast<float>(tex->pixelWidth()) / it->second.scale,
                    static_cast<float>(tex->pixelHeight()) / it->second.scale};
        }
    }
    TextureRef tex;
    float scale = 1;
    if (x2_) {
        const auto hi = root_ / x2Name(path);
        std::error_code ec;
        if (std::filesystem::exists(hi, ec)) {
            tex = decoder_->decode(hi);
            scale = 2;
            if (!tex) {
                log_->report(hi.string(), "unreadable picture");
            }
        }
    }
    if (!tex) {
        scale = 1;
        const auto file = root_ / path;
        tex = decoder_->decode(file);
        if (!tex) {
            std::error_code ec;
            log_->report(file.string(), std::filesystem::exists(file, ec) ? "unreadable picture" : "missing picture");
            return {};
        }
    }
    cache_[path] = {tex, scale};
    return {tex, static_cast<float>(tex->pixelWidth()) / scale, static_cast<float>(tex->pixelHeight()) / scale};
}

void Images::checkProportions(const std::string& path, float w, float h)
{
    if (!drawn_) {
        drawn_.emplace();
        std::ifstream in(root_ / "pictures.tsv");
        std::string name;
        float dw = 0;
        float dh = 0;
        while (in >> name >> dw >> dh) {
            (*drawn_)[name] = {dw, dh};
        }
    }
    auto it = drawn_->find(path);
    if (it == drawn_->end() || w <= 0 || h <= 0 || it->second.second <= 0) {
        return;
    }
    // Within two per cent, or within a unit of either side, is the same shape.
    const auto [dw, dh] = it->second;
    const float asked = w / h;
    const float drawn = dw / dh;
    const bool sameShape = std::abs(asked - drawn) <= 0.02F * drawn || std::abs(w * dh / h - dw) <= 1.0F;
    if (!sameShape) {
        std::ostringstream problem;
        problem << "picture asked for at " << w << "x" << h << " but drawn at " << dw << "x" << dh;
        log_->report(path + " (shape)", problem.str());
    }
}

std::size_t Images::liveCount() const
{
    std::size_t n = 0;
    for (const auto& [path, entry] : cache_) {
        n += entry.texture.expired() ? 0 : 1;
    }
    return n;
}

namespace {

std::uint32_t bigEndian(const unsigned char* p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8U) | p[i];
    }
    return v;
}

// The frame size from a JPEG's start-of-frame marker.
bool jpegSize(const std::vector<unsigned char>& d, int& w, int& h)
{
    std::size_t i = 2;
    while (i + 9 < d.size()) {
        if (d[i] != 0xFF) {
            return false;
        }
        const unsigned marker = d[i + 1];
        const auto length = bigEndian(&d[i + 2], 2);
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            h = static_cast<int>(bigEndian(&d[i + 5], 2));
            w = static_cast<int>(bigEndian(&d[i + 7], 2));
            return w > 0 && h > 0;
        }
        i += 2 + length;
    }
    return false;
}

}  // namespace

TextureRef HeaderOnlyDecoder::decode(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static constexpr std::array<unsigned char, 8> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    int w = 0;
    int h = 0;
    if (d.size() >= 24 && std::equal(png.begin(), png.end(), d.begin())) {
        w = static_cast<int>(bigEndian(&d[16], 4));
        h = static_cast<int>(bigEndian(&d[20], 4));
    } else if (d.size() > 4 && d[0] == 0xFF && d[1] == 0xD8) {
        jpegSize(d, w, h);
    }
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    return std::make_shared<Texture>(w, h);
}

}  // namespace tam::engine
