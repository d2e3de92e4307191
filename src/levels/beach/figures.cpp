/*
 * Assembles the beach's pictures from image files and returns them for the caller to insert into a
 * scene. Simple pieces come straight from the Art argument with their size. Composite figures
 * start with a new group, add parts at fixed offsets from its origin, and hand back the owning
 * group, in several cases with handles to the parts so that a caller can animate them. The
 * builders keep no state between calls, so the level and its other users can each have their own
 * copy.
 */
#include "levels/beach/figures.hpp"

#include "levels/frame/crab.hpp"
#include "levels/frame/figure_parts.hpp"

namespace tam::levels::beach {

std::shared_ptr<engine::Group> beachSand(const Art& art)
{
    auto& c = *art.common;
    auto group = c.engine().newGroup();
    // The sand grows by the strip above the top edge when there is one: with visEdgeTop at 30 the
    // height is 241, without it 211. The stretched flag below follows the same test.
    const float h = 211 + c.metrics.visEdgeTop.value_or(0);
    c.repeatGraphic({.module = group.get(),
                     .img = c.folders.cImgDir + "beach_sand.png",
                     .w = 435,
                     .h = h,
                     .y = 0,
                     .startLeft = true,
                     .flip = true,
                     .moving = false,
                     .totalWidth = c.metrics.screenW,
                     .stretched = c.metrics.visEdgeTop.has_value()});
    group->y = 450;
    c.objects().of(*group).myName = "sand";
    return group;
}

std::shared_ptr<engine::Group> beachMiddleWave(const Art& art)
{
    auto& c = *art.common;
    auto group = c.engine().newGroup();
    // Two centred tiles 478 wide at -239 and 239 meet exactly at the group's origin and span 956.
    // The second is mirrored so that the same picture edge lies on both sides of the seam.
    auto tile1 = art.own("beach_wave_middleback.png", 478, 69);
    tile1->x = -239;
    auto tile2 = art.own("beach_wave_middleback.png", 478, 69);
    tile2->x = 239;
    tile2->setScale(-1, 1);
    group->insert(tile1);
    group->insert(tile2);
    // swayWaves() carries this strip 20 to the right and back, so starting 10 left of the middle
    // centres the swing.
    group->setPosition(c.metrics.halfW - 10, 290);
    group->alpha = 0.9F;
    // Wide screens: stretched so that it covers the visible width with room to sway.
    const float need = c.metrics.screenW + 20;
    if (group->width() < need) {
        // With screenW at 1000 the strip needs 1020, so 956 is scaled by about 1.067. A strip that
        // is already wide enough keeps its scale.
        group->xScale = need / group->width();
    }
    auto& f = c.objects().of(*group);
    f.myName = "middle_wave";
    c.createTransitions(*group);
    return group;
}

BoyFigure beachBoy(const Art& art)
{
    // Parts hang from anchors given as fractions of the picture, so that a limb turns about its
    // joint. The right arm's 0.10204 of 49 puts its pivot 5 pixels in from the left; the head's
    // 0.5, 1 is the neck.
    BoyFigure fig;
    fig.group = art.common->engine().newGroup();
    auto& g = *fig.group;
    fig.leftArm = place(g, art.shared("ocean_boy_arm_left.png", 50, 71), 0.86F, 0, -20, 40);
    fig.leftLeg = place(g, art.shared("ocean_boy_leg_left.png", 72, 96), 1, 0, 0, 107);
    fig.rightLeg = place(g, art.shared("ocean_boy_leg_right.png", 75, 96), 0, 0, 0, 107);
    fig.body = place(g, art.shared("ocean_boy_body.png", 62, 97), 0.5F, 0, 0, 30);
    fig.rightArm = place(g, art.shared("ocean_boy_arm_right.png", 49, 73), 0.10204F, 0, 16, 41);
    fig.head = place(g, art.shared("ocean_boy_head.png", 130, 124), 0.5F, 1, 0, 41);
    return fig;
}

GirlFigure beachGirl(const Art& art)
{
    auto& c = *art.common;
    GirlFigure fig;
    fig.group = c.engine().newGroup();
    auto& g = *fig.group;
    auto leftArm = art.shared("common_girl_arm_left.png", 55, 76);
    leftArm->setScale(1.1F);
    fig.leftArm = place(g, leftArm, 0.90909F, 0, -19, 34);
    // Both arm pieces share a group at the shoulder: turning the group moves the whole arm,
    // turning the forearm alone bends it. Their offsets are relative to this group, so the
    // forearm's 27, 35 is 40, 75 in the girl.
    auto arm = c.engine().newGroup();
    arm->setPosition(13, 40);
    g.insert(arm);
    fig.rightArm = arm;
    fig.upperArm = place(*arm, art.shared("common_girl_arm_agkona_up.png", 64, 74), 0.0781F, 0.2027F, 0, 11);
    fig.forearm = place(*arm, art.shared("common_girl_arm_agkona_down.png", 44, 61), 0.2954F, 0.8196F, 27, 35);
    fig.leftLeg = place(g, art.shared("ocean_girl_leg.png", 41, 94), 1, 0, 5, 96);
    auto rightLeg = art.shared("ocean_girl_leg.png", 41, 94);
    // Mirroring works about the anchor, so with anchor 0 at x 34 the leg reaches leftwards, from
    // -7 to 34, not rightwards from 34.
    rightLeg->setScale(-1, 1);
    fig.rightLeg = place(g, rightLeg, 0, 0, 34, 96);
    fig.body = place(g, art.shared("ocean_girl_body.png", 78, 103), 0.5F, 0, 0, 23);
    fig.head = place(g, art.shared("ocean_girl_head.png", 188, 143), 0.5F, 0.7202F, 0, 26);
    const std::pair<engine::Object*, const char*> names[] = {
        {arm.get(), "rArm"},         {fig.upperArm.get(), "rArm1"}, {fig.forearm.get(), "rArm2"},
        {fig.leftLeg.get(), "lLeg"}, {fig.rightLeg.get(), "rLeg"},  {fig.body.get(), "body"},
        {fig.head.get(), "head"}};
    for (const auto& [obj, name] : names) {
        c.objects().of(*obj).myName = name;
    }
    return fig;
}

// The puffs are built even when showSmoke is false, because the level switches their visibility
// later through the returned handles.
BoatFigure beachBoat(const Art& art, bool showSmoke)
{
    auto& c = *art.common;
    BoatFigure fig;
    fig.group = c.engine().newGroup();
    fig.hull = place(*fig.group, art.own("beach_boat.png", 279, 160), 0.5F, 0.5F, 0, 0);
    auto puff1 = art.shared("beach_boat_smoke.png", 50, 45);
    puff1->setScale(0.8F);
    auto puff2 = art.shared("beach_boat_smoke.png", 50, 45);
    puff2->setScale(1.1F);
    fig.smoke1 = place(*fig.group, puff1, 0.5F, 0.5F, 50, -80);
    fig.smoke2 = place(*fig.group, puff2, 0.5F, 0.5F, 100, -110);
    puff1->isVisible = showSmoke;
    puff2->isVisible = showSmoke;
    // The hull is 160 high and centred on the origin, so 80 puts its top at the screen's top edge;
    // the puffs reach above that.
    fig.group->setPosition(500, c.metrics.topEdge + 80);
    return fig;
}

SunFigure beachSun(const Art& art, bool hideGlow)
{
    return sunFigure(*art.common, hideGlow);
}

std::shared_ptr<engine::Sprite> beachCrab(const Art& art, float scale)
{
    return walkingCrab(*art.common, scale);
}

std::shared_ptr<engine::Image> beachBall(const Art& art)
{
    return art.own("beach_ball.png", 110, 110);
}

std::shared_ptr<engine::Image> beachBucket(const Art& art)
{
    return art.shared("beach_bucket.png", 90, 105);
}

std::shared_ptr<engine::Image> beachCastle(const Art& art)
{
    return art.own("beach_castle.png", 210, 151);
}

std::shared_ptr<engine::Image> beachDolphin(const Art& art)
{
    return art.own("beach_dolphin.png", 280, 120);
}

std::shared_ptr<engine::Image> beachUmbrella(const Art& art)
{
    return art.own("beach_umbrella.png", 369, 335);
}

// The branches are placed by their centres, relative to the trunk's centre. The anchors in
// BranchArt play no part here; changing them affects only the level's own palm.
std::shared_ptr<engine::Group> beachPalm(const Art& art)
{
    auto group = art.common->engine().newGroup();
    place(*group, art.own("beach_tree_main.png", 162, 275), 0.5F, 0.5F, 0, 0);
    place(*group, art.own(branchUpLeft.file, branchUpLeft.w, branchUpLeft.h), 0.5F, 0.5F, -33, -185);
    place(*group, art.own(branchUpRight.file, branchUpRight.w, branchUpRight.h), 0.5F, 0.5F, 142, -170);
    place(*group, art.own(branchDownLeft.file, branchDownLeft.w, branchDownLeft.h), 0.5F, 0.5F, 0, -88);
    place(*group, art.own(branchDownRight.file, branchDownRight.w, branchDownRight.h), 0.5F, 0.5F, 103, -78);
    return group;
}

}  // namespace tam::levels::beach
