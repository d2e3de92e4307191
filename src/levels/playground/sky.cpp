// The sky and what the child hangs in it: the sun, which brightens the sky
// the higher it is held and peeks out from behind a hill or the trunk once
// placed; two clouds, which drift once placed and, both in the sky, let the
// trunk fade in; the tree's crown, which docks on the trunk; and the bird,
// which flaps across the sky. The scenery too: the sand and the two hills.

#include "levels/frame/bodies.hpp"
#include "levels/playground/playground_scene.hpp"

namespace tam::levels::playground {

using engine::TouchPhase;
using toolkit::DropResult;

namespace {

constexpr float skyStartAlpha = 0.4F;
// The lower limit sunSky() hands on for the sky's alpha, a little brighter than the 0.4 the level
// opens with.
constexpr float skyMissAlpha = 0.5F;
constexpr engine::Vec2 treeAt{360, 301};
constexpr float trunkW = 77;
constexpr float hillH = 215;
// In the trunk group's own coordinates: with the trunk at (360, 301), the docked crown lies at
// (360, 161) in the scene.
constexpr engine::Vec2 crownDock{0, -140};
// Slots.
constexpr int slideOutSlot = 1;  // the sun peeking out
constexpr int glowSlot = 2;
// Slots are counted per object, so equal numbers on a cloud and on the tree do not meet. Turning
// and drifting run on the same cloud and need two; so do the bird's flight and its bobbing.
constexpr int uprightSlot = 1;  // a cloud turning upright
constexpr int driftSlot = 2;
constexpr int treeFadeSlot = 1;
constexpr int dockSlot = 1;
constexpr int flySlot = 1;
constexpr int bobSlot = 2;

}  // namespace

void PlaygroundScene::buildScenery()
{
    auto& c = common();
    const auto& m = metrics();
    auto sky = daySky(c);
    sky->alpha = skyStartAlpha;
    p_.sky = hold(sky);

    auto ground = engine().newGroup();
    // With a visible top edge the sand grows by it and is stretched: an edge of 20 makes it 231
    // high. Without one it stays at 211, unstretched.
    c.repeatGraphic({.module = ground.get(),
                     .img = c.folders.cImgDir + "beach_sand.png",
                     .w = 435,
                     .h = 211 + m.visEdgeTop.value_or(0),
                     .y = 0,
                     .startLeft = true,
                     .flip = true,
                     .moving = false,
                     .totalWidth = m.screenW,
                     .stretched = m.visEdgeTop.has_value()});
    ground->y = 482;
    fields(*ground).myName = "ground";
    p_.ground = hold(ground);

    p_.hillLeft = hold(playgrMountain(art()));
    auto right = playgrMountain(art());
    right->setScale(0.8F);
    // The float literal keeps the fraction: 701.0F / 5 is 140.2, where whole numbers would give
    // 140.
    right->setPosition(m.fullW - 701.0F / 5, 335);
    p_.hillRight = hold(right);

    // The trunk stands hidden until both clouds are in the sky.
    Tree tree = treeFigure(art(), {});
    tree.group->setPosition(treeAt.x, treeAt.y);
    tree.group->alpha = 0;
    fields(*tree.group).myName = "tree";
    c.createTransitions(*tree.group);
    p_.tree = hold(tree.group);

    auto& leaf = *tree.leaf;
    // The crown starts apart from the trunk, its upper edge 5 below the screen's top: one 170 high
    // has its centre 90 below it.
    leaf.setPosition(m.halfW, m.topEdge + leaf.height() / 2 + 5);
    // The circle is smaller than the picture: a crown 200 wide gets a radius of 80, not 100.
    engine().physics().addBody(
        leaf, {.fixtures = {standardFixture(engine::Circle{.radius = leaf.width() / 2.5F}, defaultFilter)},
               .linearDamping = 0.5F});
    c.createTransitions(leaf);
    // Measured from the trunk, the region spans -118.5 to 118.5 across and -225 to 225 down, which
    // takes in the dock at -140. p_.tree has to be held before this line.
    fields(leaf).valRegs = toolkit::addValidRegion({}, -trunkW / 2 - 80, -85 - 140, trunkW / 2 + 80, 85 + 140, p_.tree);
    c.initObject(leaf, "leaf");
    p_.leaf = hold(tree.leaf);
}

void PlaygroundScene::buildSkyPieces()
{
    auto& c = common();
    const auto& m = metrics();
    // The regions of the sun and the clouds end at the trunk's sides and
    // a third of a hill's height above the hills' middles.
    const float trunkLeft = p_.tree->x - trunkW / 2;
    // With the trunk at 360 and 77 wide, its sides lie at 321.5 and 398.5.
    const float trunkRight = p_.tree->x + trunkW / 2;
    // A third of 215 is about 71.7, so the right hill, at y 335, gives a lower limit of about
    // 263.3.
    const float leftBottom = p_.hillLeft->y - hillH / 3;
    const float rightBottom = p_.hillRight->y - hillH / 3;

    p_.sun = playgrSunGraphic(art(), true);
    auto& sun = *p_.sun.group;
    sun.setPosition(650, m.topEdge + sun.height() / 2);
    engine().physics().addBody(sun, skyBody(engine::Circle{.radius = 55}, defaultFilter));
    c.createTransitions(sun);
    // Three regions from left to right: left of the trunk, across it, and right of it. onSunTouch
    // uses the region's number to pick what the sun hides behind, so their order must match its
    // covers table. The added 1 keeps neighbours from sharing an edge.
    auto regions = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, trunkLeft, leftBottom);
    regions = toolkit::addValidRegion(regions, trunkLeft + 1, m.topEdge, trunkRight, leftBottom);
    fields(sun).valRegs = toolkit::addValidRegion(regions, trunkRight + 1, m.topEdge, m.rightEdge, rightBottom);
    c.initObject(sun, "sun");
    hold(p_.sun.group);

