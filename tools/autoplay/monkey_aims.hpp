#pragma once
// What the monkey's fingers go for, read from the display tree: the pieces
// that wait for their place, whatever listens to touches, and the path of a
// finger that carries a due piece into one of its regions, as a child who
// knows where it goes would.

#include <optional>
#include <string>
#include <vector>

#include "app.hpp"
#include "autoplay/monkey_fingers.hpp"

namespace tam::autoplay {

Bounds2 visibleScreen(const toolkit::Metrics& m);
// Shown with every ancestor, at some alpha.
bool shown(const engine::Object& obj);
engine::Vec2 somewhereOn(const engine::Object& obj, engine::Random& random);
// The pieces the sequencer has shown that wait for their place; dueOnly:
// those of the step now due.
std::vector<engine::Object*> unplacedPieces(App& app, bool dueOnly);
std::vector<engine::Object*> touchables(App& app);
std::string nameOf(App& app, const engine::Object& obj);

struct PlaceAim {
    std::vector<engine::Vec2> path;  // down on the piece, across, and a short hold
    engine::Vec2 spot;               // where the piece's anchor should end
};
// A carrying finger for the piece to a random one of its regions; none when
// no point of it can be grabbed.
std::optional<PlaceAim> placeAim(App& app, engine::Object& piece, engine::Random& random);

}  // namespace tam::autoplay
