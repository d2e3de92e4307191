// Painting a page's boxes, borders and pictures, and fetching what it refers to.
#include <algorithm>
#include <cmath>

#include <SDL_image.h>

#include "engine/object.hpp"
#include "engine/web.hpp"
#include "platform/web_page.hpp"

namespace tam::platform {

namespace {

// Channel bytes become fractions, so 51 gives 0.2. Alpha goes along as a value of its own, not
// multiplied into the colour.
engine::Color colourOf(litehtml::web_color c)
{
    return {c.red / 255.0F, c.green / 255.0F, c.blue / 255.0F, c.alpha / 255.0F};
}

}  // namespace

void WebPage::rect(float x, float y, float w, float h, litehtml::web_color color)
{
    // Callers lean on these checks: fill and draw_borders may pass a width or height that came out
    // zero or negative, and such a strip is simply not drawn.
    if (painter_ && w > 0 && h > 0 && color.alpha > 0) {
        painter_->fill(x * scale_, y * scale_, w * scale_, h * scale_, colourOf(color));
    }
}

void WebPage::fill(const litehtml::position& b, litehtml::web_color color, const litehtml::border_radiuses& radius)
{
    if (!painter_ || color.alpha == 0 || b.width <= 0 || b.height <= 0) {
        return;
    }
    // One radius for all four corners is all these pages use; the largest wins.
    const int most = std::max({radius.top_left_x, radius.top_right_x, radius.bottom_left_x, radius.bottom_right_x});
    // Held to half of either side so that opposite corners never overlap: a radius of 50 on a 100
    // by 20 box becomes 10.
    const float r = std::min({static_cast<float>(most), b.width / 2.0F, b.height / 2.0F});
    const auto x = static_cast<float>(b.x);
    const auto y = static_cast<float>(b.y);
    const auto w = static_cast<float>(b.width);
    const auto h = static_cast<float>(b.height);
    if (r < 1) {
        rect(x, y, w, h, color);
        return;
    }
    // Three strips that do not overlap, since a translucent colour laid down twice would show
    // darker. A 100 by 40 box with r 10 gets an 80 by 40 middle and two 10 by 20 sides, which
    // leaves four 10 by 10 corners.
    rect(x + r, y, w - 2 * r, h, color);
    rect(x, y + r, r, h - 2 * r, color);
    rect(x + w - r, y + r, r, h - 2 * r, color);
    const engine::Color c = colourOf(color);
    const float s = scale_;
    // Each corner is the matching quarter of the disc picture, (u0, v0) being where that quarter
    // starts. This goes straight to painter_, so it needs the check at the top of fill, and disc_
    // must be there whenever painter_ is.
    const auto corner = [&](float cx, float cy, float u0, float v0) {
        painter_->draw(*disc_, cx * s, cy * s, r * s, r * s, c, u0, v0, u0 + 0.5F, v0 + 0.5F);
    };
    corner(x, y, 0, 0);
    corner(x + w - r, y, 0.5F, 0);
    corner(x, y + h - r, 0, 0.5F);
    corner(x + w - r, y + h - r, 0.5F, 0.5F);
}

void WebPage::draw_background(litehtml::uint_ptr /*hdc*/, const litehtml::background_paint& bg)
{
    if (bg.is_root) {
        background_ = {bg.color.red, bg.color.green, bg.color.blue, 255};
    }
    fill(bg.clip_box, bg.color, bg.border_radius);
    if (bg.image.empty() || !painter_) {
        return;
    }
    // An address in a style sheet is relative to that sheet, so the page's base serves only when
    // the background brings none.
    auto tex = picture(litehtml::tstring(engine::resolveUrl(bg.baseurl.empty() ? base_ : bg.baseurl, bg.image)));
    if (!tex || bg.image_size.width <= 0 || bg.image_size.height <= 0) {
        return;
    }
    const float s = scale_;
    painter_->draw(*tex, static_cast<float>(bg.position_x) * s, static_cast<float>(bg.position_y) * s,
                   static_cast<float>(bg.image_size.width) * s, static_cast<float>(bg.image_size.height) * s,
                   {1, 1, 1, 1});
}

void WebPage::draw_borders(litehtml::uint_ptr /*hdc*/, const litehtml::borders& b, const litehtml::position& p,
                           bool /*root*/)
{
    // A width alone does not make an edge visible. Every style but none and hidden is drawn as one
    // solid strip.
    const auto shown = [](const litehtml::border& e) {
        return e.width > 0 && e.style != litehtml::border_style_none && e.style != litehtml::border_style_hidden;
    };
    const auto x = static_cast<float>(p.x);
    const auto y = static_cast<float>(p.y);
    const auto w = static_cast<float>(p.width);
    const auto h = static_cast<float>(p.height);
    // With a radius of 10 on a box 100 wide, the top edge runs from 6 to 94. The top left radius
    // stands for all four corners.
    const float r = static_cast<float>(b.radius.top_left_x) * 0.6F;  // keeps straight edges off the round corners
    if (shown(b.top)) {
        rect(x + r, y, w - 2 * r, static_cast<float>(b.top.width), b.top.color);
    }
    if (shown(b.bottom)) {
        // Bottom and right edges are measured inward from the far side, so borders stay inside the
        // box: 2 thick on a height of 50 starts at 48.
        rect(x + r, y + h - static_cast<float>(b.bottom.width), w - 2 * r, static_cast<float>(b.bottom.width),
             b.bottom.color);
    }
    if (shown(b.left)) {
        rect(x, y + r, static_cast<float>(b.left.width), h - 2 * r, b.left.color);
    }
    if (shown(b.right)) {
        rect(x + w - static_cast<float>(b.right.width), y + r, static_cast<float>(b.right.width), h - 2 * r,
             b.right.color);
    }
}

void WebPage::draw_list_marker(litehtml::uint_ptr /*hdc*/, const litehtml::list_marker& marker)
{
    const litehtml::position& p = marker.pos;
    if (marker.marker_type == litehtml::list_style_type_none || !painter_) {
        return;
    }
    if (marker.marker_type == litehtml::list_style_type_square) {
        rect(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.width),
             static_cast<float>(p.height), marker.color);
        return;
    }
    // Discs for every other kind: these pages number nothing.
    const float s = scale_;
    painter_->draw(*disc_, static_cast<float>(p.x) * s, static_cast<float>(p.y) * s, static_cast<float>(p.width) * s,
                   static_cast<float>(p.height) * s, colourOf(marker.color));
}

