#pragma once
// What the figure builders of every level share: the names of a figure's
// part types, and the ways a builder lays a part in its figure.

#include <memory>

#include "engine/engine.hpp"

namespace tam::levels {

using ImagePtr = std::shared_ptr<engine::Image>;
using GroupPtr = std::shared_ptr<engine::Group>;
using SpritePtr = std::shared_ptr<engine::Sprite>;

// The part, moved to (x, y) of its figure; for a part's initialiser.
template <class T>
std::shared_ptr<T> at(std::shared_ptr<T> part, float x, float y)
{
    part->setPosition(x, y);
    return part;
}

// A picture placed by its top-left corner rather than its centre.
inline std::shared_ptr<engine::Image> topLeft(std::shared_ptr<engine::Image> img, float x, float y)
{
    return at(img, x + img->width() / 2, y + img->height() / 2);
}

// The parts inserted into the figure in drawing order, the first lowest.
template <class... Parts>
void stackParts(engine::Group& figure, const Parts&... parts)
{
    (figure.insert(parts), ...);
}

// The part at (x, y) of the figure, inserted on top of the parts already there.
template <class T>
engine::Handle<T> place(engine::Group& figure, const std::shared_ptr<T>& part, float x, float y)
{
    part->setPosition(x, y);
    figure.insert(part);
    return part;
}

// A picture with its anchor (a limb's pivot) at (x, y) of the figure,
// inserted on top of the parts already there.
template <class T>
engine::Handle<T> place(engine::Group& figure, const std::shared_ptr<T>& part, float ax, float ay, float x, float y)
{
    part->setAnchor(ax, ay);
    return place(figure, part, x, y);
}

}  // namespace tam::levels
