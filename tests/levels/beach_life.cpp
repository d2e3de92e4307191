/*
 * Plays the beach as a finger would: it looks among the scene's children for a visible, unplaced
 * piece of the step at the front of the order table, presses on it, carries it in small moves and
 * lets go. playUntil repeats this from step to step, waiting for the reveal before a drop and for
 * the order to move on after it. Both advance the engine's clock as they go.
 */
#include <array>

#include "beach_life_test.hpp"

namespace tam::levels::beach::test {

namespace {

using engine::TouchPhase;

// Where a child puts each step's pieces, and where the hand grips them (from
// the piece's position: the children only take touches on their bodies).
struct Placement {
    Spot at;
    // A zero grip means none is set, and the middle of the piece's bounds is used. As y grows
    // downward, the boat's {0, 30} lies 30 below its position and the castle's {0, -60} lies 60
    // above.
    engine::Vec2 grip;
};

const std::map<std::string, Placement>& placements()
{
    static const std::map<std::string, Placement> table{
        {"sun", {{420, 110}, {}}},      {"girl", {{620, 380}, {}}},        {"boy", {{320, 390}, {}}},
        {"dolphin", {{330, 250}, {}}},  {"ball", {{470, 270}, {}}},        {"boat", {{560, 220}, {0, 30}}},
        {"umbrella", {{640, 300}, {}}}, {"stereo", {{140, 400}, {}}},      {"castle", {{330, 420}, {0, -60}}},
        {"crab", {{520, 380}, {}}},     {"bucket", {{720, 420}, {0, -50}}}};
    return table;
}

}  // namespace

BeachLife::BeachLife() : LevelLife(1, "beach", 7), scene(dynamic_cast<BeachScene*>(level))
{
    shownAt = engine.now();
}

void BeachLife::dragPiece(engine::Object& piece, engine::Vec2 to, engine::Vec2 grip)
{
    if (grip.x == 0 && grip.y == 0) {
        const auto b = piece.contentBounds();
        grip = {(b.xMin + b.xMax) / 2 - piece.x, (b.yMin + b.yMax) / 2 - piece.y};
    }
    drag({piece.x + grip.x, piece.y + grip.y}, {to.x + grip.x, to.y + grip.y});
}

void BeachLife::placeDue(std::optional<Spot> spot)
{
    const std::string name = scene->orderTable().front();
    auto target = [&](engine::Object& piece) -> engine::Vec2 {
        if (name == "branch") {
            return {p().jointX, p().jointY + 40};
        }
        if (name == "cloud") {
            return {piece.x, 130};
        }
        // value_or evaluates its argument even when a spot is given, so a step with no table entry
        // throws here; branch and cloud have none and return earlier, whatever the spot.
        const Spot s = spot.value_or(placements().at(name).at);
        return {s.x, s.y};
    };
    engine.run(300);  // let it fall into view a little
    // A pass either misses or carries one piece, so misses and further pieces of the step share
    // the eight tries and their shifts.
    for (int tries = 0; tries < 8; ++tries) {
        engine::Object* due = nullptr;
        for (const auto& child : scene->view().children()) {
            auto* f = fields(child.get());
            if (f != nullptr && f->myDropName == name && child->isVisible && !placed(child.get())) {
                due = child.get();
                break;
            }
        }
        if (due == nullptr) {
            return;
        }
        // The finger takes whichever piece of the step lies on top there.
        const auto b = due->contentBounds();
        const auto it = placements().find(name);
        engine::Vec2 grip = it != placements().end() && (it->second.grip.x != 0 || it->second.grip.y != 0)
                                ? engine::Vec2{due->x + it->second.grip.x, due->y + it->second.grip.y}
                                : engine::Vec2{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        // A figure takes touches only on its body: try along its middle.
        constexpr std::array<float, 8> shifts{0, 40, -40, 80, -80, 120, 20, -20};
        grip.y += shifts.at(static_cast<std::size_t>(tries));
        engine.touch(TouchPhase::began, 1, grip);
        engine.step();
        engine::Object* held = nullptr;
        for (const auto& child : scene->view().children()) {
            auto* f = fields(child.get());
            if (f != nullptr && f->isFocus) {
                held = child.get();
            }
        }
        // Nothing took the touch: lift the finger, so that the next try can begin a fresh one.
        if (held == nullptr) {
            engine.touch(TouchPhase::ended, 1, grip);
            engine.step();
            continue;
        }
        engine::Vec2 to = grip;
        {
            // Reckoned from the piece really held, which need not be the one looked for; the
            // finger then moves by as much as that piece has to.
            const engine::Vec2 t = target(*held);
            to = {grip.x + t.x - held->x, grip.y + t.y - held->y};
        }
        for (int i = 1; i <= 10; ++i) {
            const float k = static_cast<float>(i) / 10;
            engine.touch(TouchPhase::moved, 1, {grip.x + (to.x - grip.x) * k, grip.y + (to.y - grip.y) * k});
            engine.step();
        }
        // A held piece lags behind the finger; the wait lets it catch up before the release.
        engine.run(600);
        engine.touch(TouchPhase::ended, 1, to);
        engine.step();
    }
}

void BeachLife::playUntil(const std::string& name)
{
    // Reads the front of the table on each call, so the one check serves each step in turn.
    auto revealed = [&] {
        for (const auto& child : scene->view().children()) {
            auto* f = fields(child.get());
            if (f != nullptr && f->myDropName == scene->orderTable().front() && child->isVisible &&
                !placed(child.get())) {
                return true;
            }
        }
        return false;
    };
    while (!scene->orderTable().empty()) {
        ASSERT_TRUE(waitFor(revealed, 8000)) << "not revealed: " << scene->orderTable().front();
        if (scene->orderTable().front() == name) {
            return;
        }
        placeDue();
        const std::string head = scene->orderTable().front();
        ASSERT_TRUE(waitFor([&] { return scene->orderTable().front() != head; }, 8000)) << "not placed: " << head;
    }
}

}  // namespace tam::levels::beach::test
