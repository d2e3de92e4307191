/*
 * Turns a visual's transform, bounds and colour into one screen quad, and keeps a text's texture
 * and size in step with its words. Visual::draw() takes the texture, its part and the solid flag
 * from virtual methods, so one draw() serves rectangles, pictures and texts.
 */
#include "engine/visuals.hpp"

namespace tam::engine {

void Visual::draw(Renderer& renderer, const Transform& parentToScreen, float parentAlpha, float t) const
{
    if (!isVisible) {
        return;
    }
    float a = 0;
    const Transform toScreen = parentToScreen * drawTransform(t, a);
    const float alphaHere = parentAlpha * a * fill.a;
    if (alphaHere <= 0) {
        return;
    }
    const Texture* tex = texture();
    if (tex == nullptr && !solid()) {
        return;  // a picture that could not be read
    }
    const Bounds box = localBounds();
    Quad q;
    q.pos = {toScreen.apply({box.xMin, box.yMin}), toScreen.apply({box.xMax, box.yMin}),
             toScreen.apply({box.xMax, box.yMax}), toScreen.apply({box.xMin, box.yMax})};
    if (!screenBox(q).overlaps(renderer.viewport())) {
        return;
    }
    const TexRect r = texRect();
    // The corners run in the same order as q.pos; otherwise the picture would be twisted.
    q.uv = {Vec2{r.u0, r.v0}, Vec2{r.u1, r.v0}, Vec2{r.u1, r.v1}, Vec2{r.u0, r.v1}};
    q.color = {fill.r, fill.g, fill.b, alphaHere};
    renderer.drawQuad(tex, blendMode, q);
}

Text::Text(TextShaper& shaper, std::string text, std::string font, float size)
    : Visual(0, 0), shaper_(&shaper), text_(std::move(text)), font_(std::move(font)), size_(size)
{
    reshape();
}

void Text::setText(std::string text)
{
    // Unchanged words keep their texture, so setting the same text every frame costs no shaping.
    if (text != text_) {
        text_ = std::move(text);
        reshape();
    }
}

void Text::reshape()
{
    auto result = shaper_->shape(text_, font_, size_);
    texture_ = std::move(result.texture);
    setWidth(result.width);
    setHeight(result.height);
}

}  // namespace tam::engine
