/*
 * Fills the bedroom's word book with its pages, the beds beneath them and the two children at the
 * sides. The page table holds functions that draw the pictures rather than finished pictures, and
 * these use the same figure builders as the room. Figures made for the room at its own coordinates
 * are shifted here so that they sit about a page picture's origin. Beds and children are placed
 * from the screen metrics, the pictures at fixed page coordinates.
 */
#include "levels/bedroom/bedroom_book.hpp"

namespace tam::levels::bedroom {

namespace {

// Stacks the pictures into one group laid about the window's middle.
std::shared_ptr<engine::Group> windowPicture(const Art& a, std::initializer_list<std::shared_ptr<engine::Object>> parts)
{
    auto group = a.engine().newGroup();
    // Later parts are drawn over earlier ones, so callers list the sky first and the window last,
    // which lets the window's frame cover the edges of the sky.
    for (const auto& part : parts) {
        group->insert(part);
    }
    // The parts keep the coordinates they have in the room. Moving them back by windowAt brings
    // the window's middle to the group's origin, so a page's x and y say where that middle goes.
    return shifted(group, -windowAt.x, -windowAt.y);
}

}  // namespace

BedroomBook::BedroomBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook)
    : BookScene(nav, commonBook, "bedroom book")
{
}

// Each inner list is one page, with one picture at x 400 or two on either side of it. The figure
// functions run after this method has returned, so they capture their own copy of the art. Word
// and sound keys follow the level's names and may differ from the printed word: the trumpet uses
// "horn".
std::vector<PageSpec> BedroomBook::pageTable()
{
    const Art a = art();
    // These three reactions are shared by several pictures; a picture that needs other numbers,
    // such as the alarm clock, spells out its own.
    const ReactionSpec wobble{.kind = Reaction::wobble, .v1 = -10, .v2 = 10, .spd = 10, .decr = 3};
    const ReactionSpec shake{.kind = Reaction::shake, .v1 = -8, .v2 = 8, .spd = 12, .times = 5};
    const ReactionSpec spin{.kind = Reaction::spin, .spd = 38};
    return {
        {{.figure =
              [a] {
                  auto sky = bedSkyNight(a);
                  // Sky and moon are set to full opacity here, so the page does not depend on the
                  // alpha their builders leave them with.
                  sky->alpha = 1;
                  auto moon = bedMoon(a);
                  moon->alpha = 1;
                  return windowPicture(a, {sky, moon, bedWindow(a)});
              },
          .x = 400,
          .y = 132,
          .english = "night",
          .swedish = "natt",
          .offY = -15,
          .reaction = wobble,
          .wordKey = "night",
          .soundKey = "lullaby",
          .soundOptions = {.duration = 4.6}}},
        {{.figure =
              [a] {
                  auto alarm = bedAlarm(a);
                  alarm->setScale(1.1F);
                  return alarm;
              },
          .x = 240,
          .y = 140,
          .english = "alarm clock",
          .swedish = "väckarklocka",
          .offY = 8,
          .reaction = {.kind = Reaction::wobble, .v1 = -11, .v2 = 11, .spd = 13, .decr = 1.4},
          .wordKey = "alarm",
          .soundKey = "alarm"},
         {.figure = [a] { return bedShelf(a); },
          .x = 605,
          .y = 155,
          .english = "shelf",
          .swedish = "hylla",
          .reaction = shake,
          .wordKey = "shelf",
          .soundKey = "shelf"}},
        {{.figure = [a] { return bedTrumpet(a); },
          .x = 235,
          .y = 140,
          .english = "trumpet",
          .swedish = "trumpet",
          .reaction = spin,
          .wordKey = "horn",
          .soundKey = "horn"},
         {.figure = [a] { return bedDrum(a); },
          .x = 565,
          .y = 155,
          .english = "drum",
          .swedish = "trumma",
          .reaction = wobble,
          .wordKey = "drum",
          .soundKey = "drum"}},
        {{.figure = [a] { return bedTrain(a).group; },
          .x = 235,
          .y = 155,
          .english = "train",
          .swedish = "tåg",
          .reaction = shake,
          .wordKey = "train",
          .soundKey = "train"},
         {.figure =
              [a] {
                  // Out of its box at full size.
                  ClownFigure clown = bedClown(a);
                  clown.jack->setScale(1);
                  // The jack is moved through the figure's own handle before the group is
                  // returned, because the page receives only the group.
                  clown.jack->y = ClownFigure::openY + 1;
                  return clown.group;
              },
          .x = 565,
          .y = 195,
          .english = "clown",
          .swedish = "clown",
          .offY = -80,
          .reaction = wobble,
          .wordKey = "clown",
          .soundKey = "clown"}},
        {{.figure = [a] { return bedDuck(a); },
          .x = 400,
          .y = 140,
          .english = "rocking duck",
          .swedish = "gummianka",
          .reaction = {.kind = Reaction::wobble, .v1 = -11, .v2 = 11, .spd = 9, .decr = 3},
          .wordKey = "duck",
          .soundKey = "duck"}},
        {{.figure =
              [a] {
                  auto croc = bedCroc(a).group;
                  croc->setScale(1.1F);
                  return croc;
              },
          .x = 400,
          .y = 155,
          .english = "crocodile",
          .swedish = "krokodil",
          .reaction = spin,
          .wordKey = "croc",
          .soundKey = "croc"}},
        {{.figure = [a] { return shifted(bedDoll(a).group, 0, 37.25F); },
          .x = 225,
          .y = 140,
          .english = "doll",
          .swedish = "docka",
          .reaction = spin,
          .wordKey = "doll",
          .soundKey = "doll"},
         {.figure = [a] { return shifted(bedBear(a).group, 1.25F, 15.25F); },
          .x = 565,
          .y = 155,
          .english = "teddy bear",
          .swedish = "nalle",
          .reaction = {.kind = Reaction::wobble, .v1 = -9, .v2 = 9, .spd = 10, .decr = 3},
          .wordKey = "bear",
          .soundKey = "bear"}},
        {{.figure =
              [a] {
                  SunFigure sun = bedSun(a);
                  // Sun and cloud are placed in room coordinates, not about the page picture's
                  // origin, since windowPicture subtracts windowAt from the whole group
                  // afterwards.
                  sun.group->setPosition(360, 100);
                  auto cloud = bedCloud(a);
                  cloud->setPosition(410, 140);
                  return windowPicture(a, {bedSkyDay(a), sun.group, cloud, bedWindow(a)});
              },
          .x = 400,
          .y = 132,
          .english = "day",
          .swedish = "dag",
          .offY = -15,
          .reaction = wobble,
          .wordKey = "day",
          .soundKey = "sun"}},
    };
}

