#pragma once
// Timers on the engine clock. (Being written: the minimal hook the engine calls.)

#include "engine/clock.hpp"

namespace tam::engine {

class Timers {
public:
    explicit Timers(const Clock& /*clock*/) {}
    void step() {}
};

}  // namespace tam::engine
