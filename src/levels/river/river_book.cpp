/*
 * Supplies BookScene with the pages and the bottom strips of the river book. pageTable pairs
 * captions, sounds and reactions with small builder functions, and these assemble their pictures
 * from figures_ when they are called. Where a page moves its parts separately, the table addresses
 * them by child number, so the insertion order in rain() and fishes() and the numbers in the table
 * must change together. buildDecor adds the strips straight to the view.
 */
#include "levels/river/river_book.hpp"

namespace tam::levels::river {

namespace {

// Shared by several pages. The second cloud and the second fish have their own copy with spd 8
// instead of 10, so the two parts of a pair do not move in step.
const ReactionSpec wobble{.kind = Reaction::wobble, .v1 = -7, .v2 = 7, .spd = 10, .decr = 2};
const ReactionSpec shake{.kind = Reaction::shake, .v1 = -9, .v2 = 9, .spd = 12, .times = 4};

}  // namespace

// imgDir() belongs to the BookScene base, which C++ constructs before the member figures_, so it
// can be used here.
RiverBook::RiverBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook)
    : BookScene(nav, commonBook, "river book"),
      figures_(nav.engine(), nav.common(), imgDir(), nav.common().folders.cImgDir)
{
}

// The table holds functions, not figures, so a picture is built only when its function is called.
// The lambdas keep this or a pointer to figures_ and are therefore valid only as long as the book
// exists.
std::vector<PageSpec> RiverBook::pageTable()
{
    const float halfW = metrics().halfW;
    // A pointer, so the lambdas can copy it; capturing this local by reference would leave them
    // dangling after the return.
    const Figures* f = &figures_;
    return {
        {PageItem{.figure = [this] { return frogAndBird(false); },
                  .x = halfW - 165,
                  .y = 190,
                  .english = "frog",
                  .swedish = "groda",
                  .offY = -45,
                  .reaction = {.kind = Reaction::spin, .dur = 600},
                  .wordKey = "frog",
                  .soundKey = "frog"},
         PageItem{.figure = [this] { return frogAndBird(true); },
                  .x = halfW + 165,
                  .y = 170,
                  .english = "bird",
                  .swedish = "fågel",
                  .offY = -15,
                  .reaction = {.kind = Reaction::shake, .v1 = -12, .v2 = 12, .spd = 12, .times = 4},
                  .wordKey = "bird",
                  .soundKey = "bird"}},
        onePage({.figure = [this] { return river(); },
                 .x = halfW,
                 .y = 150,
                 .english = "river",
                 .swedish = "flod",
                 .offY = -50,
                 .reaction = shake,
                 .wordKey = "river",
                 .soundKey = "boat",
                 .soundIndex = 2}),
        onePage({.figure = [this] { return boat(); },
                 .x = halfW,
                 .y = 215,
                 .english = "boat",
                 .swedish = "båt",
                 .offY = -10,
                 .reaction = wobble,
                 .wordKey = "boat",
                 .soundKey = "boat"}),
        onePage({.figure = [f] { return f->umbrella(); },
                 .x = halfW,
                 .y = 165,
                 .english = "umbrella",
                 .swedish = "paraply",
                 .offY = -15,
                 .reaction = wobble,
                 .wordKey = "umbrella",
                 .soundKey = "umbrella"}),
        onePage({.figure = [this] { return rain(); },
                 .x = halfW - 45,
                 .y = 55,
                 .english = "rain",
                 .swedish = "regn",
                 .offX = 240,  // beside the drops, clear of them also as both pulse
                 .offY = -150,
                 .wordKey = "rain",
                 .soundKey = "rain",
                 .soundOptions = {.volume = 0.6F, .fadeIn = 200},
                 .partReactions =
                     {{.child = 1, .reaction = wobble, .slot = 3},
                      {.child = 2,
                       .reaction = {.kind = Reaction::wobble, .v1 = -7, .v2 = 7, .spd = 8, .decr = 2},
                       .slot = 4},
                      {.child = 0, .reaction = {.kind = Reaction::pulse, .v1 = 1.13, .v2 = 1, .spd = 5}, .slot = 5}}}),
        onePage({.figure = [f] { return f->tree({.type = TreeType::large, .mSc = 1, .flip = true}); },
                 .x = halfW,
                 .y = 160,
                 .english = "tree",
                 .swedish = "träd",
                 .offY = -75,
                 .reaction = shake,
                 .wordKey = "tree",
                 .soundKey = "tree"}),
        onePage({.figure =
                     [f] {
                         // Keeps only the group from the temporary Horse; the shared pointer holds
                         // it alive after the struct is gone.
                         auto h = f->horse().group;
                         h->setScale(0.94F);
                         return h;
                     },
                 .x = halfW,
                 .y = 160,
                 .english = "horse",
                 .swedish = "häst",
                 .offY = -60,
                 .reaction = shake,
                 .wordKey = "horse",
                 .soundKey = "horse"}),
        onePage({.figure = [f] { return f->deer().group; },
                 .x = halfW + 30,
                 .y = 185,
                 .english = "deer",
                 .swedish = "hjort",
                 .offX = -30,
                 .offY = -50,
                 .reaction = wobble,
                 .wordKey = "deer",
                 .soundKey = "deer"}),
        onePage({.figure = [this] { return fishes(); },
                 .x = halfW,
                 .y = 200,
                 .english = "fish",
                 .swedish = "fisk",
                 .offY = 10,
                 .wordKey = "fish",
                 .soundKey = "boat",
                 .partReactions = {{.child = 0, .reaction = wobble, .slot = 3},
                                   {.child = 1,
                                    .reaction = {.kind = Reaction::wobble, .v1 = -7, .v2 = 7, .spd = 8, .decr = 2},
                                    .slot = 4}}}),
        {PageItem{.figure = [f] { return f->duck().group; },
                  .x = halfW + 170,
                  .y = 205,
                  .english = "duck",
                  .swedish = "anka",
                  .offX = 25,
                  .offY = -45,
                  .reaction = wobble,
                  .wordKey = "duck",
                  .soundKey = "duck"},
         PageItem{.figure = [this] { return ducklings(); },
                  .x = halfW + 80,
                  .y = 250,
                  .english = "ducklings",
                  .swedish = "ankungar",
                  .offX = -165,  // clear of the duck's caption, also as both pulse
                  .offY = -55,
                  .reaction = {.kind = Reaction::pulse, .v1 = 1.2, .v2 = 1, .spd = 6},
                  .wordKey = "ducklings",
                  .soundKey = "ducklings"}},
    };
}

