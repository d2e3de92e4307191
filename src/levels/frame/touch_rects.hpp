#pragma once
// Where a finger may take a figure, or may not: hidden rectangles in the
// figure's group that touches still hit, listed for the drag's include or
// exclude rectangles (`toolkit::SceneObject::includeRects`).

#include <initializer_list>
#include <span>

#include "engine/engine.hpp"
#include "toolkit/scene_object.hpp"

namespace tam::levels {

// A rectangle's centre and size, in the figure's space.
struct TouchRect {
    float x, y, w, h;
};

// One hidden, hit-testable rectangle a spec, inserted above the figure's
// parts; their list, in the specs' order.
toolkit::ObjectList touchRects(engine::Engine& engine, engine::Group& figure, std::span<const TouchRect> specs);
inline toolkit::ObjectList touchRects(engine::Engine& engine, engine::Group& figure,
                                      std::initializer_list<TouchRect> specs)
{
    return touchRects(engine, figure, std::span<const TouchRect>(specs.begin(), specs.size()));
}

}  // namespace tam::levels
