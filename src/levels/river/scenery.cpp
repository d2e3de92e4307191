// The river's landscape: the sky that follows the sun's height, the sand
// banks, the grass and the three wave strips that scroll while the boat
// travels, six rows of trees, and the sun and clouds the child puts back.

#include "levels/frame/bodies.hpp"
#include "levels/frame/sky.hpp"
#include "levels/river/river_scene.hpp"

namespace tam::levels::river {

using engine::TouchPhase;

namespace {

// The sky rests at this alpha at the start, during rain and after the sun is dropped outside its
// region; a higher sky alpha comes from the sun's height alone.
constexpr float skyMinAlpha = 0.5F;
constexpr int skySlot = 1;
// The glow, fade and glide each have their own slot on the sun's group, so cancelling the pulse in
// sunGlows leaves a running glide alone.
constexpr int sunGlowSlot = 1;
constexpr int sunFadeSlot = 2;
constexpr int sunMoveSlot = 3;
constexpr float sunFadeAlpha = 0.7F;
// Y grows downwards, so this is the lowest place where a dropped sun may rest. The drop region
// reaches down to 220: a sun let go at y 200 is accepted and then rises to 130, while one let go
// at 100 stays at that height.
constexpr float sunMinY = 130;
constexpr float sunRegionBottom = 220;
constexpr float cloudAlpha = 0.8F;
// The same pair for the clouds: a drop down to 230 counts, but the cloud then rises to 110 or
// stays where it is if already higher.
constexpr float cloudMinY = 110;
constexpr float cloudRegionBottom = 230;
constexpr double settleSpeed = 18;

// y is the middle of the row's bob, and legMs is the duration waveMoveY hands to the loop. The
// speeds rise from back to front but stay below the front bank's 7.3, which gives the water its
// depth while the boat travels.
struct WaveRow {
    float xOffset;
    float y;
    float alpha;
    double speed;
    double legMs;
};
// Back, middle, front.
constexpr std::array<WaveRow, 3> waveRows{
    {{0, 310, 1, 4.3435, 1400}, {-50, 350, 0.6F, 5.11, 1100}, {-130, 390, 0.6F, 6.132, 800}}};

}  // namespace

void RiverScene::buildScenery()
{
    const toolkit::Metrics& m = metrics();
    const float top = m.visEdgeTopOr0();
    background_ = engine().newGroup();
    // The sky covers the screen width and does not scroll. When the visible area reaches above the
    // stage, top is added to its height and the picture is stretched.
    common().repeatGraphic({.module = background_.get(),
                            .img = imgDir() + "river_sky.jpg",
                            .w = 435,
                            .h = 319 + top,
                            .y = -159.5F,
                            .startLeft = true,
                            .moving = false,
                            .totalWidth = m.screenW,
                            .stretched = top > 0});
    background_->y = 170;
    background_->alpha = skyMinAlpha;
    common().createTransitions(*background_);

    // Every bank covers the screen with repeated, flipped tiles, and its strip carries its own
    // speed. The speeds 1.825, 2.92 and 7.3 make nearer sand pass faster.
    auto bank = [&](const char* file, float h, float y, double speed, bool stretched) {
        auto g = engine().newGroup();
        common().repeatGraphic({.module = g.get(),
                                .img = imgDir() + file,
                                .w = 435,
                                .h = h,
                                .y = y,
                                .startLeft = true,
                                .flip = true,
                                .coverScreenWithSafe = true,
                                .stretched = stretched});
        common().strip(*g).moveSpeed = static_cast<float>(speed);
        return g;
    };
    groundB_ = bank("river_sand_back.png", 71, 170, 0.25 * baseMoveSpeed, false);
    groundM_ = bank("river_sand_front.png", 86, 245 - 38, 0.4 * baseMoveSpeed, true);
    // The extra height goes in at the bottom: the centre moves down by top / 2 while the height
    // grows by top, so the bank's upper edge stays at 470 - 81 = 389 whatever top is.
    groundF_ = bank("river_sand_front.png", 162 + top, 470 + top / 2, baseMoveSpeed, top > 0);
    frontGrass_ = engine().newGroup();
    common().repeatGraphic({.module = frontGrass_.get(),
                            .img = imgDir() + "river_grass.png",
                            .w = 312,
                            .h = 68,
                            .y = 375,
                            .startLeft = true,
                            .coverScreenWithSafe = true});
    common().strip(*frontGrass_).moveSpeed = static_cast<float>(baseMoveSpeed);

    for (std::size_t i = 0; i < waves_.size(); ++i) {
        const WaveRow& row = waveRows.at(i);
        auto g = engine().newGroup();
        // The tiles sit at y 0 inside the group, and the group itself carries the row's height, so
        // the bob can move the whole strip by its y. The 68 is half a tile's width, which puts the
        // first tile's left edge at leftEdge plus the row's offset.
        common().repeatGraphic({.module = g.get(),
                                .img = imgDir() + "river_wave.png",
                                .w = 136,
                                .h = 193,
                                .y = 0,
                                .startX = m.leftEdge + row.xOffset + 68,
                                .flip = true,
                                .coverScreenWithSafe = true});
        g->y = row.y;
        g->alpha = row.alpha;
        common().strip(*g).moveSpeed = static_cast<float>(row.speed);
        common().createTransitions(*g);
        // The strip must be stored before waveMoveY runs, because that method finds the row by
        // looking for the group in waves_. Swapped, it would find nothing and return, and the wave
        // would lie still.
        waves_.at(i) = g;
        waveMoveY(*g);
    }
}

void RiverScene::buildTreeRows()
{
    const toolkit::Metrics& m = metrics();
    struct Placed {
        TreeType type;
        float x, y, sc;
        bool flip;
    };
    // Tree positions are relative to the row's group, so moving or fading the group carries all
    // its trees along.
    auto row = [&](float x, float alpha, std::initializer_list<Placed> trees) {
        auto g = engine().newGroup();
        for (const Placed& t : trees) {
            g->insert(figures_.tree({.type = t.type, .mX = t.x, .mY = t.y, .mSc = t.sc, .flip = t.flip}));
        }
        g->x = x;
        g->alpha = alpha;
        common().createTransitions(*g);
        return g;
    };
    using T = TreeType;
    // This puts a row well past the right side. Even the leftmost tree of the far rows, at -305,
    // starts at fullW + halfW + 95.
    const float far = m.fullW + m.halfW + 400;
    // The order must match treeRows_: back, middle, front, two of each. The first middle and first
    // front rows start at alpha 0; settleSun fades the middle one in by its index 2, so reordering
    // the rows would bring in the wrong trees.
    treeRows_ = {
        row(m.halfW, 1,
            {{T::small, -240, 90, 1, false}, {T::small, -170, 100, 1, true}, {T::small, 120, 120, 1, false}}),
        row(far, 1, {{T::med, -290, 100, 0.85F, true}, {T::small, 50, 85, 1, false}, {T::small, 250, 95, 1, false}}),
        row(m.halfW + 400, 0,
            {{T::med, -310, 85, 1, true}, {T::small, 50, 100, 1.2F, true}, {T::med, 250, 100, 1, false}}),
        row(far, 1, {{T::small, -305, 105, 1.2F, false}, {T::med, 50, 90, 1, false}, {T::med, 280, 85, 1, false}}),
        row(m.halfW + 400, 0, {{T::large, 240, 295 - m.topEdge, 1, true}}),
        row(far, 1, {{T::large, 90, 220, 1, false}}),
    };
}

void RiverScene::buildSunAndClouds()
{
    const toolkit::Metrics& m = metrics();
    const SunFigure fig = sunFigure(common(), true);
    sun_ = {.group = fig.group,
            .glow = fig.glow.lock(),
            .sun = fig.sun.lock(),
            .fade = image("river_sun_fade.png", 109, 110)};
    // The dim overlay is inserted last so that it lies over the sun's picture, and it stays hidden
    // until a touch in the rain or sunGlows shows it.
    sun_.fade->isVisible = false;
    sun_.group->insert(sun_.fade);
    common().createTransitions(*sun_.group);
    sun_.group->setPosition(m.halfW, m.topEdge + sun_.group->height() / 2 + 1);
    engine().physics().addBody(*sun_.group, {.fixtures = {standardFixture(engine::Circle{.radius = 55}, defaultFilter)},
                                             .linearDamping = 1,
                                             .angularDamping = 0.1F});
    // This is the sun's single drop region, so a release inside it gives result 1 in onSunTouch.
    fields(*sun_.group).valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, sunRegionBottom);
    common().initObject(*sun_.group, "sun");

