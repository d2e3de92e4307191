#pragma once
// The playground's figure builders. The level builds its pieces with them,
// and lends them to its book, its book cover and its completion photos. Each
// returns a fresh figure, not inserted, with no body or drop region.

#include <memory>
#include <string>

#include "levels/frame/animals.hpp"
#include "levels/frame/art.hpp"
#include "levels/frame/sky.hpp"

namespace tam::levels::playground {

// The dog: children tail, body, head, in that order.
struct DogFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> tail, body, head;
    float headY = -60;  // the head's rest y
};

// Where the builders put what the level and the book share.
inline constexpr float slideBackX = 800 - 183.5F;
inline constexpr float slideBackY = 308;
inline constexpr engine::Vec2 seatInBook{158, 378};
inline constexpr engine::Vec2 chainInBook{152, 70};
inline constexpr int chainRings = 11;
inline constexpr float ringW = 14;
inline constexpr float ringH = 28;

// The hill, placed where the level's left hill stands.
std::shared_ptr<engine::Image> playgrMountain(const Art& art);
std::shared_ptr<engine::Image> playgrSlideBack(const Art& art);
// The front part, placed 2 units above the back part standing at (x, y).
std::shared_ptr<engine::Group> playgrSlideFront(const Art& art, engine::Vec2 back = {slideBackX, slideBackY});
std::shared_ptr<engine::Image> playgrSwingBack(const Art& art);
std::shared_ptr<engine::Group> playgrSwingFront(const Art& art);
// Eleven rings hanging down from the group's origin, 14 wide.
std::shared_ptr<engine::Group> playgrChain(const Art& art);
std::shared_ptr<engine::Image> playgrSwingSeat(const Art& art);
SunFigure playgrSunGraphic(const Art& art, bool hideGlow = false);
std::shared_ptr<engine::Sprite> playgrBird(const Art& art, float scale = 1);
DogFigure playgrDog(const Art& art);
std::shared_ptr<engine::Image> playgrCloud(const Art& art);
std::shared_ptr<engine::Image> playgrBookCover(const Art& art);
// The swing as one picture: seat, chain and front frame (the photo).
std::shared_ptr<engine::Group> playgrSwingPhoto(const Art& art);

}  // namespace tam::levels::playground
