#include "platform/sdl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include <SDL_image.h>

#include "platform/sdl_texture.hpp"

namespace tam::platform {

namespace {

constexpr SDL_Color opaqueBlack{0, 0, 0, 255};

// The quad's corners as SDL takes them, each placed `less` nearer the origin.
std::array<SDL_Vertex, 4> corners(const engine::Quad& quad, const SDL_Color& color, engine::Vec2 less = {})
{
    std::array<SDL_Vertex, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::Vec2 at = quad.pos[i] - less;
        out[i] = {{at.x, at.y}, color, {quad.uv[i].x, quad.uv[i].y}};
    }
    return out;
}

SDL_BlendMode compose(SDL_BlendFactor srcColor, SDL_BlendFactor dstColor)
{
    // Alpha is kept as over, so a screenshot's alpha stays meaningful.
    return SDL_ComposeCustomBlendMode(srcColor, dstColor, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height)
{
    // On premultiplied colour: over; light added; and multiply, which at
    // alpha a gives dst * (a * src + 1 - a), so a is its strength.
    modes_ = {compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA),
              compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE),
              compose(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA)};
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

SdlRenderer::~SdlRenderer()
{
    for (const OwnPixels& own : own_) {
        if (own.pixels != nullptr) {
            SDL_DestroyTexture(own.pixels);
        }
    }
    if (kept_ != nullptr) {
        SDL_DestroyTexture(kept_);
    }
    if (under_ != nullptr) {
        SDL_DestroyTexture(under_);
    }
}

engine::Bounds SdlRenderer::viewport() const
{
    return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

void SdlRenderer::drawQuad(const engine::Texture* texture, engine::Blend blend, const engine::Quad& whole)
{
    SDL_Texture* tex = nullptr;
    engine::Quad quad = whole;
    if (texture != nullptr) {
        const auto* own = dynamic_cast<const SdlTexture*>(texture);
        if (own == nullptr || own->get() == nullptr) {
            return;  // measured but not decoded (yet): nothing to show
        }
        if (!onStoredPart(*own, quad)) {
            return;  // only the transparent margin was in the quad
        }
        tex = own->get();
    }
    const engine::ColorBytes bytes = engine::premultipliedBytes(quad.color);
    const SDL_Color color{bytes.r, bytes.g, bytes.b, bytes.a};
    ++quadsDrawn_;
    if (!clips_.empty()) {
        if (texture == nullptr || !drawOwn(*texture, tex, blend, color, quad)) {
            addClipped(tex, blend, color, quad);
        }
        return;
    }
    const std::array<SDL_Vertex, 4> shape = corners(quad, color);
    addVertices(tex, blend, shape.data(), shape.size());
}

void SdlRenderer::addVertices(SDL_Texture* tex, engine::Blend blend, const SDL_Vertex* first, std::size_t count)
{
    if (!vertices_.empty() && (tex != batchTexture_ || blend != batchBlend_)) {
        flush();
    }
    batchTexture_ = tex;
    batchBlend_ = blend;
    // A convex polygon, as a fan of triangles from its first corner.
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), first, first + count);
    for (int i = 2; i < static_cast<int>(count); ++i) {
        indices_.insert(indices_.end(), {base, base + i - 1, base + i});
    }
}

namespace {

// A triangle cut to a box has at most seven corners.
using ClipPolygon = std::vector<SDL_Vertex>;

// Keeps the part of the polygon on the inner side of one edge of a box:
// `axis` 0 is x, 1 is y; `keepBelow`: the inner side is where the
// coordinate is at most `edge`. Texture coordinates are cut along with the
// corners, so the pieces sample what the whole triangle samples there.
void clipPolygonToEdge(const ClipPolygon& in, ClipPolygon& out, int axis, float edge, bool keepBelow)
{
    out.clear();
    const auto coord = [axis](const SDL_Vertex& v) { return axis == 0 ? v.position.x : v.position.y; };
    const auto inside = [&](const SDL_Vertex& v) { return keepBelow ? coord(v) <= edge : coord(v) >= edge; };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % in.size()];
        if (inside(a)) {
            out.push_back(a);
        }
        if (inside(a) != inside(b)) {
            const float t = (edge - coord(a)) / (coord(b) - coord(a));
            SDL_Vertex cut = a;
            cut.position = {a.position.x + t * (b.position.x - a.position.x),
                            a.position.y + t * (b.position.y - a.position.y)};
            (axis == 0 ? cut.position.x : cut.position.y) = edge;
            cut.tex_coord = {a.tex_coord.x + t * (b.tex_coord.x - a.tex_coord.x),
                             a.tex_coord.y + t * (b.tex_coord.y - a.tex_coord.y)};
            out.push_back(cut);
        }
    }
}

}  // namespace

