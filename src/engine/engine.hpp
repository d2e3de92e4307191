#pragma once
// The engine: one object that owns the display tree and every service, runs
// logic in fixed frames and draws in between. A test builds one with no
// platform and steps it; the app builds one with the platform's services.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/asset_log.hpp"
#include "engine/audio.hpp"
#include "engine/clock.hpp"
#include "engine/images.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/screen.hpp"
#include "engine/signal.hpp"
#include "engine/sprite.hpp"
#include "engine/system.hpp"
#include "engine/timers.hpp"
#include "engine/touch.hpp"
#include "engine/tweens.hpp"
#include "engine/video.hpp"
#include "engine/visuals.hpp"
#include "engine/web.hpp"

namespace tam::engine {

// What a platform fills in. Whatever is left null runs headless: pictures
// are measured but not decoded, texts are measured, sounds are silent,
// videos run their length unseen.
struct Services {
    ImageDecoder* images = nullptr;
    TextShaper* text = nullptr;
    AudioDevice* audio = nullptr;
    System* system = nullptr;
    HttpClient* http = nullptr;  // null: offline
    WebViews* web = nullptr;     // null: views with frames but no pages
    VideoDecoder* video = nullptr;
};

struct EngineOptions {
    std::filesystem::path assets;  // the folder that holds zImages/, beach/, ...
    ScreenMetrics screen;
    std::uint64_t seed = 1;
};

enum class Key { back };

class Engine {
public:
    Engine(EngineOptions options, Services services = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    Engine(Engine&&) = delete;
    Engine& operator=(Engine&&) = delete;
    ~Engine();

    // --- the parts -------------------------------------------------------
    [[nodiscard]] Group& stage() { return *stage_; }
    // Scenes' views live here, under whatever the app keeps above them.
    [[nodiscard]] Group& sceneLayer() { return *sceneLayer_; }
    [[nodiscard]] Scenes& scenes() { return *scenes_; }
    [[nodiscard]] Touches& touches() { return *touches_; }
    [[nodiscard]] Timers& timers() { return *timers_; }
    [[nodiscard]] Tweens& tweens() { return *tweens_; }
    [[nodiscard]] Physics& physics() { return *physics_; }
    [[nodiscard]] Audio& audio() { return *audio_; }
    [[nodiscard]] VideoPlayer& video() { return *video_; }
    [[nodiscard]] Images& images() { return *images_; }
    [[nodiscard]] TextShaper& textShaper() { return *text_; }
    [[nodiscard]] Random& random() { return random_; }
    [[nodiscard]] System& system() { return *system_; }
    [[nodiscard]] HttpClient& http() { return *http_; }
    [[nodiscard]] WebViews& webViews() { return *web_; }
    [[nodiscard]] AssetLog& assetLog() { return assetLog_; }
    [[nodiscard]] const ScreenMetrics& screen() const { return screen_; }
    [[nodiscard]] const std::filesystem::path& assetRoot() const { return assets_; }
    [[nodiscard]] const Clock& clock() const { return clock_; }
    [[nodiscard]] double now() const { return clock_.now(); }

    // --- making things ---------------------------------------------------
    // A picture at its file's size, or at the size given. A size of another
    // shape than the drawing is reported, unless the scene stretches it on purpose.
    std::shared_ptr<Image> newImage(const std::string& path);
    std::shared_ptr<Image> newImageRect(const std::string& path, float w, float h, bool stretched = false);
    std::shared_ptr<Rect> newRect(float w, float h) { return std::make_shared<Rect>(w, h); }
    std::shared_ptr<Text> newText(const std::string& text, const std::string& font, float size);
    std::shared_ptr<Group> newGroup() { return std::make_shared<Group>(); }
    // An image sheet cut into frames of w x h content units.
    ImageSheet newImageSheet(const std::string& path, float frameW, float frameH, int numFrames);

    // --- events ----------------------------------------------------------
    Signal<double> frameEvent;  // after each logic frame, with the time
    Signal<SystemEvent> systemEvent;
    Signal<Key, bool&> keyEvent;  // a listener sets the flag when it handled the key

    // --- driving ---------------------------------------------------------
    // Real time passed; runs the frames that are due (a stall is not caught
    // up beyond a few). Returns how far drawing lies towards the next frame.
    float advance(double realMs);
    // Exactly one logic frame.
    void step();
    // Runs frames until at least ms of engine time have passed.
    void run(double ms);
    void draw(Renderer& renderer, float between = 1) const;

    // Input arrives at any time and is delivered at the start of the next frame.
    void touch(TouchPhase phase, int id, Vec2 contentPos);
    void touchAtPixel(TouchPhase phase, int id, Vec2 windowPixel)
    {
        touch(phase, id, screen_.screenToContent(windowPixel));
    }
    void key(Key key);
    void focusLost();
    void suspend();
    void resume();
    [[nodiscard]] bool suspended() const { return suspended_; }

private:
    struct Input {
        enum class Kind { touch, key, focusLost } kind = Kind::touch;
        TouchPhase phase = TouchPhase::began;
        int id = 0;
        Vec2 pos;
        Key key = Key::back;
    };
    void deliverInput();
    void uploadAhead();

    std::filesystem::path assets_;
    ScreenMetrics screen_;
    Clock clock_;
    Random random_;
    AssetLog assetLog_;

    std::unique_ptr<ImageDecoder> ownImages_;
    std::unique_ptr<TextShaper> ownText_;
    std::unique_ptr<AudioDevice> ownAudio_;
    std::unique_ptr<System> ownSystem_;
    std::unique_ptr<HttpClient> ownHttp_;
    std::unique_ptr<WebViews> ownWeb_;
    std::unique_ptr<VideoDecoder> ownVideo_;
    ImageDecoder* imageDecoder_;
    TextShaper* text_;
    AudioDevice* audioDevice_;
    System* system_;
    HttpClient* http_;
    WebViews* web_;

    std::shared_ptr<Group> stage_;
    std::shared_ptr<Group> sceneLayer_;
    std::unique_ptr<Images> images_;
    std::unique_ptr<Touches> touches_;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<VideoPlayer> video_;
    std::unique_ptr<Scenes> scenes_;

    std::deque<Input> input_;
    double pending_ = 0;
    bool suspended_ = false;
};

// The headless text shaper: measures text as a fixed-pitch font would.
class MeasuringTextShaper : public TextShaper {
public:
    Result shape(const std::string& text, const std::string& font, float size) override;
};

}  // namespace tam::engine
