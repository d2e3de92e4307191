// The train on the level frame: what is built and stacked at create, what
// each show and hide adds, the words and sounds, the idle list and the
// celebration's photos.

#include "levels/train/train_scene.hpp"

namespace tam::levels::train {

namespace {

// These names must match the ones the pieces get from initObject, such as "leaf" for the crown and
// "elikas" for the sails. Both clouds register as "cloud" and share one entry.
const toolkit::OrderTable pieceOrder{"sun", "cloud", "leaf", "vagon1", "vagon2", "vagon3",   "girl",
                                     "boy", "light", "dog",  "cow",    "horse",  "windmill", "elikas"};

constexpr LevelValues values{.mDropIndexFromEnd = 2, .firstIdleDelay = 12000, .idleMinDivisor = 1};

using sound::TouchMoment;

}  // namespace

// The base comes first because art() and liveOrder() are its methods. The drive starts with empty
// options and hooks; buildLevel supplies the real ones through setup once the pieces exist.
TrainScene::TrainScene(navigation::Navigation& nav)
    : LevelScene(nav, "train", pieceOrder, values), figures_(art()), drive_(nav.common(), liveOrder(), {}, {})
{
}

Cover TrainScene::bookCover()
{
    return {.figure = figures_.smallLocomotive(), .placement = {.x = 2, .y = -3, .sc = 0.5F}};
}

// Building and stacking are kept apart: first every piece is made, then all are inserted in order
// of depth. A new piece must be built before the layer list is filled, since the list copies the
// pointers as they are at that moment.
void TrainScene::buildLevel()
{
    buildScenery();
    buildLight();
    buildTrain();
    buildSkyPieces();
    buildPassengers();
    buildWindmill();
    drive_.setup(driveOptions(), driveHooks());
    wireDriveLayers();

    // Bottom to top.
    const std::shared_ptr<engine::Object> layers[] = {background_,
                                                      backMountains1_,
                                                      backMountains2_,
                                                      frontMountains1_,
                                                      frontMountains2_,
                                                      tree_.group,
                                                      light_.group,
                                                      light_.top.group,
                                                      machine_.group,
                                                      groundRails_,
                                                      rails_,
                                                      groundFront_,
                                                      shadow_,
                                                      frontGrass_,
                                                      sun_.group,
                                                      cloud1_,
                                                      cloud2_,
                                                      tree_.leaf,
                                                      wagons_[0].fig.group,
                                                      wagons_[1].fig.group,
                                                      wagons_[2].fig.group};
    // Crown and trunk are separate layers. The loose crown lies in front of the train and the
    // clouds, the trunk behind the train; onCrownTouch later moves the crown into the trunk's
    // group and so to its depth.
    for (const auto& obj : layers) {
        view().insert(obj);
    }
    // Later riders cover earlier ones, so the dog is in front of the others and all of them are in
    // front of the wagons.
    for (const Rider r : {Rider::cow, Rider::horse, Rider::girl, Rider::boy, Rider::dog}) {
        view().insert(rider(r).group);
    }
    view().insert(windmill_.group);
    // The sails are loose in the view, in front of the mill, until pinSails moves them into its
    // group.
    view().insert(windmill_.elikas);
    fields(view()).myName = "screenGroup";

    // The locomotive twice, so its horn comes up twice as often.
    using H = engine::Handle<engine::Object>;
    auto entry = [](const GroupPtr& g, std::vector<int> sounds = {}) {
        return IdleEntry{.obj = H(std::shared_ptr<engine::Object>(g)), .sounds = std::move(sounds)};
    };
    // The numbers are sound numbers from loadLevelSounds and have to exist there: 2 for the sails
    // is a sound that a touch does not start by itself, and 3 to 5 are the last three of each
    // child's five.
    setIdleList({entry(machine_.group, {1}), entry(machine_.group, {1}), entry(rider(Rider::dog).group),
                 entry(rider(Rider::cow).group), entry(rider(Rider::horse).group),
                 // Pinned, the sails stand at the hub's x 0 of the windmill: judged by their picture.
                 IdleEntry{.obj = H(windmill_.elikas), .sounds = {2}, .byPicture = true},
                 entry(rider(Rider::boy).group, {3, 4, 5}), entry(rider(Rider::girl).group, {3, 4, 5})});
}

void TrainScene::firstShowWiring()
{
    drive_.listen();
    // The listeners keep references to the elements of riders_, and those below to wagons_, so
    // neither container may be refilled or moved once this has run.
    for (Passenger& p : riders_) {
        listen(*p.group,
               [this, &p](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) { return onPassengerTouch(p, e); });
    }
    for (Wagon& w : wagons_) {
        listen(*w.fig.group,
               [this, &w](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) { return onWagonTouch(w, e); });
    }
    // The locomotive cannot be dragged. It sounds when the touch begins and reports every phase as
    // handled, so nothing beneath it reacts.
    listen(*machine_.group, [this](toolkit::SceneObject& f, const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::began) {
            sounds().playSounds(f.sounds, sound::SoundKind::both, 1);
        }
        return true;
    });
    // The light's head and the rest of the light listen separately: the head is a piece to drop,
    // while the light itself works the drive.
    listen(*light_.top.group,
           [this](toolkit::SceneObject& f, const engine::TouchEvent& e) { return onLightHeadDrop(f, e); });
    listen(*light_.group,
           [this](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) { return onDriveControlTouch(e); });
    listen(*frontGrass_, [this](toolkit::SceneObject& f, const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::began) {
            sounds().playSounds(f.sounds, sound::SoundKind::word);
        }
        return true;
    });
    listen(*sun_.group, [this](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) { return onSunTouch(e); });
    // Both clouds use one handler, which tells them apart by comparing the touched object with
    // cloud1_.
    for (ImagePtr* cloud : {&cloud1_, &cloud2_}) {
        listen(**cloud, [this](toolkit::SceneObject& f, const engine::TouchEvent& e) { return onCloudTouch(f, e); });
    }
    listen(*tree_.leaf, [this](toolkit::SceneObject& f, const engine::TouchEvent& e) { return onCrownTouch(f, e); });
    listen(*windmill_.group,
           [this](toolkit::SceneObject& f, const engine::TouchEvent& e) { return onWindmillTouch(f, e); });
    listen(*windmill_.elikas,
           [this](toolkit::SceneObject& f, const engine::TouchEvent& e) { return onSailsTouch(f, e); });
}

