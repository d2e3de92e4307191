/*
 * Supplies the level's picture book with its pages, its snowy ground and the two children that
 * serve as page arrows. The page table holds functions that build a figure when called, next to
 * its place, its words in two languages, its sound keys and its reaction. The figures come from
 * the same Figures class the level uses, so a changed picture shows in both. Composite figures are
 * put together here, with offsets measured from their group's own origin.
 */
#include "levels/snowman/snowman_book.hpp"

#include <array>

namespace tam::levels::snowman {

namespace {

const ReactionSpec spin600{.kind = Reaction::spin, .dur = 600};
// The bigger of the two spins a little longer; each ends upright, also
// when touched again mid-spin.
constexpr std::array<double, 2> twoSpins{720, 600};
// Both pages that use this build their figure with pair(), so the two times match two parts. A
// figure with another number of parts needs its own list.
const ReactionSpec spinEach{.kind = Reaction::spinParts, .v1 = 360, .partMs = twoSpins};
// Shared by the deer and the whole snowman; the scarf has a wider swing of its own.
const ReactionSpec wobble{.kind = Reaction::wobble, .v1 = -7, .v2 = 7, .spd = 10, .decr = 2};

// Multiplies the scale the object already has, so a mirrored part stays mirrored: an xScale of -1
// with scale 1.2 becomes -1.2. It hands back the same pointer with its own type, which lets it sit
// inside an insert or a return. The object must not be null.
template <class T>
std::shared_ptr<T> at(std::shared_ptr<T> obj, float x, float y, float scale = 1)
{
    obj->setPosition(x, y);
    obj->setScale(obj->xScale * scale, obj->yScale * scale);
    return obj;
}

}  // namespace

// The base is constructed before the members, so art() is called on a BookScene that is ready.
SnowmanBook::SnowmanBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook)
    : BookScene(nav, commonBook, "snowman book"), figures_(art())
{
}

// The left picture goes in first and so is the group's first part. The x values are free, not
// mirrored: the snowballs at -140 and 160 are 300 apart with their midpoint at 10, so the group's
// origin is not quite halfway.
GroupPtr SnowmanBook::pair(ImagePtr left, float leftX, ImagePtr right, float rightX)
{
    auto group = engine().newGroup();
    group->insert(at(std::move(left), leftX, 0));
    group->insert(at(std::move(right), rightX, 0));
    return group;
}

std::vector<PageSpec> SnowmanBook::pageTable()
{
    const float halfW = metrics().halfW;
    // The functions below keep this pointer, and some keep the book itself, so they must not be
    // called once the book is gone.
    const Figures* f = &figures_;
    return {
        onePage({.figure = [this, f] { return pair(f->snowballBig(), -140, f->snowballMed(), 160); },
                 .x = halfW,
                 .y = 150,
                 .english = "snowballs",
                 .swedish = "snöbollar",
                 .offX = 10,
                 .reaction = spinEach,
                 .wordKey = "snowballs",
                 .soundKey = "snowball"}),
        PageSpec{{.figure = [f] { return at(f->stick(), 0, 0, 1.2F); },
                  .x = 235,
                  .y = 135,
                  .english = "twig",
                  .swedish = "gren",
                  .reaction = spin600,
                  .wordKey = "twig",
                  .soundKey = "twig"},
                 {.figure = [f] { return f->buttons().group; },
                  .x = 540,
                  .y = 145,
                  .english = "buttons",
                  .swedish = "knappar",
                  .reaction = spin600,
                  .wordKey = "buttons",
                  .soundKey = "buttons"}},
        PageSpec{{.figure = [f] { return f->hat(); },
                  .x = 250,
                  .y = 150,
                  .english = "hat",
                  .swedish = "hatt",
                  .reaction = spin600,
                  .wordKey = "hat",
                  .soundKey = "hat"},
                 {.figure = [f] { return at(f->scarf(), 0, 0, 1.2F); },
                  .x = 560,
                  .y = 160,
                  .english = "scarf",
                  .swedish = "halsduk",
                  .reaction = {.kind = Reaction::wobble, .v1 = -10, .v2 = 10, .spd = 10, .decr = 3},
                  .wordKey = "scarf",
                  .soundKey = "scarf"}},
        onePage({.figure =
                     [f] {
                         auto broom = f->broom();
                         // This slant is tied to the page's reaction: 310 is -50 plus a full 360,
                         // and the second value is -50 again. Change all three together, or the
                         // broom will jump or come to rest at another angle.
                         broom->rotation = -50;
                         return broom;
                     },
                 .x = halfW,
                 .y = 170,
                 .english = "broom",
                 .swedish = "kvast",
                 .offY = -100,
                 // One full turn from its slant, then back at it, also
                 // when touched again mid-turn.
                 .reaction = {.kind = Reaction::turnToRest, .v1 = 310, .v2 = -50, .spd = 42},
                 .wordKey = "broom",
                 .soundKey = "broom"}),
        onePage({.figure = [f] { return at(f->sled(), 0, 0, 1.15F); },
                 .x = halfW,
                 .y = 150,
                 .english = "sled",
                 .swedish = "kälke",
                 .offY = 15,
                 .reaction = {.kind = Reaction::shake, .v1 = -11, .v2 = 11, .spd = 12, .times = 4},
                 .wordKey = "sled",
                 .soundKey = "sled"}),
        onePage({.figure = [this, f] { return pair(f->kidHat(Kid::boy), -152, f->kidHat(Kid::girl), 148); },
                 .x = halfW,
                 .y = 150,
                 .english = "winter hats",
                 .swedish = "mössor",
                 .offX = 10,
                 .reaction = spinEach,
                 .wordKey = "winterHats",
                 .soundKey = "winterHat"}),
        onePage({.figure = [f] { return shifted(f->deer().group, 21.2F, 51); },
                 .x = halfW,
                 .y = 150,
                 .english = "deer",
                 .swedish = "hjort",
                 .offX = 35,
                 .offY = 8,
                 .reaction = wobble,
                 .wordKey = "deer",
                 .soundKey = "deer"}),
        onePage({.figure = [this] { return wholeSnowman(); },
                 .x = halfW + 120,
                 .y = 245,
                 .english = "snowman",
                 .swedish = "snögubbe",
                 .offX = -315,
                 .offY = -320,
                 .reaction = wobble,
                 .wordKey = "snowman",
                 .soundKey = "buttons"}),
    };
}

