#pragma once
// The crab that walks sideways on the beach and on the sea bottom: one sheet
// of three frames, shared by every level that has it.

#include <memory>

#include "toolkit/common.hpp"

namespace tam::levels {

// Its walk is the sequence "crab", paused at its first frame until played.
std::shared_ptr<engine::Sprite> walkingCrab(toolkit::Common& common, float scale = 1);

}  // namespace tam::levels
