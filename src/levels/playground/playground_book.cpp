/*
 * Describes the pages of the playground's picture book and adds the hills and sun along their
 * bottom edge. The page table is plain data for the base class: each entry joins a function that
 * builds a figure with its place, its word in two languages, its reaction and its sound. The
 * figures come from the same builders as the level's pieces and are shifted or scaled here to suit
 * a page. Nothing is drawn while the table is made; the decor, in contrast, goes straight into the
 * view.
 */
#include "levels/playground/playground_book.hpp"

namespace tam::levels::playground {

PlaygroundBook::PlaygroundBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook)
    : BookScene(nav, commonBook, "playground book")
{
}

std::vector<PageSpec> PlaygroundBook::pageTable()
{
    // The figure functions take a copy of this, so they can still be called after the table has
    // been returned.
    const Art a = art();
    // Shared by several entries: the slide and the tree pulse, the dog and the cloud wobble. A
    // change here alters both of a pair.
    const ReactionSpec pulse{.kind = Reaction::pulse, .v1 = 1.1, .v2 = 1, .spd = 4};
    const ReactionSpec wobble{.kind = Reaction::wobble, .v1 = -9, .v2 = 9, .spd = 10, .decr = 3};
    return {
        // The front part stands on the back part as in the level; the pair
        // is laid about the back part's place.
        {{.figure =
              [a] {
                  auto group = a.common->engine().newGroup();
                  auto back = playgrSlideBack(a);
                  auto front = playgrSlideFront(a, back->position());
                  group->insert(back);
                  group->insert(front);
                  // The builders place the parts for the level, far from the origin. Taking away
                  // the back part's place leaves it at (0, 0) and the front part at (0, -2), so
                  // the entry's x and y set the middle of the slide.
                  for (const auto& part : group->children()) {
                      part->x -= slideBackX;
                      part->y -= slideBackY;
                  }
                  return group;
              },
          .x = 400,
          .y = 160,
          .english = "slide",
          .swedish = "rutschkana",
          .reaction = pulse,
          .wordKey = "slide",
          .soundKey = "slide",
          .soundIndex = 2}},
        // The chain hangs from the top bar, the seat at its foot between the
        // frames; the word stands beside it, clear of the hills.
        {{.figure =
              [a] {
                  auto group = a.common->engine().newGroup();
                  // Inserted from back to front: back frame, seat, chain, front frame. In another
                  // order the chain's upper end would no longer be hidden.
                  group->insert(playgrSwingBack(a));
                  auto seat = playgrSwingSeat(a);
                  seat->setPosition(seatInBook.x, seatInBook.y);
                  group->insert(seat);
                  auto chain = playgrChain(a);
                  chain->setPosition(chainInBook.x, chainInBook.y);
                  group->insert(chain);
                  group->insert(playgrSwingFront(a));
                  // The parts keep the level's coordinates and shrink towards the group's origin.
                  // The back frame's centre at (178, 250) comes to (151.3, 212.5), so this entry's
                  // x and y stand for a corner rather than the middle, unlike the slide's.
                  group->setScale(0.85F);
                  return group;
              },
          .x = 255,
          .y = -28,
          .english = "swing",
          .swedish = "gunga",
          .offX = 400,
          .offY = 20,
          .reaction = {.kind = Reaction::shake, .v1 = -8, .v2 = 8, .spd = 12, .times = 5},
          .wordKey = "swing",
          .soundKey = "chain"}},
        {{.figure = [a] { return playgrBird(a, 0.6F); },
          .x = 220,
          .y = 190,
          .english = "bird",
          .swedish = "fågel",
          .offY = -20,
          .reaction = {.kind = Reaction::spin, .spd = 35},
          .wordKey = "bird",
          .soundKey = "bird"},
         {.figure =
              [a] {
                  auto dog = playgrDog(a).group;
                  // The dog's parts reach from -112 at the top of the head to 56.5 at the foot of
                  // the body. Moving them down 27.75 makes that -84.25 to 84.25, level about the
                  // origin. The parts are moved, not the group, so the group's own position stays
                  // free.
                  for (const auto& part : dog->children()) {
                      part->x += 3.5F;
                      part->y += 27.75F;
                  }
                  return dog;
              },
          .x = 580,
          .y = 170,
          .english = "dog",
          .swedish = "hund",
          .reaction = wobble,
          .wordKey = "dog",
          .soundKey = "dog"}},
        {{.figure = [a] { return treeFigure(a, -145).group; },
          .x = 400,
          .y = 255,
          .english = "tree",
          .swedish = "träd",
          .offX = 205,
          .offY = -170,
          .reaction = pulse,
          .wordKey = "tree",
          .soundKey = "tree"}},
        {{.figure = [a] { return playgrSunGraphic(a).group; },
          .x = 230,
          .y = 180,
          .english = "sun",
          .swedish = "sol",
          .offY = -30,
          // One more full turn from wherever it stands.
          .reaction = {.kind = Reaction::turn, .v1 = 360, .dur = 600},
          .wordKey = "sun",
          .soundKey = "sun"},
         {.figure =
              [a] {
                  auto cloud = playgrCloud(a);
                  cloud->setScale(1.2F);
                  return cloud;
              },
          .x = 570,
          .y = 180,
          .english = "cloud",
          .swedish = "moln",
          .offY = 30,
          .reaction = wobble,
          .wordKey = "cloud",
          .soundKey = "cloud"}},
    };
}

// Inserts from back to front: the sun, the far hill, then the near one. The sun must come first to
// stand behind the hills.
void PlaygroundBook::buildDecor()
{
    const Art a = art();
    const auto& m = metrics();
    SunFigure sun = playgrSunGraphic(a);
    sun.group->setPosition(460, m.botEdge - 18);
    view().insert(sun.group);
    auto far = playgrMountain(a);
    // The x is added to the builder's own 230.5, giving 585.5, while the y is replaced. With its
    // centre 64 below the bottom edge, a hill 215 high shows its upper 43.5 units.
    far->x += 355;
    far->y = m.botEdge + 64;
    view().insert(far);
    auto near = playgrMountain(a);
    near->x += 100;
    // Set higher than the far hill, so 85.5 units of it show.
    near->y = m.botEdge + 22;
    view().insert(near);
}

}  // namespace tam::levels::playground
