/*
 * Turns a string, a font name and a size into a texture with its measure in content units. A font
 * name resolves to a file, and one face is kept open per file and pixel size. Finished texts are
 * remembered by weak reference, so a texture lives only as long as its users. Shaping ahead
 * measures at once, hands out a texture without pixels and queues a ticket for the worker;
 * uploadShaped later pairs finished tickets with their textures and fills them. The app's thread
 * and the worker each have their own faces, and share only the lock around opening and closing
 * them.
 */
#include "platform/sdl_text_shaper.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fontconfig/fontconfig.h>

#include "platform/sdl_texture.hpp"

namespace tam::platform {

namespace {

// Serves as the default family and also as the text that findFont looks for in the matched file's
// name, so the spelling matters in both places.
constexpr const char* appFamily = "Andika";
// Where Debian's fonts-sil-andika puts it, for a system without fontconfig's cache.
constexpr const char* appFontFile = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

// UTF-8 to code points, by SDL's iconv.
std::u32string codePoints(const std::string& text)
{
    // The byte order is named outright so that no byte-order mark is put in front and the result
    // can be read as char32_t directly.
    const char* native = SDL_BYTEORDER == SDL_LIL_ENDIAN ? "UTF-32LE" : "UTF-32BE";
    // The + 1 converts the terminating zero as well, which ends the string built from the buffer.
    char* ucs4 = SDL_iconv_string(native, "UTF-8", text.c_str(), text.size() + 1);
    if (ucs4 == nullptr) {
        return {};
    }
    std::u32string out(reinterpret_cast<const char32_t*>(ucs4));
    SDL_free(ucs4);
    return out;
}

}  // namespace

std::mutex& fontLibraryLock()
{
    // The library it guards is the process's own, so this is too.
    static std::mutex lock;
    // Being local, it is made on the first call, and the language lets only one thread make it.
    return lock;
}

std::filesystem::path findFont(const std::string& family)
{
    const std::string name = family.empty() ? appFamily : family;
    std::filesystem::path found;
    // A config of our own, freed after the look-up: nothing of fontconfig
    // stays behind.
    if (FcConfig* config = FcInitLoadConfigAndFonts(); config != nullptr) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
        // Both substitutions have to come before the match: the first applies the configuration's
        // rules, the second fills in what the pattern leaves open.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* file = nullptr;
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            // The string belongs to match, so it is copied into the path before the pattern is
            // destroyed.
            found = reinterpret_cast<const char*>(file);
        }
        if (match != nullptr) {
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        FcConfigDestroy(config);
    }
    // fontconfig always offers something; for the app's own lettering only
    // Andika will do.
    std::error_code ec;
    // The file name shows whether another family was offered: "Andika-Regular.ttf" passes,
    // "DejaVuSans.ttf" does not. An empty path fails the test too, so a failed look-up also
    // reaches the fixed file. If that file is missing, fontconfig's offer stands.
    if (name == appFamily && found.filename().string().find(appFamily) == std::string::npos &&
        std::filesystem::exists(appFontFile, ec)) {
        found = appFontFile;
    }
    return found;
}

SdlTextShaper::SdlTextShaper(SDL_Renderer* renderer, float pixelsPerUnit, std::filesystem::path assets, int threads)
    : renderer_(renderer), scale_(pixelsPerUnit > 0 ? pixelsPerUnit : 1), assets_(std::move(assets))
{
    if (threads <= 0) {
        return;
    }
    // One thread: its faces are its own, and texts come back in the order asked.
    worker_ = std::make_unique<DecodeWorker<std::unique_ptr<SurfacePixels>, Raster>>(
        DecodeWorker<std::unique_ptr<SurfacePixels>, Raster>::Options{.threads = 1,
                                                                      .atThreadExit = [] { SDL_TLSCleanup(); }},
        [this](const Raster& r) -> std::unique_ptr<SurfacePixels> {
            TTF_Font* f = open(rasterFonts_, r.file, r.pixelSize);
            SDL_Surface* surface =
                f == nullptr ? nullptr : TTF_RenderUTF8_Blended(f, r.text.c_str(), SDL_Color{255, 255, 255, 255});
            // The result is the same surface when it was premultiplied in place, a new one when it
            // was converted, or null. The original is freed here only if it is not the one passed
            // on.
            SDL_Surface* prepared = preparePixels(surface);
            if (prepared != surface) {
                SDL_FreeSurface(surface);
            }
            if (prepared == nullptr) {
                return nullptr;
            }
            return std::make_unique<SurfacePixels>(prepared, SDL_Rect{0, 0, prepared->w, prepared->h},
                                                   opaqueBox(*prepared));
        });
}

