// The sand pieces: the umbrella that rights itself and sways, the stereo
// that plays at a tap, the castle and the bucket that wobble when set down,
// and the crab that walks to and fro. Each settles to its own sand line.

#include "levels/beach/beach_scene.hpp"
#include "levels/beach/shapes.hpp"
#include "levels/frame/bodies.hpp"

namespace tam::levels::beach {

namespace {

// Resting heights, compared with a piece's own y. For the castle and the bucket, anchored at the
// bottom, that is the foot; for the umbrella it is the group's origin, with the picture's foot 165
// lower, at 425.
constexpr float umbrellaLine = 260;
constexpr float stereoLine = 360;
constexpr float castleLine = 380;
constexpr float crabLine = 340;
constexpr float bucketLine = 368;
constexpr double settleSpeed = 14;
// The limit in degrees to either side. A drop within it keeps the angle it was given.
constexpr float umbrellaMaxTilt = 35;
constexpr float tapSlack = 10;  // a release this near its touch is a tap
// Used both when the antenna is built and when stereoStop() lowers it, so the two positions agree.
constexpr float antennaRest = 15;

// The rectangle becomes a child of the group, so it travels and tilts with the piece. It is never
// drawn; hitTestable tells whether it should still take part in touch tests.
engine::Rect& hiddenRect(engine::Group& group, float x, float y, float w, float h, bool hitTestable)
{
    auto& r = group.add<engine::Rect>(w, h);
    r.setPosition(x, y);
    r.isVisible = false;
    r.isHitTestable = hitTestable;
    return r;
}

}  // namespace

void BeachScene::buildSandPieces()
{
    auto& c = common();
    const auto& m = metrics();
    // The shared set-up for a sand piece: body, transitions, drop region, registration. The region
    // spans the visible width from regionTop down to the bottom edge, so regionTop alone decides
    // how high a piece may be dropped.
    auto standing = [&](engine::Object& obj, const char* name, std::vector<engine::FixtureParams> fixtures,
                        bool fixedRotation, float regionTop) {
        addBody(obj, {.fixtures = std::move(fixtures), .isFixedRotation = fixedRotation, .linearDamping = 1});
        c.createTransitions(obj);
        auto& f = fields(obj);
        f.valRegs = toolkit::addValidRegion({}, m.leftEdge, regionTop, m.rightEdge, m.botEdge);
        c.initObject(obj, name);
        f.valPosName = "sand";
    };
    auto plain = [](engine::Shape shape) {
        return std::vector<engine::FixtureParams>{standardFixture(std::move(shape), defaultFilter)};
    };

    // The umbrella: its picture rocks inside the group, which keeps the tilt.
    auto umbrella = engine().newGroup();
    auto picture = beachUmbrella(art());
    // Anchored at its bottom middle, the picture rocks about its foot. Being 335 high, it spans
    // -170 to 165 and so lies almost centred on the group's origin.
    picture->setPosition(0, 165);
    picture->setAnchor(0.5F, 1);
    umbrella->insert(picture);
    // A small marker near the foot, covering y 140 to 145, stands for the umbrella's bottom
    // instead of the group's full bounds.
    auto& foot = hiddenRect(*umbrella, -4.5F, 142.5F, 5, 5, false);
    toolkit::ObjectList excluded;
    // Entries are centre x, centre y, width and height. The first two cover x -185 to -12 and 8 to
    // 188, leaving a strip 20 wide free between them; the others mask areas near the top. Moving
    // or resizing the picture means adjusting these too.
    for (const auto& r : std::initializer_list<std::array<float, 4>>{{-98.5F, 57.5F, 173, 225},
                                                                     {98, 57.5F, 180, 225},
                                                                     {0, -153.5F, 370, 33},
                                                                     {-150, -119.5F, 70, 33},
                                                                     {142.5F, -119.5F, 85, 33}}) {
        excluded.emplace_back(hiddenRect(*umbrella, r[0], r[1], r[2], r[3], true).shared());
    }
    umbrella->rotation = -2;
    umbrella->setPosition(450, m.topEdge + umbrella->height() / 2 + 10);
    standing(*umbrella, "umbrella", physicsData(beachShapes(), defaultFilter).get("umbrella"), false, m.topEdge);
    auto& uf = fields(*umbrella);
    uf.valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, m.botEdge);
    uf.bottomBoundObject = foot.shared();
    uf.excludeRects = excluded;
    uf.circleOffX = -50;
    uf.circleOffY = -40;
    p_.umbrella = hold(umbrella);
    p_.umbrellaImage = picture;

