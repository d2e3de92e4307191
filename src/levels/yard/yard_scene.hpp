#pragma once
// The yard: a house and its garden under the sun. The child places the sun,
// four flowers, three fence pieces, the window, the chimney, the watering
// can, the dog house, the dog, the girl and the boy. Flowers wilt when dry
// and the can revives them; the chimney brings the apple tree and the
// basket; the dog house brings the trampoline, where the children and the
// dog bounce and pick the apples they reach. A basket of nine apples, once
// both children have been let go, completes the level.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "levels/frame/level_scene.hpp"
#include "levels/frame/sky.hpp"
#include "levels/yard/figures.hpp"

namespace tam::levels::yard {

struct Flower {
    engine::Handle<engine::Group> obj;
    engine::Handle<engine::Image> grey;
    int rotCount = 0;
    bool shrink = false;
    int loopsBeforeShrink = 0;
};

struct WateringCan {
    engine::Handle<engine::Group> obj;
    std::array<engine::Handle<engine::Group>, 6> drops;
    bool watering = false;
};

struct FencePiece {
    engine::Handle<engine::Image> obj;
    std::optional<int> pos;  // its slot, 1 to 3, while it rests in one
};

struct Apple {
    engine::Handle<engine::Image> obj;
    engine::Vec2 init;
    bool onTree = true;
};

struct AppleSet {
    engine::Handle<engine::Group> obj;
    std::vector<Apple> apples;
    int harvested = 0;
};

// A girl, a boy or the dog: it falls onto the trampoline, bounces and picks
// the apples it reaches.
struct Jumper {
    engine::Handle<engine::Group> fig;
    std::string phBody;
    bool trampColl = true;  // carries the jumpers' filter
    bool tramps = false;    // has touched the ring since its last pick-up
    bool initialized = false;
    bool hasDropped = false;
    float maxTrampX = 546;
    float maxYTrampBack = 315;
    float frontHouseMinY = 285;
    float minY = 0;
    float pickY = 225;  // above it, it reaches the apples
    // The limbs and head (children 1 to 4 and 6) and their rotation ranges.
    std::array<engine::Handle<engine::Object>, 5> limbs;
    std::array<float, 5> minRot{};
    std::array<float, 5> maxRot{};
};

struct DogParts {
    engine::Handle<engine::Image> tail, standBody, sitBody, eyes;
    engine::Handle<engine::Group> head;
};

struct Pieces {
    engine::Handle<engine::Group> background, greenGround, grassBack, grassFront, brownBack, brownFront, house;
    SunFigure sun;
    std::array<Flower, 6> flowers;
    WateringCan can;
    engine::Handle<engine::Image> fence1;
    std::array<FencePiece, 3> fences;
    engine::Handle<engine::Group> backFlowers;
    WindowFigure window;
    ChimneyFigure chimney;
    engine::Handle<engine::Group> tree;
    engine::Handle<engine::Image> basketBack, basketFront;
    AppleSet apples1, apples2;
    engine::Handle<engine::Group> trampoline;
    engine::Handle<engine::Image> frRing, bRing, netUp, netDown;
    Jumper girl, boy, dog;
    DogParts dogParts;
    DogHouseFigure dogHouse;
};

class YardScene : public LevelScene {
public:
    static constexpr engine::CollisionFilter jumperFilter{.categoryBits = 4, .maskBits = 9};
    static constexpr engine::CollisionFilter trampolineFilter{.categoryBits = 8, .maskBits = 4};
    static constexpr float wateringLineY = 295;

    explicit YardScene(navigation::Navigation& nav);

    // For tests and the autoplay tool: what is in the yard.
    [[nodiscard]] const Pieces& pieces() const { return p_; }
    [[nodiscard]] const AppleSet* currentApples() const { return currentApples_; }
    // The band in which a planted flower's foot rests, below the visible bottom.
    [[nodiscard]] float plantTopY() { return 485 - metrics().topEdge; }
    [[nodiscard]] float plantBottomY() { return 520 - metrics().topEdge; }

private:
    void buildLevel() override;
    Cover bookCover() override;
    void firstShowWiring() override;
    void loadLevelSounds() override;
    navigation::CompletionItems completionItems() override;
    void levelDestroy() override;

