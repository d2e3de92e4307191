// The beach's scenery: the sky that follows the sun, three swaying waves, the
// sand, the palm and its four branches, the sun and the two clouds.

#include <utility>

#include "levels/beach/beach_scene.hpp"
#include "levels/beach/shapes.hpp"
#include "levels/frame/bodies.hpp"
#include "levels/frame/touch_rects.hpp"

namespace tam::levels::beach {

namespace {

// Both the sky's first alpha and the dimmest value handed to sunTouch(), so the sun's first move
// starts from a matching sky.
constexpr float skyMinAlpha = 0.5F;
// The width of a back wave tile after scaling, 334.6, which is also the step between tile centres.
// It must follow any change to the picture or to the 0.7 in buildScenery().
constexpr float backWaveTile = 478 * 0.7F;

// A strip swings away by offset and back, each leg legMs, for ever; each
// cycle starts from where the strip is.
void sway(toolkit::Common& common, const engine::Handle<engine::Group>& strip, bool alongX, float offset, double legMs,
          int outSlot, int backSlot)
{
    // A strip that has gone ends the chain here, since each cycle is started by the one before.
    auto* obj = strip.get();
    if (obj == nullptr) {
        return;
    }
    const float from = alongX ? obj->x : obj->y;
    engine::TweenParams out{.time = legMs};
    // The way back is delayed by one leg, so it begins as the way out ends: with legs of 1300 ms a
    // cycle takes 2600. Only one axis is set, which lets a strip sway on both at once.
    engine::TweenParams back{.time = legMs, .delay = legMs};
    (alongX ? out.x : out.y) = from + offset;
    (alongX ? back.x : back.y) = from;
    // The return ends at the starting point, so reading the position anew each cycle adds no
    // drift. The lambda copies the handle but refers to common, which has to outlive the tweens.
    back.onComplete = [&common, strip, alongX, offset, legMs, outSlot, backSlot](engine::Object&) {
        sway(common, strip, alongX, offset, legMs, outSlot, backSlot);
    };
    auto& tweens = common.engine().tweens();
    // Each sway needs two slots, as both tweens exist at the same time.
    common.storeTrans(*obj, outSlot, tweens.to(*obj, out));
    common.storeTrans(*obj, backSlot, tweens.to(*obj, back));
}

}  // namespace

void BeachScene::buildScenery()
{
    auto& c = common();
    const auto& m = metrics();
    // The sky begins at the visible top edge and brightens as the sun climbs.
    auto sky = daySky(c);
    sky->alpha = skyMinAlpha;
    p_.background = hold(sky);

    // The far wave: tiles alternate, and more are laid on either side until
    // the strip reaches past both visible edges, its sway included.
    auto back = engine().newGroup();
    // About half of the 15 that swayWaves() moves this strip, so the swing is nearly centred.
    back->x = m.halfW - 7;
    // The height goes into the tiles, and the group's own y is left alone. Code that needs the
    // wave's line has to use p_.backWaveY, not the group's position.
    auto tile = [&](float x, bool mirrored) {
        auto t = image("beach_wave_middleback.png", 478, 69);
        t->setScale(mirrored ? -0.7F : 0.7F, 0.7F);
        t->setPosition(x, p_.backWaveY);
        return t;
    };
    float left = -334;
    float right = -334;
    bool leftMirrored = false;
    bool rightMirrored = false;
    back->insert(tile(left, false));
    // The strip must pass the right edge by 20 and hold at least four tiles. Three steps make
    // 1003.8, and the bound is 1002.8: the 1 taken off keeps rounding in the sums from adding a
    // fifth.
    while (back->x + right + backWaveTile / 2 < m.rightEdge + 20 || right - left < 3 * backWaveTile - 1) {
        right += backWaveTile;
        rightMirrored = !rightMirrored;
        back->insert(tile(right, rightMirrored));
    }
    // With halfW at 480 and the left edge at 0 the strip starts at -28.3, so nothing is added;
    // with the edge at -40 one more tile is. The margin of 20 exceeds the sway of 15, so no gap
    // opens.
    while (back->x + left - backWaveTile / 2 > m.leftEdge - 20) {
        left -= backWaveTile;
        leftMirrored = !leftMirrored;
        // Inserting at index 0 keeps the children in order from left to right.
        back->insert(0, tile(left, leftMirrored));
    }
    back->alpha = 0.8F;
    c.objects().of(*back).myName = "back_wave";
    c.createTransitions(*back);
    p_.backWave = hold(back);

    auto middle = beachMiddleWave(art());
    p_.middleWaveY = middle->y - 3;
    p_.middleWave = hold(middle);

    auto front = engine().newGroup();
    auto f1 = image("beach_wave_front.png", 460, 94);
    f1->x = -230;
    auto f2 = image("beach_wave_front.png", 460, 94);
    f2->x = 230;
    f2->setScale(-1, 1);
    front->insert(f1);
    front->insert(f2);
    front->setPosition(m.halfW, p_.frontWaveY);
    front->alpha = 0.95F;
    // The two tiles span 920, so the strip is stretched only where screenW is above 900.
    if (front->width() < m.screenW + 20) {
        front->xScale = (m.screenW + 20) / front->width();
    }
    c.objects().of(*front).myName = "front_wave";
    c.createTransitions(*front);
    p_.frontWave = hold(front);

    p_.sand = hold(beachSand(art()));
}

void BeachScene::buildSunAndClouds()
{
    auto& c = common();
    const auto& m = metrics();
    p_.sun = beachSun(art(), true);
    auto& sun = *p_.sun.group;
    sun.setPosition(400, m.topEdge + sun.height() / 2 + 1);
    addBody(sun, skyBody(engine::Circle{.radius = 55}, defaultFilter));
    c.createTransitions(sun);
    fields(sun).valRegs = toolkit::addValidRegion({}, 0, m.topEdge, m.fullW, 250);
    c.initObject(sun, "sun");

    // Both pictures are 80 high, so their centre sits 40 plus a gap of 5 below the top edge. Their
    // drop region ends at y 210, the same limit as the drift in onCloudTouch().
    auto cloud = [&](const char* file, float w, float x) {
        auto img = sharedImage(file, w, 80);
        img->setPosition(x, m.topEdge + 40 + 5);
        addBody(*img, skyBody(engine::ObjectRect{}, defaultFilter));
        fields(*img).valRegs = toolkit::addValidRegion({}, 0, m.topEdge, m.fullW, 210);
        c.initObject(*img, "cloud");
        return hold(img);
    };
    p_.cloud1 = cloud("beach_cloud1.png", 124, 400);
    p_.cloud2 = cloud("beach_cloud2.png", 134, 600);
}

void BeachScene::buildPalm()
{
    auto& c = common();
    const auto& m = metrics();
    auto tree = engine().newGroup();
    tree->insert(image("beach_tree_main.png", 162, 275));
    // Centre and size of five overlapping boxes, relative to the trunk's centre. They step from
    // upper right to lower left along the leaning trunk, so the empty corners of the picture do
    // not react in onPalmTrunkTouch().
    const auto rects =
        touchRects(engine(), *tree,
                   {{45, -121, 60, 58}, {-2, -85, 40, 50}, {-20, -35, 50, 60}, {-35, 25, 60, 60}, {-45, 95, 60, 80}});
    tree->setPosition(150, 300);
    auto& f = fields(*tree);
    f.myName = "tree_Kormos";
    f.includeRects = rects;
    // The trunk is fixed, so it counts as correctly placed from the start.
    f.corrPos = true;
    f.valPosName = "sand";
    // The crown, where the branches meet: the top of the trunk's picture.
    p_.jointX = tree->x + 40;
    // With the trunk at 150, 300 and 275 high, the joint is at 190, 167.5. It is derived from the
    // tree's position, so the tree must be placed first.
    p_.jointY = tree->y - 275.0F / 2 + 5;
    p_.tree = hold(tree);

    // The drop regions below are measured from the joint and move with it: the upper left branch
    // is accepted from x 90 to 370 and y 67.5 to 367.5.
    const float jx = p_.jointX;
    const float jy = p_.jointY;
    struct Spec {
        // A reference is enough, as the BranchArt constants live as long as the program.
        const BranchArt& art;
        float x, y;
        const char* shape;
        std::array<float, 4> region;
        float targetRot;
        double speed;
        float damping;
    };
    const std::array<Spec, 4> specs{{
        {branchUpLeft, 200, m.topEdge + 70, "branch_UpLeft", {jx - 100, jy - 100, jx + 180, jy + 200}, 15, 1.7, 0.2F},
        {branchUpRight, 250, m.topEdge + 65, "branch_UpRight", {jx - 250, jy - 100, jx + 75, jy + 200}, 12, 1.4, 0},
        {branchDownLeft,
         250,
         m.topEdge + 105.5F,
         "branch_DownLeft",
         {jx - 80, jy - 80, jx + 150, jy + 150},
         10,
         1.3,
         0},
        {branchDownRight,
         250,
         m.topEdge + 108,
         "branch_DownRight",
         {jx - 150, jy - 100, jx + 90, jy + 130},
         10,
         1.9,
         0.3F},
    }};
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const Spec& s = specs[i];
        auto img = image(s.art.file, s.art.w, s.art.h);
        img->setPosition(s.x, s.y);
        // The anchor is the branch's foot, for the upper left one about 177 across and 115 down in
        // a picture of 185 by 120. onBranchTouch() brings this point to the joint, and the branch
        // swings about it.
        img->setAnchor(s.art.anchorX, s.art.anchorY);
        addBody(*img, {.fixtures = physicsData(beachShapes(), defaultFilter).get(s.shape),
                       .isFixedRotation = true,
                       .linearDamping = s.damping});
        fields(*img).valRegs = toolkit::addValidRegion({}, s.region[0], s.region[1], s.region[2], s.region[3]);
        c.initObject(*img, "branch");
        // The final swing and its speed are kept with the object for onBranchTouch(), since the
        // specs end with this method.
        p_.branches[i] = {.obj = hold(img), .targetRot = s.targetRot, .speed = s.speed};
    }
}

