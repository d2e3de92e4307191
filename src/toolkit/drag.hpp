#pragma once
// The drag engine's options and results.

#include <functional>
#include <optional>

#include "engine/events.hpp"
#include "toolkit/scene_object.hpp"

namespace tam::toolkit {

using RectList = ObjectList;

// What onTouchDrag reports; 1, 2, ... is the number of the region hit.
struct DropResult {
    static constexpr int refused = -2;    // a began outside the touchable area
    static constexpr int undecided = -1;  // nothing decided yet
    static constexpr int missed = 0;      // outside every region, or stopped by a second finger
};

enum class DragAxis { x, y };

// Limits of a direct drag: only one axis follows the finger, and each new
// coordinate is clamped to the bounds given.
struct TouchParams {
    std::optional<DragAxis> axis;
    std::optional<float> xMin;
    std::optional<float> xMax;
    std::optional<float> yMin;
    std::optional<float> yMax;
};

struct DragOptions {
    bool directDrag = false;       // by position; otherwise by a touch joint
    bool keepTransitions = false;  // leave the piece's slots running at began
    std::function<void()> onBegan;
    std::function<void(int)> onEnded;  // with the result
    bool noBringInside = false;        // leave a piece lying off screen where it is
    TouchParams touchParams;
};

struct SimpleDragOptions {
    engine::TouchEvent event;
    bool keepTransitions = false;  // cancel only the move slots
    TouchParams touchParams;
    bool noTransitions = false;  // cancel no slot at all
};

// Which of a piece's word and sound are due at a touch moment.
enum class TouchSound { none, word, sound, both };
TouchSound touchSoundKind(const sound::ObjectSounds& sounds, sound::TouchMoment moment);

// Appends a region and returns the list, so a piece's regions read as one
// chain of calls from an empty list.
inline std::vector<ValidRegion> addValidRegion(std::vector<ValidRegion> list, float x1, float y1, float x2, float y2,
                                               engine::Handle<engine::Group> groupToInsert = {})
{
    list.push_back({.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .groupToInsert = std::move(groupToInsert)});
    return list;
}

}  // namespace tam::toolkit
