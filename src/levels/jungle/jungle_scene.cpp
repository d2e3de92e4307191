// The jungle on the level frame: what is built and stacked at create, what
// each show and hide adds, the words and sounds, the idle list and the
// celebration's photos.

#include "levels/jungle/jungle_scene.hpp"

namespace tam::levels::jungle {

namespace {

// The steps of the level in the order they fall due, by drop name. One name can cover several
// pieces: both clouds share "cloud", and two leaves share each of "leaves1" and "leaves2". The
// names must match those given to initObject, because lieDown compares a piece's drop name with
// the front of the order table.
const toolkit::OrderTable pieceOrder{"sun",     "cloud", "leaves1", "leaves2", "girl",  "boy",     "elephant",
                                     "gorilla", "zebra", "lion",    "croc",    "rhino", "giraffe", "tiger"};

// The idle sounds come a little more often than the toolkit's bounds.
constexpr LevelValues values{.mDropIndexFromEnd = 2, .firstIdleDelay = 8000, .idleMinDivisor = 1.3};

// The animals, in the order their words and sounds are registered.
constexpr std::array<std::pair<Animal, const char*>, animalCount> animalKeys{{{Animal::elephant, "elephant"},
                                                                              {Animal::rhino, "rhino"},
                                                                              {Animal::giraffe, "giraffe"},
                                                                              {Animal::lion, "lion"},
                                                                              {Animal::zebra, "zebra"},
                                                                              {Animal::croc, "croc"},
                                                                              {Animal::tiger, "tiger"},
                                                                              {Animal::gorilla, "gorilla"}}};

}  // namespace

// The kids' shapes carry their own filter: mask 5 is 4 + 1, so they meet categories 1 and 4. The
// drive starts with empty trailing arguments and gets its real options and hooks from setup in
// buildLevel, when the pieces exist.
JungleScene::JungleScene(navigation::Navigation& nav)
    : LevelScene(nav, "jungle", pieceOrder, values),
      figures_(art()),
      kidShapes_(physicsData(1, kidsFilter)),
      leafShapes_(physicsData(1, defaultFilter)),
      drive_(nav.common(), liveOrder(), {}, {})
{
}

Cover JungleScene::bookCover()
{
    return {.figure = figures_.giraffeHead(), .placement = {.y = -3, .sc = 0.22F}};
}

// Builds the pieces first and stacks them afterwards, so the order of the build calls does not
// decide what covers what; the inserts below do.
void JungleScene::buildLevel()
{
    // Must come before buildLeaves, which stores handles to the two trees made here. With empty
    // handles dockLeaf would return early and no leaf would ever dock.
    buildScenery();
    buildSunAndClouds();
    buildJeepAndKids();
    buildLeaves();
    buildAnimals();
    drive_.setup(driveOptions(), driveHooks());
    wireDriveLayers();

    // Bottom to top: the front tree passes between the jeep and the front
    // grass, the second tree behind the jeep.
    const std::shared_ptr<engine::Object> layers[] = {
        background_,  groundBack_, backTrees1_, backTrees2_, middleTrees1_, middleTrees2_, middleGrass_,
        groundFront_, treeType4a_, jeep_,       treeType1a_, frontGrass_,   girl_,         boy_};
    for (const auto& obj : layers) {
        view().insert(obj);
    }
    // Written out because the depth wanted here differs from both the enum order and the order of
    // the steps. The zebra starts furthest back and the tiger in front, all of them above the jeep
    // and the children.
    for (const Animal a : {Animal::zebra, Animal::elephant, Animal::rhino, Animal::giraffe, Animal::lion,
                           Animal::gorilla, Animal::croc, Animal::tiger}) {
        view().insert(animal(a).group);
    }
    for (const Leaf& leaf : leaves_) {
        view().insert(leaf.image);
    }
    // The sun and the clouds go in last and so start above every other piece; the second cloud
    // lies over the first.
    view().insert(sun_);
    view().insert(cloud1_);
    view().insert(cloud2_);
    fields(view()).myName = "screenGroup";

    // The idle sounds: each animal once placed and in view, the jeep's horn
    // once both children ride, and the leaves' rustle.
    using H = engine::Handle<engine::Object>;
    // An animal's entry names just its group and leaves the other settings at their defaults. The
    // jeep's entry picks sound 2, the horn registered in loadLevelSounds, so that index must stay
    // in step. One leaf stands for all four, since the others clone its sounds.
    auto animalEntry = [this](Animal a) { return IdleEntry{.obj = H(animal(a).group)}; };
    setIdleList({animalEntry(Animal::gorilla), animalEntry(Animal::elephant), animalEntry(Animal::rhino),
                 animalEntry(Animal::giraffe), animalEntry(Animal::lion), animalEntry(Animal::croc),
                 animalEntry(Animal::zebra), IdleEntry{.obj = H(jeep_), .sounds = {2}, .byPicture = true},
                 IdleEntry{.obj = H(leaves_[0].image), .byPicture = true}, animalEntry(Animal::tiger)});
}

// Entries other than the jeep pass at once. The jeep is refused while autoAdvance_ is true and
// allowed once it turns false.
bool JungleScene::idleAllowed(const IdleEntry& entry) const
{
    // Once both children ride, the sequence no longer advances by itself.
    return !entry.obj.is(jeep_.get()) || !autoAdvance_;
}

// Connects the touches after the pieces have been built. The drive's own listening, begun here, is
// ended in levelDestroy.
void JungleScene::firstShowWiring()
{
    drive_.listen();
    for (ImagePtr* kid : {&girl_, &boy_}) {
        listen(**kid, [this](toolkit::SceneObject& f, const engine::TouchEvent& e) { return onKidTouch(f, e); });
    }
    listen(*jeep_, [this](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) { return onDriveControlTouch(e); });
    listen(*sun_, [this](toolkit::SceneObject& f, const engine::TouchEvent& e) { return onSunTouch(f, e); });
    // The callback captures the array element itself, not a copy, so dockLeaf's changes to inPlace
    // are kept. This relies on leaves_ being a fixed array; elements that could move in memory
    // would leave the reference dangling. The animals below follow the same rule.
    for (Leaf& leaf : leaves_) {
        listen(*leaf.image,
               [this, &leaf](toolkit::SceneObject& f, const engine::TouchEvent& e) { return onLeafTouch(leaf, f, e); });
    }
    for (ImagePtr* cloud : {&cloud1_, &cloud2_}) {
        listen(**cloud, [this](toolkit::SceneObject& f, const engine::TouchEvent& e) { return onCloudTouch(f, e); });
    }
    for (AnimalPiece& a : animals_) {
        listen(*a.group,
               [this, &a](toolkit::SceneObject& f, const engine::TouchEvent& e) { return onAnimalTouch(a, f, e); });
    }
    AnimalPiece& elephant = animal(Animal::elephant);
    // The trunk swings once per completed loop of its sprite animation. The callback holds this
    // scene, which is why levelDestroy clears it.
    elephant.trunk->onSprite = [this, &elephant](const engine::SpriteEvent& e) {
        if (e.phase == engine::SpritePhase::loop) {
            swingTrunk(elephant);
        }
    };
}

void JungleScene::loadLevelSounds()
{
    // Both the word and the sound are filed under the animal's key, so one string in the table has
    // to match both sets of recordings.
    for (const auto& [a, key] : animalKeys) {
        word(*animal(a).group, key);
        sound(*animal(a).group, key, 1);
    }
    word(*sun_, "sun");
    sound(*sun_, "sun", 1);
    word(*cloud1_, "cloud");
    sound(*cloud1_, "cloud", 1);
    // Cloning has to follow the first cloud's word and sound, or there would be nothing to take
    // over. The leaf loop below depends on leaf 0 in the same way and therefore starts at index 1.
    clone(*cloud2_, *cloud1_);
    word(*leaves_[0].image, "tree", {.interval = 8});
    sound(*leaves_[0].image, "tree", 1);
    for (std::size_t i = 1; i < leaves_.size(); ++i) {
        clone(*leaves_.at(i).image, *leaves_[0].image);
    }
    const double names = common().settings.tavoMipInterval;
    word(*girl_, "tavo", {.interval = names});
    sound(*girl_, "kid", 1);
    word(*boy_, "mip", {.interval = names});
    sound(*boy_, "kid", 1);
    word(*jeep_, "jeep", {.interval = 3});
    sound(*jeep_, "jeep", 1);                                             // the engine
    sound(*jeep_, "jeep", 2);                                             // the horn
    sound(*background_, "background", 1, {.loops = -1, .volume = 0.4F});  // the ambience
    sound(*background_, "background", 2, {.loops = -1, .volume = 1});     // the driving loop
    // Starts sound 1, the ambience, directly. The drive sounds are updated last, when the jeep's
    // and the background's sounds have been registered.
    sounds().playSounds(fields(*background_).sounds, sound::SoundKind::sound, 1);
    updateDriveSounds();
}

// Counterpart of the pause in levelWillHide: docked leaves and the fixed leaf pick up their sway
// on each show.
void JungleScene::levelDidShow()
{
    resumeLeafSway();
}

// The drive is stopped for good here, not paused: levelDidShow restarts the leaves but not the
// jeep.
void JungleScene::levelWillHide()
{
    // The sounds are already gone, so the slowing jeep makes no stop sound.
    drive_.stop();
    pauseLeafSway();
}

void JungleScene::levelDestroy()
{
    // The sprite is shared, so it may outlive this scene's hold on it; clearing the callback keeps
    // a late loop event from reaching a destroyed scene.
    if (auto& e = animal(Animal::elephant); e.trunk) {
        e.trunk->onSprite = nullptr;
    }
    drive_.stopListening();
    drive_.cancelRide();
}

// A null pointer, an object that is not registered and a corrPos other than true all give false,
// so callers need no check of their own.
bool JungleScene::placed(const engine::Object* obj)
{
    const toolkit::SceneObject* f = obj != nullptr ? common().objects().find(obj) : nullptr;
    return f != nullptr && f->corrPos == true;
}

// The pictures differ in size, so each has its own scale: the 129 by 197 leaf at 0.35 comes to
// about 45 by 69.
navigation::CompletionItems JungleScene::completionItems()
{
    return {
        {figures_.image("jungle_tree1_leaf1.png", 129, 197), {.sc = 0.35F}},
        {figures_.gorillaHead(), {.sc = 0.53F}},
        {figures_.zebraHead(), {.sc = 0.39F}},
        {figures_.lionHead(), {.sc = 0.39F}},
        {figures_.rhinoHead(), {.sc = 0.49F}},
        {figures_.giraffeHead(), {.sc = 0.45F}},
    };
}

}  // namespace tam::levels::jungle
