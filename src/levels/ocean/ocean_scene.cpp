/*
 * Assembles the ocean level and ties its parts to the scene's life. buildLevel fills the shared
 * Pieces in p_ and stacks them in the view; firstShowWiring and loadLevelSounds then attach touch
 * handlers and sounds to those same objects, so they rely on the pieces having been built. Once
 * the level is shown, oceanFrame runs each frame for the divers' floors, mouths and breath and for
 * the bubbling corals. The touch handlers start the movements of single pieces, and levelDestroy
 * cancels the timers that legs and corals may still have pending.
 */
#include "levels/ocean/ocean_scene.hpp"

#include "levels/frame/bodies.hpp"

namespace tam::levels::ocean {

namespace {
// "octopus" and "crab" are the same strings that buildOctopusAndCrab passes to initObject, so a
// rename has to be made in both places. The crab stands last, and its first placement calls
// levelCompleted.
const toolkit::OrderTable order{"boy", "girl", "fishOr", "fishGr", "seahorse", "star", "octopus", "whale", "crab"};
}  // namespace

// An idle sound may come from anything the child can see, edge to edge.
OceanScene::OceanScene(navigation::Navigation& nav)
    : LevelScene(nav, "ocean", order, {.idleBand = {.visibleLeft = true, .visibleRight = true}})
{
}

Cover OceanScene::bookCover()
{
    return {.figure = oceanStarfish(art()), .placement = {.y = -3, .sc = 0.28F}};
}

// The linear damping of 1 makes a pushed piece slow down by itself. The angular damping matters
// only with fixedRotation false, since a body with fixed rotation does not turn.
void OceanScene::addPieceBody(engine::Object& obj, const engine::Shape& shape, bool fixedRotation, float angularDamping)
{
    engine().physics().addBody(obj, {.fixtures = {standardFixture(shape, defaultFilter)},
                                     .isFixedRotation = fixedRotation,
                                     .linearDamping = 1,
                                     .angularDamping = angularDamping});
}

std::vector<toolkit::ValidRegion> OceanScene::wholeScreen()
{
    const auto& m = metrics();
    return toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.screenW, m.botEdge);
}

// An object that the registry does not know counts as not held, so this may be asked about a piece
// that was never registered.
bool OceanScene::held(const engine::Object& obj)
{
    const auto* f = common().objects().find(&obj);
    return f != nullptr && f->isFocus;
}

void OceanScene::buildLevel()
{
    // The builders must all run before the layer list is made: the list dereferences their handles
    // and also the optional emitters of tubes1 and tubes2, without checks.
    buildScenery();
    buildDivers();
    buildSwimmers();
    buildOctopusAndCrab();
    buildCorals();
    auto& c = p_.corals;
    // Bottom to top: the faint corals behind the ground, the divers between
    // the waves, the revealed corals in front of the front sea.
    engine::Object* layers[] = {p_.sky.get(),
                                p_.solidBackSea.get(),
                                c[weed2].obj.get(),
                                c[branch2].obj.get(),
                                c[fan1].obj.get(),
                                c[brain3].obj.get(),
                                p_.ground.get(),
                                p_.wave1.get(),
                                p_.boy.fig.group.get(),
                                p_.girl.fig.group.get(),
                                p_.girl.emitter.bubbles.get(),
                                p_.boy.emitter.bubbles.get(),
                                p_.wave2.get(),
                                p_.frontSea.get(),
                                c[weed1].obj.get(),
                                c[brain2].obj.get(),
                                c[brain1].obj.get(),
                                c[fan2].obj.get(),
                                c[fan3].obj.get(),
                                c[branch1].obj.get(),
                                c[tubes1].obj.get(),
                                c[tubes2].obj.get(),
                                c[tubes1].emitter->bubbles.get(),
                                c[tubes2].emitter->bubbles.get(),
                                p_.seahorse.group.get(),
                                p_.fishOr.group.get(),
                                p_.fishGr.group.get(),
                                p_.starfish.group.get(),
                                p_.octopus.fig.group.get(),
                                p_.crab.sprite.get(),
                                p_.whale.group.get()};
    // Insertion order is stacking order, so a new piece has to be put at its proper depth in the
    // list above. The first placement of the octopus or the crab later moves it to another layer.
    for (auto* layer : layers) {
        view().insert(layer->shared());
    }
    fields(view()).myName = "screenGroup";
    using H = engine::Handle<engine::Object>;
    // The boy twice: he is heard twice as often as anyone else.
    setIdleList({{.obj = H(p_.crab.sprite)},
                 {.obj = H(p_.whale.group)},
                 {.obj = H(p_.octopus.fig.group)},
                 {.obj = H(p_.boy.fig.group), .sounds = {1}},
                 {.obj = H(p_.boy.fig.group), .sounds = {1}},
                 {.obj = H(p_.girl.fig.group), .sounds = {1}},
                 {.obj = H(p_.fishOr.group)},
                 {.obj = H(p_.starfish.group)}});
}

