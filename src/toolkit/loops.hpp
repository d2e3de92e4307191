#pragma once
// Loop helpers: a loop is a chain of legs, each one tween of one property
// from its current value to the farther of two ends, each started by the
// previous one in the same transition slot. A loop goes on while its slot is
// filled, until `times` legs are done or `loopFunc` says exitLoop.

#include "toolkit/anim_options.hpp"
#include "toolkit/transitions.hpp"

namespace tam::toolkit {

// One step of a counter that runs up and down.
struct CounterStep {
    double value = 0;
    Dir direction = Dir::incr;
};

class Loops {
public:
    explicit Loops(Transitions& slots) : slots_(&slots) {}

    // Back and forth between v1 and v2. Each returns the loop's running
    // record (its counters and fitted ends), or null when nothing started.
    AnimRecord alphaLoop(AnimOptions o);
    AnimRecord scaleLoop(AnimOptions o);
    AnimRecord moveXLoop(AnimOptions o);
    AnimRecord moveYLoop(AnimOptions o);
    // With `decr`: a swing damped by decr after every two legs, ending
    // when its ends cross.
    AnimRecord rotateLoop(AnimOptions o);
    // Endless turning by 360 degrees a run, until the slot is cancelled.
    AnimRecord rotateInfinitely(AnimOptions o);
    // The eyelid loop in slot 1 of `lid`: shut in 70 ms, hold 25 ms, open
    // in 70 ms, then wait 2 to 6 s. Does nothing while slot 1 is busy.
    AnimRecord blink(AnimOptions o);

    [[nodiscard]] static CounterStep animateValue(double value, double min, double max, double step, Dir direction);

    // The property a back-and-forth loop moves, with its units and defaults.
    struct Prop;

private:
    AnimRecord start(const Prop& p, AnimOptions o);
    void leg(const Prop& p, const AnimRecord& r);
    // a and b: the ends as fitted to the screen for this leg.
    void legDone(const Prop& p, const AnimRecord& r, double a, double b);
    // After two legs of a damped swing: narrows the ends; false once they cross.
    static bool narrow(AnimOptions& o);
    void endLoop(const Prop& p, const AnimRecord& r);
    void turn(const AnimRecord& r);
    void blinkShut(const AnimRecord& r);
    void blinkOpen(const AnimRecord& r);
    void blinkWait(const AnimRecord& r);

    Transitions* slots_;
};

}  // namespace tam::toolkit
