/*
 * Makes the playground's pictures from image files, as single images or small groups, and keeps no
 * state between calls. Large pieces of scenery come with their place in the level's coordinates,
 * while small parts such as the seat stay at the origin until the caller moves them. Composite
 * figures call the simpler builders, so a changed size or offset also shows in the swing photo and
 * in the book. The order of insertion matters, since later children are drawn over earlier ones.
 */
#include "levels/playground/figures.hpp"

namespace tam::levels::playground {

std::shared_ptr<engine::Image> playgrMountain(const Art& art)
{
    auto hill = art.shared("playgr_mountain.png", 701, 215);
    // Half the width less 120 puts the hill's left end at -120 and its centre at 230.5. The book
    // shifts that x, so a change here moves its hills too.
    hill->setPosition(701.0F / 2 - 120, 290);
    return hill;
}

std::shared_ptr<engine::Image> playgrSlideBack(const Art& art)
{
    auto back = art.own("playgr_slideback.png", 367, 231);
    // The x of 616.5 is 800 less half the width, which puts the right end at 800.
    back->setPosition(slideBackX, slideBackY);
    return back;
}

std::shared_ptr<engine::Group> playgrSlideFront(const Art& art, engine::Vec2 back)
{
    auto front = art.common->engine().newGroup();
    front->insert(art.own("playgr_slidefront.png", 357, 231));
    // The picture stays at the group's origin and the group is moved, so the front part follows
    // whichever back part it is given.
    front->setPosition(back.x, back.y - 2);
    return front;
}

std::shared_ptr<engine::Image> playgrSwingBack(const Art& art)
{
    auto back = art.own("playgr_swingback.png", 380, 390);
    back->setPosition(380.0F / 2 - 12, 250);
    return back;
}

std::shared_ptr<engine::Group> playgrSwingFront(const Art& art)
{
    auto front = art.common->engine().newGroup();
    front->insert(art.own("playgr_swingfront.png", 381, 390));
    // The left end lies at -30 and the centre at y 260, against -12 and 250 for the back frame.
    // That offset of 18 and 10 sets the two frames apart.
    front->setPosition(381.0F / 2 - 30, 260);
    return front;
}

std::shared_ptr<engine::Group> playgrChain(const Art& art)
{
    // Anchored at its foot, the column runs from half a ring above the
    // origin (the pivot, hidden in the frame's cap) to 294 below it, where
    // the seat's top edge lies; the last ring does not cover the seat.
    auto chain = art.common->engine().newGroup();
    for (int i = 1; i <= chainRings; ++i) {
        auto ring = art.own("playgr_ring.png", ringW, ringH);
        ring->setAnchor(0.5F, 1);
        // The first ring's foot is at 28 - 14 = 14 and the eleventh's at 308 - 14 = 294. The x of
        // 7 makes the column run from 0 to 14, to the right of the origin rather than centred on
        // it.
        ring->setPosition(ringW / 2, ringH * static_cast<float>(i) - ringH / 2);
        chain->insert(ring);
    }
    return chain;
}

std::shared_ptr<engine::Image> playgrSwingSeat(const Art& art)
{
    return art.own("playgr_seat.png", 84, 25);
}

SunFigure playgrSunGraphic(const Art& art, bool hideGlow)
{
    return sunFigure(*art.common, hideGlow);
}

std::shared_ptr<engine::Sprite> playgrBird(const Art& art, float scale)
{
    auto& c = *art.common;
    auto sheet = c.engine().newImageSheet(c.folders.cImgDir + "playgr_bird_seq.png", 360, 234, 2);
    // Two frames shown back and forth in 400 ms. The sequence is only described here, not started.
    engine::Sequence flap{.name = "bird",
                          .start = 1,
                          .count = 2,
                          .time = 400,
                          .loopCount = 0,
                          .loopDirection = engine::LoopDirection::bounce};
    auto bird = std::make_shared<engine::Sprite>(sheet, std::vector<engine::Sequence>{flap}, 360, 234);
    bird->setScale(scale);
    c.objects().of(*bird).isSprite = true;
    return bird;
}

DogFigure playgrDog(const Art& art)
{
    DogFigure dog{.group = art.common->engine().newGroup()};
    auto tail = art.own("playgr_dog_tail.png", 68, 52);
    // The anchor is the point the tail turns about: its left end, three quarters of the way down.
    // At x 50 that point lies inside the body, whose right end is at 70, so no gap opens when the
    // tail wags.
    tail->setAnchor(0, 0.75F);
    tail->setPosition(50, -5);
    auto body = art.shared("playgr_dog_body.png", 140, 113);
    auto head = art.shared("playgr_dog_head.png", 92, 104);
    head->setPosition(-70, dog.headY);
    stackParts(*dog.group, tail, body, head);
    dog.tail = tail;
    dog.body = body;
    dog.head = head;
    return dog;
}

std::shared_ptr<engine::Image> playgrCloud(const Art& art)
{
    return art.shared("beach_cloud1.png", 124, 80);
}

std::shared_ptr<engine::Image> playgrBookCover(const Art& art)
{
    return art.own("playgr_bookCover.png", 61, 52);
}

std::shared_ptr<engine::Group> playgrSwingPhoto(const Art& art)
{
    auto group = art.common->engine().newGroup();
    auto seat = playgrSwingSeat(art);
    // Seat and chain use the same coordinates as the front frame, which keeps its own place. The
    // chain's foot comes to 70 + 294 = 364, just above the seat's top at 365.5.
    seat->setPosition(seatInBook.x, seatInBook.y);
    auto chain = playgrChain(art);
    chain->setPosition(chainInBook.x, chainInBook.y);
    group->insert(seat);
    group->insert(chain);
    // Inserted last, so the frame covers the upper end of the chain.
    group->insert(playgrSwingFront(art));
    return group;
}

}  // namespace tam::levels::playground
