/*
 * Turns a page's HTML into a picture with litehtml, which calls back into the page object for
 * fonts, text widths and drawing. setHtml() measures the markup, builds the document and checks
 * its table nesting; layout() then gives it a width, and paint() draws it into a canvas that
 * exists only for the length of that call. Lengths are in page units outside and in whole pixels
 * inside, with scale_ between the two. Font files found and opened are kept in FontFiles, which
 * several pages may share and which locks its own maps; rendered words are kept by each page.
 */
#include "platform/web_page.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL_image.h>

#include "engine/object.hpp"
#include "engine/web.hpp"
#include "platform/sdl_text_shaper.hpp"
#include "platform/web_bounds.hpp"

namespace tam::platform {

namespace {

// The defaults every page starts from: block elements, heading sizes,
// margins, lists and links. Scripts, styles and heads are never shown.
constexpr const char* defaultStyles = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, nav, section, article, main, aside { display: block; }
li { display: list-item; }
head, script, style, link, meta, title, noscript, template { display: none; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
tr { display: table-row; } thead { display: table-header-group; } tbody { display: table-row-group; }
td, th { display: table-cell; padding: 1px; } th { font-weight: bold; text-align: center; }
body { margin: 8px; } p { margin: 1em 0; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; } h2 { font-size: 1.5em; margin: 0.83em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 1em 0; font-weight: bold; } h4, h5, h6 { margin: 1.33em 0; font-weight: bold; }
b, strong { font-weight: bold; } i, em { font-style: italic; } u { text-decoration: underline; }
small { font-size: 0.83em; } big { font-size: 1.17em; } pre, code, tt { font-family: monospace; }
pre { white-space: pre; margin: 1em 0; }
ul, ol { margin: 1em 0; padding-left: 40px; } ul { list-style-type: disc; } ol { list-style-type: decimal; }
ul ul { list-style-type: circle; }
a { color: #0000ee; text-decoration: underline; cursor: pointer; }
img { display: inline-block; } br { display: block; }
hr { border: 1px inset; margin: 0.5em auto; height: 0; }
center { text-align: center; }
)";

constexpr int discSize = 64;

// How deep tables and table cells lie inside one another in a styled page.
int tableNesting(const litehtml::element::ptr& root)
{
    // The walk keeps its own stack, so a deep page does not deepen the call stack. Each entry
    // carries the count of its ancestors: a table makes 1, its row stays at 1 and its cell makes
    // 2, so a table inside that cell makes 3, which is past the default bound of 2.
    int deepest = 0;
    std::vector<std::pair<litehtml::element::ptr, int>> next{{root, 0}};
    while (!next.empty()) {
        auto [element, depth] = next.back();
        next.pop_back();
        const litehtml::style_display display = element->get_display();
        depth += display == litehtml::display_table || display == litehtml::display_inline_table ||
                         display == litehtml::display_table_cell
                     ? 1
                     : 0;
        deepest = std::max(deepest, depth);
        for (std::size_t i = 0; i < element->get_children_count(); ++i) {
            next.emplace_back(element->get_child(static_cast<int>(i)), depth);
        }
    }
    return deepest;
}

// The bytes of the first n characters of UTF-8 text (all of it when shorter).
std::size_t utf8Prefix(std::string_view text, int n)
{
    // Each turn steps over one lead byte and the continuation bytes behind it, so a cut never
    // falls inside a character. For the bytes 6E C3 A9 ("n" and "é") and n = 2 the result goes 1,
    // then 3.
    std::size_t at = 0;
    for (int i = 0; i < n && at < text.size(); ++i) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0U) == 0x80U) {
            ++at;  // a continuation byte
        }
    }
    return at;
}

