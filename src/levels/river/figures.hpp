#pragma once
// The river's figures, drawn from their image parts: the boat, the umbrella,
// a rain drop, the clouds, trees and strips, and the animals. Each builder
// returns a fresh group (the bird a sprite) with its parts named, not
// inserted; the level, its book, its cover and its celebration build from
// them.

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "levels/frame/animals.hpp"
#include "levels/frame/figure_parts.hpp"
#include "toolkit/common.hpp"

namespace tam::levels::river {

enum class TreeType { small, med, large };
struct TreeOptions {
    TreeType type = TreeType::small;
    float mX = 0;
    float mY = 0;
    float mSc = 1;
    bool flip = false;
};

enum class FishColour { orange, green };

using levels::Deer;
using levels::Horse;

struct Fish {
    GroupPtr group;
    ImagePtr body;
    ImagePtr tail;  // child 2
    ImagePtr fin;   // child 3
};
// Duck and duckling alike: legs, body, head, from the back.
struct Duck {
    GroupPtr group;
    ImagePtr backLeg;
    ImagePtr frontLeg;
    ImagePtr body;
    ImagePtr head;
};

class Figures {
public:
    Figures(engine::Engine& engine, toolkit::Common& common, std::string imgDir, std::string cImgDir)
        : engine_(&engine), common_(&common), imgDir_(std::move(imgDir)), cImgDir_(std::move(cImgDir))
    {
    }

    [[nodiscard]] ImagePtr image(const std::string& file, float w, float h, bool shared = false) const;

    [[nodiscard]] ImagePtr boatFront() const { return image("river_boat_front.png", 390, 160); }
    [[nodiscard]] ImagePtr boatBack() const { return image("river_boat_back.png", 390, 57); }
    [[nodiscard]] ImagePtr umbrella() const { return image("river_umbrella.png", 312, 245); }
    [[nodiscard]] ImagePtr rainDrop() const { return image("river_rain.png", 6, 78); }
    [[nodiscard]] ImagePtr cloud(int n) const;
    // A row of grass tiles, the first centred at startX (or from the visible left edge).
    [[nodiscard]] GroupPtr grass(std::optional<float> startX, float y, int times) const;
    // A row of wave tiles, every second mirrored; no count: across the visible width.
    [[nodiscard]] GroupPtr wave(float startX, float y, std::optional<int> times) const;
    [[nodiscard]] ImagePtr tree(const TreeOptions& o) const;

    [[nodiscard]] Deer deer() const { return deerFigure(art()); }
    [[nodiscard]] ImagePtr deerHead() const { return levels::deerHead(art()); }
    [[nodiscard]] ImagePtr frogDown() const { return image("river_frog_down.png", 155, 196, true); }
    [[nodiscard]] ImagePtr frogUp() const { return image("river_frog_up.png", 155, 196); }
    // The bird on its first frame, still.
    [[nodiscard]] SpritePtr bird(float scale = 1) const;
    // Placed at its start spot; a bare fish is only the figure.
    [[nodiscard]] Fish fish(FishColour colour, bool mirrored) const;
    [[nodiscard]] Horse horse() const { return horseFigure(art(), HorsePivot::corner); }
    [[nodiscard]] ImagePtr horseHead() const { return levels::horseHead(art()); }
    [[nodiscard]] Duck duck() const;
    // Duckling n (1 to 3), placed in its row.
    [[nodiscard]] Duck duckling(int n) const;

private:
    [[nodiscard]] Art art() const { return {.common = common_, .imgDir = imgDir_}; }

    engine::Engine* engine_;
    toolkit::Common* common_;
    std::string imgDir_;
    std::string cImgDir_;
};

}  // namespace tam::levels::river
