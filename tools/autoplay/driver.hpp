#pragma once
// Drives a running app the way a finger does: it finds objects in the display
// tree, touches them, holds them, waits on the stepped clock and takes
// pictures. It never sets the app's state; what it reads only tells it where
// to touch and whether a step was reached.

#include <functional>
#include <string>
#include <vector>

#include "app.hpp"
#include "engine/engine.hpp"

namespace tam::autoplay {

class Driver {
public:
    // shoot saves a picture of the screen under a step's name; null: none.
    Driver(App& app, std::function<bool(const std::string&)> shoot = {});

    [[nodiscard]] App& app() { return *app_; }
    [[nodiscard]] engine::Engine& engine() { return app_->engine(); }

    void wait(double ms) { engine().run(ms); }
    // Steps until the test holds, at most maxMs; whether it held.
    bool waitFor(const std::function<bool()>& test, double maxMs);
    // Until the scene is current and no change is running.
    bool waitForScene(const std::string& name, double maxMs = 3000);
    [[nodiscard]] bool sceneIs(const std::string& name) const;
    template <class T>
    [[nodiscard]] T* scene(const std::string& name)
    {
        return dynamic_cast<T*>(engine().scenes().get(name));
    }

    // A finger down and up again at the middle of what it touches.
    bool tap(const engine::Object* obj);
    void tapAt(engine::Vec2 pos);
    // Down, held for ms, then up.
    bool hold(const engine::Object* obj, double ms);
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 8);
    void backKey();
    // Answers from a real network come in real time, not on the stepped
    // clock: while the banner's requests are in flight, frames are stepped
    // with a short sleep, at most for the seconds given.
    void settleNetwork(double seconds = 5);
    // Web pages are laid out and painted on a thread of their own, in real
    // time too: frames are stepped the same way until every view shows its page.
    void settlePages(double seconds = 5);

    // Records a step: reached or not, and its picture.
    bool step(const std::string& name, bool reached);
    [[nodiscard]] const std::vector<std::string>& failures() const { return failures_; }
    [[nodiscard]] int steps() const { return steps_; }

private:
    static engine::Vec2 middle(const engine::Object& obj);
    App* app_;
    std::function<bool(const std::string&)> shoot_;
    std::vector<std::string> failures_;
    int steps_ = 0;
    int nextFinger_ = 1;
};

// The menus' walk: splash, home, the parental gate shown, failed, left and
// passed, every tab and setting of the parents' page, the more-information
// page, back home, the level picker and back. True when every step was reached.
bool walkMenus(Driver& d);

}  // namespace tam::autoplay
