#include "engine/frame_list.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace tam::engine {

void FrameList::drawQuad(const Texture* texture, Blend blend, const Quad& quad)
{
    Drawn d{.texture = texture, .blend = blend, .quad = quad};
    if (texture != nullptr) {
        d.alive = texture->weak_from_this();
        d.revision = texture->revision();
    }
    quads_.push_back(std::move(d));
}

bool FrameList::sameBut(const Drawn& a, const Drawn& b)
{
    if (a.texture != b.texture || a.blend != b.blend || a.quad.uv != b.quad.uv ||
        premultipliedBytes(a.quad.color) != premultipliedBytes(b.quad.color)) {
        return false;
    }
    return a.texture == nullptr || (!a.alive.expired() && !b.alive.expired() && a.revision == b.revision);
}

bool FrameList::same(const Drawn& a, const Drawn& b)
{
    return a.quad.pos == b.quad.pos && sameBut(a, b);
}

bool FrameList::samePicture(const FrameList& other) const
{
    return quads_.size() == other.quads_.size() && std::equal(quads_.begin(), quads_.end(), other.quads_.begin(), same);
}

namespace {

// Each corner moved by less than `pixels` along each axis.
bool movedLessThan(const Quad& a, const Quad& b, float pixels)
{
    for (std::size_t i = 0; i < a.pos.size(); ++i) {
        if (std::abs(a.pos[i].x - b.pos[i].x) >= pixels || std::abs(a.pos[i].y - b.pos[i].y) >= pixels) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool FrameList::nearPicture(const FrameList& other, float pixels) const
{
    const auto near = [pixels](const Drawn& a, const Drawn& b) {
        return movedLessThan(a.quad, b.quad, pixels) && sameBut(a, b);
    };
    return quads_.size() == other.quads_.size() && std::equal(quads_.begin(), quads_.end(), other.quads_.begin(), near);
}

std::size_t FrameList::holdSlow(const FrameList& shown, const FrameList& last, float pixels)
{
    const std::size_t n = quads_.size();
    if (shown.quads_.size() != n || last.quads_.size() != n) {
        return 0;  // more than motion changed, or where a quad was is unknown
    }
    std::vector<std::size_t> slow;
    for (std::size_t i = 0; i < n; ++i) {
        const Drawn& now = quads_[i];
        const Drawn& was = last.quads_[i];
        const Drawn& onScreen = shown.quads_[i];
        // Drifting: moved since the last frame drawn, by less than `pixels`.
        if (same(now, onScreen) || same(now, was) || !sameBut(now, was) || !sameBut(now, onScreen) ||
            !movedLessThan(now.quad, was.quad, pixels)) {
            continue;
        }
        if (!movedLessThan(now.quad, onScreen.quad, pixels)) {
            return 0;  // far enough from the screen: every drifting quad is drawn
        }
        slow.push_back(i);
    }
    for (const std::size_t i : slow) {
        quads_[i] = shown.quads_[i];
    }
    return slow.size();
}

void FrameList::copyFrom(const FrameList& other)
{
    viewport_ = other.viewport_;
    quads_ = other.quads_;
    covered_ = other.covered_;
}

Bounds FrameList::onScreen(const Drawn& d) const
{
    const Bounds b = screenBox(d.quad);
    return {std::max(b.xMin, viewport_.xMin), std::max(b.yMin, viewport_.yMin), std::min(b.xMax, viewport_.xMax),
            std::min(b.yMax, viewport_.yMax)};
}

FrameList::Ends FrameList::alikeEnds(const FrameList& other) const
{
    const std::size_t n = quads_.size();
    const std::size_t m = other.quads_.size();
    Ends ends;
    while (ends.head < n && ends.head < m && same(quads_[ends.head], other.quads_[ends.head])) {
        ++ends.head;
    }
    while (ends.tail < n - ends.head && ends.tail < m - ends.head &&
           same(quads_[n - 1 - ends.tail], other.quads_[m - 1 - ends.tail])) {
        ++ends.tail;
    }
    return ends;
}

std::vector<Bounds> FrameList::between(const FrameList& other) const
{
    const Ends ends = alikeEnds(other);
    std::vector<Bounds> boxes;
    for (std::size_t i = ends.head; i < quads_.size() - ends.tail; ++i) {
        boxes.push_back(onScreen(quads_[i]));
    }
    for (std::size_t i = ends.head; i < other.quads_.size() - ends.tail; ++i) {
        boxes.push_back(other.onScreen(other.quads_[i]));
    }
    return boxes;
}

Bounds FrameList::changedBox(const FrameList& other) const
{
    Bounds box;
    for (const Bounds& b : between(other)) {
        box.add(b);
    }
    return box;
}

namespace {

void addShown(std::vector<Bounds>& boxes, const Bounds& b)
{
    if (!b.empty()) {
        boxes.push_back(b);
    }
}

Bounds joined(Bounds a, const Bounds& b)
{
    a.add(b);
    return a;
}

float area(const Bounds& b)
{
    return b.empty() ? 0 : (b.xMax - b.xMin) * (b.yMax - b.yMin);
}

}  // namespace

std::vector<Bounds> FrameList::differingBoxes(const FrameList& other) const
{
    // As many quads: a pixel that no quad differing in place covers, in
    // either frame, is drawn alike in both.
    std::vector<Bounds> boxes;
    for (std::size_t i = 0; i < quads_.size(); ++i) {
        if (!same(quads_[i], other.quads_[i])) {
            const Bounds now = onScreen(quads_[i]);
            const Bounds was = other.onScreen(other.quads_[i]);
            if (!now.empty() && !was.empty() && now.overlaps(was)) {
                addShown(boxes, joined(now, was));  // a quad moved a little: one box
            } else {
                addShown(boxes, now);
                addShown(boxes, was);
            }
        }
    }
    return boxes;
}

std::vector<Bounds> FrameList::changedParts(const FrameList& other, std::size_t most) const
{
    std::vector<Bounds> parts;
    if (quads_.size() == other.quads_.size()) {
        parts = differingBoxes(other);
    } else {
        // A quad came or went (a flake that fell out of sight): each quad
        // between those alike at the bottom and the top in its own box.
        for (const Bounds& b : between(other)) {
            addShown(parts, b);
        }
    }
    return parts.size() <= most ? parts : changedBoxes(other, most);
}

std::vector<Bounds> FrameList::changedBoxes(const FrameList& other, std::size_t most) const
{
    if (quads_.size() != other.quads_.size()) {
        std::vector<Bounds> box;
        addShown(box, changedBox(other));
        return box;
    }
    std::vector<Bounds> boxes = differingBoxes(other);
    // Many small boxes (snow over the whole screen) are first gathered into
    // the cells of a grid, each box into the cell of its centre, so what
    // moves far apart stays in boxes apart; joining them pair by pair would
    // cost more than it saves. Twice as many cells as boxes are wanted, at
    // least 8 x 4.
    const int rows = most > 16 ? 8 : 4;
    const int columns = 2 * rows;
    const std::size_t mostToJoin = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    if (boxes.size() > mostToJoin) {
        std::vector<Bounds> cells(mostToJoin);
        const float w = std::max(1.0F, viewport_.xMax - viewport_.xMin);
        const float h = std::max(1.0F, viewport_.yMax - viewport_.yMin);
        for (const Bounds& b : boxes) {
            const auto column =
                std::clamp(static_cast<int>(((b.xMin + b.xMax) / 2 - viewport_.xMin) / w * columns), 0, columns - 1);
            const auto row =
                std::clamp(static_cast<int>(((b.yMin + b.yMax) / 2 - viewport_.yMin) / h * rows), 0, rows - 1);
            cells[(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns)) +
                  static_cast<std::size_t>(column)]
                .add(b);
        }
        boxes.clear();
        for (const Bounds& c : cells) {
            addShown(boxes, c);
        }
    }
    // Boxes that overlap become one, until none do; then the two whose
    // join adds least are joined while there are more than `most`.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                if (boxes[i].overlaps(boxes[j])) {
                    boxes[i] = joined(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
        if (!merged && boxes.size() > std::max<std::size_t>(most, 1)) {
            std::size_t bi = 0;
            std::size_t bj = 1;
            float best = -1;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                    const float added = area(joined(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
                    if (best < 0 || added < best) {
                        best = added;
                        bi = i;
                        bj = j;
                    }
                }
            }
            boxes[bi] = joined(boxes[bi], boxes[bj]);
            boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bj));
            merged = true;
        }
    }
    return boxes;
}