    auto stereo = engine().newGroup();
    auto antenna = image("beach_stereo_antenna.png", 86, 47);
    // The pivot lies about 10 pixels in and 37 down in the picture, so the antenna swings from its
    // base. stereoPlay() and stereoStop() both rely on this.
    antenna->setAnchor(0.1162F, 0.7872F);
    antenna->setPosition(-50, -38);
    antenna->rotation = antennaRest;
    stereo->insert(antenna);
    stereo->insert(image("beach_stereo.png", 160, 97));
    auto lightL = image("beach_stereo_ixeio.png", 40, 40);
    lightL->setPosition(-41, -1);
    auto lightR = image("beach_stereo_ixeio.png", 40, 40);
    lightR->setPosition(41, -1);
    for (auto* light : {lightL.get(), lightR.get()}) {
        // The lights stay in the group at zero alpha until stereoPlay() makes them blink.
        light->alpha = 0;
        stereo->insert(light->shared());
    }
    // The height is read after the children are in, so it accounts for them.
    stereo->setPosition(220, m.topEdge + stereo->height() / 2 + 5);
    // The body is smaller than the picture: the bounds are trimmed by 15 at the top and 12 at the
    // bottom. They are measured after the group has its position.
    const auto box = toolkit::Common::rectContentBounds(*stereo, {.dyMin = 15, .dyMax = -12});
    standing(*stereo, "stereo", plain(engine::Polygon{{box.begin(), box.end()}}), true, 200);
    fields(*stereo).bottomBoundOffset = 10;
    p_.stereo = hold(stereo);
    p_.antenna = antenna;
    p_.lightL = lightL;
    p_.lightR = lightR;

    auto castle = beachCastle(art());
    castle->setPosition(220, m.topEdge + 80.5F);
    castle->setAnchor(0.5F, 1);
    standing(*castle, "castle", plain(engine::ObjectRect{}), true, 230);
    fields(*castle).circleOffY = 29;
    p_.castle = hold(castle);

    auto crab = beachCrab(art(), 0.5F);
    crab->setFrame(1);
    crab->setPosition(700, m.topEdge + 115);
    // Trimming 90 at either side and 60 above and below leaves a body around the middle of the
    // sprite, short of its outer parts.
    const auto shell =
        toolkit::Common::rectContentBounds(*crab, {.dxMin = 90, .dxMax = -90, .dyMin = 60, .dyMax = -60});
    standing(*crab, "crab", plain(engine::Polygon{{shell.begin(), shell.end()}}), true, 224);
    p_.crab = hold(crab);

    auto bucket = beachBucket(art());
    bucket->setPosition(650, m.topEdge + 52.5F);
    bucket->setAnchor(0.5F, 1);
    standing(*bucket, "bucket", physicsData(beachShapes(), defaultFilter).get("bucket"), true, 220);
    p_.bucket = hold(bucket);
}

void BeachScene::sortOnSand(engine::Object& piece)
{
    // Drops call this at the release and, for pieces that slide, again on arrival, since y has
    // changed by then and the order among the sand pieces may have to change with it.
    common().reorderGroupMulti(&view(), &piece, sandObjects_, p_.sand.get(), toolkit::Place::aft, "sand");
}

void BeachScene::settle(engine::Object& piece, float minY, double speed, int slot, std::function<void()> then)
{
    // Pieces only ever slide down. With a line of 380, a drop at 300 moves 80, while one at 400
    // stays where it is. In the second case the callback runs before settle() returns, so callers
    // must not count on a delay.
    if (piece.y >= minY) {
        if (then) {
            then();
        }
        return;
    }
    common().moveXY({.obj = piece,
                     .spd = speed,
                     .ease = engine::Ease::outQuad,
                     .transIndex = slot,
                     .func = std::move(then),
                     .y = minY});
}

