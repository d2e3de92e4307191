// The rain and the umbrella. Once the boat has travelled, rain comes now and
// then while both children sit in the boat: the drops appear one a frame,
// and half way the umbrella drops onto the bank. Put into the boat, it is
// held by the child on the left seat, and the next end check stops the rain.

#include "levels/frame/touch_rects.hpp"
#include "levels/river/river_scene.hpp"

namespace tam::levels::river {

using engine::TouchPhase;
using sound::SoundKind;

namespace {

constexpr int umbrellaMoveSlot = 1;
constexpr int umbrellaRotSlot = 2;
constexpr int umbrellaAlphaSlot = 3;
constexpr int armSlot = 6;  // on the boat
constexpr float boatX = -29;
constexpr float boatY = -160;
constexpr float groundRot = -36;
constexpr float groundY = 402;
constexpr float umbrellaHalfW = 156;
// The sum is 1756. With the right edge at 800 that is also the farthest spot driftUmbrella can
// choose: 800 + 156 + 800.
constexpr float maxX = 800 + umbrellaHalfW + 800;
constexpr float minX = -250;
// This must stay odd. While the rain stops, curVisIndex runs through 1, 3, 5 and so on, and
// rainStep compares it with ==. It meets 75 after 37 steps; an even number would be stepped over
// and hideUmbrella would not be called.
constexpr int halfDrops = 75;
constexpr float rainCloudAlpha = 0.4F;
constexpr float cloudAlpha = 0.8F;

}  // namespace

// Fills rain_.drops and rain_.maxY side by side, because rainStep reads both with one index. A
// drop added to only one of them would shift the floors of those after it.
void RiverScene::buildRain()
{
    const toolkit::Metrics& m = metrics();
    engine::Random& rnd = engine().random();
    rain_.group = engine().newGroup();
    for (int i = 1; i <= rainDrops; ++i) {
        auto drop = figures_.rainDrop();
        drop->isVisible = false;
        drop->yScale = static_cast<float>(rnd.between(1, 12)) / 10;
        drop->x = static_cast<float>(rnd.between(static_cast<int>(m.leftEdge), static_cast<int>(m.rightEdge)));
        // The first 49 drops fall to 480; the others get their own floor between 300 and 480, so
        // they end at different depths. A start drawn at 390 over a floor of 320 is cut to 320.
        const float floor = i < 50 ? 480.0F : static_cast<float>(rnd.between(300, 480));
        drop->y = std::min(static_cast<float>(rnd.between(0, 400)), floor);
        rain_.group->insert(drop);
        rain_.drops.push_back(drop);
        rain_.maxY.push_back(floor);
    }
}

// Needs boat_.group, to which the valid drop region is tied, so buildLevel calls buildBoat first.
void RiverScene::buildUmbrella()
{
    umbrella_.group = engine().newGroup();
    engine::Group& u = *umbrella_.group;
    u.insert(figures_.umbrella());
    auto rects =
        touchRects(engine(), u, {{0, -32.5F, 312, 55}, {0, -75, 240, 30}, {5, -102.5F, 170, 25}, {5, 50, 40, 110}});
    common().createTransitions(u);
    u.setPosition(metrics().halfW, groundY);
    u.rotation = groundRot;
    engine().physics().addBody(u, {.fixtures = umbrellaShape_.get("umbrella"), .linearDamping = 0.2F});
    auto& f = fields(u);
    f.includeRects = std::move(rects);
    f.valRegs = toolkit::addValidRegion({}, -145, -400, 185, 10, boat_.group);
    common().initObject(u, "umbrella");
}

// Returns whether the touch was used. On the bank dragPiece does the moving; its result 1 on
// release, with someone in posLeft, hands over to umbrellaIntoBoat.
bool RiverScene::onUmbrellaTouch(const engine::TouchEvent& e)
{
    engine::Group* u = umbrella_.group.get();
    if (u == nullptr) {
        return false;
    }
    auto& f = fields(*u);
    if (umbrella_.onBoat) {
        // Held in the boat: it only says its name.
        if (e.phase == TouchPhase::began &&
            toolkit::Common::touchableArea(e.pos.x, e.pos.y, f.includeRects ? &*f.includeRects : nullptr, nullptr)) {
            sounds().playSounds(f.sounds, SoundKind::word);
            return true;
        }
        return false;
    }
    const int r = dragPiece(e);
    if (e.phase == TouchPhase::began) {
        if (!taken(e, r)) {
            return false;
        }
        umbrella_.behindTree = false;
        u->alpha = 1;
        // driftUmbrella makes the side walls sensors so that the umbrella can scroll through them.
        // Once grabbed it must be stopped by them again.
        setSideWallsSensor(false);
        return true;
    }
    if (!released(e)) {
        return true;
    }
    if (r == 1 && !boat_.posLeft.empty()) {
        umbrellaIntoBoat();
        return true;
    }
    if (r == 1) {
        // Nobody on the left seat to hold it: it falls like any other miss.
        f.corrPos = false;
        // With corrPos cleared, placed() is false and rainTimer does not end the rain. The active
        // body falls until keepUmbrellaInBounds lays it on the bank.
        if (engine::Body* body = u->body()) {
            body->setActive(true);
        }
    }
    u->rotation = static_cast<float>(toolkit::Common::neutralizeRotation(u->rotation));
    // Restores the order from stackLayers, where the umbrella comes directly before treeRows_[4].
    common().reorderGroup(&view(), u, treeRows_[4].get(), toolkit::Place::bef);
    umbrella_.behindTree = true;
    return true;
}

// boatX and boatY are places within the boat's group, so the umbrella changes groups before the
// durations and tweens are worked out. It goes in before the arm, which is then drawn over it.
void RiverScene::umbrellaIntoBoat()
{
    engine::Group* u = umbrella_.group.get();
    umbrella_.onBoat = true;
    // frameCount is not restarted here. If it already rains, with 100 frames counted and 250
    // drawn, rainTimer checks 150 frames from now.
    rain_.endCheckFrames = engine().random().between(180, 400);
    common().reorderGroup(boat_.group.get(), u, boat_.arm.get(), toolkit::Place::bef);
    const float upright = toolkit::Common::closestRot0(u->rotation);
    // Slide and turn share the longer of the two durations, so they end together and the arm
    // appears when the umbrella has arrived.
    const double t = std::max(common().setDuration(u->rotation, 0, upright, 0, 18),
                              common().setDuration(u->x, u->y, boatX, boatY, 18));
    common().storeTrans(*u, umbrellaMoveSlot,
                        engine().tweens().to(*u, {.x = boatX, .y = boatY, .time = t, .ease = engine::Ease::inQuad}));
    engine::TweenParams turn{.rotation = upright, .time = t, .ease = engine::Ease::outQuad};
    turn.onComplete = [this](engine::Object& obj) {
        obj.rotation = 0;
        boat_.arm->isVisible = true;
        common().gradualAlpha({.obj = boat_.arm, .v1 = 1, .dur = 200, .transIndex = armSlot, .parentLvl = 1});
        kidSmile(girl_, true);
        kidSmile(boy_, true);
        if (engine().random().between(1, 2) == 1) {
            sounds().playSounds(fields(*girl_.group).sounds, SoundKind::sound, 2);
        } else {
            sounds().playSounds(fields(*boy_.group).sounds, SoundKind::sound, 4);
        }
    };
    common().storeTrans(*u, umbrellaRotSlot, engine().tweens().to(*u, turn));
}

// rainStep calls this once 74 drops are showing. The inactive body keeps the umbrella lying at
// groundY. While the boat drives, it is put at x 1000 for driftUmbrella to bring in; otherwise it
// fades in at the middle.
void RiverScene::dropUmbrella()
{
    engine::Group* u = umbrella_.group.get();
    if (engine::Body* body = u->body()) {
        body->setActive(false);
    }
    u->isVisible = true;
    if (drive_.machine().driving()) {
        // A fade still running would go on changing alpha after it is set to 1.
        common().cancelAllTrans(u);
        u->alpha = 1;
        u->x = 1000;
    } else {
        u->alpha = 0;
        u->x = metrics().halfW;
        common().gradualAlpha({.obj = u, .v1 = 1, .dur = 300, .transIndex = umbrellaAlphaSlot});
    }
    u->y = groundY;
    u->rotation = groundRot;
}

void RiverScene::hideUmbrella()
{
    common().gradualAlpha({.obj = boat_.arm, .v1 = 0, .dur = 500, .transIndex = armSlot, .parentLvl = 1});
    // It stays held in the boat until it has faded: a grab meanwhile finds it
    // in the boat and only hears its name.
    common().gradualAlpha(
        {.obj = umbrella_.group, .v1 = 0, .dur = 500, .transIndex = umbrellaAlphaSlot, .func = [this] {
             engine::Group* u = umbrella_.group.get();
             if (u == nullptr) {
                 return;
             }
             umbrella_.onBoat = false;
             // Left true, this would let the first check of the next shower stop the rain with no
             // umbrella in the boat.
             fields(*u).corrPos = false;
             u->isVisible = false;
             u->alpha = 1;
             common().reorderGroup(&view(), u, treeRows_[4].get(), toolkit::Place::bef);
             umbrella_.behindTree = true;
             boat_.arm->isVisible = false;
         }});
}

void RiverScene::restUmbrellaOnBank()
{
    engine::Group* u = umbrella_.group.get();
    u->rotation = groundRot;
    u->y = groundY;
    if (engine::Body* body = u->body()) {
        // An inactive body keeps its velocity, so without this the old motion would resume at the
        // next activation.
        body->setLinearVelocity(0, 0);
        body->setAngularVelocity(0);
        body->setActive(false);
    }
    if (!umbrella_.behindTree) {
        common().reorderGroup(&view(), u, treeRows_[4].get(), toolkit::Place::bef);
        umbrella_.behindTree = true;
    }
}

// Leaves an inactive body alone, and so an umbrella already at rest. One at x -300 is moved to
// -250; one fallen past y 500 goes back to 402 and keeps its x.
void RiverScene::keepUmbrellaInBounds()
{
    engine::Group* u = umbrella_.group.get();
    if (u == nullptr || u->body() == nullptr || !u->body()->isActive()) {
        return;
    }
    if (u->x > maxX || u->x < minX) {
        u->x = std::clamp(u->x, minX, maxX);
        restUmbrellaOnBank();
    } else if (u->y > 500 || u->y < 0) {
        restUmbrellaOnBank();
    }
}

// Scrolls the umbrella along with the bank. The y test, 402 - 50 = 352, leaves out one that is
// still high in its fall.
void RiverScene::driftUmbrella(double dt)
{
    engine::Group* u = umbrella_.group.get();
    if (u == nullptr || !u->isVisible || umbrella_.onBoat || u->parent() != &view() || fields(*u).isFocus ||
        u->y <= groundY - 50) {
        return;
    }
    const toolkit::Metrics& m = metrics();
    u->x -= static_cast<float>(baseMoveSpeed * dt * drive_.machine().speed());
    if (u->contentBounds().xMax < m.leftEdge) {
        restUmbrellaOnBank();
        // Set after the rest, which leaves x as it is. With the right edge at 800 the umbrella
        // lands between 1256 and 1756, wholly out of view.
        u->x = m.rightEdge + umbrellaHalfW + static_cast<float>(engine().random().between(300, 800));
    }
    setSideWallsSensor(true);
}

void RiverScene::setSideWallsSensor(bool sensor)
{
    for (engine::Object* wall : {walls_[0].get(), walls_[1].get()}) {
        if (wall != nullptr && wall->body() != nullptr) {
            wall->body()->setSensor(sensor);
        }
    }
}

// If a child is missing when startFrames is reached, the full wait begins again. While it rains,
// the umbrella is looked for only every endCheckFrames frames.
void RiverScene::rainTimer()
{
    Rain& r = rain_;
    ++r.frameCount;
    if (r.state == RainState::stop && sceneShown_) {
        if (r.frameCount >= r.startFrames) {
            r.frameCount = 0;
            if (kidsOnBoat() == 2) {
                startRain();
            }
        }
    } else if (r.state == RainState::raining) {
        if (r.frameCount >= r.endCheckFrames) {
            r.frameCount = 0;
            if (placed(umbrella_.group.get())) {
                r.startFrames = engine().random().between(550, 800);
                stopRain();
            }
        }
    } else {
        // Drops are still appearing or vanishing, or the scene is hidden in dry weather; the next
        // wait then counts from zero.
        r.frameCount = 0;
    }
}

void RiverScene::startRain()
{
    sounds().playSounds(fields(*rain_.group).sounds, SoundKind::sound, 1);
    rain_.curVisIndex = 1;
    rain_.state = RainState::accel;
    boatBumps();
    for (const GroupPtr& w : waves_) {
        waveMoveY(*w);
    }
    cloud1_->alpha = rainCloudAlpha;
    cloud2_->alpha = rainCloudAlpha;
    if (placed(sun_.group.get())) {
        sunGlows(false);
    }
}

void RiverScene::stopRain()
{
    sounds().fadeOutSound(fields(*rain_.group).sounds, 1, 2);
    // After the reveal the index stands at rainDrops + 1. Without this reset rainStep would reach
    // stop at once, with the drops still showing.
    rain_.curVisIndex = 1;
    rain_.state = RainState::decel;
    boatBumps();
    for (const GroupPtr& w : waves_) {
        waveMoveY(*w);
    }
    cloud1_->alpha = cloudAlpha;
    cloud2_->alpha = cloudAlpha;
    if (placed(sun_.group.get())) {
        sunGlows(true);
    }
}

void RiverScene::rainStep()
{
    Rain& r = rain_;
    // Drops are numbered from 1, the vector from 0.
    auto drop = [&](int n) { return r.drops.at(static_cast<std::size_t>(n - 1)).get(); };
    if (r.state == RainState::accel) {
        if (r.curVisIndex <= rainDrops) {
            drop(r.curVisIndex)->isVisible = true;
            ++r.curVisIndex;
            if (r.curVisIndex == halfDrops) {
                dropUmbrella();
                kidSmile(boy_, false);
                kidSmile(girl_, false);
            }
        }
        if (r.curVisIndex > rainDrops) {
            r.state = RainState::raining;
        }
    } else if (r.state == RainState::decel) {
        if (r.curVisIndex <= rainDrops) {
            drop(r.curVisIndex)->isVisible = false;
            if (r.curVisIndex + 1 <= rainDrops) {
                drop(r.curVisIndex + 1)->isVisible = false;
            }
            r.curVisIndex += 2;
            if (r.curVisIndex == halfDrops) {
                hideUmbrella();
            }
        }
        if (r.curVisIndex >= rainDrops) {
            r.state = RainState::stop;
        }
    }
    // Drops appear and vanish even while the scene is hidden, but they fall only when it is shown.
    if (r.state == RainState::stop || !sceneShown_) {
        return;
    }
    const toolkit::Metrics& m = metrics();
    engine::Random& rnd = engine().random();
    for (std::size_t i = 0; i < r.drops.size(); ++i) {
        engine::Image& d = *r.drops[i];
        d.y += static_cast<float>(rnd.between(10, 18));
        // 39 is half the drop image's height of 78, so at scale 1 the top has passed the floor
        // too. With a floor of 480 the drop starts over once y exceeds 519.
        if (d.y - 39 > r.maxY[i]) {
            d.y = static_cast<float>(rnd.between(-89, -39));
            d.x = static_cast<float>(rnd.between(static_cast<int>(m.leftEdge), static_cast<int>(m.rightEdge)));
        }
    }
}

}  // namespace tam::levels::river