namespace {

constexpr std::size_t mostCovers = 16;  // bounds the cost of a frame of many quads

// The screen box that a quad's opaque part covers; empty when it has none.
Bounds opaquePart(const Texture* texture, Blend blend, const Quad& q)
{
    if (blend != Blend::normal || q.color.a < 1) {
        return {};
    }
    const auto& p = q.pos;
    // Only an upright rectangle: its corners share their rows and columns.
    if (p[0].y != p[1].y || p[2].y != p[3].y || p[0].x != p[3].x || p[1].x != p[2].x) {
        return {};
    }
    Bounds box{0, 0, 1, 1};
    if (texture != nullptr) {
        box = texture->opaqueBox();
        if (box.empty()) {
            return {};
        }
    }
    // The box, in texture space, mapped through the quad's uv onto its corners.
    const float u0 = q.uv[0].x;
    const float u1 = q.uv[1].x;
    const float v0 = q.uv[0].y;
    const float v1 = q.uv[3].y;
    if (u0 == u1 || v0 == v1) {
        return {};
    }
    const auto along = [](float a, float b, float t0, float t1, float t) { return a + (b - a) * (t - t0) / (t1 - t0); };
    const float ua = std::clamp(box.xMin, std::min(u0, u1), std::max(u0, u1));
    const float ub = std::clamp(box.xMax, std::min(u0, u1), std::max(u0, u1));
    const float va = std::clamp(box.yMin, std::min(v0, v1), std::max(v0, v1));
    const float vb = std::clamp(box.yMax, std::min(v0, v1), std::max(v0, v1));
    if (ua >= ub || va >= vb) {
        return {};
    }
    Bounds out;
    out.add(Vec2{along(p[0].x, p[1].x, u0, u1, ua), along(p[0].y, p[3].y, v0, v1, va)});
    out.add(Vec2{along(p[0].x, p[1].x, u0, u1, ub), along(p[0].y, p[3].y, v0, v1, vb)});
    return out;
}

bool within(const Bounds& inner, const Bounds& outer)
{
    return inner.xMin >= outer.xMin && inner.xMax <= outer.xMax && inner.yMin >= outer.yMin && inner.yMax <= outer.yMax;
}

}  // namespace

