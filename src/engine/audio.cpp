/*
 * Plays sounds on a fixed number of channels through an AudioDevice and keeps its own record of
 * what each channel does. load() shares one device sound among all loads of the same path and kind
 * and gives each load its own slot; play() turns a slot into a voice on a channel. Callers hold
 * only numbered handles with a generation, and slotOf() and live() check them, so a call with an
 * outdated handle does nothing. Volumes, fades and stop times are noted on the voice, while
 * starting, seeking and pausing go to the device at once.
 */
#include "engine/audio.hpp"

#include <algorithm>
#include <cmath>

#include "engine/sound_measure.hpp"

namespace tam::engine {

namespace {

// Enough to read back a long session of plays in a test, small in an app.
constexpr std::size_t historyLimit = 4096;

float clamp01(float v)
{
    return std::clamp(v, 0.0F, 1.0F);
}

}  // namespace

// Only measures the file, to learn its length. A file that cannot be measured or has no frames
// gives an empty DeviceSound.
DeviceSound SilentAudioDevice::load(const std::filesystem::path& file, SoundKind /*kind*/)
{
    const auto format = measureSoundFile(file);
    if (!format || format->frames <= 0) {
        return {};
    }
    return {.id = nextId_++, .durationMs = format->durationMs()};
}

// A straight line between the two levels: from 1 to 0 over 200 ms, 50 ms in, gives 0.75. A length
// of zero gives the target at once, which also avoids dividing by zero.
float Audio::Fade::value() const
{
    if (length <= 0 || done >= length) {
        return to;
    }
    return from + (to - from) * static_cast<float>(done / length);
}

// Keeps pointers to the device, clock and log, so all three must outlive this object.
Audio::Audio(AudioDevice& device, const Clock& clock, AssetLog& log, std::filesystem::path root)
    : device_(&device), clock_(&clock), log_(&log), root_(std::move(root)), lastStep_(clock.now())
{
}

Audio::~Audio()
{
    // Voices are stopped before the files are unloaded, so the device is not left playing a sound
    // that is gone.
    for (int i = 0; i < channelCount; ++i) {
        if (voices_.at(i).busy) {
            device_->stopVoice(i);
        }
    }
    for (const File& f : files_) {
        if (f.users > 0) {
            device_->unload(f.device);
        }
    }
}

// --- sounds ----------------------------------------------------------------

SoundRef Audio::load(const std::string& path, SoundKind kind)
{
    // Entries with no users are vacant and must not match. One path loaded as two kinds makes two
    // entries.
    auto file = std::find_if(files_.begin(), files_.end(),
                             [&](const File& f) { return f.users > 0 && f.kind == kind && f.path == path; });
    if (file == files_.end()) {
        const auto full = root_ / path;
        const DeviceSound loaded = device_->load(full, kind);
        if (loaded.id == 0 || loaded.durationMs <= 0) {
            // With an error code, exists() reports a failure instead of throwing in the middle of
            // error handling.
            std::error_code ec;
            log_->report(full.string(), std::filesystem::exists(full, ec) ? "unreadable sound" : "missing sound");
            return {};
        }
        // Vacant entries are refilled and not erased, because slots refer to files by index and
        // erasing would shift the others.
        file = std::find_if(files_.begin(), files_.end(), [](const File& f) { return f.users == 0; });
        if (file == files_.end()) {
            file = files_.insert(files_.end(), File{});
        }
        *file = {.path = path, .kind = kind, .device = loaded.id, .duration = loaded.durationMs, .users = 0};
    }
    // Counts slots, not plays: loading one file twice gives two users, two slots and one device
    // sound.
    ++file->users;
    auto slot = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.file < 0; });
    if (slot == slots_.end()) {
        slot = slots_.insert(slots_.end(), Slot{});
    }
    slot->file = static_cast<int>(file - files_.begin());
    slot->nextSeek = 0;
    // Slot numbers in handles start at 1, so 0 is left for no sound; slotOf() takes the 1 off
    // again.
    return {.slot = static_cast<std::uint32_t>(slot - slots_.begin()) + 1, .generation = slot->generation};
}

const Audio::Slot* Audio::slotOf(SoundRef sound) const
{
    if (!sound || sound.slot > slots_.size()) {
        return nullptr;
    }
    const Slot& s = slots_[sound.slot - 1];
    // A slot may have been freed and filled again since the handle was made; the generation tells
    // the two uses apart.
    return s.file >= 0 && s.generation == sound.generation ? &s : nullptr;
}

