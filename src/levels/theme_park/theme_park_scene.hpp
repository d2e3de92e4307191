#pragma once
// The theme park: a fair at night with a roller coaster running on the
// background. The child hangs the moon in the sky, which lifts the dark
// curtain, sends a balloon over the fair, and places Tavo and then Mip in
// front of the tent; Mip's first placement starts the duck game, in which a
// thrown ball knocks ducks off a box and each won round brings a toy into
// the basket. The fifth toy's landing completes the level; the game goes on.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levels/frame/level_scene.hpp"
#include "levels/frame/shapes.hpp"
#include "levels/theme_park/figures.hpp"

namespace tam::levels::theme_park {

// A child of the park, with the heights that keep it from hiding the basket
// or the duck box.
struct Kid {
    toolkit::StandingFigure fig;
    std::string name;
    float line = 0;  // where it stands
    float maxYHidingObjects = 0;
    float minXHidingBasket = 0, maxXHidingBasket = 0;
    float minXHidingBox = 0, maxXHidingBox = 0;
    // Limb limits: left arm, right arm, left leg, right leg, head.
    std::array<float, 5> minRot{}, maxRot{};
    bool isTouched = false;
    bool gliding = false;  // on its way to its standing line
    bool boy = false;
};

// The ball and what the game knows of it.
struct Ball {
    engine::Handle<engine::Group> obj;
    engine::Handle<engine::Image> ring;
    bool full = true;  // the body that meets the ducks; else the walls only
    bool isTouched = false;
    std::optional<bool> listener;  // false while a reward has taken it
};

struct ChaserLight {
    engine::Handle<engine::Image> obj;
    std::array<float, 11> coordX{};
    int currPos = 11;  // 1..11
    bool isOn = false;
    int count = 0;
};

// The park's pieces and the state they share.
struct Pieces {
    engine::Handle<engine::Image> fadeCurtain, moon, balloon, basket, box;
    engine::Handle<engine::Group> background, ground, tent, stars, giftBox, gifts;
    engine::Handle<engine::Image> coaster1, coaster2;
    std::array<engine::Handle<engine::Image>, 8> ducks;
    Kid girl, boy;
    Ball ball;
    ChaserLight redlight;
    bool giftBoxesPlaced = false;
};

// The duck game's state; see duck_game.cpp.
struct DuckGame {
    static constexpr int roundCount = 5;
    bool firstBoyDrop = true;
    bool firstHandOverPending = true;
    bool ducksHit = false;
    bool allDucksDown = false;
    bool giftsComplete = false;
    bool ballHitSoundArmed = true;
    int ducksDownCount = 0;
    int downCheckFrame = 0;
    int duckRound = 1;
    std::vector<engine::Handle<engine::Image>> roundDucks;
    std::array<bool, 8> isDown{};
    std::array<int, 5> giftPosition{};  // the round that reveals each toy
    engine::Timer girlCheerTimer, kickResetTimer, kickTimer;
};

class ThemeParkScene : public LevelScene {
public:
    static constexpr float curtainAlpha = 0.4F;
    static constexpr engine::CollisionFilter duckFilter{.categoryBits = 4, .maskBits = 28};
    static constexpr engine::CollisionFilter ballFilter{.categoryBits = 8, .maskBits = 21};
    static constexpr engine::CollisionFilter boxFilter{.categoryBits = 16, .maskBits = 12};

    explicit ThemeParkScene(navigation::Navigation& nav);

    // For tests and the autoplay tool.
    [[nodiscard]] const Pieces& pieces() const { return p_; }
    [[nodiscard]] const DuckGame& game() const { return game_; }
    [[nodiscard]] int coasterFrame() const { return coasterFrame_; }
    // The curtain's darkness for the moon at height y.
    [[nodiscard]] static float curtainFor(float y);
    // Whether a duck counts as off the box.
    [[nodiscard]] bool duckOffBox(const engine::Object& duck) const;

private:
    void buildLevel() override;
    Cover bookCover() override;
    void firstShowWiring() override;
    void loadLevelSounds() override;
    void levelDidShow() override;
    void levelDestroy() override;
    navigation::CompletionItems completionItems() override;

    // opening.cpp: the curtain, the moon, the balloon, the tent and its
    // furniture, the children.
    void buildOpening();
    void buildKids();
    void initKid(Kid& kid);
    bool onMoonTouch(const engine::TouchEvent& e);
    void raiseMoon();
    bool onBalloonTouch(const engine::TouchEvent& e);
    void driftBalloon();
    bool onKidTouch(Kid& kid, const engine::TouchEvent& e);
    void settleChild(Kid& kid);
    void firstSettleSteps(Kid& kid, double kickDelay);
    void swayHead(Kid& kid);
    [[nodiscard]] bool hidesBasketOrBox(const Kid& kid) const;
    bool onTentTouch(const engine::TouchEvent& e);

    // duck_game.cpp
    void buildGame();
    void setUpDuckRound();
    void placeDuckForRound(int n, engine::Image& duck, bool last);
    void resetDucks();
    void kickBallAtDucks();
    void resetAfterKick();
    void handBallToChild();
    void setBallBody(bool full);
    bool onBallTouch(const engine::TouchEvent& e);
    void onBallCollision(const engine::CollisionEvent& e);
    void checkDucksDown();
    void rewardRound();
    void cheerJump(Kid& kid);
    void revealGift();
    void putGiftInBasket();
    void glideBallAside(double spd, std::function<void()> then);
    void showRing();
    void hideRing();
    void shuffleGiftOrder();

    // coaster.cpp: the cars and the chaser light.
    void buildCoaster();
    void buildChaserLight();
    void moveCoasterCars();
    void stepChaserLight();
    void resetChaserLight();

    [[nodiscard]] Figures figures() { return Figures(art()); }
    [[nodiscard]] Kid& otherKid(const Kid& kid) { return &kid == &p_.boy ? p_.girl : p_.boy; }

    Pieces p_;
    DuckGame game_;
    int coasterFrame_ = 1;
    toolkit::ObjectList depthList_;
};

}  // namespace tam::levels::theme_park
