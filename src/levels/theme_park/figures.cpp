/*
 * Makes the fair's pictures at fixed sizes, all of them through own and the art_ handed to the
 * constructor. The background, the cars and the basket are also placed, from the numbers in Layout
 * and the screen's metrics; the others are left for the caller to position. No builder keeps what
 * it makes, so calls are independent of one another.
 */
#include "levels/theme_park/figures.hpp"

#include <algorithm>

namespace tam::levels::theme_park {

std::shared_ptr<engine::Group> Figures::back() const
{
    const toolkit::Metrics& m = art_.common->metrics;
    auto group = art_.engine().newGroup();
    auto picture = own("park_background.jpg", Layout::backW, Layout::backH);
    picture->setAnchor(0.5F, 1);
    group->insert(picture);
    group->setPosition(Layout::backX, Layout::backY);
    // As wide as the screen and tall enough to reach its top edge: standing
    // at 405, a picture 404 high would leave a line bare at the top.
    const float wide = m.screenW / Layout::backW;
    // With the top edge at 0 this is 405 / 404, slightly over 1, enough to close that line.
    const float tall = (Layout::backY - m.topEdge) / Layout::backH;
    group->setScale(std::max(wide, tall));
    return group;
}

std::shared_ptr<engine::Image> Figures::coaster(int n, float backgroundX) const
{
    auto car = own(n == 1 ? "park_coaster1.png" : "park_coaster2.png", 70, 81);
    // The anchor lies 77 of the 81 down, where the wheels are.
    car->setAnchor(0.5F, 0.9506F);
    car->setPosition(-100 - backgroundX, 0);
    return car;
}

std::shared_ptr<engine::Image> Figures::moon() const
{
    return own("park_moon.png", 133, 140);
}

std::shared_ptr<engine::Image> Figures::balloon() const
{
    return own("park_balloon.png", 190, 190);
}

std::shared_ptr<engine::Image> Figures::tent() const
{
    return own("park_tent.png", Layout::tentW, Layout::tentH);
}

std::shared_ptr<engine::Image> Figures::basket(bool shown, float tentX) const
{
    constexpr float w = 138;
    constexpr float h = 111;
    auto basket = own("park_basket.png", w, h);
    // With the tent at 505 the basket's centre is at 367, so it spans 298 to 436.
    basket->setPosition(tentX - w, art_.common->metrics.fullH - h / 2 - 2);
    basket->alpha = shown ? 1 : 0;
    art_.common->objects().of(*basket).myName = "basket";
    return basket;
}

std::shared_ptr<engine::Image> Figures::gift(float scale) const
{
    auto box = own("park_gift_box.png", 100, 94);
    box->setScale(scale);
    return box;
}

std::shared_ptr<engine::Image> Figures::duck() const
{
    return own("park_duck.png", 61, 63);
}

std::shared_ptr<engine::Image> Figures::cover() const
{
    return own("park_bookCover.png", 70, 42);
}

}  // namespace tam::levels::theme_park