void OceanScene::firstShowWiring()
{
    // Adapts a handler that needs only the event to the listener's signature, dropping the scene
    // object, as each handler already knows its piece.
    auto handler = [](auto fn) { return [fn](toolkit::SceneObject&, const engine::TouchEvent& e) { return fn(e); }; };
    // The lambda copies the pointer, which leads to a member of p_ and so stays valid as long as
    // the scene does.
    for (Diver* kid : {&p_.boy, &p_.girl}) {
        listen(*kid->fig.group, handler([this, kid](const engine::TouchEvent& e) { return onKidTouch(*kid, e); }));
    }
    for (SwimPiece* s : {&p_.seahorse, &p_.fishOr, &p_.fishGr, &p_.starfish}) {
        listen(*s->group, handler([this, s](const engine::TouchEvent& e) { return onSwimmerTouch(*s, e); }));
    }
    listen(*p_.octopus.fig.group, handler([this](const engine::TouchEvent& e) { return onOctopusTouch(e); }));
    listen(*p_.crab.sprite, handler([this](const engine::TouchEvent& e) { return onCrabTouch(e); }));
    listen(*p_.whale.group, handler([this](const engine::TouchEvent& e) { return onSwimmerTouch(p_.whale, e); }));
    // Every revealed coral says the one coral word.
    for (const CoralId id : {branch1, weed1, brain1, brain2, tubes1, tubes2, fan2, fan3}) {
        listen(*p_.corals[id].obj, [this](toolkit::SceneObject&, const engine::TouchEvent& e) {
            // Only the start of a touch plays, so dragging or lifting the finger does not repeat
            // the word, yet each phase is reported as handled. The sounds are looked up on branch1
            // whichever coral was touched, because loadLevelSounds attaches them to that one
            // alone.
            if (e.phase == engine::TouchPhase::began) {
                if (auto* coral = p_.corals[branch1].obj.get()) {
                    sounds().playSounds(fields(*coral).sounds, sound::SoundKind::both, 1);
                }
            }
            return true;
        });
    }
}

void OceanScene::loadLevelSounds()
{
    using sound::TouchMoment;
    const double nameInterval = common().settings.tavoMipInterval;
    // Neither kidSound starts from a touch. Number 1 is the one the idle list picks with .sounds =
    // {1}; number 2 loops without end, so it plays until something stops it.
    for (auto [kid, key] : {std::pair{&p_.boy, "mip"}, std::pair{&p_.girl, "tavo"}}) {
        auto& fig = *kid->fig.group;
        word(fig, key, {.interval = nameInterval});
        sound(fig, "kidSound", 1, {.onTouch = TouchMoment::never});
        sound(fig, "kidSound", 2, {.onTouch = TouchMoment::never, .loops = -1});
    }
    const std::tuple<engine::Object*, const char*, const char*> plain[] = {
        {p_.fishOr.group.get(), "fish", "bubbles1"},
        {p_.fishGr.group.get(), "fish", "bubbles1"},
        {p_.seahorse.group.get(), "seahorse", "bubbles1"},
        {p_.starfish.group.get(), "starfish", "bubbles2"},
        {p_.octopus.fig.group.get(), "octopus", "octopus"},
        {p_.whale.group.get(), "whale", "whale"},
        {p_.crab.sprite.get(), "crab", "crab"}};
    for (const auto& [obj, wordKey, soundKey] : plain) {
        word(*obj, wordKey);
        sound(*obj, soundKey, 1);
    }
    auto& coral = *p_.corals[branch1].obj;
    // The word's own touch trigger is off because the listener set in firstShowWiring plays this
    // coral's sounds itself.
    word(coral, "coral", {.onTouch = TouchMoment::never});
    sound(coral, "bubbles2", 1);
    // The sky serves as the owner of the background sound, which loops at half volume after a
    // fade-in of two seconds. It is started right here, without waiting for a touch.
    sound(*p_.sky, "backSound", 1, {.onTouch = TouchMoment::never, .loops = -1, .volume = 0.5F, .fadeIn = 2000});
    sounds().playSounds(fields(*p_.sky).sounds, sound::SoundKind::sound, 1);
}

void OceanScene::levelDidShow()
{
    onFrameWhileShown([this](double) { oceanFrame(); });
}

// A pending leg timer holds this scene in its callback, so it must not fire once the scene is
// gone. Handles whose object has already gone are skipped.
void OceanScene::levelDestroy()
{
    cancelLegTimers();
    for (Coral& coral : p_.corals) {
        if (auto* obj = coral.obj.get()) {
            fields(*obj).myTimer.cancel();
        }
    }
}

// The floors are handled first and for both children, placed or not. Mouth and breath wait for a
// child's first placement; an unset beenPlacedOnce counts as not placed.
void OceanScene::oceanFrame()
{
    kidFloors();
    for (Diver* kid : {&p_.boy, &p_.girl}) {
        auto* fig = kid->fig.group.get();
        if (fig != nullptr && fields(*fig).beenPlacedOnce.value_or(false)) {
            updateMouth(*kid);
            breathStep(*kid);
        }
    }
    coralBubbles(p_.corals[tubes1]);
    coralBubbles(p_.corals[tubes2]);
}

// Builds new figures for the completion screen instead of lending out the level's own, so the
// pieces in the sea stay where they are.
navigation::CompletionItems OceanScene::completionItems()
{
    const Art a = art();
    return {{.figure = oceanFish(a).group, .placement = {.x = -5, .sc = 0.38F}},
            {.figure = oceanSeahorse(a), .placement = {.y = -1, .sc = 0.35F, .rot = -45}},
            {.figure = oceanOctopus(a).group, .placement = {.y = -16, .sc = 0.26F}},
            {.figure = oceanSeaflower(a, 3), .placement = {.sc = 0.48F}},
            {.figure = oceanSeaflower(a, 4), .placement = {.sc = 0.58F}},
            {.figure = oceanStarfish(a), .placement = {.sc = 0.54F}}};
}

}  // namespace tam::levels::ocean
