#pragma once
// The on-screen back button in the top-left corner: one object for the
// app's life, on the stage above every scene. It acts only while enabled.

#include <functional>
#include <memory>

#include "engine/engine.hpp"

namespace tam::toolkit {
class Common;
struct Metrics;
}  // namespace tam::toolkit

namespace tam::navigation {

class BackButton {
public:
    static constexpr float width = 110;
    static constexpr float height = 72;
    static constexpr int pressSlot = 1;
    static constexpr int releaseSlot = 2;
    static constexpr double pressMs = 150;

    // The box the button covers at rest, in content units: it takes every
    // touch that begins there, so nothing a child should touch may lie under it.
    static engine::Bounds area(const toolkit::Metrics& m);

    // Built hidden and disabled; the caller inserts image(). onBack runs the
    // back rule.
    BackButton(toolkit::Common& common, std::function<void()> onBack);

    [[nodiscard]] engine::Image& image() { return *image_; }
    [[nodiscard]] const std::shared_ptr<engine::Image>& imagePtr() const { return image_; }
    void enable(bool on) { enabled_ = on; }
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setVisible(bool visible) { image_->isVisible = visible; }
    void removeListener();

private:
    bool touched(const engine::TouchEvent& event);

    toolkit::Common* common_;
    std::function<void()> onBack_;
    std::shared_ptr<engine::Image> image_;
    bool enabled_ = false;
};

}  // namespace tam::navigation
