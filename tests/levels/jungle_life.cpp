#include "jungle_life_test.hpp"

namespace tam::levels::jungle::test {

using engine::TouchPhase;

JungleLife::JungleLife() : LevelLife(2, "jungle", 5), scene(dynamic_cast<JungleScene*>(level)) {}

void JungleLife::dragPiece(engine::Object& piece, engine::Vec2 to)
{
    const auto grip = gripOn(piece);
    ASSERT_TRUE(grip.has_value());
    const engine::Vec2 content =
        piece.parent() != nullptr ? piece.parent()->localToContent(piece.position()) : piece.position();
    engine::Vec2 finger{grip->x + to.x - content.x, grip->y + to.y - content.y};
    engine.touch(TouchPhase::began, 1, *grip);
    engine.step();
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10;
        engine.touch(TouchPhase::moved, 1, {grip->x + (finger.x - grip->x) * t, grip->y + (finger.y - grip->y) * t});
        engine.step();
    }
    engine.run(700);
    // The joint pulls the gripped point and gravity pulls it down: once more.
    finger = {finger.x + to.x - piece.x, finger.y + to.y - piece.y};
    for (int i = 0; i < 4; ++i) {
        engine.touch(TouchPhase::moved, 1, finger);
        engine.step();
    }
    engine.run(500);
    engine.touch(TouchPhase::ended, 1, finger);
    engine.step();
}

std::optional<engine::Vec2> JungleLife::gripOn(engine::Object& piece)
{
    // Where the piece takes a touch and nothing above it does: from its
    // middle out, inside the screen's walls.
    const auto& m = app.common().metrics;
    const auto* f = fields(&piece);
    const auto b = piece.contentBounds();
    const engine::Vec2 c{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    for (int ring = 0; ring <= 10; ++ring) {
        for (int dx = -ring; dx <= ring; ++dx) {
            for (int dy = -ring; dy <= ring; ++dy) {
                const engine::Vec2 p{c.x + static_cast<float>(dx) * b.width() / 20,
                                     c.y + static_cast<float>(dy) * b.height() / 20};
                const bool inside =
                    p.x > m.leftEdge + 20 && p.x < m.rightEdge - 20 && p.y > m.topEdge + 20 && p.y < m.botEdge - 20;
                const auto* include = f != nullptr && f->includeRects ? &*f->includeRects : nullptr;
                const auto* exclude = f != nullptr && f->excludeRects ? &*f->excludeRects : nullptr;
                if (inside && toolkit::Common::touchableArea(p.x, p.y, include, exclude) && listenerAt(p) == &piece) {
                    return p;
                }
            }
        }
    }
    return std::nullopt;
}

void JungleLife::tapJeep()
{
    const auto& m = app.common().metrics;
    tap({m.halfW, m.botEdge - 40});
}

engine::Object* JungleLife::listenerAt(engine::Vec2 at)
{
    for (const auto& hit : engine.touches().hitTest(at)) {
        for (engine::Object* o = hit.get(); o != nullptr; o = o->parent()) {
            const auto* f = fields(o);
            if (f != nullptr && f->hasTL) {
                return o;
            }
        }
    }
    return nullptr;
}

void JungleLife::placeDue()
{
    const std::string name = head();
    const auto& m = app.common().metrics;
    auto due = [&](engine::Object* obj) {
        const auto* f = fields(obj);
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
                dragPiece(*leaf.image, leaf.tree->localToContent({leaf.jointX, leaf.jointY}));
                engine.run(1500);  // the glide into the tree
            }
        }
    }
}

void JungleLife::playUntil(const std::string& name)
{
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
    playUntil("boy");
    engine.run(300);
    placeDue();
    engine.run(2000);  // the glide to the seat, then the glow
    ASSERT_TRUE(placed(scene->girl()));
    ASSERT_TRUE(placed(scene->boy()));
    ASSERT_FALSE(scene->autoAdvance());
}

}  // namespace tam::levels::jungle::test