// Members go in reverse order of declaration, so worker_ ends before the faces its job uses; keep
// it declared after rasterFonts_.
SdlTextShaper::~SdlTextShaper() = default;

// Each name is resolved once and the answer kept, an empty one included, so a font installed later
// goes unnoticed. A name with a dot or a slash is tried as given, then under the assets; if
// neither is a file, the app's lettering stands in. Other names go to fontconfig as a family.
std::filesystem::path SdlTextShaper::fontFile(const std::string& font)
{
    if (auto it = files_.find(font); it != files_.end()) {
        return it->second;
    }
    std::filesystem::path file;
    std::error_code ec;
    const bool looksLikeFile = font.find('.') != std::string::npos || font.find('/') != std::string::npos;
    if (looksLikeFile && std::filesystem::is_regular_file(font, ec)) {
        file = font;
    } else if (looksLikeFile && !assets_.empty() && std::filesystem::is_regular_file(assets_ / font, ec)) {
        file = assets_ / font;
    } else {
        file = findFont(looksLikeFile ? std::string() : font);
    }
    files_[font] = file;
    return file;
}

// The face stays owned by the map, which never drops an entry while the shaper lives. A failed
// opening is not remembered, so the next call tries again.
TTF_Font* SdlTextShaper::open(Fonts& fonts, const std::filesystem::path& file, int pixelSize)
{
    auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) {
        return it->second.get();
    }
    TTF_Font* f = nullptr;
    {
        const std::lock_guard lock(fontLibraryLock());
        f = TTF_OpenFont(file.c_str(), pixelSize);
    }
    if (f == nullptr) {
        return nullptr;
    }
    fonts.emplace(std::move(key), std::unique_ptr<TTF_Font, FontCloser>(f));
    return f;
}

TTF_Font* SdlTextShaper::open(const std::string& font, int pixelSize)
{
    const auto file = fontFile(font);
    return file.empty() ? nullptr : open(fonts_, file, pixelSize);
}

bool SdlTextShaper::covers(const std::string& font, const std::string& text)
{
    TTF_Font* f = open(font, 32);
    if (f == nullptr) {
        return false;
    }
    const auto cps = codePoints(text);
    // Without the first test, empty or unconvertible text would count as covered, since all_of is
    // true of an empty range.
    return !cps.empty() &&
           std::all_of(cps.begin(), cps.end(), [f](char32_t cp) { return TTF_GlyphIsProvided32(f, cp) != 0; });
}