// --- what a page refers to ----------------------------------------------

std::shared_ptr<const PagePixels> WebPage::picture(const std::string& url)
{
    // A null entry answers here too, so a refused or broken picture is not looked at again.
    if (auto it = pictures_.find(url); it != pictures_.end()) {
        return it->second;
    }
    const std::string* bytes = hooks_.resource ? hooks_.resource(url, true) : nullptr;
    // Nothing is stored in this case, so a later call asks the hook again and finds the picture
    // once it has come.
    if (bytes == nullptr) {
        return nullptr;  // on its way, or refused
    }
    // The size comes from the header, before a single pixel is decoded: a
    // small file may claim a picture of gigabytes.
    auto& slot = pictures_[url];
    const auto header = engine::readPictureHeader(*bytes);
    // The slot already exists and is null, so each early return from here on records a refusal for
    // good.
    if (!header || header->width > maxPictureSide || header->height > maxPictureSide ||
        !engine::pictureChunksFit(*bytes)) {
        return nullptr;
    }
    const auto pixels = static_cast<long long>(header->width) * header->height;
    // The side limit alone is not enough: 4096 by 4096 passes it but has 16,777,216 pixels, over
    // the budget of 12,582,912.
    if (picturePixels_ + pixels > picturePixelBudget) {
        return nullptr;
    }
    // Counted before decoding, so a picture that then fails to decode still uses up its share.
    picturePixels_ += pixels;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    const char* type = header->format == engine::PictureFormat::png ? "PNG" : "JPG";
    // The 1 makes SDL_image close rw, whether or not the load succeeds.
    SDL_Surface* s = rw != nullptr ? IMG_LoadTyped_RW(rw, 1, type) : nullptr;
    // The budget was charged by the header's size, so a surface of another size is turned down and
    // the slot stays null.
    if (s != nullptr && s->w == header->width && s->h == header->height) {
        slot = pagePixelsOf(s);
    }
    // Runs on every path, as SDL ignores null here. What the slot holds must therefore not depend
    // on the surface.
    SDL_FreeSurface(s);
    return slot;
}

