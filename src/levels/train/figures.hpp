#pragma once
// The train level's figures, each a group of named parts in drawing order:
// the traffic light, the locomotive and its wagons, the tree, the animals,
// the mountains, the windmill and the strips along the bottom. The level,
// its book, its cover and its celebration photos all build from them.

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "levels/frame/animals.hpp"
#include "levels/frame/art.hpp"
#include "levels/frame/figure_parts.hpp"
#include "levels/frame/traffic_light.hpp"
#include "toolkit/common.hpp"

namespace tam::levels::train {

using levels::Horse;
using levels::Light;
using levels::LightHead;
using levels::Tree;

struct Machine {
    GroupPtr group;  // origin at the bottom-left of the engine, on the rails
    ImagePtr body;
    ImagePtr wheel1;  // child 2: the one that turns
    ImagePtr wheel2;  // child 3: takes child 2's rotation
    ImagePtr smoke1;
    ImagePtr smoke2;
};
struct Vagon {
    GroupPtr group;  // origin at its bottom-left
    ImagePtr body;
    ImagePtr wheel1;
    ImagePtr wheel2;
};
struct Dog {
    GroupPtr group;  // origin at its feet
    ImagePtr tail;
    ImagePtr body;
    ImagePtr head;
    float headY = 0;
};
struct CowHead {
    GroupPtr group;
    ImagePtr earLeft;
    ImagePtr earRight;
    ImagePtr face;
};
struct Cow {
    GroupPtr group;
    ImagePtr tail;
    ImagePtr body;
    CowHead head;
    float headY = 0;
};
struct Windmill {
    GroupPtr group;  // origin at the tower's foot
    ImagePtr main;
    GroupPtr elikas;  // the sails; outside the group unless built with them
    ImagePtr sails;
};
struct MountainOptions {
    float mX = 0;
    float mY = 0;
    float mSc = 1;
    double spd = 0;
    bool fade = false;  // the additive light over the mountain
    float mAlpha = 1;
    bool flip = false;
};

class Figures {
public:
    static constexpr float sailsY = -217.5F;  // the hub above the tower's foot

    explicit Figures(Art art) : art_(std::move(art)), engine_(&art_.engine()), common_(art_.common) {}

    [[nodiscard]] ImagePtr image(const std::string& file, float w, float h, bool shared = false) const
    {
        return art_.image(file, w, h, shared);
    }

    [[nodiscard]] Light light(bool withHead) const;
    [[nodiscard]] Machine machine() const;
    [[nodiscard]] Vagon vagon(int n) const;
    // The crown outside the group unless built with it.
    [[nodiscard]] Tree tree(bool withCrown) const;
    [[nodiscard]] Dog dog() const;
    [[nodiscard]] Cow cow() const;
    [[nodiscard]] CowHead cowHead() const;
    [[nodiscard]] Horse horse() const { return horseFigure(art_, HorsePivot::centre); }
    [[nodiscard]] ImagePtr horseHead() const { return levels::horseHead(art_); }
    [[nodiscard]] Windmill windmill(bool withSails) const;
    [[nodiscard]] GroupPtr mountain(const MountainOptions& o) const;
    [[nodiscard]] ImagePtr smallLocomotive() const { return image("train_machine.png", 70, 55); }

    // The strips along the bottom, tiled from the visible left edge.
    [[nodiscard]] GroupPtr frontGrass() const;
    [[nodiscard]] GroupPtr groundRails() const;
    [[nodiscard]] GroupPtr rails() const;

    static constexpr double baseMoveSpeed = 8;

private:
    [[nodiscard]] GroupPtr strip(const std::string& file, float w, float h, float y, bool flip) const;

    Art art_;
    engine::Engine* engine_;
    toolkit::Common* common_;
};

}  // namespace tam::levels::train