// One builder for both halves of the first page; the flag chooses the bird at 0.7 of its size or
// the frog.
GroupPtr RiverBook::frogAndBird(bool bird)
{
    auto g = engine().newGroup();
    if (bird) {
        g->insert(figures_.bird(0.7F));
        return g;
    }
    // It spins about a point near its top.
    auto frog = figures_.frogDown();
    frog->anchorY = 0.2448F;
    // Makes up for the moved anchor. The anchor lies 48 below the top of the 196 high image, and y
    // becomes about -50, so the picture still reaches from -98 to 98 around the group's origin.
    frog->y = (0.2448F - 0.5F) * 196;
    g->insert(frog);
    return g;
}

// Waves first, then grass, so that the grass covers them. The finished group is pressed to 0.92 of
// its height, which brings the lower grass row from 185 to about 170.
GroupPtr RiverBook::river()
{
    auto g = engine().newGroup();
    constexpr float rowW = 5 * 136;
    for (const float y : {0.0F, 42.0F, 92.0F}) {
        auto row = figures_.wave(0, y, 5);
        // A row's first tile is centred at its origin, so the row moves left by half the distance
        // from first to last centre: (680 - 136) / 2 = 272. The five centres then lie at -272,
        // -136, 0, 136 and 272.
        row->x = -(rowW - 136) / 2;
        g->insert(row);
    }
    // Two grass rows over the waves' lower edge, each 40 wider than a wave
    // row; the lower one mirrored and a little to the right.
    constexpr float grassScale = (rowW + 40) / (2 * 312);
    for (const bool lower : {false, true}) {
        auto row = figures_.grass(0, lower ? 185.0F : 165.0F, 2);
        row->xScale = lower ? -grassScale : grassScale;
        // The scale is 720 / 624, about 1.15, and half a tile is then 180 wide. The upper row
        // starts at -180, with centres at -180 and 180. The mirrored row runs leftwards from 195,
        // with centres at 195 and -165.
        row->x = lower ? 156 * grassScale + 15 : -156 * grassScale;
        g->insert(row);
    }
    g->yScale = 0.92F;
    return g;
}

