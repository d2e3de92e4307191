#pragma once
// The toolkit's animation layer in one piece: the transition slots, the
// loops, the one-shot motions and the scrolling scenery. `Common` holds one
// and offers its operations; a test can build one on a bare engine.

#include "toolkit/improved_trans.hpp"
#include "toolkit/loops.hpp"
#include "toolkit/motions.hpp"
#include "toolkit/tiling.hpp"
#include "toolkit/transitions.hpp"

namespace tam::toolkit {

class Animation {
public:
    Animation(engine::Engine& engine, ImprovedTrans& improved, const Metrics& metrics, const DebugPrinter& out,
              SceneObjects& objects, NameOf nameOf)
        : transitions(engine, improved, metrics, out, std::move(nameOf)),
          loops(transitions),
          motions(transitions, objects),
          tiling(transitions)
    {
    }

    Transitions transitions;
    Loops loops;
    Motions motions;
    Tiling tiling;
};

}  // namespace tam::toolkit
