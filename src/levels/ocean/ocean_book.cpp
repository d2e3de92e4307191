/*
 * Supplies the ocean's picture book with its content: a table of pages, the decor along the bottom
 * edge and the placement of the two divers. The table holds recipes rather than pictures: each
 * figure is a function that builds its drawing when called, listed with the word, sound and
 * reaction that go with it. The base class reaches these parts through virtual methods. stackDecor
 * calls buildDecor itself and then adds the divers, so insertion order alone decides what covers
 * what.
 */
#include "levels/ocean/ocean_book.hpp"

namespace tam::levels::ocean {

namespace {

// One bubble of the bubbles page. A negative dy lies higher, as y grows downwards, and spinMs is
// that bubble's own time in the page's turnParts reaction.
struct BubbleSpec {
    float dx;
    float dy;
    float scale;
    double spinMs;
};
// From the lowest bubble up; offsets from the lowest.
constexpr std::array<BubbleSpec, 9> bubbles{{{0, 0, 0.9F, 600},
                                             {30, -50, 0.77F, 550},
                                             {-45, -80, 0.7F, 500},
                                             {-8, -120, 0.55F, 400},
                                             {15, -105, 0.55F, 700},
                                             {-20, -150, 0.55F, 700},
                                             {20, -160, 0.55F, 400},
                                             {-40, -175, 0.45F, 550},
                                             {0, -210, 0.38F, 600}}};
// Where the lowest bubble sits in the figure's group. The offsets are added to it, so the top
// bubble, at {0, -210}, lands at y 96.6 - 210 = -113.4, and changing this point moves the whole
// column.
constexpr engine::Vec2 lowestBubble{6.3F, 96.6F};
// Derived from the table at compile time, so the times keep the order of the bubbles. A longer
// table needs this array enlarged too: index 9 would make at() throw, which stops the compilation.
constexpr std::array<double, 9> bubbleSpinMs = [] {
    std::array<double, 9> ms{};
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        ms.at(i) = bubbles.at(i).spinMs;
    }
    return ms;
}();

}  // namespace

OceanBook::OceanBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook)
    : BookScene(nav, commonBook, "ocean book")
{
}

// Each inner list is one page with one or two words; where there are two, they stand at x 245 and
// 570. The figure functions outlive this call, so they capture the Art by value: a reference to
// the local would dangle.
std::vector<PageSpec> OceanBook::pageTable()
{
    const Art a = art();
    const float halfW = metrics().halfW;
    // Swings by the same amount to both sides: wobble(9, 3) gives v1 -9 and v2 9, with decr 3.
    auto wobble = [](double v, double decr) {
        return ReactionSpec{.kind = Reaction::wobble, .v1 = -v, .v2 = v, .spd = 10, .decr = decr};
    };
    auto spin = [](double spd) { return ReactionSpec{.kind = Reaction::spin, .spd = spd}; };
    return {
        {{.figure =
              [a] {
                  auto pair = a.common->engine().newGroup();
                  auto left = a.shared("oceanBook_flippers.png", 205, 145);
                  left->setPosition(-48, -10);
                  left->rotation = -22;
                  auto right = a.shared("oceanBook_flippers.png", 205, 145);
                  right->setPosition(49, 10);
                  // A negative x scale flips the picture, so one image serves for both feet.
                  right->setScale(-1, 1);
                  right->rotation = 22;
                  pair->insert(left);
                  pair->insert(right);
                  return pair;
              },
          .x = halfW,
          .y = 145,
          .english = "flippers",
          .swedish = "grodfötter",
          .offY = -40,
          .reaction = wobble(9, 3),
          .wordKey = "flippers",
          .soundKey = "kidSound"}},
        {{.figure = [a] { return shifted(oceanOctopus(a).group, 0, -39); },
          .x = halfW + 20,
          .y = 160,
          .english = "octopus",
          .swedish = "bläckfisk",
          .reaction = spin(45),
          .wordKey = "octopus",
          .soundKey = "octopus"}},
        {{.figure = [a] { return shifted(oceanFish(a).group, -17.5F, 0); },
          .x = 245,
          .y = 160,
          .english = "fish",
          .swedish = "Fisk",
          .offY = 15,
          .reaction = wobble(9, 2),
          .wordKey = "fish",
          .soundKey = "bubbles1"},
         {.figure = [a] { return oceanCrab(a, 0.65F); },
          .x = 570,
          .y = 150,
          .english = "crab",
          .swedish = "krabba",
          .offY = -51,
          .reaction = {.kind = Reaction::shake, .v1 = -11, .v2 = 11, .spd = 12, .times = 4},
          .wordKey = "crab",
          .soundKey = "crab"}},
        {{.figure = [a] { return oceanSeahorse(a); },
          .x = 245,
          .y = 130,
          .english = "seahorse",
          .swedish = "sjöhäst",
          .reaction = wobble(7, 2),
          .wordKey = "seahorse",
          .soundKey = "kidSound",
          .soundIndex = 2},
         {.figure = [a] { return oceanStarfish(a); },
          .x = 570,
          .y = 180,
          .english = "starfish",
          .swedish = "sjöstjärna",
          .reaction = {.kind = Reaction::turn, .v1 = 360, .dur = 600},
          .wordKey = "starfish",
          .soundKey = "bubbles2"}},
        {{.figure =
              [a] {
                  static constexpr std::array<engine::Vec2, 5> spots{
                      {{-239, -15}, {-149, 0}, {-19, 50}, {91, 35}, {221, 5}}};
                  auto group = a.common->engine().newGroup();
                  for (int kind = 1; kind <= 5; ++kind) {
                      auto coral = oceanSeaflower(a, kind);
                      // Kinds count from 1 and the spots from 0, so kind 3 takes spots[2], at
                      // {-19, 50}.
                      const engine::Vec2 at = spots.at(static_cast<std::size_t>(kind - 1));
                      coral->setPosition(at.x, at.y);
                      group->insert(coral);
                  }
                  return group;
              },
          .x = 400,
          .y = 160,
          .english = "corals",
          .swedish = "koraller",
          .reaction = {.kind = Reaction::pulse, .v1 = 0.92, .v2 = 1, .spd = 3.5},
          .wordKey = "corals",
          .soundKey = "bubbles1"}},
        {{.figure = [a] { return shifted(oceanWhale(a).group, -55, 0); },
          .x = halfW + 20,
          .y = 160,
          .english = "whale",
          .swedish = "val",
          .reaction = wobble(7, 2),
          .wordKey = "whale",
          .soundKey = "whale"}},
        {{.figure =
              [a] {
                  auto group = a.common->engine().newGroup();
                  // Insertion follows the table, so the bubble at index i is the one whose time
                  // stands in bubbleSpinMs[i].
                  for (const BubbleSpec& b : bubbles) {
                      auto bubble = oceanBubble(a);
                      bubble->setPosition(lowestBubble.x + b.dx, lowestBubble.y + b.dy);
                      bubble->setScale(b.scale);
                      group->insert(bubble);
                  }
                  return group;
              },
          .x = 400,
          .y = 160,
          .english = "bubbles",
          .swedish = "bubblor",
          .offY = -15,
          .reaction = {.kind = Reaction::turnParts, .v1 = 350, .partMs = bubbleSpinMs},
          .wordKey = "bubbles",
          .soundKey = "kidSound",
          .soundIndex = 2}},
        {{.figure = [a] { return a.shared("oceanBook_diving_mask.png", 220, 116); },
          .x = halfW,
          .y = 145,
          .english = "diving mask",
          .swedish = "cyklop",
          .reaction = spin(38),
          .wordKey = "mask",
          .soundKey = "bubbles2"}},
    };
}

