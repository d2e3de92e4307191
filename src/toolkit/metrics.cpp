/*
 * Reads the display's current measurements and derives edges, ratios, notch sizes and bands from
 * them, in an order that has each value ready before another builds on it.
 */
#include "toolkit/metrics.hpp"

#include <cmath>

#include "engine/screen.hpp"

namespace tam::toolkit {

void Metrics::measure(const engine::ScreenMetrics& screen)
{
    leftEdge = screen.screenOriginX();
    topEdge = screen.screenOriginY();
    screenW = screen.actualContentWidth();
    screenH = screen.actualContentHeight();
    pixelWidth = screen.pixelWidth();
    pixelHeight = screen.pixelHeight();
    screenRatio = screenH / screenW;
    // Treats the content as centred on the screen: a leftEdge of -50 puts rightEdge at 850.
    rightEdge = fullW - leftEdge;
    botEdge = fullH - topEdge;
    diagonal = std::sqrt(screenH * screenH + screenW * screenW);
    dynamicContentRatio = static_cast<float>(pixelWidth) / (fullW > fullH ? screenH : screenW);
    notchW = (screenW - screen.safeActualContentWidth()) / 2;
    notchH = (screenH - screen.safeActualContentHeight()) / 2;
    notchZoneX = std::abs(leftEdge) - std::abs(screen.safeScreenOriginX());
    notchZoneY = std::abs(topEdge) - std::abs(screen.safeScreenOriginY());
    if (screenH - fullH > artBleedHeight) {
        // A screenH of 660 leaves 660 - 480 - 140 = 40 units, so 20 at each end. At exactly 620
        // the art just covers the screen and nothing is set.
        visEdgeTop = (screenH - fullH - artBleedHeight) / 2;
    }
    if (screenW - fullW > artBleedWidth) {
        visEdgeLeft = (screenW - fullW - artBleedWidth) / 2;
    }
}

}  // namespace tam::toolkit