    auto cloud = [&](int n, float x) {
        auto c = figures_.cloud(n);
        // Each cloud hangs from the top edge with a random extra drop of up to 30, so the two
        // seldom start level.
        c->setPosition(x, m.topEdge + c->height() / 2 + static_cast<float>(engine().random().between(0, 30)));
        engine().physics().addBody(*c, {.fixtures = {standardFixture(engine::ObjectRect{}, defaultFilter)},
                                        .linearDamping = 1,
                                        .angularDamping = 0.1F});
        fields(*c).valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, cloudRegionBottom);
        c->alpha = cloudAlpha;
        common().createTransitions(*c);
        common().initObject(*c, "cloud");
        return c;
    };
    cloud1_ = cloud(1, 250);
    cloud2_ = cloud(2, 450);
}

void RiverScene::skyColor(bool immediate)
{
    engine::Group* sky = background_.get();
    if (sky == nullptr) {
        return;
    }
    // Rain overrides the sun and holds the sky at its minimum. Otherwise sun heights between 100
    // and 320 are matched to alphas between 0.5 and 1.
    const double target =
        raining() ? skyMinAlpha : toolkit::Common::twoDistMatch(sun_.group->y, 100, 320, skyMinAlpha, 1, true);
    if (immediate) {
        // A fade still running in this slot would overwrite the alpha set here on its next step,
        // so it is cancelled first.
        common().cancelTrans(sky, skySlot);
        sky->alpha = static_cast<float>(target);
        return;
    }
    // The duration grows with the change in steps of 50 ms: a change of 0.5 gives 10 steps, or 500
    // ms, and 0.27 gives floor(5.4) = 5 steps, or 250 ms. A change below 0.05 gives 0 ms.
    const double ms = std::floor(20 * std::abs(target - sky->alpha)) * 50;
    common().gradualAlpha({.obj = sky, .v1 = target, .dur = ms, .transIndex = skySlot});
}

