#pragma once
// The animals and the tree that several levels draw alike: the horse (the
// river, the train), the deer (the river, the snowman), the standing dog's
// pictures (the train, the yard) and the tree whose crown a child docks (the
// playground, the train). Each builder returns a fresh figure, not inserted,
// with no body or drop region.

#include <array>
#include <optional>

#include "levels/frame/art.hpp"
#include "levels/frame/figure_parts.hpp"
#include "levels/frame/touch_rects.hpp"

namespace tam::levels {

struct Horse {
    GroupPtr group;
    ImagePtr tail;  // child 1
    ImagePtr body;
    ImagePtr head;  // child 3
    float headY = 0;
};
// What the tail and the body turn about: their centres (the train) or their
// top-left corners (the river, whose tail wags from its root).
enum class HorsePivot { centre, corner };
ImagePtr horseHead(const Art& art);
Horse horseFigure(const Art& art, HorsePivot pivot);

struct Deer {
    GroupPtr group;
    ImagePtr body;
    ImagePtr head;  // child 2, swinging about the neck
};
ImagePtr deerHead(const Art& art);
Deer deerFigure(const Art& art);
// Where a finger may take the deer: its head and antlers, its neck, its body.
inline constexpr std::array<TouchRect, 3> deerRects{{{-95, -140, 210, 80}, {-92.5F, -66, 65, 68}, {1, 11, 126, 152}}};

// The standing dog's pictures and where they stand about its feet; the tail
// turns about its root.
inline constexpr float dogTailRoot = 0.1754F;  // across the tail's width
inline constexpr engine::Vec2 dogTailAt{43, -72.5F};
inline constexpr float dogBodyY = -52.5F;
inline constexpr float dogHeadY = -97.5F;
ImagePtr dogTail(const Art& art);
ImagePtr dogBody(const Art& art);
ImagePtr dogHead(const Art& art);

struct Tree {
    GroupPtr group;
    ImagePtr trunk;
    ImagePtr leaf;  // the crown
};
// The trunk and, given its height on it, the crown; without one the crown
// is kept aside, not inserted, for the child to dock.
Tree treeFigure(const Art& art, std::optional<float> crownY);

}  // namespace tam::levels
