#pragma once
// A playground opened through the real app on a headless engine, and a hand
// that places its steps by touches, for the tests of each piece's life.

#include <algorithm>
#include <string>

#include "level_life.hpp"
#include "levels/playground/playground_scene.hpp"

namespace tam::levels::playground::test {

// The chain's column, in its own space, runs from half a ring above its
// origin to the seat's top edge, and not over the seat.
inline void expectChainEndsAtSeat(const engine::Object& chain, const engine::Object& seat, const std::string& where)
{
    const engine::Bounds s = seat.localBounds();
    const float seatTop = std::min(chain.contentToLocal(seat.localToContent({s.xMin, s.yMin})).y,
                                   chain.contentToLocal(seat.localToContent({s.xMax, s.yMin})).y);
    const engine::Bounds c = chain.localBounds();
    EXPECT_NEAR(c.yMin, -ringH / 2, 0.01) << where;
    EXPECT_NEAR(c.yMax, chainRings * ringH - ringH / 2, 0.01) << where;
    EXPECT_LE(c.yMax, seatTop + 0.1F) << where;
    EXPECT_NEAR(c.yMax, seatTop, 2) << where;
}

class PlaygroundLife : public levels::test::LevelLife {
protected:
    PlaygroundLife();

    [[nodiscard]] const Pieces& p() const { return scene->pieces(); }
    // The shown, unplaced piece of the step now due; null: none.
    engine::Object* due();
    // Grips the piece where a drag may begin and drags it so that its
    // position ends at `to`; the finger lifts after `holdMs`.
    void dragPieceTo(engine::Object& piece, engine::Vec2 to, double holdMs = 900);
    // Places every step before `name` where a child would, and waits until
    // `name` is revealed.
    void playUntil(const std::string& name);
    // A press on the object at `grip` (from its place) and moves to the left,
    // `moves` of them, 30 units each.
    void swipeLeft(engine::Object& obj, engine::Vec2 grip, int moves);
    // The kid's standing figure on the slide; returns once it sits at the top.
    bool climbToTop(const Kid& kid);
    // The kid on the swing; returns once it is seated.
    bool sitOnSwing(const Kid& kid);
    // A press on the seated kid and a pull up to the right, a little every
    // frame, until the swing leans back past `degrees` (negative), then the
    // release; whether it got there within 4 s.
    bool pullSwingPast(const Kid& kid, float degrees);

    PlaygroundScene* scene = nullptr;
};

}  // namespace tam::levels::playground::test
