#pragma once
// The city: the child hangs up the sun, builds a back and a front row of
// houses piece by piece, puts Tavo and Mip on their scooters and mounts the
// traffic light's head on its pole. From then on each tap on the light
// starts the street, and each ride that stops by itself brings the next
// vehicle down onto its lane: the school bus, the fire truck, the ambulance,
// the truck and the taxi. The taxi's landing completes the level.

#include <array>
#include <string>
#include <vector>

#include "levels/city/figures.hpp"
#include "levels/frame/drive.hpp"
#include "levels/frame/level_scene.hpp"
#include "levels/frame/traffic_light.hpp"

namespace tam::levels::city {

// A loose piece of a building row: one or two houses that the child drops
// anywhere above the row's line.
struct BuildingPiece {
    std::string name;
    GroupPtr group;
    engine::Group* parentGroup = nullptr;  // the row it belongs to
    bool isFront = false;
    float finalX = 0;
    float finalY = 0;
    engine::Vec2 start;  // where it waits, below the visible top edge
    float bodyTop = 0;   // how far below its top its body begins
};

// A row panel; the back row and the first front row carry the pieces.
struct BuildingRow {
    GroupPtr group;
    GroupPtr set1;  // the front rows' two sets, which take turns at each pass
    GroupPtr set2;
    ImagePtr tree;  // the back row's tree, shown after its first pass
    bool beenRestored = false;
};

struct Kid {
    GroupPtr group;
    toolkit::StandingFigure stand;
    GroupPtr ride;  // the riding figure, hidden until the child boards
    ImagePtr leg;
    ImagePtr arm;
    bool boy = false;
    bool onScooter = false;
    float finalX = 0;  // the seat, in the scooter's coordinates
    float finalY = 0;
    double maxLegRot = 45;
    double minLegRot = -15;
    double maxArmRot = 32;
    double minArmRot = -10;
};

struct CityScooter {
    Scooter fig;
    Kid* kid = nullptr;
    float finalY = 0;
    bool movingTarget = false;
    float targetX = 0;
    float prevDist = 0;
    float prevX = 0;
    float startTouchX = 0;
    float startRot = 0;
    bool touchable = false;  // from the end of its first roll
    bool rolledIn = false;   // its first roll has been asked for
    engine::Timer delayTimer;
};

struct CityVehicle {
    VehicleKind kind = VehicleKind::schoolBus;
    std::string name;
    Vehicle fig;
    int dir = 1;
    double animSpeed = 0;
    double currAnimSpeed = 0;
    double wheelsRotSpeed = 0;
    double decelRatio = 1;
    float finalY = 0;
    float startTouchX = 0;
    float startRot = 0;
    float prevX = 0;
    float prevDist = 0;
    bool landing = false;  // sinking to its lane
};

class CityScene : public LevelScene {
public:
    explicit CityScene(navigation::Navigation& nav);

    static constexpr double baseMoveSpeed = 5;
    // The layers' speeds, each a share of the front's.
    static constexpr double frontSpeed = baseMoveSpeed;
    static constexpr double roadSpeed = 0.78 * baseMoveSpeed;
    static constexpr double frontRowSpeed = 0.55 * baseMoveSpeed;
    static constexpr double backRowSpeed = 0.4 * baseMoveSpeed;
    static constexpr double scooterWheelSpeed = 2.3 * baseMoveSpeed;  // degrees a step
    static constexpr float busLaneY = 499;
    static constexpr float ambulanceLaneY = 538;
    static constexpr double hornWaitMs = 15000;

    // For tests and the autoplay.
    [[nodiscard]] Drive& drive() { return drive_; }
    [[nodiscard]] bool autoAdvance() const { return autoAdvance_; }
    [[nodiscard]] engine::Group* sun() { return sun_.group.get(); }
    [[nodiscard]] engine::Group* sky() { return background_.get(); }
    [[nodiscard]] BuildingPiece& piece(const std::string& name);
    [[nodiscard]] BuildingRow& backRow1() { return backBuild1_; }
    [[nodiscard]] BuildingRow& frontRow1() { return frontBuild1_; }
    [[nodiscard]] Kid& kid(Rider r) { return r == Rider::girl ? girl_ : boy_; }
    [[nodiscard]] CityScooter& scooter(Rider r) { return r == Rider::girl ? girlScooter_ : boyScooter_; }
    [[nodiscard]] const Light& light() const { return light_; }
    [[nodiscard]] CityVehicle& vehicle(VehicleKind k) { return vehicles_.at(static_cast<std::size_t>(k)); }
    [[nodiscard]] int landedCount() const { return landedCount_; }
    [[nodiscard]] const CityVehicle* parkedVehicle() const { return parked_; }
    [[nodiscard]] engine::Group* frontGrass() { return grassFr_.get(); }
    [[nodiscard]] engine::Group* pavement() { return pavem_.get(); }
    [[nodiscard]] engine::Group* road() { return road_.get(); }  // holds the horns
    [[nodiscard]] bool buildingsFrozen() const { return driveStartedOnce_; }

private:
    // city_scene.cpp: what the frame asks of a level
    void buildLevel() override;
    Cover bookCover() override;
    void firstShowWiring() override;
    void loadLevelSounds() override;
    void levelDidShow() override { sceneShown_ = true; }
    navigation::CompletionItems completionItems() override;
    void levelWillHide() override;
    void levelDestroy() override;
    void stackLevel();
    void buildSun();
    bool onSunTouch(const engine::TouchEvent& e);
    [[nodiscard]] bool placed(const engine::Object* obj);

