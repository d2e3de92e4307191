#pragma once
// The things that draw: pictures, rectangles and texts.

#include <cstddef>
#include <string>

#include "engine/object.hpp"
#include "engine/render.hpp"

namespace tam::engine {

// A part of a texture, in 0..1 texture coordinates.
struct TexRect {
    float u0 = 0;
    float v0 = 0;
    float u1 = 1;
    float v1 = 1;
};

// Anything drawn as one quad of a given size about its anchor.
class Visual : public Object {
public:
    Visual(float w, float h) : w_(w), h_(h) {}
    [[nodiscard]] float width() const override { return w_; }
    [[nodiscard]] float height() const override { return h_; }
    void setWidth(float w) override { w_ = w; }
    void setHeight(float h) override { h_ = h; }
    [[nodiscard]] Bounds localBounds() const override
    {
        return {-anchorX * w_, -anchorY * h_, (1 - anchorX) * w_, (1 - anchorY) * h_};
    }
    void draw(Renderer& renderer, const Transform& parentToScreen, float parentAlpha, float t) const override;

protected:
    [[nodiscard]] virtual const Texture* texture() const { return nullptr; }
    [[nodiscard]] virtual TexRect texRect() const { return {}; }
    // A rectangle draws its colour; a picture without a texture draws nothing.
    [[nodiscard]] virtual bool solid() const { return false; }

private:
    float w_;
    float h_;
};

// A rectangle of one colour; white when new.
class Rect : public Visual {
public:
    using Visual::Visual;

protected:
    [[nodiscard]] bool solid() const override { return true; }
};

// A picture, shown at the size it was given. A picture whose file could not
// be read keeps its size and draws nothing.
class Image : public Visual {
public:
    Image(TextureRef texture, float w, float h, TexRect part = {})
        : Visual(w, h), texture_(std::move(texture)), part_(part)
    {
    }
    [[nodiscard]] const TextureRef& textureRef() const { return texture_; }
    void setTexture(TextureRef texture, TexRect part = {})
    {
        texture_ = std::move(texture);
        part_ = part;
    }

protected:
    [[nodiscard]] const Texture* texture() const override { return texture_.get(); }
    [[nodiscard]] TexRect texRect() const override { return part_; }

private:
    TextureRef texture_;
    TexRect part_;
};

// Turns text into a texture. The platform's uses real fonts; the headless one
// only measures. A shaper that rasterises on a thread of its own lets a
// scene's creation ask for its texts at once and get their pixels over the
// next frames: the scene change waits for them, as for pictures (see Scenes).
class TextShaper {
public:
    TextShaper() = default;
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;
    TextShaper(TextShaper&&) = delete;
    TextShaper& operator=(TextShaper&&) = delete;
    virtual ~TextShaper() = default;
    struct Result {
        TextureRef texture;  // white text on transparent
        float width = 0;     // content units
        float height = 0;
    };
    // UTF-8 text; `font` names a font file or family; size in content units.
    virtual Result shape(const std::string& text, const std::string& font, float size) = 0;

    // --- rasterising ahead ---------------------------------------------------
    // While on, text not yet held comes back measured, with a texture that
    // has no pixels yet (drawn as nothing), and is rasterised ahead; off, it
    // is rasterised now. Each time it is turned on, the texts asked for form
    // a new batch.
    virtual void setShapeAhead(bool /*on*/) {}
    // Uploads the texts rasterised since, for about budgetMs (at least one
    // when one is ready), and forgets those that nobody uses any more. The
    // app's thread, once a frame.
    virtual void uploadShaped(double /*budgetMs*/) {}
    // Texts of the latest batch, still in use, that have no pixels yet.
    [[nodiscard]] virtual std::size_t waitingCount() const { return 0; }
};

class Text : public Visual {
public:
    Text(TextShaper& shaper, std::string text, std::string font, float size);
    void setText(std::string text);
    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] float fontSize() const { return size_; }
    // The words' pixels: one texture for every text of the same words, font and size.
    [[nodiscard]] const TextureRef& textureRef() const { return texture_; }

protected:
    [[nodiscard]] const Texture* texture() const override { return texture_.get(); }

private:
    void reshape();
    TextShaper* shaper_;
    std::string text_;
    std::string font_;
    float size_;
    TextureRef texture_;
};

}  // namespace tam::engine
