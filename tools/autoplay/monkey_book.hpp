#pragma once
// The monkey in a book: fingers on the page-turning children, on the pictures
// and across the ring, two turns at once, the back key in the middle of a
// turn; and what a book must look like once every finger is up and the ring
// has come to rest.

#include <string>
#include <vector>

#include "app.hpp"
#include "autoplay/monkey_fingers.hpp"
#include "levels/frame/book_scene.hpp"

namespace tam::autoplay {

struct BookCounts {
    int turns = 0;        // single taps on a page-turning child
    int doubles = 0;      // two fingers turning in the same frame
    int backsInTurn = 0;  // back keys while the ring slides
};

class BookFingers {
public:
    BookFingers(App& app, engine::Random& random, Fingers& fingers) : app_(&app), random_(&random), fingers_(&fingers)
    {
    }

    // One frame in the book: maybe a turn, a double turn, a swipe, and the
    // back key when a turn armed it.
    void act(levels::BookScene& book, BookCounts& counts);
    // Forgets an armed back key, when the book is left.
    void reset() { backIn_ = -1; }

private:
    void tapArrow(const toolkit::PageArrow& arrow, int delayFrames);
    void swipe(int delayFrames);

    App* app_;
    engine::Random* random_;
    Fingers* fingers_;
    int backIn_ = -1;  // frames until the back key; -1: none armed
};

// Whether the ring may be judged: no finger down and no slide running.
bool bookAtRest(App& app, const levels::BookScene& book);
// What is wrong with a ring at rest: it must stand where it meant to stop,
// with one whole page in view among a closed row of pages whose ends are the
// ones it will move next.
std::vector<std::string> bookFaults(const levels::BookScene& book);

}  // namespace tam::autoplay