void BeachScene::swayWaves()
{
    auto& c = common();
    sway(c, p_.backWave, true, 15, 1300, 1, 2);
    sway(c, p_.middleWave, true, 20, 1100, 1, 2);
    // The middle wave sways on both axes and so takes slots 1 to 4. Cycles of 2200 and 1800 ms
    // fall into step only every 19.8 seconds, which keeps the motion from looking mechanical.
    sway(c, p_.middleWave, false, 4, 900, 3, 4);
    // The negative offset makes the front wave rise first, then sink back.
    sway(c, p_.frontWave, false, -8, 900, 1, 2);
}

// The sun shines behind the waves and the clouds.
bool BeachScene::onSunTouch(const engine::TouchEvent& e)
{
    const int r = sunTouch(e, {.sun = p_.sun, .sky = p_.background.get(), .dimmest = skyMinAlpha, .lowY = 350});
    return taken(e, r);
}

bool BeachScene::onCloudTouch(engine::Object& cloud, const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    if (released(e) && r == 1) {
        const auto* boat = p_.boat.group.get();
        // An unset corrPos counts as not placed. The cloud is layered beside the boat once that is
        // in place, and beside the far wave until then.
        const bool boatPlaced = boat != nullptr && common().objects().find(boat) != nullptr &&
                                common().objects().find(boat)->corrPos.value_or(false);
        dropCloud(cloud, {.beside = boatPlaced ? static_cast<engine::Object*>(p_.boat.group.get()) : p_.backWave.get(),
                          .turn = {.slot = 1, .speed = 18, .ease = engine::Ease::outQuad},
                          .drift = {.yMin = metrics().topEdge + 50, .yMax = 210}});
        advance();
    }
    return taken(e, r);
}

