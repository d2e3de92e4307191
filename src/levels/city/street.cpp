// The street's layers: the pavements, the road, grass, ledges and columns
// in tiled strips, the trees in panels, and the two rows of houses that the
// child builds. A piece dropped anywhere above its row's line joins the row
// where it was let go and sinks to the line; the street's first start fixes
// the pieces, and a row's first pass off screen puts them at their places.

#include "levels/city/city_scene.hpp"
#include "levels/frame/bodies.hpp"

namespace tam::levels::city {

using engine::TouchPhase;

namespace {

// The sink is stored on a piece's own group and the fade on a tree panel, so the shared number
// causes no clash.
constexpr int sinkSlot = 1;
constexpr int fadeSlot = 1;
// These two are the lowest y at which a piece may be dropped for its row, while backY and frontY
// are the heights at which the houses come to rest.
constexpr float backLineBottom = 320;
constexpr float frontLineBottom = 340;
constexpr float backY = 222;
constexpr float frontY = 250;
constexpr double settleMs = 800;

// A loose piece: its spot in its row, its houses (a back piece two, 80
// apart; a front piece one), where it waits to be taken (y below the
// visible top edge) and how far below its top its body begins.
struct PieceSpec {
    const char* name = "";
    engine::Vec2 spot;
    // This field decides the row. When set, the piece is one front house and back is not read;
    // when empty, both entries of back are used.
    std::optional<FrontHouse> front;
    std::array<BackHouse, 2> back{};
    engine::Vec2 start;
    float bodyTop = 0;
};

// Entry i describes pieces_[i], so the two arrays must keep the same length and order;
// freezeBuildings looks the pieces up by these names. Spots are relative to the row's group, which
// stands at x 400: frontBuild1 at -280 belongs at 120 on the screen.
constexpr std::array<PieceSpec, 6> pieceSpecs{{
    {"backBuild1", {-295, backY}, {}, {BackHouse::back2, BackHouse::back1}, {200, 220}, 0},
    {"backBuild2", {115, backY}, {}, {BackHouse::back2, BackHouse::back3}, {570, 180}, 0},
    {"backBuild3", {275, backY}, {}, {BackHouse::back4, BackHouse::back3}, {300, 190}, 0},
    {"frontBuild1", {-280, frontY}, FrontHouse::red, {}, {220, 230}, 130},
    {"frontBuild2", {290, frontY}, FrontHouse::yellowB, {}, {550, 230}, 130},
    {"frontBuild3", {-65, frontY}, FrontHouse::white, {}, {342, 220}, 0},
}};

}  // namespace

// The negative xScale mirrors the tree. It has to follow setScale, which would overwrite it.
ImagePtr CityScene::streetTree(const TreeSpot& t)
{
    auto tree = t.medium ? sharedImage("river_tree_green_med.png", 180, 240)
                         : sharedImage("river_tree_red_small.png", 100, 145);
    tree->setPosition(t.x, t.y);
    tree->setScale(t.scale);
    if (t.mirrored) {
        tree->xScale = -t.scale;
    }
    return tree;
}

// The tiles sit half their height below the group's origin, so y names the strip's top edge.
GroupPtr CityScene::roadStrip(const std::string& file, float w, float h, float y, bool flip)
{
    auto g = figures_.strip({.img = imgDir() + file, .w = w, .h = h, .y = h / 2, .flip = flip});
    g->y = y;
    return g;
}

// Several strips take their height from the road or the front grass, so those two must exist
// first. With the road at 273 the back grass lies at 244 and the back ledge at 265; moving the
// road moves both.
void CityScene::buildStreet()
{
    road_ = roadStrip("city_road.jpg", 269, 149, 273, false);
    grassBack_ = figures_.grass(road_->y - 29, 0.88F);
    ledgeBack_ = figures_.ledge(road_->y - 8, 0.88F);
    grassFr_ = figures_.grass(393);
    kolones_ = figures_.columns(grassFr_->y);
    pavem_ = figures_.pavement(grassFr_->y, true);
    ledgeFr_ = figures_.ledge(grassFr_->y + 25);
    backPavement_ = roadStrip("city_road.jpg", 269, 149, 215, false);
    middlePavement_ = roadStrip("city_back_pavement.jpg", 425, 33, 235, true);

    auto trees = [this](float x, std::initializer_list<TreeSpot> spots, float alpha) {
        auto g = engine().newGroup();
        for (const TreeSpot& t : spots) {
            g->insert(streetTree(t));
        }
        g->x = x;
        g->alpha = alpha;
        return g;
    };
    // The first panel of each tree layer starts transparent and fades in when the child has
    // completed the row in front of it. The second, 800 further right, is shown from the start.
    backTrees1_ = trees(400, {{false, -190, 167, 1, false}, {false, 120, 167, 1, false}}, 0);
    backTrees2_ = trees(1200, {{false, -80, 167, 1, false}, {false, 180, 167, 1, false}}, 1);
    frontTrees1_ = trees(400, {{true, -310, 157, 1, true}, {true, 200, 152, 1, false}}, 0);
    frontTrees2_ = trees(1200, {{false, -305, 180, 1.2F, false}, {true, 50, 162, 1, false}}, 1);
}

// Each row consists of two panels 800 apart, matching the tree panels. The first panels include
// the child's loose pieces. The front panels carry two sets of houses, one visible at a time,
// which alternateFrontRow exchanges.
void CityScene::buildRows()
{
    auto smallTree = [this](float x, float y, float scale, bool mirrored) {
        return streetTree({.medium = false, .x = x, .y = y, .scale = scale, .mirrored = mirrored});
    };
    auto front = [this](engine::Group& g, FrontHouse k, float x) { g.insert(figures_.front(k, x, frontY).group); };
    auto back = [this](engine::Group& g, BackHouse k, float x) { g.insert(figures_.back(k, x, backY).group); };

    // The loose pieces, each at its place in its row until create takes it out.
    backBuild1_.group = engine().newGroup();
    frontBuild1_.group = engine().newGroup();
    frontBuild1_.set1 = engine().newGroup();
    frontBuild1_.set2 = engine().newGroup();
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const PieceSpec& s = pieceSpecs.at(i);
        BuildingPiece& p = pieces_.at(i);
        p = {.name = s.name,
             .group = engine().newGroup(),
             .isFront = s.front.has_value(),
             .finalX = s.spot.x,
             .finalY = s.spot.y,
             .start = s.start,
             .bodyTop = s.bodyTop};
        if (s.front) {
            p.group->insert(figures_.front(*s.front, 0, 0).group);
        } else {
            p.group->insert(figures_.back(s.back[0], 0, 0).group);
            // Back houses are 80 wide, so the second one adjoins the first.
            p.group->insert(figures_.back(s.back[1], 80, 0).group);
        }
        p.group->setPosition(s.spot.x, s.spot.y);
        (p.isFront ? *frontBuild1_.set1 : *backBuild1_.group).insert(p.group);
    }

