// The night and the morning. With both children in bed the touches go off,
// the children fall asleep, the sky turns to night, the loose toys are
// tidied onto the shelves and the floor, a lullaby loops and each child
// dreams in a bubble. The girl's first dream wakes the alarm clock; a finger
// lifted from it brings the morning, and the end of its ringing completes
// the level.

#include <algorithm>

#include "levels/bedroom/bedroom_scene.hpp"

namespace tam::levels::bedroom {

using engine::TouchPhase;

namespace {

constexpr double fadeSpeed = 0.5;  // tenths of alpha per 100 ms
constexpr float curtainAlpha = 0.5F;
constexpr double bubbleMs = 800;
// With the 800 ms of growth, the boy's first dream starts after 2200 ms and the girl's after 2500
// ms, so the two do not dream in step.
constexpr double boyBubbleDelay = 1400;
constexpr double girlBubbleDelay = 1700;
constexpr double dreamFadeMs = 1000;

// One dream picture: its file and size, the scale that fits it into the bubble, and dy, a small
// shift downward. own tells whether the file is the bedroom's own or a shared one.
struct DreamSpec {
    const char* file;
    float w, h, scale;
    bool own;
    float dy;
};

// The order decides who dreams what: entries before girlStart are the boy's, the rest the girl's.
// Moving or adding an entry can hand a picture to the other child.
constexpr std::array<DreamSpec, 11> dreamSpecs{{
    {"park_train.png", 75, 53, 1.15F, false, 0},
    {"park_ball_small.png", 90, 90, 0.9F, false, 0},
    {"beach_bucket.png", 90, 105, 0.85F, false, 0},
    {"grocery_apple.png", 70, 82, 1, false, 0},
    {"common_girl_head.png", 180, 134, 0.77F, false, 0},
    {"jungle_lion_head.png", 170, 170, 0.65F, false, 5},
    {"park_doll.png", 47, 67, 1.25F, false, 0},
    {"park_bear.png", 62, 67, 1.1F, false, 0},
    {"bed_dog_dream.png", 150, 86, 1, true, 0},
    {"grocery_strawbery_jam.png", 68, 77, 1, false, 0},
    {"common_boy_head.png", 133, 124, 0.85F, false, 0},
}};

}  // namespace

// Builds the curtain, the two bubbles and the dream pictures ahead of time, all with alpha 0, so
// that the night only has to fade them in. Each object that will own transitions gets
// createTransitions before anything is stored on it.
void BedroomScene::buildNight()
{
    const Art a = art();
    const auto& m = metrics();
    auto curtain = engine().newImageRect(common().folders.cImgDir + "border.png", m.screenW, m.screenH, true);
    // Centred at the full screen size, so it dims the whole picture when it fades in.
    curtain->setPosition(m.halfW, m.halfH);
    curtain->alpha = 0;
    common().createTransitions(*curtain);
    p_.curtain = hold(curtain);

    p_.bubbleBoy = dreamBubble(a, false);
    p_.bubbleBoy.group->setPosition(145, 165);
    p_.bubbleGirl = dreamBubble(a, true);
    p_.bubbleGirl.group->setPosition(608, 270);
    for (auto* b : {p_.bubbleBoy.group.get(), p_.bubbleGirl.group.get()}) {
        common().createTransitions(*b);
    }
    hold(p_.bubbleBoy.group);
    hold(p_.bubbleGirl.group);

    // All pictures of both children share this one group. It also owns their fades, which lets
    // morning stop every dream with one call.
    auto dreams = engine().newGroup();
    dreams->setPosition(400, 240);
    for (std::size_t i = 0; i < p_.dreams.size(); ++i) {
        std::shared_ptr<engine::Object> picture;
        // A slot beyond the end of the table gets the pair of flowers built below.
        if (i < dreamSpecs.size()) {
            const DreamSpec& d = dreamSpecs[i];
            auto img = a.image(d.file, d.w, d.h, !d.own);
            img->setScale(d.scale);
            img->y = d.dy;
            picture = img;
        } else {
            // Two little flowers leaning apart.
            auto pair = engine().newGroup();
            auto purple = a.shared("yard_flower_purple_small.png", 40, 82);
            purple->rotation = -22;
            purple->setPosition(-14, 5);
            auto orange = a.shared("yard_flower_orange_small.png", 40, 82);
            orange->rotation = 22;
            orange->setPosition(13, 5);
            pair->insert(purple);
            pair->insert(orange);
            picture = pair;
        }
        const bool girl = i >= girlStart;
        // Added to the position rather than assigned, so dy survives. With the group at (400, 240)
        // the boy's pictures land at (262, 70) and the girl's at (490, 174). Those points lie
        // within a few units of their large bubbles' centres, (265, 75) and (488, 180), so moving
        // a bubble means changing these offsets too.
        picture->x += girl ? 90 : -138;
        picture->y += girl ? -66 : -170;
        picture->alpha = 0;
        dreams->insert(picture);
        p_.dreams[i] = {.picture = engine::Handle<engine::Object>(picture)};
    }
    common().createTransitions(*dreams);
    p_.dreamObjects = hold(dreams);
}

// The one list behind both switching the touches off and switching them on, so the two stay in
// step. Entries can be null, which both callers skip. The alarm clock is not in it, and so it
// still answers a finger at night.
std::vector<engine::Object*> BedroomScene::levelTouchObjects() const
{
    std::vector<engine::Object*> out;
    for (const Toy& toy : p_.toys) {
        out.push_back(toy.obj.get());
    }
    for (engine::Object* obj :
         {static_cast<engine::Object*>(p_.boy.fig.group.get()), static_cast<engine::Object*>(p_.girl.fig.group.get()),
          static_cast<engine::Object*>(p_.cloud1.get()), static_cast<engine::Object*>(p_.cloud2.get()),
          static_cast<engine::Object*>(p_.sun.group.get()), static_cast<engine::Object*>(p_.bedBBack.get()),
          static_cast<engine::Object*>(p_.bedGBack.get())}) {
        out.push_back(obj);
    }
    return out;
}

void BedroomScene::enableLevelTouches()
{
    for (engine::Object* obj : levelTouchObjects()) {
        if (obj != nullptr) {
            common().addTouchListener(obj);
        }
    }
}

void BedroomScene::disableLevelTouches()
{
    for (engine::Object* obj : levelTouchObjects()) {
        if (obj != nullptr) {
            common().removeTouchListener(obj, true);
        }
    }
}

// Called when the second child has come to rest in bed. The order counts: held toys are let go,
// then the listeners go, and only then do the toys move. morning undoes the touches, the sky, the
// children's sleep and the bubbles, but leaves the toys where they were tidied.
void BedroomScene::startNight()
{
    night_ = true;
    // A toy still held lets go before its listener goes, so no finger keeps
    // a joint on a toy that the tidy-up moves.
    for (Toy& toy : p_.toys) {
        common().forceStopTouch(toy.obj.get());
    }
    disableLevelTouches();
    setKidState(p_.girl, KidState::sleeping);
    setKidState(p_.boy, KidState::sleeping);
    setDayNight(true);
    tidyToysForNight();
    showDreamBubbles();
}

// Cross-fades the scene between day and night, each object in a transition slot of its own.
// Objects that are gone are skipped by fade.
void BedroomScene::setDayNight(bool night)
{
    auto& c = common();
    auto fade = [&](engine::Object* obj, float to, int slot) {
        if (obj != nullptr) {
            c.gradualAlpha({.obj = obj, .v1 = to, .spd = fadeSpeed, .transIndex = slot});
        }
    };
    if (night) {
        // The sun's pulse and the clouds' drift are stopped before the fades are stored; cancelled
        // afterwards, the fades would go with them.
        for (engine::Object* obj :
             {static_cast<engine::Object*>(p_.sun.group.get()), static_cast<engine::Object*>(p_.cloud1.get()),
              static_cast<engine::Object*>(p_.cloud2.get())}) {
            if (obj != nullptr) {
                c.cancelAllTrans(obj);
            }
        }
        fade(p_.sun.group.get(), 0, 1);
        fade(p_.skyDay.get(), 0, 1);
        fade(p_.cloud1.get(), 0, 1);
        fade(p_.cloud2.get(), 0, 1);
        fade(p_.moon.get(), 1, 1);
        fade(p_.skyNight.get(), 1, 1);
        fade(p_.curtain.get(), curtainAlpha, 1);
        return;
    }
    // The loops cancelled at nightfall start again before the fades. The sun then fades in slot 2
    // and the clouds in slot 3, not in slot 1 as at night, because their loops are running again
    // by now.
    pulseSunGlow();
    driftCloud(*p_.cloud1, 1);
    driftCloud(*p_.cloud2, 2);
    fade(p_.sun.group.get(), 1, 2);
    fade(p_.skyDay.get(), 1, 1);
    fade(p_.cloud1.get(), 1, 3);
    fade(p_.cloud2.get(), 1, 3);
    fade(p_.moon.get(), 0, 1);
    fade(p_.skyNight.get(), 0, 1);
    fade(p_.curtain.get(), 0, 1);
}

// Brings the toys back to rest before the tidy-up moves them, so that none is carried to its place
// in the middle of a swing.
void BedroomScene::stopToyAnimations()
{
    auto& c = common();
    if (auto* train = toyOf(ToyKind::train).obj.get()) {
        c.cancelAllTrans(train);
    }
    toggleJack(true);
    if (auto* duck = toyOf(ToyKind::duck).obj.get()) {
        turnBack(*duck, 2, 5);
    }
    Toy& croc = toyOf(ToyKind::croc);
    if (auto* obj = croc.obj.get()) {
        c.cancelTrans(*obj, 3);
        turnBack(*croc.jaw, 2, 5);
    }
    for (ToyKind k : {ToyKind::bear, ToyKind::doll}) {
        Toy& t = toyOf(k);
        // Head, left foot and right foot use slots 2, 3 and 4. The number goes up even when a part
        // is missing, so each part keeps its own slot.
        int slot = 2;
        for (const auto& part : {t.head, t.lFoot, t.rFoot}) {
            if (auto* p = part.get()) {
                turnBack(*p, slot, 5);
            }
            ++slot;
        }
    }
    for (ToyKind k : {ToyKind::drum, ToyKind::horn}) {
        if (auto* obj = toyOf(k).obj.get()) {
            turnBack(*obj, 2, 25);
        }
    }
}

// Moves the toys that are not on a shelf to a shelf or a floor pile. It first fills a list of
// spots, deals them out from a random toy on, corrects the deal for the drum and the crocodile,
// and only then starts the moves, because a correction can still change a toy's spot.
void BedroomScene::tidyToysForNight()
{
    stopToyAnimations();
    std::vector<Toy*> loose;
    for (Toy& toy : p_.toys) {
        auto* obj = toy.obj.get();
        if (obj == nullptr) {
            continue;
        }
        if (auto* body = obj->body()) {
            // With its body inactive a toy is no longer moved by the physics, which would
            // otherwise pull against the tween.
            body->setActive(false);
        }
        fields(*obj).corrPos = true;
        toy.position.reset();
        // Toys already on a shelf stay there; only the others lose their place name and are dealt
        // a new spot.
        if (toy.isOnSelf == nullptr) {
            fields(*obj).valPosName.clear();
            loose.push_back(&toy);
        }
    }
    if (loose.empty()) {
        return;
    }
    // The free slots, then the floor for everyone else.
    std::vector<Spot> free;
    for (const Shelf* shelf : {&p_.selfb, &p_.selfg}) {
        const Spot spot = shelf == &p_.selfb ? Spot::selfb : Spot::selfg;
        // A shelf has room for two: 2 free when empty, 0 when both places are taken, otherwise 1.
        // With the boy's shelf empty and one toy on the girl's, free becomes selfb, selfb, selfg.
        const int n = shelf->occup == Occupancy::none ? 2 : shelf->occup == Occupancy::both ? 0 : 1;
        for (int i = 0; i < n; ++i) {
            free.push_back(spot);
        }
    }
    // Makes the list exactly as long as loose. With three free slots, five toys get selfb, selfb,
    // selfg, floor, floor, while two toys get just selfb, selfb.
    free.resize(std::max(free.size(), loose.size()), Spot::floor);
    free.resize(loose.size());
    // Dealt from a random toy on, round the list.
    std::size_t k = static_cast<std::size_t>(engine().random().between(0, static_cast<int>(loose.size()) - 1));
    // With five toys and k starting at 3, the toys are served in the order 3, 4, 0, 1, 2. The walk
    // takes as many steps as there are toys, so each gets exactly one spot, which the dereference
    // further down relies on.
    for (Spot spot : free) {
        loose[k]->position = spot;
        k = (k + 1) % loose.size();
    }
    // Finds the first loose toy dealt the given spot, leaving out the one passed as besides; null
    // when there is none.
    auto firstWith = [&](Spot spot, const Toy* besides) -> Toy* {
        for (Toy* t : loose) {
            if (t != besides && t->position == spot) {
                return t;
            }
        }
        return nullptr;
    };
    for (Toy* t : loose) {
        if (t->kind == ToyKind::drum && t->position != Spot::floor) {
            // The drum never goes on a shelf.
            if (Toy* other = firstWith(Spot::floor, t)) {
                // A swap keeps the number of toys on each shelf unchanged.
                std::swap(t->position, other->position);
            }
        }
        if (t->kind == ToyKind::croc && t->position != Spot::floor) {
            // The crocodile takes the whole shelf.
            if (Toy* other = firstWith(*t->position, t)) {
                // The other loose toy dealt to this shelf moves to the floor, and the crocodile
                // keeps its spot.
                other->position = Spot::floor;
            }
        }
    }
    // Two piles at the foot of the wall, under the two sides of the window.
    // A pile at the boy's bed front would heap the toys over his blanket.
    const auto window = p_.window->contentBounds();
    const float foot = p_.edge->contentBounds().yMax;
    // With the window centred at 400 and 250 wide, the piles start near x 295 and 505.
    engine::Vec2 piles[2] = {{window.xMin + 20, foot}, {window.xMax - 20, foot}};
    int nextPile = 0;
    for (Toy* t : loose) {
        auto* obj = t->obj.get();
        if (t->position == Spot::floor) {
            // A reference, so the shift by 4 after each toy moves the pile itself. Toys alternate
            // between the piles: the third one goes to the first pile again, 4 right of and 4
            // below the first toy.
            engine::Vec2& spot = piles[nextPile];
            nextPile = 1 - nextPile;
            engine::Handle<engine::Object> handle(obj->shared());
            common().storeTrans(
                *obj, 1,
                engine().tweens().to(
                    *obj,
                    {.x = spot.x, .y = spot.y, .time = nightMoveMs, .onComplete = [this, handle](engine::Object&) {
                         auto* o = handle.get();
                         if (o == nullptr) {
                             return;
                         }
                         // The place name and the depth change only on arrival, so the toy keeps
                         // its old depth while it travels.
                         fields(*o).valPosName = "floor";
                         common().reorderGroupMulti(&view(), o, depthList_, p_.rail.get(), toolkit::Place::bef,
                                                    std::string("floor"));
                     }}));
            spot.x += 4;
            spot.y += 4;
            continue;
        }
        if (t->kind == ToyKind::clown) {
            // The same offsets as a drop by hand, so the box sits on the shelf.
            setJackShelfOffsets(*t);
        }
        placeOnShelf(*t, t->position == Spot::selfb ? p_.selfb : p_.selfg, nightMoveMs, {});
    }
}

// Starts the lullaby and lets both bubbles grow out of their origins; each child's dreams begin
// when its large bubble is full size. The lullaby is stored with the curtain's sounds, where
// morning finds it to fade it out.
void BedroomScene::showDreamBubbles()
{
    auto& c = common();
    sounds().playSounds(fields(*p_.curtain).sounds, sound::SoundKind::sound, 1);
    for (const bool girl : {false, true}) {
        BubbleFigure& b = girl ? p_.bubbleGirl : p_.bubbleBoy;
        auto* group = b.group.get();
        auto* small = b.small.get();
        auto* large = b.large.get();
        if (group == nullptr || small == nullptr || large == nullptr) {
            continue;
        }
        // Mirrors the girl's bubble: the sign turns both the direction it grows in and its xScale.
        // The boy's large bubble ends at 145 + 120 = 265, the girl's at 608 - 120 = 488.
        const float side = girl ? -1.0F : 1.0F;
        const double delay = girl ? girlBubbleDelay : boyBubbleDelay;
        c.storeTrans(
            *group, 1,
            engine().tweens().to(
                *small,
                {.x = 10 * side, .y = -40, .xScale = side, .yScale = 1, .alpha = 1, .time = bubbleMs, .delay = delay}));
        engine::Handle<engine::Object> handle(group->shared());
        c.storeTrans(*group, 2,
                     engine().tweens().to(*large, {.x = 120 * side,
                                                   .y = -90,
                                                   .xScale = side,
                                                   .yScale = 1,
                                                   .alpha = 1,
                                                   .time = bubbleMs,
                                                   .delay = delay,
                                                   .onComplete = [this, handle, girl](engine::Object&) {
                                                       if (handle.get() != nullptr) {
                                                           // No next index marks the first dream of the night.
                                                           cycleDreams(girl, std::nullopt);
                                                       }
                                                   }}));
    }
}

// Shows one dream and, when it has faded, calls itself with the following index, so the chain runs
// until its transitions are cancelled. The first dream is random, then they follow in order,
// wrapping round. For pictures 0 to 2 starting at 1, the order is 1, 2, 0; then all have appeared,
// the marks are cleared and a random one starts the next round.
void BedroomScene::cycleDreams(bool girl, std::optional<std::size_t> next)
{
    auto* group = p_.dreamObjects.get();
    if (group == nullptr) {
        return;
    }
    const std::size_t first = girl ? girlStart : 0;
    // last is inclusive, which is why the index test is a plain "greater than" and the iterator
    // range adds 1.
    const std::size_t last = girl ? p_.dreams.size() - 1 : girlStart - 1;
    auto& r = engine().random();
    const auto randomOne = [&] {
        return first + static_cast<std::size_t>(r.between(0, static_cast<int>(last - first)));
    };
    std::size_t chosen = 0;
    if (!next) {
        // Only the girl's first dream does this; later rounds come with an index and skip it.
        if (girl) {
            activateAlarm();
        }
        chosen = randomOne();
    } else {
        // The caller passes chosen + 1, which may be one past the child's range; it then wraps to
        // the first picture instead of running into the other child's.
        std::size_t n = *next > last ? first : *next;
        const bool allSeen = std::all_of(p_.dreams.begin() + static_cast<std::ptrdiff_t>(first),
                                         p_.dreams.begin() + static_cast<std::ptrdiff_t>(last) + 1,
                                         [](const Dream& d) { return d.appeared; });
        if (allSeen) {
            n = randomOne();
            for (std::size_t i = first; i <= last; ++i) {
                p_.dreams[i].appeared = false;
            }
        }
        chosen = n;
    }
    auto* picture = p_.dreams[chosen].picture.get();
    if (picture == nullptr) {
        return;
    }
    // Both chains live on the same group, so each child needs its own slot for the two to run side
    // by side.
    const int slot = girl ? 2 : 1;
    // How long a picture stays fully visible. With a second of fading on either side, the girl's
    // dream lasts 3000 ms and the boy's 2800 ms.
    const double stay = girl ? 1000 : 800;
    engine::Handle<engine::Object> handle(picture->shared());
    common().storeTrans(
        *group, slot,
        engine().tweens().to(
            *picture,
            {.alpha = 1, .time = dreamFadeMs, .onComplete = [this, handle, slot, stay, girl, chosen](engine::Object&) {
                 auto* pic = handle.get();
                 auto* g = p_.dreamObjects.get();
                 if (pic == nullptr || g == nullptr) {
                     return;
                 }
                 // Fading out takes over the slot that fading in has just finished with.
                 common().storeTrans(
                     *g, slot,
                     engine().tweens().to(*pic, {.alpha = 0,
                                                 .time = dreamFadeMs,
                                                 .delay = stay,
                                                 .onComplete = [this, handle, girl, chosen](engine::Object&) {
                                                     if (handle.get() == nullptr) {
                                                         return;
                                                     }
                                                     // Marked before the next call, which checks these
                                                     // marks to see whether the round is complete.
                                                     p_.dreams[chosen].appeared = true;
                                                     cycleDreams(girl, chosen + 1);
                                                 }}));
             }}));
}

// From here on onAlarmTouch treats a lifted finger as the wish for morning, and the pulsing
// outline shows it.
void BedroomScene::activateAlarm()
{
    p_.alarmActive = true;
    common().alphaLoop({.obj = p_.alarm.outline, .v1 = 0, .v2 = 0.7, .spd = 2, .transIndex = 1, .parentLvl = 1});
}

// Before the alarm is active, a touch just says the clock's word as it begins. Once active, only
// the release counts. Either way the event is reported as handled.
bool BedroomScene::onAlarmTouch(const engine::TouchEvent& e)
{
    if (!p_.alarmActive) {
        if (e.phase == TouchPhase::began) {
            playWord(p_.alarm.group.get());
        }
        return true;
    }
    if (released(e)) {
        morning();
    }
    return true;
}

void BedroomScene::morning()
{
    auto& c = common();
    auto* alarm = p_.alarm.group.get();
    if (alarm == nullptr) {
        return;
    }
    night_ = false;
    sounds().playSounds(fields(*alarm).sounds, sound::SoundKind::sound, 1);
    sounds().fadeOutSound(fields(*p_.curtain).sounds, 1, 2);
    setDayNight(false);
    // Awake but still in bed: the eyes open and the blinking starts again.
    setKidState(p_.girl, KidState::inBed);
    setKidState(p_.boy, KidState::inBed);
    enableLevelTouches();
    // Cleared at once, so a further tap while the clock rings says its word instead of running the
    // morning a second time.
    p_.alarmActive = false;
    // This stops the outline's pulse, so alpha can then be set to 0 for good. It has to come
    // before the ringing below, which it would cancel as well.
    c.cancelAllTrans(alarm);
    if (auto* outline = p_.alarm.outline.get()) {
        outline->alpha = 0;
    }
    // The clock rings; when the ringing dies away the level is complete.
    c.rotateLoop({.obj = alarm,
                  .v1 = -10,
                  .v2 = 10,
                  .spd = 20,
                  .transIndex = 2,
                  .func = [this] { levelCompleted(); },
                  .decr = 0.6});
    if (auto* dreams = p_.dreamObjects.get()) {
        // Ends the fades whose completion would start the next dream; without this the chains
        // would go on after the pictures are hidden.
        c.cancelAllTrans(dreams);
    }
    for (Dream& d : p_.dreams) {
        if (auto* pic = d.picture.get()) {
            pic->alpha = 0;
        }
        // With the marks cleared, another night starts a full round of dreams again.
        d.appeared = false;
    }
    for (const bool girl : {false, true}) {
        BubbleFigure& b = girl ? p_.bubbleGirl : p_.bubbleBoy;
        auto* group = b.group.get();
        if (group == nullptr) {
            continue;
        }
        int slot = 1;
        // Shrinks the circles back to the values dreamBubble gave them, ready to grow again. They
        // use the same slots as the growth, 1 for the small circle and 2 for the large.
        for (const auto& circle : {b.small, b.large}) {
            if (auto* img = circle.get()) {
                c.storeTrans(
                    *group, slot,
                    engine().tweens().to(
                        *img,
                        {.x = 0, .y = 0, .xScale = girl ? -0.2F : 0.2F, .yScale = 0.2F, .alpha = 0, .time = bubbleMs}));
            }
            ++slot;
        }
    }
}

}  // namespace tam::levels::bedroom
