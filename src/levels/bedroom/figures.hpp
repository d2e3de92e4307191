#pragma once
// The bedroom's figure builders. The level builds its pieces with them and
// lends them to its book, its book cover and its celebration photos. Each
// returns a fresh figure, not inserted, with no body or drop region; the
// room's furniture comes placed where the level stands it.

#include <memory>

#include "levels/frame/art.hpp"
#include "levels/frame/sky.hpp"

namespace tam::levels::bedroom {

// Where the room's furniture stands.
inline constexpr engine::Vec2 windowAt{400, 114};
inline constexpr float windowW = 250;
inline constexpr float windowH = 225;
inline constexpr engine::Vec2 skyAt{400, 116};
inline constexpr engine::Vec2 moonAt{450, 94};
// The sun's glow pulses between these scales, from the small one.
inline constexpr float glowSmall = 0.7F;
inline constexpr float glowLarge = 0.9F;

// The jack-in-the-box: the jack [1] behind the box [2], the group's origin
// the bottom centre of the box.
struct ClownFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> jack, box;
    static constexpr float closeScale = 0.5F;
    static constexpr float openY = -73;      // the box's top + 2
    static constexpr float closeY = -22.5F;  // the box's top + half the jack's height
    static constexpr float closedH = 75;
    static constexpr float openH = 175;
};

struct TrainFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> body, wheel1, wheel2;
};

// A toy of a body and its parts: the bear's and the doll's head and feet,
// the crocodile's jaw.
struct PartsFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> head, leftFoot, rightFoot;  // the crocodile: head is its jaw
};

// A child lying in bed: the body [1] and the large head [2] above it.
struct KidFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Group> head;
    engine::Handle<engine::Image> lid, mouth;
};

struct AlarmFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> outline;
};

struct BubbleFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> small, large;
};

std::shared_ptr<engine::Image> bedSkyDay(const Art& art);
std::shared_ptr<engine::Image> bedSkyNight(const Art& art);
std::shared_ptr<engine::Image> bedMoon(const Art& art);
std::shared_ptr<engine::Image> bedWindow(const Art& art);
// The sun in the window's top-left corner.
SunFigure bedSun(const Art& art);
// The first cloud, by the window's top-left corner; the second by its middle.
std::shared_ptr<engine::Image> bedCloud(const Art& art);
std::shared_ptr<engine::Image> bedCloud2(const Art& art);
std::shared_ptr<engine::Image> bedBoyBack(const Art& art);
// A bed front with its hidden, hit-testable rectangle, which is child 2.
std::shared_ptr<engine::Group> bedBoyFront(const Art& art);
std::shared_ptr<engine::Image> bedGirlBack(const Art& art);
std::shared_ptr<engine::Group> bedGirlFront(const Art& art);
std::shared_ptr<engine::Image> bedShelf(const Art& art);
std::shared_ptr<engine::Image> bedShelfGirl(const Art& art);
std::shared_ptr<engine::Image> bedNightstand(const Art& art);
std::shared_ptr<engine::Image> bedRail(const Art& art, float botEdge);

TrainFigure bedTrain(const Art& art);
// Closed: the jack small and low inside its box.
ClownFigure bedClown(const Art& art);
std::shared_ptr<engine::Image> bedDrum(const Art& art);
std::shared_ptr<engine::Image> bedTrumpet(const Art& art);
std::shared_ptr<engine::Image> bedDuck(const Art& art);
PartsFigure bedCroc(const Art& art);
PartsFigure bedBear(const Art& art);
PartsFigure bedDoll(const Art& art);
std::shared_ptr<engine::Image> bedJack(const Art& art);

// The clock alone, and the clock with its glowing outline.
std::shared_ptr<engine::Image> bedAlarm(const Art& art);
AlarmFigure bedAlarmClock(const Art& art);

KidFigure bedBoy(const Art& art);
KidFigure bedGirl(const Art& art);

// A thought bubble, small and clear at its origin; the girl's is mirrored.
BubbleFigure dreamBubble(const Art& art, bool girl);

}  // namespace tam::levels::bedroom
