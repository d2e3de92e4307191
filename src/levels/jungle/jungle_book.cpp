/*
 * Supplies the pages, the bottom decor and the two side figures that the BookScene base obtains
 * through virtual methods. A page is a callback that builds its figure, stored with its placement,
 * words, reaction and sound keys, so no picture is drawn while the table is being filled. The
 * callbacks work on the book's single Figures member, or call trees and jeepInGrass for the two
 * composite pages, and so the book has to outlive the table it returns. Fixed coordinates are
 * combined with the screen metrics to follow the visible edges.
 */
#include "levels/jungle/jungle_book.hpp"

namespace tam::levels::jungle {

namespace {

// Used by the lion, zebra, tiger and trees pages, so a change here alters four pages at once.
const ReactionSpec pop{.kind = Reaction::pulse, .v1 = 1.1, .v2 = 1, .spd = 4};
// Shared by the rhinoceros, crocodile and elephant pages.
const ReactionSpec wobble{.kind = Reaction::wobble, .v1 = -7, .v2 = 7, .spd = 10, .decr = 2};
// Shared by the giraffe and gorilla pages. The jeep page writes out the same numbers again because
// it also needs innerX, so a change here does not reach it.
const ReactionSpec shake{.kind = Reaction::shake, .v1 = -8, .v2 = 8, .spd = 12, .times = 5};

}  // namespace

// The base is constructed before figures_, which is why art() can already be called in the
// initialiser.
JungleBook::JungleBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook)
    : BookScene(nav, commonBook, "jungle book"), figures_(art())
{
}

std::vector<PageSpec> JungleBook::pageTable()
{
    // Copied into the specs while the table is built; a later change of the metrics would not move
    // these pages until pageTable runs again.
    const float halfW = metrics().halfW;
    // The callbacks copy this pointer, not the local variable's address, so they still work after
    // pageTable has returned, as long as the book itself exists.
    const Figures* f = &figures_;
    return {
        onePage({.figure = [f] { return shifted(f->lion().group, -49, 61.2F); },
                 .x = halfW + 20,
                 .y = 165,
                 .english = "lion",
                 .swedish = "lejon",
                 .offX = -25,
                 .offY = -5,
                 .reaction = pop,
                 .wordKey = "lion",
                 .soundKey = "lion"}),
        onePage({.figure = [f] { return shifted(f->rhino().group, -24.75F, 13.75F); },
                 .x = halfW + 20,
                 .y = 165,
                 .english = "rhinoceros",
                 .swedish = "noshörning",
                 .offX = -25,
                 .reaction = wobble,
                 .wordKey = "rhino",
                 .soundKey = "rhino"}),
        onePage({.figure = [f] { return shifted(f->croc().group, -17.5F, 0); },
                 .x = halfW + 20,
                 .y = 175,
                 .english = "crocodile",
                 .swedish = "krokodil",
                 .offX = 5,
                 .reaction = wobble,
                 .wordKey = "croc",
                 .soundKey = "croc"}),
        onePage({.figure = [f] { return shifted(f->zebra().group, 38, 28); },
                 .x = halfW + 20,
                 .y = 190,
                 .english = "zebra",
                 .swedish = "zebra",
                 .offX = -170,
                 .offY = -165,
                 .reaction = pop,
                 .wordKey = "zebra",
                 .soundKey = "zebra"}),
        onePage({.figure =
                     [f] {
                         // The parts of this giraffe are posed inside the callback, before the
                         // group is handed over, so a newly built figure comes out with the same
                         // bend.
                         Giraffe g = f->giraffe();
                         g.group->setScale(0.95F);
                         g.neck->rotation = 16;  // the head bends down to the caption
                         g.head->rotation = -16;
                         return shifted(g.group, -3, 57);
                     },
                 .x = halfW + 20,
                 .y = 195,
                 .english = "giraffe",
                 .swedish = "giraff",
                 .offX = -235,  // clear of the bent neck
                 .offY = -250,
                 .reaction = shake,
                 .wordKey = "giraffe",
                 .soundKey = "giraffe"}),
        onePage({.figure = [f] { return shifted(f->elephant().group, 63, 20); },
                 .x = halfW + 75,
                 .y = 205,
                 .english = "elephant",
                 .swedish = "elefant",
                 .offX = -260,
                 .offY = -155,
                 .reaction = wobble,
                 .wordKey = "elephant",
                 .soundKey = "elephant"}),
        onePage({.figure = [f] { return shifted(f->tiger().group, -3.5F, 35); },
                 .x = halfW + 20,
                 .y = 165,
                 .english = "tiger",
                 .swedish = "tiger",
                 .offX = 5,
                 .reaction = pop,
                 .wordKey = "tiger",
                 .soundKey = "tiger"}),
        onePage({.figure = [this] { return trees(); },
                 .x = 408,
                 .y = 285 - metrics().topEdge,
                 .english = "jungle trees",
                 .swedish = "djungelträd",
                 .offX = 20,
                 .offY = -370,
                 .reaction = pop,
                 .wordKey = "trees",
                 .soundKey = "tree"}),
        onePage({.figure = [this] { return jeepInGrass(); },
                 .english = "car",
                 .swedish = "bil",
                 .offX = 396,
                 .offY = 46,
                 .reaction = {.kind = Reaction::shake, .v1 = -8, .v2 = 8, .spd = 12, .times = 5, .innerX = halfW},
                 .wordKey = "jeep",
                 .soundKey = "jeep",
                 .soundIndex = 2}),
        onePage({.figure = [f] { return shifted(f->gorilla().group, 23, -37); },
                 .x = halfW + 40,
                 .y = 210,
                 .english = "gorilla",
                 .swedish = "gorilla",
                 .offX = -220,
                 .offY = -200,
                 .reaction = shake,
                 .wordKey = "gorilla",
                 .soundKey = "gorilla"}),
    };
}

