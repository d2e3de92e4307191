#include "platform/audio_choice.hpp"

namespace tam::platform {

std::unique_ptr<engine::AudioDevice> makeAudioDevice()
{
    // The OpenAL device slots in here; until then every sound is silent.
    return std::make_unique<engine::SilentAudioDevice>();
}

}  // namespace tam::platform
