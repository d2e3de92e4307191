#pragma once
// The ocean: a sky band, two waves at the waterline, the sea and its sandy
// bottom with corals, and nine pieces the child drags in one after another:
// the boy and the girl as divers, an orange fish, a green fish, a seahorse, a
// starfish, an octopus, a whale and the crab, whose first placement
// completes the level. Each placed piece comes alive; a child's first
// placement reveals its chain of hidden corals.

#include <array>
#include <optional>
#include <string>

#include "levels/frame/level_scene.hpp"
#include "levels/ocean/figures.hpp"

namespace tam::levels::ocean {

// Four bubbles that rise, grow and fade, one after another, from a mouth or
// a coral; a burst is over once every bubble it started has finished.
struct Emitter {
    static constexpr int bubDelay = 15;    // frames between two bubbles of a burst
    static constexpr float bubMinY = 150;  // where bubbles stop rising
    static constexpr float yStep = 4;      // rise a frame
    engine::Handle<engine::Group> bubbles;
    int bubCount = 0;  // the frame of the burst
    std::array<double, 4> finalSc{};
    std::array<double, 4> scale{};  // counted apart from the picture's, so growth stops where it should
};

// A diving child.
struct Diver {
    DiverFigure fig;
    bool girl = false;
    float swimY = 130;  // the surface swim height
    float diveY = 0;    // where it was let go in the depth
    bool mouthClosed = false;
    int loopsDive = 0;
    bool onSurface = false;
    bool bubbling = false;
    Emitter emitter;
};

struct Coral {
    engine::Handle<engine::Image> obj;
    int kind = 1;
    std::optional<Emitter> emitter;  // the bubbling kind only
};

enum class Swimmer { fish, seahorse, starfish, whale };

// A piece that swims across and comes back from the other side.
struct SwimPiece {
    Swimmer kind = Swimmer::fish;
    engine::Handle<engine::Group> group;
    engine::Handle<engine::Image> tail, fin;  // fish and whale
    float minY = 170;
    float maxY = 0;                // the whale's band
    std::optional<bool> rollLeft;  // the starfish: the way it was last dragged
    float prevMoveX = 0;
    bool placedOnce = false;
};

struct Octopus {
    OctopusFigure fig;
    float minY = 200;
    int currAnimCount = 0;
    int totalAnimCount = 4;
    bool placedOnce = false;
};

struct Crab {
    engine::Handle<engine::Sprite> sprite;
    float fixY = 0;  // its walking height
    bool placedOnce = false;
};

// The ocean's pieces and the state they share.
struct Pieces {
    engine::Handle<engine::Group> sky, solidBackSea, wave1, ground, wave2, frontSea;
    Diver boy, girl;
    std::array<Coral, 12> corals;
    SwimPiece fishOr, fishGr, seahorse, starfish, whale;
    Octopus octopus;
    Crab crab;
};

// The corals by name, in the order of the table of `Pieces::corals`: two
// branching corals, two seaweeds, three brain corals, two tube sponges and
// three sea fans.
enum CoralId : std::size_t {
    branch1,
    branch2,
    weed1,
    weed2,
    brain1,
    brain2,
    brain3,
    tubes1,
    tubes2,
    fan1,
    fan2,
    fan3,
};

class OceanScene : public LevelScene {
public:
    explicit OceanScene(navigation::Navigation& nav);

    // For tests and the autoplay tool: what is in the sea.
    [[nodiscard]] const Pieces& pieces() const { return p_; }

    // The bubble step of one frame, for an emitter at a source point: the
    // plant's foot or the child's mouth. True when the burst is over.
    static bool updateBubbles(Emitter& e, engine::Random& random, engine::Vec2 source, bool plant);

private:
    void buildLevel() override;
    Cover bookCover() override;
    void firstShowWiring() override;
    void loadLevelSounds() override;
    void levelDidShow() override;
    void levelDestroy() override;
    navigation::CompletionItems completionItems() override;
    void oceanFrame();

    // scenery.cpp
    void buildScenery();
    std::shared_ptr<engine::Group> bubbleGroup(Emitter& e);

    // divers.cpp
    void buildDivers();
    bool onKidTouch(Diver& kid, const engine::TouchEvent& e);
    void kidSurfaceLoop(Diver& kid);
    void kidDiveLoop(Diver& kid);
    void kidRise(Diver& kid);
    void keepApart(Diver& kid);
    void updateMouth(Diver& kid);
    void breathStep(Diver& kid);
    void kidFloors();
    void limbsTo(Diver& kid, std::array<float, 4> rots, double ms, std::function<void()> then = {});
    [[nodiscard]] bool held(const engine::Object& obj);
    Diver& otherKid(const Diver& kid) { return &kid == &p_.boy ? p_.girl : p_.boy; }

    // corals.cpp
    void buildCorals();
    void revealCorals(const Diver& kid);
    void coralBubbles(Coral& coral);

    // swimmers.cpp
    void buildSwimmers();
    bool onSwimmerTouch(SwimPiece& s, const engine::TouchEvent& e);
    void startSwimming(SwimPiece& s);
    void depthBob(SwimPiece& s);

    // octopus.cpp
    void buildOctopusAndCrab();
    bool onOctopusTouch(const engine::TouchEvent& e);
    void octopusBob();
    void octopusMove();
    void cancelLegTimers();
    void legTurn(std::size_t leg, float to, double ms, double delay, std::function<void()> then = {});
    bool onCrabTouch(const engine::TouchEvent& e);

    // A piece's body: a dynamic polygon of standard paper.
    void addPieceBody(engine::Object& obj, const engine::Shape& shape, bool fixedRotation = true,
                      float angularDamping = 0);
    [[nodiscard]] std::vector<toolkit::ValidRegion> wholeScreen();

    Pieces p_;
};

}  // namespace tam::levels::ocean
