// Playing: the request by mode and scene type, the word with its interval,
// a sound with its interval and wait for the word, and the ends of plays.
#include <utility>

#include "sound/sounds.hpp"

namespace tam::sound {

ObjectSounds* Sounds::target(Carrier obj) const
{
    ObjectSounds* o = obj.get();
    if (o == nullptr || !o->hasClone()) {
        return o;
    }
    // A clone whose source is gone plays nothing; one step only is followed.
    return o->cloneSound.lock().get();
}

void Sounds::playSounds(Carrier obj, SoundKind kind, std::optional<int> n, std::optional<int> chance)
{
    ObjectSounds* o = target(obj);
    if (o == nullptr) {
        return;
    }
    if (chance) {
        const int c = *chance < 1 || *chance > 9 ? 5 : *chance;
        if (c < engine_->random().between(1, 10)) {
            return;
        }
    }
    const int number = n.value_or(o->currSound);
    o->soundPending = 0;
    if (levelType_ == LevelType::book) {
        playWord(*o, SoundKind::both, number);
        return;
    }
    if (mode_ == SoundMode::both) {
        if (kind == SoundKind::sound) {
            playSound(*o, number);
        } else {
            playWord(*o, kind, number);
        }
    } else if (mode_ == SoundMode::sound && kind != SoundKind::word) {
        playSound(*o, number);
    }
}

void Sounds::playWord(ObjectSounds& obj, SoundKind kind, int n)
{
    if (mode_ == SoundMode::mute) {
        return;
    }
    if (!obj.myWord) {
        if (kind == SoundKind::both) {
            playSound(obj, n);
        }
        return;
    }
    const double now = wholeSeconds();
    const double interval = obj.wInterval.value_or(defaultWordInterval);
    const bool accepted = !obj.wordTime || now >= *obj.wordTime + interval;
    if (!accepted) {
        if (kind == SoundKind::both) {
            playSound(obj, n);
        }
        return;
    }
    obj.wordTime = now;  // stamped even when the word is still playing
    if (wordPlaying(obj)) {
        return;
    }
    const std::uint64_t play = ++lastPlay_;
    obj.wPlay = play;
    obj.wChannel = audio_->play(obj.myWord,
                                {.volume = 1, .onComplete = guarded([this, weak = obj.weak_from_this(), play, kind, n] {
                                                  wordEnded(weak, play, kind, n);
                                              })});
}

void Sounds::playSound(ObjectSounds& obj, int n)
{
    if (mode_ == SoundMode::mute || !obj.hasSounds || n < 1) {
        return;
    }
    SoundSlot* slot = obj.loaded(n);
    if (slot == nullptr) {
        return;
    }
    if (slot->interval) {
        const double now = wholeSeconds();
        if (slot->soundTime && now < *slot->soundTime + *slot->interval) {
            return;
        }
        slot->soundTime = now;
    }
    if (audio_->isActive(slot->channel)) {
        return;  // never restarted or doubled
    }
    if (slot->waitWordToEnd && wordPlaying(obj)) {
        obj.soundPending = n;
        return;
    }
    if (slot->seek) {
        audio_->seek(slot->sound, *slot->seek);
    }
    const std::uint64_t play = ++lastPlay_;
    slot->play = play;
    slot->channel = audio_->play(
        slot->sound,
        {.loops = slot->loops,
         .fadeIn = slot->fadeIn.value_or(0),
         .volume = slot->volume.value_or(1),
         .onComplete = guarded([this, weak = obj.weak_from_this(), n, play] { soundEnded(weak, n, play); })});
    if (slot->duration) {
        audio_->fadeOut(slot->channel, *slot->duration * 1000);
    }
}

void Sounds::wordEnded(const std::weak_ptr<ObjectSounds>& weak, std::uint64_t play, SoundKind kind, int n)
{
    const ObjectSoundsPtr obj = weak.lock();
    if (!obj || obj->wPlay != play) {
        return;  // unloaded or loaded anew since
    }
    obj->wChannel = {};
    obj->wPlay = 0;
    if (kind == SoundKind::both) {
        playSound(*obj, n);
    } else if (obj->soundPending > 0) {
        playSound(*obj, std::exchange(obj->soundPending, 0));
    }
}

void Sounds::soundEnded(const std::weak_ptr<ObjectSounds>& weak, int n, std::uint64_t play)
{
    const ObjectSoundsPtr obj = weak.lock();
    SoundSlot* slot = obj ? obj->loaded(n) : nullptr;
    if (slot == nullptr || slot->play != play) {
        return;  // no longer this play's record
    }
    // The channel's volume needs no reset: each play sets its own.
    const bool isTheme = obj == holder_;
    const bool replay = isTheme && std::exchange(playAgainWhenComplete_, false);
    if (slot->unloadOnComplete) {
        unloadObjSounds(*obj);
        if (replay) {
            playMainTheme();  // asked for again during a fade that frees it: load it anew
        }
        return;
    }
    slot->channel = {};
    slot->play = 0;
    if (replay) {
        playSounds(holder_, SoundKind::sound, 1);
    }
}

}  // namespace tam::sound
