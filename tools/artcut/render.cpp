#include "render.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace artcut {
namespace {

// A pixel this opaque or more counts as drawn (alpha of 255). The tail of
// the paper shadow's blur reaches past a box even with the 2 units kept
// clear, as a haze under 1/8 opacity; paper itself that crosses the edge is
// far more opaque than that.
constexpr std::uint32_t kDrawn = 32;
// The margin rendered around a box to look for spills, in px at x2.
constexpr int kMargin = 16;
// However misplaced a part is, the margin on each side stays under this.
constexpr int kMaxMargin = 2048;

struct GObjectFree {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectFree>;

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};

GPtr<RsvgHandle> load(const Sheet& sheet, const std::string& svg, const std::string& picture)
{
    GPtr<GInputStream> stream(
        g_memory_input_stream_new_from_data(svg.data(), static_cast<gssize>(svg.size()), nullptr));
    GPtr<GFile> base(g_file_new_for_path(sheet.path().c_str()));
    GError* raw = nullptr;
    GPtr<RsvgHandle> handle(
        rsvg_handle_new_from_stream_sync(stream.get(), base.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, &raw));
    std::unique_ptr<GError, ErrorFree> error(raw);
    if (!handle) {
        throw Failure(sheet.message(picture, std::string("malformed SVG: ") + (error ? error->message : "")));
    }
    return handle;
}

Image render(const Sheet& sheet, const std::string& svg, const std::string& picture, int width, int height)
{
    GPtr<RsvgHandle> handle = load(sheet, svg, picture);
    Image image(width, height);
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (stride != width * 4) {
        throw Failure(sheet.message(picture, "unexpected row stride"));
    }
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.px.data()), CAIRO_FORMAT_ARGB32,
                                            width, height, stride),
        cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    GError* raw = nullptr;
    const bool ok = rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &raw);
    std::unique_ptr<GError, ErrorFree> error(raw);
    if (!ok) {
        throw Failure(sheet.message(picture, std::string("cannot render: ") + (error ? error->message : "")));
    }
    cr.reset();
    cairo_surface_flush(surface.get());
    return image;
}

struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where the picture maps to pixels: px = (unit - box.x) * sx + margin.left.
struct Frame {
    Box box;
    int width = 0;  // of the box at x2
    int height = 0;
    Margins margin;
    [[nodiscard]] double sx() const { return width / box.width; }
    [[nodiscard]] double sy() const { return height / box.height; }
    [[nodiscard]] Box view() const
    {
        return {box.x - margin.left / sx(), box.y - margin.top / sy(), (width + margin.left + margin.right) / sx(),
                (height + margin.top + margin.bottom) / sy()};
    }
    [[nodiscard]] int fullWidth() const { return width + margin.left + margin.right; }
    [[nodiscard]] int fullHeight() const { return height + margin.top + margin.bottom; }
};

// Widens the margins so that all the picture's geometry is rendered, in
// case a part sits far outside its box.
void reach(const Sheet& sheet, const Picture& picture, Frame& frame)
{
    GPtr<RsvgHandle> handle = load(sheet, sheet.isolate(picture, frame.view()), picture.id);
    const RsvgRectangle viewport{0, 0, double(frame.fullWidth()), double(frame.fullHeight())};
    RsvgRectangle ink{};
    GError* raw = nullptr;
    const std::string id = "#" + picture.id;
    if (!rsvg_handle_get_geometry_for_layer(handle.get(), id.c_str(), &viewport, &ink, nullptr, &raw)) {
        g_clear_error(&raw);
        return;  // nothing measurable: the pixel check still runs on the margin
    }
    if (ink.width <= 0 || ink.height <= 0) {
        return;
    }
    auto grow = [](int& side, double beyond) {
        if (beyond > 0) {
            side = std::min(kMaxMargin, side + static_cast<int>(std::ceil(beyond)));
        }
    };
    grow(frame.margin.left, -ink.x);
    grow(frame.margin.top, -ink.y);
    grow(frame.margin.right, ink.x + ink.width - frame.fullWidth());
    grow(frame.margin.bottom, ink.y + ink.height - frame.fullHeight());
}

