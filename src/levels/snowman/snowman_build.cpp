// Building the snowman: three snowballs that stay where they are once placed,
// and the twigs, buttons, scarf, hat and broom, which glide to their spot,
// take a fixed place in the snowman's stacking, and can be taken off again.

#include "levels/frame/touch_rects.hpp"
#include "levels/snowman/snowman_scene.hpp"

namespace tam::levels::snowman {

using engine::TouchPhase;

namespace {

// A move and a turn on one piece can run side by side because each has its own slot. The turn that
// straightens the buttons or the hat at the start of a touch shares slot 1 with the glide, so a
// drop cancels that slot first.
constexpr int glideSlot = 1;
constexpr int turnSlot = 2;

// A loose part's body: a box of its picture.
engine::BodyParams boxBody(engine::CollisionFilter filter)
{
    return {
        .fixtures = {{.shape = engine::ObjectRect{}, .density = 1, .friction = 0.5F, .bounce = 0.1F, .filter = filter}},
        .isFixedRotation = true,
        .linearDamping = 1};
}

}  // namespace

// Makes the empty snowman group and the loose parts. Each part gets its position, body, region and
// name in that order. No part enters the group here; a drop moves it in through intoSnowman.
void SnowmanScene::buildSnowman()
{
    const toolkit::Metrics& m = metrics();
    snowman_ = engine().newGroup();
    fields(*snowman_).myName = "snowman";
    fields(*snowman_).valPosName = "ground";
    const ShapeSet shapes = physicsData(snowmanShapes(), defaultFilter);

    struct BallSpec {
        BallKind kind;
        const char* name;
        ImagePtr image;
        float x, y;
        RegionKey region;
    };
    // ball() uses the BallKind value as the index, so big is balls_[0], medium balls_[1] and small
    // balls_[2]. placeSnowball and the stacking code use these indices directly, so the order of
    // the enum has to stay as it is.
    const BallSpec specs[] = {
        {BallKind::big, "ball_big", figures_.snowballBig(), 500, m.topEdge + 100, RegionKey::ground},
        {BallKind::medium, "ball_medium", figures_.snowballMed(), 300, m.topEdge + 80, RegionKey::ballMedium},
        {BallKind::small, "ball_small", figures_.snowballSmall(), 200, m.topEdge + 75, RegionKey::ballSmall}};
    for (const BallSpec& s : specs) {
        Snowball& b = ball(s.kind);
        b.image = s.image;
        b.image->setPosition(s.x, s.y);
        addBodyAt(*b.image, {.fixtures = shapes.get(s.name), .isFixedRotation = true, .linearDamping = 1});
        levelRegion(*b.image, s.region);
        common().initObject(*b.image, s.name);
    }

    auto part = [&](const ImagePtr& img, const char* name, float x, float y, RegionKey region) {
        img->setPosition(x, y);
        addBodyAt(*img, boxBody(defaultFilter));
        levelRegion(*img, region);
        common().initObject(*img, name);
    };
    handRight_ = figures_.stick();
    part(handRight_, "hand_right", 350, m.topEdge + 60, RegionKey::handRight);
    handLeft_ = figures_.stick();
    handLeft_->xScale = -1;
    part(handLeft_, "hand_left", 350, m.topEdge + 60, RegionKey::handLeft);

    // The buttons are a group with an outline from the shape set, while part() takes an image and
    // gives it a box, so the same steps are written out here.
    buttons_ = figures_.buttons().group;
    buttons_->setPosition(300, m.topEdge + 150);
    addBodyAt(*buttons_, {.fixtures = shapes.get("buttons"), .isFixedRotation = true});
    levelRegion(*buttons_, RegionKey::buttons);
    common().initObject(*buttons_, "buttons");

    scarf_ = figures_.scarf();
    part(scarf_, "scarf", 350, m.topEdge + 60, RegionKey::scarf);
    hat_ = figures_.hat();
    part(hat_, "hat", 200, m.topEdge + 65, RegionKey::hat);

    // The broom takes no touch on its bare handle, so what lies behind it
    // can still be reached.
    broom_ = engine().newGroup();
    broom_->insert(figures_.broom());
    fields(*broom_).excludeRects = touchRects(engine(), *broom_, {{-31, 75, 48, 250}, {-34, -80, 42, 50}});
    broom_->setPosition(200, m.topEdge + 200);
    addBodyAt(*broom_, boxBody(defaultFilter));
    // The order of these two calls counts: onBroomTouch reads drag result 1 as the left spot and 2
    // as the right one.
    levelRegion(*broom_, RegionKey::broomLeft);
    levelRegion(*broom_, RegionKey::broomRight);
    common().initObject(*broom_, "broom");
}

// Moves a piece to its spot and runs `then` on arrival. Pieces that turn as well pass an empty
// `then` and do their follow-up at the end of the turn.
void SnowmanScene::glide(engine::Object& piece, float x, float y, double speed, std::function<void()> then)
{
    common().moveXY({.obj = piece,
                     .spd = speed,
                     .ease = engine::Ease::inQuad,
                     .transIndex = glideSlot,
                     .func = std::move(then),
                     .x = x,
                     .y = y});
}

// Puts the piece into the snowman group next to ref: `aft` is directly above it, `bef` directly
// below.
void SnowmanScene::intoSnowman(engine::Object& piece, engine::Object* ref, toolkit::Place place)
{
    common().reorderGroup(snowman_.get(), &piece, ref, place);
}

engine::Object* SnowmanScene::inSnowmanOr(engine::Object* ref)
{
    // A twig that has been taken off again is no reference; the medium ball,
    // just below both twigs, gives the same place in the stacking.
    if (ref != nullptr && ref->parent() == snowman_.get()) {
        return ref;
    }
    // A null ref ends up here too. The medium ball is a steady reference because a placed ball can
    // no longer be dragged.
    return balls_[1].image.get();
}

// --- snowballs --------------------------------------------------------------

bool SnowmanScene::onSnowballTouch(Snowball& b, const engine::TouchEvent& e)
{
    if (b.isPlaced) {
        // A placed snowball stays; it only names what it is part of.
        if (e.phase == TouchPhase::began) {
            // The word is taken from the ground, for which loadLevelSounds loads "snowman", so
            // even a single placed ball says what it belongs to.
            sounds().playSounds(fields(*ground_).sounds, sound::SoundKind::word);
        }
        return true;
    }
    // dragPiece gets every phase of the touch, but its result counts only at the release, where 1
    // means the piece's first region.
    const int result = dragPiece(e);
    if (released(e) && result == 1) {
        placeSnowball(b);
    }
    return true;
}

void SnowmanScene::placeSnowball(Snowball& b)
{
    const toolkit::Metrics& m = metrics();
    // Set before the glide starts, so a touch on the ball while it is still moving cannot begin a
    // new drag. That is why the listener can stay on, unlike with the twigs and the other parts.
    b.isPlaced = true;
    engine::Image& img = *b.image;
    engine::Image& big = *balls_[0].image;
    float x = 0;
    float y = 0;
    double speed = 0;
    if (&b == &balls_[0]) {
        intoSnowman(img, nullptr, toolkit::Place::aft);
        // Half the size is taken off because x and y are the ball's middle: its right edge ends
        // 100 short of fullW and its lower edge 10 above fullH.
        x = m.fullW - img.width() / 2 - 100;
        y = m.fullH - img.height() / 2 - 10;
        speed = 40;
    } else if (&b == &balls_[1]) {
        intoSnowman(img, &big, toolkit::Place::aft);
        x = big.x;
        // The lower edge ends 40 above the big ball's middle, so the two overlap. With the big
        // ball at y 600 and a medium one 160 high, y is 600 - 80 - 40 = 480 and the lower edge
        // lies at 560.
        y = big.y - img.height() / 2 - 40;
        speed = 30;
    } else {
        intoSnowman(img, balls_[1].image.get(), toolkit::Place::aft);
        x = big.x - 16;
        y = balls_[1].image->y - img.height() / 2 - 40;
        speed = 25;
    }
    glide(img, x, y, speed, [this, &img] {
        // Sound 1 is loaded so that a touch does not play it; it is the landing sound and is
        // played here.
        sounds().playSounds(fields(img).sounds, sound::SoundKind::sound, 1);
        advanceStep();
    });
}

// --- twigs, buttons, scarf, hat and broom -------------------------------------

bool SnowmanScene::onTwigTouch(engine::Object& twig, bool right, const engine::TouchEvent& e)
{
    const int result = dragPiece(e);
    if (released(e) && result == 1) {
        // The twig takes no touch while it glides, so it cannot be grabbed halfway; the callback
        // gives the listener back before the step advances.
        common().removeTouchListener(&twig, true);
        intoSnowman(twig, balls_[1].image.get(), toolkit::Place::aft);
        const float w = twig.width();
        const float h = twig.height();
        // 640 is the inner edge of the right twig and 542 that of the left one. For a twig 100
        // wide the middles are 690 and 492, which leaves 98 between the inner ends.
        const float x = right ? 640 + w / 2 : 542 - w / 2;
        const float y = right ? 235 + h / 2 : 232 + h / 2;
        glide(twig, x, y, 28, [this, &twig] {
            common().addTouchListener(&twig);
            advanceStep();
        });
    }
    return true;
}

bool SnowmanScene::onButtonsTouch(const engine::TouchEvent& e)
{
    engine::Group& b = *buttons_;
    const int result = dragPiece(e);
    // Placed buttons stand at 180, so picking them up again turns them back to 0, ready for the
    // next half turn.
    if (e.phase == TouchPhase::began && b.rotation > 0) {
        common().rotateObj({.obj = b, .v1 = 0, .dur = 370, .ease = engine::Ease::inQuad, .transIndex = glideSlot});
    }
    if (released(e) && result == 1) {
        common().removeTouchListener(&b, true);
        // After a quick drop the straightening turn may still be running; left alone, it would
        // work against the turn to 180 below.
        common().cancelTrans(b, glideSlot);
        glide(b, 594, 304, 20, {});
        common().rotateObj(
            {.obj = b, .v1 = 180, .dur = 370, .ease = engine::Ease::inQuad, .transIndex = turnSlot, .func = [this, &b] {
                 // The buttons go above the right twig if it is in the snowman, otherwise above
                 // the medium ball.
                 intoSnowman(b, inSnowmanOr(handRight_.get()), toolkit::Place::aft);
                 common().addTouchListener(&b);
                 advanceStep();
             }});
    }
    return true;
}

bool SnowmanScene::onScarfTouch(const engine::TouchEvent& e)
{
    engine::Image& s = *scarf_;
    const int result = dragPiece(e);
    if (released(e) && result == 1) {
        common().removeTouchListener(&s, true);
        glide(s, 590, 234, 20, [this, &s] {
            // Directly below the small ball, so the head covers the scarf where they overlap.
            intoSnowman(s, balls_[2].image.get(), toolkit::Place::bef);
            common().addTouchListener(&s);
            advanceStep();
        });
    }
    return true;
}

bool SnowmanScene::onHatTouch(const engine::TouchEvent& e)
{
    engine::Image& h = *hat_;
    const int result = dragPiece(e);
    // A placed hat stands at 360, which looks upright but is above 0. Picking it up unwinds it to
    // 0; without that the next drop would turn from 360 to 360 and show no spin.
    if (e.phase == TouchPhase::began && h.rotation > 0) {
        common().rotateObj({.obj = h, .v1 = 0, .dur = 450, .ease = engine::Ease::outQuad, .transIndex = glideSlot});
    }
    if (released(e) && result == 1) {
        common().removeTouchListener(&h, true);
        common().cancelTrans(h, glideSlot);
        glide(h, 594, 88, 20, {});
        common().rotateObj({.obj = h,
                            .v1 = 360,
                            .dur = 600,
                            .ease = engine::Ease::outQuad,
                            .transIndex = turnSlot,
                            .func = [this, &h] {
                                intoSnowman(h, balls_[2].image.get(), toolkit::Place::aft);
                                common().addTouchListener(&h);
                                advanceStep();
                            }});
    }
    return true;
}

bool SnowmanScene::onBroomTouch(const engine::TouchEvent& e)
{
    engine::Group& b = *broom_;
    const int result = dragPiece(e);
    // False leaves the touch to whatever lies behind the broom, as on its bare handle.
    if (!taken(e, result)) {
        return false;
    }
    if (released(e) && (result == 1 || result == 2)) {
        common().removeTouchListener(&b, true);
        const bool left = result == 1;
        // The left spot is at 445, the right one at 730. The height puts the lower edge 2 above
        // fullH: a broom 300 high has its middle at fullH - 152.
        glide(b, left ? 445 : 730, metrics().fullH - b.height() / 2 - 2, 20, [this, &b, left] {
            intoSnowman(b, inSnowmanOr(left ? handLeft_.get() : handRight_.get()), toolkit::Place::aft);
            common().addTouchListener(&b);
            advanceStep();
        });
    }
    return true;
}

}  // namespace tam::levels::snowman
