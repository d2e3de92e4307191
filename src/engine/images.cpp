/*
 * Turns picture paths into shared textures, choosing between the plain and the "-x2" file and the
 * size to decode at. A request first looks in a cache of weak references, then either decodes at
 * once or returns an empty texture and queues the file. Queued files move to the in-flight list as
 * slots and bytes allow, and uploadDecoded fills their textures, retrying with the plain file when
 * the larger one fails. Sizes come from PNG and JPEG headers, so layout never waits for pixels in
 * the queued case.
 */
#include "engine/images.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace tam::engine {

namespace {

std::size_t pixelBytes(int w, int h)
{
    // Four bytes a pixel. Both sides are widened before multiplying, so a large picture does not
    // overflow int, and a negative side counts as zero.
    return static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)) * 4;
}

}  // namespace

std::string x2Name(const std::string& path)
{
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot before the last slash belongs to a folder, not to an extension: "a.b/c" becomes
    // "a.b/c-x2".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + "-x2";
    }
    return path.substr(0, dot) + "-x2" + path.substr(dot);
}

int sixteenthsFor(int pixels, float drawn)
{
    for (int n = 1; n < 16; ++n) {
        // For 1000 pixels drawn across 300, n = 4 gives 250 and n = 5 gives 313, so the answer is
        // 5. The 0.01 absorbs float noise: 300.005 still asks for 300 pixels, not 301.
        if ((pixels * n + 15) / 16 >= static_cast<int>(std::ceil(drawn - 0.01F))) {
            return n;
        }
    }
    return 16;
}

Picture Images::picture(const std::string& path)
{
    return pictureAt(path, {});
}

Picture Images::picture(const std::string& path, float w, float h)
{
    return pictureAt(path, {.w = w, .h = h});
}

Picture Images::pictureAtOwnSize(const std::string& path)
{
    return pictureAt(path, {.own = true});
}

int Images::sixteenthsOf(const std::filesystem::path& file, Want want) const
{
    // The decoder is asked only when the pixel scale is set and a drawn size is known; otherwise
    // the picture stays whole.
    const int step = pixelScale_ > 0 && (want.own || (want.w > 0 && want.h > 0)) ? decoder_->reductionStep(file) : 0;
    if (step <= 0) {
        return 16;
    }
    const auto size = pictureSize(file);
    // A small picture saves little, and its few pixels would blur.
    if (!size || size->first * size->second < minReducedPixels) {
        return 16;
    }
    if (want.own) {
        // A "-x2" file has two pixels per content unit, so its own drawn size is half its pixel
        // size.
        want.w = static_cast<float>(size->first) / 2;
        want.h = static_cast<float>(size->second) / 2;
    }
    const int n =
        std::max(sixteenthsFor(size->first, want.w * pixelScale_), sixteenthsFor(size->second, want.h * pixelScale_));
    // The larger need of the two directions wins, then goes up to a multiple of the decoder's
    // step: 5 with step 2 becomes 6. Rounding down would leave too few pixels.
    return std::min(16, (n + step - 1) / step * step);
}

Picture Images::pictureAt(const std::string& path, Want want)
{
    // A reduced picture is kept apart from the whole one: another user may
    // draw the same file larger.
    int sixteenths = 16;
    if (x2_) {
        sixteenths = sixteenthsOf(root_ / x2Name(path), want);
    }
    // The whole picture uses the bare path; one at six sixteenths uses path + "#6".
    const std::string key = sixteenths < 16 ? path + "#" + std::to_string(sixteenths) : path;
    // An empty want makes the later sixteenthsOf calls also answer 16, so what is decoded matches
    // the key it is stored under.
    if (sixteenths == 16) {
        want = {};
    }
    if (auto it = cache_.find(key); it != cache_.end()) {
        // The cache does not keep textures alive. An expired entry falls through, and the new
        // decode overwrites it under the same key.
        if (auto tex = it->second.texture.lock()) {
            return {tex, it->second.width, it->second.height};
        }
    }
    if (ahead_) {
        if (auto later = decodeLater(path, key, want)) {
            return *later;
        }
    }
    return decodeNow(path, key, want);
}

