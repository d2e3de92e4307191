// The five passengers: Tavo and Mip, the dog, the cow and the horse. Each
// takes a free wagon seat or stands on the grass; seated ones ride and bump
// with their wagon, standing ones hop, drift away with the ground during a
// ride and come back from the right. Placing both children brings in the
// traffic light.

#include "levels/frame/bodies.hpp"
#include "levels/frame/screen_fit.hpp"
#include "levels/frame/touch_rects.hpp"
#include "levels/train/train_scene.hpp"

namespace tam::levels::train {

using engine::TouchPhase;
using toolkit::DropResult;

namespace {

// Gliding to a seat, gliding down to the grass and stepping into view share this slot, so that a
// new move replaces the one before it. The slots from slotsOf start at 2 and never clash with it.
constexpr int moveSlot = 1;
constexpr double walkInSpeed = 12;  // a stander stepping into view after a ride
// The number dragPiece gives for a drop on the grass. The grass is added after one region per
// wagon, so this must stay wagonCount + 1.
constexpr int grassRegion = 4;
constexpr float deadBox = -300;

// fixX and fixY are the offset from the wagon's origin to the seated passenger's. x1 to y2 bound
// the drop region handed over with the wagon's group, and grassTop is the upper edge of the grass
// region. With smallSeat, a wagon at (500, 340) seats its passenger at (582, 305).
struct Seat {
    float fixX, fixY, x1, x2, y1, y2, scale, grassTop;
};
constexpr Seat smallSeat{82, -35, 22, 145, -160, 50, 1, 400};
constexpr Seat cowSeat{177, -135, 105, 250, -280, -60, 0.9F, 270};
constexpr Seat horseSeat{75, -168, 40, 165, -280, -100, 0.9F, 240};

// Within one passenger the slots must differ, because its head turn, head nod, tail and bump can
// run together. The children take the default case: they have no tail or nod loop, and no scale
// slot since they keep full size on a seat.
constexpr RiderSlots slotsOf(Rider r)
{
    switch (r) {
    case Rider::dog:
        return {.bump = 5, .headRot = 2, .headMove = 3, .tail = 4};
    case Rider::cow:
        return {.bump = 7, .headRot = 2, .headMove = 3, .tail = 4, .scale = 8};
    case Rider::horse:
        return {.bump = 5, .headRot = 2, .headMove = 3, .tail = 4, .scale = 6};
    default:
        return {.bump = 2, .headRot = 3};
    }
}

// These names register the passengers and are compared with the order table in isHead, so a
// changed spelling must be changed there too.
const char* nameOf(Rider r)
{
    switch (r) {
    case Rider::girl:
        return "girl";
    case Rider::boy:
        return "boy";
    case Rider::dog:
        return "dog";
    case Rider::cow:
        return "cow";
    case Rider::horse:
        return "horse";
    }
    return "";
}

// The two that shrink to 0.9 on a wagon and therefore need their scale slot.
bool big(const Passenger& p)
{
    return p.kind == Rider::cow || p.kind == Rider::horse;
}

}  // namespace

void TrainScene::buildPassengers()
{
    const toolkit::Metrics& m = common().metrics;
    auto body = [&](engine::Group& g, toolkit::RectInset inset, float angularDamping) {
        // The outline is measured from the group's bounds at this moment, so the parts must
        // already be in place.
        const auto box = toolkit::Common::rectContentBounds(g, inset);
        const engine::FixtureParams shape = standardFixture(engine::Polygon{{box.begin(), box.end()}}, defaultFilter);
        engine().physics().addBody(
            g, {.fixtures = {shape}, .isFixedRotation = true, .linearDamping = 1, .angularDamping = angularDamping});
    };
    auto kid = [&](Passenger& p, toolkit::StandingFigure fig, float up, float x, float dy) {
        // Raising the parts leaves the group's origin lower on the figure. It has to happen before
        // the body is measured below.
        for (const auto& part : fig.group->children()) {
            part->y -= up;
        }
        p.group = fig.group;
        p.head = fig.head.group ? engine::Handle<engine::Object>(fig.head.group) : engine::Handle<engine::Object>{};
        p.group->setPosition(x, m.topEdge + p.group->height() + dy);
        body(*p.group, {.dxMin = 40, .dxMax = -40}, 0);
    };

    Passenger& girl = rider(Rider::girl);
    kid(girl, common().girlStand(), 130, 180, 20);
    // The line she stands on: stand() lowers her to it from above but leaves her where she is if
    // dropped further down.
    girl.minY = 415;
    Passenger& boy = rider(Rider::boy);
    kid(boy, common().boyStand(), 127, 350, 2);
    boy.minY = 400;

    Passenger& dog = rider(Rider::dog);
    Dog d = figures_.dog();
    dog.group = d.group;
    dog.head = handleOf(d.head);
    dog.tail = handleOf(d.tail);
    dog.headY = d.headY;
    dog.group->setPosition(200, m.topEdge + 120);
    body(*dog.group, {}, 0);
    fields(*dog.group).excludeRects =
        touchRects(engine(), *dog.group, {{40, -116.5F, 100, 52}, {79.5F, -27.5F, 35, 38}, {-78, -30, 32, 45}});
    dog.minY = 425;

    Passenger& cow = rider(Rider::cow);
    Cow c = figures_.cow();
    cow.group = c.group;
    cow.head = handleOf(c.head.group);
    cow.tail = handleOf(c.tail);
    cow.headY = c.headY;
    cow.group->setPosition(320, m.topEdge + 110);
    body(*cow.group, {}, 0.1F);
    fields(*cow.group).includeRects =
        touchRects(engine(), *cow.group, {{-95, -8, 220, 155}, {-164, 92, 62, 45}, {-61, 92, 53, 45}});
    cow.minY = 305;

    Passenger& horse = rider(Rider::horse);
    Horse h = figures_.horse();
    horse.group = h.group;
    horse.head = handleOf(h.head);
    horse.tail = handleOf(h.tail);
    horse.headY = h.headY;
    horse.group->setPosition(205, m.topEdge + 180);
    body(*horse.group, {.dyMax = -5}, 0.1F);
    fields(*horse.group).includeRects =
        touchRects(engine(), *horse.group,
                   {{-100, -80, 110, 160}, {10, 5, 190, 110}, {-37.5F, 107.5F, 75, 95}, {55, 107.5F, 50, 95}});
    horse.minY = 253;

    for (std::size_t i = 0; i < riderCount; ++i) {
        Passenger& p = riders_.at(i);
        // riders_ is in the order of the Rider values. The kind has to be set first, since the
        // seat, the slots and the name below all depend on it.
        p.kind = static_cast<Rider>(i);
        const Seat& s = p.kind == Rider::cow ? cowSeat : (p.kind == Rider::horse ? horseSeat : smallSeat);
        p.fixXinVagon = s.fixX;
        p.fixYinVagon = s.fixY;
        p.seatX1 = s.x1;
        p.seatX2 = s.x2;
        p.seatY1 = s.y1;
        p.seatY2 = s.y2;
        p.scaleOnTrain = s.scale;
        p.grassTop = s.grassTop;
        p.slots = slotsOf(p.kind);
        std::vector<toolkit::ValidRegion> regions;
        for (std::size_t w = 0; w < wagonCount; ++w) {
            // Regions without area hold the places of the wagons, so that region n belongs to
            // wagon n from the start. updateSeatRegion later opens and closes them in place.
            regions = toolkit::addValidRegion(std::move(regions), deadBox, deadBox, deadBox, deadBox);
        }
        fields(*p.group).valRegs =
            toolkit::addValidRegion(std::move(regions), m.leftEdge, p.grassTop, m.rightEdge, 570);
        common().createTransitions(*p.group);
        common().initObject(*p.group, nameOf(p.kind));
    }
}

void TrainScene::updateSeatRegion(Passenger& p, const Wagon& w)
{
    // A seat is open when the wagon has been placed and nobody else sits there. The passenger
    // itself doesn't count, so its own wagon stays open to it.
    bool free = placed(w.fig.group.get());
    for (const Passenger& other : riders_) {
        if (&other != &p && other.vagon == &w) {
            free = false;
        }
    }
    toolkit::ValidRegion& region = fields(*p.group).valRegs->at(static_cast<std::size_t>(w.num - 1));
    if (free) {
        region = {.x1 = p.seatX1,
                  .y1 = p.seatY1,
                  .x2 = p.seatX2,
                  .y2 = p.seatY2,
                  .groupToInsert = engine::Handle<engine::Group>(w.fig.group)};
    } else {
        region = {.x1 = deadBox, .y1 = deadBox, .x2 = deadBox, .y2 = deadBox};
    }
}

// Call this after changing a passenger's vagon, since the answer is worked out from that field.
// The passenger that moved can be left out because it never blocks its own seat.
void TrainScene::updateSeatRegions(const Wagon& w, const Passenger* except)
{
    for (Passenger& p : riders_) {
        if (&p != except) {
            updateSeatRegion(p, w);
        }
    }
}

bool TrainScene::onPassengerTouch(Passenger& p, const engine::TouchEvent& e)
{
    if (p.vagon != nullptr && fields(*p.vagon->fig.group).isFocus) {
        return true;  // it rides along with its wagon
    }
    toolkit::DragOptions options;
    if (p.kind == Rider::girl || p.kind == Rider::boy) {
        // The step or a voice on the grass, the blop or a voice on a seat.
        options.onEnded = [this, &p](int r) {
            // Repeats act as weights: the step fills four of the seven entries, and three voices
            // have one each.
            const std::vector<int> grass{1, 1, 1, 1, 3, 4, 5};
            const std::vector<int> seat{2, 2, 2, 2, 3, 4, 5};
            fields(*p.group).sounds->currSound = common().randChoose(r == grassRegion ? grass : seat);
        };
    }
    const int r = dragPiece(e, options);
    if (!taken(e, r)) {
        return false;
    }
    if (e.phase == TouchPhase::began) {
        if (Wagon* w = p.vagon) {
            // Cleared before the refresh, or the others would still find the wagon taken.
            p.vagon = nullptr;
            updateSeatRegions(*w, &p);
        }
        p.inPlace = false;
        passengerBump(p, false);
        // Picked up from a wagon at 0.9, the animal grows back to full size in the hand.
        if (big(p)) {
            common().storeTrans(*p.group, p.slots.scale,
                                engine().tweens().to(*p.group, {.xScale = 1, .yScale = 1, .time = 150}));
        }
        return true;
    }
    // Until the finger lifts and the drop is decided, the piece is still being dragged and must
    // not be placed.
    if (!released(e) || r == DropResult::undecided) {
        return true;
    }
    // Results 1 to wagonCount name a wagon; any other decided result puts the passenger on the
    // grass.
    if (r >= 1 && r <= static_cast<int>(wagonCount)) {
        seat(p, wagon(r));
    } else {
        stand(p);
    }
    afterPlacement(p);
    return true;
}

void TrainScene::seat(Passenger& p, Wagon& w)
{
    // Set at once, before the glide ends, so that no other passenger can be dropped on the same
    // seat meanwhile.
    p.vagon = &w;
    updateSeatRegions(w, &p);
    engine::Group& g = *p.group;
    common().reorderGroup(&view(), &g, w.fig.group.get());
    if (big(p)) {
        // The growth begun on pick-up may still be running and would fight the glide below over
        // the scale.
        common().cancelTrans(&g, p.slots.scale);
    }
    common().cancelTrans(&g, moveSlot);
    const float x = w.fig.group->x + p.fixXinVagon;
    const float y = w.fig.group->y + p.fixYinVagon;
    engine::TweenParams tp{.x = x,
                           .y = y,
                           .xScale = p.scaleOnTrain,
                           .yScale = p.scaleOnTrain,
                           .time = common().setDuration(g.x, g.y, x, y, 22),
                           .ease = engine::Ease::inQuad};
    // inPlace waits for the end of the glide, because the bump also writes y. If the train is
    // already bumping, the passenger joins in here.
    tp.onComplete = [this, &p](engine::Object& /*obj*/) {
        p.inPlace = true;
        passengerBump(p, true);
    };
    common().storeTrans(g, moveSlot, engine().tweens().to(g, tp));
}

void TrainScene::stand(Passenger& p)
{
    engine::Group& g = *p.group;
    toolkit::SceneObject& f = fields(g);
    f.corrPos = true;
    f.beenPlacedOnce = true;
    if (engine::Body* b = g.body()) {
        // With the body inactive, physics no longer moves the passenger, and the tweens alone set
        // its position.
        b->setActive(false);
    }
    p.inPlace = true;
    // On or below its line, it stays at the height where it was dropped.
    if (g.y >= p.minY) {
        sortStandingPassenger(p);
        hopOnGrass(p);
        return;
    }
    // Sorted where it will stand, then glides down to its line.
    const float y = g.y;
    // The sort has to see the final height, so y is changed just for that call. A girl dropped at
    // y = 405 is sorted as if at 415, put back to 405 and then lowered by 10.
    g.y = p.minY;
    sortStandingPassenger(p);
    g.y = y;
    common().cancelTrans(&g, moveSlot);
    engine::TweenParams tp{
        .y = p.minY, .time = common().setDuration(0, g.y, 0, p.minY, 26), .ease = engine::Ease::inQuad};
    // Sorted again because others may have moved during the glide. The hop comes last, since it
    // takes the current y as its resting height.
    tp.onComplete = [this, &p](engine::Object& /*obj*/) {
        sortStandingPassenger(p);
        hopOnGrass(p);
    };
    common().storeTrans(g, moveSlot, engine().tweens().to(g, tp));
}

void TrainScene::afterPlacement(Passenger& p)
{
    startIdleAnimation(p);
    Passenger& girl = rider(Rider::girl);
    Passenger& boy = rider(Rider::boy);
    const bool kidsPlaced = placed(girl.group.get()) && placed(boy.group.get());
    const bool isKid = p.kind == Rider::girl || p.kind == Rider::boy;
    // A pole with alpha 0 has not been shown yet, so the second child's placement brings it in.
    // Before that, placing one child while the other is still hidden advances the level.
    if (light_.group->alpha == 0 && kidsPlaced) {
        showPole(true);
        if (autoAdvance_) {
            advance();
        }
    } else if (autoAdvance_ && isKid && !(p.kind == Rider::girl ? boy : girl).group->isVisible) {
        advance();
    } else if (p.kind == Rider::dog && isHead(Rider::dog)) {
        drive_.helpGlow(true);
    }
}

// Undoes a placement: the passenger belongs to no wagon, is no longer in place and is handed back
// to physics.
void TrainScene::throwOff(Passenger& p)
{
    engine::Group& g = *p.group;
    // y grows downwards, so this is a ceiling: a passenger at 120 drops to 200, one at 300 stays.
    g.y = std::max(g.y, 200.0F);
    p.vagon = nullptr;
    p.inPlace = false;
    fields(g).corrPos = false;
    if (engine::Body* b = g.body()) {
        b->setActive(true);
    }
    // A seat glide left running would carry the passenger back to the wagon and mark it in place.
    common().cancelAllTrans(&g);
    toDragAnchor(g);
}

void TrainScene::passengerBump(Passenger& p, bool on)
{
    if (!on) {
        common().cancelTrans(p.group.get(), p.slots.bump);
        return;
    }
    // Bumping needs a passenger settled on a wagon that is itself settled, while the drive is
    // bumping. Callers can therefore ask at any time, and a request made too early does nothing.
    if (!p.inPlace || p.vagon == nullptr || !p.vagon->inPlace || !drive_.machine().bumping()) {
        return;
    }
    // Taken from the wagon instead of the passenger's present y, so restarts don't shift the seat.
    // A wagon at 340 with fixY -35 gives a loop between 305 and 303.
    const double y = p.vagon->fig.group->y + p.fixYinVagon;
    common().moveYLoop({.obj = p.group, .v1 = y, .v2 = y - 2, .spd = 3, .transIndex = p.slots.bump});
}

bool TrainScene::standing(const Passenger& p)
{
    return p.vagon == nullptr && placed(p.group.get());
}

bool TrainScene::isHead(Rider r) const
{
    // An empty order table has no head, and the check must come before front().
    return !orderTable().empty() && orderTable().front() == nameOf(r);
}

void TrainScene::sortStandingPassenger(Passenger& p)
{
    toolkit::ObjectList others;
    for (const Rider r : {Rider::boy, Rider::girl, Rider::dog, Rider::cow, Rider::horse}) {
        Passenger& o = rider(r);
        if (&o != &p && standing(o)) {
            others.emplace_back(std::shared_ptr<engine::Object>(o.group));
        }
    }
    // With nobody else standing, the front grass serves as the reference for the drawing order.
    if (others.empty()) {
        common().reorderGroup(&view(), p.group.get(), frontGrass_.get());
    } else {
        common().reorderGroupMulti(&view(), p.group.get(), others);
    }
}

void TrainScene::hopOnGrass(Passenger& p)
{
    // The current y becomes the ground of the hop, so no glide may be running: from 415 it moves
    // between 402 and 415. It uses the bump slot, so picking the passenger up ends the hop.
    const double y = p.group->y;
    common().moveYLoop({.obj = p.group, .v1 = y - 13, .v2 = y, .dur = 170, .transIndex = p.slots.bump, .times = 8});
}

// A ride may stop with a child or an animal on the grass cut by the side of
// the screen: it steps on until it shows whole. One wholly beyond the side
// stays away until a ride brings it round again.
void TrainScene::bringStandersIntoView()
{
    const toolkit::Metrics& m = common().metrics;
    for (Passenger& p : riders_) {
        engine::Group* g = p.group.get();
        if (g == nullptr || !standing(p) || fields(*g).isFocus) {
            continue;
        }
        const engine::Bounds b = g->contentBounds();
        const float dx = intoViewX(b, m);
        // Zero means already whole in view. With the left edge at 0, a figure spanning -30 to 60
        // steps in, while one spanning -90 to -5 is left for the next ride.
        if (dx == 0 || b.xMax <= m.leftEdge || b.xMin >= m.rightEdge) {
            continue;
        }
        common().cancelTrans(g, moveSlot);
        engine::TweenParams tp{.x = g->x + dx, .time = common().setDuration(g->x, 0, g->x + dx, 0, walkInSpeed)};
        common().storeTrans(*g, moveSlot, engine().tweens().to(*g, tp));
    }
}

void TrainScene::startIdleAnimation(Passenger& p)
{
    struct Loop {
        engine::Handle<engine::Object> part;
        bool rotate;
        double v1, v2, spd;
        int slot;
    };
    std::vector<Loop> loops;
    // Based on the built height rather than the head's present one, so starting the loops again on
    // each placement doesn't make the head creep.
    const double y0 = p.headY;
    const RiderSlots& sl = p.slots;
    switch (p.kind) {
    case Rider::girl:
    case Rider::boy:
        loops = {{p.head, true, -6, 6, 1.8, sl.headRot}};
        break;
    case Rider::dog:
        loops = {{p.head, true, -6, 6, 1.3, sl.headRot},
                 {p.head, false, y0 - 3, y0 + 3, 1.3, sl.headMove},
                 {p.tail, true, 10, -15, 4, sl.tail}};
        break;
    case Rider::cow:
        loops = {{p.tail, true, -3, 20, 3, sl.tail},
                 {p.head, true, -10, 6, 1.1, sl.headRot},
                 {p.head, false, y0 - 6, y0, 1.1, sl.headMove}};
        break;
    case Rider::horse:
        loops = {{p.tail, true, -15, 10, 2, sl.tail},
                 {p.head, true, -8, 4, 1.1, sl.headRot},
                 {p.head, false, y0 + 12, y0, 1.5, sl.headMove}};
        break;
    }
    for (const Loop& l : loops) {
        const toolkit::AnimOptions o{
            .obj = l.part, .v1 = l.v1, .v2 = l.v2, .spd = l.spd, .transIndex = l.slot, .parentLvl = 1};
        if (l.rotate) {
            common().rotateLoop(o);
        } else {
            common().moveYLoop(o);
        }
    }
    // The cow and the horse ask for the glow here; the dog does so in afterPlacement.
    if (big(p) && isHead(p.kind)) {
        drive_.helpGlow(true);
    }
}

}  // namespace tam::levels::train
