#pragma once
// The grocery opened through the real app, and the hand that its tests
// share: the children seated, a wished thing carried out of the moving
// shelves by one of its pictures, a cart held, a whole trip shopped.

#include <optional>

#include "level_life.hpp"
#include "levels/grocery/grocery_scene.hpp"

namespace tam::levels::grocery::test {

class GroceryLife : public levels::test::LevelLife {
protected:
    explicit GroceryLife(engine::ScreenMetrics screen = {});

    // A point of the object where it, and nothing above it, takes the touch,
    // that far from the screen's right edge (clear of the list).
    std::optional<engine::Vec2> gripOn(engine::Object& obj, float marginRight = 20);
    // Drags the child, once revealed, up into the aisle.
    void seat(Kid& kid);
    // The girl, then the boy, and waits until the aisle runs at full speed.
    void seatChildren();
    // Drags the cart sideways by dx; let go while moving, it is flung on.
    void pushCart(Cart& cart, float dx);
    // Waits for the wish, then for the wished thing within reach, and carries
    // it up into the aisle; whether the wish was met.
    bool carryWished();
    // Waits until the given thing stands within reach and carries it up.
    bool carry(ShelfItem& item);
    // Meets the wishes of the trip until `wishes` of them are met.
    void shopUntil(int wishes);
    // Presses a finger on the cart where nothing lies over it.
    std::optional<engine::Vec2> holdCart(Cart& cart, int finger);
    // Leaves for the exit dialog and comes back by its "no".
    void visitDialog();

    GroceryScene* scene = nullptr;
};

// The widest screen, 22:9, where the carts' ways off the screen differ most.
class WideGroceryLife : public GroceryLife {
protected:
    WideGroceryLife() : GroceryLife({.windowWidth = 1760, .windowHeight = 720}) {}
};

}  // namespace tam::levels::grocery::test
