// The cloud, the first piece of all, which drifts across the sky once it is
// placed, and the deer, which stands behind the hill's edge with a swaying
// head.

#include "levels/frame/touch_rects.hpp"
#include "levels/snowman/snowman_scene.hpp"

namespace tam::levels::snowman {

namespace {

// The turn and the rise start together on release, so each has its own slot number. The drift
// takes slot 3 when it follows a rise and the unused rise slot when it doesn't.
constexpr int turnSlot = 1;
constexpr int riseSlot = 2;
constexpr int headTransIndex = 2;

}  // namespace

void SnowmanScene::buildCloudAndDeer()
{
    const toolkit::Metrics& m = metrics();
    cloud_ = figures_.sharedImage("beach_cloud2.png", 134, 80);
    cloud_->setPosition(250, m.topEdge + 80);
    // The shape is an ObjectRect and not a polygon, so aboutOrigin passes it on unshifted.
    addBodyAt(
        *cloud_,
        {.fixtures =
             {{.shape = engine::ObjectRect{}, .density = 1, .friction = 1, .bounce = 0.3F, .filter = defaultFilter}},
         .linearDamping = 1,
         .angularDamping = 0.1F});
    levelRegion(*cloud_, RegionKey::sky);
    common().initObject(*cloud_, "cloud");

    Deer d = figures_.deer();
    // The head is kept apart from its group because settleDeer sways it alone.
    deer_ = d.group;
    deerHead_ = d.head;
    auto& f = fields(*deer_);
    f.includeRects = touchRects(engine(), *deer_, deerRects);
    deer_->setPosition(m.fullW - deer_->width() / 2 - 250, m.topEdge + deer_->height() / 2 + 10);
    const toolkit::RectPolygon outline = toolkit::Common::rectContentBounds(*deer_, {80, -50, 100, -2});
    // This body goes straight to the engine and not through addBodyAt, so its outline is not
    // shifted about an origin.
    engine().physics().addBody(
        *deer_, {.fixtures = {standardFixture(engine::Polygon{{outline.begin(), outline.end()}}, defaultFilter)},
                 .isFixedRotation = true,
                 .linearDamping = 1,
                 .angularDamping = 0.1F});
    levelRegion(*deer_, RegionKey::ground);
    common().initObject(*deer_, "deer");
    f.circleOffX = 58;
    f.circleOffY = 18;
}

bool SnowmanScene::onCloudTouch(const engine::TouchEvent& e)
{
    engine::Image& c = *cloud_;
    const int result = dragPiece(e);
    // Only a release for which dragPiece gives 1 goes on to place the cloud, yet the handler
    // returns true either way, unlike onDeerTouch, which can return false.
    if (!released(e) || result != 1) {
        return true;
    }
    common().reorderGroup(&view(), &c, sky_.get(), toolkit::Place::aft);
    advanceStep();
    turnUpright(common(), c, {.slot = turnSlot, .speed = 18, .ease = engine::Ease::linear}, {});
    // y grows downward, so a value above a third of the full height means the cloud was dropped
    // low.
    if (c.y > metrics().fullH / 3) {
        // Low in the sky it first rises to one of four heights.
        const int k = engine().random().between(1, 4);
        // With a height of 80 the four values of k give y 70, 90, 110 and 130.
        const float y = c.height() / 2 + static_cast<float>(k) * c.height() / 4 + 10;
        // The drift starts from the rise's callback, so the two do not move the cloud at the same
        // time.
        common().moveXY({.obj = c,
                         .spd = 10,
                         .ease = engine::Ease::inQuad,
                         .transIndex = riseSlot,
                         .func = [this] { driftCloud(3); },
                         .y = y});
    } else {
        driftCloud(riseSlot);
    }
    return true;
}

// Both ways of placing the cloud end here, and the slot is the only difference between them. The
// two y bounds follow the cloud's height: at 80 they are 50 and 90.
void SnowmanScene::driftCloud(int slot)
{
    const float h = cloud_->height();
    common().moveXAndReappearLoop({.obj = cloud_,
                                   .transIndex = slot,
                                   .dir = toolkit::Dir::incr,
                                   .spd1 = 2,
                                   .x1 = 50,
                                   .x2 = 200,
                                   .y1 = h / 2 + 10,
                                   .y2 = h + 10});
}

bool SnowmanScene::onDeerTouch(const engine::TouchEvent& e)
{
    engine::Group& d = *deer_;
    const int result = dragPiece(e);
    if (!taken(e, result)) {
        return false;
    }
    if (released(e) && result == 1) {
        // The listener comes off before the glide and settleDeer puts it back at the end, so the
        // deer can't be dragged away while it is still moving to its place.
        common().removeTouchListener(&d, true);
        glide(d, 385, 262, 25, [this] { settleDeer(); });
    }
    return true;
}

void SnowmanScene::settleDeer()
{
    // Runs once the glide is over. The step advances here and not on release, so the next piece
    // waits for the deer to arrive, whereas the cloud advances the step before its own motion
    // starts.
    engine::Group& d = *deer_;
    // Behind the hill's front edge, and behind the sledge once it has come.
    engine::Object* ref = sledge_.activated ? static_cast<engine::Object*>(sledge_.image.get()) : ground_.get();
    common().reorderGroup(&view(), &d, ref, toolkit::Place::bef);
    common().addTouchListener(&d);
    common().rotateLoop(
        {.obj = deerHead_, .v1 = -7, .v2 = 7, .spd = 1.2, .transIndex = headTransIndex, .parentLvl = 1});
    advanceStep();
}

}  // namespace tam::levels::snowman
