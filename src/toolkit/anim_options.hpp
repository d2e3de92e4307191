#pragma once
// The options record that every animation helper takes, and the reference to
// the animated object that it carries.

#include <functional>
#include <memory>
#include <optional>

#include "engine/easing.hpp"
#include "engine/handle.hpp"
#include "engine/object.hpp"

namespace tam::toolkit {

// Names a display object without owning it. It tells "no object given" apart
// from "given, but removed since", as the helpers' messages do.
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(engine::Object* obj) : given_(obj != nullptr)
    {
        if (obj != nullptr) {
            ref_ = obj->weak_from_this();
        }
    }
    ObjRef(engine::Object& obj) : ObjRef(&obj) {}
    template <class T>
    ObjRef(const std::shared_ptr<T>& obj) : ObjRef(obj.get())
    {
    }
    template <class T>
    ObjRef(const engine::Handle<T>& handle) : ref_(handle.weak())
    {
        const std::weak_ptr<T> none;
        given_ = handle.weak().owner_before(none) || none.owner_before(handle.weak());
    }

    [[nodiscard]] bool given() const { return given_; }
    // The object while it lives in the tree; null once removed or destroyed.
    [[nodiscard]] std::shared_ptr<engine::Object> lock() const
    {
        auto obj = ref_.lock();
        return obj && !obj->isRemoved() ? obj : nullptr;
    }
    // The object even when removed, as long as it still exists.
    [[nodiscard]] std::shared_ptr<engine::Object> lockAny() const { return ref_.lock(); }

private:
    std::weak_ptr<engine::Object> ref_;
    bool given_ = false;
};

// What a loop's `loopFunc` says after a leg.
enum class LoopResult { goOn, exitLoop };
// "incr" and "decr" of the helpers that turn or drift one way.
enum class Dir { incr, decr };
// Which scales a scaleLoop moves.
enum class ScaleAxis { both, x, y };

// One record per call: a looping helper keeps its running state in its own
// copy of the record and hands that copy to each of its legs. Keys are in
// the order a designated initialiser must give them.
struct AnimOptions {
    ObjRef obj;
    std::optional<double> v1;  // ends of a loop; v1 alone: a one-shot target
    std::optional<double> v2;
    std::optional<double> dur;  // ms of one run; before spd
    std::optional<double> spd;  // units per 100 ms
    std::optional<double> del;  // ms before the first run
    std::optional<engine::Ease> ease;
    std::optional<int> transIndex;  // the slot
    std::optional<int> parentLvl;   // keep the slot on that ancestor
    std::function<void()> func;     // after a normal end
    std::function<LoopResult()> loopFunc;
    std::optional<int> times;  // legs to run
    std::optional<int> currentRun;

    // Keys of single helpers.
    std::optional<double> restoreToX;
    std::optional<double> restoreToY;
    std::optional<double> restoreToRot;
    bool canGoOutOfBorders = false;
    std::optional<double> decr;
    ScaleAxis scaleAxis = ScaleAxis::both;
    std::optional<Dir> dir;
    ObjRef lid;
    std::optional<double> sc;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> spd1;
    std::optional<double> spd2;
    std::optional<double> x1;
    std::optional<double> x2;
    std::optional<double> y1;
    std::optional<double> y2;
    bool randFlip = false;

    // Written by rotateLoop and rotateInfinitely.
    int count = 0;
    std::optional<double> initv1;
    std::optional<double> initv2;
    bool started = false;
};

// The running record of a loop, shared by its legs.
using AnimRecord = std::shared_ptr<AnimOptions>;

}  // namespace tam::toolkit
