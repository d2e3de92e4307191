#pragma once
// The ocean's figure builders. The level builds its pieces with them, and
// lends them to its book, its book cover and its completion photos. Each
// returns a fresh figure, not inserted, with no body, touch or sound.

#include <array>
#include <memory>
#include <string>

#include "levels/frame/art.hpp"

namespace tam::levels::ocean {

// A diving child, its parts in drawing order. The limbs turn on their pivots;
// the closed mouth lies over the head's open one, hidden until it shuts.
struct DiverFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> lArm, rArm, lLeg, rLeg, body, head, mouth;
};

struct FishFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> body, tail, fin;
};

struct WhaleFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> body, tail, fin;
};

struct OctopusFigure {
    std::shared_ptr<engine::Group> group;
    std::array<engine::Handle<engine::Image>, 8> legs;  // odd ones (1, 3, ...) on the left, mirrored
    std::array<float, 8> initRot{};
    engine::Handle<engine::Image> body;
};

// The five kinds of coral, each one picture.
struct CoralArt {
    const char* file;
    float w;
    float h;
};
inline constexpr std::array<CoralArt, 5> coralArt{{{"ocean_seaflower1.png", 146, 135},
                                                   {"ocean_seaflower2.png", 139, 185},
                                                   {"ocean_seaflower3.png", 147, 80},
                                                   {"ocean_seaflower4.png", 72, 100},
                                                   {"ocean_seaflower5.png", 185, 125}}};

// The wave strip along the waterline, its tiles laid from the visible left
// edge on: wide enough for the screen and its sway, and for `extra` more
// where the strip itself stands further left.
std::shared_ptr<engine::Group> oceanWave(const Art& art, float extra = 0);
std::shared_ptr<engine::Image> oceanBubble(const Art& art);
DiverFigure oceanBoy(const Art& art);
DiverFigure oceanGirl(const Art& art);
// kind 1 to 5, centred.
std::shared_ptr<engine::Image> oceanSeaflower(const Art& art, int kind);
// The orange fish, or else the green one; both face left.
FishFigure oceanFish(const Art& art, bool orange = false);
std::shared_ptr<engine::Group> oceanSeahorse(const Art& art);
std::shared_ptr<engine::Group> oceanStarfish(const Art& art);
WhaleFigure oceanWhale(const Art& art);
OctopusFigure oceanOctopus(const Art& art);
std::shared_ptr<engine::Sprite> oceanCrab(const Art& art, float scale = 1);

}  // namespace tam::levels::ocean
