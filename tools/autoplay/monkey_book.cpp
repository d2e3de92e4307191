/*
 * Plays with an open book and judges how its ring of pages was left. The monkey calls act once per
 * frame while the book is the settled scene; it rolls the dice for taps, swipes and back keys and
 * hands finger paths to the shared Fingers. A back key can be set to fall some frames after a
 * turn, and that countdown is kept between calls. The two free functions go together: bookFaults
 * makes sense only once bookAtRest is true, since a ring that is sliding or held is rightly away
 * from its stop.
 */
#include "autoplay/monkey_book.hpp"

#include <algorithm>
#include <cmath>

#include "toolkit/common.hpp"

namespace tam::autoplay {

namespace {

using engine::Vec2;

constexpr double fps = 30;

// Near the child's head, where a finger turns the page.
std::vector<Vec2> tapPath(const engine::Object& figure, engine::Random& random, int delayFrames)
{
    const auto b = figure.contentBounds();
    const Vec2 at{(b.xMin + b.xMax) / 2 + static_cast<float>(random.real(-12, 12)),
                  b.yMin + 45 + static_cast<float>(random.real(-10, 10))};
    // A delay is made of extra copies of the same point, so with a delay of 1 the path has 2 to 5
    // points instead of 1 to 4.
    std::vector<Vec2> path(static_cast<std::size_t>(delayFrames), at);
    path.insert(path.end(), static_cast<std::size_t>(random.between(1, 4)), at);
    return path;
}

}  // namespace

void BookFingers::tapArrow(const toolkit::PageArrow& arrow, int delayFrames)
{
    if (const auto* fig = arrow.figure.get()) {
        fingers_->startPath(tapPath(*fig, *random_, delayFrames));
    }
}

void BookFingers::swipe(int delayFrames)
{
    const auto& m = app_->common().metrics;
    const Vec2 from{static_cast<float>(random_->real(m.leftEdge + 150, m.rightEdge - 150)),
                    static_cast<float>(random_->real(m.topEdge + 100, m.botEdge - 100))};
    // The sign gives the direction, and a small reach is barely more than a tap. A reach of 300
    // over 10 frames moves 30 a frame, while the height wobbles around the start without drifting.
    const float reach = static_cast<float>(random_->real(-600, 600));
    const int frames = random_->between(4, 20);
    std::vector<Vec2> path(static_cast<std::size_t>(delayFrames + 1), from);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        path.push_back({from.x + reach * t, from.y + static_cast<float>(random_->real(-4, 4))});
    }
    fingers_->startPath(std::move(path));
}

void BookFingers::act(levels::BookScene& book, BookCounts& counts)
{
    // Turns a rate per second into odds per call, which holds only if act runs once a frame: 0.5
    // per second is 1 in 60 at 30 frames.
    auto chance = [&](double perSecond) { return random_->unit() < perSecond / fps; };
    const auto& girl = book.girlArrow();
    const auto& boy = book.boyArrow();
    if (chance(0.5)) {
        // Counted before the tap, so this is the number of tries; an arrow without a figure starts
        // no finger.
        ++counts.turns;
        tapArrow(random_->between(0, 1) == 0 ? girl : boy, 0);
        if (random_->between(0, 3) == 0) {
            backIn_ = random_->between(1, 25);  // while the ring still slides
        }
    }
    if (chance(0.15)) {
        // Two fingers at once: both children, or one child twice, or an
        // arrow and a swipe, in the same frame or one frame apart.
        ++counts.doubles;
        const int lag = random_->between(0, 1);
        switch (random_->between(0, 3)) {
        case 0:
            tapArrow(girl, 0);
            tapArrow(boy, lag);
            break;
        case 1:
            tapArrow(boy, 0);
            tapArrow(boy, lag);
            break;
        case 2:
            tapArrow(random_->between(0, 1) == 0 ? girl : boy, 0);
            swipe(lag);
            break;
        default:
            swipe(0);
            swipe(lag);
            break;
        }
    }
    // The countdown runs in the same call that sets it, so a value of 1 presses back at once. If
    // the scene is already changing when it runs out, the key is dropped, not put off.
    if (backIn_ > 0 && --backIn_ == 0) {
        backIn_ = -1;
        if (!app_->engine().scenes().changing()) {
            ++counts.backsInTurn;
            app_->engine().key(engine::Key::back);
        }
    }
}

// At rest takes both no finger down anywhere and no slide left in the ring's transition slot. A
// finger can hold the ring still between stops with no slide running, so the slot alone would not
// do.
bool bookAtRest(App& app, const levels::BookScene& book)
{
    const auto* ring = book.ring();
    if (ring == nullptr || ring->group == nullptr || app.engine().touches().fingersDown() != 0) {
        return false;
    }
    return !app.common().transitions().slot(ring->group.get(), toolkit::BookRing::slideTransIndex).has_value();
}

std::vector<std::string> bookFaults(const levels::BookScene& book)
{
    std::vector<std::string> out;
    const auto* ring = book.ring();
    if (ring == nullptr || ring->group == nullptr) {
        return out;
    }
    // Pages stand one page width apart: the visible width, never less than
    // the content's.
    const float pageW = ring->pageW;
    const float x = ring->group->x;
    if (ring->isFocus) {
        out.emplace_back("the ring still believes a finger holds it");
    }
    // Positions are floats, so half a unit of difference is let through here and in the
    // comparisons below.
    if (std::abs(x - ring->currAreaLeftX) > 0.5F) {
        out.push_back("the ring rests at " + std::to_string(static_cast<int>(x)) + ", not at its stop " +
                      std::to_string(static_cast<int>(ring->currAreaLeftX)));
    }
    std::vector<std::pair<float, int>> row;
    for (const auto& h : ring->holders) {
        if (const auto* g = h.group.get()) {
            row.emplace_back(g->x, h.num);
            // Pages are placed inside the ring's group, so a page is in view when its x cancels
            // the ring's: with the ring at -800, that is the page at 800.
            if (std::abs(g->x + x) < 0.5F && !g->isVisible) {
                out.push_back("page " + std::to_string(h.num) + " is in view but hidden");
            }
        }
    }
    // Sorting by x puts the pages in the order they stand in, whatever the order of the holders.
    // The checks on neighbours and ends below depend on it.
    std::sort(row.begin(), row.end());
    const bool inView =
        std::any_of(row.begin(), row.end(), [&](const auto& p) { return std::abs(p.first + x) < 0.5F; });
    if (!inView) {
        out.push_back("no whole page in view at " + std::to_string(static_cast<int>(x)));
    }
    // With a page width of 800, pages at 0, 800 and 1700 give one fault, for the last pair. A row
    // of one page or none has no pairs to test.
    for (std::size_t i = 1; i < row.size(); ++i) {
        if (std::abs(row[i].first - row[i - 1].first - pageW) > 0.5F) {
            out.push_back("pages " + std::to_string(row[i - 1].second) + " and " + std::to_string(row[i].second) +
                          " are not side by side");
        }
    }
    // The test for an empty row must come first, because front and back need at least one page. An
    // empty row has already been reported as having no page in view.
    if (!row.empty() && (row.front().second != ring->lPage || row.back().second != ring->rPage)) {
        out.push_back("the row's ends are pages " + std::to_string(row.front().second) + " and " +
                      std::to_string(row.back().second) + ", the ring thinks " + std::to_string(ring->lPage) + " and " +
                      std::to_string(ring->rPage));
    }
    return out;
}

}  // namespace tam::autoplay
