#pragma once
// The beach: a sky, the sea with three waves, the sand and a palm trunk, and
// thirteen steps the child places one after another: the sun, two clouds,
// four palm branches, the girl, the boy, a dolphin, a ball, a boat, an
// umbrella, a stereo, a sand castle, a crab and the bucket, which completes
// the level.

#include <array>
#include <string>

#include "levels/beach/figures.hpp"
#include "levels/frame/level_scene.hpp"
#include "levels/frame/shapes.hpp"

namespace tam::levels::beach {

// The beach's own fields of a child.
struct Kid {
    engine::Handle<engine::Group> fig;
    engine::Handle<engine::Object> lArm, rArm, forearm, head;  // the forearm: the girl's only
    bool girl = false;
    float swimY = 0;
    bool jumpingToWater = false;
    engine::CollisionFilter filter;
    std::string phBody;
};

struct Branch {
    engine::Handle<engine::Image> obj;
    float targetRot = 0;
    double speed = 0;
};

// The beach's pieces and the state they share.
struct Pieces {
    engine::Handle<engine::Group> background, backWave, middleWave, frontWave, sand, tree;
    SunFigure sun;
    engine::Handle<engine::Image> cloud1, cloud2;
    std::array<Branch, 4> branches;
    BoatFigure boat;
    engine::Handle<engine::Image> dolphin, ball, castle, bucket;
    engine::Handle<engine::Sprite> crab;
    engine::Handle<engine::Group> umbrella, stereo;
    engine::Handle<engine::Image> umbrellaImage, antenna, lightL, lightR;
    Kid boy, girl;
    float backWaveY = 265;
    float middleWaveY = 287;
    float frontWaveY = 335;
    float jointX = 0;
    float jointY = 0;
    int dolphinStep = 0;
    bool umbrellaSwaying = false;
    bool stereoPlaying = false;
    bool stereoWasPlaying = false;
    engine::Vec2 stereoTouch;
};

class BeachScene : public LevelScene {
public:
    static constexpr engine::CollisionFilter kidsFilter{.categoryBits = 4, .maskBits = 9};
    static constexpr engine::CollisionFilter ballFilter{.categoryBits = 8, .maskBits = 5};

    explicit BeachScene(navigation::Navigation& nav);

    // For tests and the autoplay tool: what is on the beach.
    [[nodiscard]] const Pieces& pieces() const { return p_; }

private:
    void buildLevel() override;
    Cover bookCover() override;
    void firstShowWiring() override;
    void loadLevelSounds() override;
    navigation::CompletionItems completionItems() override;

    // scenery.cpp
    void buildScenery();
    void buildSunAndClouds();
    void buildPalm();
    void swayWaves();
    bool onSunTouch(const engine::TouchEvent& e);
    bool onCloudTouch(engine::Object& cloud, const engine::TouchEvent& e);
    bool onBranchTouch(const Branch& branch, const engine::TouchEvent& e);
    bool onPalmTrunkTouch(const engine::TouchEvent& e);
    bool onSeaTouch(const engine::TouchEvent& e);

    // children.cpp
    void buildKids();
    void initKid(Kid& kid, const char* name);
    void rebuildBody(Kid& kid, engine::CollisionFilter filter);
    bool onKidTouch(Kid& kid, const engine::TouchEvent& e);
    void straightenKid(Kid& kid, bool limbs);
    void startSwimming(Kid& kid);
    void jumpOnSand(Kid& kid);
    void landingFrame();
    Kid& otherKid(const Kid& kid) { return &kid == &p_.boy ? p_.girl : p_.boy; }

    // sea.cpp
    void buildSeaPieces();
    bool onDolphinTouch(const engine::TouchEvent& e);
    void dolphinJumpStep();
    bool onBallTouch(const engine::TouchEvent& e);
    bool onBoatTouch(const engine::TouchEvent& e);

    // sand.cpp
    void buildSandPieces();
    void sortOnSand(engine::Object& piece);
    void settle(engine::Object& piece, float minY, double speed, int slot, std::function<void()> then);
    bool onUmbrellaTouch(const engine::TouchEvent& e);
    void startUmbrellaSway();
    bool onStereoTouch(const engine::TouchEvent& e);
    void stereoStop();
    void stereoPlay(engine::Vec2 release);
    bool onCastleTouch(const engine::TouchEvent& e);
    bool onCrabTouch(const engine::TouchEvent& e);
    bool onBucketTouch(const engine::TouchEvent& e);

    void addBody(engine::Object& obj, engine::BodyParams params);

    Pieces p_;
    toolkit::ObjectList sandObjects_;
};

}  // namespace tam::levels::beach
