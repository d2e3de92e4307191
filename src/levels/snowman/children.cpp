// Mip and Tavo: set down anywhere on the snow, a child drops to the ground
// line, takes its place in depth beside the other child and the snowman,
// steps out from behind the snowman and hops. Dragged over the resting
// sledge it shows itself seated. A winter hat dropped on its child's head
// docks there for good; Tavo's brings in the sledge.

#include "levels/snowman/snowman_scene.hpp"

namespace tam::levels::snowman {

using engine::TouchPhase;

namespace {

// The fall and the hop share a slot because one follows the other. The head's rocking and the step
// aside have their own, so they can run during the hop. The hat is a separate object and can use 1
// again.
constexpr int dropSlot = 1;
constexpr int headSlot = 2;
constexpr int stepAsideSlot = 3;
constexpr int hatGlideSlot = 1;

// The child's two figures and where its parts sit.
struct KidLayout {
    // The name is also the key of the child's body shapes in kidBody, so it must match an entry in
    // snowmanShapes.
    const char* name = "";
    const char* seatedFile = "";
    float seatedW = 0;
    float seatedH = 0;
    engine::Vec2 standingHead;
    float standingHeadScale = 1;
    // This places the whole seated figure within the child's group; the seated head and hat are
    // then placed within that figure.
    engine::Vec2 seatedAt;
    engine::Vec2 seatedHead;
    float seatedHeadScale = 1;
    engine::Vec2 seatedHat;
    float seatedHatScale = 1;
    float startX = 0;
    engine::Vec2 hatDock;  // in the standing head's coordinates
};

// The layouts are static, so the returned reference stays valid after the call. Any kind other
// than boy gets the girl's layout.
const KidLayout& layoutOf(Kid kid)
{
    static const KidLayout boy{.name = "boy",
                               .seatedFile = "snow_boy_seating.png",
                               .seatedW = 207,
                               .seatedH = 310,
                               .standingHead = {0, -20.5F},
                               .standingHeadScale = 0.9F,
                               .seatedAt = {30, -14},
                               .seatedHead = {-32, -32},
                               .seatedHeadScale = 1.05F,
                               .seatedHat = {-35, -110},
                               .seatedHatScale = 1,
                               .startX = 300,
                               .hatDock = {-2, -123.5F}};
    static const KidLayout girl{.name = "girl",
                                .seatedFile = "snow_girl_seating.png",
                                .seatedW = 236,
                                .seatedH = 310,
                                .standingHead = {0, 16.5F},
                                .standingHeadScale = 0.91F,
                                .seatedAt = {14, -24},
                                .seatedHead = {-15, 7},
                                .seatedHeadScale = 1.13F,
                                .seatedHat = {-12, -100},
                                .seatedHatScale = 0.9F,
                                .startX = 200,
                                .hatDock = {2, -165.5F}};
    return kid == Kid::boy ? boy : girl;
}

// The figures are switched by alpha, not by isVisible, so this test agrees with showSeated.
bool isShown(const engine::Object& obj)
{
    return obj.alpha > 0;
}

}  // namespace

void SnowmanScene::buildKids()
{
    buildKid(boy_);
    buildKid(girl_);
    // The hats after the children: each hat's region moves with its child.
    buildKidHat(boy_);
    buildKidHat(girl_);
}

void SnowmanScene::buildKid(KidPiece& kid)
{
    const toolkit::Metrics& m = metrics();
    const KidLayout& l = layoutOf(kid.kind);
    const bool boy = kid.kind == Kid::boy;
    kid.group = engine().newGroup();

    // Both figures live in one group, which is what gets dragged and sorted and carries the body.
    // kid.head is the standing figure's head: kidHop rocks it and dockHat puts the hat in it.
    kid.standing = engine().newGroup();
    kid.standing->insert(boy ? figures_.boyBody() : figures_.girlBody());
    kid.head = engine().newGroup();
    kid.head->insert((boy ? common().boyHeadLarge() : common().girlHeadLarge()).group);
    kid.head->setScale(l.standingHeadScale);
    kid.head->setPosition(l.standingHead.x, l.standingHead.y);
    kid.standing->insert(kid.head);
    kid.group->insert(kid.standing);

    kid.seated = engine().newGroup();
    kid.seated->insert(figures_.image(l.seatedFile, l.seatedW, l.seatedH));
    auto head = (boy ? common().boyHead() : common().girlHead()).group;
    head->setScale(l.seatedHeadScale);
    head->setPosition(l.seatedHead.x, l.seatedHead.y);
    kid.seated->insert(head);
    // This hat belongs to the seated figure and is not kid.hat, so the child is seen wearing one
    // on the sledge even before its own hat has been docked.
    auto hat = figures_.kidHat(kid.kind);
    hat->setScale(l.seatedHatScale);
    hat->setPosition(l.seatedHat.x, l.seatedHat.y);
    kid.seated->insert(hat);
    kid.seated->setPosition(l.seatedAt.x, l.seatedAt.y);
    kid.seated->alpha = 0;
    kid.group->insert(kid.seated);

    kid.group->setPosition(l.startX, m.topEdge + kid.group->height() / 2 + 5);
    common().createTransitions(*kid.group);
    kidBody(kid, defaultFilter);
    // The order of the two regions sets the drop results: onKidTouch reads 1 as the sledge and
    // anything higher as the ground. Swapping these lines would swap the two outcomes.
    levelRegion(*kid.group, RegionKey::sledge);
    levelRegion(*kid.group, RegionKey::groundKids);
    common().initObject(*kid.group, l.name);
    if (boy) {
        fields(*kid.group).circleOffX = -20;
    }
}

void SnowmanScene::kidBody(KidPiece& kid, engine::CollisionFilter filter)
{
    engine::Group& g = *kid.group;
    // A rebuilt body keeps the active state of the one it replaces, so changing the filter does
    // not wake a body that was switched off. On the first call there is no body yet, and the new
    // one starts active.
    const bool wasActive = g.body() == nullptr || g.body()->isActive();
    const ShapeSet shapes = physicsData(snowmanShapes(), filter);
    rebuildBody(
        engine().physics(), g,
        aboutOrigin(g,
                    {.fixtures = shapes.get(layoutOf(kid.kind).name), .isFixedRotation = true, .isActive = wasActive}));
}

void SnowmanScene::buildKidHat(KidPiece& kid)
{
    const toolkit::Metrics& m = metrics();
    kid.hat = figures_.kidHat(kid.kind);
    kid.hat->setPosition(250, m.topEdge + kid.hat->height() / 2 + 5);
    addBodyAt(*kid.hat, {.fixtures = {{.shape = engine::ObjectRect{},
                                       .density = 0.1F,
                                       .friction = 0.5F,
                                       .bounce = 0.1F,
                                       .filter = defaultFilter}},
                         .isFixedRotation = true});
    // Over its own child's head, wherever the child stands.
    fields(*kid.hat).valRegs =
        toolkit::addValidRegion({}, -90, -220, 90, -10, engine::Handle<engine::Group>(kid.group));
    common().initObject(*kid.hat, kid.kind == Kid::boy ? "hatBoy" : "hatGirl");
}

// --- dragging a child -----------------------------------------------------

bool SnowmanScene::onKidTouch(KidPiece& kid, const engine::TouchEvent& e)
{
    engine::Group& g = *kid.group;
    // Repeating a number in the list raises its chance: the main sound fills three of the six
    // places and each laugh one.
    const int result = dragPiece(
        e, {.onEnded = [this, &g](int r) {
            // The drop sound: in the sledge the ride's cheer, elsewhere the step, or
            // now and then a laugh.
            fields(g).sounds->currSound =
                common().randChoose(r == 1 ? std::vector<int>{1, 1, 1, 3, 4, 5} : std::vector<int>{2, 2, 2, 3, 4, 5});
        }});
    if (e.phase == TouchPhase::began) {
        // Lifting a child frees the sledge at once, so the other child's check for a taken sledge
        // no longer counts this one.
        kid.isOnSledge = false;
    } else if (e.phase == TouchPhase::moved) {
        updateKidFigure(kid);
    }
    if (!released(e)) {
        return true;
    }
    // The release can come at a place that no move event reported, so the figure is matched to the
    // final position as well.
    updateKidFigure(kid);
    // A drop that no region took leaves the child on its feet and does not advance the level.
    if (result < 1) {
        showSeated(kid, false);
        return true;
    }
    // A drop on the sledge starts a ride if the sledge is resting and enabled and the other child
    // is not on it. If any of these fails, the same drop is treated as one on the ground.
    if (result == 1 && sledge_.isIdle && sledge_.isEnabled && !otherKid(kid).isOnSledge) {
        startRide(kid);
        return true;
    }
    // The name is set by hand because a sledge drop that could not start a ride also ends up here.
    fields(g).valPosName = "ground";
    showSeated(kid, false);
    kidOnGround(kid);
    return true;
}

void SnowmanScene::updateKidFigure(KidPiece& kid)
{
    const engine::Group& g = *kid.group;
    // The test uses the group's origin: (250, 200) counts as over the sledge, (270, 200) does not.
    const bool overSledge = g.x <= 265 && g.y <= 206;
    // Sitting down needs a resting, enabled sledge, but standing up needs nothing more than
    // leaving the area. A child already shown seated therefore stays so over the sledge even if
    // the sledge's state changes.
    if (!isShown(*kid.seated) && overSledge && sledge_.isIdle && sledge_.isEnabled) {
        showSeated(kid, true);
    } else if (isShown(*kid.seated) && !overSledge) {
        showSeated(kid, false);
    }
}

void SnowmanScene::showSeated(KidPiece& kid, bool seated)
{
    // The two alphas are set together so that exactly one figure shows; setting one alone would
    // show both or neither.
    kid.seated->alpha = seated ? 1 : 0;
    kid.standing->alpha = seated ? 0 : 1;
}

void SnowmanScene::kidOnGround(KidPiece& kid)
{
    engine::Group& g = *kid.group;
    advanceStep();
    // A child let go above its ground line falls to it, and one let go lower stays there, nearer
    // the viewer. With minY at 300, a drop at 200 ends at 300 and a drop at 320 stays at 320.
    const float targetY = std::max(g.y, kid.minY);
    // The lower limit of 10 keeps a real duration when there is no distance to fall, so the
    // landing steps still follow from the same move.
    const double dur = std::max(common().setDuration(0, g.y, 0, targetY, 25), 10.0);
    // The depth is set for the landing place before the fall begins, so the child does not pass in
    // front of or behind the wrong figure on its way down.
    sortKid(kid, targetY);
    common().moveXY({.obj = g,
                     .dur = dur,
                     .transIndex = dropSlot,
                     .func =
                         [this, &kid] {
                             engine::Group& child = *kid.group;
                             // The order is worked out again on landing, since the other figures
                             // may have moved during the fall.
                             sortKid(kid, child.y);
                             // A child that sorts behind the snowman moves sideways until enough
                             // of it shows beside the ball. The hop starts straight away and does
                             // not wait for this step.
                             if (common().checkOrderPos(&view(), &child, snowman_.get()) == 0) {
                                 common().moveXYVisible(child, balls_[0].image, toolkit::Axis::xAxis, 0.8, 10,
                                                        stepAsideSlot);
                             }
                             kidHop(kid);
                         },
                     .y = targetY});
}

void SnowmanScene::sortKid(KidPiece& kid, float atY)
{
    engine::Group& g = *kid.group;
    const float y = g.y;
    // The reordering reads the child's own y, so the wanted height is lent to it for the call and
    // then put back. Nothing is drawn in between, so no jump is seen.
    g.y = atY;
    common().reorderGroupMulti(&view(), &g, depthList_, ground_.get(), toolkit::Place::aft, "ground");
    g.y = y;
}

void SnowmanScene::kidHop(KidPiece& kid)
{
    engine::Group& g = *kid.group;
    // The head's slot is kept two levels up, past the standing figure, on the child's group, where
    // buildKid created the transitions.
    common().rotateLoop({.obj = kid.head, .v1 = -4, .v2 = 4, .spd = 1.3, .transIndex = headSlot, .parentLvl = 2});
    // The hop is measured from the current y, so it must start after the landing: called during
    // the fall, it would bounce in mid-air. It rises 10 and comes back to the same height.
    common().moveYLoop({.obj = g, .v1 = g.y - 10, .v2 = g.y, .dur = 150, .transIndex = dropSlot, .times = 4});
}

// --- winter hats ------------------------------------------------------------

bool SnowmanScene::onKidHatTouch(KidPiece& kid, const engine::TouchEvent& e)
{
    const int result = dragPiece(e);
    // The hat has one region, so 1 means its own child's head; any other result leaves the hat
    // free to be dragged again.
    if (released(e) && result == 1) {
        dockHat(kid);
    }
    return true;
}

void SnowmanScene::dockHat(KidPiece& kid)
{
    engine::Image& hat = *kid.hat;
    // The touch and the body go before the hat changes parents. A docked hat can no longer be
    // picked up, and no physics body competes with the glide or with the moving head.
    common().removeTouchListener(&hat);
    engine().physics().removeBody(hat);
    common().reorderGroup(kid.head.get(), &hat);
    // The hat now takes on the head's scale as well, and the factor makes up for it: 0.9 * 1.1 =
    // 0.99 for the boy and 0.91 * 1.1 = 1.001 for the girl.
    hat.setScale(hat.xScale * 1.1F, hat.yScale * 1.1F);
    const engine::Vec2 dock = layoutOf(kid.kind).hatDock;
    // The target is in the head's coordinates, so the hat lands in the right place even while the
    // head rocks, and moves with it afterwards.
    common().moveXY({.obj = hat,
                     .spd = 30,
                     .ease = engine::Ease::inQuad,
                     .transIndex = hatGlideSlot,
                     .func =
                         [this, &kid] {
                             // The boy's hat just advances the level; the girl's goes on to bring
                             // in the sledge.
                             if (kid.kind == Kid::boy) {
                                 advanceStep();
                                 return;
                             }
                             // The sledge comes in at the ground's depth.
                             const std::ptrdiff_t at = view().indexOf(*ground_);
                             // This counts the children lying above the ground: with ten children
                             // and the ground at index 3, it is 10 - 4 = 6. It is worked out when
                             // the glide ends, because dragging and sorting change the order until
                             // then.
                             const auto n = static_cast<int>(view().numChildren()) - static_cast<int>(at + 1);
                             common().activateNextObject(
                                 &view(), liveOrder(),
                                 {.stepDelay = stepDelay,
                                  .callType = toolkit::CallType::custom,
                                  .mDropIndexFromEnd = n,
                                  .extraGroupForPrevObj = engine::Handle<engine::Group>(snowman_),
                                  .func = [this] { activateSledge(); }});
                         },
                     .x = dock.x,
                     .y = dock.y});
}

}  // namespace tam::levels::snowman