bool BeachScene::onBranchTouch(const Branch& branch, const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    auto* obj = branch.obj.get();
    if (released(e) && r == 1 && obj != nullptr) {
        engine::Handle<engine::Object> handle = branch.obj;
        // The branch first travels to the joint and starts swinging only on arrival, between its
        // target angle and 0. The callback copies angle, speed and handle, so it does not depend
        // on the Branch reference staying valid.
        common().moveXY({.obj = obj,
                         .spd = 21,
                         .ease = engine::Ease::inQuad,
                         .transIndex = 1,
                         .func =
                             [this, handle, rot = branch.targetRot, spd = branch.speed] {
                                 if (auto* b = handle.get()) {
                                     common().rotateLoop({.obj = b, .v1 = rot, .v2 = 0, .spd = spd, .transIndex = 3});
                                 }
                             },
                         .x = p_.jointX,
                         .y = p_.jointY});
        advance();
    }
    return taken(e, r);
}

bool BeachScene::onPalmTrunkTouch(const engine::TouchEvent& e)
{
    auto* tree = p_.tree.get();
    if (tree == nullptr) {
        return false;
    }
    // Only the start of a touch is tested against the boxes. Outside them the answer is false, so
    // the touch is not claimed; later phases are claimed wherever they are.
    if (e.phase == engine::TouchPhase::began) {
        auto& f = fields(*tree);
        const toolkit::RectList* rects = f.includeRects ? &*f.includeRects : nullptr;
        if (!toolkit::Common::touchableArea(e.pos.x, e.pos.y, rects, nullptr)) {
            return false;
        }
        sounds().playSounds(f.sounds, sound::SoundKind::both, 1);
    }
    return true;
}

bool BeachScene::onSeaTouch(const engine::TouchEvent& e)
{
    // The sound belongs to the middle wave and plays once per touch, as later phases skip it. The
    // touch is claimed even when the wave is gone.
    if (e.phase == engine::TouchPhase::began && p_.middleWave) {
        sounds().playSounds(fields(*p_.middleWave).sounds, sound::SoundKind::both, 1);
    }
    return true;
}

}  // namespace tam::levels::beach
