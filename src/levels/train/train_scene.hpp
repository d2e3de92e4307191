#pragma once
// The train: the child hangs up the sun and two clouds, puts the crown on
// the tree (the locomotive drives in), couples three wagons behind it, lets
// Tavo and Mip ride or stand on the grass and sets the traffic light's head
// on its pole. From then on each tap on the light starts a ride through the
// countryside, and each ride that stops by itself brings the next piece: the
// dog, the cow, the horse, the windmill. The windmill's sails, pinned to its
// hub, complete the level.

#include <array>
#include <optional>

#include "levels/frame/drive.hpp"
#include "levels/frame/level_scene.hpp"
#include "levels/frame/sky.hpp"
#include "levels/train/figures.hpp"

namespace tam::levels::train {

enum class Rider { girl, boy, dog, cow, horse };
inline constexpr std::size_t riderCount = 5;
inline constexpr std::size_t wagonCount = 3;

// A wagon's own fields beside its figure.
struct Wagon {
    Vagon fig;
    int num = 0;                  // 1 to 3: the seat region it offers
    std::optional<float> finalX;  // its slot's x while coupled
    std::optional<int> pos;       // the slot, 1 to 3, while coupled
    bool inPlace = false;         // standing in its slot
    std::optional<int> distFromOriginOnTouch;
};

// A rider's slots: its bump and scale on its group, its head's turn and
// move and its tail's wag on its parts; 0 where it has none.
struct RiderSlots {
    int bump = 2;
    int headRot = 3;
    int headMove = 0;
    int tail = 0;
    int scale = 0;
};

// A passenger: the children and the animals share one set of rules.
struct Passenger {
    Rider kind = Rider::girl;
    GroupPtr group;
    engine::Handle<engine::Object> head;  // the part the idle loops turn
    engine::Handle<engine::Object> tail;
    float headY = 0;
    float minY = 0;  // its line on the grass
    float fixXinVagon = 0;
    float fixYinVagon = 0;
    float seatX1 = 0, seatX2 = 0, seatY1 = 0, seatY2 = 0;
    float scaleOnTrain = 1;
    float grassTop = 0;
    RiderSlots slots;
    Wagon* vagon = nullptr;  // the wagon it sits in
    bool inPlace = false;
};

class TrainScene : public LevelScene {
public:
    explicit TrainScene(navigation::Navigation& nav);

    static constexpr double autoStopDelay = 7000;
    static constexpr float locomotiveX = 550;
    static constexpr float locomotiveY = 356;
    static constexpr std::array<float, wagonCount> slotDist{146, 289, 433};
    static constexpr float windmillY = 361;
    static constexpr engine::CollisionFilter sailsFilter{.categoryBits = 8, .maskBits = 0};

    // For tests and the autoplay.
    [[nodiscard]] Drive& drive() { return drive_; }
    [[nodiscard]] bool autoAdvance() const { return autoAdvance_; }
    [[nodiscard]] engine::Group* sun() { return sun_.group.get(); }
    [[nodiscard]] engine::Object* cloud(int n) { return (n == 1 ? cloud1_ : cloud2_).get(); }
    [[nodiscard]] engine::Group* trunk() { return tree_.group.get(); }
    [[nodiscard]] engine::Object* crown() { return tree_.leaf.get(); }
    [[nodiscard]] engine::Group* locomotive() { return machine_.group.get(); }
    [[nodiscard]] Wagon& wagon(int n) { return wagons_.at(static_cast<std::size_t>(n - 1)); }
    [[nodiscard]] Passenger& rider(Rider r) { return riders_.at(static_cast<std::size_t>(r)); }
    [[nodiscard]] engine::Group* pole() { return light_.group.get(); }
    [[nodiscard]] const Light& light() const { return light_; }
    [[nodiscard]] engine::Group* windmill() { return windmill_.group.get(); }
    [[nodiscard]] engine::Object* sails() { return windmill_.elikas.get(); }
    [[nodiscard]] engine::Group* sky() { return background_.get(); }
    [[nodiscard]] engine::Group* frontGrass() { return frontGrass_.get(); }
    [[nodiscard]] bool sailsPinned() const { return sailsPinned_; }
    [[nodiscard]] engine::Object* slotWagon(int slot) { return slots_.at(static_cast<std::size_t>(slot - 1)).get(); }

private:
    // train_scene.cpp: what the frame asks of a level
    void buildLevel() override;
    Cover bookCover() override;
    void firstShowWiring() override;
    void loadLevelSounds() override;
    navigation::CompletionItems completionItems() override;
    void levelWillHide() override;
    void levelDestroy() override;
    [[nodiscard]] bool placed(const engine::Object* obj);

