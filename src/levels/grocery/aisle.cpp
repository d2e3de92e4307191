// The aisle: the wall, the floor and the blurred back shelves scroll at one
// speed and the front shelves faster, on the drive's speed ramp. The two
// front shelf groups take turns, each wrapping to stand behind its partner
// and putting back on its planks whatever went into a cart.

#include "levels/grocery/grocery_scene.hpp"

namespace tam::levels::grocery {

namespace {

constexpr float plankW = 356;
constexpr float plankH = 127;
// The rows overlap by 9: the lower planks' centres lie 118 below the upper ones, not a full 127.
constexpr float lowerRowY = plankH - 9;
constexpr int firstDriftMs = 800;

// Places are in the panel's own space, whose middle is x 0; the variant goes to shelfUnit as it
// stands.
struct UnitPlace {
    int variant;
    float x;
    float y;
};
using Arrangement = std::array<UnitPlace, 4>;

// Per panel, its two arrangements; the first shows at the start.
constexpr std::array<std::array<Arrangement, 2>, 2> backUnits{{
    {{{{{1, -310, 273}, {2, -130, 273}, {1, 155, 349}, {2, 320, 349}}},
      {{{1, -310, 278}, {1, -2, 352}, {2, -130, 352}, {2, 166, 352}}}}},
    {{{{{1, -310, 278}, {2, -142, 278}, {1, 178, 352}, {2, 320, 352}}},
      {{{2, 170, 352}, {1, -310, 278}, {2, -130, 278}, {1, 50, 278}}}}},
}};

}  // namespace

void GroceryScene::buildAisle()
{
    const toolkit::Metrics& m = metrics();
    floor_ = engine().newGroup();
    common().repeatGraphic({.module = floor_.get(),
                            .img = imgDir() + "grocery_floor.jpg",
                            .w = 435,
                            .h = 212,
                            .y = 370,
                            .startLeft = true,
                            .flip = true,
                            .coverScreenWithSafe = true});
    fields(*floor_).myName = "floor";

    wall_ = engine().newGroup();
    // The picture is placed by its centre, so half the height is added below to keep its top on
    // topEdge: a wall 356 high has its centre 178 under that edge.
    const float wallH = 356 + m.visEdgeTopOr0();
    common().repeatGraphic({.module = wall_.get(),
                            .img = imgDir() + "grocery_wall.jpg",
                            .w = 223,
                            .h = wallH,
                            .y = m.topEdge + wallH / 2,
                            .startLeft = true,
                            .coverScreenWithSafe = true,
                            .stretched = m.visEdgeTop.has_value()});  // taller on tall screens, on purpose
    fields(*wall_).myName = "wall";

    backShelves1_ = buildBackPanel(1);
    backShelves2_ = buildBackPanel(2);
    frontShelves1_ = buildFrontShelf(1, 0);
    frontShelves2_ = buildFrontShelf(2, shelfDistance);

    // Floor, wall and back panels must keep the same speed, or the back units would slide along
    // the wall.
    layers_.addStrip(*floor_, backMoveSpeed);
    layers_.addStrip(*wall_, backMoveSpeed);
    for (int n = 1; n <= 2; ++n) {
        layers_.addPanel(*backShelves(n), backMoveSpeed, {}, [this, n] {
            // The panel comes round in its other arrangement.
            auto& pair = backArrangements_.at(static_cast<std::size_t>(n - 1));
            // Read once before either flag is written, so that the two arrangements swap and one
            // of them stays on show.
            const bool firstShows = pair[0]->isVisible;
            pair[0]->isVisible = !firstShows;
            pair[1]->isVisible = firstShows;
        });
    }
    frontPanels_.set(*frontShelves1_, *frontShelves2_, shelfDistance, baseMoveSpeed, [this](engine::Object& panel) {
        // The restock: whatever went into a cart waits hidden in its place.
        const int num = &panel == frontShelves1_.get() ? 1 : 2;
        // Both shelves share this callback, and the panel's address has told which one wrapped.
        // Showing a grocery that was never taken changes nothing.
        for (const auto& child : stockGroup(num).children()) {
            child->isVisible = true;
        }
    });
}

// Builds both arrangements at once, so that a panel coming round has flags to flip and no pictures
// to load. Panel and arrangement numbers index backUnits, the panels from 1 and the arrangements
// from 0.
GroupPtr GroceryScene::buildBackPanel(int num)
{
    const toolkit::Metrics& m = metrics();
    auto panel = engine().newGroup();
    auto& pair = backArrangements_.at(static_cast<std::size_t>(num - 1));
    for (std::size_t a = 0; a < 2; ++a) {
        pair.at(a) = engine().newGroup();
        for (const UnitPlace& u : backUnits.at(static_cast<std::size_t>(num - 1)).at(a)) {
            pair.at(a)->insert(figures_.shelfUnit(u.variant, u.x, u.y));
        }
        pair.at(a)->isVisible = a == 0;
        panel->insert(pair.at(a));
    }
    // The first panel is centred on the screen and the second waits one full width to the right.
    panel->x = num == 1 ? m.halfW : m.halfW + m.fullW;
    fields(*panel).myName = num == 1 ? "backShelves1" : "backShelves2";
    return panel;
}

// Makes one of the two shelf groups. The parts are gathered in lists first because insertion order
// decides what covers what: upper planks at the back, then the groceries, the ornaments and the
// lower planks in front.
GroupPtr GroceryScene::buildFrontShelf(int num, float x)
{
    const toolkit::Metrics& m = metrics();
    auto group = engine().newGroup();
    std::vector<ObjectPtr> upper;
    std::vector<ObjectPtr> lower;
    std::vector<ObjectPtr> ornaments;
    for (int k = 0; k < 4; ++k) {
        // Centres lie half a spacing in from the left edge and one spacing apart, so the fourth is
        // three and a half spacings in.
        const float px = m.leftEdge + plankSpacing / 2 + static_cast<float>(k) * plankSpacing;
        for (auto* row : {&upper, &lower}) {
            auto plank = figures_.image("grocery_front_shelf.jpg", plankW, plankH);
            plank->setPosition(px, row == &upper ? 0 : lowerRowY);
            row->push_back(plank);
        }
        auto left = figures_.image("grocery_ornament.png", 88, 69);
        left->setPosition(px - 119, -10);
        auto right = figures_.image("grocery_ornament.png", 88, 69);
        right->setPosition(px + 115, -10);
        right->xScale = -1;
        ornaments.push_back(left);
        ornaments.push_back(right);
    }
    auto stock = engine().newGroup();
    fields(*stock).myName = num == 1 ? "grocery in shelf 1" : "grocery in shelf 2";
    // The group starts transparent as a whole. The restock sets the children's isVisible and
    // leaves this alpha alone, so a shelf that wraps early does not reveal its groceries.
    stock->alpha = 0;
    stock_.at(static_cast<std::size_t>(num - 1)) = stock;
    buildStock(num, *stock);
    for (const auto& p : upper) {
        group->insert(p);
    }
    group->insert(stock);
    for (const auto& o : ornaments) {
        group->insert(o);
    }
    for (const auto& p : lower) {
        group->insert(p);
    }
    // The group's origin is the upper row's centre, so that row ends exactly at fullH, while the
    // lower row begins 9 above it and runs on below.
    group->setPosition(x, m.fullH - plankH / 2);
    common().createTransitions(*group);
    fields(*group).myName = num == 1 ? "frontShelves1" : "frontShelves2";
    return group;
}

engine::Group& GroceryScene::stockGroup(int shelfNum)
{
    return *stock_.at(shelfNum == 1 ? 0 : 1);
}

engine::Group& GroceryScene::frontShelf(int shelfNum)
{
    return shelfNum == 1 ? *frontShelves1_ : *frontShelves2_;
}

// Starts from a stand or while slowing down, and ignores a call in the other states, so a repeated
// call does not restart the ramp or the drift timer. The children's swinging is set going on the
// first start alone.
void GroceryScene::startDrive()
{
    if (drive_.state() != DriveState::stop && drive_.state() != DriveState::decel) {
        return;
    }
    if (!driveStartedOnce_) {
        driveStartedOnce_ = true;
        animateKid(girlCart_);
        animateKid(boyCart_);
    }
    drive_.start();
    armDrift(firstDriftMs);
}

void GroceryScene::stopDrive()
{
    // The drift ends only when the drive accepts the stop; a refused one leaves the timer waiting.
    if (drive_.stop()) {
        cartDriftTimer_.cancel();
    }
}

void GroceryScene::armDrift(double ms)
{
    // Never a second chain: one that is waiting would run on untracked.
    cartDriftTimer_.cancel();
    cartDriftTimer_ = engine().timers().after(ms, [this] { boostCartsRandomly(); });
}

void GroceryScene::driveFrame(double time)
{
    const DriveMachine::Frame f = drive_.frame(time);
    // Done before the early return, so that the temp groups follow carts that are dragged or
    // gliding while the aisle stands.
    girlCart_.temp->x = girlCart_.fig.group->x;
    boyCart_.temp->x = boyCart_.fig.group->x;
    if (f.step <= 0) {
        return;
    }
    // Both take the same step, and the speeds registered in buildAisle make the front shelves
    // outrun the back.
    layers_.scroll(f.step);
    frontPanels_.scroll(f.step);
}

}  // namespace tam::levels::grocery
