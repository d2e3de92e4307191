#include "platform/sdl_text_shaper.hpp"

#include <algorithm>
#include <cmath>

#include <fontconfig/fontconfig.h>

#include "platform/sdl_texture.hpp"

namespace tam::platform {

namespace {

constexpr const char* appFamily = "Andika";
// Where Debian's fonts-sil-andika puts it, for a system without fontconfig's cache.
constexpr const char* appFontFile = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

// UTF-8 to code points, by SDL's iconv.
std::u32string codePoints(const std::string& text)
{
    const char* native = SDL_BYTEORDER == SDL_LIL_ENDIAN ? "UTF-32LE" : "UTF-32BE";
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
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* file = nullptr;
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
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
    if (name == appFamily && found.filename().string().find(appFamily) == std::string::npos &&
        std::filesystem::exists(appFontFile, ec)) {
        found = appFontFile;
    }
    return found;
}

SdlTextShaper::SdlTextShaper(SDL_Renderer* renderer, float pixelsPerUnit, std::filesystem::path assets)
    : renderer_(renderer), scale_(pixelsPerUnit > 0 ? pixelsPerUnit : 1), assets_(std::move(assets))
{
}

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

TTF_Font* SdlTextShaper::open(const std::string& font, int pixelSize)
{
    const auto file = fontFile(font);
    if (file.empty()) {
        return nullptr;
    }
    auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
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
    fonts_.emplace(std::move(key), std::unique_ptr<TTF_Font, FontCloser>(f));
    return f;
}

bool SdlTextShaper::covers(const std::string& font, const std::string& text)
{
    TTF_Font* f = open(font, 32);
    if (f == nullptr) {
        return false;
    }
    const auto cps = codePoints(text);
    return !cps.empty() &&
           std::all_of(cps.begin(), cps.end(), [f](char32_t cp) { return TTF_GlyphIsProvided32(f, cp) != 0; });
}

engine::TextShaper::Result SdlTextShaper::shape(const std::string& text, const std::string& font, float size)
{
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * scale_)));
    TTF_Font* f = open(font, pixelSize);
    if (f == nullptr) {
        return {};
    }
    if (text.empty()) {
        return {nullptr, 0, static_cast<float>(TTF_FontHeight(f)) / scale_};
    }
    ShapedKey key{text, font, pixelSize};
    if (auto it = shaped_.find(key); it != shaped_.end()) {
        if (auto texture = it->second.texture.lock()) {
            return {texture, it->second.width, it->second.height};
        }
    }
    // White, so the text's fill colour tints it.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return {};
    }
    engine::TextureRef texture = uploadTexture(renderer_, surface);
    const float w = static_cast<float>(surface->w) / scale_;
    const float h = static_cast<float>(surface->h) / scale_;
    SDL_FreeSurface(surface);
    if (texture) {
        shaped_[std::move(key)] = {texture, w, h};
        if (shaped_.size() >= sweepAt_) {
            std::erase_if(shaped_, [](const auto& entry) { return entry.second.texture.expired(); });
            sweepAt_ = std::max<std::size_t>(64, 2 * shaped_.size());
        }
    }
    return {texture, w, h};
}

}  // namespace tam::platform