// Bold and italic lie beside the regular file ("Andika-Regular.ttf",
// "Andika-BoldItalic.ttf"; "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf").
std::filesystem::path styledFont(bool mono, bool bold, bool italic)
{
    auto regular = findFont(mono ? "DejaVu Sans Mono" : "");
    const std::string style = std::string(bold ? "Bold" : "") + (italic ? (mono ? "Oblique" : "Italic") : "");
    if (style.empty() || regular.empty()) {
        return regular;
    }
    std::string name = regular.filename().string();
    // A name holding "Regular" has those 7 letters replaced; another gets the style put in before
    // its extension.
    if (const auto at = name.find("Regular"); at != std::string::npos) {
        name.replace(at, 7, style);
    } else {
        name.insert(name.rfind('.'), "-" + style);
    }
    std::error_code ec;
    const auto styled = regular.parent_path() / name;
    // A family without the wanted style, or a check that fails, falls back to the regular file, so
    // text still shows, only plainer.
    return std::filesystem::exists(styled, ec) ? styled : regular;
}

}  // namespace

FontFiles::FontFiles(bool warmUp)
{
    // Looks up the four faces that are not monospace ahead of their first use: bit 0 of kind asks
    // for bold, bit 1 for italic, so 3 is both. The thread works on this object, which is why the
    // destructor has to join it before the maps go.
    if (warmUp) {
        warm_ = std::thread([this] {
            for (const int kind : {0, 1, 2, 3}) {
                (void)find("", (kind & 1) != 0 ? 700 : 400, (kind & 2) != 0);
            }
        });
    }
}

FontFiles::~FontFiles()
{
    if (warm_.joinable()) {
        warm_.join();
    }
    // SDL_ttf's fonts share one library, so closing takes the same lock as opening. Pages hold
    // bare TTF_Font pointers from here and must not use them after this.
    const std::lock_guard lock(fontLibraryLock());
    for (auto& [key, ttf] : open_) {
        if (ttf != nullptr) {
            TTF_CloseFont(ttf);
        }
    }
}

std::size_t FontFiles::opened()
{
    // Files that failed to open are counted too, as open() keeps a null entry for them.
    const std::lock_guard lock(mutex_);
    return open_.size();
}

TTF_Font* FontFiles::open(const std::filesystem::path& file, int pixels)
{
    // Held while the file is opened, so two callers that ask for the same file and size get one
    // font. The order is mutex_ first, then the library lock; taking them the other way round
    // elsewhere could deadlock. A failure stays as a null entry and is not tried again.
    const std::lock_guard lock(mutex_);
    auto [it, fresh] = open_.try_emplace({file.string(), pixels}, nullptr);
    if (fresh) {
        const std::lock_guard library(fontLibraryLock());
        it->second = TTF_OpenFont(file.c_str(), pixels);
    }
    return it->second;
}

std::filesystem::path FontFiles::find(const std::string& face, int weight, bool italic)
{
    const bool mono = face.find("monospace") != std::string::npos || face.find("Mono") != std::string::npos;
    // One key for each of the eight faces: 4 for monospace, 1 for bold, 2 for italic. Weight 700
    // in italic "monospace" gives 4 + 1 + 2 = 7; weights from 600 up count as bold.
    const int key = (mono ? 4 : 0) + (weight >= 600 ? 1 : 0) + (italic ? 2 : 0);
    {
        const std::lock_guard lock(mutex_);
        if (auto it = files_.find(key); it != files_.end()) {
            return it->second;
        }
    }
    auto file = styledFont(mono, weight >= 600, italic);  // slow, and not under the lock
    const std::lock_guard lock(mutex_);
    // Another thread may have found the same face meanwhile; emplace then keeps the first entry,
    // and both callers return that one.
    return files_.emplace(key, std::move(file)).first->second;
}

