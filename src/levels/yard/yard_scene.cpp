/*
 * Builds the yard into p_, stacks its pieces in one view, connects touches and trampoline
 * collisions to their handlers, loads the sounds and corrects the depth of moved figures.
 * Stacking, wiring and sounds all dereference handles in p_, so they come after the build steps.
 * The touch handlers hold this and references into p_, whose arrays stay in place as long as the
 * scene lives. During play yardFrame leads to the watering and jumper checks, and levelDestroy
 * ends the collisions, the drops and the harvest timer.
 */
#include "levels/yard/yard_scene.hpp"

#include "levels/yard/shapes.hpp"

namespace tam::levels::yard {

namespace {
const toolkit::OrderTable order{"sun",       "flower",   "fence", "window", "chimney",
                                "potistiri", "dogHouse", "dog",   "girl",   "boy"};
}  // namespace

// An idle sound may come from the content's left side to the visible right edge.
YardScene::YardScene(navigation::Navigation& nav)
    : LevelScene(nav, "yard", order, {.firstIdleDelay = 10000, .idleBand = {.visibleRight = true}})
{
}

void YardScene::addBody(engine::Object& obj, engine::BodyParams params)
{
    engine().physics().addBody(obj, std::move(params));
}

// The filter decides who meets whom. By the usual category and mask test a jumper (4, mask 9) and
// the trampoline (8, mask 4) collide, as 4 & 4 and 8 & 9 are both non-zero; two jumpers pass
// through each other, as 4 & 9 is 0.
std::vector<engine::FixtureParams> YardScene::shapeFixtures(engine::Object& obj, std::string_view name,
                                                            engine::CollisionFilter filter)
{
    return bodyAboutOrigin(yardShapes(), obj, name, filter);
}

Cover YardScene::bookCover()
{
    return {.figure = yardCover(art()), .placement = {.y = -3, .sc = 0.52F}};
}

void YardScene::buildLevel()
{
    buildSkyAndGround();
    buildSun();
    buildFlowers();
    buildFences();
    buildWindowAndChimney();
    buildHarvest();
    buildTrampoline();
    buildCan();
    buildDogHouse();
    buildDog();
    buildKids();
    // Follows all the build steps, because it needs every layer to exist.
    insertStack();
    using H = engine::Handle<engine::Object>;
    // The handles are taken only now that the pieces are built. The dog's entry names no sound
    // number but asks for its current one, which loadLevelSounds starts at 1 or 2; the children
    // idle with sounds 2 to 4, so their sound 1 stays out of the idle list.
    setIdleList({{.obj = H(p_.window.group), .sounds = {1, 2}},
                 {.obj = H(p_.fence1)},
                 {.obj = H(p_.dog.fig), .currentSound = true},
                 {.obj = H(p_.boy.fig), .sounds = {2, 3, 4}},
                 {.obj = H(p_.girl.fig), .sounds = {2, 3, 4}}});
}

// The array is the one place that fixes the starting depth. Both apple sets lie between the
// basket's halves, so apples show inside it, and sortYardDepth relies on that sandwich. The dog
// starts just below its house.
void YardScene::insertStack()
{
    auto& view = this->view();
    // Bottom to top.
    engine::Object* layers[] = {
        p_.background.get(),     p_.fence1.get(),         p_.brownBack.get(),      p_.backFlowers.get(),
        p_.grassBack.get(),      p_.greenGround.get(),    p_.tree.get(),           p_.basketBack.get(),
        p_.apples1.obj.get(),    p_.apples2.obj.get(),    p_.basketFront.get(),    p_.house.get(),
        p_.netUp.get(),          p_.netDown.get(),        p_.trampoline.get(),     p_.brownFront.get(),
        p_.flowers[0].obj.get(), p_.flowers[1].obj.get(), p_.grassFront.get(),     p_.sun.group.get(),
        p_.fences[0].obj.get(),  p_.fences[1].obj.get(),  p_.fences[2].obj.get(),  p_.window.group.get(),
        p_.chimney.group.get(),  p_.flowers[2].obj.get(), p_.flowers[3].obj.get(), p_.flowers[4].obj.get(),
        p_.flowers[5].obj.get(), p_.can.obj.get(),        p_.dog.fig.get(),        p_.dogHouse.group.get(),
        p_.girl.fig.get(),       p_.boy.fig.get()};
    // Each handle must be filled by now, since shared() is called on it without a test.
    for (auto* layer : layers) {
        view.insert(layer->shared());
    }
    common().objects().of(view).myName = "screenGroup";
}

void YardScene::firstShowWiring()
{
    using SO = toolkit::SceneObject;
    using TE = engine::TouchEvent;
    onFrame([this](double) { yardFrame(); });
    listen(*p_.basketFront, [this](SO&, const TE& e) {
        if (e.phase == engine::TouchPhase::began) {
            sounds().playSounds(fields(*p_.basketFront).sounds, sound::SoundKind::both);
        }
        return true;
    });
    listen(*p_.sun.group, [this](SO&, const TE& e) { return onSunTouch(e); });
    for (FencePiece& fence : p_.fences) {
        // The lambda keeps a reference to the array element, not a copy, so the handler changes
        // the piece's real state, such as its slot.
        listen(*fence.obj, [this, &fence](SO&, const TE& e) { return onFenceTouch(fence, e); });
    }
    listen(*p_.window.group, [this](SO&, const TE& e) { return onWindowTouch(e); });
    listen(*p_.chimney.group, [this](SO&, const TE& e) { return onChimneyTouch(e); });
    for (Flower& flower : p_.flowers) {
        listen(*flower.obj, [this, &flower](SO&, const TE& e) { return onFlowerTouch(flower, e); });
    }
    listen(*p_.can.obj, [this](SO&, const TE& e) { return onCanTouch(e); });
    listen(*p_.dogHouse.group, [this](SO&, const TE& e) { return onDogHouseTouch(e); });
    listen(*p_.dog.fig, [this](SO&, const TE& e) { return onDogTouch(e); });
    listen(*p_.girl.fig, [this](SO&, const TE& e) { return onKidTouch(p_.girl, e); });
    listen(*p_.boy.fig, [this](SO&, const TE& e) { return onKidTouch(p_.boy, e); });
    listen(*p_.tree, [this](SO&, const TE& e) { return onTreeTouch(e); });
    // The rings take every touch, so nothing behind the trampoline is grabbed through it.
    for (auto* ring : {p_.frRing.get(), p_.bRing.get()}) {
        // Both rings play the front ring's sounds, so a touch on either gives the same word.
        listen(*ring, [this](SO&, const TE& e) {
            if (e.phase == engine::TouchPhase::began) {
                sounds().playSounds(fields(*p_.frRing).sounds, sound::SoundKind::word);
            }
            return true;
        });
    }
    // Only the front ring listens for collisions, so a bounce is reported through one object;
    // levelDestroy removes this same listener.
    fields(*p_.frRing).collision = [this](SO&, const engine::CollisionEvent& e) { onTrampolineHit(e); };
    common().addCollisionListener(p_.frRing.get());
}

void YardScene::loadLevelSounds()
{
    using sound::TouchMoment;
    // For pieces whose sounds are not tied to a touch by the loader: with never, they are heard
    // only when the level's own code plays them.
    constexpr sound::WordOptions levelPlays{.onTouch = TouchMoment::never};
    constexpr sound::SoundOptions levelSound{.onTouch = TouchMoment::never};
    word(*p_.sun.group, "sun");
    sound(*p_.sun.group, "sun", 1);
    auto& flower1 = *p_.flowers[0].obj;
    word(flower1, "flower", levelPlays);
    sound(flower1, "flower", 1, levelSound);
    // Starts at 1, because flower 0 is the source of the clones and must have its word and sound
    // before the loop runs.
    for (std::size_t i = 1; i < p_.flowers.size(); ++i) {
        clone(*p_.flowers[i].obj, flower1);
    }
    word(*p_.window.group, "window");
    sound(*p_.window.group, "window", 1);
    sound(*p_.window.group, "window", 2);
    word(*p_.chimney.group, "chimney");
    sound(*p_.chimney.group, "chimney", 1);
    word(*p_.fence1, "fence", levelPlays);
    sound(*p_.fence1, "fence", 1, levelSound);
    // fence1 is a separate image and not one of p_.fences, so here all three pieces are clones.
    for (const FencePiece& fence : p_.fences) {
        clone(*fence.obj, *p_.fence1);
    }
    word(*p_.tree, "tree", {.onTouch = TouchMoment::never, .interval = 7});
    auto& apples = *p_.apples1.obj;
    word(apples, "apple", levelPlays);
    sound(apples, "apple", 1, levelSound);
    // The sounds belong to the first set's group; the apples of both sets clone from it, so either
    // set sounds alike after a swap.
    for (AppleSet* set : {&p_.apples1, &p_.apples2}) {
        for (const Apple& apple : set->apples) {
            clone(*apple.obj, apples);
        }
    }
    word(*p_.can.obj, "water_can", {.interval = 8});
    // It repeats without end until stopped, and starts without waiting for the word to finish.
    sound(*p_.can.obj, "water_can", 1, {.onTouch = TouchMoment::never, .loops = -1, .waitWordToEnd = false});
    word(*p_.dogHouse.group, "doghouse");
    sound(*p_.dogHouse.group, "doghouse", 1);
    word(*p_.dog.fig, "dog");
    sound(*p_.dog.fig, "dog", 1);
    sound(*p_.dog.fig, "dog", 2, {.loops = 1});
    // Asleep in its house, it is heard snoring.
    fields(*p_.dog.fig).sounds->currSound = p_.dog.fig->parent() == p_.dogHouse.group.get() ? 2 : 1;
    word(*p_.frRing, "trampoline", levelPlays);
    sound(*p_.frRing, "trampoline", 1, levelSound);
    clone(*p_.bRing, *p_.frRing);
    word(*p_.basketFront, "basket");
    sound(*p_.basketFront, "doghouse", 1);
    // The setting is read once, so a later change reaches the names only when the sounds are
    // loaded again.
    const double nameInterval = common().settings.tavoMipInterval;
    for (auto [kid, key] : {std::pair{&p_.boy, "mip"}, std::pair{&p_.girl, "tavo"}}) {
        word(*kid->fig, key, {.interval = nameInterval});
        for (int n = 1; n <= 4; ++n) {
            sound(*kid->fig, key, n, levelSound);
        }
    }
}

// The figures are made anew through the yard's figure functions and none is taken from p_, so the
// pieces in play keep their places and state.
navigation::CompletionItems YardScene::completionItems()
{
    const Art a = art();
    auto apples = engine().newGroup();
    // Two apples side by side and one above them, as y grows downwards. At the scale of 0.69 used
    // below, the 30 units between the lower two become 20.7.
    for (auto [x, y] : {std::pair{-15.0F, 0.0F}, std::pair{15.0F, 0.0F}, std::pair{0.0F, -30.0F}}) {
        auto apple = yardApple(a);
        apple->setPosition(x, y);
        apples->insert(apple);
    }
    return {{.figure = yardWindow(a, true).group, .placement = {.y = -4, .sc = 0.3F}},
            {.figure = yardDogHouse(a).group, .placement = {.y = 21, .sc = 0.34F}},
            {.figure = yardFence(a, 0), .placement = {.x = 33, .y = 11, .sc = 0.42F}},
            {.figure = yardFlower(a, true), .placement = {.y = 25, .sc = 0.5F}},
            {.figure = apples, .placement = {.y = 22, .sc = 0.69F}},
            {.figure = yardCover(a), .placement = {.sc = 1}}};
}

// Ends what could still call into the scene or reach its pieces later. The listener is removed
// while the front ring's handle still names the object it was added for.
void YardScene::levelDestroy()
{
    common().removeCollisionListener(p_.frRing.get());
    stopDrops();
    harvestTimer_.cancel();
    currentApples_ = nullptr;
}

void YardScene::advanceYard(double delaySeconds)
{
    common().activateNextObject(&view(), liveOrder(),
                                {.stepDelay = delaySeconds, .extraGroupForPrevObj = p_.trampoline});
}

// The apple sets are missing from this list, so the general sort does not weigh a figure against
// them; sortYardDepth then corrects a figure that lands among them.
toolkit::ObjectList YardScene::yardDepthList() const
{
    using H = engine::Handle<engine::Object>;
    return {H(p_.dogHouse.group), H(p_.trampoline), H(p_.house),      H(p_.dog.fig),    H(p_.girl.fig),
            H(p_.boy.fig),        H(p_.can.obj),    H(p_.basketBack), H(p_.basketFront)};
}

// Sorts first by the depth list, then looks at the child directly above obj to see whether it fell
// between the basket's halves. In the order back, apples, obj, front it is moved before the back
// half; in back, obj, apples, front it is moved after the front half.
void YardScene::sortYardDepth(engine::Object& obj)
{
    auto& view = this->view();
    common().reorderGroupMulti(&view, &obj, yardDepthList(), p_.house.get(), toolkit::Place::aft);
    // Nothing settles between the basket's halves.
    const auto at = view.indexOf(obj);
    // A figure may be outside the view, for instance in the trampoline. Without this return, an
    // index of -1 would turn into 0 after the cast and the addition, and obj would be judged by
    // the bottom layer.
    if (at < 0) {
        return;
    }
    auto* above = view.child(static_cast<std::size_t>(at) + 1);
    // Nothing lies above obj, so it is already in front of the whole basket.
    if (above == nullptr) {
        return;
    }
    if (above == p_.basketFront.get()) {
        common().reorderGroup(&view, &obj, p_.basketBack.get(), toolkit::Place::bef);
    } else if (const auto* f = common().objects().find(above); f != nullptr && f->myName == "apples") {
        common().reorderGroup(&view, &obj, p_.basketFront.get(), toolkit::Place::aft);
    }
}

void YardScene::yardFrame()
{
    // The watering check runs once every 121 frames, held or not.
    if (wateringTick_ >= 120) {
        wateringTick_ = 0;
        stopWatering();
    } else {
        ++wateringTick_;
    }
    // Outside the branch, so the jumpers are checked on each frame, including the one that does
    // the watering check.
    jumperChecks();
}

}  // namespace tam::levels::yard