void SdlRenderer::addClipped(SDL_Texture* tex, engine::Blend blend, const SDL_Color& color, const engine::Quad& quad)
{
    const std::array<SDL_Vertex, 4> shape = corners(quad, color);
    const engine::Bounds box = engine::screenBox(quad);
    ClipPolygon piece;
    ClipPolygon cut;
    for (const SDL_Rect& r : clips_) {
        const auto left = static_cast<float>(r.x);
        const auto top = static_cast<float>(r.y);
        const auto right = static_cast<float>(r.x + r.w);
        const auto bottom = static_cast<float>(r.y + r.h);
        if (box.xMax <= left || box.xMin >= right || box.yMax <= top || box.yMin >= bottom) {
            continue;
        }
        if (box.xMin >= left && box.xMax <= right && box.yMin >= top && box.yMax <= bottom) {
            addVertices(tex, blend, shape.data(), shape.size());  // wholly inside: as drawn whole
            continue;
        }
        // Each of the quad's two triangles apart, so each keeps the
        // interpolation that it has drawn whole.
        for (const std::array<std::size_t, 3> triangle : {std::array<std::size_t, 3>{0, 1, 2}, {0, 2, 3}}) {
            piece.assign({shape[triangle[0]], shape[triangle[1]], shape[triangle[2]]});
            clipPolygonToEdge(piece, cut, 0, left, false);
            clipPolygonToEdge(cut, piece, 0, right, true);
            clipPolygonToEdge(piece, cut, 1, top, false);
            clipPolygonToEdge(cut, piece, 1, bottom, true);
            if (piece.size() >= 3) {
                addVertices(tex, blend, piece.data(), piece.size());
            }
        }
    }
}

