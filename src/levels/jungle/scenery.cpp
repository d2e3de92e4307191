// The jungle's sky, strips, tree panels, the two trees whose leaves the child
// puts back, the sun and the clouds; and the chain in which the hidden trees
// fade in as those pieces are placed.

#include <algorithm>
#include <cmath>

#include "levels/frame/bodies.hpp"
#include "levels/frame/sky.hpp"
#include "levels/jungle/jungle_scene.hpp"

namespace tam::levels::jungle {

using engine::TouchPhase;
using toolkit::DropResult;

// Makes the layers but does not stack them; buildLevel inserts them into the view. Tree groups
// start at alpha 0 and appear through fadeIn: the first front tree and the middle panels after
// both clouds, the second front tree after the first pair of leaves, the back panels after the
// second pair.
void JungleScene::buildScenery()
{
    const toolkit::Metrics& m = common().metrics;
    const std::string cImg = common().folders.cImgDir;
    background_ = skyStrip(common(), imgDir() + "jungle_background.jpg", 318);
    // The sky starts half dimmed. onSunTouch passes the same 0.5 as its dimmest value, so the two
    // must be changed together or the sky would jump when the sun is first touched.
    background_->alpha = 0.5F;
    groundBack_ = tiledStrip(common(), cImg + "jungle_ground_front.jpg", 435, 212, 348, true);
    groundFront_ = figures_.groundFront();
    middleGrass_ = tiledStrip(common(), imgDir() + "jungle_middle_grass.png", 274, 137, 275, false);
    frontGrass_ = figures_.frontGrass();

    struct Placed {
        TreeKind kind;
        float x, y, sc;
        bool flip;
    };
    // Builds one hidden panel. Tree positions are relative to the panel, and trees listed later
    // cover earlier ones. The transitions are created here because fadeIn later runs an alpha
    // change on the panel in slot 1.
    auto panel = [&](float x, std::initializer_list<Placed> trees, bool overlays) {
        auto g = engine().newGroup();
        for (const Placed& t : trees) {
            g->insert(figures_.tree(t.kind, {.mX = t.x, .mY = t.y, .mSc = t.sc, .fade = overlays, .flip = t.flip}));
        }
        g->x = x;
        g->alpha = 0;
        common().createTransitions(*g);
        return g;
    };
    // Puts the second panel of a pair fullW + halfW to the right of the first, which is at 400.
    // With a width of 800 that is 800 + 400 + 400 = 1600, so even its leftmost tree, at -320,
    // starts at 1280, off the screen.
    const float far = m.fullW + m.halfW + 400;
    backTrees1_ = panel(400,
                        {{TreeKind::two, -165, 140, 1, false},
                         {TreeKind::three, -300, 180, 0.88F, false},
                         {TreeKind::one, 50, 120, 1, false}},
                        true);
    backTrees2_ = panel(far,
                        {{TreeKind::two, 0, 140, 1, false},
                         {TreeKind::four, -110, 170, 1.2F, false},
                         {TreeKind::three, -320, 185, 0.83F, true},
                         {TreeKind::three, -280, 170, 1, true},
                         {TreeKind::four, 330, 190, 1, false}},
                        true);
    middleTrees1_ = panel(400, {{TreeKind::three, -70, 230, 1, true}}, false);
    middleTrees2_ = panel(far, {{TreeKind::three, 150, 220, 1, false}, {TreeKind::two, -320, 210, 1, false}}, false);

    // The number of children in the two front trees matters: dockLeaf counts them to see whether a
    // pair of leaves is complete. This tree starts with one child, the trunk, and the next with
    // two, the trunk and a fixed leaf. Adding a decoration to either means changing those counts.
    treeType1a_ = engine().newGroup();
    treeType1a_->insert(figures_.image("jungle_tree1_kormos.png", 131, 455));
    treeType1a_->setPosition(650, 250 - m.topEdge);
    treeType4a_ = engine().newGroup();
    treeType4a_->insert(figures_.image("jungle_tree4_kormos.png", 47, 250));
    auto fixedLeaf = figures_.image("jungle_tree4_leaf1.png", 129, 108);
    fixedLeaf->setPosition(-50, -55);
    treeType4a_->insert(fixedLeaf);
    treeType4a_->setPosition(150, 240);
    for (auto* t : {treeType1a_.get(), treeType4a_.get()}) {
        t->alpha = 0;
        common().createTransitions(*t);
    }
    common().createTransitions(*fixedLeaf);
    // Kept as a handle because this leaf is not in leaves_; pauseLeafSway and resumeLeafSway find
    // it through here.
    fixedLeafSway_ = handleOf(fixedLeaf);
    // resumeLeafSway repeats the values -5, 6 and 1, so a change here belongs there too.
    swayLeaf(*fixedLeaf, -5, 6, 1);
}

// Sets up the four loose leaves from a table. x and y are the starting place on the screen, while
// jx and jy are the joint in the tree's own coordinates, where dockLeaf moves the leaf. The name
// and the drop name may differ: "leaf_star" belongs to the step "leaves2", and dockLeaf looks for
// that name.
void JungleScene::buildLeaves()
{
    const toolkit::Metrics& m = common().metrics;
    struct LeafRow {
        const char* file;
        float w, h, x, y, jx, jy;
        double rot1, rot2, speed;
        const char* shape;
        const char* name;
        const char* drop;
        bool firstTree;
    };
    const std::array<LeafRow, 4> rows{{
        {"jungle_tree1_leaf1.png", 129, 197, m.halfW + 100, m.topEdge + 103.5F, 0, 10, -4, 4, 0.8, "tree1_leaf1",
         "leaves1", "leaves1", true},
        {"jungle_tree1_leaf2.png", 218, 233, m.halfW - 100, m.topEdge + 166.5F, 0, -100, -5, 5, 0.7, "tree1_leaf2",
         "leaves1", "leaves1", true},
        {"jungle_tree4_leaf2.png", 229, 200, m.halfW - 200, m.topEdge + 105, 0, -50, -7, 7, 0.8, "tree4_leaf2",
         "leaf_star", "leaves2", false},
        {"jungle_tree4_leaf3.png", 181, 160, m.halfW, m.topEdge + 160, 50, -25, -5, 5, 0.7, "tree4_leaf3", "leaves2",
         "leaves2", false},
    }};
    // The row order is the index order of leaves_, and other code relies on it: leaf 0 carries the
    // sounds the others clone, and dockLeaf lifts leaves_[3] above the star leaf.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LeafRow& s = rows.at(i);
        Leaf& leaf = leaves_.at(i);
        leaf = {.image = figures_.image(s.file, s.w, s.h),
                .tree = s.firstTree ? treeType1a_ : treeType4a_,
                .jointX = s.jx,
                .jointY = s.jy,
                .rot1 = s.rot1,
                .rot2 = s.rot2,
                .speed = s.speed};
        leaf.image->setPosition(s.x, s.y);
        engine().physics().addBody(*leaf.image, {.fixtures = leafShapes_.get(s.shape), .linearDamping = 1});
        // Half the trunk picture plus a margin, so a leaf may be dropped near the tree and not
        // exactly on it. For the first tree 131 / 2 + 100 = 165.5 across and 455 / 2 + 20 = 247.5
        // down; for the second 47 / 2 + 120 = 143.5 and 250 / 2 + 20 = 145.
        const float halfW = s.firstTree ? 65.5F + 100 : 23.5F + 120;
        const float halfH = (s.firstTree ? 227.5F : 125) + 20;
        auto& f = fields(*leaf.image);
        // The region is centred on zero and tied to the tree, so it is given relative to the tree
        // and not to the screen.
        f.valRegs = toolkit::addValidRegion({}, -halfW, -halfH, halfW, halfH, leaf.tree);
        common().initObject(*leaf.image, s.name, std::string(s.drop));
    }
}