WebPage::WebPage(SDL_Renderer* shownBy, float pixelsPerUnit, Hooks hooks, PageBounds bounds,
                 std::shared_ptr<FontFiles> fontFiles)
    : scale_(pixelsPerUnit > 0 ? pixelsPerUnit : 1),
      hooks_(std::move(hooks)),
      bounds_(bounds),
      fontFiles_(fontFiles ? std::move(fontFiles) : std::make_shared<FontFiles>(false))
{
    SDL_RendererInfo info{};
    // A picture taller than the renderer's largest texture could not be shown whole, so paint()
    // cuts the page at this height. Without a renderer, or with one that reports no limit,
    // maxHeight_ keeps its default.
    if (shownBy != nullptr && SDL_GetRendererInfo(shownBy, &info) == 0 && info.max_texture_height > 0) {
        maxHeight_ = info.max_texture_height;
    }
    context_.load_master_stylesheet(defaultStyles);
    // An antialiased white spot, drawn in quarters for round corners.
    auto disc = std::make_shared<PagePixels>();
    disc->width = disc->height = discSize;
    disc->argb.resize(static_cast<std::size_t>(discSize) * discSize);
    constexpr float r = discSize / 2.0F;
    for (int y = 0; y < discSize; ++y) {
        for (int x = 0; x < discSize; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5F - r, static_cast<float>(y) + 0.5F - r);
            // Coverage falls from 1 to 0 over one pixel around the radius of 32: a pixel whose
            // middle lies exactly 32 from the centre gets 0.5, so alpha 128. All four channels
            // hold the alpha, which is white with its colour already multiplied by it.
            const auto a = static_cast<Uint32>(std::lround(std::clamp(r - d + 0.5F, 0.0F, 1.0F) * 255.0F));
            disc->argb[(static_cast<std::size_t>(y) * discSize) + static_cast<std::size_t>(x)] =
                (a << 24U) | (a << 16U) | (a << 8U) | a;
        }
    }
    disc_ = std::move(disc);
}

WebPage::~WebPage()
{
    doc_.reset();  // it deletes its fonts through this
}

bool WebPage::setHtml(const std::string& html, const std::string& baseUrl)
{
    base_ = baseUrl;
    // Setting the same address again, as when a page's HTML changes, keeps its pictures and
    // rendered words, so only the document is built anew.
    if (baseUrl != pageUrl_) {
        pageUrl_ = baseUrl;  // another page: its own pictures and budget
        pictures_.clear();
        picturePixels_ = 0;
        words_.clear();
        wordPixels_ = 0;
    }
    doc_.reset();
    // No real width equals -1, so the next layout() renders the new document even when the width
    // is the same as before.
    layoutWidth_ = -1;
    painted_ = false;
    if (!measurePage(html, bounds_).withinBounds) {
        return false;  // shown as an empty page, as one that failed to load
    }
    doc_ = litehtml::document::createFromString(html.c_str(), this, &context_);
    // What counts as a table depends on the styles, so this has to wait for the styled tree; it
    // still comes before layout(), where nested tables cost the most.
    if (doc_ && tableNesting(doc_->root()) > bounds_.maxTableNesting) {
        doc_.reset();
        return false;
    }
    return true;
}

void WebPage::layout(int width, int viewHeight)
{
    viewWidth_ = width;
    viewHeight_ = viewHeight;
    // Only a new width lays the page out again; a change of height alone is just noted.
    if (doc_ && width != layoutWidth_) {
        doc_->render(width);
        layoutWidth_ = width;
        painted_ = false;
    }
}

std::shared_ptr<const PagePixels> WebPage::paint()
{
    if (!doc_ || painted_) {
        return page_;
    }
    painted_ = true;
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(layoutWidth_) * scale_)));
    // Page units become pixels here: a layout 400 wide at scale 1.5 gives a canvas of 600. The
    // canvas is at least one pixel each way, and what lies below maxHeight_ is left out.
    const int h = std::clamp(static_cast<int>(std::lround(static_cast<float>(doc_->height()) * scale_)), 1, maxHeight_);
    // The root's background, which the document gives as it draws, fills
    // what no box covers; the colour of the last paint starts this one.
    painter_ = std::make_unique<PageCanvas>(w, h, background_);
    const litehtml::position clip(0, 0, layoutWidth_, doc_->height());
    doc_->draw(0, 0, 0, &clip);
    // The picture is taken before the canvas goes. With painter_ null again, a draw_text() call
    // outside a paint does nothing.
    page_ = painter_->take();
    painter_.reset();
    return page_;
}

