#pragma once
// Tweens on the engine clock. (Being written: the minimal hook the engine calls.)

#include "engine/clock.hpp"

namespace tam::engine {

class Tweens {
public:
    explicit Tweens(const Clock& /*clock*/) {}
    void step() {}
};

}  // namespace tam::engine
