#pragma once
// What touch handlers are given.

#include "engine/geometry.hpp"

namespace tam::engine {

class Object;

enum class TouchPhase { began, moved, ended, cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::began;
    int id = 0;                // one per finger, for as long as it is down
    Vec2 pos;                  // content coordinates
    Vec2 start;                // where this finger came down
    Object* target = nullptr;  // the object being offered the event
    double time = 0;           // engine time in ms
};

struct TapEvent {
    int id = 0;
    Vec2 pos;
    Object* target = nullptr;
};

}  // namespace tam::engine
