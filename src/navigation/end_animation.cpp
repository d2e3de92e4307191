// The celebration's timeline. t = 0: the large star grows and spins;
// t = 1900: it wobbles; t = 2700: it shrinks; t = 2900: it bursts, the flash
// lights up and the photos and stars fly out.

#include "navigation/end_animation.hpp"

#include "navigation/book_button.hpp"
#include "navigation/end_animation_run.hpp"
#include "sound/sounds.hpp"
#include "toolkit/common.hpp"

namespace tam::navigation {

using engine::Ease;
using toolkit::ObjRef;

using celebration::photoH;
using celebration::photoW;
using celebration::starFiles;
using celebration::starH;
using celebration::starW;
using celebration::swingToBurst;
using celebration::swingToShrink;

// Builds every piece up front, hidden or transparent except for the large star, and then starts
// the star. The shared Run carries the pieces and counters from here through wobble() to burst();
// the callbacks keep it alive. The figures in items are moved, scaled and put into the photos, so
// they cannot be used elsewhere afterwards.
void EndAnimation::levelCompleted(const CompletionItems& items, engine::Group& group, BookButton& bookButton,
                                  bool wasDone)
{
    toolkit::Common& c = *common_;
    engine::Engine& e = c.engine();
    const toolkit::Metrics& m = c.metrics;
    const std::string& dir = c.folders.navDirImg;
    auto run = std::make_shared<Run>();
    run->bookButton = &bookButton;
    run->wasDone = wasDone;

    auto flash = e.newRect(m.screenW, m.screenH);
    flash->setPosition(m.leftEdge + m.screenW / 2, m.topEdge + m.screenH / 2);
    flash->alpha = 0;
    auto photos = e.newGroup();
    auto stars = e.newGroup();
    for (const CompletionItem& item : items) {
        // The first item without a figure ends the loop, so items after it get no photo either.
        if (run->photoCount == maxPhotos || !item.figure) {
            break;
        }
        auto photo = e.newGroup();
        photo->insert(e.newImageRect(dir + "nav_polaroid.png", photoW, photoH));
        const FigurePlacement& p = item.placement;
        item.figure->setPosition(p.x, p.y);
        item.figure->xScale *= p.sc;
        item.figure->yScale *= p.sc;
        item.figure->rotation = p.rot;
        photo->insert(item.figure);
        photos->insert(photo);
        // Keyed by the photo's address. The last two draws stay 50 units inside the screen: with
        // edges at 0 and 800, x lies between 50 and 750. Braced values are evaluated left to
        // right, so the same seed gives the same flights.
        run->flights[photo.get()] = {
            e.random().between(0, 360), e.random().between(0, 600),
            static_cast<float>(
                e.random().between(static_cast<int>(m.leftEdge + 50), static_cast<int>(m.rightEdge - 50))),
            static_cast<float>(e.random().between(static_cast<int>(m.topEdge + 50), static_cast<int>(m.botEdge - 50)))};
        ++run->photoCount;
    }
    for (int i = 0; i < starCount; ++i) {
        // The draw is 0 to 2, so starFiles needs at least three entries.
        const auto file = starFiles.at(static_cast<std::size_t>(e.random().between(0, 2)));
        auto star = e.newImageRect(dir + file, starW, starH);
        // Whole tenths, from 0.3 to 1.0.
        star->setScale(static_cast<float>(e.random().between(3, 10)) / 10.0F);
        stars->insert(star);
        run->flights[star.get()] = {e.random().between(0, 360), e.random().between(0, 600),
                                    static_cast<float>(e.random().between(50, 750)),
                                    static_cast<float>(e.random().between(50, 430))};
    }
    auto large = e.newImageRect(dir + "nav_star_large.png", 336, 312);
    large->setScale(0.05F);
    // 0.2619 of 336 is about 88, so the star turns and grows around a point 88 units from its left
    // edge, not around the middle of the image.
    large->setAnchor(0.2619F, 0.5F);
    large->setPosition(m.halfW, m.halfH);

    // Photos and stars wait unseen at the centre of the screen, the common starting point for the
    // burst.
    for (const auto& child : photos->children()) {
        child->isVisible = false;
        child->setPosition(m.halfW, m.halfH);
        c.createTransitions(*child);
    }
    for (const auto& child : stars->children()) {
        child->isVisible = false;
        child->setPosition(m.halfW, m.halfH);
        c.createTransitions(*child);
    }
    c.createTransitions(*flash);
    c.createTransitions(*large);
    // Insertion order is drawing order: the flash lies lowest, then photos and stars, with the
    // large star on top.
    group.insert(flash);
    group.insert(photos);
    group.insert(stars);
    group.insert(large);
    run->flash = flash;
    run->photos = photos;
    run->stars = stars;
    run->large = large;

    sound::Sounds& s = c.sounds();
    // When muted, the theme is not even loaded. Otherwise it is held by the group's own record.
    if (s.getSoundType() != sound::SoundMode::mute) {
        auto& holder = c.objects().of(group).sounds;
        s.initSound(holder, "mainTheme", 1, {.unloadOnComplete = true, .seek = themeSeekMs, .stream = true});
        s.playSounds(holder, sound::SoundKind::sound, 1);
    }

    const ObjRef star(large);
    // Four transitions run on one object at once, so each needs its own index. The two moves
    // follow each other, 950 + 950 = 1900 ms, and end together with the rotation, whose callback
    // leads on to wobble().
    c.scaleObj({.obj = star, .dur = 1500, .ease = Ease::inExpo, .transIndex = 1, .sc = 1});
    c.moveXY({.obj = star, .dur = 950, .ease = Ease::inQuad, .transIndex = 2, .x = 500});
    c.moveXY({.obj = star, .dur = 950, .del = 950, .transIndex = 3, .x = 340});
    c.rotateObj({.obj = star, .v1 = 1080, .dur = 1900, .ease = Ease::outQuad, .transIndex = 4, .func = [this, run] {
                     wobble(run);
                 }});
}

void EndAnimation::wobble(const std::shared_ptr<Run>& run)
{
    engine::Image* large = run->large.get();
    // The star may be gone by now, for instance when its scene was removed; the celebration then
    // simply stops here.
    if (large == nullptr) {
        return;
    }
    toolkit::Common& c = *common_;
    // 1080 degrees are three full turns, so going back to 0 is not visible, and the swings below
    // can run around zero.
    large->rotation = 0;
    const ObjRef star(run->large);
    c.moveXLoop({.obj = star,
                 .v1 = large->x - 10,
                 .v2 = large->x + 10,
                 .dur = 100,
                 .transIndex = 1,
                 .canGoOutOfBorders = true});
    // Swings are counted here instead of using separate timers, so the shrink and the burst stay
    // in step with the wobble. The equality test starts the shrink just once; exitLoop ends the
    // rotation when the burst begins.
    c.rotateLoop({.obj = star, .v1 = -10, .v2 = 10, .dur = 100, .transIndex = 2, .loopFunc = [this, run, &c, star] {
                      ++run->swings;
                      if (run->swings == swingToShrink) {
                          c.scaleObj({.obj = star, .dur = 200, .ease = Ease::inQuad, .transIndex = 3, .sc = 0.6});
                      }
                      if (run->swings < swingToBurst) {
                          return toolkit::LoopResult::goOn;
                      }
                      burst(run);
                      return toolkit::LoopResult::exitLoop;
                  }});
}

void EndAnimation::burst(const std::shared_ptr<Run>& run)
{
    toolkit::Common& c = *common_;
    if (engine::Image* large = run->large.get()) {
        // The sideways loop has no end of its own and would fight the tween below over x. The
        // rotation loop ends through its return value.
        c.cancelTrans(*large, 1);
        engine::TweenParams away{.x = 200,
                                 .y = 160,
                                 .rotation = 35,
                                 .xScale = 3,
                                 .yScale = 3,
                                 .alpha = 0,
                                 .time = 1200,
                                 .ease = Ease::outExpo};
        away.onComplete = [&c](engine::Object& o) { c.cancelTrans(o, 3); };
        // Stored in slot 3, the one the shrink used, and cleared there on completion.
        c.storeTrans(*large, 3, c.engine().tweens().to(*large, away));
    }
    if (run->flash) {
        const ObjRef flash(run->flash);
        // Brightens to 0.7 in 200 ms, then dims to 0.4 over the next 700 ms. The final fade below
        // is started at the same time, so it uses another index.
        c.gradualAlpha({.obj = flash, .v1 = 0.7, .dur = 200, .transIndex = 1, .func = [&c, flash] {
                            c.gradualAlpha({.obj = flash, .v1 = 0.4, .dur = 700, .transIndex = 1});
                        }});
        // Waits 3000 ms and fades for 1000 ms, so the flash is removed 4000 ms after the burst.
        c.gradualAlpha({.obj = flash, .v1 = 0, .dur = 1000, .del = 3000, .transIndex = 2, .func = [&c, flash] {
                            // The callback holds only a reference that may have expired, so the
                            // flash is locked before use.
                            if (auto f = flash.lock()) {
                                c.cancelAllTrans(f);
                                f->removeSelf();
                            }
                        }});
    }
    // Either group may already be gone, so each is tested by itself and the other still flies out.
    for (auto* group : {run->photos.get(), run->stars.get()}) {
        if (group == nullptr) {
            continue;
        }
        const bool photos = group == run->photos.get();
        // Copied: a piece may leave its group while the others start.
        const auto children = group->children();
        for (const auto& child : children) {
            if (photos) {
                showPhoto(run, *child);
            } else {
                showStar(run, *child);
            }
        }
    }
}

}  // namespace tam::navigation
