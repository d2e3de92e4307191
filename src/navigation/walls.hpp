#pragma once
// The screen-edge walls that keep every level's falling pieces in view, and
// single walls that a level builds for itself.

#include <memory>
#include <optional>

#include "engine/engine.hpp"

namespace tam::toolkit {
class Common;
}

namespace tam::navigation {

// The walls' filter: category 1, meeting every category. Ordinary pieces
// use {2, 1}, so they meet the walls and not each other.
inline constexpr engine::CollisionFilter wallFilter{.categoryBits = 1, .maskBits = 0xFFFF};
inline constexpr float wallThickness = 500;

struct WallOptions {
    float offset = 0;  // along the wall's axis, positive right or down
    engine::CollisionFilter filter = wallFilter;
    float friction = 0.5F;
    float bounce = 0.3F;
    bool sensor = false;
    bool visible = false;
    std::optional<float> width;  // top and bottom walls; unset: the visible width
};

// The four static walls just outside the visible screen, in one group
// named "borders"; not inserted.
std::shared_ptr<engine::Group> buildScreenBorders(toolkit::Common& common);

// One wall each, not inserted: the caller puts it in its scene.
std::shared_ptr<engine::Image> borderLeftCustom(toolkit::Common& common, const WallOptions& options = {});
std::shared_ptr<engine::Image> borderRightCustom(toolkit::Common& common, const WallOptions& options = {});
std::shared_ptr<engine::Image> borderTopCustom(toolkit::Common& common, const WallOptions& options = {});
std::shared_ptr<engine::Image> borderBotCustom(toolkit::Common& common, const WallOptions& options = {});

}  // namespace tam::navigation
