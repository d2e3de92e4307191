#pragma once
// Text with SDL_ttf, rendered at the screen's pixel scale so letters are
// crisp, and measured in content units. The app's lettering is Andika. The
// same words in the same font and size share one texture while any of them
// lives: a book's caption is drawn three times over (shadow, face and
// highlight), and rendering glyphs is the slowest part of making a book.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/visuals.hpp"

namespace tam::platform {

// SDL_ttf opens every font through one FreeType library for the whole
// process, which lets one thread at a time make or free a face (drawing
// with faces of one's own needs no lock). Whoever opens or closes a font
// holds this: the app's text and the web pages, which open theirs on a
// thread of their own.
std::mutex& fontLibraryLock();

// The font file for a family name (empty: the app's lettering), looked up
// through fontconfig; empty when nothing is installed.
std::filesystem::path findFont(const std::string& family);

class SdlTextShaper final : public engine::TextShaper {
public:
    // pixelsPerUnit: the screen's scale from content units to pixels. Font
    // files named relative to the asset folder are found there.
    SdlTextShaper(SDL_Renderer* renderer, float pixelsPerUnit, std::filesystem::path assets = {});
    Result shape(const std::string& text, const std::string& font, float size) override;
    // The file that `font` resolves to (a file, or a family by fontconfig).
    [[nodiscard]] std::filesystem::path fontFile(const std::string& font);
    // Whether every code point of the UTF-8 text has a glyph in the font.
    [[nodiscard]] bool covers(const std::string& font, const std::string& text);

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const
        {
            const std::lock_guard lock(fontLibraryLock());
            TTF_CloseFont(font);
        }
    };
    TTF_Font* open(const std::string& font, int pixelSize);
    struct Shaped {
        std::weak_ptr<const engine::Texture> texture;
        float width = 0;
        float height = 0;
    };
    using ShapedKey = std::tuple<std::string, std::string, int>;  // text, font, pixel size

    SDL_Renderer* renderer_;
    float scale_;
    std::filesystem::path assets_;
    std::map<std::string, std::filesystem::path> files_;
    std::map<std::pair<std::filesystem::path, int>, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
    std::map<ShapedKey, Shaped> shaped_;
    std::size_t sweepAt_ = 64;  // entries at which the expired ones are dropped
};

}  // namespace tam::platform