    engine::Group& b1 = *backBuild1_.group;
    back(b1, BackHouse::back2, -10);
    backBuild1_.tree = smallTree(-78, 173, 0.87F, false);
    // Hidden until restoreBackRow has put the pieces at their own places.
    backBuild1_.tree->isVisible = false;
    b1.insert(backBuild1_.tree);
    b1.setPosition(400, 0);
    b1.alpha = 0;

    backBuild2_.group = engine().newGroup();
    engine::Group& b2 = *backBuild2_.group;
    for (const auto& [k, x] : {std::pair{BackHouse::back4, -295.F},
                               {BackHouse::back2, 82.F},
                               {BackHouse::back1, 195.F},
                               {BackHouse::back2, 275.F},
                               {BackHouse::back3, -215.F},
                               {BackHouse::back4, 355.F},
                               {BackHouse::back2, -135.F}}) {
        back(b2, k, x);
    }
    b2.insert(smallTree(-84, 173, 0.87F, false));
    b2.insert(smallTree(30, 173, 0.87F, true));
    b2.setPosition(1200, 0);

    engine::Group& f1b = *frontBuild1_.set2;
    front(f1b, FrontHouse::green, -228);
    front(f1b, FrontHouse::lightBrown, -70);
    front(f1b, FrontHouse::yellowA, 138);
    f1b.insert(smallTree(250, 187, 1, true));
    f1b.insert(smallTree(340, 180, 1.1F, false));
    // The second set waits for the panel's first pass, so the pieces in set1 are what the child
    // sees while building.
    f1b.isVisible = false;
    frontBuild1_.group->insert(frontBuild1_.set1);
    frontBuild1_.group->insert(frontBuild1_.set2);
    frontBuild1_.group->setPosition(400, 0);

