#pragma once
// The sequencer's call and state, and the help circle: the pulsing ring that
// points at the piece due next when the child has not touched it for a while.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "toolkit/scene_object.hpp"

namespace tam::toolkit {

class Common;

// A level's drop names in the order the child places them, head first.
using OrderTable = std::vector<std::string>;

enum class CallType {
    none,
    first,   // reveal the head untested; remember the table and the depth
    custom,  // remember only the depth
};

struct Activation {
    double stepDelay = 0;  // s
    CallType callType = CallType::none;
    std::optional<int> mDropIndexFromEnd;  // insertion depth, with first and custom
    engine::Handle<engine::Group> extraGroupForPrevObj;
    std::function<void()> func;  // once for each piece revealed
};

struct PendingActivation {
    engine::Handle<engine::Group> group;
    OrderTable* orderTable = nullptr;
    Activation call;
};

struct SequencerState {
    std::optional<PendingActivation> pending;
    engine::Timer pendingTimer;
    std::optional<int> insertOffset;
    // A copy of the table of the last "first" call, kept in step with the
    // level's own at every call that passes it, so that no scene's table is
    // read after its scene has gone.
    std::optional<OrderTable> currentOrderTable;
    const OrderTable* currentSource = nullptr;  // compared, never read
};

class HelpCircle {
public:
    static constexpr double showDelay = 6000;  // ms
    static constexpr float size = 90;

    explicit HelpCircle(Common& common) : common_(&common) {}
    HelpCircle(const HelpCircle&) = delete;
    HelpCircle& operator=(const HelpCircle&) = delete;
    HelpCircle(HelpCircle&&) = delete;
    HelpCircle& operator=(HelpCircle&&) = delete;
    ~HelpCircle() = default;

    // The circle in use, or null.
    [[nodiscard]] engine::Object* object() const { return obj_.get(); }
    [[nodiscard]] const std::optional<ObjectList>& objTable() const { return objTable_; }
    // The piece it points at, or null.
    [[nodiscard]] engine::Object* target() const;
    [[nodiscard]] bool waiting() const { return showTimer_.active(); }

    // Moves the circle onto its target, once.
    void followObj();
    void show();
    void hide();
    // Starts the wait for a new step's pieces, or, without them, after a release.
    void arm(const ObjectList* pieces);
    void clearTargets();
    void cancelTimer() { showTimer_.cancel(); }

private:
    friend class Common;
    void adopt(const std::shared_ptr<engine::Object>& obj) { obj_ = obj; }
    void forget();
    void pulse();
    [[nodiscard]] bool hidden() const;

    Common* common_;
    engine::Handle<engine::Object> obj_;
    std::optional<ObjectList> objTable_;
    std::optional<std::size_t> activeObjNum_;  // from 0
    engine::Timer showTimer_;
};

}  // namespace tam::toolkit