void JungleScene::buildSunAndClouds()
{
    const toolkit::Metrics& m = common().metrics;
    const std::string cImg = common().folders.cImgDir;
    const SunFigure sun = sunFigure(common(), true);
    sun_ = sun.group;
    // The cast is unchecked and relies on sunFigure supplying an image as the glow.
    sunGlow_ = std::static_pointer_cast<engine::Image>(sun.glow->shared());
    // Half the sun's own height plus 1 leaves its upper edge 1 below the top of the screen.
    sun_->setPosition(400, m.topEdge + sun_->height() / 2 + 1);
    engine().physics().addBody(*sun_, skyBody(engine::Circle{.radius = 55}, defaultFilter));
    // The region begins 55 below the top edge, the radius of the body, and ends at y = 180, across
    // the full width of the screen.
    fields(*sun_).valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge + 55, m.rightEdge, 180);
    common().initObject(*sun_, "sun");

    auto cloud = [&](const char* file, float w, float x) {
        auto c = engine().newImageRect(cImg + file, w, 80);
        // The 40 is half the cloud's height of 80, so even with a random offset of 0 the cloud
        // does not stick out above the screen. An offset of 30 puts its centre at topEdge + 70.
        c->setPosition(x, m.topEdge + 40 + static_cast<float>(engine().random().between(0, 30)));
        engine().physics().addBody(*c, skyBody(engine::ObjectRect{}, defaultFilter));
        fields(*c).valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, 180);
        common().initObject(*c, "cloud");
        return c;
    };
    cloud1_ = cloud("beach_cloud1.png", 124, 300);
    cloud2_ = cloud("beach_cloud2.png", 134, 500);
}

