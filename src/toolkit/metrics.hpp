#pragma once
// Screen metrics in content units, as every scene reads them: the content
// area (800 x 480, landscape) and the visible part of the screen around it.

#include <optional>
#include <string>

namespace tam::engine {
struct ScreenMetrics;
}

namespace tam::toolkit {

struct Metrics {
    // Fixed at load.
    float fullW = 800;
    float fullH = 480;
    float halfW = 400;
    float halfH = 240;
    std::string appOrientation = "horizontal";

    // Set by setScreenDims from the display's current metrics.
    float leftEdge = 0;
    float topEdge = 0;
    float screenW = 800;
    float screenH = 480;
    int pixelWidth = 0;
    int pixelHeight = 0;
    float screenRatio = 0;
    float rightEdge = 800;
    float botEdge = 480;
    float diagonal = 0;
    float dynamicContentRatio = 0;
    float notchW = 0;
    float notchH = 0;
    float notchZoneX = 0;
    float notchZoneY = 0;
    // Only set where the screen shows more than the art's bleed; once set,
    // kept by a later measure on which the band has gone.
    std::optional<float> visEdgeTop;
    std::optional<float> visEdgeLeft;

    // Backgrounds are drawn 70 units taller at top and bottom and 35 wider
    // at each side than the content area.
    static constexpr float artBleedHeight = 140;
    static constexpr float artBleedWidth = 70;

    void measure(const engine::ScreenMetrics& screen);
    [[nodiscard]] float visEdgeTopOr0() const { return visEdgeTop.value_or(0); }
    [[nodiscard]] float visEdgeLeftOr0() const { return visEdgeLeft.value_or(0); }
};

}  // namespace tam::toolkit
