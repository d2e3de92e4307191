#pragma once
// The jungle: the child puts back the sun, the clouds and the trees' leaves,
// seats Tavo and Mip in the jeep, and from then on drives it through the
// scrolling jungle; each ride that stops by itself brings the next animal.
// The level completes when the tiger has settled.

#include <array>
#include <map>
#include <optional>

#include "levels/frame/drive.hpp"
#include "levels/frame/level_scene.hpp"
#include "levels/jungle/figures.hpp"
#include "levels/jungle/shapes.hpp"

namespace tam::levels::jungle {

enum class Animal { elephant, rhino, giraffe, zebra, lion, gorilla, croc, tiger };
inline constexpr std::size_t animalCount = 8;

// What each animal piece carries beside its figure.
struct AnimalPiece {
    Animal kind = Animal::elephant;
    GroupPtr group;
    float minY = 0;
    float maxY = 0;
    double moveSpeed = 0;
    // Named parts that the idle animations move.
    std::array<engine::Handle<engine::Object>, 6> parts;
    std::shared_ptr<engine::Sprite> trunk;
    float restY = 0;  // the gorilla's routine
};

struct Leaf {
    std::shared_ptr<engine::Image> image;
    engine::Handle<engine::Group> tree;
    float jointX = 0;
    float jointY = 0;
    double rot1 = 0;
    double rot2 = 0;
    double speed = 0;
    bool inPlace = false;
};

class JungleScene : public LevelScene {
public:
    explicit JungleScene(navigation::Navigation& nav);

    static constexpr double autoStopDelay = 7400;
    static constexpr engine::CollisionFilter kidsFilter{.categoryBits = 4, .maskBits = 5};

    // For tests and the autoplay.
    [[nodiscard]] Drive& drive() { return drive_; }
    [[nodiscard]] engine::Group* jeep() { return jeep_.get(); }
    [[nodiscard]] AnimalPiece& animal(Animal a) { return animals_.at(static_cast<std::size_t>(a)); }
    [[nodiscard]] std::array<Leaf, 4>& leaves() { return leaves_; }
    [[nodiscard]] engine::Object* sun() { return sun_.get(); }
    [[nodiscard]] engine::Object* cloud(int n) { return (n == 1 ? cloud1_ : cloud2_).get(); }
    [[nodiscard]] engine::Object* girl() { return girl_.get(); }
    [[nodiscard]] engine::Object* boy() { return boy_.get(); }
    [[nodiscard]] bool autoAdvance() const { return autoAdvance_; }
    // The layers that the depth rows stand in front of.
    [[nodiscard]] engine::Group* frontRowAnchor() { return treeType4a_.get(); }
    [[nodiscard]] engine::Group* backRowAnchor() { return backTrees2_.get(); }
    [[nodiscard]] engine::Group* middleTreesBack() { return middleTrees1_.get(); }

private:
    // jungle_scene.cpp: what the frame asks of a level
    void buildLevel() override;
    Cover bookCover() override;
    void firstShowWiring() override;
    void loadLevelSounds() override;
    void levelDidShow() override;
    navigation::CompletionItems completionItems() override;
    [[nodiscard]] bool idleAllowed(const IdleEntry& entry) const override;
    void levelWillHide() override;
    void levelDestroy() override;

    // scenery.cpp
    void buildScenery();
    void buildLeaves();
    void buildSunAndClouds();
    bool onSunTouch(toolkit::SceneObject& f, const engine::TouchEvent& e);
    bool onCloudTouch(toolkit::SceneObject& f, const engine::TouchEvent& e);
    bool onLeafTouch(Leaf& leaf, toolkit::SceneObject& f, const engine::TouchEvent& e);
    void dockLeaf(Leaf& leaf, bool firstPlacement);
    void lieDown(engine::Object& piece, const toolkit::SceneObject& f);
    void keepInReach(engine::Object& piece);
    void fadeIn(engine::Object* group);
    void pauseLeafSway();
    void resumeLeafSway();
    void swayLeaf(engine::Object& leaf, double rot1, double rot2, double speed);
    [[nodiscard]] bool swaying(const engine::Object& obj) const;

    // jeep.cpp
    void buildJeepAndKids();
    DriveHooks driveHooks();
    DriveOptions driveOptions();
    void wireDriveLayers();
    bool onDriveControlTouch(const engine::TouchEvent& e);
    bool onKidTouch(toolkit::SceneObject& f, const engine::TouchEvent& e);
    void setBumping(bool on);
    void driveStarted();
    void driveStopped();
    void updateDriveSounds();

    // animals.cpp
    void buildAnimals();
    bool onAnimalTouch(AnimalPiece& a, toolkit::SceneObject& f, const engine::TouchEvent& e);
    void settleAnimal(AnimalPiece& a);
    void fallAnimal(AnimalPiece& a);
    void settled(AnimalPiece& a, float restY);
    void sortAnimalDepth(AnimalPiece& a);
    void spaceAnimal(AnimalPiece& a);

    // animal_idle.cpp
    void startIdle(AnimalPiece& a);
    void animateGorilla(AnimalPiece& g);
    void gorillaPhase2(AnimalPiece& g);
    void gorillaPhase3(AnimalPiece& g);
    void swingGiraffeNeck(AnimalPiece& g);
    void swingTrunk(AnimalPiece& e);
    void pingPongRotate(AnimalPiece& z, std::size_t part, double a, double b, double spd, int slot);

    [[nodiscard]] bool placed(const engine::Object* obj);

    Figures figures_;
    ShapeSet kidShapes_;
    ShapeSet leafShapes_;
    Drive drive_;

    GroupPtr background_, groundBack_, groundFront_, middleGrass_, frontGrass_;
    GroupPtr backTrees1_, backTrees2_, middleTrees1_, middleTrees2_, treeType1a_, treeType4a_;
    GroupPtr sun_;
    ImagePtr sunGlow_;
    ImagePtr cloud1_, cloud2_, girl_, boy_;
    std::array<Leaf, 4> leaves_;
    engine::Handle<engine::Object> fixedLeafSway_;
    GroupPtr jeep_, lever_;
    ImagePtr jeepBody_, jeepOutline_, leverOutline_;
    std::array<AnimalPiece, animalCount> animals_;

    // Pieces behind the jeep waiting to lie still, to be kept in reach.
    std::map<const engine::Object*, engine::Timer> reachChecks_;
    bool autoAdvance_ = true;
    bool driveStartedOnce_ = false;
};

}  // namespace tam::levels::jungle