// sunTouch handles the drag and the brightening, and is told through autoAdvance_ whether the
// sequence still moves on by itself. What remains here is a sun released in the wrong place, which
// lieDown may put behind the second tree.
bool JungleScene::onSunTouch(toolkit::SceneObject& f, const engine::TouchEvent& e)
{
    const int r =
        sunTouch(e, {.sun = {.group = sun_, .glow = sunGlow_}, .sky = background_.get(), .dimmest = 0.5F, .lowY = 280},
                 autoAdvance_);
    if (released(e) && r == DropResult::missed) {
        lieDown(*sun_, f);
    }
    return taken(e, r);
}

// Drags a cloud, and on a successful drop lets it drift. The step is complete when the second of
// the two is in place, whichever that is.
bool JungleScene::onCloudTouch(toolkit::SceneObject& f, const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    auto* cloud = f.obj.get();
    // The object is held by a handle, which can be empty by now; the touch then counts as handled
    // and nothing else is used.
    if (cloud == nullptr) {
        return true;
    }
    if (e.phase == TouchPhase::began) {
        if (r == DropResult::refused) {
            return false;
        }
        return true;
    }
    if (released(e) && r == DropResult::missed) {
        lieDown(*cloud, f);
    }
    // Everything below is for a release that ended in a valid place; moves and missed drops leave
    // here.
    if (!released(e) || r != 1) {
        return true;
    }
    // Both clouds get the dropped cloud's word time, so the pair shares one interval and the word
    // is not repeated at once for the other cloud.
    fields(*cloud1_).sounds->wordTime = f.sounds->wordTime;
    fields(*cloud2_).sounds->wordTime = f.sounds->wordTime;
    dropCloud(*cloud, {.beside = groundBack_.get(),
                       .turn = {.slot = 1, .speed = 18, .ease = engine::Ease::outQuad},
                       .drift = {.yMin = metrics().topEdge + 50, .yMax = 180}});
    engine::Object* other = cloud == cloud1_.get() ? cloud2_.get() : cloud1_.get();
    // After the first cloud the other is not yet placed and nothing happens; the second one brings
    // the trees. Dropping a cloud again later does no harm to the trees, since fadeIn skips a
    // group that is fully visible.
    if (placed(other)) {
        fadeIn(treeType1a_.get());
        fadeIn(middleTrees1_.get());
        fadeIn(middleTrees2_.get());
        if (autoAdvance_) {
            advance();
        }
    }
    return true;
}

// Drags a leaf, which may be loose in the view or already docked in its tree, and hands a good
// drop to dockLeaf.
bool JungleScene::onLeafTouch(Leaf& leaf, toolkit::SceneObject& f, const engine::TouchEvent& e)
{
    // Read before dragPiece handles the event, so it tells whether the leaf had been placed before
    // this drop. Read afterwards, a first drop could look like a repeat, and dockLeaf would not
    // advance the level.
    const bool placedBefore = f.beenPlacedOnce == true;
    auto* img = leaf.image.get();
    const int r = dragPiece(e, {.onBegan = [this, img] {
                                // A docked leaf is a child of its tree and must leave it to be
                                // dragged freely over the scene; one already in the view needs no
                                // move.
                                if (img->parent() != &view()) {
                                    toDragAnchor(*img);
                                }
                            }});
    if (e.phase == TouchPhase::began) {
        if (r == DropResult::refused) {
            return false;
        }
        return true;
    }
    if (released(e) && r == DropResult::missed) {
        lieDown(*img, f);
    }
    if (released(e) && r == 1) {
        // Until the first drive a docked leaf can be pulled out again. From then on a leaf that is
        // put back loses its touch listener and stays in the tree.
        if (driveStartedOnce_ && f.hasTL) {
            common().removeTouchListener(img);
        }
        dockLeaf(leaf, !placedBefore);
    }
    return true;
}

