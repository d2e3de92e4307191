#pragma once
// What the display tree hands to whatever draws it. The platform's renderer
// batches these quads; the engine only decides what is visible.

#include <array>
#include <memory>
#include <string>

#include "engine/geometry.hpp"

namespace tam::engine {

enum class Blend;

// A decoded picture, owned by whoever holds it; freed with its last user.
class Texture {
public:
    Texture(int pixelWidth, int pixelHeight) : pixelWidth_(pixelWidth), pixelHeight_(pixelHeight) {}
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&&) = delete;
    Texture& operator=(Texture&&) = delete;
    virtual ~Texture() = default;
    [[nodiscard]] int pixelWidth() const { return pixelWidth_; }
    [[nodiscard]] int pixelHeight() const { return pixelHeight_; }

private:
    int pixelWidth_;
    int pixelHeight_;
};
using TextureRef = std::shared_ptr<const Texture>;

// Corners run top-left, top-right, bottom-right, bottom-left.
struct Quad {
    std::array<Vec2, 4> pos;  // screen pixels
    std::array<Vec2, 4> uv;   // 0..1 across the texture
    Color color;              // straight alpha; the tree's alpha is folded in
};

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
