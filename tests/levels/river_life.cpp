/*
 * Plays the river level by touches, so that a test can begin at a chosen step. The piece due is
 * found by the name of the current step and dragged to a spot picked for it; playUntil repeats
 * this, seeing to rain and boat trips in between. Targets on the boat are worked out from where it
 * stands at that moment.
 */
#include "river_life_test.hpp"

namespace tam::levels::river::test {

RiverLife::RiverLife(engine::ScreenMetrics screen)
    : LevelLife(9, "river", 7, screen), scene(dynamic_cast<RiverScene*>(level))
{
}

// Both clouds answer to the one name "cloud", so the first still unplaced in view order comes
// back, then the other. Null while the step's piece is still hidden.
engine::Object* RiverLife::due()
{
    const std::string name = head();
    for (const auto& child : scene->view().children()) {
        const auto* f = fields(child.get());
        if (f != nullptr && f->myDropName == name && child->isVisible && !placed(child.get())) {
            return child.get();
        }
    }
    return nullptr;
}

void RiverLife::placeDue()
{
    const std::string name = head();
    const auto& m = app.common().metrics;
    const engine::Group& boat = *scene->boat().group;
    engine::Object* piece = due();
    if (piece == nullptr) {
        return;
    }
    engine::Vec2 to{m.halfW, 300};
    if (name == "sun") {
        to = {m.halfW, 110};
    } else if (name == "cloud") {
        to = {piece == scene->cloud(1) ? 250.F : 550.F, 80};
    } else if (name == "boat") {
        to = {m.halfW, 250};
    } else if (name == "boy" || name == "girl") {
        // The boat may stand elsewhere than where it was dropped: at x 400 the girl goes to 340
        // and the boy to 450.
        to = {boat.x + (name == "girl" ? -60.F : 50.F), boat.y - 60};
    } else if (name == "deer") {
        to = {560, 150};
    } else if (name == "bird") {
        to = {m.halfW, 110};
    } else if (name == "frog") {
        to = {250, 450};
    } else if (name == "duck") {
        to = {520, 300};
    } else if (name == "fishGr" || name == "fishOr") {
        to = {name == "fishGr" ? 560.F : 260.F, 330};
    } else if (name == "horse") {
        to = {620, 300};
    }
    dragPiece(*piece, to);
    engine.run(1500);
}

void RiverLife::seatChildren()
{
    playUntil("girl");
    placeDue();
    engine.run(2000);  // the glide to the seat, then the glow
    ASSERT_EQ(scene->kidsOnBoat(), 2);
    ASSERT_TRUE(scene->drive().glowLit());
}

void RiverLife::tapFront()
{
    const engine::Group& boat = *scene->boat().group;
    tap({boat.x, boat.y + 55});
}

void RiverLife::shelter()
{
    engine::Group* u = scene->umbrella().group.get();
    // Being visible is not enough: the umbrella fades in and may still be waiting beyond the right
    // edge.
    ASSERT_TRUE(waitFor([&] { return u->isVisible && u->alpha > 0.9F && u->x < 700; }, 60000));
    const engine::Group& boat = *scene->boat().group;
    dragPiece(*u, {boat.x - 29, boat.y - 170});
    ASSERT_TRUE(waitFor([&] { return scene->umbrella().onBoat; }, 1000));
}

void RiverLife::playUntil(const std::string& name)
{
    const double deadline = engine.now() + 10 * 60 * 1000.0;
    while (engine.now() < deadline && !(head() == name && due() != nullptr)) {
        // Rain is dealt with first, since it lasts until the umbrella is in the boat.
        if (scene->rain().state != RainState::stop && !scene->umbrella().onBoat && scene->umbrella().group->isVisible) {
            shelter();
            continue;
        }
        if (due() != nullptr) {
            placeDue();
            continue;
        }
        const bool trips = !scene->autoAdvance();
        // A boat slowing down takes no new start, so the tap waits for a standstill.
        if (trips && !scene->drive().ridePending() && scene->drive().machine().state() == DriveState::stop) {
            tapFront();
        }
        engine.run(500);
    }
    // The loop also ends at the ten-minute deadline, and then these checks fail.
    ASSERT_EQ(head(), name);
    ASSERT_NE(due(), nullptr);
}

}  // namespace tam::levels::river::test