// The layout is written in page coordinates and then moved left by 408, the x that the trees page
// gives the group. The first tree's 200 becomes 200 - 408 = -208, and the page's 408 brings it
// back to 200. Change the two 408s together.
GroupPtr JungleBook::trees()
{
    auto group = engine().newGroup();
    const TreeOptions still{.mY = 0, .mSc = 1, .fade = false, .mAlpha = 1, .flip = false};
    const std::pair<TreeKind, engine::Vec2> layout[] = {
        {TreeKind::one, {200, 0}}, {TreeKind::two, {620, 20}}, {TreeKind::three, {410, 50}}};
    // Later trees are inserted above earlier ones, so the third tree, in the middle, overlaps its
    // neighbours. The y offset is added afterwards because mY stays 0: 20 in the table becomes
    // 17.5 on the tree.
    for (const auto& [kind, at] : layout) {
        TreeOptions o = still;
        o.mX = at.x;
        auto tree = figures_.tree(kind, o);
        // Added rather than assigned, so whatever position the figure gave itself from mX is kept.
        tree->x += -408;
        tree->y += at.y - 2.5F;
        group->insert(tree);
    }
    return group;
}

// The jeep's page sets no x or y, because the parts are placed here directly in screen
// coordinates. The jeep stands at halfW inside the group, and the page's innerX carries the same
// halfW; they have to agree.
GroupPtr JungleBook::jeepInGrass()
{
    const toolkit::Metrics& m = common().metrics;
    auto group = engine().newGroup();
    auto jeep = figures_.jeep();
    jeep->setPosition(m.halfW, m.botEdge - 155);
    group->insert(jeep);
    auto grass = engine().newGroup();
    // The tile centres lie at botEdge - 32.5 - 70 = botEdge - 102.5, so the strip's lower edge is
    // 70 above the screen's bottom. The first centre is at 137 + 35 = 172.
    common().repeatGraphic({.module = grass.get(),
                            .img = imgDir() + "jungle_front_grass.png",
                            .w = 274,
                            .h = 65,
                            .y = m.botEdge - 65.0F / 2 - 70,
                            .startX = 274.0F / 2 + 35,
                            .moving = false,
                            .totalTimes = 3});
    // The width can be read only now that the tiles are in the group. Three tiles of 274 laid edge
    // to edge give 822, which this reduces to 730.
    grass->setWidth(grass->width() - 92);
    // Inserted after the jeep so that the grass covers the lower part of the wheels' side of the
    // picture.
    group->insert(grass);
    return group;
}

// Ground, grass, the girl, two leaves, the boy.
void JungleBook::stackDecor(const std::shared_ptr<engine::Object>& boy, const std::shared_ptr<engine::Object>& girl)
{
    const toolkit::Metrics& m = metrics();
    auto ground = figures_.groundFront();
    // Overrides the height that groundFront gave the strip, since the book wants it relative to
    // the bottom edge.
    ground->y = m.botEdge - 410;
    view().insert(ground);
    view().insert(figures_.frontGrass());
    // The insertion order is the depth order: the leaves added next can cover the girl, while the
    // boy, added last, stays in front of them.
    view().insert(girl);
    auto leaf = figures_.image("jungle_tree1_leaf2.png", 218, 233);
    // The centre lies 15 below the bottom edge, so of the 233 high leaf about 116.5 - 15 = 101.5
    // remains visible.
    leaf->setPosition(250, m.botEdge + 15);
    view().insert(leaf);
    auto fallen = figures_.image("jungle_tree4_leaf3.png", 181, 160);
    fallen->setPosition(650, m.botEdge - 15);
    fallen->rotation = 77;
    // A negative x scale mirrors the picture, so this leaf does not look like a copy of the one in
    // the level.
    fallen->xScale = -1;
    view().insert(fallen);
    view().insert(boy);
}

// The girl and the boy mirror each other about x = 400: leftEdge + 45 and 755 - leftEdge add up to
// 800 for any leftEdge. With leftEdge at -40 they stand at 5 and 795, moving outwards with a wider
// screen, and their rotations are 28 and -28.
ArrowPlacement JungleBook::girlFigure()
{
    const toolkit::Metrics& m = metrics();
    return {.figure = figures_.girl(), .x = m.leftEdge + 45, .y = 435 - m.topEdge, .scale = 1.1F, .rotation = 28};
}

ArrowPlacement JungleBook::boyFigure()
{
    const toolkit::Metrics& m = metrics();
    return {.figure = figures_.boy(), .x = 755 - m.leftEdge, .y = 434 - m.topEdge, .scale = 1.1F, .rotation = -28};
}

}  // namespace tam::levels::jungle
