#pragma once
// The scenery layers of a drive, each moved at its own fraction of the front
// speed: tiled strips that recycle their first tile, panels that recur every
// two screen widths, and single objects (trees, placed animals) that leave at
// the left and come back beyond the right edge after a random gap.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/common.hpp"

namespace tam::levels {

// A handle to any display object, from the pointer that owns it.
template <class T>
engine::Handle<engine::Object> handleOf(const std::shared_ptr<T>& p)
{
    return engine::Handle<engine::Object>(std::shared_ptr<engine::Object>(p));
}

// A strip of tiles from the visible left edge across the screen and its
// margin, every other tile mirrored with `flip`; a drive moves it.
std::shared_ptr<engine::Group> tiledStrip(toolkit::Common& common, const std::string& img, float w, float h, float y,
                                          bool flip);

// While the drive slows down, a drifter outside these x comes back to where
// it shows whole at the nearer edge, so the child can still reach it.
struct KeepInView {
    float minX = 0;
    float maxX = 0;
};

struct DrifterOptions {
    engine::Handle<engine::Object> obj;
    double speed = 0;  // units per unit of step
    double gapMin = 0;
    double gapMax = 0;
    std::optional<double> yMin;  // a new y at each re-entry, when given
    std::optional<double> yMax;
    bool randFlip = false;  // turned round on a coin toss at each re-entry
    // Moves only while this holds (a placed animal); always when empty.
    std::function<bool()> active;
    std::optional<KeepInView> keepInViewSlowing;
};

class Parallax {
public:
    explicit Parallax(toolkit::Common& common) : common_(&common) {}

    // A tiled strip; its speed becomes the strip's moveSpeed.
    void addStrip(engine::Group& strip, double speed);
    void addPanel(engine::Object& panel, double speed, std::optional<int> visiblePercent = {},
                  std::function<void()> onWrap = {});
    void addDrifter(DrifterOptions options);
    // A layer's speed may change (an animal's follows the row it rests in).
    void setSpeed(const engine::Object& obj, double speed);
    [[nodiscard]] std::optional<double> speedOf(const engine::Object& obj) const;

    // Moves every layer by its speed x step, strips first, then panels, then
    // drifters, each in the order added. Removed layers are skipped.
    void scroll(double step, bool slowing = false);
    [[nodiscard]] std::size_t size() const { return strips_.size() + panels_.size() + drifters_.size(); }

private:
    struct Strip {
        engine::Handle<engine::Group> group;
    };
    struct Panel {
        engine::Handle<engine::Object> obj;
        double speed = 0;
        std::optional<int> visiblePercent;
        std::function<void()> onWrap;
    };

    toolkit::Common* common_;
    std::vector<Strip> strips_;
    std::vector<Panel> panels_;
    std::vector<DrifterOptions> drifters_;
};

// Two panels that take turns: each moves left until its right side has left
// the screen, then stands again at its partner's x plus their distance, so
// the pair runs on without end. A wrap is the moment to restock a panel, as
// it comes in unseen beyond the right edge.
class PartnerPanels {
public:
    explicit PartnerPanels(toolkit::Common& common) : common_(&common) {}

    void set(engine::Object& first, engine::Object& second, double distance, double speed,
             std::function<void(engine::Object&)> onWrap = {});
    // One frame: the first, then the second, each moved by speed x step or
    // wrapped (without moving in that frame).
    void scroll(double step);
    [[nodiscard]] double speed() const { return speed_; }

private:
    void scrollOne(engine::Object& panel, const engine::Object& partner, double step);

    toolkit::Common* common_;
    std::array<engine::Handle<engine::Object>, 2> panels_;
    double distance_ = 0;
    double speed_ = 0;
    std::function<void(engine::Object&)> onWrap_;
};

}  // namespace tam::levels
