#include "levels/snowman/figures.hpp"

namespace tam::levels::snowman {

ImagePtr Figures::image(const std::string& file, float w, float h) const
{
    return art_.own(file, w, h);
}

ImagePtr Figures::sharedImage(const std::string& file, float w, float h) const
{
    return art_.shared(file, w, h);
}

GroupPtr Figures::ground() const
{
    const toolkit::Metrics& m = art_.common->metrics;
    auto group = art_.engine().newGroup();
    const float edgeTop = m.visEdgeTop.value_or(0);
    // The hill behind the snowfield is drawn to the outline of its body, so
    // it stands where the body lies whatever the screen's width: wide enough
    // for the widest screen, from left of it to past the lip.
    auto back = image("snow_back.png", hillBackW, 131);
    back->setAnchor(0, 0.5F);
    back->setPosition(hillBackX, 0);
    group->insert(back);
    art_.common->repeatGraphic({.module = group.get(),
                                .img = art_.imgDir + "snow_ground.png",
                                .w = 435,
                                .h = 241 + edgeTop,
                                .y = 165 + edgeTop / 2,
                                .startX = m.leftEdge + 435.0F / 2,
                                .flip = true,
                                .moving = false,
                                .totalWidth = m.screenW,
                                .stretched = true});
    group->y = 282;
    return group;
}

Buttons Figures::buttons() const
{
    Buttons b{.group = art_.engine().newGroup(),
              .red = at(image("snow_button_red.png", 55, 55), 0, 56),
              .yellow = at(image("snow_button_yellow.png", 55, 55), 0, 0),
              .blue = at(image("snow_button_blue.png", 55, 55), 0, -56)};
    stackParts(*b.group, b.red, b.yellow, b.blue);
    return b;
}

ImagePtr Figures::kidHat(Kid kid) const
{
    return kid == Kid::boy ? image("snow_boy_hat.png", 131, 98) : image("snow_girl_hat.png", 140, 125);
}

ImagePtr Figures::snowflake(int kind) const
{
    return image(kind == 2 ? "snow_snowflake2.png" : "snow_snowflake.png", 20, 20);
}

}  // namespace tam::levels::snowman
