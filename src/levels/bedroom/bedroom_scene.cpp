/*
 * Assembles the bedroom and connects it to the level frame: it stacks the pieces, attaches the
 * touch handlers, registers words and sounds, and supplies the cover and completion pictures. The
 * pieces live in one shared structure that the build steps fill and everything later reads. Touch
 * handlers mostly pass the event on to the toy, child or alarm code, or play a word registered on
 * a piece. The children's states decide whether it is night for the sounds: only with both asleep
 * do idle hints stop and the lullaby resume on loading.
 */
#include "levels/bedroom/bedroom_scene.hpp"

namespace tam::levels::bedroom {

namespace {
// The toys stand in the order of ToyKind, followed by the children, boy before girl.
const toolkit::OrderTable order{"train", "clown", "bear", "doll", "drum", "horn", "duck", "croc", "boy", "girl"};
}  // namespace

BedroomScene::BedroomScene(navigation::Navigation& nav) : LevelScene(nav, "bedroom", order) {}

Cover BedroomScene::bookCover()
{
    return {.figure = bedJack(art()), .placement = {.y = -3, .sc = 0.3F}};
}

// The five build steps must run first, since the stacking below takes raw pointers out of p_ and
// dereferences them. Only the black bands may be absent.
void BedroomScene::buildLevel()
{
    buildRoom();
    buildSkyAndFurniture();
    buildToys();
    buildKids();
    buildNight();
    const auto toy = [this](ToyKind k) -> engine::Object* { return toyOf(k).obj.get(); };
    // Bottom to top: the sky shows only through the window; the rail stands in
    // front of every piece, and the night's overlay over them all.
    std::vector<engine::Object*> layers{p_.wallSafe.get(), p_.groundSafe.get(), p_.skyDay.get(),   p_.sun.group.get(),
                                        p_.cloud1.get(),   p_.cloud2.get(),     p_.skyNight.get(), p_.moon.get()};
    // The bands go in after the sky and before the wall, so they hide sky but never the room. A
    // null band is left out of the list.
    for (engine::Object* band :
         {static_cast<engine::Object*>(p_.blackBackL.get()), static_cast<engine::Object*>(p_.blackBackR.get())}) {
        if (band != nullptr) {
            layers.push_back(band);
        }
    }
    for (engine::Object* layer : {static_cast<engine::Object*>(p_.wall.get()),
                                  static_cast<engine::Object*>(p_.edge.get()),
                                  static_cast<engine::Object*>(p_.window.get()),
                                  static_cast<engine::Object*>(p_.ground.get()),
                                  static_cast<engine::Object*>(p_.alarm.group.get()),
                                  static_cast<engine::Object*>(p_.komo.get()),
                                  static_cast<engine::Object*>(p_.selfb.img.get()),
                                  static_cast<engine::Object*>(p_.selfg.img.get()),
                                  static_cast<engine::Object*>(p_.bedBBack.get()),
                                  static_cast<engine::Object*>(p_.bedGBack.get()),
                                  static_cast<engine::Object*>(p_.bedBFront.get()),
                                  static_cast<engine::Object*>(p_.bedGFront.get()),
                                  toy(ToyKind::clown),
                                  toy(ToyKind::train),
                                  toy(ToyKind::duck),
                                  toy(ToyKind::croc),
                                  toy(ToyKind::bear),
                                  toy(ToyKind::doll),
                                  toy(ToyKind::horn),
                                  toy(ToyKind::drum),
                                  static_cast<engine::Object*>(p_.boy.fig.group.get()),
                                  static_cast<engine::Object*>(p_.girl.fig.group.get()),
                                  static_cast<engine::Object*>(p_.rail.get()),
                                  static_cast<engine::Object*>(p_.curtain.get()),
                                  static_cast<engine::Object*>(p_.bubbleBoy.group.get()),
                                  static_cast<engine::Object*>(p_.bubbleGirl.group.get()),
                                  static_cast<engine::Object*>(p_.dreamObjects.get())}) {
        layers.push_back(layer);
    }
    for (auto* layer : layers) {
        view().insert(layer->shared());
    }
    using H = engine::Handle<engine::Object>;
    // These ten handles cover the pieces that can be moved about, the toys and the children;
    // furniture and sky stay out. levelDestroy empties the list.
    depthList_ = {H(toy(ToyKind::train)->shared()),
                  H(toy(ToyKind::clown)->shared()),
                  H(toy(ToyKind::duck)->shared()),
                  H(toy(ToyKind::croc)->shared()),
                  H(toy(ToyKind::bear)->shared()),
                  H(toy(ToyKind::doll)->shared()),
                  H(toy(ToyKind::horn)->shared()),
                  H(toy(ToyKind::drum)->shared()),
                  H(p_.boy.fig.group),
                  H(p_.girl.fig.group)};
    std::vector<IdleEntry> idle;
    for (ToyKind k : {ToyKind::train, ToyKind::clown, ToyKind::bear, ToyKind::doll, ToyKind::drum, ToyKind::horn,
                      ToyKind::duck, ToyKind::croc}) {
        // The 1 is the sound number under which loadLevelSounds registers each toy's own sound, so
        // the two must agree.
        idle.push_back({.obj = H(toy(k)->shared()), .sounds = {1}});
    }
    setIdleList(std::move(idle));
}

void BedroomScene::firstShowWiring()
{
    // Adapts a handler that needs only the event to the listener's two-argument form. A handler's
    // result tells whether the touch is taken: true keeps it, false lets it go on to what lies
    // behind.
    auto on = [this](engine::Object* obj, std::function<bool(const engine::TouchEvent&)> handler) {
        listen(*obj, [handler = std::move(handler)](toolkit::SceneObject&, const engine::TouchEvent& e) {
            return handler(e);
        });
    };
    pulseSunGlow();
    driftCloud(*p_.cloud1, 1);
    driftCloud(*p_.cloud2, 2);
    for (Toy& toy : p_.toys) {
        // Capturing the toy by reference works because the toys sit in a fixed array inside the
        // scene, so their addresses do not change while it exists.
        on(toy.obj.get(), [this, &toy](const engine::TouchEvent& e) { return onToyTouch(toy, e); });
    }
    for (Kid* kid : {&p_.boy, &p_.girl}) {
        on(kid->fig.group.get(), [this, kid](const engine::TouchEvent& e) { return onKidTouch(*kid, e); });
    }
    on(p_.sun.group.get(), [this](const engine::TouchEvent&) {
        playWord(p_.sun.group.get());
        return true;
    });
    for (auto* cloud : {p_.cloud1.get(), p_.cloud2.get()}) {
        on(cloud, [this](const engine::TouchEvent&) {
            // Both clouds play the first one's word, as "cloud" is registered on that piece alone.
            // The beds share the boy's bed back in the same way.
            playWord(p_.cloud1.get());
            return true;
        });
    }
    for (auto* back : {p_.bedBBack.get(), p_.bedGBack.get()}) {
        on(back, [this](const engine::TouchEvent& e) {
            if (e.phase == engine::TouchPhase::began) {
                playWord(p_.bedBBack.get());
            }
            return true;
        });
    }
    // The lower part of a bed front covers whoever lies in the bed.
    for (auto* front : {p_.bedBFront.get(), p_.bedGFront.get()}) {
        on(front, [this, front](const engine::TouchEvent& e) {
            if (e.phase != engine::TouchPhase::began) {
                return true;
            }
            // A touch outside the listed rectangles, or on a front that has none, gives false and
            // passes through to whatever is behind, such as the child or the bed's back.
            const auto& rects = fields(*front).includeRects;
            return rects && toolkit::Common::touchableArea(e.pos.x, e.pos.y, &*rects, nullptr);
        });
    }
    // Through the window's opening a finger reaches the sky behind it.
    on(p_.wall.get(), [this](const engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::began) {
            return true;
        }
        // The reverse of the bed fronts: the wall takes a touch everywhere except in the excluded
        // rectangles, and with no rectangles it takes them all.
        const auto& rects = fields(*p_.wall).excludeRects;
        return !rects || toolkit::Common::touchableArea(e.pos.x, e.pos.y, nullptr, &*rects);
    });
    on(p_.alarm.group.get(), [this](const engine::TouchEvent& e) { return onAlarmTouch(e); });
}

