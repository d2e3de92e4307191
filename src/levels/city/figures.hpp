#pragma once
// The city's figures, drawn from their image parts: the five vehicles on
// their wheels, the children's scooters, the street's houses and its strips.
// Each builder returns a fresh group with its parts named, not inserted; the
// level, its book and its celebration build from them.

#include <memory>
#include <utility>

#include "engine/engine.hpp"
#include "levels/frame/art.hpp"

namespace tam::levels::city {

using ImagePtr = std::shared_ptr<engine::Image>;
using GroupPtr = std::shared_ptr<engine::Group>;

enum class VehicleKind { schoolBus, fireTruck, ambulance, truck, taxi };

// A vehicle's body hangs by its bottom-right corner at (-w/2, -h/2), so the
// group's origin lies right of and below the body; the wheels are children
// 2 and 3.
struct Vehicle {
    GroupPtr group;
    ImagePtr body;  // child 1
    ImagePtr leftWheel;
    ImagePtr rightWheel;
    float width = 0;  // of the body
    float height = 0;
    float normalY = 0;  // the body's y at rest, which a bump leaves from
};

enum class Rider { girl, boy };

struct Scooter {
    GroupPtr group;
    ImagePtr body;  // child 1
    ImagePtr leftWheel;
    ImagePtr rightWheel;
    float finalX = 0;  // where its first roll ends
};

// Front houses are 160 wide, back houses 80; the numbers follow the street's
// table of houses.
enum class FrontHouse { red = 1, white, yellowB, green, lightBrown, yellowA, brown, blue, orange };
enum class BackHouse { back1 = 1, back2, back3, back4 };

// A house stands on its group's origin, its shadow down its right side.
struct House {
    GroupPtr group;
    ImagePtr shadow;  // child 1, below the picture
    ImagePtr picture;
    float height = 0;
    float finalX = 0;
    float finalY = 0;
};

class Figures {
public:
    explicit Figures(Art art) : art_(std::move(art)) {}

    [[nodiscard]] Vehicle vehicle(VehicleKind kind) const;
    [[nodiscard]] Scooter scooter(Rider rider) const;
    [[nodiscard]] House front(FrontHouse kind, float x, float y) const;
    [[nodiscard]] House back(BackHouse kind, float x, float y) const;

    // Strips from the visible left edge across the visible width; the
    // street's drive gives each its share of the speed.
    [[nodiscard]] GroupPtr grass(float y, float scale = 1) const;
    [[nodiscard]] GroupPtr ledge(float y, float scale = 1) const;
    // The railing's columns and the red front pavement, placed from the
    // front grass strip's y; the pavement reaches the bottom of a tall screen
    // when asked to extend.
    [[nodiscard]] GroupPtr columns(float grassY) const;
    [[nodiscard]] GroupPtr pavement(float grassY, bool extend) const;

    // The evening sky behind the street, at the top of the visible screen.
    [[nodiscard]] GroupPtr sky() const;
    // The far skyline: two silhouettes side by side about the group's
    // origin, the right one mirrored and standing a little lower.
    [[nodiscard]] GroupPtr skyline() const;
    // The skyline across the whole visible width at y: pairs 800 apart, every
    // second one mirrored, from x 350 (and further left on a wide screen),
    // an even number of them reaching a pair beyond the right edge, so that
    // the row runs on without a seam when its first pair moves to the end.
    [[nodiscard]] GroupPtr skylineRow(float y) const;

    [[nodiscard]] ImagePtr cover() const { return art_.own("city_bookCover.png", 80, 63); }

    // A row of tiles from the visible left edge, a tile and 50 units wider
    // than the visible width.
    [[nodiscard]] GroupPtr strip(toolkit::RepeatOptions o) const;

private:
    Art art_;
};

}  // namespace tam::levels::city
