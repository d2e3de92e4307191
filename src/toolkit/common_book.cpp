/*
 * Lays a picture book's pages side by side as holders in one ring group, turns them by swipe or
 * arrow figure, and makes the captions that pulse when touched. A turn first carries the holder at
 * one end of the row round to the other end, then slides the whole group to a new rest x. Arrow
 * clicks and finished touches both end in slideTo, which alone moves currAreaLeftX. That field,
 * lPage and rPage have to stay in step, because the next turn picks its holder and its target from
 * them.
 */
#include "toolkit/common_book.hpp"

#include <algorithm>
#include <cmath>

#include "sound/sounds.hpp"
#include "toolkit/common.hpp"

namespace tam::toolkit {

namespace {

constexpr float cardboardHeight = 620;
constexpr float nodAngle = 12;
constexpr double nodSpeed = 8;
constexpr double nodBackSpeed = 10;
constexpr double captionPauseMs = 150;

// The page's cardboard: the shared sheet is drawn for the widest screens, so
// a page shows the middle of it at the page's own shape rather than squashed.
std::shared_ptr<engine::Image> pageSheet(engine::Engine& engine, const std::string& path, float w, float h)
{
    const engine::Picture pic = engine.images().picture(path);
    if (pic.width <= 0 || pic.height <= 0 || w <= 0 || h <= 0) {
        return engine.newImageRect(path, w, h);  // reports what is wrong with it
    }
    // Both ratios are width over height, and the zero test above keeps these divisions defined.
    const float wanted = w / h;
    const float drawn = pic.width / pic.height;
    engine::TexRect part;
    // The page is narrower in shape than the picture, so the left and right sides are cut equally.
    // A 2:1 picture on a 1.5:1 page gives span 0.75 and shows u from 0.125 to 0.875. The other
    // branch cuts top and bottom in the same way.
    if (wanted < drawn) {
        const float span = wanted / drawn;
        part.u0 = (1 - span) / 2;
        part.u1 = part.u0 + span;
    } else {
        const float span = drawn / wanted;
        part.v0 = (1 - span) / 2;
        part.v1 = part.v0 + span;
    }
    return std::make_shared<engine::Image>(pic.texture, w, h, part);
}

}  // namespace

// A caption whose book pointer is null stays still.
void BookCaption::animate() const
{
    if (book != nullptr) {
        book->animate(*this);
    }
}

// The three texts share one string, and the insertion order puts the face over its offset shadow
// and the highlight over both. The highlight starts at alpha 0 and shows only during a pulse.
BookCaption CommonBook::bookShadowText(const engine::Object* anchor, const std::string& text, float offX, float offY)
{
    engine::Engine& engine = common_->engine();
    BookCaption out{.group = engine.newGroup(), .shadow = {}, .face = {}, .highlight = {}, .book = this};
    auto shadow = engine.newText(text, captionFont, captionSize);
    shadow->setFillColor(0.2F, 0, 0);
    shadow->alpha = 0.9F;
    shadow->setPosition(4, 3);
    auto face = engine.newText(text, captionFont, captionSize);
    face->setFillColor(1, 1, 0.9F);
    auto highlight = engine.newText(text, captionFont, captionSize);
    highlight->setFillColor(1, 0.7F, 0);
    highlight->alpha = 0;
    out.group->insert(shadow);
    out.group->insert(face);
    out.group->insert(highlight);
    out.shadow = shadow;
    out.face = face;
    out.highlight = highlight;
    if (anchor != nullptr && !anchor->isRemoved()) {
        // The place is reckoned in the space of the anchor's parent, so the caption belongs in
        // that same group. An anchor at y 300 with height 200 and no offset puts it at 300 + 100 +
        // 55 = 455.
        out.group->setPosition(anchor->x + offX, anchor->y + anchor->height() / 2 + 55 + offY);
    } else {
        out.group->setPosition(offX, offY);
    }
    return out;
}

// Each leg takes 100 ms per tenth of scale still to grow, so a caption
// touched again mid-pulse does not start over slowly.
void CommonBook::animate(const BookCaption& caption)
{
    engine::Group* group = caption.group.get();
    // The parent is needed below, as the pulse's slots belong to it, so a caption not yet inserted
    // does nothing.
    if (group == nullptr || group->isRemoved() || group->parent() == nullptr) {
        return;
    }
    // At rest scale 1 this is 100 * floor(2) = 200 ms, and at 1.05 it is 100 * floor(1.5) = 100
    // ms. The value is taken once and serves the way back and the highlight too.
    const double d = 100 * std::floor(std::abs(12 - 10 * static_cast<double>(group->xScale)));
    Common& common = *common_;
    const engine::Handle<engine::Group> captionRef(caption.group);
    const engine::Handle<engine::Group> holder(group->parent()->handleAs<engine::Group>());
    common.scaleObj({.obj = captionRef,
                     .dur = d,
                     .ease = engine::Ease::outQuad,
                     .transIndex = 1,
                     .parentLvl = 1,
                     .func =
                         [&common, captionRef, holder, d] {
                             // The way back uses a slot of the parent, so it is not started once
                             // the parent is gone.
                             if (!holder) {
                                 return;
                             }
                             common.scaleObj({.obj = captionRef,
                                              .dur = d,
                                              .del = captionPauseMs,
                                              .ease = engine::Ease::outQuad,
                                              .transIndex = 1,
                                              .parentLvl = 1,
                                              .sc = 1});
                         },
                     .sc = captionScale});
    const engine::Handle<engine::Text> highlight = caption.highlight;
    // Slot 2 keeps the flare from replacing the growth in slot 1. The text sits one level deeper
    // than the caption group, so parentLvl 2 reaches the same parent that parentLvl 1 reaches from
    // the group.
    common.gradualAlpha(
        {.obj = highlight, .v1 = 1, .dur = d, .transIndex = 2, .parentLvl = 2, .func = [&common, highlight, d] {
             common.gradualAlpha(
                 {.obj = highlight, .v1 = 0, .dur = d, .del = captionPauseMs, .transIndex = 2, .parentLvl = 2});
         }});
}

// Page 1 starts at x 0 with the first half of the book to its right and the rest to its left, so
// either direction has a neighbour ready. The pages are moved out of the vector into the holders.
std::shared_ptr<BookRing> CommonBook::book(std::vector<BookPage> pages)
{
    Common& common = *common_;
    const Metrics& m = common.metrics;
    auto ring = std::make_shared<BookRing>();
    ring->group = common.engine().newGroup();
    // slideTo keeps its tween in a slot of this group, so the table has to exist before the first
    // turn.
    common.createTransitions(*ring->group);
    ring->totalPages = static_cast<int>(pages.size());
    ring->slideRatio = m.fullW / 5;
    ring->pageW = std::max(m.fullW, m.screenW);
    ring->sounds = common.objects().of(*ring->group).sounds;

    const int n = ring->totalPages;
    const int k = n / 2 + 1;
    for (int i = 1; i <= n; ++i) {
        auto holder = common.engine().newGroup();
        auto sheet = pageSheet(common.engine(), common.folders.cImgDir + "cardboard.jpg", ring->pageW,
                               cardboardHeight + 2 * m.visEdgeTopOr0());
        // Centring the sheet puts its left edge at halfW - pageW / 2, the figure slideTo subtracts
        // when it works out which pages are near.
        sheet->setPosition(m.halfW, m.halfH);
        holder->insert(sheet);
        BookPage& page = pages.at(static_cast<std::size_t>(i - 1));
        if (page.content) {
            holder->insert(page.content);
        }
        // With five pages k is 3: pages 1, 2 and 3 stand at 0, 1 and 2 page widths, page 4 at -2
        // and page 5 at -1. The row then reads 4 5 1 2 3, with rPage 3 and lPage 4.
        holder->x = static_cast<float>(i <= k ? i - 1 : -(n - i + 1)) * ring->pageW;
        ring->group->insert(holder);
        ring->holders.push_back({.group = holder, .num = i, .page = std::move(page)});
    }
    ring->rPage = k;
    ring->lPage = k + 1 > n ? 1 : k + 1;
    common.sounds().initSound(ring->sounds, "turn_page", 1, {.volume = 0.8F});
    return ring;
}

// Page numbers start at 1 and match the order of the vector. Any number outside it, such as the 0
// set by destroyBook, gives null.
PageHolder* CommonBook::holder(BookRing& ring, int num)
{
    if (num < 1 || num > static_cast<int>(ring.holders.size())) {
        return nullptr;
    }
    return &ring.holders.at(static_cast<std::size_t>(num - 1));
}

// With the row 4 5 1 2 3, page 4 goes from -2 to 3 page widths, rPage becomes 4 and lPage 5; after
// the last page lPage wraps to 1. The rest x is only returned, so each call has to be followed by
// slideTo before another turn is reckoned.
float CommonBook::nextPage(BookRing& ring)
{
    if (PageHolder* moved = holder(ring, ring.lPage); moved != nullptr && moved->group) {
        moved->group->x += static_cast<float>(ring.totalPages) * ring.pageW;
    }
    ring.rPage = ring.lPage;
    ring.lPage = ring.lPage % ring.totalPages + 1;
    return ring.currAreaLeftX - ring.pageW;
}

// The mirror of nextPage: with the row 4 5 1 2 3, page 3 goes from 2 to -3 page widths, lPage
// becomes 3 and rPage 2.
float CommonBook::previousPage(BookRing& ring)
{
    if (PageHolder* moved = holder(ring, ring.rPage); moved != nullptr && moved->group) {
        moved->group->x -= static_cast<float>(ring.totalPages) * ring.pageW;
    }
    ring.lPage = ring.rPage;
    ring.rPage = ring.rPage == 1 ? ring.totalPages : ring.rPage - 1;
    return ring.currAreaLeftX + ring.pageW;
}

// Only the page in view and its two neighbours stay shown once the ring has
// moved, so a long book draws three pages.
void CommonBook::slideTo(BookRing& ring, float x, bool byArrow)
{
    Common& common = *common_;
    engine::Group* group = ring.group.get();
    if (group == nullptr || group->isRemoved()) {
        return;
    }
    const float pageW = ring.pageW;
    // A page's cardboard starts this far left of its holder's origin.
    const float sheetLeft = common.metrics.halfW - pageW / 2;
    // A swipe that was too short comes back with the old rest x, so it slides home without the
    // sound and without changing which pages show.
    if (x != ring.currAreaLeftX) {
        common.sounds().playSounds(ring.sounds, sound::SoundKind::sound, 1);
        const float was = group->x;
        // The ring is put at its target for a moment so that the bounds read as they will at rest;
        // its real x is restored before the slide starts.
        group->x = x;
        for (PageHolder& h : ring.holders) {
            if (engine::Group* g = h.group.get()) {
                const float left = g->contentBounds().xMin - sheetLeft;
                // With a page width of 800 the limit is 1580 either way: neighbours at 800 pass,
                // pages at 1600 are hidden. The page being left is a neighbour of the new one, so
                // it stays visible during the slide.
                g->isVisible = left > -2 * pageW + 20 && left < 2 * pageW - 20;
            }
        }
        group->x = was;
    }
    common.cancelTrans(group, BookRing::slideTransIndex);
    // The rest x changes before the slide has run, so a touch or click during it counts from the
    // destination.
    ring.currAreaLeftX = x;
    const double speed = BookRing::slideSpeed * (byArrow ? BookRing::arrowSpeedFactor : 1.0F);
    // The time follows the distance still to go: 800 units take 800 / 0.6, about 1333 ms, after a
    // swipe, and 800 / 0.9, about 889 ms, by arrow.
    const double ms = std::floor(std::abs(static_cast<double>(x - group->x))) / (speed / 100);
    const engine::Handle<engine::Group> ref(ring.group);
    const engine::TweenRef tween = common.engine().tweens().to(
        *group,
        {.x = x, .time = ms, .ease = engine::Ease::outQuad, .onComplete = [&common, ref](engine::Object& /*obj*/) {
             common.transitions().release(ref, BookRing::slideTransIndex, {});
         }});
    common.storeTrans(*group, BookRing::slideTransIndex, tween);
}

// Refuses while a finger holds the ring or while it is 140 units or more from rest, so quick
// clicks cannot pile up turns.
bool CommonBook::clickToChangePage(BookRing& ring, const PageArrow& arrow)
{
    const engine::Group* group = ring.group.get();
    if (group == nullptr || group->isRemoved() || ring.isFocus ||
        std::abs(group->x - ring.currAreaLeftX) >= BookRing::arrowMaxOffRest) {
        return false;
    }
    slideTo(ring, arrow.dir == 1 ? nextPage(ring) : previousPage(ring), true);

    Common& common = *common_;
    const engine::Handle<engine::Object> figure = arrow.figure;
    const double rest = arrow.initRot;
    // The nod is measured from initRot and not from the current angle, so repeated clicks do not
    // add up. With rest 0 and dir 1 the figure turns to 12 and then back to 0.
    common.rotateObj({.obj = figure,
                      .v1 = rest + nodAngle * arrow.dir,
                      .spd = nodSpeed,
                      .transIndex = 1,
                      .func = [&common, figure, rest] {
                          common.rotateObj({.obj = figure, .v1 = rest, .spd = nodBackSpeed, .transIndex = 1});
                      }});
    return true;
}

// Returns true on every path, whether or not the touch turned a page.
bool CommonBook::onBookTouch(BookRing& ring, const engine::TouchEvent& event)
{
    engine::Group* group = ring.group.get();
    if (group == nullptr || group->isRemoved()) {
        return true;
    }
    const float pageW = ring.pageW;
    switch (event.phase) {
    case engine::TouchPhase::began:
        common_->engine().touches().setFocus(*group, event.id);
        ring.isFocus = true;
        // A touch stops a running slide where it is, so bookXonTouch may lie between two rest
        // places.
        common_->cancelTrans(group, BookRing::slideTransIndex);
        ring.mouseXonTouch = event.pos.x;
        ring.bookXonTouch = group->x;
        break;
    case engine::TouchPhase::moved:
        if (ring.isFocus) {
            // One drag can carry the ring at most one page width either way from where it was
            // caught.
            group->x = std::clamp(ring.bookXonTouch + (event.pos.x - ring.mouseXonTouch), ring.bookXonTouch - pageW,
                                  ring.bookXonTouch + pageW);
        }
        break;
    case engine::TouchPhase::ended:
    case engine::TouchPhase::cancelled:
        if (ring.isFocus) {
            common_->engine().touches().clearFocus(event.id);
            ring.isFocus = false;
            float rest = ring.currAreaLeftX;
            // The test is against the rest x, not the point of touch. With slideRatio 160, letting
            // go 200 to the right turns back a page, while 100 only slides home.
            if (group->x > ring.currAreaLeftX + ring.slideRatio) {
                rest = previousPage(ring);
            } else if (group->x < ring.currAreaLeftX - ring.slideRatio) {
                rest = nextPage(ring);
            }
            slideTo(ring, rest, false);
        }
        break;
    }
    return true;
}

// Transitions and sounds are ended before the tree is cleaned up, while the ring's group still
// stands.
void CommonBook::destroyBook(BookRing& ring, engine::Group* screenGroup)
{
    Common& common = *common_;
    if (ring.group) {
        common.cancelAllTrans(ring.group.get());
    }
    if (ring.sounds) {
        common.sounds().unloadObjSounds(ring.sounds);
    }
    if (screenGroup == nullptr || screenGroup->isRemoved()) {
        common.mOut("!!!!!!!!no screenGroup passed in destroyBook!!!!!!!!");
    } else {
        common.cleanUpDisplayObjects(screenGroup, true);
    }
    ring.lPage = 0;
    ring.rPage = 0;
}

// A page without a loader is passed over silently, whereas unloadPageSounds reports a missing
// unloader.
void CommonBook::loadPageSounds(BookRing& ring)
{
    for (PageHolder& h : ring.holders) {
        if (h.page.loadSounds) {
            h.page.loadSounds();
        }
    }
}

void CommonBook::unloadPageSounds(BookRing& ring)
{
    for (PageHolder& h : ring.holders) {
        if (h.page.unloadSounds) {
            h.page.unloadSounds();
        } else {
            common_->mOut("!!!!!!!! a page has no unloadSounds function !!!!!!!!");
        }
    }
}

}  // namespace tam::toolkit