std::string units(double v)
{
    std::ostringstream out;
    out.precision(3);
    out << v;
    return out.str();
}

// Fails if anything is drawn outside the box, saying on which sides and how far.
void checkSpill(const Sheet& sheet, const Picture& picture, const Frame& frame, const Image& image)
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    const int x0 = frame.margin.left;
    const int y0 = frame.margin.top;
    const int x1 = x0 + frame.width;
    const int y1 = y0 + frame.height;
    for (int y = 0; y < image.height; ++y) {
        const bool insideRow = y >= y0 && y < y1;
        for (int x = 0; x < image.width; ++x) {
            if (insideRow && x >= x0 && x < x1) {
                x = x1 - 1;
                continue;
            }
            if ((image.at(x, y) >> 24) < kDrawn) {
                continue;
            }
            left = std::max(left, x0 - x);
            right = std::max(right, x - x1 + 1);
            top = std::max(top, y0 - y);
            bottom = std::max(bottom, y - y1 + 1);
        }
    }
    std::string sides;
    auto note = [&](const char* side, int px, double scale) {
        if (px > 0) {
            sides += std::string(sides.empty() ? "" : ", ") + side + " by " + units(px / scale);
        }
    };
    note("left", left, frame.sx());
    note("top", top, frame.sy());
    note("right", right, frame.sx());
    note("bottom", bottom, frame.sy());
    if (!sides.empty()) {
        throw Failure(sheet.message(
            picture.id, "drawing spills out of its box (" + sides +
                            " units); keep 2 units clear inside the box, or mark a tile data-tile=\"true\""));
    }
}

Image crop(const Image& image, int x0, int y0, int width, int height)
{
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        std::copy_n(&image.px[static_cast<size_t>(y + y0) * static_cast<size_t>(image.width) + static_cast<size_t>(x0)],
                    width, &out.px[static_cast<size_t>(y) * static_cast<size_t>(width)]);
    }
    return out;
}

int pixels(double units)
{
    return std::max(1, static_cast<int>(std::lround(units)));
}

}  // namespace

Cut cut(const Sheet& sheet, const Picture& picture)
{
    Frame frame{.box = picture.box,
                .width = pixels(2 * picture.box.width),
                .height = pixels(2 * picture.box.height),
                .margin = {}};
    // A tile is rendered with a margin too and cut at its box, so that the
    // paper filter finds drawing beyond the edge: rendered alone, its edge
    // columns thin out and two tiles side by side show a seam.
    frame.margin = {kMargin, kMargin, kMargin, kMargin};
    if (!picture.tile) {
        reach(sheet, picture, frame);
    }
    const Image full =
        render(sheet, sheet.isolate(picture, frame.view()), picture.id, frame.fullWidth(), frame.fullHeight());
    if (!picture.tile) {
        checkSpill(sheet, picture, frame, full);
    }
    Cut out;
    out.x2 = crop(full, frame.margin.left, frame.margin.top, frame.width, frame.height);
    out.plain = downscale(out.x2, pixels(picture.box.width), pixels(picture.box.height));
    return out;
}

Image preview(const Sheet& sheet, double zoom)
{
    const std::string svg = sheet.assembled();
    GPtr<RsvgHandle> handle = load(sheet, svg, "");
    double w = 0;
    double h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h)) {
        gboolean hasViewBox = FALSE;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle.get(), nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
        if (!hasViewBox) {
            throw Failure(sheet.message("", "has neither a size nor a viewBox"));
        }
        w = viewBox.width;
        h = viewBox.height;
    }
    return render(sheet, svg, "", pixels(w * zoom), pixels(h * zoom));
}

}  // namespace artcut