    // Both clouds are 80 high, so a centre 40 below the top edge puts them flush with it. They
    // need only two regions, as the trunk's strip is joined to the left one.
    auto cloud = [&](const char* file, float w, float x) {
        auto img = art().shared(file, w, 80);
        img->setPosition(x, m.topEdge + 40);
        engine().physics().addBody(*img, skyBody(engine::ObjectRect{}, defaultFilter));
        c.createTransitions(*img);
        fields(*img).valRegs =
            toolkit::addValidRegion(toolkit::addValidRegion({}, m.leftEdge, m.topEdge, trunkRight, leftBottom),
                                    trunkRight + 1, m.topEdge, m.rightEdge, rightBottom);
        c.initObject(*img, "cloud");
        return hold(img);
    };
    p_.cloud1 = cloud("beach_cloud1.png", 124, 470);
    p_.cloud2 = cloud("beach_cloud2.png", 134, 600);

    auto bird = playgrBird(art(), 0.5F);
    bird->setPosition(450, m.topEdge + 75);
    // The offsets pull each side of the box inwards, by 100 left and right, 90 at the top and 93
    // at the bottom, so the body is smaller than the picture.
    const toolkit::RectPolygon box =
        toolkit::Common::rectContentBounds(*bird, {.dxMin = 100, .dxMax = -100, .dyMin = 90, .dyMax = -93});
    engine().physics().addBody(*bird,
                               {.fixtures = {standardFixture(engine::Polygon{{box.begin(), box.end()}}, defaultFilter)},
                                .isFixedRotation = true,
                                .linearDamping = 1});
    c.createTransitions(*bird);
    // The bird may be placed over the full width but only high up: with a fullH of 480 the region
    // ends at y 192.
    fields(*bird).valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, m.fullH / 2.5F);
    c.initObject(*bird, "bird");
    p_.bird = hold(bird);
}

SunSky PlaygroundScene::sunSky()
{
    // Reads the sun's first region, the one left of the trunk, and sets lowY 100 below its lower
    // edge. The regions must exist, so this cannot be called before buildSkyPieces.
    const auto& regions = fields(*p_.sun.group).valRegs;
    return {.sun = p_.sun,
            .sky = p_.sky.get(),
            .dimmest = skyMissAlpha,
            .lowY = regions->front().y2 + 100,
            .glow = {.slot = glowSlot}};
}

bool PlaygroundScene::onSunTouch(const engine::TouchEvent& e)
{
    const int r = sunTouch(e, sunSky(), false);
    auto* sun = p_.sun.group.get();
    // Only a release inside a region goes on; while the sun is held, or after a miss, taken()
    // gives the answer.
    if (!released(e) || r < 1 || sun == nullptr) {
        return taken(e, r);
    }
    // Not lost behind what now covers it: it slides out until half of it shows.
    struct Cover {
        engine::Object* obj;
        toolkit::Axis axis;
    };
    // In the order of the sun's regions. From behind a hill the sun moves up or down, from behind
    // the narrow trunk sideways.
    const Cover covers[] = {{p_.hillLeft.get(), toolkit::Axis::yAxis},
                            {p_.tree.get(), toolkit::Axis::xAxis},
                            {p_.hillRight.get(), toolkit::Axis::yAxis}};
    // Region 1 picks the left hill, 2 the trunk, 3 the right hill. r is at least 1 here and the
    // min caps it at 3, so the index stays within 0 to 2.
    const Cover& cover = covers[std::min(r, 3) - 1];
    common().moveXYVisible(*sun, cover.obj, cover.axis, 0.5, 7, slideOutSlot);
    advance();
    return true;
}

