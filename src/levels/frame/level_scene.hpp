#pragma once
// What every level shares: its life cycle (create, show, hide, destroy with
// every call in order), the words and sounds loaded at each show and dropped
// at each hide, the idle sounds, the top layers (end-animation group, help
// circle, paper texture), the usual drag handler and the completion. A level
// says only what is its own, through the hooks below.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "levels/frame/art.hpp"
#include "levels/frame/sky.hpp"
#include "navigation/completion.hpp"
#include "navigation/shell_scene.hpp"
#include "toolkit/common.hpp"

namespace tam::levels {

// An idle-sound entry: an object and the sounds it may choose from (none: 1).
struct IdleEntry {
    engine::Handle<engine::Object> obj;
    std::vector<int> sounds;
    // Judged on screen by where its picture lies, for a group whose own x
    // stays put while its parts move (a vehicle).
    bool byPicture = false;
    // Plays whichever sound the object has made current (an animal asleep
    // or awake), instead of a pick from the list.
    bool currentSound = false;
};

// A sun whose height lights the sky: full at y 100, dimmest at `lowY` and below.
struct SunSky {
    SunFigure sun;
    engine::Object* sky = nullptr;
    float dimmest = 0.5F;  // also the sky after a miss
    float lowY = 350;
    GlowPulse glow;
};

// Slots of a child that swims or sways (the beach, the ocean); the limbs'
// tweens are kept on the figure.
struct ChildSlot {
    static constexpr int rotate = 1;
    static constexpr int moveY = 2;
    static constexpr int moveX = 3;
    static constexpr int lArm = 4;
    static constexpr int rArm = 5;
};

// Where an idle sound's object may lie, across: strictly between the
// content's sides (0 and 800) unless a side is taken at the visible edge.
struct IdleBand {
    bool visibleLeft = false;   // from `leftEdge` rather than 0
    bool visibleRight = false;  // to `rightEdge` rather than 800
};

// Where levels differ in the frame.
struct LevelValues {
    int mDropIndexFromEnd = 2;
    double firstIdleDelay = 8000;  // ms, at every show
    double idleMinDivisor = 1;     // the later delays are the toolkit's bounds divided by this
    bool idleSounds = true;        // false: the level plays none and runs no idle timer
    IdleBand idleBand;
};

// A cloud placed in the sky: the piece it hangs just behind, how it turns
// back upright and the band it then drifts in.
struct CloudDrop {
    engine::Object* beside = nullptr;
    Upright turn;
    CloudDrift drift;
};

struct Cover {
    std::shared_ptr<engine::Object> figure;
    navigation::FigurePlacement placement;
};

class LevelScene : public navigation::ShellScene {
public:
    static constexpr double stepDelay = 3;         // s between a step's end and the next reveal
    static constexpr double firstRevealDelay = 2;  // s after the first show
    static constexpr double idleRetryMs = 2000;    // after an idle pick that may not play
    static constexpr engine::CollisionFilter defaultFilter{.categoryBits = 2, .maskBits = 1};

    LevelScene(navigation::Navigation& nav, std::string label, toolkit::OrderTable order, LevelValues values = {});

    // --- what tests and the autoplay tool may read ---------------------------
    [[nodiscard]] const toolkit::OrderTable& orderTable() const { return orderTable_; }
    [[nodiscard]] bool completedOnce() const { return completedOnce_; }
    [[nodiscard]] engine::Group* endAnimGroup() const { return endAnimGroup_.get(); }
    [[nodiscard]] bool idlePending() const { return idleTimer_.active(); }
    // The engine time the pending idle sound is due at.
    [[nodiscard]] double idleDueAt() const { return idleDueAt_; }

protected:
    // --- what a level says ------------------------------------------------
    // Builds its pieces and inserts them into the view, bottom first.
    virtual void buildLevel() = 0;
    // The figure on the book button while this level is in view.
    virtual Cover bookCover() = 0;
    // Touch handlers, sways, frame listeners: once, at the first show.
    virtual void firstShowWiring() {}
    // Words and sounds through word(), sound() and clone(); the ambient loop.
    virtual void loadLevelSounds() = 0;
    // At every show, after the sounds and before the idle timer.
    virtual void levelDidShow() {}
    // Six fresh figures for the celebration's photos.
    virtual navigation::CompletionItems completionItems() = 0;
    // A level's own rule on top of the common ones.
    [[nodiscard]] virtual bool idleAllowed(const IdleEntry& /*entry*/) const { return true; }
    // While this holds, an idle firing plays nothing and arms no new timer;
    // the chain starts again at the next show.
    [[nodiscard]] virtual bool idleHalted() const { return false; }
    virtual void levelWillHide() {}
    virtual void levelDestroy() {}