void Audio::dispose(SoundRef sound)
{
    const Slot* s = slotOf(sound);
    if (s == nullptr) {
        return;
    }
    // Channels playing this slot are ended first, while the file is still loaded. Another slot of
    // the same file plays on.
    for (int i = 0; i < channelCount; ++i) {
        if (voices_.at(i).busy && voices_.at(i).slot == sound.slot) {
            finish(i, false);
        }
    }
    Slot& slot = slots_[sound.slot - 1];
    File& file = files_.at(slot.file);
    // With two users the first dispose leaves 1 and keeps the file; the second reaches 0 and
    // unloads it.
    if (--file.users == 0) {
        device_->unload(file.device);
        file = {};
    }
    slot.file = -1;
    // Makes all handles to this use of the slot invalid before load() can give it out again.
    ++slot.generation;
}

double Audio::duration(SoundRef sound) const
{
    const Slot* s = slotOf(sound);
    return s != nullptr ? files_.at(s->file).duration : 0;
}

// Moves nothing that is playing. The position is kept for the next play() of this sound, which
// limits it to the file's length and then sets it back to 0.
void Audio::seek(SoundRef sound, double ms)
{
    if (slotOf(sound) != nullptr) {
        slots_[sound.slot - 1].nextSeek = std::max(0.0, ms);
    }
}

std::size_t Audio::loadedFiles() const
{
    return static_cast<std::size_t>(
        std::count_if(files_.begin(), files_.end(), [](const File& f) { return f.users > 0; }));
}

// --- channels --------------------------------------------------------------