bool PlaygroundScene::onCloudTouch(engine::Image& cloud, const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    if (!released(e) || r < 1) {
        return taken(e, r);
    }
    // It drifts in one of its regions' bands, its top just inside.
    const toolkit::ValidRegion band = common().randChoose(*fields(cloud).valRegs);
    // The limits are for the cloud's centre: at 80 high, yMin is 50 below the band's top, which
    // leaves 10 above the cloud. The band is drawn at random and need not be the one it was
    // dropped in.
    dropCloud(cloud, {.beside = p_.hillRight.get(),
                      .turn = {.slot = uprightSlot, .speed = 25, .ease = engine::Ease::outQuad},
                      .drift = {.yMin = band.y1 + cloud.height() / 2 + 10, .yMax = band.y2, .slot = driftSlot}});
    // An empty handle, a cloud without fields and a flag not yet set all count as not placed.
    const auto placed = [this](const engine::Handle<engine::Image>& c) {
        const auto* f = c ? common().objects().find(c.get()) : nullptr;
        return f != nullptr && f->beenPlacedOnce.value_or(false);
    };
    // Whichever cloud comes second starts the fade. At speed 1, a tenth of alpha per 100 ms, the
    // trunk takes a second to appear in full.
    if (placed(p_.cloud1) && placed(p_.cloud2)) {
        common().gradualAlpha({.obj = p_.tree, .v1 = 1, .spd = 1, .transIndex = treeFadeSlot});
    }
    advance();
    return true;
}

bool PlaygroundScene::onLeafTouch(const engine::TouchEvent& e)
{
    auto* leaf = p_.leaf.get();
    if (leaf == nullptr) {
        return false;
    }
    // Out of the tree's group before the finger's joint takes hold of it.
    const int r = common().onTouchDrag(e, {.onBegan = [this, leaf] { toDragAnchor(*leaf); }});
    if (!released(e) || r != 1) {
        return taken(e, r);
    }
    auto* tree = p_.tree.get();
    // Puts the crown into the trunk's group, so its x and y are now relative to the trunk. This
    // has to come before the durations and the tween, since crownDock is in those coordinates.
    common().reorderGroup(tree, leaf);
    const float rot = toolkit::Common::closestRot0(leaf->rotation);
    // One tween does both the move and the turn, so the slower one sets the time. At 24 units per
    // 100 ms, a move of 120 takes 500 ms and a turn of 48 degrees 200 ms, so the tween lasts 500
    // ms.
    const double ms = std::max(common().setDuration(leaf->x, leaf->y, crownDock.x, crownDock.y, 24),
                               common().setDuration(leaf->rotation, 0, rot, 0, 24));
    common().storeTrans(
        *leaf, dockSlot,
        engine().tweens().to(
            *leaf, {.x = crownDock.x, .y = crownDock.y, .rotation = rot, .time = ms, .ease = engine::Ease::inQuad}));
    advance();
    return true;
}

bool PlaygroundScene::onBirdTouch(const engine::TouchEvent& e)
{
    auto* bird = p_.bird.get();
    if (bird == nullptr) {
        return false;
    }
    const int r = dragPiece(e);
    if (e.phase == TouchPhase::began && r != DropResult::refused) {
        // The wings stop while the bird is held; the play() after a good drop sets them going
        // again.
        bird->pause();
        bird->setFrame(2);
    }
    if (!released(e) || r != 1) {
        return taken(e, r);
    }
    // Directly below the slide's back, so the bird flies behind the slide.
    common().reorderGroup(&view(), bird, p_.slideBack.get(), toolkit::Place::bef);
    bird->play();
    // Flies to the left, with 117 and half of fullH as its limits in height.
    common().moveXAndReappearLoop({.obj = bird,
                                   .transIndex = flySlot,
                                   .dir = toolkit::Dir::decr,
                                   .spd1 = 8,
                                   .spd2 = 8,
                                   .x1 = 50,
                                   .x2 = 200,
                                   .y1 = 234.0 / 2,
                                   .y2 = metrics().fullH / 2});
    // The bobbing is set around the height of the drop: let go at y 100, the bird moves between 95
    // and 115.
    common().moveYLoop({.obj = bird, .v1 = bird->y - 5, .v2 = bird->y + 15, .spd = 2, .transIndex = bobSlot});
    advance();
    return true;
}

}  // namespace tam::levels::playground