void BedroomBook::buildDecor()
{
    const Art a = art();
    const auto& m = metrics();
    // The boy's bed on the right and the girl's on the left, each on the
    // side of its child.
    auto boyBack = bedBoyBack(a);
    // Both beds hang from the bottom edge, so they follow it on screens of other heights. A front
    // sits 137 units below its back, from -40 to +97; change both offsets together to keep the bed
    // in one piece.
    boyBack->setPosition(536, m.botEdge - 40);
    auto boyFront = bedBoyFront(a);
    boyFront->setPosition(536, m.botEdge + 97);
    auto girlBack = bedGirlBack(a);
    girlBack->setPosition(300, m.botEdge - 40);
    auto girlFront = bedGirlFront(a);
    girlFront->setPosition(300, m.botEdge + 97);
    // Each front comes after its own back and so is drawn over it. The explicit conversions give
    // the list a single element type, as the builders return different kinds of object.
    for (const std::shared_ptr<engine::Object>& part :
         {std::shared_ptr<engine::Object>(boyBack), std::shared_ptr<engine::Object>(boyFront),
          std::shared_ptr<engine::Object>(girlBack), std::shared_ptr<engine::Object>(girlFront)}) {
        view().insert(part);
    }
}

ArrowPlacement BedroomBook::girlFigure()
{
    const auto& m = metrics();
    // Measured from the left and bottom edges, so the girl stays in her corner whatever the
    // screen's size. Her rotation and the boy's are 28 and -28, which makes them lean opposite
    // ways.
    return {.figure = bedGirl(art()).group, .x = m.leftEdge + 15, .y = m.botEdge + 48, .rotation = 28};
}

ArrowPlacement BedroomBook::boyFigure()
{
    const auto& m = metrics();
    return {.figure = bedBoy(art()).group, .x = m.rightEdge - 10, .y = m.botEdge + 45, .rotation = -28};
}

}  // namespace tam::levels::bedroom
