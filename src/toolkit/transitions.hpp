#pragma once
// Transition slots: every tween that may need stopping is kept in a numbered
// slot of the animated object or of one of its ancestors (the holder). A slot
// holds at most one tween, of the engine or of improvedTrans; starting one in
// a slot cancels what it held, and cancelling a slot is the one way to stop
// an animation. An object has slots only once it has been given a table.
//
// Transitions also carries what every animation helper needs (the engine,
// the screen metrics, the debug printer), so the helpers can be built and
// tested without the rest of the toolkit.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/engine.hpp"
#include "toolkit/anim_options.hpp"
#include "toolkit/debug.hpp"
#include "toolkit/improved_trans.hpp"
#include "toolkit/metrics.hpp"

namespace tam::toolkit {

// What a slot holds; cancelling dispatches on the kind.
using SlotTween = std::variant<engine::TweenRef, TweenRecordRef>;

// An object's `myName`, for messages.
using NameOf = std::function<std::string(const engine::Object*)>;

// How a helper words its messages: its name, whether its two storing
// messages carry the object's name, how its no-table message ends, and
// whether it reports a run that completes without its object.
struct Helper {
    std::string_view name;
    bool namedStoreMessages = true;
    std::string_view noTableEnd = "!!!";
    bool completionMessages = true;
};

class Transitions {
public:
    Transitions(engine::Engine& engine, ImprovedTrans& improved, const Metrics& metrics, const DebugPrinter& out,
                NameOf nameOf);

    // --- the tables ------------------------------------------------------
    // Gives the object a new, empty table.
    void createTransitions(engine::Object& obj);
    [[nodiscard]] bool hasTransitions(const engine::Object* obj);
    // Forgets the table without cancelling anything (clean-up cancels first).
    void dropTransitions(const engine::Object* obj);
    // What a slot holds, if it is filled.
    [[nodiscard]] std::optional<SlotTween> slot(const engine::Object* holder, int index);
    // Scene code keeping its own tween: cancels what the slot held, then
    // stores the tween. Nothing happens for a holder without a table.
    void storeTrans(engine::Object& holder, int index, SlotTween tween);

    // --- the shared operations -------------------------------------------
    void cancelTrans(const ObjRef& obj, std::optional<int> index, std::optional<int> parentLvl = {});
    // Every slot of the object's own table from 1 up, except keepIndex.
    void cancelAllTrans(const ObjRef& obj, std::optional<int> keepIndex = {});
    // The holder: the object, or its ancestor parentLvl levels up (1 to 5;
    // any other value: 6). Null for a removed object or a missing ancestor.
    [[nodiscard]] std::shared_ptr<engine::Object> objToStoreTrans(const ObjRef& obj,
                                                                  std::optional<int> parentLvl = {}) const;
    // The slot is filled. A tween that has ended stays in its slot until the
    // slot is cancelled or filled again.
    [[nodiscard]] bool transActive(const ObjRef& obj, std::optional<int> index, std::optional<int> parentLvl = {});
    // The slot holds a tween that has not yet ended (it may be paused or in
    // its delay).
    [[nodiscard]] bool transRunning(const ObjRef& obj, int index, std::optional<int> parentLvl = {});
    // Milliseconds of a straight move at spd units per 100 ms: the distance cut
    // down to a whole number, times 100 / spd, then held to minDur..maxDur.
    // A missing value (or a speed that is not positive) gives 0 and a message.
    [[nodiscard]] double setDuration(std::optional<double> x1, std::optional<double> y1, std::optional<double> x2,
                                     std::optional<double> y2, std::optional<double> spd,
                                     std::optional<double> minDur = {}, std::optional<double> maxDur = {}) const;

    // --- for the animation helpers -----------------------------------------
    [[nodiscard]] engine::Engine& engine() const { return *engine_; }
    [[nodiscard]] ImprovedTrans& improved() const { return *improved_; }
    [[nodiscard]] const Metrics& metrics() const { return *metrics_; }
    [[nodiscard]] const DebugPrinter& out() const { return *out_; }
    [[nodiscard]] std::string nameOf(const engine::Object* obj) const { return nameOf_ ? nameOf_(obj) : std::string(); }

    // The helper's object, or null after printing why there is none.
    std::shared_ptr<engine::Object> target(const Helper& h, const ObjRef& obj) const;
    // The same test when a run has completed, with the "onComplete of" wording.
    std::shared_ptr<engine::Object> completed(const Helper& h, const ObjRef& obj) const;
    // Stores a helper's new tween in the slot its options name, or prints why
    // it runs unstored.
    void keep(const Helper& h, engine::Object& obj, const AnimOptions& o, SlotTween tween);
    // After a normal end: empties the slot the options name.
    void release(const AnimOptions& o) { release(o.obj, o.transIndex, o.parentLvl); }
    void release(const ObjRef& obj, std::optional<int> transIndex, std::optional<int> parentLvl);

private:
    struct Table {
        std::weak_ptr<engine::Object> owner;
        std::map<int, SlotTween> slots;
    };
    Table* find(const engine::Object* obj);
    void cancel(const SlotTween& tween);
    void prune();

    engine::Engine* engine_;
    ImprovedTrans* improved_;
    const Metrics* metrics_;
    const DebugPrinter* out_;
    NameOf nameOf_;
    std::unordered_map<const engine::Object*, Table> tables_;
    std::size_t pruneAt_ = 64;
};

}  // namespace tam::toolkit
