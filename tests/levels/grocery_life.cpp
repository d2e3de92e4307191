/*
 * Plays the grocery by touches and keys alone, reading the scene only to learn when and where to
 * act. Grips are searched for on the picture as it stands at that moment, because shelves and
 * carts move and things overlap. The order matters: both children must be seated before the aisle
 * rolls, and only then are wishes carried one after another. Steps that wait do so by a condition
 * with a time limit, so a stuck scene ends in a failure and not in an endless run.
 */
#include "grocery_life_test.hpp"
#include "navigation/menus/nav_exit.hpp"

namespace tam::levels::grocery::test {

using engine::TouchPhase;

// The base opens the level first, so the cast has something to work on; it gives null if the level
// is of another type, hence the tests' first check.
GroceryLife::GroceryLife(engine::ScreenMetrics screen)
    : LevelLife(3, "grocery", 7, screen), scene(dynamic_cast<GroceryScene*>(level))
{
}

// Searches outwards from the middle in steps of a twentieth of the box, so ring 10 reaches its
// edges: a box 100 wide is tried every 5 units. Gives nothing if the object is covered or off the
// screen at every point tried.
std::optional<engine::Vec2> GroceryLife::gripOn(engine::Object& obj, float marginRight)
{
    const auto& m = app.common().metrics;
    const auto b = obj.contentBounds();
    const engine::Vec2 c{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    for (int ring = 0; ring <= 10; ++ring) {
        for (int dx = -ring; dx <= ring; ++dx) {
            for (int dy = -ring; dy <= ring; ++dy) {
                const engine::Vec2 p{c.x + static_cast<float>(dx) * b.width() / 20,
                                     c.y + static_cast<float>(dy) * b.height() / 20};
                const bool inside = p.x > m.leftEdge + 20 && p.x < m.rightEdge - marginRight && p.y > m.topEdge + 20 &&
                                    p.y < m.botEdge - 20;
                if (inside && listenerAt(p) == &obj) {
                    return p;
                }
            }
        }
    }
    return std::nullopt;
}

void GroceryLife::seat(Kid& kid)
{
    engine::Group& g = *kid.fig.group;
    // A child can be dragged only once it is shown and has its touch listener; the fields may not
    // exist before that, so they are checked first.
    ASSERT_TRUE(waitFor([&] { return g.isVisible && fields(&g) != nullptr && fields(&g)->hasTL; }, 8000));
    engine.run(500);
    const auto grip = gripOn(g);
    ASSERT_TRUE(grip.has_value());
    drag(*grip, {grip->x - 100, grip->y + 20}, 200);
    ASSERT_TRUE(placed(&g)) << kid.name;
}

void GroceryLife::seatChildren()
{
    seat(scene->girl());
    seat(scene->boy());
    ASSERT_TRUE(waitFor([&] { return scene->driveMachine().state() == DriveState::move; }, 8000));
}

// The last argument is 0 here and 200 for a child or a thing from the shelves: the cart is let go
// while still moving, which flings it.
void GroceryLife::pushCart(Cart& cart, float dx)
{
    const auto grip = gripOn(*cart.fig.group);
    ASSERT_TRUE(grip.has_value());
    drag(*grip, {grip->x + dx, grip->y}, 0);
}

bool GroceryLife::carry(ShelfItem& item)
{
    const auto& m = app.common().metrics;
    std::optional<engine::Vec2> grip;
    // The grip is found inside the condition, so it belongs to the very moment the wait ends; one
    // found earlier would be stale, as the shelf rolls on.
    const bool inReach = waitFor(
        [&] {
            if (!item.group->isVisible) {
                return false;
            }
            const auto b = item.group->contentBounds();
            if (b.xMin < m.leftEdge + 20 || b.xMax > m.rightEdge - 160) {
                return false;  // clear of the list at the right
            }
            grip = gripOn(*item.group, 160);
            return grip.has_value();
        },
        30000);
    if (!inReach) {
        return false;
    }
    drag(*grip, {m.halfW, m.topEdge + 150}, 200);
    return true;
}

bool GroceryLife::carryWished()
{
    if (!waitFor([&] { return scene->wishedKind().has_value(); }, 8000)) {
        return false;
    }
    ShelfItem* item = scene->stockItem(*scene->wishedKind());
    // The order counts: whether the wish is met is asked only after the thing has been carried.
    return item != nullptr && carry(*item) && scene->wishMet();
}

void GroceryLife::shopUntil(int wishes)
{
    // Ends when the last wish asked for is both current and met: shopUntil(9) stops with the ninth
    // met and leaves the tenth to the caller.
    while (scene->wishIndex() < wishes || !scene->wishMet()) {
        ASSERT_TRUE(waitFor([&] { return scene->wishedKind().has_value(); }, 8000));
        const int wish = scene->wishIndex();
        ASSERT_TRUE(carryWished()) << "wish " << wish;
        // The wish must still be the same one, or the thing was carried too late and counted for
        // another.
        ASSERT_EQ(scene->wishIndex(), wish);
    }
}

// Only presses: the caller must move and lift the same finger itself. With no grip found, no touch
// is sent.
std::optional<engine::Vec2> GroceryLife::holdCart(Cart& cart, int finger)
{
    const auto grip = gripOn(*cart.fig.group);
    if (grip) {
        engine.touch(TouchPhase::began, finger, *grip);
        engine.step();
    }
    return grip;
}

void GroceryLife::visitDialog()
{
    // Back opens the dialog and a tap on its cloud answers no; each change of scene must have
    // finished before the next step.
    engine.key(engine::Key::back);
    engine.step();
    ASSERT_TRUE(
        waitFor([&] { return engine.scenes().current() == "navExitLevel" && !engine.scenes().changing(); }, 4000));
    engine.run(1200);
    auto* dialog = dynamic_cast<navigation::NavExit*>(engine.scenes().get("navExitLevel"));
    ASSERT_NE(dialog, nullptr);
    const auto b = dialog->cloud()->contentBounds();
    tap({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    ASSERT_TRUE(waitFor([&] { return engine.scenes().current() == "grocery" && !engine.scenes().changing(); }, 4000));
}

}  // namespace tam::levels::grocery::test
