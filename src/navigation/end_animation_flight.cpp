// The celebration's flying pieces: photos and stars fly out from the centre,
// spinning; stars then fall off the screen, and photos either fall too or
// fly into the book button.

#include "navigation/book_button.hpp"
#include "navigation/end_animation.hpp"
#include "navigation/end_animation_run.hpp"
#include "toolkit/common.hpp"

namespace tam::navigation {

using engine::Ease;
using toolkit::ObjRef;

// The flight is looked up by the piece's address. A piece without an entry is left as it is: it
// stays unshown and unmoved, and onSpun is not called.
void EndAnimation::flyOut(const std::shared_ptr<Run>& run, engine::Object& piece, std::function<void()> onSpun)
{
    toolkit::Common& c = *common_;
    const auto it = run->flights.find(&piece);
    if (it == run->flights.end()) {
        return;
    }
    const celebration::Flight f = it->second;
    piece.isVisible = true;
    const double ms = c.setDuration(piece.x, piece.y, f.x, f.y, celebration::flySpeed);
    const ObjRef obj(piece);
    c.moveXY({.obj = obj,
              .dur = ms,
              .del = f.delay,
              .ease = Ease::outExpo,
              .transIndex = celebration::moveSlot,
              .x = f.x,
              .y = f.y});
    // The callback hangs on the spin, which gets no delay and lasts spinExtraMs longer than the
    // move: with a 700 ms move delayed by 200, the piece lands at 900 ms and the spin ends at
    // 2200. The added 1080 is three full turns, so angle 30 becomes 1110 and comes to rest looking
    // like 30.
    c.rotateObj({.obj = obj,
                 .v1 = f.angle + 1080.0,
                 .dur = ms + celebration::spinExtraMs,
                 .ease = Ease::outExpo,
                 .transIndex = celebration::rotTransIndex,
                 .func = std::move(onSpun)});
}

void EndAnimation::showPhoto(const std::shared_ptr<Run>& run, engine::Object& photo)
{
    // The callback holds a handle, not a reference, since the photo may be gone before the spin
    // ends. The captured run keeps the shared state alive until then.
    const auto handle = photo.handleAs<engine::Object>();
    flyOut(run, photo, [this, run, handle] {
        engine::Object* p = handle.get();
        if (p == nullptr) {
            return;
        }
        if (run->wasDone) {
            fallAway(*p, celebration::photoH, true);
        } else {
            flyToBook(run, *p);
        }
    });
}

void EndAnimation::showStar(const std::shared_ptr<Run>& run, engine::Object& star)
{
    const auto handle = star.handleAs<engine::Object>();
    flyOut(run, star, [this, handle] {
        if (engine::Object* s = handle.get()) {
            fallAway(*s, celebration::starH, false);
        }
    });
}

void EndAnimation::fallAway(engine::Object& piece, float unscaledHeight, bool cleanUp)
{
    toolkit::Common& c = *common_;
    // Half the height plus 10 past the bottom edge: a height of 116 gives botEdge + 68.
    const float to = c.metrics.botEdge + unscaledHeight / 2 + 10;
    const ObjRef obj(piece);
    c.moveXY({.obj = obj,
              .dur = c.setDuration(piece.x, piece.y, piece.x, to, celebration::fallSpeed),
              .ease = Ease::inExpo,
              .transIndex = celebration::moveSlot,
              .func =
                  [&c, obj, cleanUp] {
                      auto p = obj.lock();
                      if (!p) {
                          return;
                      }
                      if (cleanUp) {
                          c.cleanUpDisplayObjects(p.get());
                      } else {
                          c.cancelAllTrans(p);
                          p->removeSelf();
                      }
                  },
              .y = to});
}

void EndAnimation::flyToBook(const std::shared_ptr<Run>& run, engine::Object& photo)
{
    toolkit::Common& c = *common_;
    // The tween below drives the rotation as well, so the spin's slot is cancelled first;
    // otherwise two tweens could write the same angle.
    c.cancelTrans(photo, celebration::rotTransIndex);
    const BookButton& book = *run->bookButton;
    engine::TweenParams toBook{
        .x = book.leftX(),
        .y = book.y(),
        .rotation = toolkit::Common::closestRot0(photo.rotation),
        .xScale = 0.5F,
        .yScale = 0.5F,
        .time = c.setDuration(photo.x, photo.y, book.leftX(), book.y(), celebration::toBookSpeed),
        .delay = celebration::toBookDelayMs,
        .ease = Ease::outQuad};
    toBook.onComplete = [&c, run](engine::Object& p) {
        c.cancelTrans(p, celebration::moveSlot);
        // Only the last arrival goes on: with photoCount 6, the first five return here. The
        // removal test comes first, so a removed photo does not raise the count.
        if (p.isRemoved() || ++run->arrivals != run->photoCount) {
            return;
        }
        run->arrivals = 0;
        // The photos stay in their group until the book button calls back; the handle covers a
        // group that has gone by then.
        run->bookButton->showAfterEndAnim([&c, photos = run->photos] {
            if (engine::Group* g = photos.get()) {
                c.cleanUpDisplayObjects(g);
            }
        });
    };
    c.storeTrans(photo, celebration::moveSlot, c.engine().tweens().to(photo, toBook));
}

}  // namespace tam::navigation
