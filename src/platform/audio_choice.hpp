#pragma once
// The sound device the app plays through.

#include <memory>

#include "engine/audio.hpp"

namespace tam::platform {

// The real device where one opens; otherwise sounds run silently for their
// real length.
std::unique_ptr<engine::AudioDevice> makeAudioDevice();

}  // namespace tam::platform
