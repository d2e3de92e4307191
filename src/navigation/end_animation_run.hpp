#pragma once
// The celebration's constants and the state of one running celebration,
// shared by its two source files.

#include <array>
#include <unordered_map>

#include "engine/engine.hpp"
#include "navigation/end_animation.hpp"

namespace tam::navigation {

namespace celebration {

inline constexpr int moveSlot = 1;
inline constexpr int rotTransIndex = 2;
inline constexpr float photoW = 120;
inline constexpr float photoH = 116;
inline constexpr float starW = 125;
inline constexpr float starH = 116;
inline constexpr double flySpeed = 15;
inline constexpr double fallSpeed = 40;
inline constexpr double toBookSpeed = 45;
inline constexpr double toBookDelayMs = 600;
inline constexpr double spinExtraMs = 1500;
inline constexpr int swingToShrink = 8;
inline constexpr int swingToBurst = 10;
inline constexpr std::array<const char*, 3> starFiles = {"nav_star_red.png", "nav_star_yellow.png",
                                                         "nav_star_green.png"};

// What each flying piece drew when it was built.
struct Flight {
    int angle = 0;
    int delay = 0;
    float x = 0;
    float y = 0;
};

}  // namespace celebration

struct EndAnimation::Run {
    engine::Handle<engine::Group> photos;
    engine::Handle<engine::Group> stars;
    engine::Handle<engine::Image> large;
    engine::Handle<engine::Rect> flash;
    BookButton* bookButton = nullptr;
    bool wasDone = false;
    int photoCount = 0;
    int arrivals = 0;  // counted afresh in each celebration
    int swings = 0;
    std::unordered_map<const engine::Object*, celebration::Flight> flights;
};

}  // namespace tam::navigation