void SdlRenderer::flush()
{
    if (vertices_.empty()) {
        return;
    }
    const SDL_BlendMode mode = modes_[static_cast<std::size_t>(batchBlend_)];
    if (batchTexture_ != nullptr) {
        SDL_SetTextureBlendMode(batchTexture_, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::setPixels(const SDL_Color& color)
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::setPixels(const SDL_Color& color, const std::vector<SDL_Rect>& rects)
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRects(renderer_, rects.data(), static_cast<int>(rects.size()));
}

void SdlRenderer::beginFrame(bool clear)
{
    clips_.clear();
    vertices_.clear();
    indices_.clear();
    drawCalls_ = 0;
    quadsDrawn_ = 0;
    if (!clear) {
        return;
    }
    setPixels(opaqueBlack);
}

void SdlRenderer::present()
{
    flush();
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::beginKept(bool& clear)
{
    // The window's back buffer holds the frame only while the window shows
    // the renderer's pixels one to one; letterboxed, the texture does.
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    inWindow_ = part_ && w == width_ && h == height_;
    tendOwnPictures();  // before the kept copy is the target: making them moves it
    if (!inWindow_ && kept_ == nullptr && !keptFailed_) {
        kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        keptFailed_ = kept_ == nullptr;
        if (kept_ != nullptr) {
            SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
            clear = true;
        }
    }
    if (!inWindow_ && (kept_ == nullptr || SDL_SetRenderTarget(renderer_, kept_) != 0)) {
        beginFrame(clear);
        return false;
    }
    vertices_.clear();
    indices_.clear();
    parts_.clear();
    clips_.clear();
    drawCalls_ = 0;
    quadsDrawn_ = 0;
    return true;
}

namespace {

// A box in whole pixels, one more on each side for filtering.
SDL_Rect keptPixels(const engine::Bounds& box, int width, int height)
{
    const int x0 = std::clamp(static_cast<int>(std::floor(box.xMin)) - 1, 0, width);
    const int y0 = std::clamp(static_cast<int>(std::floor(box.yMin)) - 1, 0, height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(box.xMax)) + 1, 0, width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(box.yMax)) + 1, 0, height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

long pixelArea(const SDL_Rect& r)
{
    return static_cast<long>(r.w) * r.h;
}

SDL_Rect rectUnion(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect u{};
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Makes rectangles that overlap one, until none do.
void joinOverlapping(std::vector<SDL_Rect>& rects)
{
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (SDL_HasIntersection(&rects[i], &rects[j]) == SDL_TRUE) {
                    rects[i] = rectUnion(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
}

// The pixels of rectangles that may overlap, as rectangles that do not:
// each in turn less the parts that those before it hold, cut into at most
// four pieces around each one it overlaps. Boxes around things that move
// seldom overlap much, so there are about as many pieces as boxes; where
// they overlap so much that the pieces pass `mostPieces` (a crowd moving
// together), those that overlap are joined instead, as every quad is cut
// to every piece.
std::vector<SDL_Rect> disjointRects(std::vector<SDL_Rect> rects, std::size_t mostPieces)
{
    std::vector<SDL_Rect> out;
    std::vector<SDL_Rect> pieces;
    std::vector<SDL_Rect> cut;
    for (const SDL_Rect& r : rects) {
        pieces.assign(1, r);
        for (std::size_t k = 0; k < out.size() && !pieces.empty(); ++k) {
            const SDL_Rect& a = out[k];
            cut.clear();
            for (const SDL_Rect& p : pieces) {
                SDL_Rect both{};
                if (SDL_IntersectRect(&p, &a, &both) == SDL_FALSE) {
                    cut.push_back(p);
                    continue;
                }
                // Above and below the overlap across the piece's width, and
                // left and right of it within the overlap's rows.
                const auto keep = [&](int x, int y, int w, int h) {
                    if (w > 0 && h > 0) {
                        cut.push_back({x, y, w, h});
                    }
                };
                keep(p.x, p.y, p.w, both.y - p.y);
                keep(p.x, both.y + both.h, p.w, p.y + p.h - both.y - both.h);
                keep(p.x, both.y, both.x - p.x, both.h);
                keep(both.x + both.w, both.y, p.x + p.w - both.x - both.w, both.h);
            }
            pieces.swap(cut);
        }
        out.insert(out.end(), pieces.begin(), pieces.end());
        if (out.size() > mostPieces) {
            break;
        }
    }
    if (out.size() > mostPieces) {
        joinOverlapping(rects);
        return rects;
    }
    return out;
}

// Rectangles to show, from the top down, each joined to the one already
// gathered whose union with it adds least, where that adds fewer than
// `joinBelow` pixels: one pass, as a frame may show a hundred boxes. What
// comes out may overlap, which showing allows.
std::vector<SDL_Rect> gatheredRects(std::vector<SDL_Rect> rects, long joinBelow)
{
    std::sort(rects.begin(), rects.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.y < b.y; });
    std::vector<SDL_Rect> out;
    for (const SDL_Rect& r : rects) {
        SDL_Rect* best = nullptr;
        long least = joinBelow;
        for (SDL_Rect& o : out) {
            const long added = pixelArea(rectUnion(o, r)) - pixelArea(o) - pixelArea(r);
            if (added < least) {
                least = added;
                best = &o;
            }
        }
        if (best != nullptr) {
            *best = rectUnion(*best, r);
        } else {
            out.push_back(r);
        }
    }
    return out;
}

}  // namespace

void SdlRenderer::keepBoxes(const std::vector<engine::Bounds>& boxes, bool clear, bool fromUnder)
{
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clips_.clear();
    for (const engine::Bounds& box : boxes) {
        const SDL_Rect r = keptPixels(box, width_, height_);
        if (r.w > 0 && r.h > 0) {
            clips_.push_back(r);
        }
    }
    // Disjoint, so that a quad's pieces in two boxes never blend twice.
    constexpr std::size_t mostPieces = 1024;
    clips_ = disjointRects(std::move(clips_), mostPieces);
    parts_.insert(parts_.end(), clips_.begin(), clips_.end());
    if (clips_.empty()) {
        return;
    }
    clipsBound_ = clips_.front();
    for (const SDL_Rect& r : clips_) {
        clipsBound_ = rectUnion(clipsBound_, r);
    }
    wholeScreen_ = pixelArea(clipsBound_) >= static_cast<long>(width_) * height_;
    if (fromUnder && under_ != nullptr) {
        std::vector<SDL_Vertex> copy;
        std::vector<int> order;
        const auto w = static_cast<float>(width_);
        const auto h = static_cast<float>(height_);
        for (const SDL_Rect& r : clips_) {
            const auto x0 = static_cast<float>(r.x);
            const auto y0 = static_cast<float>(r.y);
            const auto x1 = static_cast<float>(r.x + r.w);
            const auto y1 = static_cast<float>(r.y + r.h);
            const int base = static_cast<int>(copy.size());
            const SDL_Color white{255, 255, 255, 255};
            copy.insert(copy.end(), {{{x0, y0}, white, {x0 / w, y0 / h}},
                                     {{x1, y0}, white, {x1 / w, y0 / h}},
                                     {{x1, y1}, white, {x1 / w, y1 / h}},
                                     {{x0, y1}, white, {x0 / w, y1 / h}}});
            order.insert(order.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        SDL_RenderGeometry(renderer_, under_, copy.data(), static_cast<int>(copy.size()), order.data(),
                           static_cast<int>(order.size()));
        ++drawCalls_;
    } else if (clear) {
        setPixels(opaqueBlack, clips_);
        ++drawCalls_;
    }
}

bool SdlRenderer::beginUnder()
{
    if (under_ == nullptr && !underFailed_) {
        under_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        underFailed_ = under_ == nullptr;
        if (under_ != nullptr) {
            SDL_SetTextureBlendMode(under_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(under_, SDL_ScaleModeNearest);
        }
    }
    if (under_ == nullptr || SDL_SetRenderTarget(renderer_, under_) != 0) {
        return false;
    }
    clips_.clear();
    vertices_.clear();
    indices_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    setPixels(opaqueBlack);
    return true;
}

void SdlRenderer::endUnder()
{
    flush();
    SDL_SetRenderTarget(renderer_, nullptr);
}

namespace {

// Quads smaller than this cost their sampling little.
constexpr long ownLeast = 128L * 128L;
// A quad seen alike in this many kept frames running, the boxes over it
// within the same part of it, has its picture made: a slow drift is held
// still for a few frames, a sea's front for good.
constexpr int ownStillFrames = 8;
// A picture not drawn for this many kept frames (about a second) is let go.
constexpr int ownIdleFrames = 60;

bool sameBytes(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool holds(const SDL_Rect& outer, const SDL_Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The screen's pixels whose centres a quad covers, where it is a box along
// the axes with no edge through a pixel's centre: the window and a texture
// target, drawn upside down, may give such a pixel to either side.
std::optional<SDL_Rect> axisBox(const engine::Quad& q, int width, int height)
{
    const auto& p = q.pos;
    const bool along = (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) ||
                       (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y);
    if (!along) {
        return std::nullopt;
    }
    const float x0 = std::min(p[0].x, p[2].x);
    const float x1 = std::max(p[0].x, p[2].x);
    const float y0 = std::min(p[0].y, p[2].y);
    const float y1 = std::max(p[0].y, p[2].y);
    const auto onCentre = [](float v) { return v - std::floor(v) == 0.5F; };
    if (onCentre(x0) || onCentre(x1) || onCentre(y0) || onCentre(y1)) {
        return std::nullopt;
    }
    // The first pixel whose centre lies at or past an edge.
    const auto first = [](float edge, int most) {
        return std::clamp(static_cast<int>(std::ceil(edge - 0.5F)), 0, most);
    };
    const int left = first(x0, width);
    const int top = first(y0, height);
    return SDL_Rect{left, top, first(x1, width) - left, first(y1, height) - top};
}

}  // namespace

bool SdlRenderer::drawOwn(const engine::Texture& texture, SDL_Texture* tex, engine::Blend blend, const SDL_Color& color,
                          const engine::Quad& quad)
{
    const std::optional<SDL_Rect> covered = axisBox(quad, width_, height_);
    SDL_Rect need{};
    if (!covered || pixelArea(*covered) < ownLeast || SDL_IntersectRect(&*covered, &clipsBound_, &need) == SDL_FALSE) {
        return false;
    }
    // Only where the boxes fill most of the part of it they reach: snow
    // falling over the paper would have a picture of all of it made to
    // draw a few flakes' boxes.
    long drawn = 0;
    for (const SDL_Rect& clip : clips_) {
        SDL_Rect both{};
        if (SDL_IntersectRect(&clip, &*covered, &both) == SDL_TRUE) {
            drawn += pixelArea(both);
        }
    }
    if (drawn * 2 < pixelArea(need)) {
        return false;
    }
    const auto same = [&](const OwnPixels& o) {
        return o.key == &texture && o.source == tex && o.revision == texture.revision() && o.blend == blend &&
               sameBytes(o.color, color) && o.quad == quad && !o.texture.expired();
    };
    const auto own = std::find_if(own_.begin(), own_.end(), same);
    if (own == own_.end()) {
        if (wholeScreen_) {
            return false;  // a first frame: it says nothing of what moves
        }
        own_.push_back({.texture = texture.weak_from_this(),
                        .key = &texture,
                        .source = tex,
                        .revision = texture.revision(),
                        .blend = blend,
                        .quad = quad,
                        .color = color,
                        .wanted = need});
        return false;
    }
    own->idle = 0;
    // Made once the boxes around it have kept within one part of it for a
    // while: a box that grows frame by frame (a button that swells) would
    // have it made again every frame.
    if (holds(own->wanted, need)) {
        ++own->still;
    } else {
        own->wanted = rectUnion(own->wanted, need);
        own->still = 0;
    }
    if (own->pixels == nullptr || !holds(own->made, need)) {
        return false;
    }
    // Its box within the picture's: the same pixels' centres, each sampling
    // its own texel (SDL takes no texture coordinates past the edges).
    const SDL_Rect& r = own->made;
    const auto left = static_cast<float>(r.x);
    const auto top = static_cast<float>(r.y);
    const auto right = static_cast<float>(r.x + r.w);
    const auto bottom = static_cast<float>(r.y + r.h);
    const float x0 = std::clamp(std::min(quad.pos[0].x, quad.pos[2].x), left, right);
    const float x1 = std::clamp(std::max(quad.pos[0].x, quad.pos[2].x), left, right);
    const float y0 = std::clamp(std::min(quad.pos[0].y, quad.pos[2].y), top, bottom);
    const float y1 = std::clamp(std::max(quad.pos[0].y, quad.pos[2].y), top, bottom);
    const auto u = [&](float x) { return (x - left) / static_cast<float>(r.w); };
    const auto v = [&](float y) { return (y - top) / static_cast<float>(r.h); };
    const engine::Quad from{.pos = {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}},
                            .uv = {{{u(x0), v(y0)}, {u(x1), v(y0)}, {u(x1), v(y1)}, {u(x0), v(y1)}}}};
    addClipped(own->pixels, blend, SDL_Color{255, 255, 255, 255}, from);
    ++ownDrawn_;
    return true;
}

void SdlRenderer::tendOwnPictures()
{
    ownDrawn_ = 0;
    std::erase_if(own_, [](const OwnPixels& o) {
        // A picture whose pixels came late has another texture since.
        const std::shared_ptr<const engine::Texture> texture = o.texture.lock();
        const auto* own = dynamic_cast<const SdlTexture*>(texture.get());
        const bool gone =
            own == nullptr || own->get() != o.source || o.idle > (o.pixels == nullptr ? 0 : ownIdleFrames);
        if (gone && o.pixels != nullptr) {
            SDL_DestroyTexture(o.pixels);
        }
        return gone;
    });
    // Two screens of pictures at most: a level's paper and its sea's front
    // over the band where the waves sway take about one.
    const long budget = 2L * width_ * height_;
    long held = 0;
    for (const OwnPixels& o : own_) {
        held += o.pixels != nullptr ? pixelArea(o.made) : 0;
    }
    for (OwnPixels& o : own_) {
        const bool due = o.still >= ownStillFrames && (o.pixels == nullptr || !SDL_RectEquals(&o.made, &o.wanted));
        const long grows = pixelArea(o.wanted) - (o.pixels != nullptr ? pixelArea(o.made) : 0);
        if (due && held + grows <= budget) {
            makeOwnPicture(o);
            held += o.pixels != nullptr ? grows : 0;
        }
        ++o.idle;
    }
}

void SdlRenderer::makeOwnPicture(OwnPixels& own)
{
    if (own.pixels != nullptr) {
        SDL_DestroyTexture(own.pixels);
        own.pixels = nullptr;
    }
    const SDL_Rect& r = own.wanted;
    SDL_Texture* picture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, r.w, r.h);
    if (picture == nullptr) {
        return;
    }
    if (SDL_SetRenderTarget(renderer_, picture) != 0) {
        SDL_DestroyTexture(picture);
        SDL_SetRenderTarget(renderer_, nullptr);
        return;
    }
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    SDL_RenderSetClipRect(renderer_, nullptr);
    setPixels(SDL_Color{0, 0, 0, 0});
    // Moved by whole pixels, the corners cover the same pixels and sample
    // the same texels; the bytes are kept as they would reach the blend.
    SDL_SetTextureBlendMode(own.source, SDL_BLENDMODE_NONE);
    const std::array<SDL_Vertex, 4> shape =
        corners(own.quad, own.color, {static_cast<float>(r.x), static_cast<float>(r.y)});
    const std::array<int, 6> order{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, own.source, shape.data(), 4, order.data(), 6);
    SDL_SetRenderTarget(renderer_, nullptr);
    own.pixels = picture;
    own.made = r;
}

void SdlRenderer::presentKept()
{
    flush();
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (inWindow_) {
        // No swap: the back buffer stays the kept copy, and only the box
        // drawn into it reaches the screen. Each part shown is a request to
        // the X server and a wait for its reply, which costs about what
        // copying a few tens of thousands of pixels more does, so near
        // boxes are shown as one: the pixels between them are the screen's
        // own already.
        constexpr long pixelsPerRequest = 32768;
        SDL_RenderFlush(renderer_);
        for (const SDL_Rect& r : gatheredRects(parts_, pixelsPerRequest)) {
            if (r.w > 0 && r.h > 0) {
                part_(r.x, height_ - r.y - r.h, r.w, r.h);
            }
        }
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    // Bars around the letterboxed frame, once the window has another size.
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != width_ || h != height_) {
        setPixels(opaqueBlack);
    }
    SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

namespace {

// Looked up through SDL, which loaded the GL library: the app links neither
// GL nor X, and GLX's types are opaque here (a Display*, an XID).
template <typename Function>
Function glFunction(const char* name)
{
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));  // NOLINT(*-reinterpret-cast)
}

bool hasWord(const char* list, std::string_view word)
{
    for (std::string_view rest = list != nullptr ? list : ""; !rest.empty();) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == word) {
            return true;
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

}  // namespace

SdlRenderer::WindowPart SdlRenderer::softwareWindowPart()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
        return {};
    }
    constexpr unsigned glRenderer = 0x1F01;  // GL_RENDERER
    constexpr int glxScreen = 0x800C;        // GLX_SCREEN
    const auto getString = glFunction<const char* (*)(unsigned)>("glGetString");
    const auto currentDisplay = glFunction<void* (*)()>("glXGetCurrentDisplay");
    const auto currentDrawable = glFunction<unsigned long (*)()>("glXGetCurrentDrawable");
    const auto currentContext = glFunction<void* (*)()>("glXGetCurrentContext");
    const auto queryContext = glFunction<int (*)(void*, void*, int, int*)>("glXQueryContext");
    const auto extensions = glFunction<const char* (*)(void*, int)>("glXQueryExtensionsString");
    const auto copySubBuffer = glFunction<void (*)(void*, unsigned long, int, int, int, int)>("glXCopySubBufferMESA");
    if (getString == nullptr || currentDisplay == nullptr || currentDrawable == nullptr || currentContext == nullptr ||
        queryContext == nullptr || extensions == nullptr || copySubBuffer == nullptr) {
        return {};
    }
    const char* name = getString(glRenderer);
    const std::string_view gl = name != nullptr ? name : "";
    const bool software = gl.find("llvmpipe") != std::string_view::npos ||
                          gl.find("softpipe") != std::string_view::npos || gl.find("swrast") != std::string_view::npos;
    void* display = currentDisplay();
    void* context = currentContext();
    const unsigned long drawable = currentDrawable();
    int screen = 0;
    if (!software || display == nullptr || context == nullptr || drawable == 0 ||
        queryContext(display, context, glxScreen, &screen) != 0 ||
        !hasWord(extensions(display, screen), "GLX_MESA_copy_sub_buffer")) {
        return {};
    }
    return [copySubBuffer, display, drawable](int x, int y, int w, int h) {
        copySubBuffer(display, drawable, x, y, w, h);
    };
}

Frame SdlRenderer::readFrame()
{
    flush();
    // Read the window's real pixels: with the logical size set, SDL would
    // read only the letterboxed part.
    int lw = 0;
    int lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    Frame frame;
    SDL_GetRendererOutputSize(renderer_, &frame.width, &frame.height);
    // Filled with one value rather than made pixel by pixel, which the
    // sanitized tests that read many frames paid for.
    frame.pixels.assign(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height), Rgb{});
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, frame.pixels.data(), frame.width * 3) != 0) {
        frame = {};
    }
    SDL_RenderSetLogicalSize(renderer_, lw, lh);
    return frame;
}

bool SdlRenderer::saveScreenshot(const std::filesystem::path& file)
{
    Frame frame = readFrame();
    if (frame.pixels.empty()) {
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), frame.width, frame.height, 24,
                                                           frame.width * 3, SDL_PIXELFORMAT_RGB24);
    if (shot == nullptr) {
        return false;
    }
    const bool ok = IMG_SavePNG(shot, file.c_str()) == 0;
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace tam::platform