    frontBuild2_.group = engine().newGroup();
    frontBuild2_.set1 = engine().newGroup();
    frontBuild2_.set2 = engine().newGroup();
    engine::Group& f2a = *frontBuild2_.set1;
    front(f2a, FrontHouse::blue, 280);
    front(f2a, FrontHouse::brown, -260);
    front(f2a, FrontHouse::white, -100);
    f2a.insert(smallTree(133, 187, 1, true));
    f2a.insert(smallTree(38, 180, 1.1F, false));
    engine::Group& f2b = *frontBuild2_.set2;
    front(f2b, FrontHouse::red, -130);
    front(f2b, FrontHouse::orange, 30);
    front(f2b, FrontHouse::green, 190);
    f2b.isVisible = false;
    frontBuild2_.group->insert(frontBuild2_.set1);
    frontBuild2_.group->insert(frontBuild2_.set2);
    frontBuild2_.group->setPosition(1200, 0);
    for (BuildingRow* r : {&backBuild1_, &frontBuild1_}) {
        common().createTransitions(*r->group);
    }
}

// Takes a piece out of its row and makes it a loose object that can be dragged and dropped.
void CityScene::initBuildingPiece(BuildingPiece& p)
{
    engine::Group& g = *p.group;
    // Must be read before the insert into the view below, which changes the parent; without it the
    // piece could not return to its row.
    p.parentGroup = g.parent();
    engine().physics().addBody(g, uprightBox(g, {.dyMin = p.bodyTop}, defaultFilter, 0.3F));
    const toolkit::Metrics& m = metrics();
    // The region spans the visible width from the top edge down to the row's line, so a piece
    // counts wherever it is dropped above that line.
    fields(g).valRegs =
        toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, p.isFront ? frontLineBottom : backLineBottom);
    common().initObject(g, p.name);
    common().createTransitions(g);
    view().insert(p.group);
    // Set after the insert, as the position is now measured in the view. The start height counts
    // from the visible top: a topEdge of -40 and a start of 220 give 180.
    g.setPosition(p.start.x, m.topEdge + p.start.y);
}

// Pieces of the other row pass at once. A piece that is not registered yet counts as not placed,
// so a row can't be complete before all its pieces have been handed out and dropped.
bool CityScene::rowComplete(bool front)
{
    return std::ranges::all_of(pieces_, [this, front](const BuildingPiece& p) {
        if (p.isFront != front) {
            return true;
        }
        const toolkit::SceneObject* f = common().objects().find(p.group.get());
        return f != nullptr && f->corrPos == true;
    });
}

bool CityScene::onPieceTouch(BuildingPiece& p, const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    if (!taken(e, r)) {
        return false;
    }
    if (!released(e) || r != 1) {
        return true;
    }
    engine::Group& g = *p.group;
    // The piece goes back into its row before the sink starts, since finalY is a height within the
    // row and the piece has to scroll with it.
    common().reorderGroup(p.parentGroup, &g);
    // The last piece of a row calls advance(3), an earlier one advance(2), both only while
    // autoAdvance_ holds.
    if (rowComplete(p.isFront)) {
        if (autoAdvance_) {
            advance(3);
        }
        engine::Group& trees = p.isFront ? *frontTrees1_ : *backTrees1_;
        // Testing both alpha and the running fade makes this happen once per row, even if a placed
        // piece is picked up and dropped again.
        if (trees.alpha == 0 && !common().transActive(&trees, fadeSlot)) {
            common().gradualAlpha(
                {.obj = p.isFront ? frontTrees1_ : backTrees1_, .v1 = 1, .dur = 1500, .transIndex = fadeSlot});
            if (p.isFront) {
                // A complete front row also brings in the girl's scooter. The flag tells
                // driveEarly that it need not do so.
                boostScooter(girlScooter_, girlScooter_.fig.finalX);
                girlScooter_.rolledIn = true;
            }
        }
    } else if (autoAdvance_) {
        advance(2);
    }
    // Only y is animated, so the piece keeps the x at which the child let it go. The time depends
    // on the height alone: a front piece dropped at 150 sinks 100 units at speed 18.
    common().cancelTrans(&g, sinkSlot);
    common().storeTrans(g, sinkSlot,
                        engine().tweens().to(g, {.y = p.finalY,
                                                 .time = common().setDuration(0, g.y, 0, p.finalY, p.isFront ? 18 : 15),
                                                 .ease = engine::Ease::inQuad}));
    return true;
}

