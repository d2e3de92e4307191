#pragma once
// Filling screens of any width and scrolling scenery: rows of tiles laid
// until they are long enough, strips that move their first tile to the far
// end once it has left the screen, panels that recur every two screen widths,
// and objects that leave at one edge and come back at the other.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "toolkit/anim_options.hpp"
#include "toolkit/transitions.hpp"

namespace tam::toolkit {

struct RepeatOptions {
    engine::Group* module = nullptr;  // receives the tiles
    std::string img;
    float w = 0;
    float h = 0;
    float y = 0;
    std::optional<float> startX;  // the first tile's x; absent: w / 2
    // "left": the first tile follows the group's last child, or in an empty
    // group has its left side on the visible left edge.
    bool startLeft = false;
    float offset = 0;   // gap between neighbours; negative overlaps
    bool flip = false;  // mirror the 2nd, 4th, ... tile
    bool moving = true;
    std::optional<int> totalTimes;
    std::optional<float> totalWidth;
    bool coverScreenWithSafe = false;
    // Tiles made taller than drawn on purpose: a strip that reaches up to
    // the visible top of a tall screen.
    bool stretched = false;
    int count = 1;  // the tile being laid; written
};

// What a tiled strip carries: its gap, from repeatGraphic, and its parallax
// factor, set by the level.
struct StripFields {
    float repeatOffset = 0;
    float moveSpeed = 1;
};

class Tiling {
public:
    explicit Tiling(Transitions& slots) : slots_(&slots) {}

    // The margin that coverScreenWithSafe adds to the visible width.
    static constexpr float tileCoverMargin = 50;
    // The gap left beyond the edge by a leftward drift.
    static constexpr float driftMargin = 20;

    // Lays the row; writes count, the resolved startX and, when it evens a
    // mirrored row out, totalTimes back. False only without a group.
    bool repeatGraphic(RepeatOptions& o);
    bool repeatGraphic(RepeatOptions&& o) { return repeatGraphic(o); }
    // The strip fields of a group, made on first use.
    StripFields& strip(engine::Group& group);

    // One frame of a tiled strip: every tile left by step x moveSpeed; a
    // first tile that has left the screen moves to the end, on top.
    void adjustModule(engine::Group& group, float step);
    // One frame of a panel scrolled left; past leftEdge - halfW it jumps two
    // screen widths on, shown on a draw of visiblePercent in 100.
    void moveXAndReappearSeamlessEF(const ObjRef& panel, float step, std::optional<int> visiblePercent = {},
                                    const std::function<void()>& onWrap = {});
    // One frame of a single object's drift by spd; once it has left the
    // screen it is put back beyond the far edge (func first) without moving.
    void moveXAndReappearEF(const AnimOptions& o);
    // A drift that runs on its own in a transition slot, crossing after
    // crossing, until loopFunc says exitLoop or the slot is emptied.
    AnimRecord moveXAndReappearLoop(AnimOptions o);

private:
    struct Strip {
        std::weak_ptr<engine::Object> owner;
        StripFields fields;
    };
    [[nodiscard]] StripFields fieldsOf(const engine::Object* group) const;
    // x1..x2 drawn as whole numbers (x1 alone: x1; none: 0).
    [[nodiscard]] double draw(std::optional<double> lo, std::optional<double> hi) const;
    // Puts a drifting object back beyond the edge it did not leave by.
    void reenter(engine::Object& obj, const AnimOptions& o, bool atRight) const;
    void crossing(const AnimRecord& r);
    void crossed(const AnimRecord& r);

    Transitions* slots_;
    std::unordered_map<const engine::Object*, Strip> strips_;
};

}  // namespace tam::toolkit
