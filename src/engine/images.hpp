#pragma once
// Pictures by file name: decoded once, shared, and freed with their last
// user. Where the screen asks for them, "-x2" files stand in for the plain
// ones at twice the pixels.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/asset_log.hpp"
#include "engine/render.hpp"

namespace tam::engine {

class ImageDecoder {
public:
    ImageDecoder() = default;
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;
    ImageDecoder(ImageDecoder&&) = delete;
    ImageDecoder& operator=(ImageDecoder&&) = delete;
    virtual ~ImageDecoder() = default;
    // Null when the file is missing or cannot be decoded.
    virtual TextureRef decode(const std::filesystem::path& file) = 0;
};

// Reads only the size from a PNG or JPEG header: enough to lay out and touch
// a scene with no display.
class HeaderOnlyDecoder : public ImageDecoder {
public:
    TextureRef decode(const std::filesystem::path& file) override;
};

struct Picture {
    TextureRef texture;
    float width = 0;  // content units, at the plain file's size
    float height = 0;
};

class Images {
public:
    Images(ImageDecoder& decoder, std::filesystem::path root, AssetLog& log)
        : decoder_(&decoder), root_(std::move(root)), log_(&log)
    {
    }
    void setHighResolution(bool on) { x2_ = on; }
    [[nodiscard]] bool highResolution() const { return x2_; }
    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

    // A picture by its path under the asset folder; an empty picture (and
    // one report) when it cannot be read.
    Picture picture(const std::string& path);
    // Reports (once) a picture asked for at a size whose proportions differ
    // from those it was drawn at, as the asset build's list of pictures gives
    // them. Pictures that a scene stretches on purpose are not checked.
    void checkProportions(const std::string& path, float w, float h);
    // How many decoded pictures are alive now.
    [[nodiscard]] std::size_t liveCount() const;

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        float scale = 1;  // pixels per content unit
    };
    ImageDecoder* decoder_;
    std::filesystem::path root_;
    AssetLog* log_;
    bool x2_ = false;
    std::unordered_map<std::string, Entry> cache_;
    // Drawn sizes from the asset build, read on first use.
    std::optional<std::unordered_map<std::string, std::pair<float, float>>> drawn_;
};

// "a/b.png" -> "a/b-x2.png".
std::string x2Name(const std::string& path);

}  // namespace tam::engine
