// Module state, the file lookups with their messages, and the loaders.
#include "sound/sounds.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "sound/routing.hpp"

namespace tam::sound {
namespace {

// The tables build paths under the standard shared folders; the folders
// given to init take their place.
std::string relocate(std::string path, std::string_view standard, const std::string& given)
{
    // Only a leading match is swapped, and the standard prefix includes its slash, so the given
    // folder must end in one too: with "data/", "zSounds/x.mp3" becomes "data/x.mp3", while "data"
    // would give "datax.mp3".
    if (path.starts_with(standard) && given != standard) {
        path.replace(0, standard.size(), given);
    }
    return path;
}

}  // namespace

Sounds::Sounds(engine::Engine& engine) : engine_(&engine), audio_(&engine.audio()) {}

Sounds::~Sounds()
{
    // Unloads only the theme's holder. Other objects' words and sounds are not touched here.
    unloadObjSounds(holder_);
}

void Sounds::init(InitOptions options)
{
    // All three are replaced on each call, so a field left out goes back to its InitOptions
    // default and an earlier printer is dropped.
    cDir_ = std::move(options.cDir);
    navDir_ = std::move(options.navDir);
    mOut_ = std::move(options.mOut);
}

void Sounds::setLangDir(std::string dir)
{
    // Read only when a path is looked up: words already loaded keep their language until initWord
    // runs again.
    langDir_ = std::move(dir);
}

void Sounds::setSoundType(std::string_view mode)
{
    if (mode == "sound") {
        mode_ = SoundMode::sound;
    } else if (mode == "mute") {
        mode_ = SoundMode::mute;
    } else {
        mode_ = SoundMode::both;
    }
}

std::string_view Sounds::modeName(SoundMode mode)
{
    switch (mode) {
    case SoundMode::sound:
        return "sound";
    case SoundMode::mute:
        return "mute";
    case SoundMode::both:
        break;
    }
    return "both";
}

void Sounds::sceneChanged(std::string_view routingName, std::string_view sceneSoundDir, LevelType levelType)
{
    // Copied into strings of our own, so the caller's views need not outlive the call. An unknown
    // name is noticed only at the next lookup.
    routingName_ = routingName;
    sceneSoundDir_ = sceneSoundDir;
    levelType_ = levelType;
}

void Sounds::print(std::vector<std::string> items) const
{
    // Calling an empty std::function would throw, so without a printer messages are dropped.
    if (mOut_) {
        mOut_(items);
    }
}

std::optional<std::string> Sounds::wordFile(std::string_view key) const
{
    const Routing* routing = findRouting(routingName_);
    if (routing == nullptr || std::ranges::find(routing->words, key, &WordRow::key) == routing->words.end()) {
        print({"word:", "_" + std::string(key), " does not exist in table"});
        return std::nullopt;
    }
    // A copy, so that the scene's folder can be replaced without changing the shared table.
    Routing here = *routing;
    if (!sceneSoundDir_.empty()) {
        here.sceneSoundDir = sceneSoundDir_;
    }
    const auto path = fileDest(here, key, Kind::word, 0, langDir_);
    return path ? std::optional(relocate(*path, sound::cDir, cDir_)) : std::nullopt;
}

std::optional<std::string> Sounds::soundFile(std::string_view key, int n, bool inLangFolder) const
{
    // Comes before the routing lookup, so the main theme can load before any scene is set. n is
    // not checked on this path.
    if (const auto fixed = fixedSoundPath(key)) {
        return relocate(relocate(*fixed, sound::cDir, cDir_), sound::navDir, navDir_);
    }
    const Routing* routing = findRouting(routingName_);
    const SoundRow* row = nullptr;
    if (routing != nullptr) {
        const auto found = std::ranges::find(routing->sounds, key, &SoundRow::key);
        row = found == routing->sounds.end() ? nullptr : &*found;
    }
    if (row == nullptr) {
        print({"sound:", "_" + std::string(key), " does not exist in table"});
        return std::nullopt;
    }
    if (n < 1 || n > row->count()) {
        // Past the key's last sound there is no folder type to read.
        print({"Variable 'dt' in function fileDest is 'nil'. Should be 1 or 2. Sound not loaded!"});
        return std::nullopt;
    }
    Routing here = *routing;
    if (!sceneSoundDir_.empty()) {
        here.sceneSoundDir = sceneSoundDir_;
    }
    const auto path = fileDest(here, key, Kind::sound, n, langDir_, inLangFolder);
    return path ? std::optional(relocate(*path, sound::cDir, cDir_)) : std::nullopt;
}

void Sounds::initWord(Carrier obj, std::string_view key, WordOptions options)
{
    // Mode "both" loads words everywhere, "sound" only in a book, "mute" nowhere.
    const bool wordsOn = mode_ == SoundMode::both || (mode_ == SoundMode::sound && levelType_ == LevelType::book);
    if (!wordsOn) {
        return;
    }
    // Looked up before the object is tested, so an unknown key is reported even for a null object.
    const auto path = wordFile(key);
    ObjectSounds* o = obj.get();
    if (o == nullptr || !path) {
        return;
    }
    audio_->dispose(o->myWord);  // a word loaded again replaces the old one
    o->myWord = audio_->load(*path, engine::SoundKind::sound);
    // Falls back to began on every load, whereas an interval or volume left out keeps its earlier
    // value.
    o->wOnTouch = options.onTouch.value_or(TouchMoment::began);
    if (options.interval) {
        o->wInterval = options.interval;
    }
    if (options.volume) {
        o->wVolume = options.volume;
    }
    o->wordTime.reset();
    o->wChannel = {};
    o->wPlay = 0;
}

void Sounds::initSound(Carrier obj, std::string_view key, int n, SoundOptions options)
{
    // Nothing is loaded while muted, so leaving mute does not bring sounds back: initSound has to
    // be called again.
    if (mode_ == SoundMode::mute) {
        return;
    }
    const auto path = soundFile(key, n, options.soundInLangFolder);
    ObjectSounds* o = obj.get();
    // The test of n matters for the fixed names, which soundFile accepts with any number.
    if (o == nullptr || !path || n < 1) {
        return;
    }
    // Only the first load sets currSound; loading further numbers leaves the object's place in its
    // list alone.
    if (!o->hasSounds) {
        o->hasSounds = true;
        o->currSound = 1;
    }
    SoundSlot& slot = o->sounds[n];
    audio_->dispose(slot.sound);  // a sound loaded again replaces the old one
    slot.sound = audio_->load(*path, options.stream ? engine::SoundKind::stream : engine::SoundKind::sound);
    slot.channel = {};
    slot.play = 0;
    slot.onTouch = options.onTouch.value_or(TouchMoment::placed);
    slot.waitWordToEnd = options.waitWordToEnd.value_or(true);
    // Options not given keep what this number held before.
    if (options.interval) {
        slot.interval = options.interval;
    }
    // A slot loaded with loops -1 and loaded again without loops still repeats until stopped; pass
    // 0 to end that.
    if (options.loops) {
        slot.loops = *options.loops;
    }
    if (options.volume) {
        slot.volume = options.volume;
    }
    if (options.duration) {
        slot.duration = options.duration;
    }
    if (options.unloadOnComplete) {
        slot.unloadOnComplete = *options.unloadOnComplete;
    }
    if (options.seek) {
        slot.seek = options.seek;
    }
    if (options.fadeIn) {
        slot.fadeIn = options.fadeIn;
    }
}

bool Sounds::wordPlaying(const ObjectSounds& obj) const
{
    return audio_->isActive(obj.wChannel);
}

bool Sounds::soundPlaying(const ObjectSounds& obj, int n) const
{
    const SoundSlot* slot = obj.loaded(n);
    return slot != nullptr && audio_->isActive(slot->channel);
}

double Sounds::wholeSeconds() const
{
    // Frame times are not exact in binary; a frame on the second counts as it.
    return std::floor(engine_->now() / 1000.0 + engine::timeEpsilon);
}

std::function<void(bool)> Sounds::guarded(std::function<void()> callback)
{
    // The weak pointer expires when the module, sole owner of alive_, is destroyed. Capturing the
    // shared pointer instead would keep the flag alive and defeat the test. The callback runs
    // whether or not the play completed.
    return [alive = std::weak_ptr<bool>(alive_), callback = std::move(callback)](bool /*completed*/) {
        if (!alive.expired()) {
            callback();
        }
    };
}

}  // namespace tam::sound
