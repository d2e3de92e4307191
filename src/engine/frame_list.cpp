#include "engine/frame_list.hpp"

#include <algorithm>
#include <utility>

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

bool FrameList::samePicture(const FrameList& other) const
{
    if (quads_.size() != other.quads_.size()) {
        return false;
    }
    return std::equal(quads_.begin(), quads_.end(), other.quads_.begin(), [](const Drawn& a, const Drawn& b) {
        if (a.texture != b.texture || a.blend != b.blend || !(a.quad == b.quad)) {
            return false;
        }
        return a.texture == nullptr || (!a.alive.expired() && !b.alive.expired() && a.revision == b.revision);
    });
}

bool FrameList::hidesScreen(const Drawn& d) const
{
    if (d.blend != Blend::normal || d.quad.color.a < 1 || (d.texture != nullptr && !d.texture->opaque())) {
        return false;
    }
    // Only an upright rectangle: its corners share their rows and columns.
    const auto& p = d.quad.pos;
    if (p[0].y != p[1].y || p[2].y != p[3].y || p[0].x != p[3].x || p[1].x != p[2].x) {
        return false;
    }
    return std::min(p[0].x, p[1].x) <= viewport_.xMin && std::max(p[0].x, p[1].x) >= viewport_.xMax &&
           std::min(p[0].y, p[2].y) <= viewport_.yMin && std::max(p[0].y, p[2].y) >= viewport_.yMax;
}

std::size_t FrameList::hider() const
{
    for (std::size_t i = quads_.size(); i > 0; --i) {
        if (hidesScreen(quads_[i - 1])) {
            return i - 1;
        }
    }
    return quads_.size();
}

std::size_t FrameList::replay(Renderer& renderer) const
{
    const std::size_t top = hider();
    const std::size_t first = top < quads_.size() ? top : 0;
    for (std::size_t i = first; i < quads_.size(); ++i) {
        renderer.drawQuad(quads_[i].texture, quads_[i].blend, quads_[i].quad);
    }
    return quads_.size() - first;
}

std::size_t FramePacer::present(Renderer& renderer)
{
    const std::size_t drawn = next_->replay(renderer);
    std::swap(next_, shown_);
    lost_ = false;
    ++presented_;
    return drawn;
}

}  // namespace tam::engine
