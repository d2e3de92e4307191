#pragma once
// The bedroom: a wall with a window on the sky, the boy's bed on the left and
// the girl's on the right, a nightstand with an alarm clock, two shelves and
// a toy train's rail. Eight toys come one after another and go on the
// shelves, the rail or the floor; then the boy and the girl hop into their
// beds. With both in bed night falls, the toys are tidied away and the
// children dream; lifting a finger from the glowing alarm clock brings the
// morning, and when its ringing dies away the level is complete.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "levels/bedroom/figures.hpp"
#include "levels/frame/level_scene.hpp"

namespace tam::levels::bedroom {

enum class ToyKind { train, clown, bear, doll, drum, horn, duck, croc };
// A piece's drop regions, in the order of its release results.
enum class Region { rail, selfb, selfg, floor, bedb, bedg };
enum class Occupancy { none, left, right, both };
enum class JackState { close, opening, open, closing };
enum class KidState { standing, inBed, sleeping };
// Where the night's tidy-up deals a loose toy.
enum class Spot { selfb, selfg, floor };

struct Shelf {
    engine::Handle<engine::Image> img;
    Region key = Region::selfb;
    Occupancy occup = Occupancy::none;
    const struct Toy* lcont = nullptr;
    const struct Toy* rcont = nullptr;
};

struct Toy {
    ToyKind kind = ToyKind::train;
    engine::Handle<engine::Group> obj;
    std::vector<Region> regions;
    // The parts that move: the train's wheels, the jack and its box, the
    // heads and feet of the bear and the doll, the crocodile's jaw.
    std::array<engine::Handle<engine::Object>, 2> wheels;
    engine::Handle<engine::Object> jack, box, head, lFoot, rFoot, jaw;
    Shelf* isOnSelf = nullptr;
    float offsetL = 0;
    float offsetR = 0;
    float offsetY = 0;
    float floorX = 0;
    toolkit::Dir rot = toolkit::Dir::incr;  // the train's wheels on the rail
    JackState state = JackState::close;     // the jack-in-the-box
    std::optional<Spot> position;           // dealt at nightfall
};

struct Kid {
    KidFigure fig;
    bool girl = false;
    KidState state = KidState::standing;
};

struct Dream {
    engine::Handle<engine::Object> picture;
    bool appeared = false;
};

// The bedroom's pieces and the state they share.
struct Pieces {
    engine::Handle<engine::Group> wall, wallSafe, edge, groundSafe, ground, bedBFront, bedGFront;
    engine::Handle<engine::Group> curtainHolder, bubbleB, bubbleG, dreamObjects;
    engine::Handle<engine::Image> skyDay, skyNight, moon, window, cloud1, cloud2, bedBBack, bedGBack, komo, rail;
    engine::Handle<engine::Image> curtain;
    engine::Handle<engine::Rect> blackBackL, blackBackR;
    SunFigure sun;
    AlarmFigure alarm;
    bool alarmActive = false;
    BubbleFigure bubbleBoy, bubbleGirl;
    Shelf selfb, selfg;
    std::array<Toy, 8> toys;  // in the order train, clown, bear, doll, drum, horn, duck, croc
    Kid boy, girl;
    std::array<Dream, 12> dreams;  // the boy's six, then the girl's
};

class BedroomScene : public LevelScene {
public:
    static constexpr double shelfSpeed = 18;  // units per 100 ms
    static constexpr double floorSpeed = 22;
    static constexpr double nightMoveMs = 1400;
    static constexpr std::size_t girlStart = 6;  // the girl's first dream, from 0

    explicit BedroomScene(navigation::Navigation& nav);

    // For tests and the autoplay tool: what is in the bedroom.
    [[nodiscard]] const Pieces& pieces() const { return p_; }
    [[nodiscard]] const Toy& toy(ToyKind kind) const { return p_.toys[static_cast<std::size_t>(kind)]; }
    [[nodiscard]] bool night() const { return night_; }

private:
    void buildLevel() override;
    Cover bookCover() override;
    void firstShowWiring() override;
    void loadLevelSounds() override;
    navigation::CompletionItems completionItems() override;
    [[nodiscard]] bool idleHalted() const override;

    // room.cpp: the wall, the floor, the window and the sky, the furniture.
    void buildRoom();
    void buildSkyAndFurniture();
    void pulseSunGlow();
    void driftCloud(engine::Image& cloud, double spd);
    [[nodiscard]] toolkit::ValidRegion levelRegion(const engine::Object& piece, Region key, ToyKind kind);
    [[nodiscard]] toolkit::ValidRegion kidRegion(const engine::Object& piece, Region key);

    // toys.cpp: the toys, the shelves and the floor.
    void buildToys();
    bool onToyTouch(Toy& toy, const engine::TouchEvent& e);
    void toyBegan(Toy& toy);
    void toyOnShelf(Toy& toy, Shelf& shelf);
    void toyOnFloor(Toy& toy);
    void trainOnRail(Toy& toy);
    void spinWheels(Toy& toy);
    void placeOnShelf(Toy& toy, Shelf& shelf, std::optional<double> time, std::function<void()> onLanded);
    static void leaveShelf(Toy& toy, Shelf& shelf);
    void settleOnFloor(engine::Object& piece, float offA, float offB, std::function<void()> onLanded);
    void toggleJack(bool forceClose);
    [[nodiscard]] bool jackOpensOn(const Shelf& shelf);
    void rattleJack();
    void setJackShelfOffsets(Toy& jack);
    void animateToy(Toy& toy, bool onFloor);
    void turnBack(engine::Object& part, int slot, double speed);
    [[nodiscard]] Toy& toyOf(ToyKind kind) { return p_.toys[static_cast<std::size_t>(kind)]; }
    Shelf& shelfOf(Region key) { return key == Region::selfb ? p_.selfb : p_.selfg; }

    // kids.cpp: the children and their beds.
    void buildKids();
    bool onKidTouch(Kid& kid, const engine::TouchEvent& e);
    void hopIntoBed(Kid& kid);
    void kidJump(Kid& kid);
    void setKidState(Kid& kid, KidState mode);
    Kid& otherKid(const Kid& kid) { return &kid == &p_.boy ? p_.girl : p_.boy; }

    // night.cpp: the night, the dreams and the alarm.
    void buildNight();
    void startNight();
    void setDayNight(bool night);
    void stopToyAnimations();
    void tidyToysForNight();
    void showDreamBubbles();
    void cycleDreams(bool girl, std::optional<std::size_t> next);
    void activateAlarm();
    bool onAlarmTouch(const engine::TouchEvent& e);
    void morning();
    void enableLevelTouches();
    void disableLevelTouches();
    [[nodiscard]] std::vector<engine::Object*> levelTouchObjects() const;
    void levelDestroy() override;

    void playWord(engine::Object* obj);

    Pieces p_;
    bool night_ = false;
    toolkit::ObjectList depthList_;
};

}  // namespace tam::levels::bedroom
