#pragma once
// The river: the child places the sun, the two clouds, the boat and the two
// children, and from then on sends the boat on trips down the scrolling
// river; each trip that stops by itself brings the next animal. Rain comes
// now and then while both children sit in the boat, and only the umbrella,
// held in the boat, ends it. The level completes when the horse is placed.

#include <array>
#include <string>
#include <vector>

#include "levels/frame/drive.hpp"
#include "levels/frame/level_scene.hpp"
#include "levels/frame/shapes.hpp"
#include "levels/river/figures.hpp"

namespace tam::levels::river {

enum class RainState { stop, accel, raining, decel };

struct Boat {
    GroupPtr group;
    ImagePtr back;
    ImagePtr backGlow;
    ImagePtr arm;  // the seated child's hand on the umbrella
    ImagePtr front;
    ImagePtr frontGlow;
    float finalX = 400;
    float finalY = 267.25F;
    std::string posLeft;  // the name of the child on each seat
    std::string posRight;
    bool startedOnce = false;
    bool settled = false;
    // The front's touch, which starts, stops and slides the boat.
    bool frontFocus = false;
    float grabX = 0;
    float touchStartX = 0;
};

struct Kid {
    GroupPtr group;
    toolkit::StandingFigure stand;
    GroupPtr sit;
    ImagePtr mouth;  // closed, over the seated figure's smile
    bool boy = false;
};

struct Umbrella {
    GroupPtr group;
    bool onBoat = false;
    bool behindTree = true;  // resting below the front tree, not held
};

struct Rain {
    GroupPtr group;
    std::vector<ImagePtr> drops;
    std::vector<float> maxY;
    RainState state = RainState::stop;
    int curVisIndex = 1;  // the next drop to show or hide, from 1
    int frameCount = 0;
    int startFrames = 0;
    int endCheckFrames = -1;
};

struct SunPiece {
    GroupPtr group;
    ImagePtr glow;
    ImagePtr sun;
    ImagePtr fade;  // the dim overlay
};

struct Frog {
    GroupPtr group;
    ImagePtr down;
    ImagePtr up;
    bool jumping = false;
    bool checked = false;
    int hopFrame = 1;
    float offsetX = 0;
    float offsetY = 0;
};

struct FishPiece {
    Fish fig;
    FishColour colour = FishColour::orange;
    float minY = 0;
    float maxY = 0;
};

struct HorsePiece {
    Horse fig;
    float headInitY = 0;
};

// The duck and a duckling share their parts' rest heights.
struct DuckRest {
    float y = 0;
    float backLegY = 0;
    float frontLegY = 0;
    float headY = 0;
};

enum class DuckState { none, wait, swim, walk };

struct DuckPiece {
    Duck fig;
    DuckRest rest;
    DuckState state = DuckState::none;
    float currAnimSpeed = 0;
    float currMoveY = 0;
};

struct Ducklings {
    GroupPtr group;
    std::array<Duck, 3> babies;
    std::array<DuckRest, 3> rest;
    DuckState state = DuckState::none;
    float currAnimSpeed = 0;
    bool alignYDuck = false;
};

class RiverScene : public LevelScene {
public:
    explicit RiverScene(navigation::Navigation& nav);

    static constexpr double baseMoveSpeed = 7.3;
    static constexpr double autoStopDelay = 7000;
    static constexpr engine::CollisionFilter umbrellaFilter{.categoryBits = 4, .maskBits = 8};
    static constexpr engine::CollisionFilter riverBorderFilter{.categoryBits = 8, .maskBits = 4};
    static constexpr int rainDrops = 150;

    // For tests and the autoplay.
    [[nodiscard]] Drive& drive() { return drive_; }
    [[nodiscard]] Boat& boat() { return boat_; }
    [[nodiscard]] Kid& girl() { return girl_; }
    [[nodiscard]] Kid& boy() { return boy_; }
    [[nodiscard]] Umbrella& umbrella() { return umbrella_; }
    [[nodiscard]] Rain& rain() { return rain_; }
    [[nodiscard]] SunPiece& sun() { return sun_; }
    [[nodiscard]] engine::Object* cloud(int n) { return (n == 1 ? cloud1_ : cloud2_).get(); }
    [[nodiscard]] engine::Group* sky() { return background_.get(); }
    [[nodiscard]] Frog& frog() { return frog_; }
    [[nodiscard]] Deer& deer() { return deer_; }
    [[nodiscard]] engine::Sprite* bird() { return bird_.get(); }
    [[nodiscard]] FishPiece& fishOr() { return fishOr_; }
    [[nodiscard]] FishPiece& fishGr() { return fishGr_; }
    [[nodiscard]] HorsePiece& horse() { return horse_; }
    [[nodiscard]] DuckPiece& duck() { return duck_; }
    [[nodiscard]] Ducklings& babies() { return babies_; }
    [[nodiscard]] engine::Group* treeRow(int n) { return treeRows_.at(static_cast<std::size_t>(n)).get(); }
    [[nodiscard]] engine::Group* wave(int n) { return waves_.at(static_cast<std::size_t>(n)).get(); }
    [[nodiscard]] std::array<engine::Object*, 4> walls() const;
    [[nodiscard]] bool autoAdvance() const { return autoAdvance_; }
    [[nodiscard]] int kidsOnBoat() const;
    [[nodiscard]] bool raining() const { return rain_.state == RainState::raining || rain_.state == RainState::accel; }

private:
    // river_scene.cpp: what the frame asks of a level
    void buildLevel() override;
    Cover bookCover() override;
    void firstShowWiring() override;
    void loadLevelSounds() override;
    void levelDidShow() override;
    navigation::CompletionItems completionItems() override;
    [[nodiscard]] bool idleAllowed(const IdleEntry& entry) const override;
    void levelWillHide() override;
    void levelDestroy() override;
    void buildWalls();
    void stackLayers();
    void riverFrame(double time);
    void afterScroll(const DriveMachine::Frame& f);
    [[nodiscard]] bool placed(const engine::Object* obj);
    [[nodiscard]] bool headIs(const char* name) const;

