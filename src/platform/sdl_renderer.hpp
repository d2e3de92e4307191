#pragma once
// Draws the engine's quads with SDL's GPU renderer. Quads that follow each
// other with the same texture and blend go to the GPU in one call. Colours
// are premultiplied like the textures, so the three blend modes are plain
// GPU blend equations.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/object.hpp"
#include "engine/render.hpp"

namespace tam::platform {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A frame read back from the GPU: the whole window, bars included.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row by row from the top
    [[nodiscard]] Rgb at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

class SdlRenderer final : public engine::Renderer {
public:
    // width and height: the renderer's pixels as measured at start.
    SdlRenderer(SDL_Renderer* renderer, int width, int height);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    SdlRenderer(SdlRenderer&&) = delete;
    SdlRenderer& operator=(SdlRenderer&&) = delete;
    ~SdlRenderer() override;

    void drawQuad(const engine::Texture* texture, engine::Blend blend, const engine::Quad& quad) override;
    [[nodiscard]] engine::Bounds viewport() const override;

    // Starts a frame on black; without clearing where the frame's first
    // quad hides the whole screen anyway.
    void beginFrame(bool clear = true);
    // Sends what is batched to the GPU.
    void flush();
    void present();
    // A frame drawn into a copy of the screen kept from frame to frame, and
    // only inside the boxes that keepBoxes() then gives (in whole pixels,
    // one more on each side for filtering): the rest keeps the last frame's
    // pixels. False, and a whole frame begun instead, where no such copy
    // can be made. The copy is the window's own back buffer where the
    // window can show a part of it (see WindowPart), and a texture of the
    // screen's size otherwise. `clear` becomes true where the copy is new.
    bool beginKept(bool& clear);
    // The boxes of such a frame, all at once, so that many boxes cost what one
    // does: their union, in whole pixels, cut into rectangles that do not
    // overlap, then each cleared or given the still layers' picture in one
    // call, and every quad drawn until presentKept() cut on
    // the processor to the boxes it reaches into. Quads that follow each
    // other with the same texture and blend are then one call for all the
    // boxes, as in a whole frame. `fromUnder`: the boxes start from the
    // picture of beginUnder() instead of black.
    void keepBoxes(const std::vector<engine::Bounds>& boxes, bool clear, bool fromUnder);
    // A picture of the screen's still layers, of the screen's size, drawn
    // between beginUnder() (false where no such picture can be made) and
    // endUnder(), before a kept frame begins; keepBoxes() then copies its
    // pixels into the boxes, as they are.
    bool beginUnder();
    void endUnder();
    // Shows the kept copy: only the boxes just drawn, where the window can.
    // Boxes near each other are shown as one, where the pixels between them
    // cost less to copy than another request to the window.
    void presentKept();

    // Shows a box of the back buffer on the screen without a swap, so the
    // back buffer stays what was drawn. Arguments: x, y from the bottom, w, h.
    using WindowPart = std::function<void(int, int, int, int)>;
    // From here on the kept copy is the window's back buffer and each kept
    // frame shows only its box through `part`; none: a texture again. The
    // next kept frame must then redraw the whole screen.
    void showPartsWith(WindowPart part) { part_ = std::move(part); }
    // A way to show a part of the window where the GL is a software
    // rasteriser under GLX: there every pixel copied costs the processor
    // and no swap waits for the display, so copying the whole kept texture
    // each frame was most of a moving screen's cost. None elsewhere: a GPU
    // copies the screen for nothing, and its swap keeps to the display.
    [[nodiscard]] static WindowPart softwareWindowPart();
    // The frame drawn so far, as it will be shown.
    [[nodiscard]] Frame readFrame();
    // Saves the frame drawn so far as a PNG; false (and SDL's reason in
    // SDL_GetError) when it cannot.
    bool saveScreenshot(const std::filesystem::path& file);

    // Quads drawn from pictures of their own pixels in the kept frame
    // begun last (see OwnPixels).
    [[nodiscard]] int ownPicturesDrawn() const { return ownDrawn_; }

    // GPU calls made since the frame began.
    [[nodiscard]] int drawCalls() const { return drawCalls_; }
    // Quads drawn since the frame began: a frame with none is only cleared.
    [[nodiscard]] int quadsDrawn() const { return quadsDrawn_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

private:
    // A large quad that stands still over what moves, in the kept frames:
    // once seen alike in several of them running, its pixels are drawn once,
    // as they are, into a picture of their own, one texel a pixel, which is
    // then drawn in its place with its blend, sampled nearest. The sampling
    // that scaled it is paid once, and the same bytes reach the blend.
    struct OwnPixels {
        std::weak_ptr<const engine::Texture> texture;
        const engine::Texture* key = nullptr;
        SDL_Texture* source = nullptr;
        std::uint64_t revision = 0;
        engine::Blend blend = engine::Blend::normal;
        engine::Quad quad;
        SDL_Color color{};
        SDL_Rect wanted{};              // the part of the screen the boxes reached
        SDL_Rect made{};                // the part the picture holds
        SDL_Texture* pixels = nullptr;  // null until made
        int still = 0;                  // kept frames since `wanted` last grew
        int idle = 0;                   // kept frames since it was last seen
    };
    // Draws the quad from its own pixels where it can; false: draw it as it is.
    bool drawOwn(const engine::Texture& texture, SDL_Texture* tex, engine::Blend blend, const SDL_Color& color,
                 const engine::Quad& quad);
    // At the start of a kept frame: forgets the pictures no longer drawn
    // and makes those of quads that have stood still long enough.
    void tendOwnPictures();
    void makeOwnPicture(OwnPixels& own);
    // Sets every pixel of the target, or those of `rects`, to the colour as
    // it is, with no blend.
    void setPixels(const SDL_Color& color);
    void setPixels(const SDL_Color& color, const std::vector<SDL_Rect>& rects);
    void addVertices(SDL_Texture* tex, engine::Blend blend, const SDL_Vertex* first, std::size_t count);
    void addClipped(SDL_Texture* tex, engine::Blend blend, const SDL_Color& color, const engine::Quad& quad);

    SDL_Renderer* renderer_;
    int width_;
    int height_;
    std::array<SDL_BlendMode, 3> modes_{};
    SDL_Texture* batchTexture_ = nullptr;
    engine::Blend batchBlend_ = engine::Blend::normal;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* kept_ = nullptr;
    bool keptFailed_ = false;
    SDL_Texture* under_ = nullptr;
    bool underFailed_ = false;
    WindowPart part_;
    std::vector<SDL_Rect> parts_;  // the kept frame's boxes, in pixels
    std::vector<SDL_Rect> clips_;  // keepBoxes(): what each quad is cut to
    bool inWindow_ = false;        // the kept frame begun is drawn into the window's back buffer
    int drawCalls_ = 0;
    int quadsDrawn_ = 0;
    std::vector<OwnPixels> own_;
    SDL_Rect clipsBound_{};     // the union of clips_
    bool wholeScreen_ = false;  // clips_ hold the whole screen
    int ownDrawn_ = 0;
};

}  // namespace tam::platform
