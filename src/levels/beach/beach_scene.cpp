/*
 * Assembles the beach level from pieces that the scene's other methods build, and connects them to
 * touches, sounds, the idle list and the completion pictures. buildLevel() runs the builders,
 * which fill the shared state in p_, and then stacks the pieces in the view. firstShowWiring()
 * gives the pieces their touch handlers and starts the waves, and loadLevelSounds() attaches words
 * and sounds to the same pieces. Both read the handles in p_, so the level must be built before
 * either of them runs.
 */
#include "levels/beach/beach_scene.hpp"

namespace tam::levels::beach {

namespace {
// The names are shared with the code that sets up the pieces: initKid() passes "girl" and "boy" to
// initObject(), so a name changed here must change there too.
const toolkit::OrderTable order{"sun",  "cloud",    "branch", "girl",   "boy",  "dolphin", "ball",
                                "boat", "umbrella", "stereo", "castle", "crab", "bucket"};
}  // namespace

BeachScene::BeachScene(navigation::Navigation& nav) : LevelScene(nav, "beach", order) {}

void BeachScene::addBody(engine::Object& obj, engine::BodyParams params)
{
    engine().physics().addBody(obj, std::move(params));
}

// A newly built ball, not the one lying in the scene, shrunk to about a quarter and raised by 2.
Cover BeachScene::bookCover()
{
    return {.figure = beachBall(art()), .placement = {.y = -2, .sc = 0.26F}};
}

void BeachScene::buildLevel()
{
    // Every builder has to run before the array below is made, because it takes the raw pointers
    // out of the handles and the loop dereferences each one.
    buildScenery();
    buildSunAndClouds();
    buildPalm();
    buildSeaPieces();
    buildSandPieces();
    buildKids();
    // Bottom to top.
    engine::Object* layers[] = {p_.background.get(),
                                p_.backWave.get(),
                                p_.middleWave.get(),
                                p_.frontWave.get(),
                                p_.sand.get(),
                                p_.sun.group.get(),
                                p_.cloud1.get(),
                                p_.cloud2.get(),
                                p_.tree.get(),
                                p_.branches[0].obj.get(),
                                p_.branches[1].obj.get(),
                                p_.branches[2].obj.get(),
                                p_.branches[3].obj.get(),
                                p_.boat.group.get(),
                                p_.dolphin.get(),
                                p_.castle.get(),
                                p_.umbrella.get(),
                                p_.stereo.get(),
                                p_.boy.fig.get(),
                                p_.girl.fig.get(),
                                p_.ball.get(),
                                p_.bucket.get(),
                                p_.crab.get()};
    for (auto* layer : layers) {
        // Inserting in array order puts each piece in front of the one before, so the background
        // ends up at the back and the crab in front.
        view().insert(layer->shared());
    }
    using H = engine::Handle<engine::Object>;
    // The pieces that stand on the sand, the fixed palm trunk included. The ball, the boat and the
    // dolphin are not among them.
    sandObjects_ = {H(p_.crab),     H(p_.bucket),  H(p_.tree),     H(p_.castle),
                    H(p_.umbrella), H(p_.boy.fig), H(p_.girl.fig), H(p_.stereo)};
    // The sound numbers 1 to 4 of the two children are those that loadLevelSounds() attaches to
    // them; the lists must change together.
    setIdleList({{.obj = H(p_.crab)},
                 {.obj = H(p_.dolphin)},
                 {.obj = H(p_.boat.group)},
                 {.obj = H(p_.middleWave)},
                 {.obj = H(p_.boy.fig), .sounds = {1, 2, 3, 4}},
                 {.obj = H(p_.girl.fig), .sounds = {1, 2, 3, 4}}});
}

void BeachScene::firstShowWiring()
{
    // Watches for a child falling into the sea. A frame without a jump costs only a check of each
    // child's flag.
    onFrame([this](double) { landingFrame(); });
    swayWaves();
    listen(*p_.boat.group, [this](toolkit::SceneObject&, const engine::TouchEvent& e) { return onBoatTouch(e); });
    listen(*p_.dolphin, [this](toolkit::SceneObject&, const engine::TouchEvent& e) { return onDolphinTouch(e); });
    listen(*p_.boy.fig, [this](toolkit::SceneObject&, const engine::TouchEvent& e) { return onKidTouch(p_.boy, e); });
    listen(*p_.girl.fig, [this](toolkit::SceneObject&, const engine::TouchEvent& e) { return onKidTouch(p_.girl, e); });
    listen(*p_.sun.group, [this](toolkit::SceneObject&, const engine::TouchEvent& e) { return onSunTouch(e); });
    // The handler keeps a copy of the pointer, because the loop variable is gone by the time a
    // touch arrives.
    for (auto* cloud : {p_.cloud1.get(), p_.cloud2.get()}) {
        listen(*cloud,
               [this, cloud](toolkit::SceneObject&, const engine::TouchEvent& e) { return onCloudTouch(*cloud, e); });
    }
    listen(*p_.tree, [this](toolkit::SceneObject&, const engine::TouchEvent& e) { return onPalmTrunkTouch(e); });
    // The loop variable is a reference, so the handler's captured address is that of the array
    // element in p_, which lives as long as the scene. Looping by value would leave it pointing at
    // a dead copy.
    for (const Branch& branch : p_.branches) {
        listen(*branch.obj, [this, &branch](toolkit::SceneObject&, const engine::TouchEvent& e) {
            return onBranchTouch(branch, e);
        });
    }
    listen(*p_.ball, [this](toolkit::SceneObject&, const engine::TouchEvent& e) { return onBallTouch(e); });
    listen(*p_.bucket, [this](toolkit::SceneObject&, const engine::TouchEvent& e) { return onBucketTouch(e); });
    listen(*p_.crab, [this](toolkit::SceneObject&, const engine::TouchEvent& e) { return onCrabTouch(e); });
    listen(*p_.castle, [this](toolkit::SceneObject&, const engine::TouchEvent& e) { return onCastleTouch(e); });
    listen(*p_.stereo, [this](toolkit::SceneObject&, const engine::TouchEvent& e) { return onStereoTouch(e); });
    listen(*p_.umbrella, [this](toolkit::SceneObject&, const engine::TouchEvent& e) { return onUmbrellaTouch(e); });
    // The middle wave answers for the whole sea; the far and the front wave get no handler here.
    listen(*p_.middleWave, [this](toolkit::SceneObject&, const engine::TouchEvent& e) { return onSeaTouch(e); });
    // The sand swallows whatever reaches it.
    listen(*p_.sand, [](toolkit::SceneObject&, const engine::TouchEvent&) { return true; });
}

void BeachScene::loadLevelSounds()
{
    using sound::TouchMoment;
    word(*p_.sun.group, "sun");
    sound(*p_.sun.group, "sun", 1);
    word(*p_.cloud1, "cloud");
    sound(*p_.cloud1, "cloud", 1);
    // The second cloud takes over the first one's word and sound, so the first must be set up by
    // now. The branches do the same with the palm trunk.
    clone(*p_.cloud2, *p_.cloud1);
    word(*p_.tree, "palmTree");
    sound(*p_.tree, "palmTree", 1);
    for (const Branch& branch : p_.branches) {
        clone(*branch.obj, *p_.tree);
    }
    // Pieces with one word and one sound, both with default options. Those that need other options
    // are set up one by one below.
    const std::pair<engine::Object*, const char*> plain[] = {{p_.ball.get(), "ball"},
                                                             {p_.castle.get(), "castle"},
                                                             {p_.crab.get(), "crab"},
                                                             {p_.bucket.get(), "bucket"},
                                                             {p_.umbrella.get(), "umbrella"}};
    for (const auto& [obj, key] : plain) {
        word(*obj, key);
        sound(*obj, key, 1);
    }
    word(*p_.boat.group, "boat");
    sound(*p_.boat.group, "boat", 1, {.loops = 1});
    word(*p_.dolphin, "dolphin");
    sound(*p_.dolphin, "dolphin", 1, {.loops = 1});
    word(*p_.middleWave, "sea", {.interval = 10});
    sound(*p_.middleWave, "sea", 1);
    word(*p_.stereo, "stereo", {.interval = 10});
    // A touch never starts the music by itself. It is started explicitly, as at the end of this
    // method when stereoPlaying is set.
    sound(*p_.stereo, "stereo", 1, {.onTouch = TouchMoment::never, .loops = -1, .volume = 0.5F, .stream = true});
    const double nameInterval = common().settings.tavoMipInterval;
    // The children's sound keys differ from their piece names: the boy uses "mip" and the girl
    // "tavo".
    for (auto [kid, key] : {std::pair{&p_.boy, "mip"}, std::pair{&p_.girl, "tavo"}}) {
        word(*kid->fig, key, {.interval = nameInterval});
        sound(*kid->fig, key, 1);
        // Numbers 2 to 4 are the extra sounds from which onKidTouch() draws when a drop did not
        // end in the sea. Number 1 above is kept for the jump into it.
        for (int n = 2; n <= 4; ++n) {
            sound(*kid->fig, key, n, {.interval = 6});
        }
    }
    sound(*p_.background, "oceanBackgr", 1,
          {.onTouch = TouchMoment::never, .loops = -1, .volume = 0.5F, .fadeIn = 2000});
    // The background sound ignores touches, so it has to be started here, after the call above has
    // attached it.
    sounds().playSounds(fields(*p_.background).sounds, sound::SoundKind::sound, 1);
    // Music that was on when the scene was hidden starts again.
    if (p_.stereoPlaying) {
        sounds().playSounds(fields(*p_.stereo).sounds, sound::SoundKind::sound, 1);
    }
}

navigation::CompletionItems BeachScene::completionItems()
{
    // All six pictures are built anew, so the scene's own pieces stay where the child put them.
    const Art a = art();
    return {{.figure = beachBucket(a), .placement = {.sc = 0.55F}},
            {.figure = a.own(branchUpLeft.file, branchUpLeft.w, branchUpLeft.h),
             .placement = {.x = 0, .y = -11, .sc = 0.38F, .rot = 35}},
            {.figure = beachSun(a, true).group, .placement = {.sc = 0.53F}},
            {.figure = beachCastle(a), .placement = {.x = 4, .y = -10, .sc = 0.36F}},
            {.figure = beachDolphin(a), .placement = {.x = 4, .y = -10, .sc = 0.3F, .rot = 35}},
            {.figure = beachBall(a), .placement = {.sc = 0.53F}}};
}

}  // namespace tam::levels::beach
