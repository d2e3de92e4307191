#pragma once
// The sound manager `sounds`: loads words and sounds onto objects by key
// through the routing of the scene in view, plays them by the sound mode and
// the scene's type, and keeps the app's main theme. One object for the app's
// life, owned by the app and passed by reference; it must not outlive the
// engine it was made with.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "sound/object_sounds.hpp"

namespace tam::sound {

// What a request asks for.
enum class SoundKind : std::uint8_t { both, word, sound };
// Chosen on the parents' page: words and sounds, sounds only, or nothing.
enum class SoundMode : std::uint8_t { both, sound, mute };
enum class LevelType : std::uint8_t { level, book, navig };

// The object a call acts on, given as a reference, a pointer or the shared
// pointer an owner keeps; a null one makes every call do nothing.
class Carrier {
public:
    Carrier(ObjectSounds& obj) : obj_(&obj) {}                // NOLINT(google-explicit-constructor)
    Carrier(ObjectSounds* obj) : obj_(obj) {}                 // NOLINT(google-explicit-constructor)
    Carrier(const ObjectSoundsPtr& obj) : obj_(obj.get()) {}  // NOLINT(google-explicit-constructor)
    [[nodiscard]] ObjectSounds* get() const { return obj_; }

private:
    ObjectSounds* obj_;
};

// The debug printer: receives each message as its list of items.
using Printer = std::function<void(const std::vector<std::string>& items)>;

struct InitOptions {
    std::string cDir = "zSounds/";
    std::string navDir = "navigation/mySounds/";
    Printer mOut;
};

struct WordOptions {
    std::optional<TouchMoment> onTouch;  // unset: began
    std::optional<double> interval;      // s; unset: 4, 0: none
    std::optional<float> volume;
};

struct SoundOptions {
    std::optional<TouchMoment> onTouch;  // unset: placed
    std::optional<double> interval;      // s
    std::optional<int> loops;            // extra plays; -1 until stopped
    std::optional<float> volume;
    std::optional<double> duration;  // s of fade-out from each start
    std::optional<bool> waitWordToEnd;
    std::optional<bool> unloadOnComplete;
    std::optional<double> seek;    // ms
    std::optional<double> fadeIn;  // ms
    bool stream = false;
    bool soundInLangFolder = false;
};

class Sounds {
public:
    static constexpr double defaultWordInterval = 4;  // s
    static constexpr double themeFadeMs = 700;
    static constexpr float themeVolume = 0.8F;
    static constexpr float themeReplayBelow = themeVolume - 0.05F;

    explicit Sounds(engine::Engine& engine);
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;
    Sounds(Sounds&&) = delete;
    Sounds& operator=(Sounds&&) = delete;
    ~Sounds();

    // --- module state ----------------------------------------------------
    void init(InitOptions options);
    void setLangDir(std::string dir);
    [[nodiscard]] const std::string& langDir() const { return langDir_; }
    void setSoundType(SoundMode mode) { mode_ = mode; }
    // Any text but "sound" and "mute" gives "both".
    void setSoundType(std::string_view mode);
    [[nodiscard]] SoundMode getSoundType() const { return mode_; }
    [[nodiscard]] static std::string_view modeName(SoundMode mode);
    // Before every scene change: the routing of the scene being entered.
    void sceneChanged(std::string_view routingName, std::string_view sceneSoundDir, LevelType levelType);
    [[nodiscard]] const std::string& routingName() const { return routingName_; }
    [[nodiscard]] LevelType levelType() const { return levelType_; }

    // --- an object's word and sounds ----------------------------------------
    void initWord(Carrier obj, std::string_view key, WordOptions options = {});
    void initSound(Carrier obj, std::string_view key, int n, SoundOptions options = {});
    // n unset: the object's currSound; chance 1 to 9 in tenths (others: 5).
    void playSounds(Carrier obj, SoundKind kind, std::optional<int> n = {}, std::optional<int> chance = {});
    void setVolume(Carrier obj, int n, float volume);
    void fadeOutSound(Carrier obj, int n, double seconds);
    void pauseSound(Carrier obj, int n);
    void resumeSound(Carrier obj, int n);
    void stopSound(Carrier obj, int n, std::optional<double> delaySeconds = {});
    void cloneSound(Carrier obj, Carrier source);
    void unloadObjSounds(Carrier obj);

    // Playing or paused, on the object itself (no clone followed).
    [[nodiscard]] bool wordPlaying(const ObjectSounds& obj) const;
    [[nodiscard]] bool soundPlaying(const ObjectSounds& obj, int n) const;

    // --- the main theme ------------------------------------------------------
    void playMainTheme();
    void fadeOutMainSound(bool unload);
    [[nodiscard]] const ObjectSounds& mainThemeHolder() const { return *holder_; }
    [[nodiscard]] bool themeReplayMarked() const { return playAgainWhenComplete_; }

private:
    [[nodiscard]] std::optional<std::string> wordFile(std::string_view key) const;
    [[nodiscard]] std::optional<std::string> soundFile(std::string_view key, int n, bool inLangFolder) const;
    void print(std::vector<std::string> items) const;
    [[nodiscard]] ObjectSounds* target(Carrier obj) const;
    [[nodiscard]] double wholeSeconds() const;
    void playWord(ObjectSounds& obj, SoundKind kind, int n);
    void playSound(ObjectSounds& obj, int n);
    void wordEnded(const std::weak_ptr<ObjectSounds>& obj, std::uint64_t play, SoundKind kind, int n);
    void soundEnded(const std::weak_ptr<ObjectSounds>& obj, int n, std::uint64_t play);
    // An end callback that does nothing once this module is gone.
    std::function<void(bool)> guarded(std::function<void()> callback);

    engine::Engine* engine_;
    engine::Audio* audio_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string cDir_ = "zSounds/";
    std::string navDir_ = "navigation/mySounds/";
    Printer mOut_;
    std::string langDir_ = "English/";
    SoundMode mode_ = SoundMode::both;
    std::string routingName_;
    std::string sceneSoundDir_;
    LevelType levelType_ = LevelType::navig;
    std::uint64_t lastPlay_ = 0;
    ObjectSoundsPtr holder_ = std::make_shared<ObjectSounds>();
    bool playAgainWhenComplete_ = false;
};

}  // namespace tam::sound
