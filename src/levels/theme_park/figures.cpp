#include "levels/theme_park/figures.hpp"

#include <algorithm>

namespace tam::levels::theme_park {

Figures::Figures(engine::Engine& engine, toolkit::Common& common, std::string imgDir)
    : engine_(&engine), common_(&common), imgDir_(std::move(imgDir))
{
}

std::shared_ptr<engine::Image> Figures::own(const std::string& file, float w, float h) const
{
    return engine_->newImageRect(imgDir_ + file, w, h);
}

std::shared_ptr<engine::Image> Figures::shared(const std::string& file, float w, float h) const
{
    return engine_->newImageRect(common_->folders.cImgDir + file, w, h);
}

std::shared_ptr<engine::Group> Figures::back() const
{
    const toolkit::Metrics& m = common_->metrics;
    auto group = engine_->newGroup();
    auto picture = own("park_background.jpg", Layout::backW, Layout::backH);
    picture->setAnchor(0.5F, 1);
    group->insert(picture);
    group->setPosition(Layout::backX, Layout::backY);
    // As wide as the screen where there is no band above the content, else
    // tall enough to reach the screen's top; the other axis follows.
    const float scale = m.topEdge == 0 ? m.screenW / Layout::backW : (Layout::backH - m.topEdge) / Layout::backH;
    group->setScale(std::max(scale, 1.0F));
    return group;
}

std::shared_ptr<engine::Image> Figures::coaster(int n, float backgroundX) const
{
    auto car = own(n == 1 ? "park_coaster1.png" : "park_coaster2.png", 70, 81);
    car->setAnchor(0.5F, 0.9506F);
    car->setPosition(-100 - backgroundX, 0);
    return car;
}

std::shared_ptr<engine::Image> Figures::moon() const { return own("park_moon.png", 133, 140); }

std::shared_ptr<engine::Image> Figures::balloon() const { return own("park_balloon.png", 190, 190); }

std::shared_ptr<engine::Image> Figures::tent() const { return own("park_tent.png", Layout::tentW, Layout::tentH); }

std::shared_ptr<engine::Image> Figures::basket(bool shown, float tentX) const
{
    constexpr float w = 138;
    constexpr float h = 111;
    auto basket = own("park_basket.png", w, h);
    basket->setPosition(tentX - w, common_->metrics.fullH - h / 2 - 2);
    basket->alpha = shown ? 1 : 0;
    common_->objects().of(*basket).myName = "basket";
    return basket;
}

std::shared_ptr<engine::Image> Figures::gift(float scale) const
{
    auto box = own("park_gift_box.png", 100, 94);
    box->setScale(scale);
    return box;
}

std::shared_ptr<engine::Image> Figures::duck() const { return own("park_duck.png", 61, 63); }

std::shared_ptr<engine::Image> Figures::cover() const { return own("park_bookCover.png", 70, 42); }

}  // namespace tam::levels::theme_park
