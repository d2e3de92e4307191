#pragma once
// The scene toolkit, `common`: one object for the app's life, shared by every
// scene. This header holds its settings, folders, metrics and debug printer;
// each topic (transitions, loops, drag, sequencer, ...) declares its types in
// a header of its own and its operations here, and defines them in its own
// source file.

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "toolkit/animation.hpp"
#include "toolkit/debug.hpp"
#include "toolkit/depth.hpp"
#include "toolkit/drag.hpp"
#include "toolkit/figures.hpp"
#include "toolkit/metrics.hpp"
#include "toolkit/network.hpp"
#include "toolkit/scene_object.hpp"
#include "toolkit/sequencer.hpp"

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
    // improvedTrans is a module of its own, owned by the app like this one.
    Common(engine::Engine& engine, sound::Sounds& sounds, ImprovedTrans& improvedTrans);
    Common(const Common&) = delete;
    Common& operator=(const Common&) = delete;
    Common(Common&&) = delete;
    Common& operator=(Common&&) = delete;
    ~Common();

    [[nodiscard]] engine::Engine& engine() { return *engine_; }
    [[nodiscard]] sound::Sounds& sounds() { return *sounds_; }
    [[nodiscard]] ImprovedTrans& improvedTrans() { return *improvedTrans_; }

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

    // --- scene objects and listener registry (registry.cpp) ----------------
    // Makes a newly built piece a scene object: named, and hidden with its
    // body off until the sequencer reveals it.
    void initObject(engine::Object& obj, const std::string& name, const std::optional<std::string>& dropName = {});
    // The first direct child, bottom first, of that name; not in nested groups.
    [[nodiscard]] engine::Object* findObjByName(const engine::Group* group, const std::string& name);
    // The object becomes its own listener: its fields' handler gets the event.
    void addTouchListener(engine::Object* obj);
    void addTapListener(engine::Object* obj);
    void addCollisionListener(engine::Object* obj);
    // Also ends the tap registration.
    void removeTouchListener(engine::Object* obj, bool keepHandler = false);
    void removeTapListener(engine::Object* obj, bool keepHandler = false);
    void removeTouchTapListener(engine::Object* obj, bool keepHandler = false);
    void removeCollisionListener(engine::Object* obj, bool keepHandler = false);

    // --- drag and drop into valid regions (drag.cpp, drop.cpp) -------------
    // The piece is the event's target; returns a DropResult or a region number.
    int onTouchDrag(const engine::TouchEvent& event, const DragOptions& options = {});
    // The number of the first region that holds the piece, or 0; freezes a
    // placed piece and throws a missed one.
    int checkObjValidPos(engine::Object* obj);
    // Whether a content point may start a drag.
    static bool touchableArea(float x, float y, const RectList* includeRects, const RectList* excludeRects);
    // Inside the object's content bounds, edges included.
    static bool pointInObjBounds(float x, float y, const engine::Object* obj);
    // Ends a drag in progress without a drop.
    void forceStopTouch(engine::Object* obj);
    // A direct drag without physics, regions, sounds or help circle.
    bool onTouchDragSimple(const SimpleDragOptions& options);

    // --- sequencer and help circle (sequencer.cpp, help_circle.cpp) --------
    void activateNextObject(engine::Group* group, OrderTable& orderTable, Activation call = {});
    // Builds the scene's help circle, not inserted, and remembers it.
    std::shared_ptr<engine::Object> circle();
    [[nodiscard]] HelpCircle& helpCircle() { return helpCircle_; }
    [[nodiscard]] bool activationPending() const { return sequencer_.pending.has_value(); }
    [[nodiscard]] std::optional<int> insertOffset() const { return sequencer_.insertOffset; }
    [[nodiscard]] const std::optional<OrderTable>& currentOrderTable() const { return sequencer_.currentOrderTable; }
    void cancelPendingActivation();

    // --- depth ordering and geometry helpers (depth.cpp, shapes.cpp) -------
    void reorderGroup(engine::Group* group, engine::Object* obj, engine::Object* ref = nullptr,
                      Place place = Place::bef);
    // Sorts a placed piece among the list's placed pieces by their feet.
    Reordered reorderGroupMulti(engine::Group* group, engine::Object* obj, const ObjectList& list,
                                engine::Object* ref = nullptr, Place place = Place::aft,
                                const std::optional<std::string>& valPosName = {});
    // 1 when a child named like b lies below every child named like a.
    int checkOrderPos(const engine::Group* group, const engine::Object* a, const engine::Object* b);
    // The object's position, from its parent's space into the group's.
    static engine::Vec2 xyLocalToGroup(const engine::Object& obj, const engine::Group& group);
    static RectPolygon rectContentBounds(const engine::Object& obj, const RectInset& inset = {}, float flip = 0);
    static float closestRot0(std::optional<float> rotation);
    template <class T>
    const T& randChoose(const std::vector<T>& list)
    {
        return list.at(static_cast<std::size_t>(engine_->random().between(0, static_cast<int>(list.size()) - 1)));
    }
    static double twoDistMatch(double value, double low, double high, double start, double end, bool invert = false);
    [[nodiscard]] float allignTop(const engine::Object& obj) const;
    static void setAnchorX(engine::Object& obj, float anchor);
    static void setAnchorY(engine::Object& obj, float anchor);
    static float anchorToRef(const engine::Object& obj, DragAxis axis);
    void viewReferencePoint(const engine::Object& obj, float size = 30);
    static double max(double a, double b) { return a > b ? a : b; }
    static double min(double a, double b) { return a < b ? a : b; }

    // --- display-tree clean-up and module reset (cleanup.cpp) --------------
    void cleanUpDisplaySingleObject(engine::Object* obj);
    void cleanUpDisplayObjects(engine::Object* root, bool keepGroup = false);
    void cleanTimers(engine::Object* obj);
    // The sequencer's pending call and the help circle go.
    void clearCommon();
    // clearCommon, then the physics world stops.
    void destroyCommon();
    // --- animation: transition slots (transitions.hpp) ---------------------
    [[nodiscard]] Transitions& transitions() { return anim_.transitions; }
    // initObject and scenes give an object its (empty) table of slots.
    void createTransitions(engine::Object& obj) { anim_.transitions.createTransitions(obj); }
    void cancelTrans(const ObjRef& obj, std::optional<int> index, std::optional<int> parentLvl = {})
    {
        anim_.transitions.cancelTrans(obj, index, parentLvl);
    }
    void cancelAllTrans(const ObjRef& obj, std::optional<int> keepIndex = {})
    {
        anim_.transitions.cancelAllTrans(obj, keepIndex);
    }
    [[nodiscard]] std::shared_ptr<engine::Object> objToStoreTrans(const ObjRef& obj, std::optional<int> parentLvl = {})
    {
        return anim_.transitions.objToStoreTrans(obj, parentLvl);
    }
    [[nodiscard]] bool transActive(const ObjRef& obj, std::optional<int> index, std::optional<int> parentLvl = {})
    {
        return anim_.transitions.transActive(obj, index, parentLvl);
    }
    [[nodiscard]] bool transRunning(const ObjRef& obj, int index, std::optional<int> parentLvl = {})
    {
        return anim_.transitions.transRunning(obj, index, parentLvl);
    }
    // Scene code keeping its own tween in a slot (what the slot held is cancelled).
    void storeTrans(engine::Object& holder, int index, SlotTween tween)
    {
        anim_.transitions.storeTrans(holder, index, tween);
    }
    [[nodiscard]] double setDuration(std::optional<double> x1, std::optional<double> y1, std::optional<double> x2,
                                     std::optional<double> y2, std::optional<double> spd,
                                     std::optional<double> minDur = {}, std::optional<double> maxDur = {}) const
    {
        return anim_.transitions.setDuration(x1, y1, x2, y2, spd, minDur, maxDur);
    }

    // --- animation: loops (loops.hpp) --------------------------------------
    AnimRecord alphaLoop(AnimOptions o) { return anim_.loops.alphaLoop(std::move(o)); }
    AnimRecord scaleLoop(AnimOptions o) { return anim_.loops.scaleLoop(std::move(o)); }
    AnimRecord moveXLoop(AnimOptions o) { return anim_.loops.moveXLoop(std::move(o)); }
    AnimRecord moveYLoop(AnimOptions o) { return anim_.loops.moveYLoop(std::move(o)); }
    AnimRecord rotateLoop(AnimOptions o) { return anim_.loops.rotateLoop(std::move(o)); }
    AnimRecord rotateInfinitely(AnimOptions o) { return anim_.loops.rotateInfinitely(std::move(o)); }
    AnimRecord blink(AnimOptions o) { return anim_.loops.blink(std::move(o)); }
    [[nodiscard]] static CounterStep animateValue(double value, double min, double max, double step, Dir direction)
    {
        return Loops::animateValue(value, min, max, step, direction);
    }

    // --- animation: one-shot motions and bounds (motions.hpp) --------------
    void gradualAlpha(AnimOptions o) { anim_.motions.gradualAlpha(std::move(o)); }
    void scaleObj(AnimOptions o) { anim_.motions.scaleObj(std::move(o)); }
    void rotateObj(AnimOptions o) { anim_.motions.rotateObj(std::move(o)); }
    void moveXY(AnimOptions o) { anim_.motions.moveXY(std::move(o)); }
    bool moveXYVisible(const ObjRef& obj, const ObjRef& cover, Axis axis, double ratio, double spd,
                       std::optional<int> transIndex = {}, std::function<void()> func = {})
    {
        return anim_.motions.moveXYVisible(obj, cover, axis, ratio, spd, transIndex, std::move(func));
    }
    bool moveYUpOrDown(const ObjRef& obj, const ObjRef& other, double minDist, double dxMin, double dxMax, double spd,
                       bool keepOnScreen, std::optional<int> transIndex = {}, std::function<void()> func = {})
    {
        return anim_.motions.moveYUpOrDown(obj, other, minDist, dxMin, dxMax, spd, keepOnScreen, transIndex,
                                           std::move(func));
    }
    [[nodiscard]] VisiblePos objectBoundsVisible(engine::Object& obj, std::optional<float> x = {},
                                                 std::optional<float> y = {}) const
    {
        return anim_.motions.objectBoundsVisible(obj, x, y);
    }
    [[nodiscard]] float bottomBound(const engine::Object& obj) const { return anim_.motions.bottomBound(obj); }
    [[nodiscard]] static double neutralizeRotation(double rotation) { return Motions::neutralizeRotation(rotation); }
    [[nodiscard]] static int normalize(int n, int m) { return Motions::normalize(n, m); }
    template <class T>
    void shuffle(std::vector<T>& list)
    {
        toolkit::shuffle(list, engine_->random());
    }
    template <class T>
    [[nodiscard]] std::vector<T> shuffleTable(const std::vector<T>& list)
    {
        return toolkit::shuffleTable(list, engine_->random());
    }

    // --- animation: background tiling and scrolling (tiling.hpp) -----------
    bool repeatGraphic(RepeatOptions& o) { return anim_.tiling.repeatGraphic(o); }
    bool repeatGraphic(RepeatOptions&& o) { return anim_.tiling.repeatGraphic(o); }
    // A tiled group's gap and parallax factor (`moveSpeed`).
    StripFields& strip(engine::Group& group) { return anim_.tiling.strip(group); }
    void adjustModule(engine::Group& group, float step) { anim_.tiling.adjustModule(group, step); }
    void moveXAndReappearSeamlessEF(const ObjRef& panel, float step, std::optional<int> visiblePercent = {},
                                    const std::function<void()>& onWrap = {})
    {
        anim_.tiling.moveXAndReappearSeamlessEF(panel, step, visiblePercent, onWrap);
    }
    void moveXAndReappearEF(const AnimOptions& o) { anim_.tiling.moveXAndReappearEF(o); }
    AnimRecord moveXAndReappearLoop(AnimOptions o) { return anim_.tiling.moveXAndReappearLoop(std::move(o)); }

    // --- child figures (figures.cpp) ----------------------------------------
    // Each builds a new group, not inserted, its eyes already blinking.
    HeadFigure boyHead();
    HeadFigure girlHead();
    HeadFigure boyHeadLarge();
    HeadFigure girlHeadLarge();
    StandingFigure boyStand(StandOptions options = {});
    StandingFigure girlStand(StandOptions options = {});

    // --- network checks and review prompt (network.cpp) --------------------
    // The hosts are in network().settings.
    [[nodiscard]] NetworkChecks& network() { return network_; }
    void testIsReachable(ReachableOptions options) { network_.testIsReachable(std::move(options)); }
    void stopTestIsReachable() { network_.stopTestIsReachable(); }
    [[nodiscard]] engine::HttpRequest testConnection(ConnectionOptions options, std::function<void(bool)> func)
    {
        return network_.testConnection(options, std::move(func));
    }
    void askForReview(std::string_view platform) { network_.askForReview(platform); }

private:
    friend class HelpCircle;

    // --- links to the transition slots and the sound manager (links.cpp) ---
    void cancelSlots(engine::Object& obj);
    void cancelSlot(engine::Object& obj, int index);
    void dropSlots(engine::Object& obj);
    void playTouchSounds(SceneObject& fields, sound::TouchMoment moment);
    void unloadSounds(SceneObject& fields);

    // drag.cpp
    int dragBegan(SceneObject& fields, const engine::TouchEvent& event, const DragOptions& options);
    void dragMoved(SceneObject& fields, const engine::TouchEvent& event, const DragOptions& options);
    int dragEnded(SceneObject& fields, const engine::TouchEvent& event, const DragOptions& options);
    void bringInside(engine::Object& obj);
    void runActivation(engine::Group& group, OrderTable& orderTable, const Activation& call);
    void runPendingActivation();

    engine::Engine* engine_;
    sound::Sounds* sounds_;
    ImprovedTrans* improvedTrans_;
    SceneObjects objects_;
    Animation anim_;
    engine::Connection prune_;
    SequencerState sequencer_;
    HelpCircle helpCircle_{*this};
    NetworkChecks network_{*engine_, mOut, Switches::reviewPromptDisabled};
};

}  // namespace tam::toolkit
