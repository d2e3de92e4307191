/*
 * Feeds touches and keys into the engine and keeps a record of the steps taken. A frame is stepped
 * after each touch phase, so the app meets began, moved and ended one at a time. Waits advance the
 * engine's clock, while the two settle methods are also bounded by real time.
 */
#include "autoplay/driver.hpp"

#include <chrono>
#include <thread>

namespace tam::autoplay {

using engine::TouchPhase;

Driver::Driver(App& app, std::function<bool(const std::string&)> shoot) : app_(&app), shoot_(std::move(shoot)) {}

// The test runs before the clock is looked at, so a condition that already holds succeeds even
// with maxMs at 0, and one that comes true on the last frame still counts.
bool Driver::waitFor(const std::function<bool()>& test, double maxMs)
{
    const double until = engine().now() + maxMs;
    while (!test()) {
        if (engine().now() >= until) {
            return false;
        }
        engine().step();
    }
    return true;
}

bool Driver::sceneIs(const std::string& name) const
{
    const engine::Scenes& scenes = app_->engine().scenes();
    return scenes.current() == name && !scenes.changing();
}

bool Driver::waitForScene(const std::string& name, double maxMs)
{
    return waitFor([&] { return sceneIs(name); }, maxMs);
}

engine::Vec2 Driver::middle(const engine::Object& obj)
{
    const engine::Bounds b = obj.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

void Driver::tapAt(engine::Vec2 pos)
{
    // A fresh id for every gesture keeps its phases together and apart from those of earlier
    // fingers.
    const int id = nextFinger_++;
    engine().touch(TouchPhase::began, id, pos);
    engine().step();
    engine().touch(TouchPhase::ended, id, pos);
    engine().step();
}

bool Driver::tap(const engine::Object* obj)
{
    if (obj == nullptr || obj->isRemoved()) {
        return false;
    }
    tapAt(middle(*obj));
    return true;
}

bool Driver::hold(const engine::Object* obj, double ms)
{
    if (obj == nullptr || obj->isRemoved()) {
        return false;
    }
    const int id = nextFinger_++;
    // The point is taken once; if the object moves during the hold, the finger stays where it came
    // down.
    const engine::Vec2 pos = middle(*obj);
    engine().touch(TouchPhase::began, id, pos);
    engine().step();
    wait(ms);
    engine().touch(TouchPhase::ended, id, pos);
    engine().step();
    return true;
}

void Driver::drag(engine::Vec2 from, engine::Vec2 to, int moves)
{
    const int id = nextFinger_++;
    engine().touch(TouchPhase::began, id, from);
    engine().step();
    for (int i = 1; i <= moves; ++i) {
        // Starts at 1 / moves and ends at exactly 1: from x 0 to 80 in 8 moves, the finger goes to
        // 10, 20 and so on up to 80. With moves at 0 it lifts at the target without any moved
        // phase.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        engine().touch(TouchPhase::moved, id, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        engine().step();
    }
    engine().touch(TouchPhase::ended, id, to);
    engine().step();
}

void Driver::settleNetwork(double seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (app_->banner().requestsInFlight() > 0 && std::chrono::steady_clock::now() < until) {
        engine().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void Driver::settlePages(double seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (engine().webViews().busy() && std::chrono::steady_clock::now() < until) {
        engine().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void Driver::backKey()
{
    engine().key(engine::Key::back);
    engine().step();
}

bool Driver::step(const std::string& name, bool reached)
{
    ++steps_;
    // Padding to two digits keeps the pictures in order by name up to step 99: "09-" comes before
    // "10-".
    const std::string shotName = (steps_ < 10 ? "0" : "") + std::to_string(steps_) + "-" + name;
    if (!reached) {
        failures_.push_back(name);
    }
    if (shoot_ && !shoot_(shotName)) {
        failures_.push_back(name + " (no picture)");
    }
    // A picture that could not be saved is listed as a failure of its own but does not change the
    // result, so one step can add two entries.
    return reached;
}

}  // namespace tam::autoplay
