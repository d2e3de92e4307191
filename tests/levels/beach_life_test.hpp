#pragma once
// A beach opened through the real app on a headless engine, and a hand that
// places its steps by touches, for the tests of each piece's life.

#include <map>
#include <optional>
#include <string>

#include "level_life.hpp"
#include "levels/beach/beach_scene.hpp"

namespace tam::levels::beach::test {

struct Spot {
    float x;
    float y;
};

class BeachLife : public levels::test::LevelLife {
protected:
    BeachLife();

    [[nodiscard]] const Pieces& p() const { return scene->pieces(); }
    // Drags the piece so that its position (not the finger) ends at `to`.
    void dragPiece(engine::Object& piece, engine::Vec2 to, engine::Vec2 grip = {});
    // Places every step before `name` where a child would, and waits until
    // `name` is revealed.
    void playUntil(const std::string& name);
    // Places the pieces of the step now due; `spot` overrides where.
    void placeDue(std::optional<Spot> spot = {});

    BeachScene* scene = nullptr;
    double shownAt = 0;  // ms of the level's first show
};

}  // namespace tam::levels::beach::test
