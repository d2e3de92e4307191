/*
 * Builds the city's vehicles, scooters, houses, street strips and skyline from fixed sizes.
 * Vehicles and houses take theirs from tables indexed by enum, and return their parts beside the
 * group so that callers can turn a wheel or stretch a wall. The tiled street pieces share strip,
 * which makes them wide enough to scroll, and then set their own height from the line the caller
 * gives.
 */
#include "levels/city/figures.hpp"

#include <array>
#include <string>

#include "levels/frame/sky.hpp"

namespace tam::levels::city {

namespace {

struct VehicleArt {
    const char* file;
    float w;
    float h;
    float wheelScale;
    float leftX;  // wheel centres from the body's bottom-right corner
    float rightX;
    float wheelY;
};

// The rows must follow the order of VehicleKind, whose value is the index. Wheel offsets are
// negative because they run left and up from the body's corner.
constexpr std::array vehicleArt{
    VehicleArt{"city_school_bus.png", 468, 240, 1, -384, -64, -43},
    VehicleArt{"city_fire_truck.png", 375, 279, 0.96F, -301, -98, -42},
    VehicleArt{"city_ambulance.png", 343, 240, 0.96F, -263, -70, -43},
    VehicleArt{"city_truck.png", 497, 240, 0.92F, -395, -108, -43},
    VehicleArt{"city_taxi.png", 291, 230, 0.93F, -213, -70, -38},
};

struct HouseArt {
    const char* file;
    float h;
};

// The index is the FrontHouse value less one, so values count from 1; a 0 would wrap to a huge
// index and make at() throw.
constexpr std::array frontArt{
    HouseArt{"city_building_red.jpg", 292},         HouseArt{"city_building_white.jpg", 180},
    HouseArt{"city_building_yellow_B.jpg", 320},    HouseArt{"city_building_green.jpg", 178},
    HouseArt{"city_building_light_brown.jpg", 297}, HouseArt{"city_building_yellow_A.jpg", 280},
    HouseArt{"city_building_brown.jpg", 281},       HouseArt{"city_building_blue.jpg", 233},
    HouseArt{"city_building_orange.jpg", 358},
};

constexpr std::array backArt{
    HouseArt{"city_building_back1.jpg", 195},
    HouseArt{"city_building_back2.jpg", 127},
    HouseArt{"city_building_back3.jpg", 160},
    HouseArt{"city_building_back4.jpg", 195},
};

constexpr float frontHouseW = 160;
constexpr float frontShadowW = 10.8F;
constexpr float backHouseW = 80;
constexpr float backShadowW = 6.3F;

}  // namespace

Vehicle Figures::vehicle(VehicleKind kind) const
{
    const VehicleArt& a = vehicleArt.at(static_cast<std::size_t>(kind));
    Vehicle v{.group = art_.engine().newGroup(), .width = a.w, .height = a.h, .normalY = -a.h / 2};
    v.body = art_.own(a.file, a.w, a.h);
    v.body->setAnchor(1, 1);
    // Hangs the body to the left of and above the group's origin. For the school bus, 468 by 240,
    // the corner is at (-234, -120) and the left wheel at (-618, -163).
    v.body->setPosition(-a.w / 2, -a.h / 2);
    v.group->insert(v.body);
    // Left must come before right: the end of the loop fills leftWheel while it is still empty,
    // and rightWheel on the second pass.
    for (const float wx : {a.leftX, a.rightX}) {
        auto wheel = art_.own("city_wheel.png", 82, 82);
        wheel->setScale(a.wheelScale);
        wheel->setPosition(-a.w / 2 + wx, -a.h / 2 + a.wheelY);
        v.group->insert(wheel);
        (v.leftWheel ? v.rightWheel : v.leftWheel) = wheel;
    }
    return v;
}

Scooter Figures::scooter(Rider rider) const
{
    const bool boy = rider == Rider::boy;
    Scooter s{.group = art_.engine().newGroup(), .finalX = boy ? 120.F : 245.F};
    s.body = art_.own(boy ? "city_boy_scooter.png" : "city_girl_scooter.png", 173, 151);
    s.group->insert(s.body);
    const char* wheelFile = boy ? "city_wheel_blue.png" : "city_wheel_pink.png";
    s.leftWheel = art_.own(wheelFile, 40, 40);
    s.leftWheel->setPosition(-59, 52);
    s.rightWheel = art_.own(wheelFile, 40, 40);
    s.rightWheel->setPosition(59, 52);
    s.group->insert(s.leftWheel);
    s.group->insert(s.rightWheel);
    return s;
}

namespace {

// The group's origin is the middle of the base, so y is the ground line whatever the height. At x
// 100 and w 160 the picture covers 20 to 180, and the shadow runs on from 180.
House house(const Art& art, const HouseArt& a, float w, const char* shadowFile, float shadowW, float x, float y)
{
    House h{.group = art.engine().newGroup(), .height = a.h, .finalX = x, .finalY = y};
    // The shadow strip is drawn taller than any house and cut to each.
    h.shadow = art.engine().newImageRect(art.imgDir + shadowFile, shadowW, a.h, true);
    h.shadow->setAnchor(0, 1);
    h.shadow->setPosition(w / 2, 0);
    h.picture = art.own(a.file, w, a.h);
    h.picture->setAnchor(0.5F, 1);
    h.group->insert(h.shadow);
    h.group->insert(h.picture);
    h.group->setPosition(x, y);
    return h;
}

}  // namespace

House Figures::front(FrontHouse kind, float x, float y) const
{
    return house(art_, frontArt.at(static_cast<std::size_t>(kind) - 1), frontHouseW, "city_buildingsFront_shadow.png",
                 frontShadowW, x, y);
}

House Figures::back(BackHouse kind, float x, float y) const
{
    return house(art_, backArt.at(static_cast<std::size_t>(kind) - 1), backHouseW, "city_buildingsBack_shadow.png",
                 backShadowW, x, y);
}

GroupPtr Figures::strip(toolkit::RepeatOptions o) const
{
    auto g = art_.engine().newGroup();
    const toolkit::Metrics& m = art_.common->metrics;
    o.module = g.get();
    o.moving = true;
    // One tile and 50 more than the screen, so the strip still covers it after sliding by a whole
    // tile: on a screen 1000 wide, grass of 171 gives 1221.
    o.totalWidth = m.screenW + o.w + 50;
    art_.common->repeatGraphic(o);
    g->x = m.leftEdge;
    return g;
}

GroupPtr Figures::grass(float y, float scale) const
{
    auto g = strip({.img = art_.common->folders.cImgDir + "yard_grass.png",
                    .w = 171 * scale,
                    .h = 30 * scale,
                    .y = 15 * scale,
                    .flip = true});
    g->y = y;
    return g;
}

GroupPtr Figures::ledge(float y, float scale) const
{
    auto g = strip({.img = art_.imgDir + "city_pavement_ledge.png",
                    .w = 167 * scale,
                    .h = 12 * scale,
                    .y = 6 * scale,
                    .flip = true});
    g->y = y;
    return g;
}

GroupPtr Figures::columns(float grassY) const
{
    auto g =
        strip({.img = art_.imgDir + "city_road_column.png", .w = 24, .h = 78, .y = -39, .startX = -60, .offset = 133});
    g->y = grassY + 34;
    return g;
}

GroupPtr Figures::pavement(float grassY, bool extend) const
{
    constexpr float drawnH = 118;
    constexpr float shortScreen = 605;
    const toolkit::Metrics& m = art_.common->metrics;
    // The extra height follows the screen: 705 gives 118 + 100 = 218. As the strip's y is half of
    // h, its top edge stays put and it grows downwards.
    const float h = extend && m.screenH > shortScreen ? drawnH + (m.screenH - shortScreen) : drawnH;
    auto g =
        strip({.img = art_.imgDir + "city_road_front_red.jpg", .w = 273, .h = h, .y = h / 2, .stretched = h != drawnH});
    g->y = grassY + 32;
    return g;
}

GroupPtr Figures::sky() const
{
    return skyStrip(*art_.common, art_.imgDir + "city_sky_orange.jpg", 305);
}

GroupPtr Figures::skyline() const
{
    auto g = art_.engine().newGroup();
    auto left = art_.own("city_buildings_orange.png", 402, 120);
    left->setAnchor(0, 1);
    left->setPosition(-402, 58);
    auto right = art_.own("city_buildings_orange.png", 402, 120);
    right->setAnchor(0, 1);
    right->setPosition(402, 78);
    // Mirrors about the left anchor, so this panel reaches from 402 back to 0 and meets the other
    // one there, with its base 20 lower.
    right->xScale = -1;
    g->insert(left);
    g->insert(right);
    return g;
}

GroupPtr Figures::skylineRow(float y) const
{
    const toolkit::Metrics& m = art_.common->metrics;
    constexpr float pitch = 800;  // a pair is 804 wide: neighbours overlap by 4
    constexpr float half = 402;
    auto row = art_.engine().newGroup();
    float x = m.halfW - 50;
    bool mirrored = false;
    // Steps back until a pair starts at or before the left edge, flipping each time so that the
    // pair at halfW - 50 stays unmirrored. With leftEdge 0 and halfW 512, x goes from 462 to -338.
    while (x - half > m.leftEdge) {
        x -= pitch;
        mirrored = !mirrored;
    }
    const float end = m.rightEdge + 2 * half;
    // Goes on for a pair's width past the right edge, then to an even count, so that the last pair
    // and the first differ in mirroring when the row repeats and panels of equal height meet. With
    // rightEdge 1024, the example gets pairs at -338, 462, 1262 and 2062.
    while (x - half < end || row->numChildren() % 2 == 1) {
        auto pair = skyline();
        pair->x = x;
        pair->xScale = mirrored ? -1 : 1;
        row->insert(pair);
        x += pitch;
        mirrored = !mirrored;
    }
    row->y = y;
    // Comes to -4, which keeps the same overlap where the row joins its own repeat.
    art_.common->strip(*row).repeatOffset = pitch - 2 * half;
    return row;
}

}  // namespace tam::levels::city