bool BeachScene::onUmbrellaTouch(const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    auto* umbrella = p_.umbrella.get();
    if (umbrella == nullptr) {
        return taken(e, r);
    }
    auto& c = common();
    // Picking the umbrella up straightens the picture and clears the flag; with the flag still
    // set, startUmbrellaSway() would refuse to start after the next drop.
    if (e.phase == engine::TouchPhase::began && r != toolkit::DropResult::refused) {
        if (auto* picture = p_.umbrellaImage.get()) {
            picture->rotation = 0;
        }
        p_.umbrellaSwaying = false;
    } else if (released(e) && r == 1) {
        sortOnSand(*umbrella);
        const bool slides = umbrella->y < umbrellaLine;
        // The slide's duration is worked out beforehand because the turn below is timed by it.
        const double slideMs = slides ? c.setDuration(0, umbrella->y, 0, umbrellaLine, 20) : 0;
        // The tilt tests below need a signed angle near zero; 350, for instance, would otherwise
        // read as a large tilt to the right.
        umbrella->rotation = static_cast<float>(toolkit::Common::neutralizeRotation(umbrella->rotation));
        // Stays empty for a tilt within the limit. A drop at 50 is turned back to 35, one at 20 is
        // left at 20.
        std::optional<float> limit;
        if (umbrella->rotation < -umbrellaMaxTilt) {
            limit = -umbrellaMaxTilt;
        } else if (umbrella->rotation > umbrellaMaxTilt) {
            limit = umbrellaMaxTilt;
        }
        engine::Handle<engine::Object> handle = umbrella->shared();
        // Both the turn and the slide end here, so this may run twice for one drop. The swaying
        // flag makes the second start do nothing, and the sort is simply repeated. The handle
        // covers an umbrella that has gone meanwhile.
        auto settled = [this, handle] {
            if (auto* u = handle.get()) {
                startUmbrellaSway();
                sortOnSand(*u);
            }
        };
        if (limit) {
            // The turn lasts as long as the slide but at least 400 ms: a slide of 900 gives 900, a
            // slide of 250 gives 400.
            c.rotateObj(
                {.obj = umbrella, .v1 = *limit, .dur = std::max(400.0, slideMs), .transIndex = 2, .func = settled});
        }
        if (slides) {
            c.moveXY({.obj = umbrella,
                      .dur = slideMs,
                      .ease = engine::Ease::outQuad,
                      .transIndex = 1,
                      .func = settled,
                      .y = umbrellaLine});
        }
        // With neither animation there is no completion to start the sway, so it starts directly.
        if (!limit && !slides) {
            startUmbrellaSway();
        }
        advance();
    }
    return taken(e, r);
}

void BeachScene::startUmbrellaSway()
{
    if (p_.umbrellaSwaying || !p_.umbrellaImage) {
        return;
    }
    // The flag is set before the loop so that a second completion finds it and returns. The loop
    // turns the picture, not the group, so a tilt of 35 sways between 32.8 and 37.
    p_.umbrellaSwaying = true;
    common().rotateLoop({.obj = p_.umbrellaImage, .v1 = -2.2, .v2 = 2, .dur = 1000, .transIndex = 3, .parentLvl = 1});
}

void BeachScene::stereoStop()
{
    auto* stereo = p_.stereo.get();
    if (stereo == nullptr) {
        return;
    }
    auto& c = common();
    sounds().pauseSound(fields(*stereo).sounds, 1);
    // Cancelling has to come before the two rotations below, or it would take them down as well.
    // The lights are then zeroed by hand, as a stopped blink can leave them half lit.
    c.cancelAllTrans(stereo);
    c.rotateObj({.obj = p_.antenna, .v1 = antennaRest, .spd = 8, .transIndex = 2, .parentLvl = 1});
    c.rotateObj({.obj = stereo, .v1 = 0, .spd = 8, .transIndex = 3});
    for (auto* light : {p_.lightL.get(), p_.lightR.get()}) {
        if (light != nullptr) {
            light->alpha = 0;
        }
    }
    p_.stereoPlaying = false;
}

void BeachScene::stereoPlay(engine::Vec2 release)
{
    // A tap may stray by up to 10 on both axes: 8 across and 5 down is a tap, 11 across is a drag.
    // A stereo dragged while playing therefore starts again, whereas a tap leaves it as
    // stereoStop() left it when the touch began.
    const bool moved =
        std::abs(release.x - p_.stereoTouch.x) > tapSlack || std::abs(release.y - p_.stereoTouch.y) > tapSlack;
    if (!moved && p_.stereoWasPlaying) {
        return;  // a tap on playing music switches it off
    }
    // Set before the antenna is up, so that a tap during its rise already counts as stopping the
    // music.
    p_.stereoPlaying = true;
    // Sound, lights and rocking wait for the antenna to finish turning. Each animation has its own
    // slot: 1 for settling, 2 for the antenna, 3 for the stereo, 4 and 5 for the lights.
    common().rotateObj(
        {.obj = p_.antenna, .v1 = -65, .spd = 8, .transIndex = 2, .parentLvl = 1, .func = [this] {
             auto* stereo = p_.stereo.get();
             if (stereo == nullptr) {
                 return;
             }
             auto& c = common();
             sounds().resumeSound(fields(*stereo).sounds, 1);
             c.alphaLoop({.obj = p_.lightL, .v1 = 0.3, .v2 = 1, .dur = 100, .transIndex = 4, .parentLvl = 1});
             c.alphaLoop({.obj = p_.lightR, .v1 = 0.3, .v2 = 1, .dur = 100, .transIndex = 5, .parentLvl = 1});
             c.rotateLoop({.obj = stereo,
                           .v1 = -2,
                           .v2 = 2,
                           .spd = 4,
                           .transIndex = 3,
                           .func =
                               [this] {
                                   // After the hundred swings the stereo switches itself off by
                                   // the same route as a touch.
                                   if (auto* s = p_.stereo.get()) {
                                       s->rotation = 0;
                                       stereoStop();
                                   }
                               },
                           .times = 100});
         }});
}

