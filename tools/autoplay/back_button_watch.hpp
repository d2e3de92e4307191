#pragma once
// Watches a level while it is played for a thing that a child should touch
// resting under the back button, which takes every touch that begins on it:
// there a finger opens the exit dialog instead of picking the apple.

#include <map>
#include <string>
#include <vector>

#include "app.hpp"

namespace tam::autoplay {

class BackButtonWatch {
public:
    // Looks at the scenes of these names whenever one is on screen, once a second.
    BackButtonWatch(App& app, std::vector<std::string> scenes);

    // The names of the things found resting there, each once, in order.
    [[nodiscard]] const std::vector<std::string>& found() const { return found_; }

    // Whether the button would hide the box: a third of it or its middle.
    [[nodiscard]] static bool hides(const engine::Bounds& button, const engine::Bounds& box);

private:
    void look();

    App* app_;
    std::vector<std::string> scenes_;
    engine::Connection frames_;
    double nextLook_ = 0;
    // What lay under the button at the last look, where it lay.
    std::map<const engine::Object*, engine::Vec2> under_;
    std::vector<std::string> found_;
};

}  // namespace tam::autoplay
