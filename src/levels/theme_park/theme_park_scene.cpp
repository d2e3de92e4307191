/*
 * Assembles the theme park scene, wires its touches and sounds, and releases what it holds at the
 * end. The build steps fill p_, which the layering, the listeners and the sound loading then
 * dereference without null checks, so buildLevel has to run before firstShowWiring and
 * loadLevelSounds. Touch listeners look up an object's sounds when the touch arrives, not when
 * they are wired. The ball is also registered with the shared common object, which is why teardown
 * has to take it out again.
 */
#include "levels/theme_park/theme_park_scene.hpp"

namespace tam::levels::theme_park {

namespace {
const toolkit::OrderTable order{"moon", "balloon", "girl", "boy", "ball"};
constexpr int dropDepth = 3;  // below the curtain, which darkens the held piece too
}  // namespace

ThemeParkScene::ThemeParkScene(navigation::Navigation& nav)
    : LevelScene(nav, "theme park", order, {.mDropIndexFromEnd = dropDepth})
{
}

// Darkness of the curtain for a height y, rising in a straight line from 0 at y = 96, a fifth of
// the height, to curtainAlpha at y = 480. At y = 288 it is (288 - 96) / 384, half of curtainAlpha.
// Smaller y would go negative and is held at 0; past 480 the value keeps growing beyond
// curtainAlpha until the clamp stops it at 1.
float ThemeParkScene::curtainFor(float y)
{
    constexpr float fullH = 480;
    return std::clamp((y - fullH / 5) * curtainAlpha / (fullH - fullH / 5), 0.0F, 1.0F);
}

Cover ThemeParkScene::bookCover()
{
    return {.figure = figures().cover(), .placement = {.y = -3, .sc = 0.53F}};
}

void ThemeParkScene::buildLevel()
{
    fields(view()).myName = "screenGroup";
    buildCoaster();
    buildOpening();
    buildChaserLight();
    buildGame();
    buildKids();
    // Bottom to top; the cars ride inside the background.
    engine::Object* layers[] = {p_.background.get(),   p_.moon.get(),  p_.balloon.get(), p_.ground.get(), p_.tent.get(),
                                p_.redlight.obj.get(), p_.stars.get(), p_.gifts.get(),   p_.giftBox.get()};
    for (auto* layer : layers) {
        view().insert(layer->shared());
    }
    // The ducks go in between the two lists, so they lie over the gift box and under the box, the
    // children and the ball.
    for (const auto& duck : p_.ducks) {
        view().insert(duck->shared());
    }
    engine::Object* front[] = {p_.box.get(),    p_.girl.fig.group.get(), p_.boy.fig.group.get(),
                               p_.basket.get(), p_.ball.obj.get(),       p_.fadeCurtain.get()};
    for (auto* layer : front) {
        view().insert(layer->shared());
    }
    using H = engine::Handle<engine::Object>;
    depthList_ = {H(p_.tent), H(p_.box), H(p_.basket), H(p_.boy.fig.group), H(p_.girl.fig.group)};
    // Half the picks land on nobody and say nothing.
    setIdleList({{.obj = H(p_.balloon)},
                 {},
                 {},
                 {},
                 {.obj = H(p_.boy.fig.group), .sounds = {2, 3, 4}},
                 {.obj = H(p_.girl.fig.group), .sounds = {2, 3, 4}}});
}

void ThemeParkScene::firstShowWiring()
{
    onFrame([this](double) { checkDucksDown(); });
    onFrame([this](double) { stepChaserLight(); });
    // Turns a member function that takes only the touch event into a listener, dropping the object
    // argument. The children need their own lambdas because onKidTouch also takes the child.
    auto handler = [this](auto f) {
        return [this, f](toolkit::SceneObject&, const engine::TouchEvent& e) { return (this->*f)(e); };
    };
    listen(*p_.moon, handler(&ThemeParkScene::onMoonTouch));
    listen(*p_.balloon, handler(&ThemeParkScene::onBalloonTouch));
    listen(*p_.girl.fig.group,
           [this](toolkit::SceneObject&, const engine::TouchEvent& e) { return onKidTouch(p_.girl, e); });
    listen(*p_.boy.fig.group,
           [this](toolkit::SceneObject&, const engine::TouchEvent& e) { return onKidTouch(p_.boy, e); });
    listen(*p_.tent, handler(&ThemeParkScene::onTentTouch));
    // The basket and the gift boxes say their word, then their sound.
    for (engine::Object* obj :
         {static_cast<engine::Object*>(p_.basket.get()), static_cast<engine::Object*>(p_.giftBox.get())}) {
        listen(*obj, [this, obj](toolkit::SceneObject&, const engine::TouchEvent& e) {
            if (e.phase == engine::TouchPhase::began) {
                sounds().playSounds(fields(*obj).sounds, sound::SoundKind::both);
            }
            return true;
        });
    }
    for (const auto& duck : p_.ducks) {
        engine::Object* d = duck.get();
        // A press says the word and the release plays the sound, so one tap gives both in turn.
        // The raw pointer d is captured by value, since the loop's reference is gone by the time a
        // touch comes.
        listen(*d, [this, d](toolkit::SceneObject&, const engine::TouchEvent& e) {
            if (e.phase == engine::TouchPhase::began) {
                sounds().playSounds(fields(*d).sounds, sound::SoundKind::word);
            } else if (released(e)) {
                sounds().playSounds(fields(*d).sounds, sound::SoundKind::sound, 1);
            }
            return true;
        });
    }
    // The ball's touch listener comes with the first hand-over.
    fields(*p_.ball.obj).touch = handler(&ThemeParkScene::onBallTouch);
    fields(*p_.ball.obj).collision = [this](toolkit::SceneObject&, const engine::CollisionEvent& e) {
        onBallCollision(e);
    };
    // Paired with the removal in levelDestroy; keep the two in step.
    common().addCollisionListener(p_.ball.obj.get());
}

void ThemeParkScene::loadLevelSounds()
{
    using sound::TouchMoment;
    auto& back = *p_.background;
    sound(back, "varSounds", 1, {.onTouch = TouchMoment::never, .loops = -1, .volume = 0.3F, .fadeIn = 2000});
    sound(back, "varSounds", 2, {.onTouch = TouchMoment::never});
    sound(back, "varSounds", 3, {.onTouch = TouchMoment::never});
    for (int n = 1; n <= 8; ++n) {
        sound(*p_.ground, "reward", n, {.onTouch = TouchMoment::began, .soundInLangFolder = true});
    }
    word(*p_.moon, "moon");
    sound(*p_.moon, "moon", 1);
    word(*p_.balloon, "balloon");
    sound(*p_.balloon, "balloon", 1);
    word(*p_.basket, "basket", {.onTouch = TouchMoment::never});
    sound(*p_.basket, "bucket", 1);
    word(*p_.giftBox, "gift", {.onTouch = TouchMoment::never});
    sound(*p_.giftBox, "gift", 1);
    word(*p_.tent, "tent", {.onTouch = TouchMoment::never});
    sound(*p_.ball.obj, "ball", 1, {.onTouch = TouchMoment::never});
    sound(*p_.ball.obj, "ball", 2, {.onTouch = TouchMoment::never});
    word(*p_.ducks[0], "ducks");
    sound(*p_.ducks[0], "duck", 1);
    // Starts at 1 because duck 0 is the source. Its word and sound must be set before this loop,
    // or the clones would miss them.
    for (std::size_t i = 1; i < p_.ducks.size(); ++i) {
        clone(*p_.ducks.at(i), *p_.ducks[0]);
    }
    const double nameInterval = common().settings.tavoMipInterval;
    // The pairs hold pointers, so the sounds land on the children in p_ and not on copies.
    for (auto [kid, key] : {std::pair{&p_.boy, "mip"}, std::pair{&p_.girl, "tavo"}}) {
        word(*kid->fig.group, key, {.interval = nameInterval});
        sound(*kid->fig.group, key, 1);
        // Numbers 2 to 4 are the ones the idle list in buildLevel names for both children; change
        // them together.
        for (int n = 2; n <= 4; ++n) {
            sound(*kid->fig.group, key, n, {.interval = 6});
        }
    }
    // The crowd of the fair, far off.
    sounds().playSounds(fields(back).sounds, sound::SoundKind::sound, 1);
}

// The coaster runs only while the park is in view; it goes on from where it
// stopped.
void ThemeParkScene::levelDidShow()
{
    onFrameWhileShown([this](double) { moveCoasterCars(); });
}

// The ball is checked because the scene may be destroyed without one. Cancelling the timers keeps
// them from firing into a level that is being taken down, and clearing the lists drops their
// references to its objects.
void ThemeParkScene::levelDestroy()
{
    if (p_.ball.obj) {
        common().removeCollisionListener(p_.ball.obj.get());
    }
    game_.girlCheerTimer.cancel();
    game_.kickResetTimer.cancel();
    game_.kickTimer.cancel();
    depthList_.clear();
    game_.roundDucks.clear();
}

navigation::CompletionItems ThemeParkScene::completionItems()
{
    const Figures f = figures();
    return {{.figure = f.moon(), .placement = {.sc = 0.52F}},
            {.figure = f.basket(true), .placement = {.y = -3, .sc = 0.5F}},
            {.figure = f.gift(), .placement = {.sc = 0.7F}},
            {.figure = f.duck(), .placement = {.y = -4, .sc = 0.85F}},
            {.figure = f.coaster(1), .placement = {.y = 18, .sc = 0.72F}},
            {.figure = f.cover(), .placement = {.sc = 1.05F}}};
}

}  // namespace tam::levels::theme_park
