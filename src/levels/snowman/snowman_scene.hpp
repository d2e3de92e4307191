#pragma once
// The snowman: a snowy hillside under falling snow. The child places a
// cloud, three snowballs that stack into a snowman, its two twig arms, its
// buttons, scarf, hat and broom, a deer, Mip and his winter hat, Tavo and
// hers, and last the sledge. A child put into the resting sledge rides it
// down the hill; the end of the first ride completes the level.

#include <array>
#include <memory>
#include <optional>

#include "levels/frame/bodies.hpp"
#include "levels/frame/level_scene.hpp"
#include "levels/snowman/figures.hpp"
#include "levels/snowman/shapes.hpp"
#include "levels/snowman/snowfall.hpp"

namespace tam::levels::snowman {

// A child and what it carries beside its figure.
struct KidPiece {
    Kid kind = Kid::boy;
    GroupPtr group;
    GroupPtr standing;  // child 1
    GroupPtr head;      // the standing figure's head group, where the hat docks
    GroupPtr seated;    // child 2, shown while over or in the sledge
    ImagePtr hat;       // the winter hat piece
    bool isOnSledge = false;
    float minY = 207;
    engine::Handle<engine::WeldJoint> myJoint;
};

struct Sledge {
    ImagePtr image;
    bool isIdle = true;
    bool isEnabled = false;
    bool activated = false;
    bool launched = false;  // from the weld to the ride's end
    int stillFrames = 0;    // frames of a launched ride standing still
};

struct Snowball {
    ImagePtr image;
    bool isPlaced = false;
};

enum class BallKind { big, medium, small };

class SnowmanScene : public LevelScene {
public:
    static constexpr engine::CollisionFilter sledgeFilter{.categoryBits = 4, .maskBits = 4};
    static constexpr engine::CollisionFilter riderFilter{.categoryBits = 8, .maskBits = 0};

    explicit SnowmanScene(navigation::Navigation& nav);

    // For tests and the autoplay tool.
    [[nodiscard]] Snowfall& snowfall() { return *snowfall_; }
    [[nodiscard]] engine::Group* snowLayer() const { return snowfall_ ? snowfall_->layer().get() : nullptr; }
    [[nodiscard]] engine::Group* snowmanGroup() const { return snowman_.get(); }
    [[nodiscard]] engine::Group* ground() const { return ground_.get(); }
    [[nodiscard]] engine::Object* cloud() const { return cloud_.get(); }
    [[nodiscard]] Snowball& ball(BallKind kind) { return balls_.at(static_cast<std::size_t>(kind)); }
    [[nodiscard]] engine::Object* handRight() const { return handRight_.get(); }
    [[nodiscard]] engine::Object* handLeft() const { return handLeft_.get(); }
    [[nodiscard]] engine::Object* buttons() const { return buttons_.get(); }
    [[nodiscard]] engine::Object* scarf() const { return scarf_.get(); }
    [[nodiscard]] engine::Object* hat() const { return hat_.get(); }
    [[nodiscard]] engine::Group* broom() const { return broom_.get(); }
    [[nodiscard]] engine::Group* deer() const { return deer_.get(); }
    [[nodiscard]] KidPiece& kid(Kid kind) { return kind == Kid::boy ? boy_ : girl_; }
    [[nodiscard]] Sledge& sledge() { return sledge_; }

private:
    // snowman_scene.cpp: what the frame asks of a level
    void buildLevel() override;
    Cover bookCover() override;
    void firstShowWiring() override;
    void loadLevelSounds() override;
    void levelDidShow() override;
    navigation::CompletionItems completionItems() override;
    void levelDestroy() override;
    void buildSky();
    void wireTouches();

    // regions.cpp
    enum class RegionKey {
        sky,
        ground,
        ballMedium,
        ballSmall,
        handRight,
        handLeft,
        buttons,
        scarf,
        hat,
        broomLeft,
        broomRight,
        sledge,
        groundKids
    };
    void levelRegion(engine::Object& obj, RegionKey key);
    // The view's own advance: the snowman group counts as the view.
    void advanceStep();
    // A body whose outline is written about the object's origin.
    void addBodyAt(engine::Object& obj, engine::BodyParams params, engine::Vec2 origin = {});
    [[nodiscard]] static engine::BodyParams aboutOrigin(const engine::Object& obj, engine::BodyParams params,
                                                        engine::Vec2 origin = {});

    // snowman_build.cpp
    void buildSnowman();
    bool onSnowballTouch(Snowball& ball, const engine::TouchEvent& e);
    void placeSnowball(Snowball& ball);
    bool onTwigTouch(engine::Object& twig, bool right, const engine::TouchEvent& e);
    bool onButtonsTouch(const engine::TouchEvent& e);
    bool onScarfTouch(const engine::TouchEvent& e);
    bool onHatTouch(const engine::TouchEvent& e);
    bool onBroomTouch(const engine::TouchEvent& e);
    void glide(engine::Object& piece, float x, float y, double speed, std::function<void()> then);
    void intoSnowman(engine::Object& piece, engine::Object* ref, toolkit::Place place);
    [[nodiscard]] engine::Object* inSnowmanOr(engine::Object* ref);

    // cloud_deer.cpp
    void buildCloudAndDeer();
    bool onCloudTouch(const engine::TouchEvent& e);
    void driftCloud(int slot);
    bool onDeerTouch(const engine::TouchEvent& e);
    void settleDeer();

    // children.cpp
    void buildKids();
    void buildKid(KidPiece& kid);
    void buildKidHat(KidPiece& kid);
    void kidBody(KidPiece& kid, engine::CollisionFilter filter);
    bool onKidTouch(KidPiece& kid, const engine::TouchEvent& e);
    void updateKidFigure(KidPiece& kid);
    void showSeated(KidPiece& kid, bool seated);
    void kidOnGround(KidPiece& kid);
    void sortKid(KidPiece& kid, float atY);
    void kidHop(KidPiece& kid);
    bool onKidHatTouch(KidPiece& kid, const engine::TouchEvent& e);
    void dockHat(KidPiece& kid);
    KidPiece& otherKid(const KidPiece& kid) { return &kid == &boy_ ? girl_ : boy_; }

    // sledge.cpp
    void buildSledge();
    void buildGround();
    bool onSledgeTouch(const engine::TouchEvent& e);
    void activateSledge();
    void sledgeMonitor();
    void startRide(KidPiece& kid);
    void seatRider(KidPiece& kid);
    void endRide();
    void finishRide();

    Figures figures_;
    std::unique_ptr<Snowfall> snowfall_;
    GroupPtr sky_, snowman_, ground_;
    ImagePtr cloud_;
    std::array<Snowball, 3> balls_;
    ImagePtr handRight_, handLeft_, scarf_, hat_;
    GroupPtr buttons_, broom_, deer_;
    ImagePtr deerHead_;
    KidPiece boy_{.kind = Kid::boy};
    KidPiece girl_{.kind = Kid::girl};
    Sledge sledge_;
    toolkit::ObjectList depthList_;
};

}  // namespace tam::levels::snowman