void TrainScene::loadLevelSounds()
{
    // For sounds that a touch must not start by itself; the scene's own code or the idle list asks
    // for them by number.
    const sound::SoundOptions silent{.onTouch = TouchMoment::never};
    word(*sun_.group, "sun");
    sound(*sun_.group, "sun", 1);
    word(*cloud1_, "cloud");
    sound(*cloud1_, "cloud", 1);
    // A clone can come only after the source has its word and sound, here and for the wagons
    // below.
    clone(*cloud2_, *cloud1_);
    word(*tree_.leaf, "tree");
    sound(*tree_.leaf, "tree", 1);
    // Kept off the automatic touch because the locomotive's own listener plays the word together
    // with sound 1; otherwise one touch could start it twice.
    word(*machine_.group, "train", {.onTouch = TouchMoment::never});
    sound(*machine_.group, "train", 1, silent);
    sound(*machine_.group, "train", 2, {.onTouch = TouchMoment::never, .loops = -1});
    sound(*machine_.group, "train", 3, silent);
    // One word for the three wagons; their sounds always play on the first.
    Wagon& first = wagons_[0];
    word(*first.fig.group, "wagon", {.interval = 10});
    sound(*first.fig.group, "wagon", 1, {.onTouch = TouchMoment::never, .interval = 2});
    sound(*first.fig.group, "wagon", 2, silent);
    clone(*wagons_[1].fig.group, *first.fig.group);
    clone(*wagons_[2].fig.group, *first.fig.group);
    const double names = common().settings.tavoMipInterval;
    for (const auto& [r, key] : {std::pair{Rider::girl, "tavo"}, std::pair{Rider::boy, "mip"}}) {
        engine::Group& kid = *rider(r).group;
        word(kid, key, {.interval = names});
        // The idle list asks for numbers up to 5, so shorten this loop only together with that
        // list.
        for (int n = 1; n <= 5; ++n) {
            sound(kid, key, n);
        }
    }
    for (const auto& [r, key] :
         {std::pair{Rider::dog, "dog"}, std::pair{Rider::cow, "cow"}, std::pair{Rider::horse, "horse"}}) {
        word(*rider(r).group, key);
        sound(*rider(r).group, key, 1);
    }
    word(*light_.top.group, "light", {.interval = 10});
    sound(*light_.top.group, "light_top", 1);
    sound(*light_.group, "light", 1, silent);
    // The grass has its own listener, which plays this word when a touch begins.
    word(*frontGrass_, "flowers", {.onTouch = TouchMoment::never, .interval = 1});
    word(*windmill_.group, "windmill", {.interval = 7});
    sound(*windmill_.group, "windmill", 1);
    word(*windmill_.elikas, "sails");
    sound(*windmill_.elikas, "sails", 1);
    // Belongs to the spin: onSailsTouch plays it when a tap is accepted, even if the push itself
    // must wait for the pivot.
    sound(*windmill_.elikas, "sails", 2, silent);
}

void TrainScene::levelWillHide()
{
    // The sounds are already gone, so the slowing train makes no stop sound.
    drive_.stop();
}

// Counterpart of drive_.listen() in firstShowWiring; a ride still under way is cancelled as well.
void TrainScene::levelDestroy()
{
    drive_.stopListening();
    drive_.cancelRide();
}

// A null pointer, an object that is not registered and a piece whose corrPos is unset or false all
// give false, so callers need no check of their own.
bool TrainScene::placed(const engine::Object* obj)
{
    const toolkit::SceneObject* f = obj != nullptr ? common().objects().find(obj) : nullptr;
    return f != nullptr && f->corrPos == true;
}

// Draws new figures instead of lending the level's own, so the pieces on the screen keep their
// parents, places and sizes. Each has its own scale because the drawings differ in size: the
// windmill needs 0.16, the small locomotive 1.
navigation::CompletionItems TrainScene::completionItems()
{
    return {
        {figures_.dog().group, {.y = 24, .sc = 0.39F}},
        {figures_.horseHead(), {.sc = 0.41F}},
        {figures_.cowHead().group, {.y = -10, .sc = 0.41F}},
        {figures_.windmill(true).group, {.y = 27, .sc = 0.16F}},
        {figures_.vagon(1).group, {.x = -36, .y = 18, .sc = 0.46F}},
        {figures_.smallLocomotive(), {.x = 3, .y = -6, .sc = 1}},
    };
}

}  // namespace tam::levels::train
