#pragma once
// Pictures by file name: decoded once, shared, and freed with their last
// user. Where the screen asks for them, "-x2" files stand in for the plain
// ones at twice the pixels. A decoder that can decode on worker threads lets
// a scene's creation ask for its pictures at once and get them over the next
// frames: the scene change waits for them (see Scenes).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

    // --- decoding ahead, on the decoder's own threads ------------------------
    // Decoded pixels, ready to upload; freed with their owner.
    class Pixels {
    public:
        Pixels() = default;
        Pixels(const Pixels&) = delete;
        Pixels& operator=(const Pixels&) = delete;
        Pixels(Pixels&&) = delete;
        Pixels& operator=(Pixels&&) = delete;
        virtual ~Pixels() = default;
    };
    struct Decoded {
        int ticket = 0;
        std::unique_ptr<Pixels> pixels;  // null: the file could not be decoded
    };
    // False: every picture is decoded by decode(), and nothing else is called.
    [[nodiscard]] virtual bool decodesAhead() const { return false; }
    // A texture of the given size with no pixels yet: drawn as nothing.
    virtual std::shared_ptr<Texture> emptyTexture(int /*pixelWidth*/, int /*pixelHeight*/) { return nullptr; }
    // Starts decoding a file; its pixels come back from takeDecoded.
    virtual void startDecode(int /*ticket*/, const std::filesystem::path& /*file*/) {}
    // A finished decode in any order, waiting at most waitMs for one; nothing
    // when none finished in time.
    virtual std::optional<Decoded> takeDecoded(double /*waitMs*/) { return std::nullopt; }
    // Uploads pixels into a texture from emptyTexture; false on failure.
    virtual bool fill(Texture& /*texture*/, Pixels& /*pixels*/) { return false; }

    // --- decoding smaller ----------------------------------------------------
    // The sixteenths of its size in each direction, rounded up, that the file
    // can be decoded at: 1 for any, 2 for even ones only (those are cheaper);
    // 0: only whole.
    [[nodiscard]] virtual int reductionStep(const std::filesystem::path& /*file*/) const { return 0; }
    virtual TextureRef decodeReduced(const std::filesystem::path& file, int /*sixteenths*/) { return decode(file); }
    virtual void startReduced(int ticket, const std::filesystem::path& file, int /*sixteenths*/)
    {
        startDecode(ticket, file);
    }
};

// The fewest sixteenths of a picture's pixels, at least one, that still give
// `drawn` pixels or more across, as a scaled decode rounds up.
int sixteenthsFor(int pixels, float drawn);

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
    // Screen pixels per content unit: a "-x2" picture that the decoder can
    // reduce, asked for at a size, is decoded at no more pixels than that
    // size takes on the screen.
    void setPixelScale(float scale) { pixelScale_ = scale; }
    [[nodiscard]] bool highResolution() const { return x2_; }
    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

    // A picture by its path under the asset folder; an empty picture (and
    // one report) when it cannot be read.
    Picture picture(const std::string& path);
    // The same, drawn at w x h content units, or at its own size.
    Picture picture(const std::string& path, float w, float h);
    Picture pictureAtOwnSize(const std::string& path);
    // Reports (once) a picture asked for at a size whose proportions differ
    // from those it was drawn at, as the asset build's list of pictures gives
    // them. Pictures that a scene stretches on purpose are not checked.
    void checkProportions(const std::string& path, float w, float h);
    // How many decoded pictures are alive now.
    [[nodiscard]] std::size_t liveCount() const;

    // While on, pictures not yet held come back empty, at their size, and are
    // decoded ahead; off, as with a decoder that cannot, they are decoded now.
    // Each time it is turned on, the pictures asked for form a new batch.
    void setDecodeAhead(bool on)
    {
        ahead_ = on && decoder_->decodesAhead();
        batch_ += ahead_ ? 1 : 0;
    }
    // Uploads decoded pictures for about budgetMs (at least one when one is
    // ready) and starts more decodes. The app's thread, once a frame.
    void uploadDecoded(double budgetMs);
    // Pictures of the latest batch, still in use, that have no pixels yet.
    [[nodiscard]] std::size_t waitingCount() const;
    // Decodes started and not yet uploaded: each holds a buffer of pixels.
    static constexpr int maxInFlight = 2;
    // A decode starts beside another only while both together hold at most
    // this many bytes of pixels: two large pictures are never decoded at
    // once, and a large one waits for the small one before it.
    static constexpr std::size_t maxPairedBytes = std::size_t{2} << 20;
    // Pictures with fewer pixels than this are never decoded smaller.
    static constexpr int minReducedPixels = 256 * 256;

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        float width = 0;  // content units
        float height = 0;
    };
    struct Waiting {
        int ticket = 0;
        std::filesystem::path file;
        std::filesystem::path fallback;  // the plain file, when file is a "-x2" one
        std::weak_ptr<Texture> texture;
        int batch = 0;
        int sixteenths = 16;    // of file's size
        std::size_t bytes = 0;  // its decoded pixels, at most
    };
    // Decoding at the full size, or at `sixteenths` of a "-x2" file's.
    struct Want {
        float w = 0;  // drawn size in content units; 0: decoded whole
        float h = 0;
        bool own = false;  // drawn at the picture's own size
    };
    Picture pictureAt(const std::string& path, Want want);
    [[nodiscard]] int sixteenthsOf(const std::filesystem::path& file, Want want) const;
    Picture decodeNow(const std::string& path, const std::string& key, Want want);
    std::optional<Picture> decodeLater(const std::string& path, const std::string& key, Want want);
    void startDecodes();
    void received(ImageDecoder::Decoded decoded);
    ImageDecoder* decoder_;
    std::filesystem::path root_;
    AssetLog* log_;
    bool x2_ = false;
    float pixelScale_ = 0;  // 0: pictures are decoded whole
    std::unordered_map<std::string, Entry> cache_;
    bool ahead_ = false;
    int nextTicket_ = 1;
    int batch_ = 0;
    std::vector<Waiting> queued_;    // in the order asked for
    std::vector<Waiting> inFlight_;  // decoding or decoded, not uploaded
    // Drawn sizes from the asset build, read on first use.
    std::optional<std::unordered_map<std::string, std::pair<float, float>>> drawn_;
};

// "a/b.png" -> "a/b-x2.png".
std::string x2Name(const std::string& path);

// A PNG's or JPEG's size from its header; nothing when it has none.
std::optional<std::pair<int, int>> pictureSize(const std::filesystem::path& file);

}  // namespace tam::engine
