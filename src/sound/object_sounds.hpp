#pragma once
// The word and sounds an object carries: what is loaded, when the drag
// handler plays each (its touch moment), and the state of each play. The
// sound manager fills and plays them; the object's owner keeps them, always
// through an ObjectSoundsPtr, so that end-of-play callbacks and clone links
// can refer to it weakly.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "engine/audio.hpp"

namespace tam::sound {

// When the drag handler plays a word or sound. The numbers are the ones
// levels pass and compare.
enum class TouchMoment : int {
    never = 0,   // the scene plays it itself
    began = 1,   // the touch began on the object
    moved = 2,   // every move while it is held
    placed = 3,  // released in one of its valid regions
};

struct SoundSlot {
    engine::SoundRef sound;
    TouchMoment onTouch = TouchMoment::placed;
    std::optional<double> interval;   // s; unset: none
    int loops = 0;                    // extra plays; -1 until stopped
    std::optional<double> soundTime;  // whole s of the clock at the last request that passed
    engine::Channel channel;          // while it plays or is paused
    std::optional<float> volume;      // unset: 1
    std::optional<double> duration;   // s of fade-out from its start
    bool waitWordToEnd = true;
    bool unloadOnComplete = false;
    std::optional<double> seek;    // ms into the file
    std::optional<double> fadeIn;  // ms
    std::uint64_t play = 0;        // which play the channel is; 0: none
};

struct ObjectSounds : std::enable_shared_from_this<ObjectSounds> {
    // The word.
    engine::SoundRef myWord;
    TouchMoment wOnTouch = TouchMoment::began;
    std::optional<double> wInterval;  // s; unset: 4, 0: none
    std::optional<float> wVolume;     // kept for callers; words play at full volume
    std::optional<double> wordTime;   // whole s of the clock at the last accepted request
    engine::Channel wChannel;
    std::uint64_t wPlay = 0;  // which play wChannel is; 0: none

    // The sounds by number from 1, gaps allowed; empty until the first one.
    std::map<int, SoundSlot> sounds;
    bool hasSounds = false;  // the first initSound made the arrays
    int currSound = 0;       // the sound of a request that names none; 0: none
    int soundPending = 0;    // a sound waiting for the word to end

    // Another object whose word and sounds this one plays instead.
    std::weak_ptr<ObjectSounds> cloneSound;

    // Sound n when it is loaded, else null.
    [[nodiscard]] SoundSlot* loaded(int n)
    {
        const auto it = sounds.find(n);
        return it != sounds.end() && it->second.sound ? &it->second : nullptr;
    }
    [[nodiscard]] const SoundSlot* loaded(int n) const
    {
        const auto it = sounds.find(n);
        return it != sounds.end() && it->second.sound ? &it->second : nullptr;
    }
    // A link was set, whether or not its object still lives.
    [[nodiscard]] bool hasClone() const
    {
        const std::weak_ptr<ObjectSounds> none;
        return cloneSound.owner_before(none) || none.owner_before(cloneSound);
    }
};

using ObjectSoundsPtr = std::shared_ptr<ObjectSounds>;

}  // namespace tam::sound
