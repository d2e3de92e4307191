#include "platform/sdl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include <SDL_image.h>

#include "platform/sdl_texture.hpp"

namespace tam::platform {

namespace {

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
    ++quadsDrawn_;
    if (!vertices_.empty() && (tex != batchTexture_ || blend != batchBlend_)) {
        flush();
    }
    batchTexture_ = tex;
    batchBlend_ = blend;
    const engine::ColorBytes bytes = engine::premultipliedBytes(quad.color);
    const SDL_Color color{bytes.r, bytes.g, bytes.b, bytes.a};
    const int base = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < 4; ++i) {
        vertices_.push_back({{quad.pos[i].x, quad.pos[i].y}, color, {quad.uv[i].x, quad.uv[i].y}});
    }
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(base + i);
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

void SdlRenderer::beginFrame(bool clear)
{
    vertices_.clear();
    indices_.clear();
    drawCalls_ = 0;
    quadsDrawn_ = 0;
    if (!clear) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::present()
{
    flush();
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::beginKeptFrame(const engine::Bounds& box, bool clear)
{
    if (!beginKept(clear)) {
        return false;
    }
    keepBox(box, clear);
    return true;
}

bool SdlRenderer::beginKept(bool& clear)
{
    // The window's back buffer holds the frame only while the window shows
    // the renderer's pixels one to one; letterboxed, the texture does.
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    inWindow_ = part_ && w == width_ && h == height_;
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
    drawCalls_ = 0;
    quadsDrawn_ = 0;
    return true;
}

void SdlRenderer::keepBox(const engine::Bounds& box, bool clear)
{
    flush();  // what was batched belongs to the box before
    const int x0 = std::clamp(static_cast<int>(std::floor(box.xMin)) - 1, 0, width_);
    const int y0 = std::clamp(static_cast<int>(std::floor(box.yMin)) - 1, 0, height_);
    const int x1 = std::clamp(static_cast<int>(std::ceil(box.xMax)) + 1, 0, width_);
    const int y1 = std::clamp(static_cast<int>(std::ceil(box.yMax)) + 1, 0, height_);
    const SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    parts_.push_back(clip);
    SDL_RenderSetClipRect(renderer_, &clip);
    if (clear) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &clip);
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
    vertices_.clear();
    indices_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    return true;
}

void SdlRenderer::endUnder()
{
    flush();
    SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlRenderer::drawUnder()
{
    flush();
    if (under_ == nullptr || parts_.empty()) {
        return;
    }
    const SDL_Rect& box = parts_.back();
    SDL_RenderCopy(renderer_, under_, &box, &box);
    ++drawCalls_;
}

void SdlRenderer::presentKept()
{
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (inWindow_) {
        // No swap: the back buffer stays the kept copy, and only the box
        // drawn into it reaches the screen.
        SDL_RenderFlush(renderer_);
        for (const SDL_Rect& r : parts_) {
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
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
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