Picture Images::decodeNow(const std::string& path, const std::string& key, Want want)
{
    TextureRef tex;
    float scale = 1;
    float w = 0;
    float h = 0;
    if (x2_) {
        const auto hi = root_ / x2Name(path);
        std::error_code ec;
        if (std::filesystem::exists(hi, ec)) {
            const int sixteenths = sixteenthsOf(hi, want);
            if (sixteenths < 16) {
                const auto size = pictureSize(hi);
                tex = decoder_->decodeReduced(hi, sixteenths);
                // The reduced texture no longer tells the picture's size in content units, so that
                // comes from the file's header.
                w = static_cast<float>(size->first) / 2;
                h = static_cast<float>(size->second) / 2;
            } else {
                tex = decoder_->decode(hi);
            }
            scale = 2;
            if (!tex) {
                log_->report(hi.string(), "unreadable picture");
            }
        }
    }
    if (!tex) {
        scale = 1;
        // Drops the size that a failed reduced decode left behind, so that the plain file's own
        // pixels set it below.
        w = 0;
        const auto file = root_ / path;
        tex = decoder_->decode(file);
        if (!tex) {
            std::error_code ec;
            log_->report(file.string(), std::filesystem::exists(file, ec) ? "unreadable picture" : "missing picture");
            return {};
        }
    }
    // Still zero after a whole decode: a "-x2" texture 512 pixels wide then counts as 256 content
    // units.
    if (w <= 0) {
        w = static_cast<float>(tex->pixelWidth()) / scale;
        h = static_cast<float>(tex->pixelHeight()) / scale;
    }
    cache_[key] = {tex, w, h};
    return {tex, w, h};
}

// Nothing when the header cannot be read: decodeNow then reports the file as
// it always has.
std::optional<Picture> Images::decodeLater(const std::string& path, const std::string& key, Want want)
{
    auto file = root_ / path;
    std::filesystem::path fallback;
    float scale = 1;
    if (x2_) {
        auto hi = root_ / x2Name(path);
        std::error_code ec;
        if (std::filesystem::exists(hi, ec)) {
            // The plain file is kept for received, which queues it if the "-x2" one cannot be
            // decoded.
            fallback = std::move(file);
            file = std::move(hi);
            scale = 2;
        }
    }
    const auto size = pictureSize(file);
    if (!size) {
        return std::nullopt;
    }
    const int sixteenths = scale == 2 ? sixteenthsOf(file, want) : 16;
    // Rounds up as sixteenthsFor does: 1001 pixels at 6 sixteenths make 376.
    auto tex = decoder_->emptyTexture((size->first * sixteenths + 15) / 16, (size->second * sixteenths + 15) / 16);
    if (!tex) {
        return std::nullopt;
    }
    queued_.push_back({.ticket = nextTicket_++,
                       .file = std::move(file),
                       .fallback = std::move(fallback),
                       .texture = tex,
                       .batch = batch_,
                       .sixteenths = sixteenths,
                       .bytes = pixelBytes(tex->pixelWidth(), tex->pixelHeight())});
    // Measured from the file's full size, not the texture's, so layout is the same at any
    // reduction.
    const Picture picture{tex, static_cast<float>(size->first) / scale, static_cast<float>(size->second) / scale};
    // Stored before any pixels exist, so a second request for the same key shares this texture
    // instead of queueing the file again.
    cache_[key] = {tex, picture.width, picture.height};
    startDecodes();
    return picture;
}

void Images::startDecodes()
{
    std::size_t bytes = 0;
    for (const auto& w : inFlight_) {
        bytes += w.bytes;
    }
    while (inFlight_.size() < static_cast<std::size_t>(maxInFlight) && !queued_.empty()) {
        if (queued_.front().texture.expired()) {
            queued_.erase(queued_.begin());
            continue;  // dropped before its turn: never decoded
        }
        // With nothing in flight a picture of any size may start, or a very large one would block
        // the queue for good. Two pictures of 600 x 600 take 1,440,000 bytes each, over the limit
        // together, so the second waits. Stopping here rather than trying later entries keeps the
        // order of asking.
        if (!inFlight_.empty() && bytes + queued_.front().bytes > maxPairedBytes) {
            break;
        }
        Waiting next = std::move(queued_.front());
        queued_.erase(queued_.begin());
        bytes += next.bytes;
        if (next.sixteenths < 16) {
            decoder_->startReduced(next.ticket, next.file, next.sixteenths);
        } else {
            decoder_->startDecode(next.ticket, next.file);
        }
        inFlight_.push_back(std::move(next));
    }
}

void Images::uploadDecoded(double budgetMs)
{
    using Clock = std::chrono::steady_clock;
    startDecodes();
    const auto start = Clock::now();
    while (!inFlight_.empty()) {
        const double spent = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // The wait shrinks to what is left of the budget. Even with a budget of zero this is
        // called once, so a decode that has already finished can still be taken.
        auto decoded = decoder_->takeDecoded(std::max(0.0, budgetMs - spent));
        if (!decoded) {
            break;
        }
        received(std::move(*decoded));
        // The received picture gave up its slot, and may have put its plain file in the queue.
        startDecodes();
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs) {
            break;
        }
    }
}

