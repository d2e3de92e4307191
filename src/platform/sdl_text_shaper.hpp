#pragma once
// Text with SDL_ttf, rendered at the screen's pixel scale so letters are
// crisp, and measured in content units. The app's lettering is Andika. The
// same words in the same font and size share one texture while any of them
// lives: a book's caption is drawn three times over (shadow, face and
// highlight). Rendering glyphs was the slowest part of making a book, so
// with a thread of its own the shaper rasterises a new scene's texts there:
// measured at once on the app's thread, their pixels uploaded when they
// come.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/visuals.hpp"
#include "platform/decode_worker.hpp"
#include "platform/picture_worker.hpp"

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
    // files named relative to the asset folder are found there. threads: 0
    // rasterises every text when it is asked for; 1 rasterises texts asked
    // for ahead on a thread of the shaper's own.
    SdlTextShaper(SDL_Renderer* renderer, float pixelsPerUnit, std::filesystem::path assets = {}, int threads = 0);
    SdlTextShaper(const SdlTextShaper&) = delete;
    SdlTextShaper& operator=(const SdlTextShaper&) = delete;
    SdlTextShaper(SdlTextShaper&&) = delete;
    SdlTextShaper& operator=(SdlTextShaper&&) = delete;
    ~SdlTextShaper() override;
    Result shape(const std::string& text, const std::string& font, float size) override;
    void setShapeAhead(bool on) override;
    void uploadShaped(double budgetMs) override;
    [[nodiscard]] std::size_t waitingCount() const override;
    // Texts handed to the thread and not yet uploaded or dropped, and the
    // thread's jobs (a dropped one under way counts until it ends).
    [[nodiscard]] std::size_t inFlight() const { return pending_.size(); }
    [[nodiscard]] std::size_t threadJobs() const { return worker_ ? worker_->jobs() : 0; }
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
    using Fonts = std::map<std::pair<std::filesystem::path, int>, std::unique_ptr<TTF_Font, FontCloser>>;
    static TTF_Font* open(Fonts& fonts, const std::filesystem::path& file, int pixelSize);
    TTF_Font* open(const std::string& font, int pixelSize);
    Result shapeAhead(TTF_Font* font, const std::string& fontName, const std::string& text, int pixelSize);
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
    Fonts fonts_;
    std::map<ShapedKey, Shaped> shaped_;
    std::size_t sweepAt_ = 64;  // entries at which the expired ones are dropped

    // Rasterising ahead.
    struct Raster {
        std::filesystem::path file;
        int pixelSize = 0;
        std::string text;
    };
    struct Pending {
        int ticket = 0;
        std::weak_ptr<engine::Texture> texture;
        int batch = 0;
    };
    bool ahead_ = false;
    int batch_ = 0;
    int nextTicket_ = 1;
    std::vector<Pending> pending_;
    // The thread's own faces, opened and used only there, so that the app's
    // thread measures with its own faces meanwhile; freed after the thread.
    Fonts rasterFonts_;
    std::unique_ptr<DecodeWorker<std::unique_ptr<SurfacePixels>, Raster>> worker_;
};

}  // namespace tam::platform
