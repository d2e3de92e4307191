// The room: the wall with its window, the skirting line and the floor, drawn
// further up and down on tall screens; the day and night skies behind the
// window with the sun, two clouds and the moon; the beds, the nightstand,
// the shelves and the rail; and the drop regions they give the pieces.

#include <algorithm>
#include <cmath>

#include "levels/bedroom/bedroom_scene.hpp"
#include "levels/frame/touch_rects.hpp"

namespace tam::levels::bedroom {

namespace {

constexpr float wallW = 617;
constexpr float wallH = 360;
constexpr float wallBottom = 280;
constexpr float tallWall = 635;    // a taller screen gets the wall drawn on upwards
constexpr float tallGround = 615;  // and the floor drawn on downwards
constexpr float edgeW = 86;
constexpr float edgeH = 27;
constexpr float edgeY = 279;
constexpr float groundW = 435;
constexpr float groundH = 259;
constexpr float groundBottom = 550;
constexpr float cloudEndX = 700;

}  // namespace

void BedroomScene::buildRoom()
{
    const auto& m = metrics();
    const std::string dir = imgDir();
    // Two halves meeting at the middle, the right one mirrored.
    auto wallPair = [&](float lowered) {
        auto group = engine().newGroup();
        for (const float side : {-1.0F, 1.0F}) {
            auto half = image("bed_wall.png", wallW, wallH);
            half->setPosition(m.halfW + side * wallW / 2, wallBottom - wallH / 2 + lowered);
            half->xScale = -side;  // the right one mirrored
            group->insert(half);
        }
        return group;
    };
    auto wall = wallPair(0);
    // The window's opening: a touch that begins there reaches the sky.
    fields(*wall).excludeRects = touchRects(engine(), *wall, {{400, 112, 210, 200}});
    p_.wall = hold(wall);

    auto wallSafe = m.screenH > tallWall ? wallPair(159) : engine().newGroup();
    if (m.screenH > tallWall) {
        wallSafe->yScale = -1;  // continues the wall upwards above y -79
    }
    p_.wallSafe = hold(wallSafe);

    auto edge = engine().newGroup();
    int n = 0;
    for (float x = m.leftEdge; x < m.rightEdge; x += edgeW, ++n) {
        auto tile = image("bed_edge.png", edgeW, edgeH);
        tile->setPosition(x + edgeW / 2, edgeY);
        if (n % 2 == 1) {
            tile->xScale = -1;
        }
        edge->insert(tile);
    }
    p_.edge = hold(edge);

    auto groundSafe = engine().newGroup();
    if (m.screenH > tallGround) {
        const float h = (m.screenH - tallGround) / 2;
        const float w = m.screenW / 2 + 1;
        for (const float side : {-1.0F, 1.0F}) {
            auto strip = engine().newImageRect(dir + "bed_ground.jpg", w, h, true);
            strip->setPosition(m.halfW + side * w / 2, m.botEdge - h / 2);
            strip->xScale = -side;
            groundSafe->insert(strip);
        }
    }
    p_.groundSafe = hold(groundSafe);

    auto ground = engine().newGroup();
    for (int i = 0; i < 4; ++i) {
        auto tile = image("bed_ground.jpg", groundW, groundH);
        tile->setPosition(m.halfW + (static_cast<float>(i) - 1.5F) * groundW, groundBottom - groundH / 2);
        if (i % 2 == 1) {
            tile->xScale = -1;
        }
        ground->insert(tile);
    }
    p_.ground = hold(ground);

    if (m.visEdgeLeft) {
        const float w = *m.visEdgeLeft + 20;
        for (const float side : {-1.0F, 1.0F}) {
            auto band = engine().newRect(w, m.screenH);
            band->setFillColor(0, 0, 0);
            band->setPosition(side < 0 ? m.leftEdge + w / 2 : m.rightEdge - w / 2, m.halfH);
            (side < 0 ? p_.blackBackL : p_.blackBackR) = band;
            hold(band);
        }
    }
}

void BedroomScene::buildSkyAndFurniture()
{
    const Art a = art();
    const auto& m = metrics();
    p_.skyDay = hold(bedSkyDay(a));
    p_.skyNight = hold(bedSkyNight(a));
    p_.moon = hold(bedMoon(a));
    p_.window = hold(bedWindow(a));
    p_.sun = bedSun(a);
    hold(p_.sun.group);
    auto cloud1 = bedCloud(a);
    auto cloud2 = bedCloud2(a);
    p_.cloud1 = hold(cloud1);
    p_.cloud2 = hold(cloud2);
    p_.bedBBack = hold(bedBoyBack(a));
    p_.bedGBack = hold(bedGirlBack(a));
    for (bool girl : {false, true}) {
        auto front = girl ? bedGirlFront(a) : bedBoyFront(a);
        fields(*front).includeRects = toolkit::ObjectList{engine::Handle<engine::Object>(front->child(1)->shared())};
        (girl ? p_.bedGFront : p_.bedBFront) = hold(front);
    }
    p_.komo = hold(bedNightstand(a));
    p_.alarm = bedAlarmClock(a);
    // 2 left of the nightstand's middle, its foot 7 below the nightstand's top.
    const auto k = p_.komo->contentBounds();
    p_.alarm.group->setPosition((k.xMin + k.xMax) / 2 - 2, k.yMin + 7 - 45);
    common().createTransitions(*p_.alarm.group);
    hold(p_.alarm.group);
    p_.selfb = {.img = hold(bedShelf(a)), .key = Region::selfb};
    p_.selfg = {.img = hold(bedShelfGirl(a)), .key = Region::selfg};
    p_.rail = hold(bedRail(a, m.botEdge));
    fields(*p_.rail).myName = "rail";
    for (engine::Object* obj :
         {static_cast<engine::Object*>(p_.sun.group.get()), static_cast<engine::Object*>(cloud1.get()),
          static_cast<engine::Object*>(cloud2.get()), static_cast<engine::Object*>(p_.skyDay.get()),
          static_cast<engine::Object*>(p_.skyNight.get()), static_cast<engine::Object*>(p_.moon.get())}) {
        common().createTransitions(*obj);
    }
}

void BedroomScene::pulseSunGlow()
{
    if (auto* glow = p_.sun.glow.get()) {
        glow->setScale(glowSmall);
        common().scaleLoop({.obj = glow, .v1 = glowSmall, .v2 = glowLarge, .spd = 2, .transIndex = 1, .parentLvl = 1});
    }
}

// Behind the wall, seen only while it passes the window.
void BedroomScene::driftCloud(engine::Image& cloud, double spd)
{
    auto& c = common();
    engine::Handle<engine::Image> handle(std::static_pointer_cast<engine::Image>(cloud.shared()));
    const double ms = c.setDuration(cloud.x, cloud.y, cloudEndX, cloud.y, spd);
    c.storeTrans(
        cloud, 1,
        engine().tweens().to(cloud, {.x = cloudEndX, .time = ms, .onComplete = [this, handle, spd](engine::Object&) {
                                         auto* cl = handle.get();
                                         auto* window = p_.window.get();
                                         if (cl == nullptr || window == nullptr) {
                                             return;
                                         }
                                         auto& r = engine().random();
                                         cl->x = static_cast<float>(r.between(100, 200));
                                         cl->y = window->y - static_cast<float>(r.between(0, 80));
                                         driftCloud(*cl, spd);
                                     }}));
    c.rotateLoop({.obj = cloud, .v1 = -1, .v2 = 1, .spd = 0.5, .transIndex = 2});
}

toolkit::ValidRegion BedroomScene::levelRegion(const engine::Object& piece, Region key, ToyKind kind)
{
    const auto& m = metrics();
    const float w = piece.width();
    const float h = kind == ToyKind::clown ? ClownFigure::closedH : piece.height();
    const auto shelfBottom = [&](const engine::Image& shelf) {
        const float bottom = shelf.contentBounds().yMax;
        if (kind == ToyKind::duck) {
            return bottom + h / 2;
        }
        return kind == ToyKind::clown ? bottom + 50 : bottom;
    };
    const auto edgeBottom = p_.edge->contentBounds().yMax;
    switch (key) {
    case Region::rail: {
        const auto r = p_.rail->contentBounds();
        return {.x1 = r.xMin - 40, .y1 = r.yMin - h / 2 - 30, .x2 = m.rightEdge, .y2 = m.botEdge};
    }
    case Region::selfb:
        return {.x1 = m.leftEdge,
                .y1 = m.topEdge,
                .x2 = p_.selfb.img->contentBounds().xMax + w / 3,
                .y2 = shelfBottom(*p_.selfb.img)};
    case Region::selfg:
        return {.x1 = p_.selfg.img->contentBounds().xMin - w / 3,
                .y1 = m.topEdge,
                .x2 = m.rightEdge,
                .y2 = shelfBottom(*p_.selfg.img)};
    case Region::floor:
        if (kind == ToyKind::duck) {
            return {.x1 = m.leftEdge, .y1 = edgeBottom + 4 - 100, .x2 = m.rightEdge, .y2 = m.botEdge + 10};
        }
        return {.x1 = m.leftEdge, .y1 = edgeBottom - h / 3 - 100, .x2 = m.rightEdge, .y2 = m.botEdge};
    default:
        return kidRegion(piece, key);
    }
}

toolkit::ValidRegion BedroomScene::kidRegion(const engine::Object& piece, Region key)
{
    const auto& m = metrics();
    const float w = piece.width();
    const float h = piece.height();
    if (key == Region::bedb) {
        return {.x1 = m.leftEdge,
                .y1 = m.topEdge,
                .x2 = p_.bedBFront->contentBounds().xMax + w / 5,
                .y2 = m.botEdge - h / 3};
    }
    if (key == Region::bedg) {
        return {.x1 = p_.bedGFront->contentBounds().xMin - w / 5,
                .y1 = m.topEdge,
                .x2 = m.rightEdge,
                .y2 = m.botEdge - h / 3};
    }
    const auto edgeBottom = p_.edge->contentBounds().yMax;
    return {.x1 = m.leftEdge, .y1 = edgeBottom - h / 3 - 100, .x2 = m.rightEdge, .y2 = m.botEdge};
}

}  // namespace tam::levels::bedroom