engine::TextShaper::Result SdlTextShaper::shape(const std::string& text, const std::string& font, float size)
{
    // Rounded to whole pixels, at least 1: at a scale of 1.5, size 15 gives 22.5 and so 23. Sizes
    // that round alike share one face and one cache entry.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * scale_)));
    TTF_Font* f = open(font, pixelSize);
    if (f == nullptr) {
        return {};
    }
    if (text.empty()) {
        // Empty text has nothing to draw but still takes up a line's height.
        return {nullptr, 0, static_cast<float>(TTF_FontHeight(f)) / scale_};
    }
    ShapedKey key{text, font, pixelSize};
    if (auto it = shaped_.find(key); it != shaped_.end()) {
        // If the last user has let go, the lock fails and the text is made afresh below, replacing
        // the entry under the same key.
        if (auto texture = it->second.texture.lock()) {
            if (ahead_) {
                // Still on its way for an earlier scene: this one waits for it too.
                for (Pending& p : pending_) {
                    p.batch = p.texture.lock() == texture ? batch_ : p.batch;
                }
            }
            return {texture, it->second.width, it->second.height};
        }
    }
    Result out;
    if (ahead_) {
        out = shapeAhead(f, font, text, pixelSize);
    } else {
        // White, so the text's fill colour tints it.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface == nullptr) {
            return {};
        }
        out = {uploadTexture(renderer_, surface), static_cast<float>(surface->w) / scale_,
               static_cast<float>(surface->h) / scale_};
        SDL_FreeSurface(surface);
    }
    // Failures are not cached, so the same text is tried again when next asked for.
    if (out.texture) {
        shaped_[std::move(key)] = {out.texture, out.width, out.height};
        if (shaped_.size() >= sweepAt_) {
            std::erase_if(shaped_, [](const auto& entry) { return entry.second.texture.expired(); });
            // The threshold follows the number of survivors, so a sweep is not repeated at every
            // insertion: with 50 left the next comes at 100 entries, with 10 left at 64.
            sweepAt_ = std::max<std::size_t>(64, 2 * shaped_.size());
        }
    }
    return out;
}

// Measured here as the rendering measures its surface; the glyphs are
// rendered on the thread.
engine::TextShaper::Result SdlTextShaper::shapeAhead(TTF_Font* font, const std::string& fontName,
                                                     const std::string& text, int pixelSize)
{
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0 || w <= 0 || h <= 0) {
        return {};
    }
    // It has its real size but no pixels until uploadShaped fills it. Only the caller keeps it
    // alive, as pending_ holds it weakly.
    auto texture = std::make_shared<SdlTexture>(nullptr, w, h);
    const int ticket = nextTicket_++;
    worker_->start(ticket, {.file = fontFile(fontName), .pixelSize = pixelSize, .text = text});
    pending_.push_back({.ticket = ticket, .texture = texture, .batch = batch_});
    return {texture, static_cast<float>(w) / scale_, static_cast<float>(h) / scale_};
}

void SdlTextShaper::setShapeAhead(bool on)
{
    ahead_ = on && worker_ != nullptr;
    // Each call that turns shaping ahead on starts a new batch, even if it was on already. Turning
    // it off leaves the number and the queued texts as they are.
    batch_ += ahead_ ? 1 : 0;
}

void SdlTextShaper::uploadShaped(double budgetMs)
{
    if (pending_.empty()) {
        return;
    }
    // Texts whose every user has gone: their work is dropped wherever it stands.
    std::erase_if(pending_, [this](const Pending& p) {
        if (!p.texture.expired()) {
            return false;
        }
        worker_->drop(p.ticket);
        return true;
    });
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    while (!pending_.empty()) {
        const double spent = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // Gets what is left of the budget, never below 0: with 8 ms allowed and 5 spent, 3.
        auto done = worker_->take(std::max(0.0, budgetMs - spent));
        if (!done) {
            break;
        }
        const auto it =
            std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.ticket == done->ticket; });
        if (it == pending_.end()) {
            continue;
        }
        const auto texture = it->texture.lock();
        // Removed whether or not the rasterising worked, so a failed text is no longer waited for
        // and its texture just stays without pixels. The texture is locked first because erasing
        // ends the iterator.
        pending_.erase(it);
        auto* own = dynamic_cast<SdlTexture*>(texture.get());
        if (own != nullptr && done->result) {
            const SurfacePixels& pixels = *done->result;
            if (SDL_Texture* tex = createTexture(renderer_, pixels.surface(), pixels.part())) {
                own->fill(tex, pixels.part(), pixels.opaque());
            }
        }
        // Looked at only after a result is handled, so one upload may run past the budget, but a
        // tiny budget still makes progress.
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs) {
            break;
        }
    }
}

std::size_t SdlTextShaper::waitingCount() const
{
    // Texts left over from earlier batches do not count, unless shape moved them into this one.
    return static_cast<std::size_t>(std::count_if(pending_.begin(), pending_.end(), [this](const Pending& p) {
        return p.batch == batch_ && !p.texture.expired();
    }));
}

}  // namespace tam::platform
