// The book button: rests at the top right of the visible screen, slides in
// over a completed level, fades in and wiggles after a first completion, and
// slides out to open the level's book.

#include "navigation/book_button.hpp"

#include "toolkit/common.hpp"

namespace tam::navigation {

namespace {

constexpr float bookW = 100;
constexpr float bookH = 97;
constexpr float notchBand = 20;

}  // namespace

// leftX_ and hideX_ are centres, not edges. With half sizes of 30 and 29.1, the button rests at
// rightEdge - 35 and topEdge + 34.1, or at rightEdge - 60 and topEdge + 44.1 beside a wide notch
// zone. hideX_ is rightEdge + 35, which leaves the book 5 units outside the screen.
BookButton::BookButton(toolkit::Common& common, Links links) : common_(&common), links_(std::move(links))
{
    const toolkit::Metrics& m = common.metrics;
    group_ = common.engine().newGroup();
    auto book = common.engine().newImageRect(common.folders.navDirImg + "nav_book.png", bookW, bookH);
    book->setScale(imageScale);
    group_->insert(book);
    // Measured with the book alone inside: 60 by 58.2.
    const float w = bookW * imageScale;
    const float h = bookH * imageScale;
    const bool band = m.notchZoneX > notchBand;
    leftX_ = m.rightEdge - w / 2 - (band ? 30.0F : 5.0F);
    y_ = m.topEdge + h / 2 + (band ? 15.0F : 5.0F);
    hideX_ = m.rightEdge + w / 2 + 5;
    group_->setPosition(leftX_, y_);
    group_->alpha = 0;
    common.objects().of(*group_).myName = "bookBut";
    common.createTransitions(*group_);
    common.objects().of(*group_).touch = [this](toolkit::SceneObject& /*fields*/, const engine::TouchEvent& event) {
        return touched(event);
    };
    common.addTouchListener(group_.get());
}

// Child 0 is the book image and everything after it is the old cover, which is cleaned up first.
// The figure's own scale is multiplied, so 0.5 with sc 0.8 gives 0.4; passing the same figure
// twice would shrink it again.
void BookButton::setCover(const std::shared_ptr<engine::Object>& figure, FigurePlacement placement)
{
    while (group_->numChildren() > 1) {
        common_->cleanUpDisplayObjects(group_->child(1));
    }
    figure->setPosition(placement.x, placement.y);
    figure->xScale *= placement.sc;
    figure->yScale *= placement.sc;
    figure->rotation = placement.rot;
    // Goes into the group and not under the scaled image, so imageScale does not apply to the
    // cover.
    group_->insert(figure);
}

void BookButton::init()
{
    // A wiggle that was cut short may have left the group tilted.
    group_->rotation = 0;
    if (links_.completed && links_.completed()) {
        group_->alpha = 1;
        group_->x = hideX_;
        common_->cancelTrans(group_, wiggleTransIndex);
        common_->moveXY(
            {.obj = group_, .dur = slideMs, .ease = engine::Ease::outQuad, .transIndex = moveTransIndex, .x = leftX_});
    } else {
        // Already at its resting place but transparent: showAfterEndAnim() only fades it in and
        // does not move it.
        group_->alpha = 0;
        group_->x = leftX_;
    }
}

void BookButton::showAfterEndAnim(const std::function<void()>& done)
{
    // The level may have been left during the celebration. done still runs, so the caller is not
    // kept waiting for a button that won't appear.
    if (!links_.inLevel || !links_.inLevel()) {
        if (done) {
            done();
        }
        return;
    }
    toolkit::Common& c = *common_;
    const toolkit::ObjRef self(group_);
    c.gradualAlpha({.obj = self, .v1 = 1, .dur = 500, .transIndex = wiggleTransIndex, .func = [&c, self, done] {
                        // Starts after the 500 ms fade, and done runs as the wiggle begins, not
                        // when it ends.
                        c.rotateLoop(
                            {.obj = self, .v1 = -7, .v2 = 7, .dur = 100, .transIndex = wiggleTransIndex, .decr = 2});
                        if (done) {
                            done();
                        }
                    }});
}

// Leaves x where the slide stopped; init() places the group anew at the next level.
void BookButton::hide()
{
    group_->alpha = 0;
    common_->cancelTrans(group_, moveTransIndex);
}

void BookButton::removeListener()
{
    common_->removeTouchListener(group_.get());
}

bool BookButton::touched(const engine::TouchEvent& event)
{
    // Alpha must be exactly 1, so a button still fading in does not open the book.
    if (event.phase != engine::TouchPhase::began || !links_.inLevel || !links_.inLevel() || group_->alpha != 1) {
        return true;
    }
    common_->moveXY({.obj = group_,
                     .dur = slideMs,
                     .ease = engine::Ease::outQuad,
                     .transIndex = moveTransIndex,
                     .func =
                         [this] {
                             // The book is asked for only when the slide out has finished, after
                             // 500 ms.
                             if (links_.openBook) {
                                 links_.openBook();
                             }
                         },
                     .x = hideX_});
    return true;
}

}  // namespace tam::navigation
