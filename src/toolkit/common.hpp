#pragma once
// The scene toolkit, `common`: one object for the app's life, shared by every
// scene. This header holds its settings, folders, metrics and debug printer;
// each topic (transitions, loops, drag, sequencer, ...) declares its types in
// a header of its own and its operations here, and defines them in its own
// source file.

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "toolkit/debug.hpp"
#include "toolkit/metrics.hpp"
#include "toolkit/scene_object.hpp"

namespace tam::sound {
class Sounds;
}

namespace tam::toolkit {

// Switches fixed in the build; the shipped values.
struct Switches {
    static constexpr bool sequentialActivation = true;
    static constexpr bool activationDelayEnabled = true;
    static constexpr bool helpCircleEnabled = true;
    static constexpr bool debugOutput = false;
    static constexpr bool reviewPromptDisabled = false;
};

// Settings every scene may read.
struct Settings {
    bool testBookButton = false;   // complete a level at its first placements
    double tavoMipInterval = 15;   // s between two sayings of a child's name
    double randomSoundMin = 5000;  // ms: the wait between idle sounds
    double randomSoundMax = 8000;
    float papTexBookAlpha = 0.6F;  // the paper texture's alpha in books
};

// Asset folders, relative to the asset root.
struct Folders {
    std::string imgDirName = "/myImages/";
    std::string sndDirName = "/mySounds/";
    std::string cImgDir = "zImages/";
    std::string cSndDir = "zSounds/";
    std::string imgDir;  // the scene about to load; set by the router
    std::string sndDir;
    std::string navDirImg = "navigation/myImages/";
    std::string navDirSnd = "navigation/mySounds/";
    std::string navImgDir = "navigation/myImages/";
};

class Common {
public:
    Common(engine::Engine& engine, sound::Sounds& sounds);
    Common(const Common&) = delete;
    Common& operator=(const Common&) = delete;
    Common(Common&&) = delete;
    Common& operator=(Common&&) = delete;
    ~Common();

    [[nodiscard]] engine::Engine& engine() { return *engine_; }
    [[nodiscard]] sound::Sounds& sounds() { return *sounds_; }

    Settings settings;
    Folders folders;
    Metrics metrics;
    DebugPrinter mOut{Switches::debugOutput};

    // The toolkit's fields of display objects.
    [[nodiscard]] SceneObjects& objects() { return objects_; }
    // An object's `myName`, or "" for one without fields; for messages.
    [[nodiscard]] std::string nameOf(const engine::Object* obj);

    // --- settings, metrics and full-screen art -----------------------------
    void setScreenDims();
    // "misc/" -> "misc.".
    [[nodiscard]] static std::string getDotDir(const std::string& path);
    // Prints an object's x and y whatever the debug switch says.
    void printRect(const engine::Object* obj) const;
    // The menus' cardboard, as wide as the screen and tall enough for it; not inserted.
    std::shared_ptr<engine::Image> cardboardFullScreen();
    // The paper texture laid over every level and book, stretched over exactly
    // the visible screen; not inserted.
    std::shared_ptr<engine::Group> paperTexture();

private:
    engine::Engine* engine_;
    sound::Sounds* sounds_;
    SceneObjects objects_;
    engine::Connection prune_;
};

}  // namespace tam::toolkit
