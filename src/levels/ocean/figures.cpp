/*
 * Builds the ocean level's pictures, the jointed ones as groups of separately movable parts. Those
 * builders insert their images from back to front, give each a pivot and a position relative to
 * the group's origin, and return handles through which a caller can turn or fade single parts.
 * Pictures and engine come from the Art passed in, and no state is kept between calls.
 */
#include "levels/ocean/figures.hpp"

#include "levels/frame/crab.hpp"
#include "levels/frame/figure_parts.hpp"

namespace tam::levels::ocean {

std::shared_ptr<engine::Group> oceanWave(const Art& art, float extra)
{
    auto& c = *art.common;
    auto strip = c.engine().newGroup();
    // The total is the screen, 70 for the sway and extra: on a screen 960 wide with extra 40, the
    // tiles have to cover 1070.
    c.repeatGraphic({.module = strip.get(),
                     .img = art.imgDir + "ocean_wave.png",
                     .w = 136,
                     .h = 193,
                     .y = 96,
                     .startLeft = true,
                     .flip = true,
                     .moving = false,
                     .totalWidth = c.metrics.screenW + 70 + extra});
    return strip;
}

std::shared_ptr<engine::Image> oceanBubble(const Art& art)
{
    return art.own("ocean_bubble.png", 64, 64);
}

// The left arm and the legs go in before the body and so lie behind it; the right arm, the head
// and the mouth lie over it.
DiverFigure oceanBoy(const Art& art)
{
    DiverFigure fig;
    fig.group = art.common->engine().newGroup();
    auto& g = *fig.group;
    // The two fractions are the pivot: 0.86 of the arm's width of 50 is 43 from its left edge, at
    // the very top, so the arm turns at the shoulder.
    fig.lArm = place(g, art.shared("ocean_boy_arm_left.png", 50, 71), 0.86F, 0, -21.5F, -18.5F);
    fig.lLeg = place(g, art.shared("ocean_boy_leg_left.png", 72, 96), 1, 0, -1.5F, 48.5F);
    fig.rLeg = place(g, art.shared("ocean_boy_leg_right.png", 75, 96), 0, 0, -1.5F, 48.5F);
    fig.body = place(g, art.shared("ocean_boy_body.png", 62, 97), 0.5F, 0, -1.5F, -28.5F);
    fig.rArm = place(g, art.shared("ocean_boy_arm_right.png", 49, 73), 0.102F, 0, 14.5F, -17.5F);
    fig.head = place(g, art.shared("ocean_boy_head.png", 130, 124), 0.5F, 1, -1.5F, -17.5F);
    fig.mouth = place(g, art.own("ocean_boy_mouth_closed.jpg", 35, 14), 0.5F, 0.5F, -3, -36);
    fig.mouth->alpha = 0;
    return fig;
}

DiverFigure oceanGirl(const Art& art)
{
    DiverFigure fig;
    fig.group = art.common->engine().newGroup();
    auto& g = *fig.group;
    fig.lArm = place(g, art.shared("common_girl_arm_left.png", 55, 76), 0.909F, 0, -19, -24);
    fig.lArm->setScale(1.1F);
    fig.rArm = place(g, art.shared("common_girl_arm_right.png", 64, 74), 0.123F, 0, 15, -22);
    fig.rArm->setScale(1.1F);
    fig.lLeg = place(g, art.shared("ocean_girl_leg.png", 41, 94), 1, 0, 5, 38);
    fig.rLeg = place(g, art.shared("ocean_girl_leg.png", 41, 94), 0, 0, 34, 38);
    // One leg picture serves both sides. Mirrored about its pivot on the left edge, this leg spans
    // x -7 to 34 instead of 34 to 75.
    fig.rLeg->xScale = -1;
    fig.body = place(g, art.shared("ocean_girl_body.png", 78, 103), 0.5F, 0, 0, -35);
    fig.head = place(g, art.shared("ocean_girl_head.png", 188, 143), 0.5F, 1, 0, 8);
    fig.mouth = place(g, art.own("ocean_girl_mouth_closed.jpg", 34, 14), 0.5F, 0.5F, 2, -40);
    fig.mouth->alpha = 0;
    return fig;
}

std::shared_ptr<engine::Image> oceanSeaflower(const Art& art, int kind)
{
    // Kind 1 takes entry 0. A kind outside 1 to 5 makes at() throw std::out_of_range; 0 does too,
    // as it wraps to a huge index.
    const CoralArt& a = coralArt.at(static_cast<std::size_t>(kind - 1));
    return art.own(a.file, a.w, a.h);
}

FishFigure oceanFish(const Art& art, bool orange)
{
    FishFigure fig;
    fig.group = art.common->engine().newGroup();
    auto& g = *fig.group;
    fig.body =
        place(g, art.shared(orange ? "ocean_fish_body.png" : "ocean_fish_body_green.png", 152, 70), 0.5F, 0.5F, 0, 0);
    // The pivot at 58 lies inside the body, which reaches to 152 / 2 = 76; the overlap of 18 keeps
    // the joint closed while the tail swings.
    fig.tail = place(g, art.shared("ocean_fish_tail.png", 53, 69), 0, 0.5F, 58, 0);
    fig.fin = place(g, art.shared("ocean_fish_pterygio.png", 36, 46), 0, 0.5F, -29, 8);
    return fig;
}

std::shared_ptr<engine::Group> oceanSeahorse(const Art& art)
{
    auto g = art.common->engine().newGroup();
    g->insert(art.own("ocean_seahorse.png", 103, 216));
    return g;
}

std::shared_ptr<engine::Group> oceanStarfish(const Art& art)
{
    auto g = art.common->engine().newGroup();
    g->insert(art.own("ocean_star.png", 118, 115));
    return g;
}

WhaleFigure oceanWhale(const Art& art)
{
    WhaleFigure fig;
    fig.group = art.common->engine().newGroup();
    auto& g = *fig.group;
    fig.body = place(g, art.own("ocean_whale_body.png", 352, 230), 0.5F, 0.5F, 0, 0);
    fig.tail = place(g, art.own("ocean_whale_tail.png", 131, 162), 0.1145F, 0.2363F, 170, -42);
    fig.fin = place(g, art.own("ocean_whale_pterygio.png", 74, 121), 0.0675F, 0.1652F, -45, 8);
    return fig;
}

OctopusFigure oceanOctopus(const Art& art)
{
    struct LegSpec {
        bool curled;  // leg1's picture, else leg2's
        float rot;
        float x;
        float y;
    };
    // Left and right legs alternate, which the mirroring below relies on. The curled ones come
    // last and so lie over the others.
    static constexpr std::array<LegSpec, 8> legs{{{false, 0, -45, 35},
                                                  {false, 0, 45, 35},
                                                  {false, 0, -18, 50},
                                                  {false, 0, 18, 50},
                                                  {true, 30, -22, 40},
                                                  {true, -30, 22, 40},
                                                  {true, 0, -10, 55},
                                                  {true, 0, 10, 55}}};
    OctopusFigure fig;
    fig.group = art.common->engine().newGroup();
    auto& g = *fig.group;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const LegSpec& s = legs[i];
        auto leg = s.curled ? art.own("ocean_octopus_leg1.png", 82, 106) : art.own("ocean_octopus_leg2.png", 110, 73);
        // The two pictures have their leg's root in different places, so each needs its own pivot:
        // for the curled one about 0.1829 * 82 = 15 across and 0.0943 * 106 = 10 down.
        if (s.curled) {
            place(g, leg, 0.1829F, 0.0943F, s.x, s.y);
        } else {
            place(g, leg, 0.109F, 0.6575F, s.x, s.y);
        }
        if (i % 2 == 0) {
            leg->xScale = -1;
        }
        leg->rotation = s.rot;
        fig.legs[i] = leg;
        fig.initRot[i] = s.rot;
    }
    // Inserted last, so that it covers the roots of the legs.
    fig.body = place(g, art.own("ocean_octopus_body.png", 124, 145), 0.5F, 0.5F, 0, 0);
    return fig;
}

std::shared_ptr<engine::Sprite> oceanCrab(const Art& art, float scale)
{
    return walkingCrab(*art.common, scale);
}

}  // namespace tam::levels::ocean
