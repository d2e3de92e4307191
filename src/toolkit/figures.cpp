/*
 * Builds the two children from constant tables of pictures, as separate heads or as whole standing
 * figures. Each table gives sizes, pivots and positions; picture() turns one entry into an image,
 * buildHead() groups face, eyelids and an optional mouth and starts the blinking, and
 * buildStanding() adds limbs, body and touch rectangles around such a head. The order of insertion
 * decides both what is drawn in front and the child numbers scenes rely on, so it has to agree
 * with StandChild. The public methods only choose a table.
 */
#include <string>

#include "toolkit/common.hpp"

namespace tam::toolkit {

namespace {

// One picture of a figure: its file in the shared image folder, its size,
// its anchor (the pivot of a limb) and where that anchor lies.
struct Part {
    const char* file = "";
    float w = 0;
    float h = 0;
    float ax = 0.5F;
    float ay = 0.5F;
    float x = 0;
    float y = 0;
};

// The mouth is a pointer because only the large heads have one; null means that no mouth picture
// is made.
struct HeadParts {
    Part head;
    Part eyelids;
    const Part* mouth = nullptr;
};

// Named constants, declared ahead of the head tables, because those store their addresses.
constexpr Part boyLargeMouth{"bed_boy_mouth.jpg", 45, 19, 0.5F, 0.5F, -2, -22.5F};
constexpr Part girlLargeMouth{"bed_girl_mouth.jpg", 41, 17, 0.5F, 0.5F, 2, -57.5F};

// Positions are those of the picture's centre from the head group's origin, with negative y
// upwards: a face 124 high at -32 reaches from -94 to 30.
constexpr HeadParts boyHeadParts{{"common_boy_head.png", 133, 124, 0.5F, 0.5F, 0, -32},
                                 {"common_boy_eyes.png", 133, 43, 0.5F, 0.5F, 0, -25},
                                 nullptr};
constexpr HeadParts girlHeadParts{{"common_girl_head.png", 180, 134, 0.5F, 0.5F, 0, -37},
                                  {"common_girl_eyes.png", 80, 32, 0.5F, 0.5F, 0, -46.5F},
                                  nullptr};
// The large faces stand on their group's origin: 149 high and centred at -74.5, this one reaches
// from -149 to 0. The girl's, 183 high at -91.5, does the same.
constexpr HeadParts boyLargeParts{{"bed_boy_head.png", 160, 149, 0.5F, 0.5F, 0, -74.5F},
                                  {"bed_boy_eyes.png", 160, 52, 0.5F, 0.5F, 0, -65.9F},
                                  &boyLargeMouth};
constexpr HeadParts girlLargeParts{{"bed_girl_head.png", 248, 183, 0.5F, 0.5F, 0, -91.5F},
                                   {"bed_girl_eyes.png", 248, 36, 0.5F, 0.5F, 0, -103.5F},
                                   &girlLargeMouth};

// A touch rectangle, by centre and size, in the figure's coordinates.
struct TouchRect {
    // Measured from the figure group's origin, not from B. In both tables the three rectangles
    // stack without a vertical gap: the boy's cover y from -130 to -10, -10 to 60 and 60 to 125.
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// A standing child. Limb positions are relative to the body's centre B,
// which lies at `body` plus the options' offsets.
struct StandParts {
    // raisedArm and forearm are used only with waveArm, where raisedArm takes the place of
    // rightArm.
    engine::Vec2 body;
    Part bodyPart;
    Part leftArm;
    Part rightArm;
    Part raisedArm;
    Part leftLeg;
    Part rightLeg;
    Part forearm;
    engine::Vec2 head;   // the head group's origin
    // Lifting the pictures instead of the group leaves the group's origin, about which it turns,
    // where `head` puts it.
    float headLift = 0;  // the head's own pictures moved this much further up
    const HeadParts* headParts = nullptr;
    std::array<TouchRect, 3> rects{};
};

// An anchor is a fraction of the picture's size. The left arm's lies 0.8863 * 44 = 39 from the
// left and 0.2027 * 74 = 15 from the top, and without offsets that shoulder point is placed at -2
// - 20 = -22, 22 - 16 = 6. Legs have a vertical anchor of 0 and hang from their top edge; the
// forearm's is near its lower end, so most of it rises above its pivot.
constexpr StandParts boyParts{
    .body = {-2, 22},
    .bodyPart = {"common_boy_body.png", 68, 84, 0.5F, 0.5F, 0, 0},
    .leftArm = {"common_boy_arm_left.png", 44, 74, 0.8863F, 0.2027F, -20, -16},
    .rightArm = {"common_boy_arm_right.png", 48, 74, 0.0416F, 0.2027F, 16, -15},
    .raisedArm = {"common_boy_arm_agkona_up.png", 48, 74, 0.0416F, 0.2027F, 16, -15},
    .leftLeg = {"common_boy_leg_left.png", 55, 82, 0.6818F, 0, -12, 23},
    .rightLeg = {"common_boy_leg_right.png", 59, 81, 0.3305F, 0, 17, 24},
    .forearm = {"common_boy_arm_agkona_down.png", 44, 61, 0.2954F, 0.7868F, 35, 8},
    .head = {2, -35},
    .headLift = 22,
    .headParts = &boyHeadParts,
    .rects = {{{-3, -70, 124, 120}, {-2.5F, 25, 115, 70}, {2, 92.5F, 82, 65}}},
};

// The raised arm shares the position and practically the anchor of the plain right arm, so
// changing between them does not shift the shoulder.
constexpr StandParts girlParts{
    .body = {0, 22},
    .bodyPart = {"common_girl_body.png", 100, 121, 0.5F, 0.5F, 0, 0},
    .leftArm = {"common_girl_arm_left.png", 55, 76, 0.909F, 0.1973F, -18, -34},
    .rightArm = {"common_girl_arm_right.png", 64, 74, 0.0781F, 0.2027F, 8, -31},
    .raisedArm = {"common_girl_arm_agkona_up.png", 64, 74, 0.078F, 0.2027F, 8, -31},
    .leftLeg = {"common_girl_leg_left.png", 41, 67, 0.7439F, 0, -6, 36},
    .rightLeg = {"common_girl_leg_right.png", 43, 66, 0.2674F, 0, 9, 38},
    .forearm = {"common_girl_arm_agkona_down.png", 44, 61, 0.2272F, 0.9016F, 33, -2},
    .head = {-4, -50},
    .headLift = 0,
    .headParts = &girlHeadParts,
    .rects = {{{-1, -72.5F, 168, 115}, {-0.5F, 20, 135, 70}, {1.5F, 91, 83, 72}}},
};

// Builds a picture of a figure at `origin` plus the part's own place.
std::shared_ptr<engine::Image> picture(Common& common, const Part& p, engine::Vec2 origin)
{
    auto img = common.engine().newImageRect(common.folders.cImgDir + p.file, p.w, p.h);
    // The position set next is that of the anchor, so changing an anchor in a table moves the
    // picture unless its x and y change too.
    img->setAnchor(p.ax, p.ay);
    img->setPosition(origin.x + p.x, origin.y + p.y);
    return img;
}

// The faces go in first, so the eyelids and then the mouth are drawn over them, as children 1, 2
// and 3. A head without a mouth returns an empty mouth handle.
HeadFigure buildHead(Common& common, const HeadParts& parts, float lift)
{
    HeadFigure out{.group = common.engine().newGroup(), .head = {}, .eyelids = {}, .mouth = {}};
    const engine::Vec2 origin{0, -lift};
    auto head = picture(common, parts.head, origin);
    auto lids = picture(common, parts.eyelids, origin);
    out.group->insert(head);
    out.group->insert(lids);
    out.head = head;
    out.eyelids = lids;
    if (parts.mouth != nullptr) {
        auto mouth = picture(common, *parts.mouth, origin);
        // Present but invisible until a scene raises its alpha.
        mouth->alpha = 0;
        out.group->insert(mouth);
        out.mouth = mouth;
    }
    lids->alpha = 0;
    // The blink runs in a slot of the eyelids' own table, so that table is created before blink()
    // is called.
    common.createTransitions(*lids);
    common.blink({.lid = lids});
    return out;
}

}  // namespace

// Without lift, unlike the boy's head in a standing figure, whose pictures sit 22 higher above the
// group's origin.
HeadFigure Common::boyHead()
{
    return buildHead(*this, boyHeadParts, 0);
}

HeadFigure Common::girlHead()
{
    return buildHead(*this, girlHeadParts, 0);
}

HeadFigure Common::boyHeadLarge()
{
    return buildHead(*this, boyLargeParts, 0);
}

HeadFigure Common::girlHeadLarge()
{
    return buildHead(*this, girlLargeParts, 0);
}

namespace {

StandingFigure buildStanding(Common& common, const StandParts& parts, StandOptions options)
{
    StandingFigure out{};
    out.options = options;
    out.group = common.engine().newGroup();
    // B, the body's centre, carries the offsets to every picture placed from it: with offX = 10
    // the boy's lies at x = -2 + 10 = 8.
    const engine::Vec2 b{parts.body.x + options.offX, parts.body.y + options.offY};

    auto body = picture(common, parts.bodyPart, b);
    out.head = buildHead(common, *parts.headParts, parts.headLift);
    out.head.group->setPosition(b.x + parts.head.x, b.y + parts.head.y);
    auto leftArm = picture(common, parts.leftArm, b);
    auto rightArm = picture(common, options.waveArm ? parts.raisedArm : parts.rightArm, b);
    auto leftLeg = picture(common, parts.leftLeg, b);
    auto rightLeg = picture(common, parts.rightLeg, b);

    // Legs behind the body, the raised forearm in front of everything.
    for (const auto& part : {leftArm, rightArm, leftLeg, rightLeg}) {
        // Gives the limbs child numbers 1 to 4 in the order listed. Body and head follow as 5 and
        // 6, so changing this order would make scenes that count children swing the wrong part.
        out.group->insert(part);
    }
    out.group->insert(body);
    out.group->insert(out.head.group);
    out.leftArm = leftArm;
    out.rightArm = rightArm;
    out.leftLeg = leftLeg;
    out.rightLeg = rightLeg;
    out.body = body;
    // As child 7, the forearm pushes the touch rectangles from places 7 to 9 on to 8 to 10.
    if (options.waveArm) {
        auto forearm = picture(common, parts.forearm, b);
        out.group->insert(forearm);
        out.forearm = forearm;
    }

    std::vector<engine::Handle<engine::Object>> rects;
    for (std::size_t i = 0; i < parts.rects.size(); ++i) {
        const TouchRect& r = parts.rects.at(i);
        auto rect = common.engine().newRect(r.w, r.h);
        rect->setPosition(r.x, r.y);
        rect->isVisible = false;
        rect->isHitTestable = true;
        out.group->insert(rect);
        out.includeRects.at(i) = rect;
        rects.emplace_back(rect);
    }
    // The same rectangles as in out.includeRects, stored where onTouchDragSimple looks at began: a
    // touch outside all three then does not start a drag.
    common.objects().of(*out.group).includeRects = std::move(rects);
    return out;
}

}  // namespace

StandingFigure Common::boyStand(StandOptions options)
{
    return buildStanding(*this, boyParts, options);
}

StandingFigure Common::girlStand(StandOptions options)
{
    return buildStanding(*this, girlParts, options);
}

}  // namespace tam::toolkit