bool BeachScene::onStereoTouch(const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    auto* stereo = p_.stereo.get();
    if (stereo == nullptr) {
        return taken(e, r);
    }
    if (e.phase == engine::TouchPhase::began && r != toolkit::DropResult::refused) {
        p_.stereoTouch = e.pos;
        // Must be read before stereoStop(), which clears stereoPlaying; stereoPlay() needs the
        // state from before the touch.
        p_.stereoWasPlaying = p_.stereoPlaying;
        stereoStop();
    } else if (released(e) && r == 1) {
        sortOnSand(*stereo);
        // The position is copied because the callback may run after the slide, when the event
        // reference is no longer valid.
        const engine::Vec2 at = e.pos;
        engine::Handle<engine::Object> handle = stereo->shared();
        settle(*stereo, stereoLine, settleSpeed, 1, [this, handle, at] {
            if (auto* s = handle.get()) {
                sortOnSand(*s);
                stereoPlay(at);
            }
        });
        advance();
    }
    return taken(e, r);
}

bool BeachScene::onCastleTouch(const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    auto* castle = p_.castle.get();
    if (castle != nullptr && released(e) && r == 1) {
        sortOnSand(*castle);
        engine::Handle<engine::Object> handle = castle->shared();
        settle(*castle, castleLine, settleSpeed, 1, [this, handle] {
            if (auto* c = handle.get()) {
                sortOnSand(*c);
            }
        });
        // The wobble has slot 2 and the slide slot 1, so the castle can do both at once.
        common().rotateLoop({.obj = castle, .v1 = -5, .v2 = 5, .dur = 150, .transIndex = 2, .decr = 1});
        advance();
    }
    return taken(e, r);
}

bool BeachScene::onCrabTouch(const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    auto* crab = p_.crab.get();
    if (crab == nullptr) {
        return taken(e, r);
    }
    if (e.phase == engine::TouchPhase::began && r != toolkit::DropResult::refused) {
        // The walk cycle halts on its first frame while the crab is held; the callback below
        // starts it again.
        crab->pause();
        crab->setFrame(1);
    } else if (released(e) && r == 1) {
        // The crab walks only once it is on its line, otherwise it would pace in mid-slide. With
        // fullW at 960 it goes between x 200 and 800.
        settle(*crab, crabLine, settleSpeed, 1, [this] {
            auto* c = p_.crab.get();
            if (c == nullptr) {
                return;
            }
            sortOnSand(*c);
            c->play();
            common().moveXLoop({.obj = c, .v1 = 200, .v2 = metrics().fullW - 160, .spd = 8, .transIndex = 2});
        });
        advance();
    }
    return taken(e, r);
}

bool BeachScene::onBucketTouch(const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    auto* bucket = p_.bucket.get();
    if (bucket != nullptr && released(e) && r == 1) {
        common().rotateLoop({.obj = bucket, .v1 = -8, .v2 = 8, .spd = 8, .transIndex = 2, .decr = 1.2});
        sortOnSand(*bucket);
        engine::Handle<engine::Object> handle = bucket->shared();
        settle(*bucket, bucketLine, settleSpeed, 1, [this, handle] {
            if (auto* b = handle.get()) {
                sortOnSand(*b);
            }
        });
        advance();
        // Among the beach's touch handlers only this one also reports the level's completion, and
        // it does so after advance(). It does not wait for the bucket to finish sliding.
        levelCompleted();
    }
    return taken(e, r);
}

}  // namespace tam::levels::beach