// Moves the leaf into its tree, lets it glide to its joint and starts the sway on landing. The
// trees to reveal and the next step are settled at once, without waiting for the glide.
void JungleScene::dockLeaf(Leaf& leaf, bool firstPlacement)
{
    auto* img = leaf.image.get();
    auto* tree = leaf.tree.get();
    if (tree == nullptr) {
        return;
    }
    // Must come first: the durations below compare the leaf's x and y with a joint in tree
    // coordinates, and the child counts further down include this leaf.
    common().reorderGroup(tree, img);
    common().cancelTrans(img, 1);
    const float to = toolkit::Common::closestRot0(img->rotation);
    // The longer of the two durations is used, so the move and the turn end together. A leaf
    // dropped exactly on its joint but tilted still gets time to turn.
    const double time = toolkit::Common::max(common().setDuration(img->x, img->y, leaf.jointX, leaf.jointY, 16),
                                             common().setDuration(img->rotation, 0, to, 0, 16));
    engine::TweenParams tp{
        .x = leaf.jointX, .y = leaf.jointY, .rotation = to, .time = time, .ease = engine::Ease::inQuad};
    tp.onComplete = [this, &leaf](engine::Object& obj) {
        // Set on landing, so a leaf whose first glide is cut short does not count as swaying.
        leaf.inPlace = true;
        // Whatever angle the glide ended on, the sway between rot1 and rot2 starts from zero.
        obj.rotation = 0;
        swayLeaf(obj, leaf.rot1, leaf.rot2, leaf.speed);
    };
    common().storeTrans(*img, 1, engine().tweens().to(*img, tp));
    const std::string& drop = fields(*img).myDropName;
    // Trunk plus two leaves makes 3; the second tree has its fixed leaf as well, so there a full
    // pair makes 4. With one leaf of a pair in place, neither branch is taken.
    if (drop == "leaves1" && tree->numChildren() == 3) {
        fadeIn(treeType4a_.get());
    } else if (drop == "leaves2" && tree->numChildren() == 4) {
        fadeIn(backTrees1_.get());
        fadeIn(backTrees2_.get());
        // If leaf 3 docked last it is on top already. If the star leaf came last it covers leaf 3,
        // and inserting leaf 3 again lifts it without changing the count.
        if (fields(*img).myName == "leaf_star") {
            tree->insert(leaves_[3].image);  // leaf 3 always ends above the star leaf
        }
    }
    // A leaf pulled out and put back must not advance the level a second time.
    if (firstPlacement) {
        advance();
    }
}

void JungleScene::lieDown(engine::Object& piece, const toolkit::SceneObject& f)
{
    // A piece of a step already done, let go where it does not belong, falls
    // to the ground behind the second tree: it must not come to rest over the
    // jeep, the children or an animal that the child has still to touch. A
    // piece of the step still due (a leaf pulled out of its tree before its
    // partner is in) stays on top, where the child looks for it.
    const bool stepDone = orderTable().empty() || orderTable().front() != f.myDropName;
    // Example: while "leaves1" heads the order table, a leaf of that pair stays on top; once
    // "leaves2" heads it, the same leaf goes behind. An empty table means every step is done. A
    // piece that has not been placed yet is left where it fell.
    if (f.beenPlacedOnce == true && stepDone) {
        common().reorderGroup(&view(), &piece, treeType4a_.get());
        keepInReach(piece);
    }
}