// Heights are measured from botEdge, so the corals and the wave keep to the bottom whatever the
// screen's height, while the corals' x values are fixed.
void OceanBook::buildDecor()
{
    const Art a = art();
    const auto& m = metrics();
    auto coral3 = oceanSeaflower(a, 3);
    coral3->setScale(1.1F);
    coral3->setPosition(250, m.botEdge - 42);
    auto coral1 = oceanSeaflower(a, 1);
    coral1->setPosition(400, m.botEdge - 42);
    auto coral4 = oceanSeaflower(a, 4);
    coral4->setPosition(580, m.botEdge - 46);
    auto wave = oceanWave(a);
    wave->y = m.botEdge - 50;
    // The list needs a single element type, hence the conversions to the base pointer. The wave
    // comes last and so lies in front of the corals.
    for (const auto& obj : {std::shared_ptr<engine::Object>(coral3), std::shared_ptr<engine::Object>(coral1),
                            std::shared_ptr<engine::Object>(coral4), std::shared_ptr<engine::Object>(wave)}) {
        view().insert(obj);
    }
}

// The girl below the boy, as the divers were drawn.
void OceanBook::stackDecor(const std::shared_ptr<engine::Object>& boy, const std::shared_ptr<engine::Object>& girl)
{
    // The decor has to go in before the divers, or the wave and the corals would cover them.
    buildDecor();
    view().insert(girl);
    view().insert(boy);
}

// The counterpart of girlFigure on the right. If leftEdge is below zero, subtracting it moves the
// boy outwards: at -40 he stands at x 820 and the girl at -15. Likewise a topEdge of -20 puts both
// at y 495.
ArrowPlacement OceanBook::boyFigure()
{
    const auto& m = metrics();
    return {
        .figure = oceanBoy(art()).group, .x = 780 - m.leftEdge, .y = 475 - m.topEdge, .scale = 1.1F, .rotation = -28};
}

ArrowPlacement OceanBook::girlFigure()
{
    const auto& m = metrics();
    return {
        .figure = oceanGirl(art()).group, .x = m.leftEdge + 25, .y = 475 - m.topEdge, .scale = 1.1F, .rotation = 28};
}

}  // namespace tam::levels::ocean