    // ride.cpp: the light, the drive and the scenery strips
    void buildScenery();
    void buildLight();
    DriveHooks driveHooks();
    DriveOptions driveOptions();
    void wireDriveLayers();
    bool onLightHeadDrop(toolkit::SceneObject& f, const engine::TouchEvent& e);
    bool onDriveControlTouch(const engine::TouchEvent& e);
    void driveStarted();
    void driveStopped();
    void driveEarly();
    void driveFrame(const DriveMachine::Frame& f);
    void setBumping(bool on);
    void showPole(bool glow);

    // wagons.cpp: the locomotive and the wagons
    void buildTrain();
    void driveInLocomotive();
    bool onWagonTouch(Wagon& w, const engine::TouchEvent& e);
    void uncouple(Wagon& w);
    void coupleWagon(Wagon& w);
    void sortTrainDepth();
    void wagonBump(Wagon& w, bool on, bool withRider);
    void followWagon(Wagon& w);
    [[nodiscard]] Passenger* passengerOf(const Wagon& w);
    void turnWheels(engine::Object& wheel1, engine::Object& wheel2, double by);

    // passengers.cpp
    void buildPassengers();
    bool onPassengerTouch(Passenger& p, const engine::TouchEvent& e);
    void seat(Passenger& p, Wagon& w);
    void stand(Passenger& p);
    void afterPlacement(Passenger& p);
    void updateSeatRegion(Passenger& p, const Wagon& w);
    void updateSeatRegions(const Wagon& w, const Passenger* except = nullptr);
    void throwOff(Passenger& p);
    void passengerBump(Passenger& p, bool on);
    void sortStandingPassenger(Passenger& p);
    void hopOnGrass(Passenger& p);
    void bringStandersIntoView();
    void startIdleAnimation(Passenger& p);
    [[nodiscard]] bool standing(const Passenger& p);
    [[nodiscard]] bool isHead(Rider r) const;

    // scenery_pieces.cpp: sun, clouds, crown, windmill and sails
    void buildSkyPieces();
    void buildWindmill();
    bool onSunTouch(const engine::TouchEvent& e);
    bool onCloudTouch(toolkit::SceneObject& f, const engine::TouchEvent& e);
    bool onCrownTouch(toolkit::SceneObject& f, const engine::TouchEvent& e);
    bool onWindmillTouch(toolkit::SceneObject& f, const engine::TouchEvent& e);
    bool onSailsTouch(toolkit::SceneObject& f, const engine::TouchEvent& e);
    [[nodiscard]] bool onHub(engine::Vec2 at) const;
    void pinSails();

    Figures figures_;
    Drive drive_;

    GroupPtr background_, backMountains1_, backMountains2_, frontMountains1_, frontMountains2_;
    GroupPtr groundRails_, rails_, groundFront_, shadow_, frontGrass_;
    Tree tree_;
    Light light_;
    Machine machine_;
    std::array<Wagon, wagonCount> wagons_;
    std::array<engine::Handle<engine::Group>, wagonCount> slots_;
    SunFigure sun_;
    ImagePtr cloud1_, cloud2_;
    std::array<Passenger, riderCount> riders_;
    Windmill windmill_;
    engine::Handle<engine::PivotJoint> sailsJoint_;

    bool autoAdvance_ = true;
    bool cloud1Placed_ = false;
    bool cloud2Placed_ = false;
    bool sailsPinned_ = false;
    bool spinQueued_ = false;  // tapped while gliding to the hub
};

}  // namespace tam::levels::train