// The back goes in first so that the front covers its lower part. Centred at -68 and 57 high, it
// reaches up to -96.5, while the front ends at -80, so a rim of 16.5 shows above.
GroupPtr RiverBook::boat()
{
    auto g = engine().newGroup();
    g->insert(at(figures_.boatBack(), 0, -68));
    g->insert(figures_.boatFront());
    return g;
}

// The insertion order is fixed by the page's partReactions: child 0 is the drops, 1 and 2 are the
// clouds.
GroupPtr RiverBook::rain()
{
    auto g = engine().newGroup();
    auto drops = engine().newGroup();
    engine::Random& rnd = engine().random();
    constexpr float bandW = 195;
    constexpr float bandH = 300;
    // The drops' group stands at the band's centre, so their pulse swells from there.
    drops->setPosition(-55 + bandW / 2, 30 + bandH / 2);
    for (int i = 0; i < rainPageDrops; ++i) {
        auto d = figures_.rainDrop();
        // Positions are relative to the band's centre, so x runs from -97.5 to 97.5. With the
        // group at 42.5 the drops lie between -55 and 140 on the page.
        d->setPosition(static_cast<float>(rnd.between(0, static_cast<int>(bandW))) - bandW / 2,
                       static_cast<float>(rnd.between(0, static_cast<int>(bandH))) - bandH / 2);
        d->yScale = static_cast<float>(rnd.between(1, 12)) / 10;
        drops->insert(d);
    }
    common().createTransitions(*drops);
    g->insert(drops);
    auto c1 = figures_.cloud(1);
    c1->setScale(1.1F);
    g->insert(c1);
    auto c2 = at(figures_.cloud(2), 85, 20);
    c2->setScale(1.1F);
    g->insert(c2);
    // A nearly invisible rectangle over x -110 to 200 and y -55 to 315, which also fills the gaps
    // between the drops. It goes in last so that the child numbers before it stay as they are.
    auto face = engine().newRect(310, 370);
    face->setPosition(45, 130);
    face->alpha = 0.01F;
    g->insert(face);
    return g;
}

// The orange fish must stay child 0 and the green one child 1, as the page gives each its own
// reaction and slot.
GroupPtr RiverBook::fishes()
{
    auto g = engine().newGroup();
    g->insert(at(figures_.fish(FishColour::orange, true).group, -130, 0));
    g->insert(at(figures_.fish(FishColour::green, true).group, 130, 0));
    return g;
}

// No positions are set here, because each duckling comes already placed in its row.
GroupPtr RiverBook::ducklings()
{
    auto g = engine().newGroup();
    for (int n = 1; n <= 3; ++n) {
        g->insert(figures_.duckling(n).group);
    }
    return g;
}

// The waves are inserted after the grass and so lie in front of it.
void RiverBook::buildDecor()
{
    const toolkit::Metrics& m = metrics();
    // Both strips start far enough left to cover the widest screens.
    view().insert(figures_.grass(std::min(0.0F, m.leftEdge + 156), m.botEdge - 70, 5));
    // 68 is half a wave tile. With the left edge at -200 the first tile is centred at -132 and
    // begins exactly at the edge; with the edge at -50 the 0 wins and the tile begins at -68, a
    // little outside.
    view().insert(figures_.wave(std::min(0.0F, m.leftEdge + 68), m.botEdge + 40, std::nullopt));
}

}  // namespace tam::levels::river
