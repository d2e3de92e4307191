#include "levels/theme_park/theme_park_book.hpp"

#include <cmath>

#include "levels/theme_park/shapes.hpp"

namespace tam::levels::theme_park {

namespace {

const ReactionSpec spin{.kind = Reaction::spin, .spd = 35};
constexpr float bottomBand = 95;  // the tent roof and the page-turners below the picture
constexpr float tentScale = 0.86F;
constexpr float captionMargin = 16;  // between the coaster's caption and the picture's sides
// The cars of the coaster page stand at these frames of the ride: one on
// the steepest drop, one climbing the second hill.
constexpr int leftCarFrame = 60;
constexpr int rightCarFrame = 150;

}  // namespace

ThemeParkBook::ThemeParkBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook)
    : BookScene(nav, commonBook, "theme park book"), figures_(art())
{
}

float ThemeParkBook::coasterScale()
{
    const toolkit::Metrics& m = common().metrics;
    return (m.fullW - 2 * std::abs(m.leftEdge)) / Layout::backW;
}

std::shared_ptr<engine::Group> ThemeParkBook::coasterPicture()
{
    const toolkit::Metrics& m = common().metrics;
    auto group = figures_.back();
    // The cars ride inside the picture's group, at picture pixels, as in the
    // level, so they stay on the rail whatever the group's scale.
    for (const auto& [n, frame] : {std::pair{1, leftCarFrame}, std::pair{2, rightCarFrame}}) {
        const TrackPoint& at = coasterRide().at(static_cast<std::size_t>(frame - 1));
        auto car = figures_.coaster(n);
        car->setPosition(at.x - Layout::backW / 2, at.y - Layout::backH);
        car->rotation = at.rotation;
        group->insert(car);
    }
    const float s = coasterScale();
    group->setScale(s);
    // The picture's point (400, 173) in the middle of the screen above the band.
    const float middleY = m.botEdge - bottomBand - (m.screenH - bottomBand) / 2;
    group->setPosition(m.halfW, middleY + (Layout::backH - 173) * s);
    return group;
}

std::shared_ptr<engine::Group> ThemeParkBook::duckPyramid()
{
    constexpr float w = 61;
    constexpr float h = 63;
    auto group = engine().newGroup();
    // Three in the bottom row, two above them, one on top.
    const std::pair<float, float> spots[] = {{-w, 0},          {0, 0},          {w, 0},
                                             {-w / 2, -h + 2}, {w / 2, -h + 2}, {0, -2 * h + 4}};
    for (const auto& [x, y] : spots) {
        auto duck = figures_.duck();
        duck->setPosition(x, y + h);
        group->insert(duck);
    }
    return group;
}

std::vector<PageSpec> ThemeParkBook::pageTable()
{
    const toolkit::Metrics& m = metrics();
    const Figures* f = &figures_;
    const float s = coasterScale();
    auto coaster = coasterPicture();
    const float coasterY = coaster->y;
    // The coaster's caption sits in the picture's night sky, near its top,
    // clear of the tent roof and the page-turners along the bottom.
    const float pictureTop = coasterY - Layout::backH * s;
    const float coasterCaptionY = pictureTop + 60;
    return {
        {{.figure = [f] { return f->moon(); },
          .x = 185,
          .y = 175,
          .english = "moon",
          .swedish = "måne",
          .reaction = spin,
          .wordKey = "moon",
          .soundKey = "moon"},
         {.figure = [f] { return f->balloon(); },
          .x = 515,
          .y = 165,
          .english = "air balloon",
          .swedish = "luftballong",
          .reaction = {.kind = Reaction::wobble, .v1 = -9, .v2 = 9, .spd = 10, .decr = 3},
          .wordKey = "balloon",
          .soundKey = "balloon"}},
        onePage({.figure = [this] { return coasterPicture(); },
                 .x = m.halfW,
                 .y = coasterY,
                 .english = "roller coaster",
                 .swedish = "bergochdalbana",
                 .offY = coasterCaptionY - (coasterY + Layout::backH / 2 + 55),
                 .reaction = {.kind = Reaction::pulse, .v1 = 1.05 * s, .v2 = s, .dur = 220},
                 .wordKey = "coaster",
                 .soundKey = "coaster",
                 // The picture narrows on a wide screen; the word stays in its sky.
                 .captionWidth = Layout::backW * s - 2 * captionMargin}),
        onePage({.figure = [this] { return duckPyramid(); },
                 .x = m.halfW,
                 .y = 170,
                 .english = "ducks",
                 .swedish = "ankor",
                 .offY = 5,
                 .reaction = {.kind = Reaction::pulse, .v1 = 1.13, .v2 = 1, .spd = 4},
                 .wordKey = "ducks",
                 .soundKey = "duck"}),
        {{.figure = [f] { return f->gift(); },
          .x = 240,
          .y = 200,
          .english = "gift",
          .swedish = "present",
          .reaction = spin,
          .wordKey = "gift",
          .soundKey = "gift"},
         {.figure =
              [f] {
                  auto basket = f->basket(true);
                  basket->setPosition(0, 0);
                  return basket;
              },
          .x = 560,
          .y = 190,
          .english = "basket",
          .swedish = "korg",
          .offY = 10,
          .reaction = spin,
          .wordKey = "basket",
          .soundKey = "bucket"}},
        onePage({.figure =
                     [f] {
                         auto tent = f->tent();
                         tent->setScale(tentScale);
                         return tent;
                     },
                 .x = m.halfW,
                 .y = 200,
                 .english = "tent",
                 .swedish = "tält",
                 .offY = -180,  // between the poles, above the roof along the bottom
                 .reaction = {.kind = Reaction::shake, .v1 = -8, .v2 = 8, .spd = 12, .times = 5},
                 .wordKey = "tent",
                 .soundKey = "varSounds",
                 .soundOptions = {.duration = 8},
                 .soundIndex = 2}),
    };
}

void ThemeParkBook::buildDecor()
{
    const toolkit::Metrics& m = metrics();
    auto roof = figures_.tent();
    roof->setPosition(m.halfW + 10, m.botEdge + 130);
    view().insert(roof);
}

}  // namespace tam::levels::theme_park
