/*
 * Turns random gestures and given paths into touch events, one point a frame for each finger.
 * Starting a finger only stores its script under a fresh id; nothing reaches the engine until
 * feed, which belongs before each engine step. A script is dropped after its release, which frees
 * its place for a new finger.
 */
#include "autoplay/monkey_fingers.hpp"

#include <algorithm>
#include <cmath>

namespace tam::autoplay {

using engine::TouchPhase;
using engine::Vec2;

namespace {

// A straight line of n points after from, with a little tremble, as a small hand draws it.
void lineTo(std::vector<Vec2>& path, Vec2 to, int n, engine::Random& random)
{
    // A copy, since path.back() refers into the vector and push_back may move its storage.
    const Vec2 from = path.back();
    for (int i = 1; i <= n; ++i) {
        const auto t = static_cast<float>(i) / static_cast<float>(n);
        // One shake serves both axes with opposite signs. The last point gets it too, so a line
        // may end up to 3 off its target on each axis.
        const auto shake = static_cast<float>(random.real(-3, 3));
        path.push_back({from.x + (to.x - from.x) * t + shake, from.y + (to.y - from.y) * t - shake});
    }
}

void stay(std::vector<Vec2>& path, int n)
{
    path.insert(path.end(), static_cast<std::size_t>(n), path.back());
}

}  // namespace

Vec2 Fingers::randomPoint(const Bounds2& s)
{
    return {static_cast<float>(random_->real(s.x1, s.x2)), static_cast<float>(random_->real(s.y1, s.y2))};
}

FingerScript Fingers::make(Gesture g, Vec2 from, const Bounds2& s)
{
    FingerScript f{.id = nextId_++, .gesture = g, .path = {from}};
    auto& r = *random_;
    switch (g) {
    case Gesture::tap:
        stay(f.path, r.between(0, 3));
        break;
    case Gesture::hold:
        stay(f.path, r.between(15, 120));
        break;
    case Gesture::drag:
        stay(f.path, r.between(0, 4));
        lineTo(f.path, randomPoint(s), r.between(8, 60), r);
        if (r.between(0, 1) == 0) {
            lineTo(f.path, randomPoint(s), r.between(5, 40), r);
        }
        stay(f.path, r.between(0, 20));
        break;
    case Gesture::fling: {
        const double angle = r.real(0, 2 * M_PI);
        const double reach = r.real(150, 700);
        // Reach over frames gives the speed: from 150 / 6 = 25 up to 700 / 2 = 350 a frame.
        // Nothing keeps the end inside the screen.
        lineTo(f.path,
               {from.x + static_cast<float>(std::cos(angle) * reach),
                from.y + static_cast<float>(std::sin(angle) * reach)},
               r.between(2, 6), r);
        break;
    }
    case Gesture::leave: {
        // Off one edge, up to a finger's width and more beyond it.
        const float out = static_cast<float>(r.real(5, 120));
        const Vec2 mid = randomPoint(s);
        // At least 5 out, less a tremble of up to 3, still ends 2 beyond the edge.
        const Vec2 edges[] = {{s.x1 - out, mid.y}, {s.x2 + out, mid.y}, {mid.x, s.y1 - out}, {mid.x, s.y2 + out}};
        lineTo(f.path, edges[r.between(0, 3)], r.between(5, 40), r);
        stay(f.path, r.between(0, 10));
        break;
    }
    case Gesture::cancel:
        lineTo(f.path, randomPoint(s), r.between(3, 30), r);
        break;
    case Gesture::place:
        break;  // its path comes from the caller
    }
    return f;
}

bool Fingers::start(const Bounds2& screen, std::optional<Vec2> at)
{
    if (scripts_.size() >= maxFingers) {
        return false;
    }
    // Mostly taps and drags, as a child does; the rest now and then.
    static constexpr Gesture mix[] = {Gesture::tap,  Gesture::tap,   Gesture::tap,  Gesture::drag,  Gesture::drag,
                                      Gesture::drag, Gesture::fling, Gesture::hold, Gesture::leave, Gesture::cancel};
    const Gesture g = mix[random_->between(0, static_cast<int>(std::size(mix)) - 1)];
    scripts_.push_back(make(g, at.value_or(randomPoint(screen)), screen));
    return true;
}

bool Fingers::startPath(std::vector<Vec2> path)
{
    // An empty path is refused because feed takes path.size() - 1, which would wrap round at zero.
    if (scripts_.size() >= maxFingers || path.empty()) {
        return false;
    }
    scripts_.push_back({.id = nextId_++, .gesture = Gesture::place, .path = std::move(path)});
    return true;
}

// The pointer goes into scripts_, so it holds only until the next start, startPath, feed or
// liftAll.
FingerScript* Fingers::script(int id)
{
    const auto it = std::find_if(scripts_.begin(), scripts_.end(), [&](const FingerScript& f) { return f.id == id; });
    return it == scripts_.end() ? nullptr : &*it;
}

void Fingers::feed()
{
    for (auto& f : scripts_) {
        const Vec2 p = f.path[std::min(f.frame, f.path.size() - 1)];
        if (f.frame == 0) {
            engine_->touch(TouchPhase::began, f.id, p);
        } else if (f.frame < f.path.size()) {
            engine_->touch(TouchPhase::moved, f.id, p);
        } else {
            engine_->touch(f.gesture == Gesture::cancel ? TouchPhase::cancelled : TouchPhase::ended, f.id, p);
        }
        ++f.frame;
    }
    // A path of 3 sends its points in frames 0 to 2 and its release in frame 3; the count then
    // stands at 4, past the size.
    std::erase_if(scripts_, [](const FingerScript& f) { return f.frame > f.path.size(); });
}

void Fingers::liftAll()
{
    for (auto& f : scripts_) {
        if (f.frame > 0) {
            // frame already stands at the next point, so the one before it is the last sent. A
            // finger never fed has no touch to end.
            engine_->touch(TouchPhase::ended, f.id, f.path[std::min(f.frame, f.path.size()) - 1]);
        }
    }
    scripts_.clear();
}

}  // namespace tam::autoplay