void RiverScene::sunGlows(bool on)
{
    engine::Image* fade = sun_.fade.get();
    if (on) {
        pulseGlow(common(), {.group = sun_.group, .glow = sun_.glow, .sun = sun_.sun},
                  {.minSc = 0.7F, .maxSc = 0.9F, .speed = 2, .slot = sunGlowSlot});
        // The overlay is hidden once it has faded to 0. The callback holds a handle and checks it,
        // since the image may be gone by then.
        common().gradualAlpha({.obj = fade,
                               .v1 = 0,
                               .dur = 400,
                               .transIndex = sunFadeSlot,
                               .parentLvl = 1,
                               .func = [h = engine::Handle<engine::Image>(sun_.fade)] {
                                   if (auto* f = h.get()) {
                                       f->isVisible = false;
                                   }
                               }});
    } else {
        common().cancelTrans(sun_.group.get(), sunGlowSlot);
        sun_.glow->isVisible = false;
        // The overlay has to be visible before its alpha rises, because an earlier switch to
        // glowing leaves it hidden.
        fade->isVisible = true;
        common().gradualAlpha({.obj = fade, .v1 = sunFadeAlpha, .dur = 400, .transIndex = sunFadeSlot, .parentLvl = 1});
    }
    // Both directions end by fading the sky, so the caller must have updated the rain state first:
    // skyColor reads it through raining().
    skyColor(false);
}

void RiverScene::waveMoveY(engine::Group& wave)
{
    std::size_t i = 0;
    while (i < waves_.size() && waves_.at(i).get() != &wave) {
        ++i;
    }
    if (i == waves_.size()) {
        return;
    }
    const WaveRow& row = waveRows.at(i);
    // The swing is fixed when the loop starts, so the method must be called again for a change of
    // rain to show. The back wave, centred on 310, moves between 307 and 313 in calm weather and
    // between 300 and 320 in rain.
    const double a = raining() ? 10 : 3;
    common().moveYLoop({.obj = wave, .v1 = row.y - a, .v2 = row.y + a, .dur = row.legMs, .transIndex = 1});
}

