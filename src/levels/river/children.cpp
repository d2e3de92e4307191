// Tavo and Mip: set down on the bank they stand and wave; dropped over the
// boat they glide into a seat and sit down. While it rains they stay where
// they are and stop smiling.

#include "levels/frame/bodies.hpp"
#include "levels/river/river_scene.hpp"

namespace tam::levels::river {

using engine::TouchPhase;
using sound::SoundKind;

namespace {

// Slots for the child's running transitions. The glide, the two pose fades, the mouth and the wave
// have separate numbers, so they can run side by side and be cancelled one at a time.
constexpr int posSlot = 1;
constexpr int standSlot = 2;
constexpr int sitSlot = 3;
constexpr int mouthSlot = 4;
constexpr int waveSlot = 5;
// y grows downwards: a child let go above 350 sinks to it, while one let go lower stays where it
// is.
constexpr float groundMinY = 350;
// Seat positions are in the boat's own coordinates, so they are valid as targets once the child is
// inside the boat group.
constexpr float seatLeftX = -80;
constexpr float seatRightX = 60;
constexpr float seatY = -27;
// The seated figure sits higher in the group than the standing one, so that
// head and shoulders show over the hull.
constexpr float sitLift = -62;

// Body and head are placed within the seated group, the mouth within the child's group. That is
// why makeKid adds sitLift to mouthY itself: the girl's mouth ends at -26 - 62 = -88.
struct SitParts {
    const char* file;
    float w, h, bodyX, bodyY, headX, headY, mouthX, mouthY;
    const char* mouthFile;
    float mouthW, mouthH;
};
constexpr SitParts girlSit{"playgr_girlsit.png",          125, 148, 32, 48, -1, -21, -1, -26,
                           "river_girl_mouth_closed.jpg", 34,  14};
constexpr SitParts boySit{"playgr_boysit.png",          118, 150, 20, 52, -5, -34, -5, -25.5F,
                          "river_boy_mouth_closed.png", 50,  22};

}  // namespace

void RiverScene::buildKids()
{
    girl_ = makeKid(false);
    boy_ = makeKid(true);
}

// Puts both poses and the closed mouth into one group, so a change of pose is just a fade between
// figures that are already there. The seated one starts hidden and transparent, ready for
// switchKidPose.
Kid RiverScene::makeKid(bool isBoy)
{
    const toolkit::Metrics& m = metrics();
    const SitParts& s = isBoy ? boySit : girlSit;
    Kid kid{.group = engine().newGroup(),
            .stand = isBoy ? common().boyStand({.waveArm = true}) : common().girlStand({.waveArm = true}),
            .sit = engine().newGroup(),
            .mouth = image(s.mouthFile, s.mouthW, s.mouthH),
            .boy = isBoy};
    auto body = sharedImage(s.file, s.w, s.h);
    body->setPosition(s.bodyX, s.bodyY);
    kid.sit->insert(body);
    toolkit::HeadFigure head = isBoy ? common().boyHead() : common().girlHead();
    head.group->setPosition(s.headX, s.headY);
    kid.sit->insert(head.group);
    kid.sit->y = sitLift;
    kid.sit->alpha = 0;
    kid.sit->isVisible = false;
    kid.mouth->setPosition(s.mouthX, s.mouthY + sitLift);
    kid.mouth->alpha = 0;
    kid.group->insert(kid.stand.group);
    kid.group->insert(kid.sit);
    kid.group->insert(kid.mouth);
    common().createTransitions(*kid.group);

    engine::Group& g = *kid.group;
    g.setPosition(isBoy ? 460 : 300, m.topEdge + g.height() / 2 + 15);
    engine().physics().addBody(g, uprightBox(g, {.dxMin = 20, .dxMax = -20}, defaultFilter, 1));
    auto& f = fields(g);
    // The order of the two regions counts: onKidTouch reads result 1 as the boat and 2 as the
    // bank, and the second region covers the whole screen, boat included.
    f.valRegs = toolkit::addValidRegion({}, -145, -400, 185, 10, boat_.group);
    f.valRegs = toolkit::addValidRegion(std::move(*f.valRegs), m.leftEdge, m.topEdge, m.rightEdge, m.botEdge);
    common().initObject(g, isBoy ? "boy" : "girl");
    return kid;
}

// A press frees the child from seat, glide and wave; a release seats it or stands it on the bank.
// The result is false just for a press that the drag does not take.
bool RiverScene::onKidTouch(Kid& kid, const engine::TouchEvent& e)
{
    engine::Group* g = kid.group.get();
    if (g == nullptr) {
        return true;
    }
    auto& f = fields(*g);
    // In any state but stop, a press plays the word and the call returns before any of the drag
    // code.
    if (rain_.state != RainState::stop) {
        if (e.phase == TouchPhase::began) {
            sounds().playSounds(f.sounds, SoundKind::word);
        }
        return true;
    }
    if (e.phase == TouchPhase::began) {
        // Out of the boat first, so the finger takes the child where it shows.
        if (f.valPosName == "boat") {
            leaveBoat(kid);
        }
        toDragAnchor(*g);
    }
    // keepTransitions lets the pose fade that leaveBoat may just have begun run on. The glide and
    // the wave, which would fight the finger, are cancelled by slot further down.
    const int r = common().onTouchDrag(
        e, {.keepTransitions = true, .onEnded = [this, &kid](int result) {
                if (result != 1 && result != 2) {
                    return;
                }
                const bool aboard = result == 1;
                // Repeated entries are weights: aboard, 1 fills three of the girl's five places,
                // so it is drawn more often than 2 or 3. The boy's lists also hold a 4.
                const std::vector<int> boyDraw = aboard ? std::vector{1, 1, 1, 2, 3, 4} : std::vector{0, 0, 2, 3, 4};
                const std::vector<int> girlDraw = aboard ? std::vector{1, 1, 1, 2, 3} : std::vector{0, 0, 2, 3};
                fields(*kid.group).sounds->currSound = common().randChoose(kid.boy ? boyDraw : girlDraw);
            }});
    if (e.phase == TouchPhase::began) {
        if (!taken(e, r)) {
            return false;
        }
        // The fade has to stop before alpha is set, or it would go on changing it. The closed
        // mouth is placed for the seated face and would be out of place on the standing figure.
        common().cancelTrans(kid.mouth.get(), mouthSlot, 1);
        kid.mouth->alpha = 0;
        common().cancelTrans(g, posSlot);
        common().cancelTrans(g, waveSlot);
        return true;
    }
    if (!released(e) || (r != 1 && r != 2)) {
        return true;
    }
    const Kid& other = kid.boy ? girl_ : boy_;
    // This advances the scene for a drop made while the other child is still hidden; once both are
    // showing, drops no longer do so.
    if (!other.group->isVisible) {
        advance();
    }
    if (r == 1) {
        sitInBoat(kid);
        return true;
    }
    // The new place name is what lets bringBackIntoView pick this child up later; it passes over
    // children that are not on the ground.
    f.valPosName = "ground";
    sortOnBank(*g);
    checkToReorderBabies();
    // The wave is kept on the child's group, so that it loops for as long as
    // the child stands and a pick-up cancels it.
    common().rotateLoop({.obj = kid.stand.forearm,
                         .v1 = kid.boy ? -8 : -15,
                         .v2 = 10,
                         .spd = kid.boy ? 2.5 : 3,
                         .transIndex = waveSlot,
                         .parentLvl = 2});
    if (g->y < groundMinY) {
        engine::TweenParams tp{.y = groundMinY,
                               .time = common().setDuration(g->x, g->y, g->x, groundMinY, 18),
                               .ease = engine::Ease::inQuad};
        common().storeTrans(*g, posSlot, engine().tweens().to(*g, tp));
    }
    return true;
}

// Moves the child into the boat group first, so that its x and the seat positions share one
// coordinate system, then picks a seat and glides there.
void RiverScene::sitInBoat(Kid& kid)
{
    engine::Group* g = kid.group.get();
    engine::Group* boat = boat_.group.get();
    common().reorderGroup(boat, g, boat_.backGlow.get(), toolkit::Place::aft);
    // The boat's x on the screen against the child's x in the boat, as the
    // seats have always been chosen.
    const std::string& name = fields(*g).myName;
    const bool leftFirst = boat->x - g->x > 390;
    // The preferred seat is taken if free, otherwise the other one. With the boat at 500 and the
    // child at -50 the difference is 550, so left is preferred; if posLeft already holds a name,
    // left becomes false and the child goes to seatRightX.
    const bool left = leftFirst ? boat_.posLeft.empty() : !boat_.posRight.empty();
    (left ? boat_.posLeft : boat_.posRight) = name;
    fields(*g).valPosName = "boat";
    const float seatX = left ? seatLeftX : seatRightX;
    const double t = common().setDuration(g->x, g->y, seatX, seatY, 18);
    // On a long glide the child sits down halfway: 800 ms gives a delay of 400 ms. At 500 ms or
    // less the fade starts at once.
    switchKidPose(kid, true, t > 500 ? t / 2 : 0);
    engine::TweenParams tp{.x = seatX, .y = seatY, .time = t, .ease = engine::Ease::inQuad};
    tp.onComplete = [this](engine::Object& /*kid*/) {
        // Checked on arrival, not on the drop. Until the boat has first started, both children
        // must be aboard; after that drive_ decides.
        if (boat_.startedOnce ? drive_.currentObjectPlaced(view()) : kidsOnBoat() == 2) {
            driveHelpGlow(true);
        }
    };
    common().storeTrans(*g, posSlot, engine().tweens().to(*g, tp));
}

// The place name and the seat are cleared before kidsOnBoat() is asked, so that the leaving child
// no longer counts.
void RiverScene::leaveBoat(Kid& kid)
{
    auto& f = fields(*kid.group);
    f.valPosName.clear();
    for (std::string* seat : {&boat_.posLeft, &boat_.posRight}) {
        if (*seat == f.myName) {
            seat->clear();
        }
    }
    // Once the boat has been started, one child is enough to keep it going, and the drive stops
    // when the last one leaves. Before that both are needed, so any child leaving puts the glow
    // out.
    if (boat_.startedOnce && kidsOnBoat() == 0) {
        driveHelpGlow(false);
        drive_.stop();
    }
    if (!boat_.startedOnce) {
        driveHelpGlow(false);
    }
    switchKidPose(kid, false, 0);
}

// Cross-fades the two poses. Both are made visible first, as a hidden figure would not show its
// fade, and the outgoing one is hidden again when its fade ends.
void RiverScene::switchKidPose(Kid& kid, bool sit, double delay)
{
    engine::Group* stand = kid.stand.group.get();
    engine::Group* seated = kid.sit.get();
    stand->isVisible = true;
    seated->isVisible = true;
    auto hideAfter = [](engine::Group* obj) {
        // The callback runs later and holds a handle instead of the raw pointer, so a group that
        // is gone by then gives null and is skipped.
        return [h = engine::Handle<engine::Group>(obj->handleAs<engine::Group>())] {
            if (auto* o = h.get()) {
                o->isVisible = false;
            }
        };
    };
    const double ms = sit ? 600 : 400;
    common().gradualAlpha({.obj = stand,
                           .v1 = sit ? 0 : 1,
                           .dur = ms,
                           .del = delay,
                           .transIndex = standSlot,
                           .parentLvl = 1,
                           .func = sit ? hideAfter(stand) : std::function<void()>{}});
    common().gradualAlpha({.obj = seated,
                           .v1 = sit ? 1 : 0,
                           .dur = ms,
                           .del = delay,
                           .transIndex = sitSlot,
                           .parentLvl = 1,
                           .func = sit ? std::function<void()>{} : hideAfter(seated)});
}

// A child left on the bank drifts off with it and comes back only while the
// river flows; with nobody aboard the boat cannot flow it back. So a child
// out of sight while the boat stands walks back in from the right.
void RiverScene::bringBackIntoView(Kid& kid)
{
    engine::Group* g = kid.group.get();
    // The check for a running glide keeps a repeated call from restarting the walk while the child
    // is still outside.
    if (g == nullptr || !placed(g) || fields(*g).valPosName != "ground" || common().transRunning(g, posSlot)) {
        return;
    }
    const toolkit::Metrics& m = metrics();
    const engine::Bounds b = g->contentBounds();
    if (b.xMax >= m.leftEdge && b.xMin <= m.rightEdge) {
        return;
    }
    // Works from the centre of the bounds, so the group's origin need not be in the middle. With
    // the right edge at 1000 and a width of 100, the centre goes to 1050, just out of sight, and
    // the walk ends with the child's right side at 980.
    const float half = (b.xMax - b.xMin) / 2;
    g->x += m.rightEdge + half - (b.xMin + b.xMax) / 2;
    const float inside = g->x - 2 * half - 20;
    engine::TweenParams tp{.x = inside, .time = common().setDuration(g->x, 0, inside, 0, 10)};
    common().storeTrans(*g, posSlot, engine().tweens().to(*g, tp));
}

// Smiling means fading the closed mouth away. The fade is kept in the slot that a pick-up cancels.
void RiverScene::kidSmile(Kid& kid, bool smiling)
{
    common().gradualAlpha(
        {.obj = kid.mouth, .v1 = smiling ? 0 : 1, .dur = 400, .transIndex = mouthSlot, .parentLvl = 1});
}

}  // namespace tam::levels::river
