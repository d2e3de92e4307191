#pragma once
// How the content area maps onto the screen: centred and scaled to fit, with
// the whole screen visible over black.

#include "engine/geometry.hpp"

namespace tam::engine {

struct ScreenMetrics {
    float contentWidth = 800;
    float contentHeight = 480;
    int windowWidth = 800;  // pixels, as the window lies (landscape)
    int windowHeight = 480;

    // Content units to pixels.
    [[nodiscard]] float scale() const
    {
        const float sx = static_cast<float>(windowWidth) / contentWidth;
        const float sy = static_cast<float>(windowHeight) / contentHeight;
        return sx < sy ? sx : sy;
    }
    // The visible area in content units, and its top-left corner (0 or negative).
    [[nodiscard]] float actualContentWidth() const { return static_cast<float>(windowWidth) / scale(); }
    [[nodiscard]] float actualContentHeight() const { return static_cast<float>(windowHeight) / scale(); }
    [[nodiscard]] float screenOriginX() const { return (contentWidth - actualContentWidth()) / 2; }
    [[nodiscard]] float screenOriginY() const { return (contentHeight - actualContentHeight()) / 2; }
    // The device held upright: the height is the long side.
    [[nodiscard]] int pixelWidth() const { return windowWidth < windowHeight ? windowWidth : windowHeight; }
    [[nodiscard]] int pixelHeight() const { return windowWidth < windowHeight ? windowHeight : windowWidth; }
    // A desktop window has no unsafe bands.
    [[nodiscard]] float safeActualContentWidth() const { return actualContentWidth(); }
    [[nodiscard]] float safeActualContentHeight() const { return actualContentHeight(); }
    [[nodiscard]] float safeScreenOriginX() const { return screenOriginX(); }
    [[nodiscard]] float safeScreenOriginY() const { return screenOriginY(); }

    // High-resolution pictures where the device is tall enough and the
    // content is scaled by 1.5 or more.
    [[nodiscard]] bool wantsX2() const { return pixelHeight() >= 1027 && scale() >= 1.5F; }

    [[nodiscard]] Transform contentToScreen() const
    {
        const float s = scale();
        return {s, 0, 0, s, -screenOriginX() * s, -screenOriginY() * s};
    }
    [[nodiscard]] Vec2 screenToContent(Vec2 px) const { return contentToScreen().inverse().apply(px); }
};

}  // namespace tam::engine
