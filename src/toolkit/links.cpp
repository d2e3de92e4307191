// Where the drag, the help circle and the clean-up reach the transition
// slots and the sound manager: one place each, so either can change alone.

#include "sound/sounds.hpp"
#include "toolkit/common.hpp"

namespace tam::toolkit {

namespace {

// Milliseconds for one leg. Both loops of the pulse share it, so the swelling and the fading
// change direction at the same pace and a full there-and-back takes 1000 ms.
constexpr double pulseLegMs = 500;

}  // namespace

TouchSound touchSoundKind(const sound::ObjectSounds& sounds, sound::TouchMoment moment)
{
    // The sound counts only when hasSounds is set and currSound names an entry of the map; the
    // find result is tested before it is dereferenced, so an unknown currSound simply means no
    // sound.
    const bool word = sounds.wOnTouch == moment;
    const auto it = sounds.sounds.find(sounds.currSound);
    const bool sound = sounds.hasSounds && it != sounds.sounds.end() && it->second.onTouch == moment;
    if (word && sound) {
        return TouchSound::both;
    }
    if (word) {
        return TouchSound::word;
    }
    return sound ? TouchSound::sound : TouchSound::none;
}

void Common::cancelSlots(engine::Object& obj)
{
    cancelAllTrans(obj);
}

void Common::cancelSlot(engine::Object& obj, int index)
{
    cancelTrans(obj, index);
}

void Common::dropSlots(engine::Object& obj)
{
    // Only an object with slots has any to cancel.
    if (anim_.transitions.hasTransitions(&obj)) {
        // The tweens are cancelled first, while the slots that lead to them still exist.
        cancelAllTrans(obj);
        anim_.transitions.dropTransitions(&obj);
    }
}

void Common::playTouchSounds(SceneObject& fields, sound::TouchMoment moment)
{
    sound::ObjectSoundsPtr sounds = fields.sounds;
    if (sounds) {
        // A clone that is still alive replaces the object's own set, both for choosing the kind
        // and for playing. Once the clone is gone, lock gives null and the own set stays.
        if (auto clone = sounds->cloneSound.lock()) {
            sounds = clone;
        }
    }
    if (!sounds) {
        return;
    }
    switch (touchSoundKind(*sounds, moment)) {
    case TouchSound::both:
        sounds_->playSounds(sounds, sound::SoundKind::both);
        break;
    case TouchSound::word:
        sounds_->playSounds(sounds, sound::SoundKind::word);
        break;
    case TouchSound::sound:
        sounds_->playSounds(sounds, sound::SoundKind::sound);
        break;
    case TouchSound::none:
        break;
    }
}

void Common::unloadSounds(SceneObject& fields)
{
    if (fields.sounds) {
        sounds_->unloadObjSounds(fields.sounds);
    }
}

void HelpCircle::pulse()
{
    if (engine::Object* obj = obj_.get()) {
        // Separate slots, 1 and 2, let both loops run on the one object at once.
        common_->scaleLoop({.obj = obj, .v1 = 1, .v2 = 1.5, .dur = pulseLegMs, .transIndex = 1});
        common_->alphaLoop({.obj = obj, .v1 = 0.5, .v2 = 1, .dur = pulseLegMs, .transIndex = 2});
    }
}

}  // namespace tam::toolkit
