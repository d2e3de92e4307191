#pragma once
// The sun and the clouds that most levels hang in their sky: the figures,
// the glow's pulse, the turn back upright after a drag and the endless drift.

#include <functional>
#include <memory>
#include <string>

#include "toolkit/common.hpp"

namespace tam::levels {

struct SunFigure {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Image> glow;  // child 1, under the sun
    engine::Handle<engine::Image> sun;
};

// A sky of tiles 435 wide, every other one mirrored, from the visible left
// edge across the visible width; its top at the visible top edge, drawn
// `drawnH` high and reaching up further on a tall screen.
std::shared_ptr<engine::Group> skyStrip(toolkit::Common& common, const std::string& path, float drawnH);

// The bright day sky of the shared folder, tiled from the visible top edge
// down to y 412, reaching up further on a tall screen.
std::shared_ptr<engine::Group> daySky(toolkit::Common& common);

// The sun's and the clouds' bodies: light in the hand, slow to drift once
// let go.
engine::BodyParams skyBody(engine::Shape shape, engine::CollisionFilter filter);

// The sun of the shared folder: glow 170 x 170 under the sun 109 x 110.
SunFigure sunFigure(toolkit::Common& common, bool hideGlow);

struct GlowPulse {
    float minSc = 0.7F;
    float maxSc = 0.9F;
    double speed = 2;
    int slot = 1;  // kept on the sun
};
// Shows the glow at its smallest and pulses it for ever.
void pulseGlow(toolkit::Common& common, const SunFigure& sun, const GlowPulse& pulse = {});

// How a piece turns back upright: its slot, its speed and its ease.
struct Upright {
    int slot = 1;
    double speed = 0;
    engine::Ease ease = engine::Ease::linear;
};
// Turns the object to the nearest whole turn, then runs `then`.
void turnUpright(toolkit::Common& common, engine::Object& obj, const Upright& turn, std::function<void()> then);

struct CloudDrift {
    float yMin = 0;  // the band it comes back in
    float yMax = 0;
    double slowSpd = 2.5;
    double fastSpd = 7;
    double gapMax = 200;
    int slot = 2;
};
// Drifts to the right for ever, coming back from the left at a new height.
void driftCloud(toolkit::Common& common, engine::Object& cloud, const CloudDrift& drift);

}  // namespace tam::levels
