#pragma once
// Timers on the engine clock. (Being written: the minimal hook the engine calls.)

#include "engine/clock.hpp"

namespace tam::engine {

class Timers {
public:
    explicit Timers(const Clock& clock) : clock_(&clock) {}
    void step() {}

private:
    const Clock* clock_;
};

}  // namespace tam::engine