// Builds a fresh snowman from separate parts on each call. The order of the list is the order of
// insertion, so the buttons and scarf must come after the snowballs they lie on.
GroupPtr SnowmanBook::wholeSnowman()
{
    const Figures& f = figures_;
    auto group = engine().newGroup();
    // About the big snowball's centre, bottom to top.
    auto buttons = f.buttons().group;
    // The buttons are built with red at 56 and blue at -56, and y grows downward, so the flip
    // swaps them. With the place and shift below, blue ends at 110, yellow at 54 and red at -2 in
    // the group.
    buttons->yScale = -1;  // the blue button lowest
    auto leftStick = f.stick();
    leftStick->xScale = -1;
    const std::pair<std::shared_ptr<engine::Object>, engine::Vec2> parts[] = {
        {f.snowballBig(), {0, 0}},        {f.snowballMed(), {0, -120}}, {f.scarf(), {-8, -157}},
        {f.snowballSmall(), {-20, -230}}, {f.hat(), {0, -305}},         {buttons, {0, -76}},
        {f.stick(), {116, -102}},         {leftStick, {-126, -102}},    {f.broom(), {-150, -95}}};
    for (const auto& [part, place] : parts) {
        // One common shift moves the whole figure, so the places above can stay relative to the
        // big ball. The ball lands at (5, 130) and the hat at (5, -175), while the sticks, at 116
        // and -126, come out even at 121 and -121.
        part->setPosition(place.x + 5, place.y + 130);
        group->insert(part);
    }
    return group;
}

void SnowmanBook::buildDecor()
{
    auto ground = figures_.ground();
    // Replaces the y of 282 that ground() sets, so here the snow keeps its distance from the
    // bottom edge of the screen. Only the picture is used; no body is added.
    ground->y = metrics().botEdge - 77;
    view().insert(ground);
}

// Stacks body, head and hat in that order, so the hat covers the top of the head. The body stays
// at the group's origin, and the head and hat heights are fitted to each child's pictures, so a
// picture of another size needs new numbers.
GroupPtr SnowmanBook::pageTurner(Kid kid)
{
    const bool boy = kid == Kid::boy;
    auto group = engine().newGroup();
    group->insert(boy ? figures_.boyBody() : figures_.girlBody());
    auto head = (boy ? common().boyHeadLarge() : common().girlHeadLarge()).group;
    head->setScale(boy ? 0.9F : 0.91F);
    head->y = boy ? -14.5F : 21.5F;
    group->insert(head);
    auto hat = figures_.kidHat(kid);
    hat->y = boy ? -135 : -140;
    group->insert(hat);
    return group;
}

// Adds the left edge where boyFigure subtracts it, so the two move apart evenly as that edge goes
// negative. At -40 the girl stands at x 0 and the boy at 805.
ArrowPlacement SnowmanBook::girlFigure()
{
    const toolkit::Metrics& m = metrics();
    return {.figure = pageTurner(Kid::girl), .x = 40 + m.leftEdge, .y = 455 - m.topEdge, .rotation = 28};
}

// The angle is the girl's with the sign turned, so the two children lean toward each other. Both
// use the same y: with a top edge of -20 it is 475.
ArrowPlacement SnowmanBook::boyFigure()
{
    const toolkit::Metrics& m = metrics();
    return {.figure = pageTurner(Kid::boy), .x = 765 - m.leftEdge, .y = 455 - m.topEdge, .rotation = -28};
}

}  // namespace tam::levels::snowman
