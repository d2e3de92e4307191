/*
 * Builds the sky backdrop and the sun figure, and starts the endless motions of glow and clouds.
 * The figures come back as groups that the caller still has to insert into its view. The motion
 * functions pass the slot from their settings struct to the toolkit as the tween's index, so
 * motions meant to run together on one object need different slots.
 */
#include "levels/frame/sky.hpp"

#include "levels/frame/bodies.hpp"

namespace tam::levels {

std::shared_ptr<engine::Group> skyStrip(toolkit::Common& common, const std::string& path, float drawnH)
{
    const toolkit::Metrics& m = common.metrics;
    auto sky = common.engine().newGroup();
    // The height grows by the extra visible strip at the top, and y is the centre, so the
    // picture's top lies on topEdge. If that strip is 40 and topEdge is -40, a drawn height of 412
    // gives h 452 and y 186, which leaves the bottom at 412.
    const float h = drawnH + m.visEdgeTopOr0();
    common.repeatGraphic({.module = sky.get(),
                          .img = path,
                          .w = 435,
                          .h = h,
                          .y = m.topEdge + h / 2,
                          .startLeft = true,
                          .flip = true,
                          .moving = false,
                          .totalWidth = m.screenW,
                          .stretched = m.visEdgeTop.has_value()});
    return sky;
}

std::shared_ptr<engine::Group> daySky(toolkit::Common& common)
{
    return skyStrip(common, common.folders.cImgDir + "beach_sky.jpg", 412);
}

engine::BodyParams skyBody(engine::Shape shape, engine::CollisionFilter filter)
{
    // Linear damping of 1 soon slows a piece's travel, while 0.1 lets its spin last much longer.
    return {.fixtures = {standardFixture(std::move(shape), filter)}, .linearDamping = 1, .angularDamping = 0.1F};
}

SunFigure sunFigure(toolkit::Common& common, bool hideGlow)
{
    auto& engine = common.engine();
    const std::string& dir = common.folders.cImgDir;
    SunFigure fig;
    fig.group = engine.newGroup();
    auto glow = engine.newImageRect(dir + "beach_sun_glow.png", 170, 170);
    auto sun = engine.newImageRect(dir + "beach_sun.png", 109, 110);
    glow->isVisible = !hideGlow;
    // The glow goes in first so that the sun is drawn over it.
    fig.group->insert(glow);
    fig.group->insert(sun);
    fig.glow = glow;
    fig.sun = sun;
    return fig;
}

void pulseGlow(toolkit::Common& common, const SunFigure& sun, const GlowPulse& pulse)
{
    auto* glow = sun.glow.get();
    if (glow == nullptr) {
        return;
    }
    // The glow may have been built hidden, so it is shown here, and it is set to the loop's
    // starting scale first so that the pulse does not begin with a jump.
    glow->isVisible = true;
    glow->setScale(pulse.minSc);
    common.scaleLoop({.obj = glow,
                      .v1 = pulse.minSc,
                      .v2 = pulse.maxSc,
                      .spd = pulse.speed,
                      .transIndex = pulse.slot,
                      .parentLvl = 1});
}

void turnUpright(toolkit::Common& common, engine::Object& obj, const Upright& turn, std::function<void()> then)
{
    common.rotateObj({.obj = obj,
                      .v1 = toolkit::Common::closestRot0(obj.rotation),
                      .spd = turn.speed,
                      .ease = turn.ease,
                      .transIndex = turn.slot,
                      .func = std::move(then)});
}

// Starts from wherever the cloud is now. The gap range begins at 0 and only its upper end can be
// set.
void driftCloud(toolkit::Common& common, engine::Object& cloud, const CloudDrift& drift)
{
    common.moveXAndReappearLoop({.obj = cloud,
                                 .transIndex = drift.slot,
                                 .dir = toolkit::Dir::incr,
                                 .spd1 = drift.slowSpd,
                                 .spd2 = drift.fastSpd,
                                 .x1 = 0,
                                 .x2 = drift.gapMax,
                                 .y1 = drift.yMin,
                                 .y2 = drift.yMax});
}

}  // namespace tam::levels
