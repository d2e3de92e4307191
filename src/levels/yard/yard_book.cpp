/*
 * Describes the pages of a picture book of the yard: for each picture a way to build its figure,
 * its place, its English and Swedish captions, its sound keys and how it reacts. The figures come
 * from the same yard drawing functions as the playable scene, regrouped and shifted to suit a
 * page. pageTable returns these descriptions as data, with the figures left as functions to be
 * called later. buildDecor adds the ground, flowers and grass directly to the view.
 */
#include "levels/yard/yard_book.hpp"

namespace tam::levels::yard {

namespace {

// One flower's look and place. Rows are written without field names, so the order of the fields
// matters to both flower tables below.
struct FlowerPlace {
    bool orange;
    float scale;
    float x;
    float y;
    float rotation;
};

}  // namespace

YardBook::YardBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook)
    : BookScene(nav, commonBook, "yard book")
{
}

// Each inner list is one page, with one or two pictures. The figure functions capture the art by
// value because they may run after this method has returned. Positions that use halfW or topEdge
// are worked out now, from the screen's current metrics.
std::vector<PageSpec> YardBook::pageTable()
{
    const Art a = art();
    const float halfW = metrics().halfW;
    const float topEdge = metrics().topEdge;
    const ReactionSpec shake{.kind = Reaction::shake, .v1 = -8, .v2 = 8, .spd = 12, .times = 5};
    const auto spin = [](double spd) { return ReactionSpec{.kind = Reaction::spin, .spd = spd}; };
    // Takes one amplitude and swings evenly to both sides: wobble(8) runs from -8 to 8.
    const auto wobble = [](double v) {
        return ReactionSpec{.kind = Reaction::wobble, .v1 = -v, .v2 = v, .spd = 10, .decr = 3};
    };
    // Measured by how far the top edge lies above 0: at -50 the screen counts as tall, at exactly
    // -40 it does not. The tree then grows by 15 percent and moves 20 to the left.
    const bool tall = topEdge < -40;
    const float treeScale = tall ? 1.15F : 1;
    return {
        {{.figure =
              [a] {
                  static constexpr std::array<FlowerPlace, 5> places{{{false, 0.9F, 170, 460, 0},
                                                                      {true, 1, 220, 470, -5},
                                                                      {true, 1.1F, 280, 465, 0},
                                                                      {false, 0.9F, 330, 455, 12},
                                                                      {false, 0.9F, 240, 480, 22}}};
                  auto group = a.common->engine().newGroup();
                  for (const FlowerPlace& p : places) {
                      auto flower = yardFlower(a, p.orange);
                      flower->setScale(p.scale);
                      // The table's places are brought near the group's origin, so that the page
                      // can position the bunch as one piece. The first flower, at (170, 460),
                      // lands at (-90, 44).
                      flower->setPosition(p.x - 260, p.y - 416);
                      flower->rotation = p.rotation;
                      group->insert(flower);
                  }
                  return group;
              },
          .x = 200,
          .y = 142,
          .english = "flowers",
          .swedish = "blommor",
          .offX = -30,  // clear of the watering can's caption, also as both pulse
          .reaction = {.kind = Reaction::pulse, .v1 = 1, .v2 = 1.2, .dur = 350},
          .wordKey = "flowers",
          .soundKey = "flower"},
         {.figure = [a] { return yardPotistiri(a); },
          .x = 560,
          .y = 150,
          .english = "watering can",
          .swedish = "vattenkanna",
          .offY = 8,
          .reaction = spin(35),
          .wordKey = "water_can",
          .soundKey = "water_can"}},
        {{.figure =
              [a] {
                  auto group = a.common->engine().newGroup();
                  // Three fence pieces, 155 apart, form one run; the shift afterwards brings it
                  // about the origin, since the page places it by halfW.
                  for (float x : {0.0F, 155.0F, 310.0F}) {
                      group->insert(yardFence(a, x));
                  }
                  return shifted(group, -77, -240);
              },
          .x = halfW,
          .y = 200,
          .english = "fence",
          .swedish = "staket",
          .reaction = shake,
          .wordKey = "fence",
          .soundKey = "fence"}},
        {{.figure =
              [a] {
                  auto group = a.common->engine().newGroup();
                  // Inserted from back to front, so the net lies between the two halves of the
                  // ring.
                  group->insert(yardTrampBRing(a));
                  group->insert(yardTrampNet(a));
                  group->insert(yardTrampFrRing(a));
                  return shifted(group, -300, -425);
              },
          .x = halfW,
          .y = 185,
          .english = "trampoline",
          .swedish = "studsmatta",
          .reaction = wobble(8),
          .wordKey = "trampoline",
          .soundKey = "trampoline",
          .soundOptions = {.loops = 1}}},
        {{.figure = [a] { return yardWindow(a, true).group; },
          .x = 215,
          .y = 142,
          .english = "window",
          .swedish = "fönster",
          .reaction = shake,
          .wordKey = "window",
          .soundKey = "window"},
         {.figure =
              [a] {
                  ChimneyFigure chimney = yardChimney(a);
                  // The page shows the smoke standing still, so both puffs are made opaque and set
                  // by hand, the second higher and tilted.
                  chimney.smoke1->alpha = 1;
                  chimney.smoke1->y = -70;
                  chimney.smoke2->alpha = 1;
                  chimney.smoke2->y = -120;
                  chimney.smoke2->rotation = -20;
                  return shifted(chimney.group, 0, 50);
              },
          .x = 555,
          .y = 130,
          .english = "chimney",
          .swedish = "skorsten",
          .offY = 9,
          .reaction = wobble(9),
          .wordKey = "chimney",
          .soundKey = "chimney"}},
        {{.figure = [a] { return shifted(yardDogHouse(a).group, 0, 85); },
          .x = 250,
          .y = 150,
          .english = "doghouse",
          .swedish = "hundkoja",
          .reaction = wobble(10),
          .wordKey = "doghouse",
          .soundKey = "doghouse"},
         {.figure = [a] { return shifted(yardDog(a).group, 1.5F, 73); },
          .x = 560,
          .y = 165,
          .english = "dog",
          .swedish = "hund",
          .reaction = spin(35),
          .wordKey = "dog",
          .soundKey = "dog"}},
        {{.figure =
              [a] {
                  auto group = a.common->engine().newGroup();
                  // The back goes in before the front, as the front has to cover it.
                  group->insert(yardBasketB(a));
                  group->insert(yardBasketF(a));
                  group->setScale(1.1F);
                  return group;
              },
          .x = halfW + 20,
          .y = 155,
          .english = "basket",
          .swedish = "trälåda",
          .offY = 15,
          .reaction = spin(40),
          .wordKey = "basket",
          .soundKey = "doghouse"}},
        {{.figure =
              [a, treeScale] {
                  auto group = a.common->engine().newGroup();
                  group->insert(yardTree(a));
                  auto apples = yardApples1(a);
                  // Called for its effect on the apples themselves; the returned group is not
                  // needed here.
                  shifted(apples, -300, -140);
                  // These corrections go by child index, so they depend on the order in which
                  // yardApples1 inserts its apples.
                  apples->child(3)->y -= 15;
                  apples->child(6)->x -= 15;
                  apples->child(6)->y -= 15;
                  group->insert(apples);
                  shifted(group, 0, 217);
                  // The pulse below starts from this same scale, so the tree does not jump in size
                  // when touched. On a tall screen it goes from 1.15 to about 1.21, otherwise from
                  // 1 to 1.05.
                  group->setScale(treeScale);
                  return group;
              },
          .x = halfW + 60 - (tall ? 20.0F : 0.0F),
          .y = topEdge,
          .english = "apple tree",
          .swedish = "äppleträd",
          .offX = -190,
          .offY = 15,
          .reaction = {.kind = Reaction::pulse, .v1 = treeScale, .v2 = treeScale * 1.05, .dur = 300},
          .wordKey = "tree",
          .soundKey = "doghouse"}},
    };
}

// Draws the strip of ground, then the flowers, then the grass, so that the grass covers the
// flowers' lower ends.
void YardBook::buildDecor()
{
    const Art a = art();
    const auto& m = metrics();
    // Created first because the ground takes its height from it, but inserted last.
    auto grass = yardGrass(a, true);
    view().insert(yardGround(a, grass->y));
    static constexpr std::array<FlowerPlace, 5> flowers{{{false, 0.9F, 170, 520, 0},
                                                         {true, 1, 240, 530, 14},
                                                         {true, 1.1F, 430, 525, 0},
                                                         {false, 0.9F, 535, 500, 0},
                                                         {false, 0.9F, 600, 515, 14}}};
    for (const FlowerPlace& p : flowers) {
        auto flower = yardFlower(a, p.orange);
        flower->setScale(p.scale);
        // Subtracting the top edge moves the flowers down on taller screens: with a top edge of
        // -50, a flower at 520 stands at 570.
        flower->setPosition(p.x, p.y - m.topEdge);
        flower->rotation = p.rotation;
        view().insert(flower);
    }
    view().insert(grass);
}

}  // namespace tam::levels::yard
