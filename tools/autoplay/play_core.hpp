#pragma once
// What every level's stand-in child does alike: a finger on the stepped
// clock, the way in through the home screen and the picker, the celebration,
// the book read page by page, and the way out through the exit dialog. A
// level's player adds only how its pieces are placed.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/back_button_watch.hpp"
#include "autoplay/level_player.hpp"
#include "levels/frame/drive.hpp"
#include "levels/frame/level_scene.hpp"

namespace tam::autoplay {

class Finger {
public:
    explicit Finger(engine::Engine& engine) : engine_(&engine) {}
    void tap(engine::Vec2 at);
    int down(engine::Vec2 at);
    void moveTo(int id, engine::Vec2 to, int moves);
    void up(int id);
    [[nodiscard]] engine::Vec2 at() const { return at_; }

private:
    engine::Engine* engine_;
    int next_ = 1;
    engine::Vec2 at_;
};

engine::Vec2 middle(const engine::Object& obj);
// A point of the picture where a touch reaches the item that holds it.
engine::Vec2 pointOn(engine::Engine& engine, const engine::Object& item, const engine::Object& picture);
// A point of the piece where a drag may begin, searched from its middle out;
// with `reaches`, only a point that passes it.
std::optional<engine::Vec2> grabPoint(toolkit::Common& common, engine::Object& piece,
                                      const std::function<bool(engine::Vec2)>& reaches = {});

struct LevelNames {
    int index;          // in the picker, from 1
    std::string scene;  // "beach"
    std::string book;   // "beachBook"
};

// How a player takes the level's turns, piece after piece, in placeInTurn().
struct Turns {
    double minutes = 10;  // of stepped time, at the most
    // A move of the level's own, tried before the piece due is looked for
    // (the sledge's ride, the harvest, the rain's umbrella); whether it took
    // the turn.
    std::function<bool()> first;
    // The piece due, by the order's name; null: none yet. By default the
    // first of the view's children that is due and shown.
    std::function<engine::Object*(const std::string& name)> due;
    // Tried when no piece is due: a move that brings the next one (a ride,
    // a swipe down the slide); whether it acted, else the player waits.
    std::function<bool()> otherwise;
    double waitMs = 200;  // a look's wait while nothing is due
    // Where the piece goes, by its own drop name; or, for a piece placed by
    // more than a drag, how it is placed.
    std::function<engine::Vec2(engine::Object& piece, const std::string& name)> spot;
    std::function<bool(engine::Object& piece, const std::string& name)> place;
    double settleMs = 1500;
    // Pictures taken once so many steps are placed.
    std::vector<std::pair<int, std::string>> shots;
};

class PlayCore {
public:
    PlayCore(App& app, const LevelPlayOptions& options, LevelReport& report, LevelNames names);
    virtual ~PlayCore() = default;
    PlayCore(const PlayCore&) = delete;
    PlayCore& operator=(const PlayCore&) = delete;
    PlayCore(PlayCore&&) = delete;
    PlayCore& operator=(PlayCore&&) = delete;

    // Launch to leaving; the report says how far it came.
    void run();
    // Plays on from whatever state the level is in, without starting it
    // afresh; the level must be the current scene.
    void finish();
    [[nodiscard]] int levelIndex() const { return names_.index; }

protected:
    // Places every piece until the level completes or time runs out.
    virtual void play() = 0;
    // Where a level that did not complete stood, for the report's note: by
    // default the piece due.
    [[nodiscard]] virtual std::string stalledAt() const;

    void shot(const std::string& name);
    bool waitFor(const std::function<bool()>& test, double maxMs);
    bool waitForScene(const std::string& name, double maxMs = 4000);
    [[nodiscard]] levels::LevelScene* level() const;
    // Drags the piece so that its anchor ends at the spot, pulling once more
    // for the joint's lag; whether the piece counts as placed.
    bool dragTo(engine::Object& piece, engine::Vec2 spot);
    // A placed piece counts as a step and settles for `settleMs`; a missed
    // one is noted by its name and waited for a little. Whether it was placed.
    bool countStep(bool placed, const std::string& name, double settleMs = 1500);
    // Whether the object is the named piece still to place, shown: visible,
    // more than half opaque and not yet in place.
    [[nodiscard]] bool dueAndShown(const engine::Object* obj, const std::string& name) const;
    // The first child of the group that is due and shown; null: none.
    [[nodiscard]] engine::Object* dueIn(const engine::Group& group, const std::string& name) const;
    // The object whose touch handler a finger at this point reaches first;
    // null: none.
    engine::Object* listenerAt(engine::Vec2 at);
    // A point of the object's picture where a finger reaches the object
    // itself, searched row by row: other things may stand before parts of
    // it (a light behind the traffic). None: it is wholly covered.
    std::optional<engine::Vec2> pointReaching(engine::Object& obj);
    // The piece due, brought into view, placed and counted, turn after turn,
    // until the level completes or the minutes have run out.
    void placeInTurn(const Turns& turns);

    // Whether the child may start a ride: the level no longer advances by
    // itself and the drive stands, no ride pending.
    [[nodiscard]] static bool rideDue(bool advancesByItself, levels::Drive& drive);
    // A tap that starts the drive's ride; the first ride is pictured under
    // the name, `pictureAfterMs` into it.
    void startRide(levels::Drive& drive, engine::Vec2 at, double pictureAfterMs, const std::string& name);
    // The same by a touch on a street's traffic light wherever a finger
    // reaches it, the traffic standing before parts of it.
    void rideByLight(engine::Object* light, levels::Drive& drive, const std::string& name);

    App* app_;
    engine::Engine* engine_;
    LevelPlayOptions options_;
    LevelReport* report_;
    Finger finger_;
    engine::Random random_;

private:
    void playThrough();
    bool enterLevel();
    // Whether the level completed; a note where it stalled.
    void judgeCompletion();
    void readBook();
    void leave();
    // Tells what was found resting under the back button in the level or its book.
    void reportBackButton();
    LevelNames names_;
    BackButtonWatch backButton_;
    bool ridden_ = false;  // the first ride was pictured
};

// Fills in what is read from the app's files and logs after a play.
void finishReport(App& app, LevelReport& report, int levelIndex);

// Runs a level's player from launch, or on from where the level stands.
template <class Player>
LevelReport playWith(App& app, const LevelPlayOptions& options, bool fromLaunch)
{
    LevelReport report;
    Player player(app, options, report);
    if (fromLaunch) {
        player.run();
    } else {
        player.finish();
    }
    finishReport(app, report, player.levelIndex());
    return report;
}

}  // namespace tam::autoplay
