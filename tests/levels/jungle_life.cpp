/*
 * Brings the jungle to a chosen opening step by touches alone, so that a test can start from
 * there. playUntil reads the step at the head of the order, waits for one of its pieces to show,
 * has placeDue drag what is due and waits for the head to move on. seatChildren builds on both and
 * ends with the rides ready to start. Progress is read from the scene on each pass, so a call may
 * follow steps already done.
 */
#include "jungle_life_test.hpp"

namespace tam::levels::jungle::test {

using engine::TouchPhase;

JungleLife::JungleLife() : LevelLife(2, "jungle", 5), scene(dynamic_cast<JungleScene*>(level)) {}

void JungleLife::tapJeep()
{
    const auto& m = app.common().metrics;
    tap({m.halfW, m.botEdge - 40});
}

void JungleLife::placeDue()
{
    const std::string name = head();
    const auto& m = app.common().metrics;
    auto due = [&](engine::Object* obj) {
        const auto* f = fields(obj);
        // A piece already placed is not due, so a repeated call leaves it where it is.
        return obj != nullptr && f != nullptr && obj->isVisible && f->myDropName == name && !placed(obj);
    };
    if (name == "sun" && due(scene->sun())) {
        dragPiece(*scene->sun(), {m.halfW, m.topEdge + 110});
    } else if (name == "cloud") {
        for (int n : {1, 2}) {
            if (due(scene->cloud(n))) {
                dragPiece(*scene->cloud(n), {n == 1 ? 250.F : 550.F, m.topEdge + 90});
            }
        }
    } else if (name == "girl" || name == "boy") {
        engine::Object* kid = name == "girl" ? scene->girl() : scene->boy();
        if (due(kid)) {
            dragPiece(*kid, {name == "girl" ? 300.F : 460.F, 350});
        }
    } else {
        for (Leaf& leaf : scene->leaves()) {
            if (due(leaf.image.get()) && leaf.tree) {
                // The joint is in the tree's own coordinates, while a drag needs a point on the
                // screen.
                dragPiece(*leaf.image, leaf.tree->localToContent({leaf.jointX, leaf.jointY}));
                engine.run(1500);  // the glide into the tree
            }
        }
    }
}

void JungleLife::playUntil(const std::string& name)
{
    // Twenty passes at most: a step that never ends fails the assertion below instead of looping
    // forever.
    for (int guard = 0; guard < 20 && head() != name; ++guard) {
        const std::string now = head();
        waitFor(
            [&] {
                for (const auto& child : scene->view().children()) {
                    const auto* f = fields(child.get());
                    if (f != nullptr && f->myDropName == now && child->isVisible) {
                        return true;
                    }
                }
                return false;
            },
            4000);
        engine.run(300);
        placeDue();
        waitFor([&] { return head() != now; }, 4000);
    }
    ASSERT_EQ(head(), name);
    // The head can change before its piece is visible, and callers want to touch it at once.
    waitFor(
        [&] {
            for (const auto& child : scene->view().children()) {
                const auto* f = fields(child.get());
                if (f != nullptr && f->myDropName == name && child->isVisible) {
                    return true;
                }
            }
            return false;
        },
        4000);
}

void JungleLife::seatChildren()
{
    // This stops with the boy due but not yet seated, hence one more placeDue.
    playUntil("boy");
    engine.run(300);
    placeDue();
    engine.run(2000);  // the glide to the seat, then the glow
    ASSERT_TRUE(placed(scene->girl()));
    ASSERT_TRUE(placed(scene->boy()));
    ASSERT_FALSE(scene->autoAdvance());
}

}  // namespace tam::levels::jungle::test