void WebPage::tap(int x, int y)
{
    if (!doc_) {
        return;
    }
    litehtml::position::vector redraw;
    // litehtml sends a press to the element it last saw under the pointer, so the move must come
    // before the press and the release. Leaving at the end keeps the element from staying in its
    // hover style.
    doc_->on_mouse_over(x, y, x, y, redraw);
    doc_->on_lbutton_down(x, y, x, y, redraw);
    doc_->on_lbutton_up(x, y, x, y, redraw);
    doc_->on_mouse_leave(redraw);
    // Emptied before the hook runs, so one tap follows a link once. The hook comes after the last
    // call on doc_, as it may load another page and so replace the document.
    if (auto url = std::exchange(clicked_, std::nullopt); url && hooks_.link) {
        hooks_.link(*url);
    }
}

std::optional<int> WebPage::anchorTop(const std::string& id) const
{
    // The id becomes part of a CSS selector, where other characters have a meaning: "a.b" would
    // look for the id "a" with the class "b". Such ids are taken as not found.
    if (!doc_ || id.empty() || std::any_of(id.begin(), id.end(), [](unsigned char c) {
            return std::isalnum(c) == 0 && c != '-' && c != '_';
        })) {
        return std::nullopt;
    }
    auto el = doc_->root()->select_one("#" + id);
    if (!el) {
        return std::nullopt;
    }
    // In page units, and meaningful only after layout() has placed the elements.
    return el->get_placement().y;
}

// --- fonts and text ------------------------------------------------------

litehtml::uint_ptr WebPage::create_font(const char* faceName, int size, int weight, litehtml::font_style italic,
                                        unsigned int decoration, litehtml::font_metrics* fm)
{
    // Each file is opened once a size for every page, not at every parse.
    const auto file =
        fontFiles_->find(faceName != nullptr ? faceName : "", weight, italic == litehtml::fontStyleItalic);
    // The size is capped before it is scaled, and the font is opened at real pixels so that
    // letters are sharp: 16 at scale 1.5 opens at 24.
    const int pixels =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(std::min(size, largestFont)) * scale_)));
    if (file.empty()) {
        return 0;
    }
    TTF_Font* ttf = fontFiles_->open(file, pixels);
    if (ttf == nullptr) {
        return 0;
    }
    // litehtml lays out in page units, so what is measured in pixels is divided back by the scale.
    const auto css = [this](int px) { return static_cast<int>(std::lround(static_cast<float>(px) / scale_)); };
    Font f{.ttf = ttf, .decoration = decoration, .ascent = css(TTF_FontAscent(ttf))};
    if (fm != nullptr) {
        fm->ascent = f.ascent;
        // SDL_ttf gives the descent as a negative number, litehtml wants it positive.
        fm->descent = css(-TTF_FontDescent(ttf));
        fm->height = css(TTF_FontHeight(ttf));
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;  // NOLINT(readability-isolate-declaration)
        fm->x_height = TTF_GlyphMetrics(ttf, 'x', &minx, &maxx, &miny, &maxy, &advance) == 0 ? css(maxy) : size / 2;
        fm->draw_spaces = (decoration & litehtml::font_decoration_underline) != 0U;
    }
    // Each call gets its own handle, even where two share one open font, since the decoration
    // belongs to the handle.
    const litehtml::uint_ptr id = nextFont_++;
    fonts_.emplace(id, f);
    return id;
}

void WebPage::delete_font(litehtml::uint_ptr hFont)
{
    fonts_.erase(hFont);  // the open font, and the words drawn in it, stay for the next parse
}

int WebPage::text_width(const char* text, litehtml::uint_ptr hFont)
{
    auto it = fonts_.find(hFont);
    int w = 0;
    // An unknown handle, such as that of a font that could not be opened, measures as 0 and draws
    // nothing.
    if (it == fonts_.end() || TTF_SizeUTF8(it->second.ttf, text, &w, nullptr) != 0) {
        return 0;
    }
    return static_cast<int>(std::lround(static_cast<float>(w) / scale_));
}

