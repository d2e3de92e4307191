#pragma once
// Physics on Box2D. (Being written: the minimal hook the engine calls.)

#include "engine/object.hpp"

namespace tam::engine {

class Body {
public:
    virtual ~Body() = default;
};

class Physics {
public:
    void start() {}
    void step() {}
    void dispatchCollisions() {}
};

}  // namespace tam::engine