    // scenery.cpp
    void buildScenery();
    void buildTreeRows();
    void buildSunAndClouds();
    void skyColor(bool immediate);
    void sunGlows(bool on);
    void waveMoveY(engine::Group& wave);
    bool onSunTouch(const engine::TouchEvent& e);
    bool onCloudTouch(toolkit::SceneObject& f, const engine::TouchEvent& e);
    void settleSun();

    // boat.cpp
    void buildBoat();
    void wireDrive();
    void boatBumps();
    void driveHelpGlow(bool on);
    [[nodiscard]] bool enoughKidsAboard() const;
    bool onBoatTouch(const engine::TouchEvent& e);
    bool onDriveControlTouch(const engine::TouchEvent& e);
    void boatSettled();

    // children.cpp
    void buildKids();
    Kid makeKid(bool isBoy);
    bool onKidTouch(Kid& kid, const engine::TouchEvent& e);
    void sitInBoat(Kid& kid);
    void leaveBoat(Kid& kid);
    void switchKidPose(Kid& kid, bool sit, double delay);
    void kidSmile(Kid& kid, bool smiling);
    void bringBackIntoView(Kid& kid);

    // rain.cpp
    void buildRain();
    void buildUmbrella();
    bool onUmbrellaTouch(const engine::TouchEvent& e);
    void umbrellaIntoBoat();
    void dropUmbrella();
    void hideUmbrella();
    void restUmbrellaOnBank();
    void keepUmbrellaInBounds();
    void driftUmbrella(double dt);
    void setSideWallsSensor(bool sensor);
    void rainTimer();
    void rainStep();
    void startRain();
    void stopRain();

    // animals.cpp
    void buildAnimals();
    void requestGlow(const char* dropName);
    bool onDeerTouch(const engine::TouchEvent& e);
    bool onBirdTouch(const engine::TouchEvent& e);
    bool onFrogTouch(const engine::TouchEvent& e);
    bool onFishTouch(FishPiece& fish, const engine::TouchEvent& e);
    bool onHorseTouch(const engine::TouchEvent& e);
    void birdBob();
    void birdFly(double speed);
    void sortFrog();
    void startFrogHop();
    void frogHopStep();
    void frogEdgeChance();
    void fishSwimAnim(FishPiece& fish);
    void fishSwim(double speed, FishPiece& fish);
    void sortOnBank(engine::Object& piece);

    // duck.cpp
    void buildDuck();
    bool onDuckTouch(const engine::TouchEvent& e);
    bool onDucklingsTouch(toolkit::SceneObject& f, const engine::TouchEvent& e);
    void duckLanded();
    [[nodiscard]] bool duckAhead() const;
    [[nodiscard]] float formationY() const;
    void duckStartMove(DuckState state);
    void duckWait();
    void ducklingWait(std::size_t i);
    void ducklingMove(std::size_t i);
    void babiesStartWaitAnim(bool force);
    void babiesStartWalkAnim(const std::optional<std::string>& placeName = {});
    void snapDucklingsToDuck();
    void duckFollow(double d);
    void duckStepRight(float m);
    void duckStepLeft(float m);
    void checkToReorderBabies();
    void moveDuckParts(Duck& fig, const DuckRest& rest, float lift, int slotBase);
    void walkCycle(Duck& fig, const DuckRest& rest, float r, double v);

    Figures figures_;
    ShapeSet umbrellaShape_;
    Drive drive_;

    GroupPtr background_, groundB_, groundM_, groundF_, frontGrass_;
    std::array<GroupPtr, 3> waves_;     // back, middle, front
    std::array<GroupPtr, 6> treeRows_;  // back 1, back 2, middle 1, middle 2, front 1, front 2
    SunPiece sun_;
    ImagePtr cloud1_, cloud2_;
    Boat boat_;
    Kid girl_, boy_;
    Umbrella umbrella_;
    Rain rain_;
    std::array<ImagePtr, 4> walls_;  // left, right, top, bottom
    Frog frog_;
    Deer deer_;
    SpritePtr bird_;
    FishPiece fishOr_, fishGr_;
    HorsePiece horse_;
    DuckPiece duck_;
    Ducklings babies_;
    toolkit::ObjectList depthList_;

    bool autoAdvance_ = true;
    bool sceneShown_ = false;
};

}  // namespace tam::levels::river
