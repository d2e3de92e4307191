/*
 * Fills in what BookScene asks of a level's book: the pages with their pictures, words, sounds and
 * reactions, the scenery at the bottom, and the two children at the sides. The pictures come from
 * the same builder functions as the level's pieces, but each is wrapped in a function, so the
 * table itself builds no figure. Positions on the pages are fixed numbers, while the scenery and
 * the children are placed from the screen's edges given by metrics().
 */
#include "levels/beach/beach_book.hpp"

namespace tam::levels::beach {

BeachBook::BeachBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook)
    : BookScene(nav, commonBook, "beach book")
{
}

// Each outer entry is one page and holds one or two pictures: ball and bucket share a page, as do
// sun and cloud. The word and sound keys are the same strings that BeachScene::loadLevelSounds()
// uses, so the "sea bucket" caption still goes with the key "bucket".
std::vector<PageSpec> BeachBook::pageTable()
{
    // The figure functions are called after this method has returned, so each captures its own
    // copy of the art and not a reference to this local.
    const Art a = art();
    const ReactionSpec shake{.kind = Reaction::shake, .v1 = -8, .v2 = 8, .spd = 12, .times = 5};
    const ReactionSpec spin{.kind = Reaction::spin, .dur = 600};
    // The limits are angles of the figure itself, so they must lie around the rotation it rests
    // at, which is 0 for most pictures here.
    auto wobble = [](double v1, double v2, double decr) {
        return ReactionSpec{.kind = Reaction::wobble, .v1 = v1, .v2 = v2, .spd = 10, .decr = decr};
    };
    return {
        {{.figure = [a] { return beachPalm(a); },
          .x = 280,
          .y = 290,
          .english = "palm tree",
          .swedish = "palm",
          .offX = 250,
          .offY = -240,
          .reaction = {.kind = Reaction::wobble, .v1 = -6, .v2 = 2, .spd = 5, .times = 4},
          .wordKey = "palmTree",
          .soundKey = "palmTree"}},
        {{.figure = [a] { return shifted(beachBoat(a, true).group, 0, 27.5F); },
          .x = 400,
          .y = 122.5F,
          .english = "boat",
          .swedish = "båt",
          .reaction = shake,
          .wordKey = "boat",
          .soundKey = "boat",
          .soundOptions = {.loops = 1}}},
        {{.figure =
              [a] {
                  auto dolphin = beachDolphin(a);
                  // A negative x scale mirrors the dolphin, so it faces the other way than the
                  // builder draws it.
                  dolphin->xScale = -1;
                  return dolphin;
              },
          .x = 400,
          .y = 160,
          .english = "dolphin",
          .swedish = "delfin",
          .reaction = wobble(-7, 7, 2),
          .wordKey = "dolphin",
          .soundKey = "dolphin",
          .soundOptions = {.loops = 1}}},
        {{.figure =
              [a] {
                  auto umbrella = beachUmbrella(a);
                  // The resting tilt is the middle of this picture's wobble, 28 to 42, which
                  // swings it 7 to either side. Change the three numbers together.
                  umbrella->rotation = 35;
                  return umbrella;
              },
          .x = 400,
          .y = 180,
          .english = "umbrella",
          .swedish = "parasoll",
          .offY = -65,
          .reaction = wobble(28, 42, 2),
          .wordKey = "umbrella",
          .soundKey = "umbrella"}},
        {{.figure =
              [a] {
                  auto stereo = a.own("beach_stereo_book.png", 260, 182);
                  // Brings the 260 by 182 picture down to about 226 by 158.
                  stereo->setScale(0.87F);
                  return stereo;
              },
          .x = 400,
          .y = 150,
          .english = "stereo",
          .swedish = "radio",
          .offX = 5,
          .reaction = wobble(-7, 7, 2),
          .wordKey = "stereo",
          .soundKey = "stereo",
          .soundOptions = {.duration = 4}}},
        {{.figure = [a] { return beachBall(a); },
          .x = 210,
          .y = 160,
          .english = "ball",
          .swedish = "boll",
          .offY = 20,
          .reaction = spin,
          .wordKey = "ball",
          .soundKey = "ball"},
         {.figure =
              [a] {
                  auto bucket = beachBucket(a);
                  bucket->setScale(1.2F);
                  return bucket;
              },
          .x = 535,
          .y = 160,
          .english = "sea bucket",
          .swedish = "hink",
          .offY = 20,
          .reaction = wobble(-9, 9, 3),
          .wordKey = "bucket",
          .soundKey = "bucket"}},
        {{.figure =
              [a] {
                  auto crab = beachCrab(a, 0.7F);
                  crab->setFrame(1);
                  return crab;
              },
          .x = 400,
          .y = 180,
          .english = "crab",
          .swedish = "krabba",
          .offY = -30,
          .reaction = shake,
          .wordKey = "crab",
          .soundKey = "crab"}},
        {{.figure = [a] { return beachCastle(a); },
          .x = 400,
          .y = 160,
          .english = "sand castle",
          .swedish = "sandslott",
          .reaction = wobble(-9, 9, 3),
          .wordKey = "castle",
          .soundKey = "castle"}},
        {{.figure = [a] { return beachSun(a).group; },
          .x = 250,
          .y = 150,
          .english = "sun",
          .swedish = "sol",
          .reaction = spin,
          .wordKey = "sun",
          .soundKey = "sun"},
         {.figure =
              [a] {
                  auto cloud = a.shared("beach_cloud1.png", 124, 80);
                  cloud->setScale(1.2F);
                  return cloud;
              },
          .x = 560,
          .y = 150,
          .english = "cloud",
          .swedish = "moln",
          .offY = 46,
          .reaction = wobble(-9, 9, 3),
          .wordKey = "cloud",
          .soundKey = "cloud"}},
    };
}

void BeachBook::buildDecor()
{
    const Art a = art();
    auto sand = beachSand(a);
    // Measured against the top edge: with topEdge at 0 the sand's centre is at 497, with topEdge
    // at -20 it is at 517. The wave below is placed from this value, so it has to be set first.
    sand->y = 497 - metrics().topEdge;
    // The sea meets the sand along its top edge, only its crest showing, so
    // that on a short screen it stays clear of the lowest caption (the
    // umbrella's).
    auto wave = beachMiddleWave(a);
    // Half the height above its centre is the sand's top edge, and the wave's centre goes 12 below
    // that. For a sand 200 high at 497, the edge is at 397 and the wave at 409. The sand is
    // inserted after the wave and so covers its lower part.
    wave->y = sand->y - sand->height() / 2 + 12;
    view().insert(wave);
    view().insert(sand);
}

ArrowPlacement BeachBook::boyFigure()
{
    // The boy stands 58 in from the right edge and the girl 65 in from the left, both 55 above the
    // bottom and tilted by 28 in opposite directions.
    const auto& m = metrics();
    return {
        .figure = beachBoy(art()).group, .x = m.rightEdge - 58, .y = m.botEdge - 55, .scale = 1.1F, .rotation = -28};
}

ArrowPlacement BeachBook::girlFigure()
{
    const auto& m = metrics();
    return {.figure = beachGirl(art()).group, .x = m.leftEdge + 65, .y = m.botEdge - 55, .scale = 1.1F, .rotation = 28};
}

}  // namespace tam::levels::beach
