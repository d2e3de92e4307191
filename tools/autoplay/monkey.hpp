#pragma once
// The monkey: up to five fingers that tap, drag, fling, hold, cancel and run
// off the screen, half the time at the pieces, with the back key, suspensions,
// focus losses and trips to the exit dialog and the book in between. On odd
// seeds the level was finished on an earlier day, so its book button is there
// from the start; on some seeds a finger now and then carries the due piece
// where it belongs, so the level may be finished, celebrated and its book
// read in the middle of the run. Then it checks that no piece is out of reach
// or held by no finger and no book was left awry, and hands the level as it
// is to the level's player, which must finish it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app.hpp"
#include "autoplay/monkey_book.hpp"

namespace tam::autoplay {

struct MonkeyOptions {
    std::string level = "beach";  // or "all": the whole app, menus included
    std::uint64_t seed = 1;
    double minutes = 2;  // of stepped time for the fingers
    // Saves a picture of the screen under a name; null: none.
    std::function<void(const std::string&)> shot;
};

struct MonkeyReport {
    int gestures = 0;
    int backKeys = 0;
    int suspensions = 0;
    int focusLosses = 0;
    int dialogTrips = 0;
    int bookTrips = 0;
    bool completedBefore = false;  // the progress file said so at launch
    double placesPerMinute = 0;    // how often a finger carries the due piece
    int placed = 0;                // pieces those fingers placed
    int completions = 0;           // levels finished during the run
    BookCounts book;
    int bookChecks = 0;
    std::vector<std::string> bookFaults;  // each once, with the book's name
    std::vector<std::string> scenesSeen;
    std::vector<std::string> outOfReach;  // unplaced revealed pieces off the screen
    std::vector<std::string> heldByNone;  // focus or joint left with no finger down
    std::string finishedLevel;            // the level the player was given
    bool finished = false;
    std::vector<std::string> notes;

    [[nodiscard]] bool ok() const { return outOfReach.empty() && heldByNone.empty() && bookFaults.empty() && finished; }
    [[nodiscard]] std::string summary() const;
};

// The app must be freshly made, not yet started.
MonkeyReport runMonkey(App& app, const MonkeyOptions& options);

// What the checks see, for the tests too.
std::vector<std::string> piecesOutOfReach(App& app);
std::vector<std::string> piecesHeldByNone(App& app);

}  // namespace tam::autoplay
