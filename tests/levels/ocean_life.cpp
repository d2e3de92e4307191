/*
 * Plays the ocean by touch for its tests: one helper drags a single piece to a spot, the other
 * repeats that with the piece that heads the drop order until the wanted name does. The waits have
 * time limits, so a piece that stays hidden fails the test.
 */
#include "autoplay/play_core.hpp"
#include "ocean_life_test.hpp"

namespace tam::levels::ocean::test {

OceanLife::OceanLife(engine::ScreenMetrics screen)
    : LevelLife(6, "ocean", 7, screen), scene(dynamic_cast<OceanScene*>(level))
{
}

void OceanLife::place(engine::Object& piece, engine::Vec2 to, double holdMs)
{
    ASSERT_TRUE(waitFor([&] { return piece.isVisible; }, 4000));
    const auto grab = autoplay::grabPoint(app.common(), piece);
    ASSERT_TRUE(grab.has_value());
    // The finger ends as far from the target as it began from the piece's position: gripped 10 to
    // the right, a drag to x 300 ends at 310.
    const engine::Vec2 offset{grab->x - piece.x, grab->y - piece.y};
    drag(*grab, {to.x + offset.x, to.y + offset.y}, holdMs);
}

void OceanLife::playUntil(const std::string& name)
{
    auto* view = &scene->view();
    for (int step = 0; step < 12 && head() != name; ++step) {
        const std::string due = head();
        engine::Object* piece = nullptr;
        ASSERT_TRUE(waitFor(
            [&] {
                for (const auto& child : view->children()) {
                    const auto* f = fields(child.get());
                    if (f != nullptr && f->myDropName == due && child->isVisible) {
                        piece = child.get();
                        return true;
                    }
                }
                return false;
            },
            4000))
            << due;
        if (!placed(piece)) {  // a piece the test placed itself waits only for the order to move on
            engine.run(300);
            place(*piece, {due == "boy" ? 250.0F : 500.0F, due == "boy" || due == "girl" ? 160.0F : 300.0F});
            // A fatal assertion in place() returns only from place(), so this check stops the loop
            // after a failed drag.
            ASSERT_TRUE(placed(piece)) << due;
        }
        ASSERT_TRUE(waitFor([&] { return head() != due; }, 4000)) << due;
    }
    ASSERT_EQ(head(), name);
}

}  // namespace tam::levels::ocean::test