// Fixes a piece in one of two ways. With dropToLine, one not yet placed joins its row and sinks in
// view; without it, the piece is set to its final x, which is meant for a row out of sight, as the
// jump would show.
void CityScene::settleBuildingPiece(BuildingPiece& p, bool dropToLine)
{
    engine::Group& g = *p.group;
    auto& f = fields(g);
    const bool wasInPlace = f.corrPos == true;
    if (!wasInPlace) {
        // A piece still held by a finger is released first, or the drag would go on moving it
        // after it has joined the row.
        if (f.isFocus) {
            common().forceStopTouch(&g);
        }
        // Physics is switched off, and any speed cleared, so that the body no longer moves the
        // piece against the tween or the scrolling row.
        if (engine::Body* b = g.body()) {
            b->setActive(false);
            b->setLinearVelocity(0, 0);
        }
        // Marks the piece as placed for rowComplete, and lets a later call skip this whole block.
        f.corrPos = true;
        f.beenPlacedOnce = true;
        common().reorderGroup(p.parentGroup, &g);
    }
    if (dropToLine && !wasInPlace) {
        common().cancelTrans(&g, sinkSlot);
        common().storeTrans(g, sinkSlot,
                            engine().tweens().to(g, {.y = p.finalY, .time = settleMs, .ease = engine::Ease::inQuad}));
    }
    if (!dropToLine) {
        g.x = p.finalX;
    }
}

// Ends the building phase: the pieces can no longer be dragged, the rows answer touches with a
// sound instead, and pieces not yet placed drop into their rows. driveStarted calls it once.
void CityScene::freezeBuildings()
{
    for (BuildingPiece& p : pieces_) {
        common().removeTouchListener(p.group.get(), true);
    }
    for (BuildingRow* row : {&backBuild1_, &backBuild2_, &frontBuild1_, &frontBuild2_}) {
        // Every phase counts as handled, but the sound plays only when the touch begins.
        listen(*row->group, [this](toolkit::SceneObject& f, const engine::TouchEvent& e) {
            if (e.phase == TouchPhase::began) {
                sounds().playSounds(f.sounds, sound::SoundKind::both, 1);
            }
            return true;
        });
    }
    for (const char* name : {"frontBuild1", "frontBuild2", "frontBuild3", "backBuild1", "backBuild2", "backBuild3"}) {
        settleBuildingPiece(piece(name), true);
    }
}

// Exchanges the panel's two sets of houses on each call: the first shows set2, the second set1
// again.
void CityScene::alternateFrontRow(BuildingRow& row, bool restore)
{
    if (row.set1->isVisible) {
        row.set1->isVisible = false;
        row.set2->isVisible = true;
        // The pieces belong to set1, which has just been hidden, so their jump to the final x
        // can't be seen. When set1 returns, they stand in order.
        if (restore && !row.beenRestored) {
            row.beenRestored = true;
            for (BuildingPiece& p : pieces_) {
                if (p.isFront) {
                    settleBuildingPiece(p, false);
                }
            }
        }
    } else {
        row.set1->isVisible = true;
        row.set2->isVisible = false;
    }
}

// The back row has no second set, so its one change is made on the first call and later calls
// return at once.
void CityScene::restoreBackRow()
{
    if (backBuild1_.beenRestored) {
        return;
    }
    backBuild1_.beenRestored = true;
    // The tree stands at -78, between the pieces' houses, which end with the one at -215, and the
    // fixed house at -10. That gap is certain only once the pieces have their final x.
    backBuild1_.tree->isVisible = true;
    for (BuildingPiece& p : pieces_) {
        if (!p.isFront) {
            settleBuildingPiece(p, false);
        }
    }
}

}  // namespace tam::levels::city