void WebPage::load_image(const char* src, const char* baseurl, bool /*redrawOnReady*/)
{
    // The result is dropped: the call is made to ask for the picture early and fill pictures_ for
    // get_image_size and painting.
    picture(engine::resolveUrl(baseurl != nullptr && *baseurl != '\0' ? baseurl : base_, src));
}

void WebPage::get_image_size(const char* src, const char* baseurl, litehtml::size& sz)
{
    // A picture's pixels count as CSS pixels; the page scales it as it likes.
    auto tex = picture(engine::resolveUrl(baseurl != nullptr && *baseurl != '\0' ? baseurl : base_, src));
    // A picture that is refused or still on its way measures 0 by 0, so it takes its real size
    // only in a layout after it arrives.
    sz.width = tex ? tex->width : 0;
    sz.height = tex ? tex->height : 0;
}

void WebPage::set_base_url(const char* baseUrl)
{
    if (baseUrl != nullptr && *baseUrl != '\0') {
        // Resolved against the base so far, so a relative base works too. Null or empty keeps the
        // old one.
        base_ = engine::resolveUrl(base_, baseUrl);
    }
}

void WebPage::on_anchor_click(const char* url, const litehtml::element::ptr& /*el*/)
{
    if (url != nullptr) {
        // Only noted here. A second click before it is followed would replace the first.
        clicked_ = engine::resolveUrl(base_, url);
    }
}

void WebPage::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl)
{
    const std::string absolute = engine::resolveUrl(baseurl.empty() ? base_ : baseurl, url);
    const std::string* css = hooks_.resource ? hooks_.resource(absolute, false) : nullptr;
    // A sheet that is missing or passes the bounds becomes empty text, and the page is parsed
    // without its rules.
    const bool bounded = css != nullptr && selectorsWithinBounds(*css, bounds_);
    text = bounded ? *css : std::string();
    // Handed back so that addresses inside the sheet resolve against the sheet itself, not the
    // page.
    baseurl = absolute;
}

void WebPage::set_clip(const litehtml::position& pos, const litehtml::border_radiuses& /*radius*/, bool /*validX*/,
                       bool /*validY*/)
{
    if (!painter_) {
        return;
    }
    const float s = scale_;
    // The origin rounds down and the size up to whole pixels: at scale 1.5, x 3 and width 5 become
    // 4 and 8. The clip is the plain box, whatever the radius.
    painter_->pushClip({static_cast<int>(std::floor(static_cast<float>(pos.x) * s)),
                        static_cast<int>(std::floor(static_cast<float>(pos.y) * s)),
                        static_cast<int>(std::ceil(static_cast<float>(pos.width) * s)),
                        static_cast<int>(std::ceil(static_cast<float>(pos.height) * s))});
}

void WebPage::del_clip()
{
    // The same condition as in set_clip, so pushes and pops stay paired as long as painter_ does
    // not change between them.
    if (painter_) {
        painter_->popClip();
    }
}

void WebPage::get_client_rect(litehtml::position& client) const
{
    client = litehtml::position(0, 0, viewWidth_, viewHeight_);
}

void WebPage::get_media_features(litehtml::media_features& media) const
{
    media.type = litehtml::media_type_screen;
    // Device size equals view size, so media queries on either see the view and not the whole
    // screen.
    media.width = media.device_width = viewWidth_;
    media.height = media.device_height = viewHeight_;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    // CSS counts 96 pixels to the inch, so a scale of 2 reports 192.
    media.resolution = static_cast<int>(std::lround(96 * scale_));
}

}  // namespace tam::platform
