// The controls of a playing sound, clone links, unloading, and the main
// theme that the module plays on a holder of its own.
#include <utility>

#include "sound/sounds.hpp"

namespace tam::sound {

void Sounds::setVolume(Carrier obj, int n, float volume)
{
    ObjectSounds* o = target(obj);
    if (SoundSlot* slot = o != nullptr ? o->loaded(n) : nullptr; slot != nullptr) {
        audio_->setVolume(slot->channel, volume);
    }
}

void Sounds::fadeOutSound(Carrier obj, int n, double seconds)
{
    ObjectSounds* o = target(obj);
    SoundSlot* slot = o != nullptr ? o->loaded(n) : nullptr;
    if (slot == nullptr) {
        return;
    }
    if (audio_->isPaused(slot->channel)) {
        audio_->stop(slot->channel);  // a paused fade would never move
    } else {
        audio_->fadeOut(slot->channel, seconds * 1000);
    }
}

void Sounds::pauseSound(Carrier obj, int n)
{
    ObjectSounds* o = target(obj);
    if (SoundSlot* slot = o != nullptr ? o->loaded(n) : nullptr; slot != nullptr) {
        audio_->pause(slot->channel);
    }
}

void Sounds::resumeSound(Carrier obj, int n)
{
    ObjectSounds* o = target(obj);
    SoundSlot* slot = o != nullptr ? o->loaded(n) : nullptr;
    if (slot != nullptr && audio_->isPaused(slot->channel)) {
        audio_->resume(slot->channel);
        return;
    }
    playSounds(obj, SoundKind::sound, n);
}

void Sounds::stopSound(Carrier obj, int n, std::optional<double> delaySeconds)
{
    ObjectSounds* o = target(obj);
    SoundSlot* slot = o != nullptr ? o->loaded(n) : nullptr;
    if (slot == nullptr) {
        return;
    }
    // The channel handle is this play's own: a late stop never reaches the
    // channel's next user.
    if (delaySeconds) {
        audio_->stopAfter(slot->channel, *delaySeconds * 1000);
    } else {
        audio_->stop(slot->channel);
    }
}

void Sounds::cloneSound(Carrier obj, Carrier source)
{
    if (ObjectSounds* o = obj.get()) {
        o->cloneSound = source.get() != nullptr ? source.get()->weak_from_this() : std::weak_ptr<ObjectSounds>{};
    }
}

void Sounds::unloadObjSounds(Carrier obj)
{
    ObjectSounds* o = obj.get();
    if (o == nullptr) {
        return;
    }
    if (o->hasClone()) {
        o->cloneSound.reset();  // the source keeps its own
        return;
    }
    if (o->myWord) {
        audio_->stop(o->wChannel);
        audio_->dispose(o->myWord);
        o->myWord = {};
        o->wOnTouch = TouchMoment::began;
        o->wInterval.reset();
        o->wVolume.reset();
        o->wordTime.reset();
        o->wChannel = {};
        o->wPlay = 0;
    }
    if (o->hasSounds) {
        // Moved out first: a stop may not run a callback now, but nothing
        // here should see a half-cleared table either.
        auto sounds = std::exchange(o->sounds, {});
        for (auto& [n, slot] : sounds) {
            audio_->stop(slot.channel);
            audio_->dispose(slot.sound);
        }
        o->hasSounds = false;
        o->currSound = 0;
        o->soundPending = 0;
    }
}

void Sounds::playMainTheme()
{
    if (mode_ == SoundMode::mute) {
        return;
    }
    const SoundSlot* theme = holder_->loaded(1);
    if (theme == nullptr) {
        initSound(
            holder_, "mainTheme", 1,
            {.loops = -1, .volume = themeVolume, .unloadOnComplete = true, .fadeIn = themeFadeMs, .stream = true});
        playSounds(holder_, SoundKind::sound, 1);
    } else if (audio_->isActive(theme->channel)) {
        // Below the threshold only while it fades: play it again once the fade ends.
        if (audio_->volume(theme->channel) < themeReplayBelow) {
            playAgainWhenComplete_ = true;
        }
    } else {
        playSounds(holder_, SoundKind::sound, 1);
    }
}

void Sounds::fadeOutMainSound(bool unload)
{
    SoundSlot* theme = holder_->loaded(1);
    if (theme == nullptr) {
        return;
    }
    theme->unloadOnComplete = unload;
    // A fade asked for now means silence, whatever an earlier request marked.
    playAgainWhenComplete_ = false;
    fadeOutSound(holder_, 1, themeFadeMs / 1000);
}

}  // namespace tam::sound
