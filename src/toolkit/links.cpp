// Where the drag, the help circle and the clean-up reach the transition
// slots and the sound manager: one place each, so either can change alone.

#include <cmath>

#include "sound/sounds.hpp"
#include "toolkit/common.hpp"

namespace tam::toolkit {

namespace {

constexpr double pulseLegMs = 500;

// One leg of an endless pulse between two ends, towards the farther one;
// each leg starts the next until the circle's tweens are cancelled.
void pulseLeg(engine::Engine& engine, engine::Object& obj, bool scale)
{
    const float lo = scale ? 1.0F : 0.5F;
    const float hi = scale ? 1.5F : 1.0F;
    const float now = scale ? obj.xScale : obj.alpha;
    const float to = std::abs(now - lo) > std::abs(now - hi) ? lo : hi;
    engine::TweenParams params{.time = pulseLegMs};
    if (scale) {
        params.xScale = to;
        params.yScale = to;
    } else {
        params.alpha = to;
    }
    params.onComplete = [&engine, scale](engine::Object& o) { pulseLeg(engine, o, scale); };
    engine.tweens().to(obj, params);
}

}  // namespace

TouchSound touchSoundKind(const sound::ObjectSounds& sounds, sound::TouchMoment moment)
{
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
    engine_->tweens().cancelAll(obj);
}

void Common::cancelSlot(engine::Object& /*obj*/, int /*index*/)
{
    // Objects keep no numbered slots of their own yet.
}

void Common::playTouchSounds(SceneObject& fields, sound::TouchMoment moment)
{
    sound::ObjectSoundsPtr sounds = fields.sounds;
    if (sounds) {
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
        pulseLeg(common_->engine(), *obj, true);
        pulseLeg(common_->engine(), *obj, false);
    }
}

}  // namespace tam::toolkit
