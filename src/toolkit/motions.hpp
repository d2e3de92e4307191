#pragma once
// One-shot motions (fade, scale, turn, move once, each kept in a transition
// slot that it empties when it ends) and the measurements that scenes use
// with them: where an object would lie wholly on screen, angles folded into
// one turn, the depth line, shuffling.

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

#include "engine/random.hpp"
#include "toolkit/anim_options.hpp"
#include "toolkit/scene_object.hpp"
#include "toolkit/transitions.hpp"

namespace tam::toolkit {

enum class Axis { xAxis, yAxis, both };

// A position corrected so that an object lies on the visible screen.
struct VisiblePos {
    float mX = 0;
    float mY = 0;
};

class Motions {
public:
    Motions(Transitions& slots, SceneObjects& objects) : slots_(&slots), objects_(&objects) {}

    // Alpha to v1 (held to 0..1), linear; spd counts tenths of alpha.
    void gradualAlpha(AnimOptions o);
    // Both scales to sc; spd counts tenths of scale; 300 ms without dur and spd.
    void scaleObj(AnimOptions o);
    // Rotation to v1 degrees.
    void rotateObj(AnimOptions o);
    // Position to (x, y); a coordinate not given is not animated.
    void moveXY(AnimOptions o);

    // Slides obj along the axis until at least ratio of it shows beside
    // cover, kept on screen. False (and nothing happens) unless both exist.
    bool moveXYVisible(const ObjRef& obj, const ObjRef& cover, Axis axis, double ratio, double spd,
                       std::optional<int> transIndex = {}, std::function<void()> func = {});
    // Glides obj up or down until its lower side lies minDist from other's,
    // when the two are horizontally near. False unless both exist.
    bool moveYUpOrDown(const ObjRef& obj, const ObjRef& other, double minDist, double dxMin, double dxMax, double spd,
                       bool keepOnScreen, std::optional<int> transIndex = {}, std::function<void()> func = {});
    // Where near (x, y) the object's content bounds would lie 1 unit inside
    // the visible edges; the object does not move.
    [[nodiscard]] VisiblePos objectBoundsVisible(engine::Object& obj, std::optional<float> x = {},
                                                 std::optional<float> y = {}) const;
    // The content y of the object's depth line.
    [[nodiscard]] float bottomBound(const engine::Object& obj) const;

    // The same angle in [-180, 180).
    [[nodiscard]] static double neutralizeRotation(double rotation);
    // n folded into 1..m.
    [[nodiscard]] static int normalize(int n, int m);

private:
    // Starts a one-shot tween and keeps it in its slot; at its end the slot
    // is emptied and func called.
    void runOnce(const Helper& h, engine::Object& obj, const AnimOptions& o, engine::TweenParams tp);
    void runKept(engine::Object& obj, engine::TweenParams tp, std::optional<int> transIndex,
                 std::function<void()> func);

    Transitions* slots_;
    SceneObjects* objects_;
};

// Shuffles in place: each item from the last down swaps with one at or below it.
template <class T>
void shuffle(std::vector<T>& list, engine::Random& random)
{
    for (int i = static_cast<int>(list.size()); i >= 2; --i) {
        const int j = random.between(1, i);
        std::swap(list[static_cast<std::size_t>(i - 1)], list[static_cast<std::size_t>(j - 1)]);
    }
}

// A new list with the same items in random order; the list given is kept.
template <class T>
[[nodiscard]] std::vector<T> shuffleTable(const std::vector<T>& list, engine::Random& random)
{
    std::vector<double> keys(list.size());
    for (double& k : keys) {
        k = random.unit();
    }
    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<T> out;
    out.reserve(list.size());
    for (const std::size_t i : order) {
        out.push_back(list[i]);
    }
    return out;
}

}  // namespace tam::toolkit