void BedroomScene::loadLevelSounds()
{
    using sound::TouchMoment;
    // Marked never because the touch handler plays this word itself; an automatic play on touch
    // would come on top of it.
    word(*p_.bedBBack, "bed", {.onTouch = TouchMoment::never});
    word(*p_.sun.group, "sun");
    word(*p_.cloud1, "cloud");
    word(*p_.alarm.group, "alarm", {.onTouch = TouchMoment::never});
    sound(*p_.alarm.group, "alarm", 1, {.onTouch = TouchMoment::never, .volume = 0.8F});
    const std::pair<ToyKind, const char*> toys[] = {
        {ToyKind::train, "train"}, {ToyKind::clown, "clown"}, {ToyKind::bear, "bear"}, {ToyKind::doll, "doll"},
        {ToyKind::drum, "drum"},   {ToyKind::horn, "horn"},   {ToyKind::duck, "duck"}, {ToyKind::croc, "croc"}};
    for (const auto& [kind, key] : toys) {
        auto& obj = *toyOf(kind).obj;
        word(obj, key);
        // The soft toys' sounds play twice over.
        const bool twice = kind != ToyKind::train && kind != ToyKind::clown && kind != ToyKind::drum;
        // The loops value counts repeats after the first play, so 1 is heard twice and 0 once.
        // Bear, doll, horn, duck and croc get 1.
        sound(obj, key, 1, {.loops = twice ? 1 : 0});
    }
    const double nameInterval = common().settings.tavoMipInterval;
    for (auto [kid, key] : {std::pair{&p_.boy, "mip"}, std::pair{&p_.girl, "tavo"}}) {
        word(*kid->fig.group, key, {.interval = nameInterval});
        for (int n = 1; n <= 4; ++n) {
            // The four numbered sounds of each child do not start on touch; they wait for a call
            // that asks for them.
            sound(*kid->fig.group, key, n, {.onTouch = TouchMoment::never});
        }
    }
    sound(*p_.curtain, "lullaby", 1, {.onTouch = TouchMoment::never, .loops = -1, .volume = 0.7F});
    // A night goes on with its lullaby after the scene was away.
    if (p_.boy.state == KidState::sleeping && p_.girl.state == KidState::sleeping) {
        // The lullaby hangs on the curtain, so it has to be registered on the line above before it
        // can be started here.
        sounds().playSounds(fields(*p_.curtain).sounds, sound::SoundKind::sound, 1);
    }
}

