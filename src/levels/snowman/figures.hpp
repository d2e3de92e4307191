#pragma once
// The snowman's figures, drawn from their image parts: the snowy ground, the
// three snowballs and the snowman's things, the deer, the children's winter
// bodies and hats, the sledge and the snowflakes. The level and its book build
// fresh ones from here as they need; each comes back not inserted.

#include <memory>
#include <string>

#include "levels/frame/animals.hpp"
#include "levels/frame/art.hpp"
#include "levels/frame/figure_parts.hpp"

namespace tam::levels::snowman {

struct Buttons {
    GroupPtr group;
    ImagePtr red;  // at the bottom, as inserted
    ImagePtr yellow;
    ImagePtr blue;
};

using levels::Deer;

enum class Kid { boy, girl };

// The hill's picture, left-anchored in the ground group.
inline constexpr float hillBackX = -210;
inline constexpr float hillBackW = 1200;

class Figures {
public:
    explicit Figures(Art art) : art_(std::move(art)) {}

    [[nodiscard]] ImagePtr image(const std::string& file, float w, float h) const;
    [[nodiscard]] ImagePtr sharedImage(const std::string& file, float w, float h) const;

    // The snow bank and the snowy hill, laid across the visible screen; the
    // group stands at y 282. The hill's body is the level's.
    [[nodiscard]] GroupPtr ground() const;
    [[nodiscard]] ImagePtr snowballBig() const { return image("snow_ball_big.png", 210, 184); }
    [[nodiscard]] ImagePtr snowballMed() const { return image("snow_ball_medium.png", 173, 151); }
    [[nodiscard]] ImagePtr snowballSmall() const { return image("snow_ball_small.png", 170, 119); }
    [[nodiscard]] ImagePtr stick() const { return image("snow_stick_hand.png", 150, 101); }
    [[nodiscard]] Buttons buttons() const;
    [[nodiscard]] ImagePtr scarf() const { return image("snow_scarf.png", 123, 88); }
    [[nodiscard]] ImagePtr hat() const { return image("snow_hat.png", 175, 110); }
    [[nodiscard]] ImagePtr broom() const { return image("snow_broom.png", 110, 390); }
    [[nodiscard]] Deer deer() const { return deerFigure(art_); }
    [[nodiscard]] ImagePtr deerHead() const { return levels::deerHead(art_); }
    [[nodiscard]] ImagePtr boyBody() const { return image("snow_boy_standing.png", 191, 305); }
    [[nodiscard]] ImagePtr girlBody() const { return image("snow_girl_standing.png", 228, 311); }
    [[nodiscard]] ImagePtr kidHat(Kid kid) const;
    [[nodiscard]] ImagePtr sled() const { return image("snow_sledge.png", 212, 67); }
    [[nodiscard]] ImagePtr cover() const { return image("snow_bookCover.png", 70, 49); }
    // Kind 1 is the plain star, kind 2 the larger, lacier one.
    [[nodiscard]] ImagePtr snowflake(int kind) const;

private:
    Art art_;
};

}  // namespace tam::levels::snowman
