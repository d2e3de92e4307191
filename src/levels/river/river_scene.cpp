// The river on the level frame: what is built and stacked at create, the
// river's own walls, the words and sounds, the idle list, the per-frame step
// and the celebration's photos.

#include "levels/river/river_scene.hpp"

#include "navigation/navigation.hpp"

namespace tam::levels::river {

namespace {

// The umbrella is not listed, since it comes with the rain and not in the order of the pieces.
// headIs compares its argument with names such as these, so the spelling must match.
const toolkit::OrderTable pieceOrder{"sun",  "cloud", "boat", "boy",    "girl",   "deer",
                                     "bird", "frog",  "duck", "fishGr", "fishOr", "horse"};

// Revealed pieces go just below the rain, so the drops fall in front of them.
constexpr LevelValues values{.mDropIndexFromEnd = 3};

// The umbrella's outline: the canopy from its left tip over the top to its
// right tip, closed by the end of the handle.
const ShapeTable umbrellaTable{{.name = "umbrella",
                                .density = 1,
                                .friction = 0,
                                .bounce = 0.2F,
                                .polygons = {{-150.5F, -21, -119.5F, -66, -76.5F, -98, -1.5F, -115, 61, -104.5F, 114,
                                              -72.5F, 151.5F, -16, 15.5F, 101}}}};

}  // namespace

// imgDir() and liveOrder() come from the LevelScene base, which is constructed before the members
// that use them. The shape built from umbrellaTable is later fetched by its name, "umbrella", in
// buildUmbrella.
RiverScene::RiverScene(navigation::Navigation& nav)
    : LevelScene(nav, "river", pieceOrder, values),
      figures_(nav.engine(), nav.common(), imgDir(), nav.common().folders.cImgDir),
      umbrellaShape_(physicsData(umbrellaTable, umbrellaFilter)),
      drive_(nav.common(), liveOrder(), {}, {})
{
}

// At scale 0.24 the frog, 155 by 196, becomes about 37 by 47.
Cover RiverScene::bookCover()
{
    return {.figure = figures_.frogDown(), .placement = {.y = 9, .sc = 0.24F}};
}

// The order matters. buildUmbrella needs the boat's group, and stackLayers needs all the layers,
// so it comes after every builder. startFrames is drawn here for the first shower; later ones get
// theirs in rainTimer.
void RiverScene::buildLevel()
{
    rain_.startFrames = engine().random().between(550, 800);
    buildRain();
    buildScenery();
    buildTreeRows();
    buildSunAndClouds();
    buildBoat();
    buildKids();
    buildUmbrella();
    buildAnimals();
    buildDuck();
    buildWalls();
    stackLayers();
    wireDrive();
    fields(view()).myName = "screenGroup";

    using H = engine::Handle<engine::Object>;
    depthList_ = {H(girl_.group),     H(boy_.group),       H(frog_.group),
                  H(duck_.fig.group), H(horse_.fig.group), H(babies_.group)};
    // Seated children are judged by where they show on the screen; the fish
    // entry is the orange fish's, and the ducklings' group answers for them.
    setIdleList({IdleEntry{.obj = H(deer_.group)}, IdleEntry{.obj = H(bird_)}, IdleEntry{.obj = H(horse_.fig.group)},
                 IdleEntry{.obj = H(frog_.group)}, IdleEntry{.obj = H(duck_.fig.group)},
                 IdleEntry{.obj = H(boy_.group), .sounds = {2, 3, 4}, .byPicture = true},
                 IdleEntry{.obj = H(girl_.group), .sounds = {2, 3, 4}, .byPicture = true},
                 IdleEntry{.obj = H(fishOr_.fig.group)}, IdleEntry{.obj = H(babies_.group), .byPicture = true}});
}

// The order left, right, top, bottom is relied on elsewhere: setSideWallsSensor changes entries 0
// and 1 and must not reach the floor.
void RiverScene::buildWalls()
{
    const toolkit::Metrics& m = metrics();
    navigation::Navigation& n = nav();
    const navigation::WallOptions side{.offset = m.leftEdge, .filter = riverBorderFilter};
    walls_ = {n.borderLeftCustom(side), n.borderRightCustom(side), n.borderTopCustom(side),
              n.borderBotCustom({.offset = -5, .filter = riverBorderFilter, .width = 2000})};
}

// Lends raw pointers in the order of walls_; ownership stays with the scene.
std::array<engine::Object*, 4> RiverScene::walls() const
{
    return {walls_[0].get(), walls_[1].get(), walls_[2].get(), walls_[3].get()};
}

// Inserts from back to front. The umbrella stands directly before treeRows_[4], the place that the
// rain code gives back to it after a drag or a fade. The children come before the boat, so its
// front hides their lower part, and the rain comes last.
void RiverScene::stackLayers()
{
    const std::shared_ptr<engine::Object> layers[] = {
        background_,       groundB_,          treeRows_[0],     treeRows_[1], groundM_,    treeRows_[2],
        treeRows_[3],      waves_[0],         waves_[1],        waves_[2],    frontGrass_, groundF_,
        treeRows_[5],      babies_.group,     umbrella_.group,  treeRows_[4], walls_[0],   walls_[1],
        walls_[2],         walls_[3],         sun_.group,       cloud1_,      cloud2_,     girl_.group,
        boy_.group,        boat_.group,       frog_.group,      deer_.group,  bird_,       duck_.fig.group,
        fishOr_.fig.group, fishGr_.fig.group, horse_.fig.group, rain_.group};
    for (const auto& obj : layers) {
        view().insert(obj);
    }
}

// Connects touches and frames to the handlers. Those wired through on also receive the touched
// object's SceneObject, which lets both clouds share one handler; those wired through plain know
// their piece already.
void RiverScene::firstShowWiring()
{
    auto on = [this](engine::Object& obj, auto handler) {
        listen(obj, [this, handler](toolkit::SceneObject& f, const engine::TouchEvent& e) {
            return (this->*handler)(f, e);
        });
    };
    auto plain = [this](engine::Object& obj, bool (RiverScene::*handler)(const engine::TouchEvent&)) {
        listen(obj, [this, handler](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) {
            return (this->*handler)(e);
        });
    };
    plain(*sun_.group, &RiverScene::onSunTouch);
    on(*cloud1_, &RiverScene::onCloudTouch);
    on(*cloud2_, &RiverScene::onCloudTouch);
    // The pointer is captured by value. By reference it would name the loop variable, which is
    // gone when a touch arrives. It points into the scene, so the listeners rely on the scene
    // being alive.
    for (Kid* kid : {&girl_, &boy_}) {
        listen(*kid->group,
               [this, kid](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) { return onKidTouch(*kid, e); });
    }
    plain(*umbrella_.group, &RiverScene::onUmbrellaTouch);
    plain(*boat_.group, &RiverScene::onBoatTouch);
    plain(*deer_.group, &RiverScene::onDeerTouch);
    plain(*frog_.group, &RiverScene::onFrogTouch);
    plain(*bird_, &RiverScene::onBirdTouch);
    plain(*duck_.fig.group, &RiverScene::onDuckTouch);
    for (FishPiece* fish : {&fishOr_, &fishGr_}) {
        listen(*fish->fig.group, [this, fish](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) {
            return onFishTouch(*fish, e);
        });
    }
    plain(*horse_.fig.group, &RiverScene::onHorseTouch);
    on(*babies_.group, &RiverScene::onDucklingsTouch);
    onFrame([this](double time) { riverFrame(time); });
}

void RiverScene::loadLevelSounds()
{
    word(*sun_.group, "sun");
    sound(*sun_.group, "sun", 1);
    word(*cloud1_, "cloud");
    sound(*cloud1_, "cloud", 1);
    // Comes after the first cloud has its word and sound, as these are what the second one takes
    // over.
    clone(*cloud2_, *cloud1_);
    word(*deer_.group, "deer");
    sound(*deer_.group, "deer", 1);
    for (FishPiece* fish : {&fishGr_, &fishOr_}) {
        word(*fish->fig.group, "fish");
        sound(*fish->fig.group, "boat", 1);
    }
    word(*bird_, "bird");
    sound(*bird_, "bird", 1);
    word(*horse_.fig.group, "horse");
    sound(*horse_.fig.group, "horse", 1);
    // For sounds that a touch must not start by itself.
    const sound::SoundOptions played{.onTouch = sound::TouchMoment::never};
    sound(*rain_.group, "rain", 1, {.onTouch = sound::TouchMoment::never, .loops = -1, .volume = 0.5F, .fadeIn = 2800});
    word(*boat_.group, "boat", {.interval = 10});
    sound(*boat_.group, "boat", 1);
    sound(*boat_.group, "boat", 2, {.onTouch = sound::TouchMoment::never, .loops = -1, .volume = 0.6F});
    const double names = common().settings.tavoMipInterval;
    for (Kid* kid : {&boy_, &girl_}) {
        const char* key = kid->boy ? "mip" : "tavo";
        word(*kid->group, key, {.interval = names});
        sound(*kid->group, key, 1);
        // The numbers are used elsewhere: the idle list names 2, 3 and 4, and umbrellaIntoBoat
        // plays 2 for the girl or 4 for the boy.
        for (int n = 2; n <= 4; ++n) {
            sound(*kid->group, key, n, {.interval = 6});
        }
    }
    word(*umbrella_.group, "umbrella");
    sound(*umbrella_.group, "umbrella", 1);
    word(*frog_.group, "frog");
    sound(*frog_.group, "frog", 1, played);
    word(*duck_.fig.group, "duck");
    sound(*duck_.fig.group, "duck", 1);
    word(*babies_.group, "ducklings", {.onTouch = sound::TouchMoment::never});
    sound(*babies_.group, "ducklings", 1, played);
    sound(*background_, "riverBackgr", 1,
          {.onTouch = sound::TouchMoment::never, .loops = -1, .volume = 0.5F, .fadeIn = 2000});
    sounds().playSounds(fields(*background_).sounds, sound::SoundKind::sound, 1);
    // startRain runs only at the beginning of a shower, so for one already under way the loop has
    // to be started here.
    if (rain_.state != RainState::stop) {
        sounds().playSounds(fields(*rain_.group).sounds, sound::SoundKind::sound, 1);
    }
}

void RiverScene::levelDidShow()
{
    sceneShown_ = true;
}

// Frames go on while the scene is hidden. Clearing sceneShown_ keeps rainTimer from starting a
// shower and rainStep from moving the drops.
void RiverScene::levelWillHide()
{
    sceneShown_ = false;
    drive_.stop();
}

// Ends the drive's listening and its ride before the depth list is emptied.
void RiverScene::levelDestroy()
{
    drive_.stopListening();
    drive_.cancelRide();
    depthList_.clear();
}

bool RiverScene::idleAllowed(const IdleEntry& entry) const
{
    // The children sulk while it rains.
    const bool kid = entry.obj.is(girl_.group.get()) || entry.obj.is(boy_.group.get());
    // The phases in which drops appear and vanish count as rain too, so the children stay out of
    // the idle choice until the state is stop again.
    return !kid || rain_.state == RainState::stop;
}

// Accepts null. An object without a SceneObject record counts as not placed, just like one whose
// corrPos is not true.
bool RiverScene::placed(const engine::Object* obj)
{
    const toolkit::SceneObject* f = obj != nullptr ? common().objects().find(obj) : nullptr;
    return f != nullptr && f->corrPos == true;
}

bool RiverScene::headIs(const char* name) const
{
    // The empty test must come first, as front() on an empty table is undefined.
    return !orderTable().empty() && orderTable().front() == name;
}

// Gives 0 to 2, or -1 when either child is missing or removed. rainTimer asks for exactly 2, so -1
// starts no rain.
int RiverScene::kidsOnBoat() const
{
    if (!girl_.group || !boy_.group || girl_.group->isRemoved() || boy_.group->isRemoved()) {
        return -1;
    }
    // The cast is there because the lookup goes through a non-const accessor; the records are only
    // read.
    auto& objects = const_cast<RiverScene*>(this)->common().objects();
    int n = 0;
    for (const Kid* kid : {&girl_, &boy_}) {
        const toolkit::SceneObject* f = objects.find(kid->group.get());
        n += f != nullptr && f->valPosName == "boat" ? 1 : 0;
    }
    return n;
}

// Once a frame, also while hidden: the umbrella's bounds and the frog's hop,
// then the rain once the boat has travelled, then the drive and what moves
// at every speed.
void RiverScene::riverFrame(double time)
{
    keepUmbrellaInBounds();
    frogHopStep();
    if (boat_.startedOnce) {
        rainTimer();
        rainStep();
    }
    drive_.frame(time);
}

// The children are brought back into view only at a standstill, while the frog's chance and the
// umbrella's drift need a real step forward. Bird, duck and fish are handled at any speed, zero
// included.
void RiverScene::afterScroll(const DriveMachine::Frame& f)
{
    const double speed = drive_.machine().speed();
    if (drive_.machine().state() == DriveState::stop) {
        for (Kid* kid : {&girl_, &boy_}) {
            bringBackIntoView(*kid);
        }
    }
    if (f.step > 0) {
        frogEdgeChance();
        driftUmbrella(f.dt);
    }
    if (placed(bird_.get())) {
        birdFly(speed);
    }
    // Receives a distance, speed times dt, whereas birdFly and fishSwim receive the speed itself.
    duckFollow(speed * f.dt);
    for (FishPiece* fish : {&fishOr_, &fishGr_}) {
        if (placed(fish->fig.group.get())) {
            fishSwim(speed, *fish);
        }
    }
}

// Builds new figures for the photos, so the pieces in the scene keep their parents and scales. The
// scales bring large and small images closer together: the umbrella, 312 wide, comes to 78 at
// 0.25, and the frog, 155 wide, to about 74 at 0.48.
navigation::CompletionItems RiverScene::completionItems()
{
    return {
        {figures_.fish(FishColour::orange, false).group, {.x = -6, .sc = 0.38F}},
        {figures_.horseHead(), {.sc = 0.41F}},
        {figures_.deerHead(), {.sc = 0.4F}},
        {figures_.umbrella(), {.y = -3, .sc = 0.25F}},
        {figures_.duck().group, {.x = -7, .y = 0, .sc = 0.34F}},
        {figures_.frogDown(), {.y = 17, .sc = 0.48F}},
    };
}

}  // namespace tam::levels::river
