#pragma once
// A bedroom opened through the real app on a headless engine, and a hand
// that places its pieces by touches, for the tests of each piece's life.

#include <functional>
#include <string>

#include "level_life.hpp"
#include "levels/bedroom/bedroom_scene.hpp"

namespace tam::levels::bedroom::test {

class BedroomLife : public levels::test::LevelLife {
protected:
    // The default seed deals the jack a shelf slot at nightfall.
    explicit BedroomLife(std::uint64_t seed = 1, engine::ScreenMetrics screen = {});

    [[nodiscard]] const Pieces& p() const { return scene->pieces(); }
    [[nodiscard]] engine::Object& obj(ToyKind kind) const { return *scene->toy(kind).obj; }
    // The shown, unplaced piece of the step now due; null: none.
    engine::Object* due();
    // Grips the piece where a drag may begin and drags it so that its
    // position ends at `to`.
    void dragPieceTo(engine::Object& piece, engine::Vec2 to, double holdMs = 900);
    // Waits for the piece due and places it at the spot `where` gives for its
    // name, until `name` is due.
    void playUntil(const std::string& name, const std::function<engine::Vec2(const std::string&)>& where);
    // Every toy on the floor, the boy in bed; the girl due.
    void toysOnFloorBoyInBed();
    // The girl into her bed; returns once night has fallen.
    bool girlIntoBed();

    BedroomScene* scene = nullptr;
};

}  // namespace tam::levels::bedroom::test
