#pragma once
// The beach's figure builders. The level builds its pieces with them, and
// lends them to its book, its book cover and its completion photos. Each
// returns a fresh figure, not inserted, with no body or drop region.

#include <memory>
#include <string>

#include "levels/frame/art.hpp"
#include "levels/frame/sky.hpp"
#include "toolkit/common.hpp"

namespace tam::levels::beach {

struct BoyFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> leftArm, leftLeg, rightLeg, body, rightArm, head;
};

struct GirlFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> leftArm;
    engine::Handle<engine::Group> rightArm;  // upper arm and forearm
    engine::Handle<engine::Image> upperArm, forearm, leftLeg, rightLeg, body, head;
};

struct BoatFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> hull, smoke1, smoke2;
};

std::shared_ptr<engine::Group> beachSand(const Art& art);
std::shared_ptr<engine::Group> beachMiddleWave(const Art& art);
BoyFigure beachBoy(const Art& art);
GirlFigure beachGirl(const Art& art);
BoatFigure beachBoat(const Art& art, bool showSmoke);
SunFigure beachSun(const Art& art, bool hideGlow = false);
std::shared_ptr<engine::Sprite> beachCrab(const Art& art, float scale = 1);
std::shared_ptr<engine::Image> beachBall(const Art& art);
std::shared_ptr<engine::Image> beachBucket(const Art& art);
std::shared_ptr<engine::Image> beachCastle(const Art& art);
std::shared_ptr<engine::Image> beachDolphin(const Art& art);
std::shared_ptr<engine::Image> beachUmbrella(const Art& art);
// The palm with its four branches at the crown, as the book shows it.
std::shared_ptr<engine::Group> beachPalm(const Art& art);

// The palm's branches: picture, size and, in the level, anchor at the foot.
struct BranchArt {
    const char* file;
    float w;
    float h;
    float anchorX;
    float anchorY;
};
inline constexpr BranchArt branchUpLeft{"beach_tree_branch1.png", 185, 120, 0.9567F, 0.9583F};
inline constexpr BranchArt branchUpRight{"beach_tree_branch3.png", 178, 110, 0, 0.8636F};
inline constexpr BranchArt branchDownLeft{"beach_tree_branch2.png", 115, 111, 0.9739F, 0.1441F};
inline constexpr BranchArt branchDownRight{"beach_tree_branch4.png", 110, 116, 0.0272F, 0.0431F};

}  // namespace tam::levels::beach