void Images::received(ImageDecoder::Decoded decoded)
{
    auto it =
        std::find_if(inFlight_.begin(), inFlight_.end(), [&](const Waiting& w) { return w.ticket == decoded.ticket; });
    // A ticket that is not in flight has no texture to fill, so its pixels are dropped.
    if (it == inFlight_.end()) {
        return;
    }
    Waiting done = std::move(*it);
    // Leaving the list frees the slot and its bytes whatever happens next, including a failed
    // upload.
    inFlight_.erase(it);
    const auto tex = done.texture.lock();
    if (!tex) {
        return;  // nobody uses it any more; its pixels go now
    }
    const bool filled = decoded.pixels && decoder_->fill(*tex, *decoded.pixels);
    decoded.pixels.reset();  // the pixels are on the GPU, or useless
    if (filled) {
        return;
    }
    std::error_code ec;
    if (!done.fallback.empty()) {
        log_->report(done.file.string(), "unreadable picture");
        // The plain file, first in line: drawn across the same rectangle.
        const auto size = pictureSize(done.fallback);
        const std::size_t bytes = size ? pixelBytes(size->first, size->second) : 0;
        // The same texture is reused, so those already holding the picture get the plain file's
        // pixels without asking again. The batch carries over to keep it in waitingCount. With no
        // fallback of its own, a second failure ends in the report below.
        queued_.insert(queued_.begin(), {.ticket = nextTicket_++,
                                         .file = std::move(done.fallback),
                                         .texture = tex,
                                         .batch = done.batch,
                                         .bytes = bytes});
        return;
    }
    log_->report(done.file.string(), std::filesystem::exists(done.file, ec) ? "unreadable picture" : "missing picture");
}

std::size_t Images::waitingCount() const
{
    std::size_t n = 0;
    for (const auto* list : {&queued_, &inFlight_}) {
        n += static_cast<std::size_t>(std::count_if(list->begin(), list->end(), [this](const Waiting& w) {
            // Pictures that nobody holds any more are left out, and failed ones have left both
            // lists, so neither keeps the count above zero.
            return w.batch == batch_ && !w.texture.expired();
        }));
    }
    return n;
}

void Images::checkProportions(const std::string& path, float w, float h)
{
    if (!drawn_) {
        // Created before reading, so the list is opened only once; if it cannot be read the map
        // stays empty and no shape is reported.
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
    // The second test spares small pictures: 10 x 10 asked for at 10 x 10.5 is almost five per
    // cent off in ratio, but less than half a unit in width.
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
        // A picture held both whole and reduced counts once for each key.
        n += entry.texture.expired() ? 0 : 1;
    }
    return n;
}

namespace {

std::uint32_t bigEndian(const unsigned char* p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        // Earlier bytes move up as each one arrives: 0x01, 0x02 gives 258.
        v = (v << 8U) | p[i];
    }
    return v;
}

bool readBytes(std::ifstream& in, unsigned char* into, std::streamsize n)
{
    return static_cast<bool>(in.read(reinterpret_cast<char*>(into), n));  // NOLINT: bytes
}

// The frame size from a JPEG's start-of-frame marker, walking the segments
// before it without reading their contents.
std::optional<std::pair<int, int>> jpegSize(std::ifstream& in)
{
    std::array<unsigned char, 9> seg{};
    // Each segment opens with 0xFF, its marker and a two-byte length. The caller has already read
    // the two bytes that start the file.
    while (readBytes(in, seg.data(), 4)) {
        if (seg[0] != 0xFF) {
            return std::nullopt;
        }
        const unsigned marker = seg[1];
        const auto length = static_cast<std::streamoff>(bigEndian(&seg[2], 2));
        // C4, C8 and CC fall inside the range but start no frame, so reading a size from them
        // would give nonsense.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // One byte of sample precision, then the height, then the width.
            if (!readBytes(in, seg.data() + 4, 5)) {
                return std::nullopt;
            }
            const auto h = static_cast<int>(bigEndian(&seg[5], 2));
            const auto w = static_cast<int>(bigEndian(&seg[7], 2));
            return w > 0 && h > 0 ? std::optional(std::pair{w, h}) : std::nullopt;
        }
        // The length includes its own two bytes, which are already read. A smaller value is
        // malformed and would move the position backwards.
        if (length < 2 || !in.seekg(length - 2, std::ios::cur)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::pair<int, int>> pictureSize(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in || !readBytes(in, head.data(), 2)) {
        return std::nullopt;
    }
    if (head[0] == 0xFF && head[1] == 0xD8) {
        return jpegSize(in);
    }
    static constexpr std::array<unsigned char, 8> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The eight signature bytes are followed by the first chunk's length and type, which puts the
    // width at byte 16 and the height at byte 20.
    if (!readBytes(in, head.data() + 2, 22) || !std::equal(png.begin(), png.end(), head.begin())) {
        return std::nullopt;
    }
    const auto w = static_cast<int>(bigEndian(&head[16], 4));
    const auto h = static_cast<int>(bigEndian(&head[20], 4));
    // A side of 2^31 or more turned negative in the cast, so it is refused here along with zero.
    return w > 0 && h > 0 ? std::optional(std::pair{w, h}) : std::nullopt;
}

TextureRef HeaderOnlyDecoder::decode(const std::filesystem::path& file)
{
    const auto size = pictureSize(file);
    // The texture has a size but no pixels are ever read.
    return size ? std::make_shared<Texture>(size->first, size->second) : nullptr;
}

}  // namespace tam::engine
