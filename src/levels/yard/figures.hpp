#pragma once
// The yard's figure builders. The level builds its pieces with them and
// lends them to its book, its book cover and its celebration photos. Each
// returns a fresh figure, not inserted, with no body or drop region.

#include <array>
#include <memory>
#include <string>

#include "levels/frame/art.hpp"

namespace tam::levels::yard {

struct WindowFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> wallpaper;
    engine::Handle<engine::Group> cat;
    engine::Handle<engine::Image> tail, body, head;
};

struct ChimneyFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> smoke1, smoke2;
};

struct DogHouseFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> inside, house;
};

struct DogFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> tail, standBody, sitBody;
    engine::Handle<engine::Group> head;
    engine::Handle<engine::Image> eyes;
};

// Where the dog's head rests standing and seated.
struct DogHeadPlaces {
    static constexpr float standX = -59.75F;
    static constexpr float standY = -97.5F;
    static constexpr float sitX = -54.75F;
    static constexpr float sitY = -77.5F;
};

// The bottom centres of an apple set's nine apples, in the level's view.
using AppleSpots = std::array<engine::Vec2, 9>;
// The first set, or the second; tall screens hang some apples higher.
AppleSpots appleSpots(bool firstSet, float topEdge);

// A brown soil strip at y, covering the screen.
std::shared_ptr<engine::Group> yardGround(const Art& art, float y);
// A grass strip at the visible bottom edge (front) or on the garden's back line.
std::shared_ptr<engine::Group> yardGrass(const Art& art, bool front);
std::shared_ptr<engine::Image> yardFlower(const Art& art, bool orange);
std::shared_ptr<engine::Image> yardPotistiri(const Art& art);
// A fence anchored at its bottom-right corner, standing on the fence line.
std::shared_ptr<engine::Image> yardFence(const Art& art, float x);
ChimneyFigure yardChimney(const Art& art);
WindowFigure yardWindow(const Art& art, bool showCat);
std::shared_ptr<engine::Image> yardTree(const Art& art);
std::shared_ptr<engine::Image> yardApple(const Art& art);
// The first apple set's nine apples in one group, as the book shows them.
std::shared_ptr<engine::Group> yardApples1(const Art& art);
std::shared_ptr<engine::Image> yardBasketF(const Art& art);
std::shared_ptr<engine::Image> yardBasketB(const Art& art);
// The trampoline's parts, fully shown; the level fades them in itself.
std::shared_ptr<engine::Image> yardTrampFrRing(const Art& art);
std::shared_ptr<engine::Image> yardTrampBRing(const Art& art);
std::shared_ptr<engine::Image> yardTrampNet(const Art& art, bool pressed = false);
DogHouseFigure yardDogHouse(const Art& art);
DogFigure yardDog(const Art& art);
std::shared_ptr<engine::Image> yardCover(const Art& art);

}  // namespace tam::levels::yard
