#pragma once
// The module `endAnimation`: the celebration that ends every level. A star
// grows, spins, wobbles and bursts; a flash lights up; photos of the level's
// figures and 24 stars fly out; the photos fly into the book button on a
// first completion and fall away otherwise.

#include <functional>
#include <memory>

#include "engine/engine.hpp"
#include "navigation/completion.hpp"

namespace tam::toolkit {
class Common;
}

namespace tam::navigation {

class BookButton;

class EndAnimation {
public:
    static constexpr int maxPhotos = 6;
    static constexpr int starCount = 24;
    static constexpr double burstAt = 1900 + 10 * 100;  // ms after the call
    static constexpr double themeSeekMs = 20400;

    explicit EndAnimation(toolkit::Common& common) : common_(&common) {}

    // Everything after the call runs on tweens held in the objects' slots.
    void levelCompleted(const CompletionItems& items, engine::Group& group, BookButton& bookButton, bool wasDone);

private:
    struct Run;
    void wobble(const std::shared_ptr<Run>& run);
    void burst(const std::shared_ptr<Run>& run);
    // Out from the centre to the piece's point, spinning; then onSpun.
    void flyOut(const std::shared_ptr<Run>& run, engine::Object& piece, std::function<void()> onSpun);
    void showPhoto(const std::shared_ptr<Run>& run, engine::Object& photo);
    void showStar(const std::shared_ptr<Run>& run, engine::Object& star);
    void flyToBook(const std::shared_ptr<Run>& run, engine::Object& photo);
    // Straight down off the screen; then the piece goes.
    void fallAway(engine::Object& piece, float unscaledHeight, bool cleanUp);

    toolkit::Common* common_;
};

}  // namespace tam::navigation
