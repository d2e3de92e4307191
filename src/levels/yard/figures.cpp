/*
 * Builds the yard's scenery and characters out of pictures and hands them back detached, so that a
 * caller decides where to insert them and when to show them. A plain piece is one image with its
 * anchor or resting place set; a moving one is a group returned in a struct with handles to the
 * parts that the level later fades or turns. Parts go into a group from back to front, so the
 * order of the place calls is the drawing order. Positions that depend on the screen come from the
 * metrics in Art, and no state is kept between calls.
 */
#include "levels/yard/figures.hpp"

#include "levels/frame/animals.hpp"
#include "levels/frame/figure_parts.hpp"

namespace tam::levels::yard {

namespace {

// A row of tiles, every second one mirrored, over the screen and its margin.
void tileRow(const Art& art, engine::Group& group, const std::string& file, float w, float h, float y)
{
    // The row is built inside the given group, so moving the group later moves the whole strip.
    art.common->repeatGraphic({.module = &group,
                               .img = file,
                               .w = w,
                               .h = h,
                               .y = y,
                               .startLeft = true,
                               .flip = true,
                               .moving = false,
                               .coverScreenWithSafe = true});
}

}  // namespace

// Picks fixed spots by set and screen height. With a topEdge of -50 the first apple of the first
// set hangs at (170, 20); with -30 it hangs at (90, 60). The order matters, because the apples are
// created and numbered in it.
AppleSpots appleSpots(bool firstSet, float topEdge)
{
    // The more negative the top edge, the more room there is above the design area; exactly -40
    // still counts as not tall.
    const bool tall = topEdge < -40;
    if (firstSet) {
        return {{{tall ? 170.0F : 90.0F, tall ? 20.0F : 60.0F},
                 {110, 120},
                 {180, 85},
                 {264, 60},
                 {tall ? 355.0F : 365.0F, tall ? 28.0F : 105.0F},
                 {410, 60},
                 {520, 58},
                 {tall ? 475.0F : 250.0F, tall ? 32.0F : 120.0F},
                 {490, 100}}};
    }
    return {{{160, tall ? 18.0F : 69.0F},
             {190, 130},
             {250, 77},
             {370, 60},
             {tall ? 440.0F : 470.0F, 100},
             {520, 92},
             {tall ? 480.0F : 456.0F, tall ? 28.0F : 50.0F},
             {65, 111},
             {tall ? 300.0F : 220.0F, tall ? 17.0F : 48.0F}}};
}

std::shared_ptr<engine::Group> yardGround(const Art& art, float y)
{
    auto group = art.common->engine().newGroup();
    // The row lies half a tile height above the group's origin, so with tiles centred on their y
    // the strip ends at the y that the caller gives.
    tileRow(art, *group, art.imgDir + "yard_ground_brown.png", 435, 40, -20);
    group->y = y;
    return group;
}

std::shared_ptr<engine::Group> yardGrass(const Art& art, bool front)
{
    auto group = art.common->engine().newGroup();
    tileRow(art, *group, art.common->folders.cImgDir + "yard_grass.png", 171, 30, -15);
    group->y = front ? art.common->metrics.botEdge : 293;
    return group;
}

std::shared_ptr<engine::Image> yardFlower(const Art& art, bool orange)
{
    auto flower = art.own(orange ? "yard_flower_orange.png" : "yard_flower_purple.png", 54, 110);
    // Anchored at the foot, so a flower turns about the point where it meets the ground and its y
    // is the planting height.
    flower->setAnchor(0.5F, 1);
    return flower;
}

std::shared_ptr<engine::Image> yardPotistiri(const Art& art)
{
    return art.own("yard_potistiri.png", 162, 113);
}

std::shared_ptr<engine::Image> yardFence(const Art& art, float x)
{
    auto fence = art.own("yard_fence.png", 156, 80);
    fence->setAnchor(1, 1);
    fence->setPosition(x, 280);
    return fence;
}

// The puffs go in before the chimney picture, so they come out from behind it. They start
// transparent; startSmoke shows them once the chimney is docked.
ChimneyFigure yardChimney(const Art& art)
{
    ChimneyFigure fig;
    fig.group = art.common->engine().newGroup();
    auto puff1 = art.shared("beach_boat_smoke.png", 50, 45);
    auto puff2 = art.shared("beach_boat_smoke.png", 50, 45);
    puff2->setScale(0.85F);
    puff1->alpha = 0;
    puff2->alpha = 0;
    fig.smoke1 = place(*fig.group, puff1, 0, 0);
    fig.smoke2 = place(*fig.group, puff2, 0, 0);
    place(*fig.group, art.own("yard_chimney.png", 89, 90), 0, 0);
    return fig;
}

// Layers the wallpaper, the cat and then the frame, so the frame covers the edges of both. Without
// showCat the two inner layers are merely transparent: the handles still work, and the level can
// fade them in later.
WindowFigure yardWindow(const Art& art, bool showCat)
{
    auto& engine = art.common->engine();
    WindowFigure fig;
    fig.group = engine.newGroup();
    auto wallpaper = art.own("yard_wallpaper.jpg", 140, 167);
    fig.wallpaper = place(*fig.group, wallpaper, 0, 0);
    auto cat = engine.newGroup();
    cat->setPosition(-8, 15);
    auto tail = art.own("yard_cat_tail.png", 45, 68);
    // The pivot is at the tail's root, about 12 units from its left edge and at the very bottom,
    // so the wagging in showCat leaves the root in place.
    tail->setAnchor(0.277F, 1);
    fig.tail = place(*cat, tail, 20, 40);
    auto body = art.own("yard_cat_body.png", 61, 68);
    body->setAnchor(0.5F, 0);
    fig.body = place(*cat, body, 0, 0);
    auto head = art.own("yard_cat_head.png", 97, 85);
    // The pivot is about 68 units down the 85 high picture, so the head tilts about its lower part
    // and not its middle.
    head->setAnchor(0.5F, 0.8058F);
    fig.head = place(*cat, head, 0, -10);
    fig.cat = place(*fig.group, cat, -8, 15);
    place(*fig.group, art.own("yard_window.png", 170, 188), 0, 0);
    if (!showCat) {
        wallpaper->alpha = 0;
        cat->alpha = 0;
    }
    return fig;
}

std::shared_ptr<engine::Image> yardTree(const Art& art)
{
    return art.own("yard_tree.png", 620, 434);
}

std::shared_ptr<engine::Image> yardApple(const Art& art)
{
    auto apple = art.own("yard_apple.png", 47, 55);
    apple->setAnchor(0.5F, 1);
    return apple;
}

// The children are inserted in the order of appleSpots, which buildAppleSet relies on when it
// turns them into its own list.
std::shared_ptr<engine::Group> yardApples1(const Art& art)
{
    auto group = art.common->engine().newGroup();
    for (const engine::Vec2& spot : appleSpots(true, art.common->metrics.topEdge)) {
        place(*group, yardApple(art), spot.x, spot.y);
    }
    return group;
}

std::shared_ptr<engine::Image> yardBasketF(const Art& art)
{
    return art.own("yard_basket_front.png", 160, 93);
}

std::shared_ptr<engine::Image> yardBasketB(const Art& art)
{
    return art.own("yard_basket_back.png", 160, 93);
}

std::shared_ptr<engine::Image> yardTrampFrRing(const Art& art)
{
    auto ring = art.own("yard_tramp_bottom_ring.png", 525, 79);
    ring->setPosition(300, 440);
    return ring;
}

std::shared_ptr<engine::Image> yardTrampBRing(const Art& art)
{
    auto ring = art.own("yard_tramp_top_ring.png", 525, 30);
    ring->setPosition(299, 386);
    return ring;
}

std::shared_ptr<engine::Image> yardTrampNet(const Art& art, bool pressed)
{
    auto net = art.own(pressed ? "yard_tramp_net_down.png" : "yard_tramp_net_up.png", 525, 56);
    // Both net pictures share one size and position, so exchanging them does not shift the net
    // against the rings.
    net->setPosition(300, 400);
    return net;
}

DogHouseFigure yardDogHouse(const Art& art)
{
    DogHouseFigure fig;
    fig.group = art.common->engine().newGroup();
    fig.inside = place(*fig.group, art.own("yard_dog_house_back.jpg", 115, 103), 0, -55);
    fig.house = place(*fig.group, art.own("yard_dog_house.png", 213, 170), 0, -85);
    // The house picture is 170 high and centred 85 above the origin, so the origin is its bottom
    // edge and its top ends 10 below the visible top edge.
    fig.group->setPosition(150, art.common->metrics.topEdge + 170 + 10);
    return fig;
}

// Holds both bodies at once, the sitting one transparent, so a change of pose is a change of alpha
// plus moving the head between the places in DogHeadPlaces. The eyes are a child of the head group
// and therefore follow it.
DogFigure yardDog(const Art& art)
{
    auto& engine = art.common->engine();
    DogFigure fig;
    fig.group = engine.newGroup();
    auto tail = dogTail(art);
    tail->setAnchor(dogTailRoot, 0.5F);
    fig.tail = place(*fig.group, tail, dogTailAt.x, dogTailAt.y);
    fig.standBody = place(*fig.group, dogBody(art), 0.25F, dogBodyY);
    auto sit = art.shared("train_dog_body_sitting.png", 146, 81);
    sit->alpha = 0;
    fig.sitBody = place(*fig.group, sit, -13.75F, -59.5F);
    auto head = engine.newGroup();
    place(*head, dogHead(art), 0, 0);
    auto eyes = art.own("yard_dog_eyes.jpg", 37, 22);
    eyes->alpha = 0;
    fig.eyes = place(*head, eyes, -2, -23);
    fig.head = place(*fig.group, head, DogHeadPlaces::standX, DogHeadPlaces::standY);
    return fig;
}

std::shared_ptr<engine::Image> yardCover(const Art& art)
{
    return art.own("yard_bookCover.png", 70, 49);
}

}  // namespace tam::levels::yard