bool RiverScene::onSunTouch(const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    engine::Group* sun = sun_.group.get();
    if (sun == nullptr) {
        return true;
    }
    if (e.phase == TouchPhase::began) {
        // Returning false leaves a refused touch unclaimed.
        if (r == toolkit::DropResult::refused) {
            return false;
        }
        // The overlay is set at once on pick-up to suit the weather: shown at 0.7 in rain, hidden
        // at 0 otherwise.
        sun_.fade->isVisible = raining();
        sun_.fade->alpha = raining() ? sunFadeAlpha : 0;
        return true;
    }
    if (e.phase == TouchPhase::moved) {
        // While the sun is dragged in dry weather the sky follows its height directly, without a
        // fade that would lag behind the finger.
        if (fields(*sun).isFocus && !raining()) {
            skyColor(true);
        }
        return true;
    }
    // Result 0 is a drop outside the region: the sun loses its glow, and the sky returns to its
    // minimum after any running fade is stopped.
    if (r == 0) {
        sun_.glow->isVisible = false;
        common().cancelTrans(background_.get(), skySlot);
        background_->alpha = skyMinAlpha;
    } else if (r == 1) {
        // From here on the sun lies behind the back bank, so that the landscape covers it.
        common().reorderGroup(&view(), sun, groundB_.get(), toolkit::Place::bef);
        const float y = std::min(sun->y, sunMinY);
        engine::TweenParams tp{.y = y,
                               .time = common().setDuration(sun->x, sun->y, sun->x, y, settleSpeed),
                               .ease = engine::Ease::outQuad};
        tp.onComplete = [this](engine::Object& /*sun*/) { settleSun(); };
        common().storeTrans(*sun, sunMoveSlot, engine().tweens().to(*sun, tp));
        // The level moves on at the drop, not when the glide ends; settleSun does its work later.
        if (autoAdvance_) {
            advance();
        }
    }
    return true;
}

void RiverScene::settleSun()
{
    engine::Group* middle = treeRows_[2].get();
    // The test for 0 keeps a later drop of the sun from restarting the fade of trees already
    // shown.
    if (middle != nullptr && middle->alpha == 0) {
        common().gradualAlpha({.obj = middle, .v1 = 1, .dur = 1500, .transIndex = 1});
    }
    // The rain may have begun or ended during the glide, so its state is read on arrival. In stop
    // and decel the sun glows; in accel and raining it is dimmed.
    sunGlows(rain_.state == RainState::stop || rain_.state == RainState::decel);
}

bool RiverScene::onCloudTouch(toolkit::SceneObject& f, const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    engine::Object* cloud = f.obj.get();
    if (cloud == nullptr) {
        return true;
    }
    if (e.phase == TouchPhase::began) {
        return taken(e, r);
    }
    if (!released(e) || r != 1) {
        return true;
    }
    const toolkit::Metrics& m = metrics();
    common().reorderGroup(&view(), cloud, groundB_.get(), toolkit::Place::bef);
    const float rot = toolkit::Common::closestRot0(cloud->rotation);
    const float y = std::min(cloud->y, cloudMinY);
    // One tween both rights the cloud and lifts it, so it takes the longer of the two durations
    // and neither movement exceeds its settling pace.
    const double ms = std::max(common().setDuration(cloud->rotation, 0, rot, 0, settleSpeed),
                               common().setDuration(cloud->x, cloud->y, cloud->x, y, settleSpeed));
    engine::TweenParams tp{.y = y, .rotation = rot, .time = ms, .ease = engine::Ease::outQuad};
    // The drift starts after the tween has ended, so the two do not pull at the same y. Its range
    // runs from 50 below the top edge to 230 - 30 = 200.
    tp.onComplete = [this, top = m.topEdge](engine::Object& c) {
        driftCloud(common(), c, {.yMin = top + 50, .yMax = cloudRegionBottom - 30, .slowSpd = 2.5, .fastSpd = 7});
    };
    common().storeTrans(*cloud, 1, engine().tweens().to(*cloud, tp));
    engine::Object* other = cloud == cloud1_.get() ? cloud2_.get() : cloud1_.get();
    // The first cloud to be placed does not advance the level; the drop that finds the other
    // already placed does.
    if (placed(other) && autoAdvance_) {
        advance();
    }
    return true;
}

}  // namespace tam::levels::river