void WebPage::draw_text(litehtml::uint_ptr /*hdc*/, const char* text, litehtml::uint_ptr hFont,
                        litehtml::web_color color, const litehtml::position& pos)
{
    auto it = fonts_.find(hFont);
    if (it == fonts_.end() || painter_ == nullptr || text == nullptr || *text == '\0') {
        return;
    }
    const Font& f = it->second;
    // On whole pixels, as the letters were rendered: one texel a pixel,
    // never blurred between two.
    const float x = std::round(static_cast<float>(pos.x) * scale_);
    const float y = std::round(static_cast<float>(pos.y) * scale_);
    const auto lineHeight = static_cast<float>(TTF_FontHeight(f.ttf));
    // A word is rendered only where it would show, and only as far as the
    // canvas reaches: a word of a million letters costs one screen's width.
    // The margins on either side are for glyphs that reach past their box.
    const float width = static_cast<float>(pos.width) * scale_;
    if (painter_->wouldDraw(x - lineHeight, y, width + 2 * lineHeight, lineHeight)) {
        std::string_view word(text);
        // The pixels left to the canvas's right edge, and one line height more: on a canvas 600
        // wide, a word at 500 with lines of 20 has 120. Two characters beyond those that fit are
        // kept, so the cut lies out of sight. If measuring fails, the whole word is rendered.
        const float room = static_cast<float>(painter_->width()) - x + lineHeight;
        int fit = 0;
        if (width > room && TTF_MeasureUTF8(f.ttf, text, static_cast<int>(room), nullptr, &fit) == 0) {
            word = word.substr(0, utf8Prefix(word, fit + 2));
        }
        if (const auto pixels = wordPicture(f.ttf, std::string(word))) {
            const engine::Color c{color.red / 255.0F, color.green / 255.0F, color.blue / 255.0F, color.alpha / 255.0F};
            painter_->draw(*pixels, x, y, static_cast<float>(pixels->width), static_cast<float>(pixels->height), c);
        }
    }
    if ((f.decoration & litehtml::font_decoration_underline) != 0U) {
        const float thick = std::max(1.0F, std::round(scale_));
        // rect() is given page units here, hence the divisions: the line lies two pixels below the
        // baseline and is at least one pixel thick. At scale 1.5 it is 2 pixels, passed as 1.33.
        rect(static_cast<float>(pos.x), static_cast<float>(pos.y + f.ascent) + 2.0F / scale_,
             static_cast<float>(pos.width), thick / scale_, color);
    }
}

std::shared_ptr<const PagePixels> WebPage::wordPicture(TTF_Font* ttf, const std::string& word)
{
    if (const auto known = words_.find({ttf, word}); known != words_.end()) {
        return known->second;
    }
    // Blank text has nothing to render. The bytes are compared unsigned, so those of characters
    // beyond ASCII count as visible.
    if (std::none_of(word.begin(), word.end(), [](unsigned char c) { return c > ' '; })) {
        return nullptr;
    }
    // Rendered in white, so that one kept picture serves every colour; draw_text() passes the
    // colour when it draws.
    SDL_Surface* s = TTF_RenderUTF8_Blended(ttf, word.c_str(), SDL_Color{255, 255, 255, 255});
    auto pixels = pagePixelsOf(s);
    SDL_FreeSurface(s);
    const long long area = pixels ? static_cast<long long>(pixels->width) * pixels->height : 0;
    // Past the budget a word is still returned, but rendered again at each use. Nothing is dropped
    // to make room; setHtml() empties the store when the address changes.
    if (wordPixels_ + area <= wordCacheBudget) {
        wordPixels_ += area;
        words_.emplace(std::pair{ttf, word}, pixels);
    }
    return pixels;
}

void WebPage::transform_text(litehtml::tstring& text, litehtml::text_transform tt)
{
    if (tt == litehtml::text_transform_uppercase || tt == litehtml::text_transform_capitalize) {
        // Capitalizing changes the first byte alone ("hello" to "Hello"); for empty text the range
        // stays empty rather than running past the end.
        auto end = tt == litehtml::text_transform_uppercase ? text.end() : text.begin() + (text.empty() ? 0 : 1);
        std::transform(text.begin(), end, text.begin(), [](unsigned char c) { return std::toupper(c); });
    } else if (tt == litehtml::text_transform_lowercase) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    }
}

void WebPage::get_language(litehtml::tstring& language, litehtml::tstring& culture) const
{
    language = "en";
    culture.clear();
}

}  // namespace tam::platform