bool BedroomScene::idleHalted() const
{
    // One sleeping child is not enough: while the other still stands or lies awake, the idle hints
    // go on.
    return p_.boy.state == KidState::sleeping && p_.girl.state == KidState::sleeping;
}

navigation::CompletionItems BedroomScene::completionItems()
{
    const Art a = art();
    auto moon = bedMoon(a);
    // The moon comes with its place in the room's sky, so it is moved to the origin and made
    // opaque before the placement's offset and scale are applied.
    moon->setPosition(0, 0);
    moon->alpha = 1;
    return {{.figure = bedAlarm(a), .placement = {.sc = 0.61F}},
            {.figure = bedDoll(a).group, .placement = {.y = 8, .sc = 0.39F}},
            {.figure = bedDuck(a), .placement = {.sc = 0.48F}},
            {.figure = bedBear(a).group, .placement = {.y = 1, .sc = 0.47F}},
            {.figure = moon, .placement = {.y = -3, .sc = 0.68F}},
            {.figure = bedJack(a), .placement = {.sc = 0.6F}}};
}

void BedroomScene::playWord(engine::Object* obj)
{
    // A null piece plays nothing. Otherwise the piece's word is played from the sounds stored in
    // its fields, so it must have been registered in loadLevelSounds.
    if (obj != nullptr) {
        sounds().playSounds(fields(*obj).sounds, sound::SoundKind::word);
    }
}

void BedroomScene::levelDestroy()
{
    depthList_.clear();
}

}  // namespace tam::levels::bedroom
