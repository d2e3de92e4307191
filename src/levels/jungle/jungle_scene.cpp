// The jungle's scene frame: what is built and stacked at create, what each
// show and hide does, the words and sounds, the idle sounds and completion.

#include "levels/jungle/jungle_scene.hpp"

namespace tam::levels::jungle {

using sound::SoundKind;

JungleScene::JungleScene(navigation::Navigation& nav)
    : ShellScene(nav, "jungle"),
      figures_(nav.engine(), nav.common(), imgDir(), nav.common().folders.cImgDir),
      kidShapes_(physicsData(1, kidsFilter)),
      leafShapes_(physicsData(1, defaultFilter)),
      drive_(nav.common(), orderTable_, {}, {})
{
}

void JungleScene::sceneCreate()
{
    view_ = &view();
    engine().physics().start();
    endAnimGroup_ = engine().newGroup();
    nav().setBookCover(figures_.giraffeHead(), {.y = -3, .sc = 0.22F});
    buildScenery();
    buildSunAndClouds();
    buildJeepAndKids();
    buildLeaves();
    buildAnimals();
    drive_.setup(driveOptions(), driveHooks());
    wireDriveLayers();

    auto add = [this](const std::shared_ptr<engine::Object>& obj) { view_->insert(obj); };
    for (const auto& obj : std::initializer_list<std::shared_ptr<engine::Object>>{
             background_, groundBack_, backTrees1_, backTrees2_, middleTrees1_, middleTrees2_, middleGrass_,
             groundFront_, treeType4a_, jeep_, treeType1a_, frontGrass_, girl_, boy_}) {
        add(obj);
    }
    for (const Animal a : {Animal::zebra, Animal::elephant, Animal::rhino, Animal::giraffe, Animal::lion,
                           Animal::gorilla, Animal::croc, Animal::tiger}) {
        add(animal(a).group);
    }
    for (const Leaf& leaf : leaves_) {
        add(leaf.image);
    }
    for (const auto& obj : std::initializer_list<std::shared_ptr<engine::Object>>{sun_, cloud1_, cloud2_}) {
        add(obj);
    }
    add(endAnimGroup_);
    auto circle = common().circle();
    if (circle) {
        add(circle);
    }
    add(common().paperTexture());
    fields(*view_).myName = "screenGroup";
    dragAnchor_ = endAnimGroup_.get();
}

void JungleScene::initLevelSounds()
{
    auto& s = common().sounds();
    for (AnimalPiece& a : animals_) {
        const std::string& key = fields(*a.group).myName;
        s.initWord(fields(*a.group).sounds, key);
        s.initSound(fields(*a.group).sounds, key, 1);
    }
    auto wordAndSound = [&](engine::Object& obj, const char* word, const char* snd, std::optional<double> interval) {
        s.initWord(fields(obj).sounds, word, {.interval = interval});
        s.initSound(fields(obj).sounds, snd, 1);
    };
    wordAndSound(*sun_, "sun", "sun", {});
    wordAndSound(*cloud1_, "cloud", "cloud", {});
    s.cloneSound(fields(*cloud2_).sounds, fields(*cloud1_).sounds);
    wordAndSound(*leaves_[0].image, "tree", "tree", 8);
    for (std::size_t i = 1; i < leaves_.size(); ++i) {
        s.cloneSound(fields(*leaves_.at(i).image).sounds, fields(*leaves_[0].image).sounds);
    }
    const double names = common().settings.tavoMipInterval;
    wordAndSound(*girl_, "tavo", "kid", names);
    wordAndSound(*boy_, "mip", "kid", names);
    auto& jeep = fields(*jeep_).sounds;
    s.initWord(jeep, "jeep", {.interval = 3});
    s.initSound(jeep, "jeep", 1);
    s.initSound(jeep, "jeep", 2);
    auto& bg = fields(*background_).sounds;
    s.initSound(bg, "background", 1, {.loops = -1, .volume = 0.4F});
    s.initSound(bg, "background", 2, {.loops = -1, .volume = 1});
    s.playSounds(bg, SoundKind::sound, 1);
    updateDriveSounds();
}

void JungleScene::unloadLevelSounds(bool destroy)
{
    auto& s = common().sounds();
    if (destroy) {
        s.unloadObjSounds(fields(*endAnimGroup_).sounds);
        return;
    }
    for (AnimalPiece& a : animals_) {
        s.unloadObjSounds(fields(*a.group).sounds);
    }
    for (engine::Object* obj : {static_cast<engine::Object*>(sun_.get()), static_cast<engine::Object*>(cloud1_.get()),
                                static_cast<engine::Object*>(cloud2_.get())}) {
        s.unloadObjSounds(fields(*obj).sounds);
    }
    for (Leaf& leaf : leaves_) {
        s.unloadObjSounds(fields(*leaf.image).sounds);
    }
    for (engine::Object* obj :
         {static_cast<engine::Object*>(girl_.get()), static_cast<engine::Object*>(boy_.get()),
          static_cast<engine::Object*>(jeep_.get()), static_cast<engine::Object*>(background_.get())}) {
        s.unloadObjSounds(fields(*obj).sounds);
    }
}

void JungleScene::sceneDidShow()
{
    initLevelSounds();
    resumeLeafSway();
    scheduleRandomSound(8000);
    if (!firstShow_) {
        return;
    }
    firstShow_ = false;
    drive_.listen();
    auto wire = [this](engine::Object& obj, toolkit::TouchHandler handler) {
        fields(obj).touch = std::move(handler);
        common().addTouchListener(&obj);
    };
    for (ImagePtr* kid : {&girl_, &boy_}) {
        wire(**kid, [this](toolkit::SceneObject& f, const engine::TouchEvent& e) { return onKidTouch(f, e); });
    }
    wire(*jeep_, [this](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) { return onDriveControlTouch(e); });
    wire(*sun_, [this](toolkit::SceneObject& f, const engine::TouchEvent& e) { return onSunTouch(f, e); });
    for (Leaf& leaf : leaves_) {
        wire(*leaf.image,
             [this, &leaf](toolkit::SceneObject& f, const engine::TouchEvent& e) { return onLeafTouch(leaf, f, e); });
    }
    for (ImagePtr* cloud : {&cloud1_, &cloud2_}) {
        wire(**cloud, [this](toolkit::SceneObject& f, const engine::TouchEvent& e) { return onCloudTouch(f, e); });
    }
    for (AnimalPiece& a : animals_) {
        wire(*a.group,
             [this, &a](toolkit::SceneObject& f, const engine::TouchEvent& e) { return onAnimalTouch(a, f, e); });
    }
    AnimalPiece& elephant = animal(Animal::elephant);
    elephant.trunk->onSprite = [this, &elephant](const engine::SpriteEvent& e) {
        if (e.phase == engine::SpritePhase::loop) {
            swingTrunk(elephant);
        }
    };
    common().activateNextObject(view_, orderTable_,
                                {.stepDelay = 2, .callType = toolkit::CallType::first, .mDropIndexFromEnd = 2});
}

void JungleScene::sceneWillHide()
{
    unloadLevelSounds(false);
    drive_.stop();
    pauseLeafSway();
    randomSoundTimer_.cancel();
}

void JungleScene::sceneDestroy()
{
    randomSoundTimer_.cancel();
    if (auto& e = animal(Animal::elephant); e.trunk) {
        e.trunk->onSprite = nullptr;
    }
    drive_.stopListening();
    drive_.cancelRide();
    unloadLevelSounds(true);
    common().cleanUpDisplayObjects(view_, true);
    common().clearCommon();
}

void JungleScene::next(double delay)
{
    common().activateNextObject(view_, orderTable_, {.stepDelay = delay});
}

bool JungleScene::placed(const engine::Object* obj)
{
    const toolkit::SceneObject* f = common().objects().find(obj);
    return f != nullptr && f->corrPos == true;
}

void JungleScene::scheduleRandomSound(std::optional<double> delay)
{
    const auto lo = static_cast<int>(common().settings.randomSoundMin / 1.3);
    const auto hi = static_cast<int>(common().settings.randomSoundMax / 1.3);
    const double ms = delay.value_or(engine().random().between(lo, hi));
    randomSoundTimer_ = engine().timers().after(ms, [this] { playRandomSound(); });
}

void JungleScene::playRandomSound()
{
    struct Entry {
        engine::Object* obj;
        int sound;
        bool jeepHorn;
    };
    // Ten entries, as the idle list has always had: the jeep's horn and the
    // front tree's leaf sound when they are on screen.
    const std::array<Entry, 10> list{{{animal(Animal::gorilla).group.get(), 1, false},
                                      {animal(Animal::elephant).group.get(), 1, false},
                                      {animal(Animal::rhino).group.get(), 1, false},
                                      {animal(Animal::giraffe).group.get(), 1, false},
                                      {animal(Animal::lion).group.get(), 1, false},
                                      {animal(Animal::croc).group.get(), 1, false},
                                      {animal(Animal::zebra).group.get(), 1, false},
                                      {jeep_.get(), 2, true},
                                      {leaves_[0].image.get(), 1, false},
                                      {animal(Animal::tiger).group.get(), 1, false}}};
    const Entry& pick = list.at(static_cast<std::size_t>(engine().random().between(0, 9)));
    toolkit::SceneObject* f = pick.obj != nullptr ? common().objects().find(pick.obj) : nullptr;
    bool ok = f != nullptr && !f->isFocus;
    if (ok) {
        const engine::Bounds b = pick.obj->contentBounds();
        const float x = (b.xMin + b.xMax) / 2;
        ok = x > 0 && x < common().metrics.fullW && (f->myDropName.empty() || f->corrPos == true) &&
             (!pick.jeepHorn || placed(boy_.get()));
    }
    if (!ok) {
        randomSoundTimer_ = engine().timers().after(2000, [this] { playRandomSound(); });
        return;
    }
    common().sounds().playSounds(f->sounds, SoundKind::sound, pick.sound);
    scheduleRandomSound();
}

void JungleScene::levelCompleted()
{
    if (completedOnce_) {
        return;
    }
    completedOnce_ = true;
    navigation::CompletionItems items{
        {figures_.image("jungle_tree1_leaf1.png", 129, 197), {.sc = 0.35F}},
        {figures_.gorillaHead(), {.sc = 0.53F}},
        {figures_.zebraHead(), {.sc = 0.39F}},
        {figures_.lionHead(), {.sc = 0.39F}},
        {figures_.rhinoHead(), {.sc = 0.49F}},
        {figures_.giraffeHead(), {.sc = 0.45F}},
    };
    nav().levelCompleted(items, *endAnimGroup_);
}

}  // namespace tam::levels::jungle
