#pragma once
// One web page for litehtml: fonts from SDL_ttf, pictures and style sheets
// from a loader, painted in memory (no GPU call, so any one thread may own a
// page) into pixels that the app's thread uploads. Sizes are CSS pixels,
// which are the app's content units; painting is at the screen's pixel
// scale, so text stays crisp.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <litehtml/litehtml.h>

#include "platform/page_canvas.hpp"
#include "platform/web_bounds.hpp"

namespace tam::platform {

// The font files of the pages, by kind (plain or monospace, bold, italic),
// shared by every page of the app's web views. Finding one asks fontconfig,
// which reads every font it knows, tens of milliseconds: each kind is found
// once, and with warmUp the usual kinds are found on a thread of their own
// before any page asks for them. Opening a file at a size reads it and runs
// its hinting program, milliseconds a size: each is opened once for all the
// pages, and closed when the last of them goes.
class FontFiles {
public:
    explicit FontFiles(bool warmUp);
    FontFiles(const FontFiles&) = delete;
    FontFiles& operator=(const FontFiles&) = delete;
    FontFiles(FontFiles&&) = delete;
    FontFiles& operator=(FontFiles&&) = delete;
    ~FontFiles();
    // Thread-safe, as is open; empty when no font was found.
    std::filesystem::path find(const std::string& face, int weight, bool italic);
    // The file opened at this size in pixels (null when it cannot be); it
    // stays open as long as this lives.
    TTF_Font* open(const std::filesystem::path& file, int pixels);
    // How many file and size pairs have been opened.
    [[nodiscard]] std::size_t opened();

private:
    std::mutex mutex_;
    std::map<int, std::filesystem::path> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;  // by file and pixel size
    std::thread warm_;                                       // last: it starts once the rest is there
};

class WebPage final : public litehtml::document_container {
public:
    // Pictures larger than a page can show are never decoded, and a page's
    // pictures together stay within a budget (RGBA, four bytes a pixel).
    static constexpr int maxPictureSide = 4096;
    static constexpr long long picturePixelBudget = 12LL << 20U;
    // Text is set no larger than this (CSS pixels), as a page may ask for
    // letters taller than any screen, each glyph rasterised whole.
    static constexpr int largestFont = 160;
    // Words rendered once are kept for the page up to this many pixels.
    static constexpr long long wordCacheBudget = 4LL << 20U;

    // What the page needs from outside: resources by absolute address (null
    // while they are on their way), and a tapped link.
    struct Hooks {
        std::function<const std::string*(const std::string& url, bool picture)> resource;
        std::function<void(const std::string& url)> link;
    };
    // shownBy: the renderer that will show the page, asked here for its
    // tallest texture and not kept, so that the page may then move to
    // another thread.
    WebPage(SDL_Renderer* shownBy, float pixelsPerUnit, Hooks hooks, PageBounds bounds = {},
            std::shared_ptr<FontFiles> fontFiles = nullptr);
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;
    WebPage(WebPage&&) = delete;
    WebPage& operator=(WebPage&&) = delete;
    ~WebPage();

    // Parses the page, unless it passes the bounds: then it stays empty and
    // this answers false.
    bool setHtml(const std::string& html, const std::string& baseUrl);
    [[nodiscard]] const std::string& baseUrl() const { return base_; }
    // Pixels decoded for the page's pictures so far.
    [[nodiscard]] long long picturePixels() const { return picturePixels_; }
    // Lays the page out at this width (content units) when anything changed.
    void layout(int width, int viewHeight);
    [[nodiscard]] int height() const { return doc_ ? doc_->height() : 0; }
    [[nodiscard]] bool loaded() const { return doc_ != nullptr; }
    // The whole page's pixels (null when empty), as tall as the renderer
    // takes; painted again only after a change.
    std::shared_ptr<const PagePixels> paint();
    [[nodiscard]] SDL_Color background() const { return background_; }
    // A tap at a point of the page; links go to the hook.
    void tap(int x, int y);
    // The top of the element with this id, if there is one.
    [[nodiscard]] std::optional<int> anchorTop(const std::string& id) const;
    // A resource has arrived: lay out and paint again.
    void invalidate() { layoutWidth_ = -1; }

    // --- litehtml::document_container ---------------------------------
    litehtml::uint_ptr create_font(const char* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const char* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr hFont, litehtml::web_color color,
                   const litehtml::position& pos) override;
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return 16; }
    const char* get_default_font_name() const override { return "Andika"; }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const char* src, const char* baseurl, bool redrawOnReady) override;
    void get_image_size(const char* src, const char* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& drawPos,
                      bool root) override;
    void set_caption(const char* /*caption*/) override {}  // a view has no title bar
    void set_base_url(const char* baseUrl) override;
    void link(const std::shared_ptr<litehtml::document>& /*doc*/, const litehtml::element::ptr& /*el*/) override {}
    void on_anchor_click(const char* url, const litehtml::element::ptr& el) override;
    void set_cursor(const char* /*cursor*/) override {}  // touch screens show none
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool validX,
                  bool validY) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const char* /*tag_name*/,
                                                      const litehtml::string_map& /*attributes*/,
                                                      const std::shared_ptr<litehtml::document>& /*doc*/) override
    {
        return nullptr;  // the standard elements; <script> is parsed and never run
    }
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    struct Font {
        TTF_Font* ttf = nullptr;
        unsigned int decoration = 0;
        int ascent = 0;  // CSS pixels
    };
    void fill(const litehtml::position& box, litehtml::web_color color, const litehtml::border_radiuses& radius);
    void rect(float x, float y, float w, float h, litehtml::web_color color);
    std::shared_ptr<const PagePixels> picture(const std::string& url);
    // A word's picture, white: kept from an earlier draw, or rendered now
    // and kept while the page's words are within their budget. Null for
    // blank text.
    std::shared_ptr<const PagePixels> wordPicture(TTF_Font* ttf, const std::string& word);

    int maxHeight_ = 8192;  // pixels
    float scale_;
    Hooks hooks_;
    PageBounds bounds_;
    litehtml::context context_;
    litehtml::document::ptr doc_;
    std::string base_;
    // A link clicked during a tap, followed once the document is done with
    // the click: following it may replace the document.
    std::optional<std::string> clicked_;
    int layoutWidth_ = -1;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    bool painted_ = false;
    std::unique_ptr<PageCanvas> painter_;  // while painting
    std::shared_ptr<const PagePixels> page_;
    std::shared_ptr<const PagePixels> disc_;  // a round spot, for corners and list bullets
    SDL_Color background_{255, 255, 255, 255};
    std::map<litehtml::uint_ptr, Font> fonts_;  // the document's handles
    std::shared_ptr<FontFiles> fontFiles_;

    litehtml::uint_ptr nextFont_ = 1;
    std::map<std::string, std::shared_ptr<const PagePixels>> pictures_;  // null: refused or broken
    long long picturePixels_ = 0;                                        // decoded for this page
    std::string pageUrl_;
    std::map<std::pair<TTF_Font*, std::string>, std::shared_ptr<const PagePixels>> words_;  // for this page
    long long wordPixels_ = 0;                                                              // in words_
};

}  // namespace tam::platform