    // --- what the frame offers ----------------------------------------------
    [[nodiscard]] toolkit::Metrics& metrics() { return common().metrics; }
    [[nodiscard]] toolkit::SceneObject& fields(engine::Object& obj) { return common().objects().of(obj); }
    [[nodiscard]] sound::Sounds& sounds() { return common().sounds(); }
    // Pictures of the level's own folder and of the shared one.
    [[nodiscard]] Art art() { return {.common = &common(), .imgDir = imgDir()}; }
    std::shared_ptr<engine::Image> image(const std::string& file, float w, float h) { return art().own(file, w, h); }
    std::shared_ptr<engine::Image> sharedImage(const std::string& file, float w, float h)
    {
        return art().shared(file, w, h);
    }

    // Sound registration that the frame undoes at hide.
    void word(engine::Object& obj, std::string_view key, sound::WordOptions options = {});
    void sound(engine::Object& obj, std::string_view key, int n, sound::SoundOptions options = {});
    void clone(engine::Object& obj, engine::Object& source);

    // Keeps a piece alive from its build until buildLevel() has put it into
    // the view; the frame lets go of every held piece when buildLevel() returns.
    template <class T>
    std::shared_ptr<T> hold(std::shared_ptr<T> obj)
    {
        held_.push_back(obj);
        return obj;
    }

    // The object becomes its own touch listener with this handler.
    void listen(engine::Object& obj, toolkit::TouchHandler handler);
    // Frame listeners that run until destroy, also while hidden.
    void onFrame(std::function<void(double)> listener);
    // A frame listener for this show only: it ends at the next hide.
    void onFrameWhileShown(std::function<void(double)> listener);

    // The next step after the delay, as the sequencer rules.
    void advance(double delaySeconds = stepDelay);
    // Just below the drag anchor, above every other piece.
    void toDragAnchor(engine::Object& piece);
    // The usual drag: runs the toolkit's drag and, at an accepted began,
    // lifts the piece below the anchor. The result is the toolkit's.
    int dragPiece(const engine::TouchEvent& event, toolkit::DragOptions options = {});
    // Whether the handler takes the touch: all but a refused began.
    [[nodiscard]] static bool taken(const engine::TouchEvent& event, int result)
    {
        return !(event.phase == engine::TouchPhase::began && result == toolkit::DropResult::refused);
    }
    [[nodiscard]] static bool released(const engine::TouchEvent& event)
    {
        return event.phase == engine::TouchPhase::ended || event.phase == engine::TouchPhase::cancelled;
    }
    void setIdleList(std::vector<IdleEntry> list) { idleList_ = std::move(list); }
    // The order itself, for a level's own machine that advances it (a drive).
    [[nodiscard]] toolkit::OrderTable& liveOrder() { return orderTable_; }
    // The sun's drag: the sky follows it while held; a miss hides the glow and
    // dims the sky; a placement lifts the sun just above the sky, pulses its
    // glow and, unless told not to, moves the order on. Any of its regions
    // places it. The drag's result.
    int sunTouch(const engine::TouchEvent& event, const SunSky& sky, bool advanceOnPlace = true);
    static void skyFollowsSun(const SunSky& sky);
    // A placed cloud: hung just behind `beside`, turned back upright, then
    // drifting for ever.
    void dropCloud(engine::Object& cloud, const CloudDrop& drop);
    // At most once a life.
    void levelCompleted();

private:
    void sceneCreate() final;
    void sceneDidShow() final;
    void sceneWillHide() final;
    void sceneDestroy() final;
    void scheduleRandomSound(std::optional<double> delayMs = {});
    void playRandomSound();
    [[nodiscard]] bool idleQualifies(const IdleEntry& entry);
    void unloadLevelSounds();

    toolkit::OrderTable orderTable_;
    LevelValues values_;
    bool firstShow_ = true;
    bool completedOnce_ = false;
    std::shared_ptr<engine::Group> endAnimGroup_;
    std::vector<std::shared_ptr<engine::Object>> held_;
    engine::Handle<engine::Object> dragAnchor_;
    std::vector<IdleEntry> idleList_;
    engine::Timer idleTimer_;
    double idleDueAt_ = 0;
    std::vector<engine::Handle<engine::Object>> soundObjects_;
    std::vector<engine::Connection> frameListeners_;
    std::vector<engine::Connection> showListeners_;
};

}  // namespace tam::levels
