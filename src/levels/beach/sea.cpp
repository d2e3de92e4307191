// The sea pieces: the dolphin and its endless swim, dive and leap; the ball
// that floats on the front wave or bounces about; the smoking boat.

#include "levels/beach/beach_scene.hpp"
#include "levels/frame/bodies.hpp"

namespace tam::levels::beach {

namespace {

// These match the picture size in beachDolphin() and must change with it: the width decides when
// the dolphin has left the screen, the height how deep it dives and how high it leaps.
constexpr float dolphinW = 280;
constexpr float dolphinH = 120;

// One step of the dolphin's cycle: where it goes from where it is.
struct SwimStep {
    // The x step counts from the present position, but heights count from the swimming line, so
    // the dolphin returns to the same level in every cycle.
    float dx = 0;
    std::optional<float> dyFromLine;  // unset: stays at its height
    std::optional<float> rotation;    // unset: keeps its turn
    double speed = 0;
};

// The cycle runs through steps 3 to 10, with 10 handled by the default case, and carries the
// dolphin 640 to the right. Positive heights lie below the line: with the line at 300, the dive
// reaches 420 and the leap 220.
SwimStep swimStep(int step)
{
    switch (step) {
    case 3:
        return {80, {}, {}, 7};  // swims along the line
    case 4:
        return {80, 30, 45, 7};  // dips, nose down
    case 5:
        return {80, dolphinH, 70, 7};  // dives deep
    case 6:
        return {40, {}, -60, 7};  // turns nose up under water
    case 7:
        return {80, -dolphinH / 1.5F, 0, 16};  // leaps out of the water
    case 8:
        return {80, 0, 30, 11};  // falls back in
    case 9:
        return {80, dolphinH, 70, 11};  // dives deep
    default:
        return {120, 0, 0, 7};  // comes up to the line
    }
}

// A body with a single fixture and a fixed linear damping. Callers adjust the returned value
// before passing it to addBody(), as the ball does with its angular damping.
engine::BodyParams plainBody(engine::CollisionFilter filter, bool fixedRotation, engine::Shape shape = {})
{
    return {
        .fixtures = {standardFixture(std::move(shape), filter)}, .isFixedRotation = fixedRotation, .linearDamping = 1};
}

}  // namespace

void BeachScene::buildSeaPieces()
{
    auto& c = common();
    const auto& m = metrics();

    auto dolphin = beachDolphin(art());
    dolphin->xScale = -1;  // it swims to the right
    dolphin->setPosition(300, m.topEdge + 60);
    addBody(*dolphin, plainBody(defaultFilter, true));
    c.createTransitions(*dolphin);
    fields(*dolphin).valRegs = toolkit::addValidRegion({}, 0, 100, m.fullW, 340);
    c.initObject(*dolphin, "dolphin");
    p_.dolphin = hold(dolphin);

    auto ball = beachBall(art());
    ball->setPosition(480, m.topEdge + 105);
    // The circle is just inside the picture, 54 against half of 110. Rotation is left free, so
    // unlike the dolphin and the boat the ball can roll.
    auto ballBody = plainBody(ballFilter, false, engine::Circle{.radius = 54});
    ballBody.angularDamping = 0.1F;
    addBody(*ball, ballBody);
    c.createTransitions(*ball);
    auto& bf = fields(*ball);
    // The innermost call runs first, so the water, y 190 to 330, is region 1, followed by the sky
    // and the sand. onBallTouch() depends on this order, because only result 1 makes the ball
    // float.
    bf.valRegs =
        toolkit::addValidRegion(toolkit::addValidRegion(toolkit::addValidRegion({}, m.leftEdge, 190, m.fullW, 330),
                                                        m.leftEdge, m.topEdge, m.rightEdge, 190),
                                m.leftEdge, 330, m.rightEdge, m.botEdge);
    c.initObject(*ball, "ball");
    bf.keepPhysicsValPos = true;
    p_.ball = hold(ball);

    // The smoke starts hidden and appears when the boat is dropped in its place.
    p_.boat = beachBoat(art(), false);
    auto& boat = *p_.boat.group;
    const auto outline =
        toolkit::Common::rectContentBounds(boat, {.dxMin = 50, .dxMax = -60, .dyMin = 65, .dyMax = -5});
    addBody(boat, plainBody(defaultFilter, true, engine::Polygon{{outline.begin(), outline.end()}}));
    c.createTransitions(boat);
    fields(boat).valRegs = toolkit::addValidRegion({}, 0, 130, m.fullW, 290);
    c.initObject(boat, "boat");
    fields(boat).circleOffY = 25;
}

bool BeachScene::onDolphinTouch(const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    auto* dolphin = p_.dolphin.get();
    if (dolphin == nullptr) {
        return taken(e, r);
    }
    if (e.phase == engine::TouchPhase::began && r != toolkit::DropResult::refused) {
        common().rotateObj({.obj = dolphin, .v1 = 0, .spd = 18, .transIndex = 1});
    } else if (released(e) && r == 1) {
        // Layered against the far wave before the swim starts, so its dives take place at the
        // right depth in the scene.
        common().reorderGroup(&view(), dolphin, p_.backWave.get(), toolkit::Place::bef);
        // dolphinJumpStep() adds one before it looks the step up, so 2 makes the cycle open with
        // step 3.
        p_.dolphinStep = 2;
        // First straight to the swimming line, and only then into the cycle. The target has to
        // equal the line computed in dolphinJumpStep().
        common().moveXY({.obj = dolphin,
                         .spd = 15,
                         .transIndex = 2,
                         .func = [this] { dolphinJumpStep(); },
                         .y = p_.backWaveY - 12});
        advance();
    }
    return taken(e, r);
}

void BeachScene::dolphinJumpStep()
{
    // Each call starts one step, and that step's completion calls this again, so the swim goes on
    // until the dolphin is gone.
    auto* dolphin = p_.dolphin.get();
    if (dolphin == nullptr) {
        return;
    }
    const float line = p_.backWaveY - 12;
    // The whole picture has to be past the edge: with fullW at 960, x must exceed 1100. This check
    // comes before the step count, so leaving the screen cuts a cycle short wherever it is.
    if (dolphin->x - dolphinW / 2 > metrics().fullW) {
        // Gone at the right: back from the left, at its line and upright.
        dolphin->rotation = 0;
        // It re-enters between x -140 and -240, wholly out of sight, and the random part varies
        // the pause before it shows.
        dolphin->x = -dolphinW / 2 - static_cast<float>(engine().random().between(0, 100));
        dolphin->y = line;
        p_.dolphinStep = 3;
    } else if (p_.dolphinStep == 10) {
        p_.dolphinStep = 3;
    } else {
        ++p_.dolphinStep;
    }
    const SwimStep s = swimStep(p_.dolphinStep);
    const float toX = dolphin->x + s.dx;
    // A step without a height, such as 6, keeps the y reached by the step before.
    const float toY = s.dyFromLine ? line + *s.dyFromLine : dolphin->y;
    engine::TweenParams tp{.x = toX, .y = toY, .rotation = s.rotation.value_or(dolphin->rotation)};
    // The time follows from the distance and the step's speed, so steps of different length keep
    // their own pace.
    tp.time = common().setDuration(dolphin->x, dolphin->y, toX, toY, s.speed);
    tp.onComplete = [this](engine::Object&) { dolphinJumpStep(); };
    // The step number serves as the slot, 3 to 10, clear of 1 for the turn at pick-up and 2 for
    // the way to the line.
    common().storeTrans(*dolphin, p_.dolphinStep, engine().tweens().to(*dolphin, tp));
}

bool BeachScene::onBallTouch(const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    auto* ball = p_.ball.get();
    if (ball == nullptr || !released(e)) {
        return taken(e, r);
    }
    // A drop in any of the three regions counts as progress, though only the water goes on to the
    // floating below.
    if (r > 0) {
        advance();
    }
    if (r != 1) {
        return true;  // in the sky or on the sand it stays a live body
    }
    // It comes to rest on the water, carried on by the throw.
    auto& c = common();
    c.reorderGroup(&view(), ball, p_.frontWave.get(), toolkit::Place::bef);
    engine::Vec2 v;
    float spin = 0;
    // The velocities are read before the body is switched off. From then on the transitions alone
    // move the ball, without physics pulling against them.
    if (auto* body = ball->body()) {
        v = body->linearVelocity();
        spin = body->angularVelocity();
        body->setActive(false);
    }
    engine::Handle<engine::Object> handle = ball->shared();
    // Across and down are separate moves in slots 1 and 2, so each can pass into its own loop as
    // soon as it arrives. A throw with a sideways velocity of 120 carries the ball 120 further
    // along.
    c.moveXY({.obj = ball,
              .spd = 10,
              .ease = engine::Ease::outQuad,
              .transIndex = 1,
              .func =
                  [this, handle] {
                      if (auto* b = handle.get()) {
                          // The loop takes its start from where the ball has come to rest, so
                          // there is no jump between the two motions.
                          common().moveXLoop({.obj = b, .v1 = b->x, .v2 = b->x + 15, .spd = 0.8, .transIndex = 1});
                      }
                  },
              .x = ball->x + v.x});
    c.moveXY({.obj = ball,
              .spd = 8,
              .ease = engine::Ease::outQuad,
              .transIndex = 2,
              .func =
                  [this, handle] {
                      if (auto* b = handle.get()) {
                          common().moveYLoop({.obj = b, .v1 = b->y, .v2 = b->y + 10, .spd = 1.3, .transIndex = 2});
                      }
                  },
              .y = p_.frontWaveY - 37});
    // A third of the spin is added to the angle: 90 turns the ball 30 further before it stops.
    c.rotateObj(
        {.obj = ball, .v1 = ball->rotation + spin / 3, .spd = 8, .ease = engine::Ease::outQuad, .transIndex = 3});
    return true;
}

bool BeachScene::onBoatTouch(const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    auto* boat = p_.boat.group.get();
    if (boat == nullptr) {
        return taken(e, r);
    }
    auto showSmoke = [this](bool on) {
        for (auto* puff : {p_.boat.smoke1.get(), p_.boat.smoke2.get()}) {
            if (puff != nullptr) {
                puff->isVisible = on;
            }
        }
    };
    if (e.phase == engine::TouchPhase::began && r != toolkit::DropResult::refused) {
        // No smoke while the boat is held; the accepted drop below turns it back on.
        showSmoke(false);
    } else if (released(e) && r == 1) {
        auto& c = common();
        // The dolphin counts as placed only if it exists, is registered and has corrPos set;
        // otherwise the far wave is the reference for the layering.
        const auto* df = p_.dolphin ? c.objects().find(p_.dolphin.get()) : nullptr;
        const bool dolphinPlaced = df != nullptr && df->corrPos.value_or(false);
        // The cast gives both branches of the conditional a common type, as one is an image and
        // the other a group.
        c.reorderGroup(&view(), boat,
                       dolphinPlaced ? static_cast<engine::Object*>(p_.dolphin.get()) : p_.backWave.get(),
                       toolkit::Place::bef);
        showSmoke(true);
        // The puffs turn in opposite directions at different speeds. Their slots, 4 and 5, stay
        // clear of the boat's own 1 to 3.
        c.rotateInfinitely(
            {.obj = p_.boat.smoke2, .spd = 10, .transIndex = 4, .parentLvl = 1, .dir = toolkit::Dir::incr});
        c.rotateInfinitely(
            {.obj = p_.boat.smoke1, .spd = 7, .transIndex = 5, .parentLvl = 1, .dir = toolkit::Dir::decr});
        engine::Handle<engine::Group> handle = p_.boat.group;
        // The boat changes only its height first. Sailing to the left and bobbing begin on
        // arrival, and the bobbing takes the height reached as its upper end.
        c.moveXY({.obj = boat,
                  .spd = 15,
                  .transIndex = 1,
                  .func =
                      [this, handle] {
                          auto* b = handle.get();
                          if (b == nullptr) {
                              return;
                          }
                          common().moveXAndReappearLoop(
                              {.obj = b, .transIndex = 2, .dir = toolkit::Dir::decr, .spd1 = 3, .x1 = 50, .x2 = 200});
                          common().moveYLoop({.obj = b, .v1 = b->y, .v2 = b->y + 10, .spd = 1.3, .transIndex = 3});
                      },
                  .y = p_.backWaveY - 69});
        advance();
    }
    return taken(e, r);
}

}  // namespace tam::levels::beach
