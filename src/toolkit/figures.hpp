#pragma once
// The two children, Tavo and Mip: their heads, whose eyes blink by
// themselves, and their standing figures, whose limbs hang on pivot anchors
// so that scenes can swing them. Scenes reach parts by name here, and by
// their place among the group's children where they compose further.

#include <array>
#include <memory>

#include "engine/engine.hpp"

namespace tam::toolkit {

// A head group: [1] the face, [2] the eyelids (alpha 0 while the eyes are
// open; slot 1 of their own table blinks), [3] the closed mouth of the large
// heads (alpha 0).
struct HeadFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> head;
    engine::Handle<engine::Image> eyelids;
    engine::Handle<engine::Image> mouth;
};

struct StandOptions {
    float offX = 0;  // moves body, limbs and head, not the touch rectangles
    float offY = 0;
    bool waveArm = false;  // the right arm raised, with a forearm in front
};

// A standing figure. Its children, in this order: left arm, right arm (or
// the raised upper arm), left leg, right leg, body, head group, the forearm
// (with waveArm only), then the three touch rectangles, which are hidden but
// hit-testable and are also the figure's `includeRects`.
struct StandingFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> leftArm;
    engine::Handle<engine::Image> rightArm;  // the raised upper arm with waveArm
    engine::Handle<engine::Image> leftLeg;
    engine::Handle<engine::Image> rightLeg;
    engine::Handle<engine::Image> body;
    HeadFigure head;
    engine::Handle<engine::Image> forearm;  // with waveArm only
    std::array<engine::Handle<engine::Rect>, 3> includeRects;
    StandOptions options;  // as used, defaults filled in
};

// Child numbers of a standing figure (1-based, as scenes count them).
struct StandChild {
    static constexpr int leftArm = 1;
    static constexpr int rightArm = 2;
    static constexpr int leftLeg = 3;
    static constexpr int rightLeg = 4;
    static constexpr int body = 5;
    static constexpr int head = 6;
    static constexpr int forearm = 7;
};

}  // namespace tam::toolkit
