/*
 * Fills a figure's group with rectangles that stay unseen yet take touches, and hands their list
 * back for the drag's rules.
 */
#include "levels/frame/touch_rects.hpp"

namespace tam::levels {

toolkit::ObjectList touchRects(engine::Engine& engine, engine::Group& figure, std::span<const TouchRect> specs)
{
    toolkit::ObjectList rects;
    for (const TouchRect& s : specs) {
        auto rect = engine.newRect(s.w, s.h);
        rect->setPosition(s.x, s.y);
        rect->isVisible = false;
        // Set beside the hidden flag so that touches still land here.
        rect->isHitTestable = true;
        figure.insert(rect);
        rects.emplace_back(rect);
    }
    return rects;
}

}  // namespace tam::levels