Audio::Voice* Audio::live(Channel channel)
{
    return const_cast<Voice*>(std::as_const(*this).live(channel));  // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

// Finds the voice only while the sound that the handle was given for holds the channel; a
// successor on the same channel has another generation. A paused voice still counts as live.
const Audio::Voice* Audio::live(Channel channel) const
{
    if (channel.number < 1 || channel.number > channelCount) {
        return nullptr;
    }
    const Voice& v = voices_.at(channel.number - 1);
    return v.busy && v.generation == channel.generation ? &v : nullptr;
}

// Looks past the reserved channels at the low end: with 2 reserved the first candidate is channel
// 3. Returns 0 if all others are busy.
int Audio::findFreeChannel() const
{
    for (int i = reserved_; i < channelCount; ++i) {
        if (!voices_.at(i).busy) {
            return i + 1;
        }
    }
    return 0;
}

// Only the automatic choice respects this; play() with an explicit number can still use a reserved
// channel.
void Audio::reserveChannels(int n)
{
    reserved_ = std::clamp(n, 0, channelCount);
}

Channel Audio::play(SoundRef sound, PlayParams params)
{
    const Slot* s = slotOf(sound);
    if (s == nullptr) {
        later(std::move(params.onComplete), true);  // nothing to play is played at once
        return {};
    }
    const int number = params.channel == 0 ? findFreeChannel() : params.channel;
    // Also catches the 0 that findFreeChannel() returns when nothing is free. The completion goes
    // out with false here, unlike the true for a missing sound above.
    if (number < 1 || number > channelCount) {
        later(std::move(params.onComplete), false);
        return {};
    }
    const int index = number - 1;
    // Only an explicitly chosen channel can be busy here; its present sound is ended to make room.
    if (voices_.at(index).busy) {
        finish(index, false);
    }
    const File& file = files_.at(s->file);
    Voice& v = voices_.at(index);
    v.busy = true;
    v.paused = false;
    v.slot = sound.slot;
    v.duration = file.duration;
    v.pos = std::clamp(s->nextSeek, 0.0, file.duration);
    v.pass = 0;
    // Loops are repeats after the first pass, so 2 means 3 plays below. Any negative count becomes
    // -1, so that endless play reaches the device as exactly 0 plays.
    v.loops = params.loops < 0 ? -1 : params.loops;
    v.played = 0;
    // Infinity stands for no limit, so comparing times needs no special case.
    v.limit = params.duration > 0 ? params.duration : std::numeric_limits<double>::infinity();
    v.stopAt = std::numeric_limits<double>::infinity();
    v.volume = clamp01(params.volume);
    v.fade.reset();
    v.fadeOut.reset();
    v.fadeOutLevel = 1;
    // Has to follow the volume's assignment, which becomes the fade's target. The voice then
    // starts at gain 0, so no moment of full volume is heard.
    if (params.fadeIn > 0) {
        v.fade = Fade{.from = 0, .to = v.volume, .length = params.fadeIn, .since = clock_->now()};
        v.volume = 0;
    }
    v.sentGain = v.volume;
    v.since = clock_->now();
    v.onComplete = std::move(params.onComplete);
    slots_[sound.slot - 1].nextSeek = 0;

    device_->startVoice(index, {.sound = file.device, .fromMs = v.pos, .plays = v.loops + 1, .gain = v.volume});
    history_.push_back({.path = file.path, .channel = number, .startTime = clock_->now(), .loops = v.loops});
    // Trimmed after the push, so the newest entry is still there for the signal below.
    if (history_.size() > historyLimit) {
        history_.pop_front();
    }
    played.emit(history_.back());
    return {.number = number, .generation = v.generation};
}

void Audio::stop(Channel channel)
{
    if (live(channel) != nullptr) {
        finish(channel.number - 1, false);
    }
}

void Audio::stopAll()
{
    for (int i = 0; i < channelCount; ++i) {
        if (voices_.at(i).busy) {
            finish(i, false);
        }
    }
}

void Audio::stopAfter(Channel channel, double ms)
{
    if (Voice* v = live(channel)) {
        // The earliest request wins: 500 ms asked at time 1000 sets 1500, and a later call can
        // bring that forward but not put it off. Negative delays count as 0.
        v->stopAt = std::min(v->stopAt, clock_->now() + std::max(0.0, ms));
    }
}

void Audio::fadeOut(Channel channel, double ms)
{
    if (Voice* v = live(channel)) {
        if (ms <= 0) {
            finish(channel.number - 1, false);
            return;
        }
        // Starts from the level reached so far, so a second call during a fade-out does not make
        // the sound jump back up.
        v->fadeOut = Fade{.from = v->fadeOutLevel, .to = 0, .length = ms, .since = clock_->now()};
    }
}

void Audio::fade(Channel channel, double ms, float toVolume)
{
    if (Voice* v = live(channel)) {
        // Starts from the present volume, even halfway through another fade, which it replaces.
        // With 0 ms the next line sets the target volume immediately.
        v->fade = Fade{.from = v->volume, .to = clamp01(toVolume), .length = std::max(0.0, ms), .since = clock_->now()};
        v->volume = v->fade->value();
    }
}

void Audio::setVolume(Channel channel, float volume)
{
    if (Voice* v = live(channel)) {
        // A fade still running would overwrite the new volume. A fade-out is left alone and goes
        // on lowering the result.
        v->fade.reset();
        v->volume = clamp01(volume);
    }
}

float Audio::volume(Channel channel) const
{
    const Voice* v = live(channel);
    // The two levels multiply: volume 0.8 halfway through a fade-out reads 0.4. The master volume
    // is not included.
    return v != nullptr ? v->volume * v->fadeOutLevel : 0;
}

void Audio::seek(Channel channel, double ms)
{
    if (Voice* v = live(channel)) {
        v->pos = std::clamp(ms, 0.0, v->duration);
        // Time already passed belongs to the old position, so counting starts afresh from here.
        v->since = clock_->now();
        device_->seekVoice(channel.number - 1, v->pos);
    }
}

void Audio::pause(Channel channel)
{
    // Acts only on a change of state, so repeated calls do not reach the device twice.
    if (Voice* v = live(channel); v != nullptr && !v->paused) {
        v->paused = true;
        device_->pauseVoice(channel.number - 1);
    }
}

void Audio::resume(Channel channel)
{
    if (Voice* v = live(channel); v != nullptr && v->paused) {
        v->paused = false;
        device_->resumeVoice(channel.number - 1);
    }
}

bool Audio::isActive(Channel channel) const
{
    return live(channel) != nullptr;
}

bool Audio::isPlaying(Channel channel) const
{
    const Voice* v = live(channel);
    return v != nullptr && !v->paused;
}

bool Audio::isPaused(Channel channel) const
{
    const Voice* v = live(channel);
    return v != nullptr && v->paused;
}

double Audio::position(Channel channel) const
{
    const Voice* v = live(channel);
    return v != nullptr ? v->pos : 0;
}

void Audio::setMasterVolume(float volume)
{
    master_ = clamp01(volume);
    // Applied by the device over all voices, so their own volumes and fades stay as they are.
    device_->setMasterGain(master_);
}

}  // namespace tam::engine
