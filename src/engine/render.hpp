#pragma once
// What the display tree hands to whatever draws it. The platform's renderer
// batches these quads; the engine only decides what is visible.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/geometry.hpp"

namespace tam::engine {

enum class Blend;

// A decoded picture, owned by whoever holds it; freed with its last user.
// Whoever changes its pixels in place (a video frame, a repainted page, a
// late upload) marks it changed, so a frame drawn from it is drawn again.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(int pixelWidth, int pixelHeight) : pixelWidth_(pixelWidth), pixelHeight_(pixelHeight) {}
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&&) = delete;
    Texture& operator=(Texture&&) = delete;
    virtual ~Texture() = default;
    [[nodiscard]] int pixelWidth() const { return pixelWidth_; }
    [[nodiscard]] int pixelHeight() const { return pixelHeight_; }
    // Counts the changes of its pixels.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }
    void changed() { ++revision_; }
    // A box, in 0..1 across the picture, whose pixels are all wholly
    // opaque: what it covers on screen needs no drawing. Empty when unknown.
    [[nodiscard]] const Bounds& opaqueBox() const { return opaqueBox_; }
    void setOpaqueBox(const Bounds& box) { opaqueBox_ = box; }
    [[nodiscard]] bool opaque() const
    {
        return opaqueBox_.xMin <= 0 && opaqueBox_.yMin <= 0 && opaqueBox_.xMax >= 1 && opaqueBox_.yMax >= 1;
    }

private:
    int pixelWidth_;
    int pixelHeight_;
    std::uint64_t revision_ = 0;
    Bounds opaqueBox_;
};
using TextureRef = std::shared_ptr<const Texture>;

// Corners run top-left, top-right, bottom-right, bottom-left.
struct Quad {
    std::array<Vec2, 4> pos;  // screen pixels
    std::array<Vec2, 4> uv;   // 0..1 across the texture
    Color color;              // straight alpha; the tree's alpha is folded in
    friend bool operator==(const Quad&, const Quad&) = default;
};

// The box on screen that a quad's corners span.
[[nodiscard]] inline Bounds screenBox(const Quad& q)
{
    Bounds b;
    for (const Vec2& p : q.pos) {
        b.add(p);
    }
    return b;
}

// A quad's colour as it reaches the GPU: premultiplied, 8 bits a channel.
// Two colours with the same bytes draw the same pixels, so an alpha pulse
// that moves less than a level changes nothing on screen.
struct ColorBytes {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    friend bool operator==(const ColorBytes&, const ColorBytes&) = default;
};
[[nodiscard]] inline ColorBytes premultipliedBytes(const Color& c)
{
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F));
    };
    return {byte(c.r * c.a), byte(c.g * c.a), byte(c.b * c.a), byte(c.a)};
}

class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    Renderer(Renderer&&) = delete;
    Renderer& operator=(Renderer&&) = delete;
    virtual ~Renderer() = default;
    // texture null: a solid colour.
    virtual void drawQuad(const Texture* texture, Blend blend, const Quad& quad) = 0;
    // The screen's box in pixels: what lies wholly outside it is not drawn.
    [[nodiscard]] virtual Bounds viewport() const = 0;
};

}  // namespace tam::engine
