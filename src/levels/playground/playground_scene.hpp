#pragma once
// The playground: a sky, two hills, the sand, a slide and a swing, and seven
// steps the child places one after another: the sun, two clouds, the tree's
// crown, a bird, a dog, the boy and the girl. Then the children play: down
// the slide and on the swing, and the dog slides too. The level completes
// once the slide and the swing have both been used and both children have
// played.

#include <optional>
#include <string>

#include "levels/frame/level_scene.hpp"
#include "levels/playground/figures.hpp"

namespace tam::levels::playground {

// Where a child, or the dog, is on the slide.
enum class SlidePhase { none, climbing, top, sliding, bottom };

// A child: the standing figure and its two seated ones.
struct Kid {
    engine::Handle<engine::Group> fig;
    engine::Handle<engine::Group> slideFig;
    engine::Handle<engine::Group> swingFig;
    bool girl = false;
    engine::Vec2 climbTarget;
    SlidePhase slidePhase = SlidePhase::none;
    bool isOnSwing = false;
    bool playedAtLeastOnce = false;
    // The reference x of a swipe on the seated figure on the slide; 0: none yet.
    float slideMouseX = 0;
    // Where the last touch on the swing figure began; none before the first.
    std::optional<engine::Vec2> swingPress;
    engine::Handle<engine::WeldJoint> seatWeld;   // to the seat, while seated
    engine::Handle<engine::WeldJoint> chainWeld;  // to the chain
};

struct Dog {
    DogFigure fig;
    SlidePhase slidePhase = SlidePhase::none;
    std::optional<float> pressX;  // of the last press at the top of the slide
};

// The playground's pieces and the state they share.
struct Pieces {
    engine::Handle<engine::Group> sky, ground, tree, slideFront, swingFront, chain;
    engine::Handle<engine::Image> hillLeft, hillRight, leaf, slideBack, swingBack, seat, cloud1, cloud2;
    engine::Handle<engine::Rect> swingHang;
    engine::Handle<engine::PivotJoint> pivot;
    engine::Handle<engine::WeldJoint> seatWeld;
    engine::Vec2 seatRest;
    SunFigure sun;
    engine::Handle<engine::Sprite> bird;
    Dog dog;
    Kid boy, girl;
    bool slideUsed = false;
    bool swingUsed = false;
};

class PlaygroundScene : public LevelScene {
public:
    static constexpr engine::CollisionFilter slideKidFilter{.categoryBits = 4, .maskBits = 17};
    static constexpr engine::CollisionFilter swingFilter{.categoryBits = 8, .maskBits = 0};
    static constexpr engine::CollisionFilter slideFilter{.categoryBits = 16, .maskBits = 4};
    static constexpr float swingLimit = 70;      // degrees either way
    static constexpr float swingCounts = 8;      // a release beyond this is a swing
    static constexpr float swingDismount = -60;  // a release beyond this gets the child off
    static constexpr engine::Vec2 dogSlideTop{665, 178};
    // The children and the dog walk at it, units per 100 ms.
    static constexpr double walkSpeed = 22;
    // Slots of a walker: the move (and the fade in), and the fade out.
    static constexpr int moveSlot = 1;
    static constexpr int fadeOutSlot = 2;

    explicit PlaygroundScene(navigation::Navigation& nav);

    // For tests and the autoplay tool: what is in the playground.
    [[nodiscard]] const Pieces& pieces() const { return p_; }
    // The chain's turn in degrees, clockwise: positive swings the seat left.
    [[nodiscard]] float swingAngle() const;

private:
    void buildLevel() override;
    Cover bookCover() override;
    void firstShowWiring() override;
    void loadLevelSounds() override;
    navigation::CompletionItems completionItems() override;

    // sky.cpp: the sky, the sun, the clouds, the tree and the bird.
    void buildScenery();
    void buildSkyPieces();
    bool onSunTouch(const engine::TouchEvent& e);
    bool onCloudTouch(engine::Image& cloud, const engine::TouchEvent& e);
    bool onLeafTouch(const engine::TouchEvent& e);
    bool onBirdTouch(const engine::TouchEvent& e);
    [[nodiscard]] SunSky sunSky();

    // slide.cpp: the slide and the children on it.
    void buildSlide();
    void buildKids();
    bool onSlideTouch(const engine::TouchEvent& e);
    bool onKidTouch(Kid& kid, const engine::TouchEvent& e);
    bool onSlideKidTouch(Kid& kid, const engine::TouchEvent& e);
    void climb(Kid& kid);
    void startSlide(Kid& kid);
    void leaveSlide(Kid& kid);
    void slideQueue(Kid& kid);

    // dog.cpp
    void buildDog();
    bool onDogTouch(const engine::TouchEvent& e);
    void dogToGround();
    void startDogLoops();
    void dogSlideDown();
    void slideLeg(std::size_t i);
    void endDogSlide();

    // swing.cpp
    void buildSwing();
    bool onSwingTouch(const engine::TouchEvent& e);
    bool onSeatTouch(const engine::TouchEvent& e);
    bool onSwingKidTouch(Kid& kid, const engine::TouchEvent& e);
    void walkToSwing(Kid& kid);
    void sitDown(Kid& kid, engine::Vec2 at);
    void leaveSwing(Kid& kid);
    void setSwingLimits(float limit);
    void countSwing(Kid& kid);

    Kid& otherKid(const Kid& kid) { return &kid == &p_.boy ? p_.girl : p_.boy; }
    [[nodiscard]] bool nearSlide(SlidePhase phase) const
    {
        return phase == SlidePhase::top || phase == SlidePhase::climbing;
    }
    void playSlideSound(int n);
    void playChainSound(int n);
    // Fades a figure in or out at the children's speed.
    void fade(engine::Object& obj, float to, int slot);
    // The standing child steps out where its seated figure is.
    void standUp(Kid& kid, engine::Object& seated);
    void levelDestroy() override;

    Pieces p_;
    toolkit::ObjectList swingDepthList_;
};

}  // namespace tam::levels::playground