void JungleScene::keepInReach(engine::Object& piece)
{
    // Behind the jeep a piece may come to rest wholly hidden by it, where no
    // finger reaches it; once it lies still it slides out beside the jeep.
    constexpr float showing = 30;  // what must stick out for a finger
    // Repeats every 300 ms until the callback erases its own entry. Storing under the piece's
    // address replaces an earlier check, so a piece dropped twice has one timer.
    reachChecks_[&piece] = engine().timers().after(
        300,
        [this, obj = &piece] {
            const auto* body = obj->body();
            // Still falling, so look again at the next tick. A piece without a body, or with one
            // that sleeps, counts as lying still.
            if (body != nullptr && body->isAwake() && std::abs(body->linearVelocity().y) > 1) {
                return;
            }
            const auto p = obj->contentBounds();
            const auto j = jeep_->contentBounds();
            // Hidden means that no side sticks out by 30 or more. With the jeep from 200 to 500
            // across, a piece from 180 to 400 sticks out by just 20; one starting at 165 shows 35
            // and can be grasped.
            const bool hidden = p.xMin > j.xMin - showing && p.xMax < j.xMax + showing && p.yMin > j.yMin - showing &&
                                p.yMax < j.yMax + showing;
            // A piece held by a finger is not moved. The check ends in that case too, and a later
            // missed drop can start a new one through lieDown.
            if (hidden && !fields(*obj).isFocus) {
                const toolkit::Metrics& m = common().metrics;
                const float half = (p.xMax - p.xMin) / 2;
                const float left = j.xMin - half - showing;
                const float right = j.xMax + half + showing;
                // Takes the nearer side if the left has room. With the jeep from 200 to 500 and a
                // piece 100 wide, the targets are 120 and 580; from x = 300 the left is nearer
                // (180 against 280) and its edge at 70 is still on the screen.
                const bool toLeft = obj->x - left < right - obj->x && left - half > m.leftEdge;
                // The clamp keeps the piece on the screen even when the jeep stands close to the
                // right edge, at the cost of part of the gap.
                const float to = std::clamp(toLeft ? left : right, m.leftEdge + half, m.rightEdge - half);
                // Stored in slot 1, the slot that dockLeaf cancels, so a slide cannot go on
                // pulling at a leaf that is being docked.
                common().storeTrans(*obj, 1, engine().tweens().to(*obj, {.x = to, .time = 400}));
            }
            reachChecks_.erase(obj);  // last: this ends the timer running it
        },
        0, &piece);
}

// Does nothing for a null group or one that is fully visible, so callers can repeat it freely.
void JungleScene::fadeIn(engine::Object* group)
{
    if (group != nullptr && group->alpha < 1) {
        common().gradualAlpha({.obj = group, .v1 = 1, .spd = 1, .transIndex = 1});
    }
}

// The sway runs in slot 2, apart from slot 1, which holds the glides and slides.
void JungleScene::swayLeaf(engine::Object& leaf, double rot1, double rot2, double speed)
{
    common().rotateLoop({.obj = &leaf, .v1 = rot1, .v2 = rot2, .spd = speed, .transIndex = 2});
}

// Goes through the trees' children and not through leaves_, so a leaf lying loose in the scene is
// left alone; the trunks are passed over because swaying refuses them.
void JungleScene::pauseLeafSway()
{
    for (auto* tree : {treeType1a_.get(), treeType4a_.get()}) {
        if (tree == nullptr) {
            continue;
        }
        for (const auto& child : tree->children()) {
            if (swaying(*child)) {
                common().cancelAllTrans(child.get(), 1);
            }
        }
    }
}

void JungleScene::resumeLeafSway()
{
    for (Leaf& leaf : leaves_) {
        // inPlace stays true after a leaf has been pulled out, so it is the parent that tells a
        // docked leaf from a loose one.
        if (leaf.inPlace && leaf.image && leaf.image->parent() == leaf.tree.get()) {
            // Cancelled before the restart, so that two sways never turn the same leaf at once.
            common().cancelAllTrans(leaf.image.get());
            swayLeaf(*leaf.image, leaf.rot1, leaf.rot2, leaf.speed);
        }
    }
    if (auto* fixed = fixedLeafSway_.get()) {
        common().cancelAllTrans(fixed);
        swayLeaf(*fixed, -5, 6, 1);
    }
}

// Does not look at the parent, so a leaf that docked once still answers true when loose;
// pauseLeafSway asks just about children of the trees.
bool JungleScene::swaying(const engine::Object& obj) const
{
    if (&obj == fixedLeafSway_.get()) {
        return true;
    }
    for (const Leaf& leaf : leaves_) {
        if (leaf.image.get() == &obj && leaf.inPlace) {
            return true;
        }
    }
    return false;
}

}  // namespace tam::levels::jungle