void FrameList::cull()
{
    covers_.clear();
    covered_ = false;
    std::size_t kept = quads_.size();
    // From the top down: a quad wholly under a cover seen so far is hidden.
    for (std::size_t i = quads_.size(); i > 0; --i) {
        const Drawn& d = quads_[i - 1];
        const Bounds box = onScreen(d);
        if (std::any_of(covers_.begin(), covers_.end(), [&](const Bounds& c) { return within(box, c); })) {
            continue;
        }
        quads_[--kept] = d;
        const Bounds cover = opaquePart(d.texture, d.blend, d.quad);
        if (cover.empty()) {
            continue;
        }
        if (within(viewport_, cover)) {
            covered_ = true;
            break;
        }
        if (covers_.size() < mostCovers) {
            covers_.push_back(cover);
        }
    }
    quads_.erase(quads_.begin(), quads_.begin() + static_cast<std::ptrdiff_t>(kept));
}

std::size_t FrameList::replay(Renderer& renderer, const Bounds* within, std::size_t from) const
{
    std::size_t drawn = 0;
    for (std::size_t i = from; i < quads_.size(); ++i) {
        const Drawn& d = quads_[i];
        if (within == nullptr || onScreen(d).overlaps(*within)) {
            renderer.drawQuad(d.texture, d.blend, d.quad);
            ++drawn;
        }
    }
    return drawn;
}

std::size_t FrameList::sameHead(const FrameList& other) const
{
    const auto ends = std::mismatch(quads_.begin(), quads_.end(), other.quads_.begin(), other.quads_.end(), same);
    return static_cast<std::size_t>(ends.first - quads_.begin());
}

void FrameList::keepHead(const FrameList& other, std::size_t count)
{
    viewport_ = other.viewport_;
    quads_.assign(other.quads_.begin(), other.quads_.begin() + static_cast<std::ptrdiff_t>(count));
    covered_ = false;
}

FramePacer::Under FramePacer::under()
{
    if (lost_) {
        under_.clear();
        lastHead_ = 0;
        return {};
    }
    // Only layers that stood still: not one held back as it drifts.
    const std::size_t head = std::min(next_->sameHead(*shown_), stillHead_);
    const bool steady = head == lastHead_;
    lastHead_ = head;
    // The picture holds while every layer in it is still there, alike; it
    // is made again to hold more once more have stood still.
    const bool holds = under_.size() > 0 && next_->sameHead(under_) == under_.size();
    if (holds && !(steady && head > under_.size())) {
        return {.count = under_.size(), .make = false};
    }
    under_.clear();
    if (head == 0 || !steady) {
        return {};
    }
    under_.keepHead(*next_, head);
    return {.count = head, .make = true};
}

bool FramePacer::due()
{
    next_->cull();
    spare_->copyFrom(*next_);
    stillHead_ = next_->sameHead(*last_);
    // A quad that drifts by less than the tolerance keeps its place on
    // screen while it keeps moving; once it stands still it is drawn where
    // it rests, so the screen rests on the right picture.
    const std::size_t held = lost_ ? 0 : next_->holdSlow(*shown_, *last_, nearPixels_);
    std::swap(last_, spare_);
    holding_ = held > 0;
    return lost_ || !next_->samePicture(*shown_);
}

std::size_t FramePacer::present(Renderer& renderer)
{
    const std::size_t drawn = next_->replay(renderer);
    shown();
    return drawn;
}

void FramePacer::shown()
{
    std::swap(next_, shown_);
    lost_ = false;
    ++presented_;
}

}  // namespace tam::engine
