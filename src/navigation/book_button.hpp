#pragma once
// The book button at the top right: one object for the app's life, kept on
// the stage above every scene. It carries the cover of the level last
// created, slides in over a completed level and opens the level's book.

#include <functional>
#include <memory>

#include "engine/engine.hpp"
#include "navigation/completion.hpp"

namespace tam::toolkit {
class Common;
}

namespace tam::navigation {

class BookButton {
public:
    static constexpr int moveTransIndex = 1;
    static constexpr int wiggleTransIndex = 2;
    static constexpr float imageScale = 0.6F;
    static constexpr double slideMs = 500;

    // Built at its resting place, transparent; the caller inserts group().
    // `completed` tells whether the current level is done; `inLevel` whether
    // a level is the current screen; `openBook` asks for its book.
    struct Links {
        std::function<bool()> completed;
        std::function<bool()> inLevel;
        std::function<void()> openBook;
    };
    BookButton(toolkit::Common& common, Links links);

    [[nodiscard]] engine::Group& group() { return *group_; }
    [[nodiscard]] const std::shared_ptr<engine::Group>& groupPtr() const { return group_; }
    [[nodiscard]] float leftX() const { return leftX_; }
    [[nodiscard]] float y() const { return y_; }
    [[nodiscard]] float hideX() const { return hideX_; }

    void setCover(const std::shared_ptr<engine::Object>& figure, FigurePlacement placement);
    // At every did-show of a level.
    void init();
    // When the last photo of a first completion has arrived; done runs at once.
    void showAfterEndAnim(const std::function<void()>& done);
    // At every hide "will": transparent, the slide cancelled, x kept.
    void hide();
    void removeListener();

private:
    bool touched(const engine::TouchEvent& event);

    toolkit::Common* common_;
    Links links_;
    std::shared_ptr<engine::Group> group_;
    float leftX_ = 0;
    float y_ = 0;
    float hideX_ = 0;
};

}  // namespace tam::navigation