    // street.cpp: the strips, the trees and the building rows
    void buildStreet();
    void buildRows();
    void initBuildingPiece(BuildingPiece& p);
    bool onPieceTouch(BuildingPiece& p, const engine::TouchEvent& e);
    void settleBuildingPiece(BuildingPiece& p, bool dropToLine);
    void freezeBuildings();
    void alternateFrontRow(BuildingRow& row, bool restore);
    void restoreBackRow();
    [[nodiscard]] bool rowComplete(bool front);
    [[nodiscard]] GroupPtr roadStrip(const std::string& file, float w, float h, float y, bool flip);
    // A tree beside the street: the medium green one or the small red one.
    struct TreeSpot {
        bool medium = false;
        float x = 0;
        float y = 0;
        float scale = 1;
        bool mirrored = false;
    };
    [[nodiscard]] ImagePtr streetTree(const TreeSpot& t);

    // light.cpp: the traffic light and the street's drive
    void buildLight();
    DriveOptions driveOptions();
    DriveHooks driveHooks();
    void wireDriveLayers();
    bool onLightHeadDrop(const engine::TouchEvent& e);
    bool onDriveControlTouch(const engine::TouchEvent& e);
    void driveStarted();
    void driveStopped();
    void driveEarly();
    void driveFrame(const DriveMachine::Frame& f);
    void revealLight();

    // vehicles.cpp
    void buildVehicles();
    bool onVehicleTouch(CityVehicle& v, const engine::TouchEvent& e);
    void landVehicle(CityVehicle& v);
    void landed(CityVehicle& v);
    void sortVehicle(CityVehicle& v);
    void resumeVehicle(CityVehicle& v);
    void moveVehicle(CityVehicle& v, double dt);
    void brakeAtLight(CityVehicle& v);
    void moveVehicleRight(CityVehicle& v, double d);
    void moveVehicleLeft(CityVehicle& v, double d);
    [[nodiscard]] bool nearTrioPlaced();
    [[nodiscard]] float freeNearLane(const CityVehicle& v);

    // scooters.cpp: the scooters and the children who ride them
    void buildScooters();
    void buildKids();
    Kid makeKid(bool boy);
    void boostScooter(CityScooter& s, float targetX, std::optional<double> spd = {},
                      std::optional<engine::Ease> ease = {}, bool randomBoost = false);
    void boostScootersRandomly();
    bool onScooterTouch(CityScooter& s, const engine::TouchEvent& e);
    bool onKidTouch(Kid& kid, const engine::TouchEvent& e);
    void board(Kid& kid, CityScooter& s);
    void kidPushPose(CityScooter& s, double legRot, double armRot, double spd = 25);
    void kidRestPose(CityScooter& s);
    void turnScooterWheels(CityScooter& s, double dt, double speed);
    [[nodiscard]] CityScooter& scooterOf(const Kid& kid) { return kid.boy ? boyScooter_ : girlScooter_; }

    Figures figures_;
    Drive drive_;

    GroupPtr background_, skyline_;
    GroupPtr road_, backPavement_, middlePavement_, grassBack_, grassFr_, ledgeBack_, ledgeFr_, kolones_, pavem_;
    GroupPtr backTrees1_, backTrees2_, frontTrees1_, frontTrees2_;
    BuildingRow backBuild1_, backBuild2_, frontBuild1_, frontBuild2_;
    std::array<BuildingPiece, 6> pieces_;
    SunFigure sun_;
    CityScooter girlScooter_, boyScooter_;
    Kid girl_, boy_;
    Light light_;
    std::array<CityVehicle, 5> vehicles_;
    std::vector<engine::Handle<engine::Object>> vehicleDepthList_;
    CityVehicle* parked_ = nullptr;

    bool autoAdvance_ = true;
    bool driveStartedOnce_ = false;
    bool sceneShown_ = false;
    bool lightRevealed_ = false;
    int landedCount_ = 0;
    engine::Timer scooterBoostTimer_;
};

}  // namespace tam::levels::city
