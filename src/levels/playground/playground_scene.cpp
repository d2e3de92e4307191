/*
 * Builds the scene's pieces, stacks them, wires their touches and gives them words and sounds. The
 * builders fill p_, and the touch handlers, the per-frame slide queue and the sound loader all
 * work on the pieces found there, so buildLevel has to run before any of them. The short helpers
 * towards the end serve the slide and the children: numbered sounds, fades, and the change from a
 * seated figure back to the standing one. Teardown removes the swing's joints through the same p_.
 */
#include "levels/playground/playground_scene.hpp"

namespace tam::levels::playground {

namespace {
// The seated figures carry drop names of their own, which the order never
// names, so the sequencer never reveals them.
const toolkit::OrderTable order{"sun", "cloud", "leaf", "bird", "dog", "boy", "girl"};
// A full fade covers ten tenths, so it takes about 333 ms.
constexpr double fadeSpeed = 3;  // tenths of alpha per 100 ms
}  // namespace

PlaygroundScene::PlaygroundScene(navigation::Navigation& nav) : LevelScene(nav, "playground", order) {}

Cover PlaygroundScene::bookCover()
{
    return {.figure = playgrBookCover(art()), .placement = {.x = 2, .y = -3, .sc = 0.54F}};
}

void PlaygroundScene::buildLevel()
{
    // The order matters: buildSkyPieces measures its drop regions from the trunk and the hills
    // made here, and buildKids puts the seated figures at p_.seatRest, which has to be filled in
    // by then.
    buildScenery();
    buildSlide();
    buildSwing();
    buildSkyPieces();
    buildDog();
    buildKids();
    // Bottom to top.
    engine::Object* layers[] = {
        p_.sky.get(),           p_.hillRight.get(),     p_.hillLeft.get(),      p_.ground.get(),
        p_.tree.get(),          p_.bird.get(),          p_.dog.fig.group.get(), p_.slideBack.get(),
        p_.slideFront.get(),    p_.boy.slideFig.get(),  p_.boy.swingFig.get(),  p_.boy.fig.get(),
        p_.girl.slideFig.get(), p_.girl.swingFig.get(), p_.girl.fig.get(),      p_.swingBack.get(),
        p_.swingHang.get(),     p_.seat.get(),          p_.chain.get(),         p_.swingFront.get(),
        p_.sun.group.get(),     p_.cloud1.get(),        p_.cloud2.get(),        p_.leaf.get()};
    // This is only the starting order. climb() later moves a seated child just below slideFront,
    // and a placed bird goes just below slideBack.
    for (auto* layer : layers) {
        view().insert(layer->shared());
    }
    using H = engine::Handle<engine::Object>;
    swingDepthList_ = {H(p_.swingBack), H(p_.swingFront)};
    // The tree is heard through its crown, judged where its picture lies:
    // docked, the crown's own x is 0 in the tree's group.
    setIdleList({{.obj = H(p_.bird)},
                 {.obj = H(p_.bird)},
                 {.obj = H(p_.bird)},
                 {.obj = H(p_.dog.fig.group)},
                 {.obj = H(p_.chain), .sounds = {1}},
                 {.obj = H(p_.boy.fig), .sounds = {1, 2, 3}},
                 {.obj = H(p_.girl.fig), .sounds = {1, 2, 3}},
                 {.obj = H(p_.leaf), .byPicture = true}});
}

void PlaygroundScene::firstShowWiring()
{
    // A child off the slide is skipped, because slideQueue would otherwise take its resting figure
    // for one that has arrived at the foot. The boy goes first, so the girl's turn in the same
    // frame already sees any phase he changed.
    onFrame([this](double) {
        for (Kid* kid : {&p_.boy, &p_.girl}) {
            if (kid->slidePhase != SlidePhase::none) {
                slideQueue(*kid);
            }
        }
    });
    // Adapts handlers that need only the event to listen()'s two-argument form, and passes their
    // answer on unchanged.
    auto on = [this](engine::Object* obj, std::function<bool(const engine::TouchEvent&)> handler) {
        listen(*obj, [handler = std::move(handler)](toolkit::SceneObject&, const engine::TouchEvent& e) {
            return handler(e);
        });
    };
    on(p_.sun.group.get(), [this](const engine::TouchEvent& e) { return onSunTouch(e); });
    for (auto* cloud : {p_.cloud1.get(), p_.cloud2.get()}) {
        on(cloud, [this, cloud](const engine::TouchEvent& e) { return onCloudTouch(*cloud, e); });
    }
    on(p_.bird.get(), [this](const engine::TouchEvent& e) { return onBirdTouch(e); });
    on(p_.dog.fig.group.get(), [this](const engine::TouchEvent& e) { return onDogTouch(e); });
    on(p_.seat.get(), [this](const engine::TouchEvent& e) { return onSeatTouch(e); });
    // kid points into p_, a member, so the captured pointer stays good for as long as the scene
    // itself.
    for (Kid* kid : {&p_.boy, &p_.girl}) {
        on(kid->fig.get(), [this, kid](const engine::TouchEvent& e) { return onKidTouch(*kid, e); });
        on(kid->slideFig.get(), [this, kid](const engine::TouchEvent& e) { return onSlideKidTouch(*kid, e); });
        on(kid->swingFig.get(), [this, kid](const engine::TouchEvent& e) { return onSwingKidTouch(*kid, e); });
    }
    on(p_.leaf.get(), [this](const engine::TouchEvent& e) { return onLeafTouch(e); });
    on(p_.slideFront.get(), [this](const engine::TouchEvent& e) { return onSlideTouch(e); });
    on(p_.swingFront.get(), [this](const engine::TouchEvent& e) { return onSwingTouch(e); });
    on(p_.chain.get(), [this](const engine::TouchEvent& e) { return onSwingTouch(e); });
}

void PlaygroundScene::loadLevelSounds()
{
    using sound::TouchMoment;
    // No touch starts the crowd; the playSounds call at the end of this method does, picking it by
    // kind and number.
    sound(*p_.sky, "playCrowd", 1, {.onTouch = TouchMoment::never, .loops = -1, .volume = 0.2F, .fadeIn = 2000});
    const std::pair<engine::Object*, const char*> plain[] = {{p_.sun.group.get(), "sun"},
                                                             {p_.cloud1.get(), "cloud"},
                                                             {p_.leaf.get(), "tree"},
                                                             {p_.bird.get(), "bird"},
                                                             {p_.dog.fig.group.get(), "dog"}};
    for (const auto& [obj, key] : plain) {
        word(*obj, key);
        sound(*obj, key, 1);
    }
    // Has to follow the loop above, which gives the first cloud the word and sound that the second
    // one takes over.
    clone(*p_.cloud2, *p_.cloud1);
    word(*p_.chain, "swing", {.onTouch = TouchMoment::never, .interval = 7});
    for (int n = 1; n <= 2; ++n) {
        sound(*p_.chain, "chain", n, {.onTouch = TouchMoment::never});
    }
    // onSlideTouch plays the word itself, after checking that the finger is on the slide's own
    // areas. The numbered sounds belong to the ride: 1 for the climb, 2 for the way down, 3 for
    // stepping off.
    word(*p_.slideFront, "slide", {.onTouch = TouchMoment::never, .interval = 7});
    for (int n = 1; n <= 3; ++n) {
        sound(*p_.slideFront, "slide", n, {.onTouch = TouchMoment::never});
    }
    const double nameInterval = common().settings.tavoMipInterval;
    for (auto [kid, key] : {std::pair{&p_.girl, "tavo"}, std::pair{&p_.boy, "mip"}}) {
        word(*kid->fig, key, {.interval = nameInterval});
        // onKidTouch draws one of these three at random when the child is let go on the slide or
        // at the swing, so the count here and the list there must agree.
        for (int n = 1; n <= 3; ++n) {
            sound(*kid->fig, key, n, {.onTouch = TouchMoment::never, .interval = 6});
        }
    }
    sounds().playSounds(fields(*p_.sky).sounds, sound::SoundKind::sound, 1);
}

navigation::CompletionItems PlaygroundScene::completionItems()
{
    const Art a = art();
    // The pictures are drawn anew for this list, so the pieces in play stay where they are.
    auto tree = treeFigure(a, 0).group;
    return {{.figure = playgrSwingPhoto(a), .placement = {.x = -23, .y = -45, .sc = 0.15F}},
            {.figure = playgrDog(a).group, .placement = {.y = 5, .sc = 0.34F}},
            {.figure = playgrCloud(a), .placement = {.x = 2, .sc = 0.62F}},
            {.figure = tree, .placement = {.y = -3, .sc = 0.28F}},
            {.figure = playgrSunGraphic(a, true).group, .placement = {.sc = 0.55F}},
            {.figure = playgrBookCover(a), .placement = {.x = 2, .sc = 1.1F}}};
}

void PlaygroundScene::levelDestroy()
{
    // At most six joints: two welds for each child, the seat's weld and the pivot. The welds hold
    // only while a child sits, so those handles may well be empty here.
    auto& physics = engine().physics();
    for (Kid* kid : {&p_.boy, &p_.girl}) {
        physics.removeJoint(engine::Handle<engine::Joint>(kid->seatWeld));
        physics.removeJoint(engine::Handle<engine::Joint>(kid->chainWeld));
    }
    physics.removeJoint(engine::Handle<engine::Joint>(p_.seatWeld));
    physics.removeJoint(engine::Handle<engine::Joint>(p_.pivot));
    swingDepthList_.clear();
}

float PlaygroundScene::swingAngle() const
{
    // Without a pivot the answer is 0, the same as for a swing hanging straight down.
    auto* pivot = p_.pivot.get();
    return pivot == nullptr ? 0 : pivot->angle();
}

void PlaygroundScene::playSlideSound(int n)
{
    // n is the number given in loadLevelSounds, 1 to 3. Nothing plays once the slide's front is
    // gone.
    if (auto* front = p_.slideFront.get()) {
        sounds().playSounds(fields(*front).sounds, sound::SoundKind::sound, n);
    }
}

void PlaygroundScene::playChainSound(int n)
{
    if (auto* chain = p_.chain.get()) {
        sounds().playSounds(fields(*chain).sounds, sound::SoundKind::sound, n);
    }
}

void PlaygroundScene::fade(engine::Object& obj, float to, int slot)
{
    // The caller picks the slot, so that a fade does not share one with a walk running on the same
    // figure.
    common().gradualAlpha({.obj = obj, .v1 = to, .spd = fadeSpeed, .transIndex = slot});
}

void PlaygroundScene::standUp(Kid& kid, engine::Object& seated)
{
    auto* fig = kid.fig.get();
    if (fig == nullptr) {
        return;
    }
    // The visible bounds depend on where the figure is, so it goes to the seated figure's spot
    // first, is measured there, and is then shifted to the measured point.
    fig->setPosition(seated.x, seated.y);
    const toolkit::VisiblePos pos = common().objectBoundsVisible(*fig);
    fig->setPosition(pos.mX, pos.mY);
    // Undoes the switching off in climb(). It comes last, so the physics takes over from the
    // corrected position.
    if (auto* body = fig->body()) {
        body->setActive(true);
    }
}

}  // namespace tam::levels::playground