    // yard_scene.cpp: the frame
    void insertStack();
    void yardFrame();
    // The next step after the delay; girls, boys and dogs in the trampoline count.
    void advanceYard(double delaySeconds);
    void sortYardDepth(engine::Object& obj);
    [[nodiscard]] toolkit::ObjectList yardDepthList() const;

    // sky.cpp
    void buildSkyAndGround();
    void buildSun();
    [[nodiscard]] SunSky sunSky() const { return {.sun = p_.sun, .sky = p_.background.get()}; }
    bool onSunTouch(const engine::TouchEvent& e);

    // flowers.cpp
    void buildFlowers();
    void plantFlower(Flower& flower, bool keepPlace);
    void showAutoFlowers();
    void wiltFlower(Flower& flower);
    void wiltPlacedFlowers();
    // After each sway leg; true when the flower has been dry long enough to wilt.
    bool countDryLoop(Flower& flower);
    [[nodiscard]] bool isWatered(const Flower& flower) const;
    [[nodiscard]] bool isUnderSpout(const Flower& flower) const;
    void reviveFlower(Flower& flower);
    bool onFlowerTouch(Flower& flower, const engine::TouchEvent& e);
    void swayFlower(Flower& flower, bool keepPlace);

    // can.cpp
    void buildCan();
    void startWatering();
    void stopWatering();
    void startDrops();
    void stopDrops();
    void swingDrop(std::size_t k, bool isFirst);
    void settleCan(int region);
    bool onCanTouch(const engine::TouchEvent& e);

    // house.cpp
    void buildFences();
    void buildWindowAndChimney();
    [[nodiscard]] bool isSlotTaken(int n) const;
    [[nodiscard]] int chooseFenceSlot(int region) const;
    bool onFenceTouch(FencePiece& fence, const engine::TouchEvent& e);
    bool onWindowTouch(const engine::TouchEvent& e);
    void showCat();
    void riseSmoke(engine::Image& puff, float startY, int slot);
    void startSmoke();
    bool onChimneyTouch(const engine::TouchEvent& e);

    // harvest.cpp
    void buildHarvest();
    void buildAppleSet(AppleSet& set, bool firstSet);
    bool onTreeTouch(const engine::TouchEvent& e);
    void showApples();
    bool onAppleTouch(Apple& apple, const engine::TouchEvent& e);
    void listenApple(Apple& apple);
    void pickApple(Apple& apple);
    void checkBasketFull();
    void swapAppleSets(AppleSet& fullSet);

    // trampoline.cpp
    void buildTrampoline();
    void buildKids();
    void rebuildBody(Jumper& j, bool trampColl, float linDamp);
    void showTrampoline();
    void onTrampolineHit(const engine::CollisionEvent& e);
    bool onKidTouch(Jumper& kid, const engine::TouchEvent& e);
    void settleFigure(Jumper& kid, std::optional<int> region);
    void poseLimbsByHeight(Jumper& kid);
    void pickApplesNear(const Jumper& j);
    void jumperChecks();
    void toTrampoline(Jumper& j);
    [[nodiscard]] bool held(const Jumper& j);
    [[nodiscard]] Jumper* jumperOf(const engine::Object* obj);

    // dog.cpp
    void buildDogHouse();
    void buildDog();
    bool onDogHouseTouch(const engine::TouchEvent& e);
    bool onDogTouch(const engine::TouchEvent& e);
    void settleDog(std::optional<int> region);
    void sendDogToSleep();
    void wakeDog();
    void dogIdle();

    void addBody(engine::Object& obj, engine::BodyParams params);
    // Fixtures of the shape table laid about the object's picture centre.
    [[nodiscard]] std::vector<engine::FixtureParams> shapeFixtures(engine::Object& obj, std::string_view name,
                                                                   engine::CollisionFilter filter);
    Pieces p_;
    AppleSet* currentApples_ = &p_.apples1;
    engine::Timer harvestTimer_;
    int wateringTick_ = 0;
};

}  // namespace tam::levels::yard
