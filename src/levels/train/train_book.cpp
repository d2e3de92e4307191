/*
 * Describes the pages of the train's word book as data and draws the scenery around them, leaving
 * the showing and turning of pages to BookScene. The page table pairs words, positions, reactions
 * and sound keys with small functions that make a figure when they are called. Two pages need
 * pictures put together from several figures, and helper methods assemble these. The decor is
 * stacked from the bottom up, with the two children in front of it. All pictures come from one
 * Figures object, which the page functions reach through the book and which must therefore outlive
 * them.
 */
#include "levels/train/train_book.hpp"

#include "levels/frame/traffic_light_page.hpp"

namespace tam::levels::train {

namespace {

// Shared by the cow, the mountains and the train, so a change here alters all three pages.
const ReactionSpec shake{.kind = Reaction::shake, .v1 = -8, .v2 = 8, .spd = 12, .times = 5};
const ReactionSpec pulse{.kind = Reaction::pulse, .v1 = 0.9, .v2 = 1, .spd = 4};

}  // namespace

// The base class has to be built first, because art(), which figures_ is made from, belongs to it.
TrainBook::TrainBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook)
    : BookScene(nav, commonBook, "train book"), figures_(art())
{
}

std::vector<PageSpec> TrainBook::pageTable()
{
    const toolkit::Metrics& m = metrics();
    const float halfW = m.halfW;
    const bool sv = swedish();
    // The page functions keep this pointer or the book itself, so they may be called only while
    // this book exists. The language and the screen measures are read now and fixed in the table.
    const Figures* f = &figures_;
    // The tree's page is the one built as a PageSpec of two figures, each with its own word and
    // reaction; the rest go through onePage or a ready page. The windmill's text offset depends on
    // the language, 285 in Swedish and 260 in English.
    return {
        onePage(trafficLightPage(art(), halfW - 80, m.botEdge - 37, sv)),
        onePage({.figure = [f] { return f->cow().group; },
                 .x = halfW + 120,
                 .y = 160,
                 .english = "cow",
                 .swedish = "ko",
                 .offX = -110,
                 .reaction = shake,
                 .wordKey = "cow",
                 .soundKey = "cow"}),
        onePage({.figure = [f] { return f->horse().group; },
                 .x = halfW + 20,
                 .y = 160,
                 .english = "horse",
                 .swedish = "häst",
                 .offX = 5,
                 .offY = -23,
                 .reaction = pulse,
                 .wordKey = "horse",
                 .soundKey = "horse"}),
        onePage({.figure = [this] { return mountains(); },
                 .x = 411,
                 .y = 320 - m.topEdge,
                 .english = "mountains",
                 .swedish = "berg",
                 .offY = -370,
                 .reaction = shake,
                 .wordKey = "mountains",
                 .soundKey = "light_top"}),
        onePage({.figure = [f] { return shifted(f->windmill(true).group, 0, 202); },
                 .x = halfW - 95,
                 .y = 182,
                 .english = "windmill",
                 .swedish = "väderkvarn",
                 .offX = sv ? 285.0F : 260.0F,
                 .offY = -223,
                 .reaction = pulse,
                 .wordKey = "windmill",
                 .soundKey = "sails",
                 .soundIndex = 2}),
        PageSpec{{.figure = [f] { return shifted(f->tree(true).group, 0, 82); },
                  .x = 275,
                  .y = 200,
                  .english = "tree",
                  .swedish = "träd",
                  .offX = -100,
                  .offY = -150,
                  .reaction = {.kind = Reaction::wobble, .v1 = -7, .v2 = 7, .spd = 10, .decr = 2},
                  .wordKey = "tree",
                  .soundKey = "tree"},
                 {.figure = [f] { return shifted(f->dog().group, 1.7F, 73); },
                  .x = 570,
                  .y = 290,
                  .english = "dog",
                  .swedish = "hund",
                  .offY = -240,
                  .reaction = {.kind = Reaction::spin, .spd = 35},
                  .wordKey = "dog",
                  .soundKey = "dog"}},
        onePage({.figure = [this] { return wholeTrain(); },
                 .x = 400,
                 .y = 190,
                 .english = "train",
                 .swedish = "tåg",
                 .offY = -250,
                 .reaction = shake,
                 .wordKey = "train",
                 .soundKey = "train"}),
    };
}

// The shift of -411 is the negative of the x that pageTable gives this page, so change the two
// together.
GroupPtr TrainBook::mountains()
{
    auto group = engine().newGroup();
    group->insert(figures_.mountain({.mX = 340, .mY = 320, .mSc = 1, .fade = true, .mAlpha = 1, .flip = true}));
    group->insert(figures_.mountain({.mX = 525, .mY = 380, .mSc = 0.88F, .fade = false, .mAlpha = 1, .flip = false}));
    return shifted(group, -411, -343);
}

GroupPtr TrainBook::wholeTrain()
{
    auto group = engine().newGroup();
    const float locoX = 610;
    const float locoY = -210;
    // Built from the rear so that a wagon nearer the locomotive lies over the one behind it. With
    // the locomotive at 610, wagon 1 stands at 463, wagon 2 at 318 and wagon 3 at 175.
    for (const int n : {3, 2, 1}) {
        constexpr float behind[] = {147, 292, 435};
        Vagon v = figures_.vagon(n);
        v.group->setPosition(locoX - behind[n - 1], locoY);
        group->insert(v.group);
    }
    Machine loco = figures_.machine();
    loco.group->setPosition(locoX, locoY);
    loco.smoke1->isVisible = true;
    loco.smoke2->isVisible = true;
    group->insert(loco.group);
    return shifted(group, -481, 326);
}

void TrainBook::buildDecor()
{
    const toolkit::Metrics& m = metrics();
    auto rails = figures_.rails();
    rails->y = m.botEdge - 420;
    auto ground = figures_.groundRails();
    // The ground is measured from the rails, so the rails need their y first. It is inserted
    // before them and so lies underneath.
    ground->y = rails->y + 25;
    view().insert(ground);
    view().insert(rails);
    view().insert(figures_.frontGrass());
}

void TrainBook::stackDecor(const std::shared_ptr<engine::Object>& boy, const std::shared_ptr<engine::Object>& girl)
{
    // The decor goes in before the children, or the grass would cover them.
    buildDecor();
    view().insert(girl);
    view().insert(boy);  // the boy on top
}

ArrowPlacement TrainBook::girlFigure()
{
    const toolkit::Metrics& m = metrics();
    return {.figure = common().girlStand().group,
            .x = m.leftEdge + 45,
            .y = 440 - m.topEdge,
            .scale = 1.1F,
            .rotation = 28};
}

// Mirrors the girl: for a leftEdge of -20 she stands at x 25 and he at 775, each 45 from the edge
// of a view 800 wide that grows equally on both sides. Their tilts are opposite too.
ArrowPlacement TrainBook::boyFigure()
{
    const toolkit::Metrics& m = metrics();
    return {.figure = common().boyStand().group,
            .x = 755 - m.leftEdge,
            .y = 434 - m.topEdge,
            .scale = 1.1F,
            .rotation = -28};
}

}  // namespace tam::levels::train
