#pragma once
// The steps of a window plan: each is done on the headless engine and written
// down in window pixels, so that the plan and the play stay in step.
//
// Lines: "wait MS", "down X Y", "move X Y", "up", "key NAME", "shot NAME",
// "look NAME X Y" (the screen around the point should look as the headless
// picture NAME does: the script waits until it does), "find NAME X Y RX RY
// [SIDE]" (the same, over a square SIDE pixels wide when given, but the
// piece may lie up to RX, RY pixels away: the script searches for it there
// and does the next press as far off as it found it; the moves that follow
// carry the piece from there to the planned end, the release is done where
// they end), "drag N",
// "left N X Y" (the end of drag N: the piece has left the point; if it has
// not, the script does the drag again), "fetch NAME X Y RX RY" (as find,
// for a round piece that may lie turned, a ball that rolled: it is searched
// at every turn, and only the next press goes where it was found, the
// moves after it go where planned, carrying it to a fixed place), "flick
// MS X Y X Y ..." (a quick sweep through the points, one every MS
// milliseconds on the wall clock, and the release one interval after the
// last: a throw, whose speed is the sweep's) and "won N NAME X Y" (the end
// of drag N, a throw: the window should come to look as the picture NAME
// does around the point, what the throw was for; if it does not, the
// script does the throw again).
//
// A piece that the level may bring at a moment of its own on the wall
// clock (an umbrella that the rain drops) is dragged out of turn: "maybe N"
// (the drag N that follows, a find up to its "left N", is done only when
// the window shows its piece), "watch" (from here on, the plan's first such
// drag is also done whenever its piece is seen, at a "check" and between a
// search's tries) and "unwatch".
//
// A press that things may cover in the window (a boat that ducks swim past)
// goes where the window shows most plainly what it is meant for: "clear
// NAME X Y X Y ..." (of the points, the one around which the window looks
// most as the headless picture NAME does; the next press goes there
// instead of its own point).
//
// A level that asks for one of several things (a wish in a bubble) says
// which by a picture, and the thing may lie anywhere: "kind NAME WISH WX WY
// THING TX TY" (the headless picture WISH shows the wish for it around WX,
// WY; THING shows the thing itself around TX, TY), "wish RX RY" (the script
// waits until one kind's wish shows, up to RX, RY away, and takes that
// kind), "chase RX RY VX VY" (a find of the kind's thing, which moves along
// with its surroundings at VX, VY pixels a second: the next press goes
// where it has moved to by then) and "met N RX RY" (the end of drag N: the
// wish has gone; if it has not, the script does the drag again from its
// "drag N", the chase included).

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app.hpp"
#include "engine/engine.hpp"
#include "levels/frame/drive.hpp"

namespace tam::windowplay {

// Saves the headless screen as a picture under the name; null: none.
using Snapshot = std::function<void(const std::string& name)>;

class Plan {
public:
    Plan(App& app, const std::filesystem::path& file, Snapshot snapshot);

    [[nodiscard]] bool good() const { return out_.good(); }
    [[nodiscard]] int lines() const { return lines_; }
    [[nodiscard]] App& app() { return *app_; }
    [[nodiscard]] engine::Engine& engine() { return *engine_; }

    void wait(double ms);
    // Steps until the test holds, then writes the time it took and the margin.
    bool waitUntil(const std::function<bool()>& test, double maxMs);
    bool waitForScene(const std::string& name, double maxMs);
    void down(engine::Vec2 at);
    // In even steps of one frame each, as a hand moves.
    void moveTo(engine::Vec2 to, int moves);
    void up();
    // A flick: the finger sweeps from where it is to the point in even moves,
    // one every everyMs, and lets go one interval after the last, so that
    // what it throws flies on with the sweep's speed. A window's frames fall
    // anywhere between the moves: phaseMs says where the first frame falls
    // after the sweep begins (0 .. one frame).
    void flick(engine::Vec2 to, int moves, double everyMs, double phaseMs = 0);
    void tap(engine::Vec2 at);
    void backKey();
    void shot(const std::string& name);
    // A picture of this moment, for the script to compare the point's
    // surroundings with.
    void look(const std::string& name, engine::Vec2 at);
    // As look, for a piece that a real window may have left elsewhere (where
    // a ride happened to stop, on a moving shelf): up to reach content units
    // away on each axis; compared over a square side units wide, when given,
    // rather than the script's.
    void find(const std::string& name, engine::Vec2 at, engine::Vec2 reach, float side = 0);
    // As find, for a round piece that may lie turned and that the drag after
    // it carries to a fixed place: only the press follows where it lies.
    void fetch(const std::string& name, engine::Vec2 at, engine::Vec2 reach);
    // The next press goes to whichever of the points looks most as the
    // picture does there (taken now under the name).
    void clearest(const std::string& name, const std::vector<engine::Vec2>& points);
    // The drag n that follows, a search, may not be needed in the window.
    void maybe(int n);
    // From here on a window does the plan's first optional drag whenever
    // it shows that piece; check: a moment to look for it.
    void watch();
    void unwatch();
    void check();
    void beginDrag(int n);
    void endDrag(int n, engine::Vec2 grab);
    // The end of throw n: a picture of what the throw won, for the window to
    // wait for around the point; if it never comes, the window throws again.
    void endThrow(int n, const std::string& name, engine::Vec2 at);
    // A picture of this moment under the name, for a later step to compare
    // the window with.
    void keep(const std::string& name);
    // Pictures of a kind that the level may ask for: kept earlier under the
    // names, around the points.
    void kind(const std::string& name, const std::string& wish, engine::Vec2 wishAt, const std::string& thing,
              engine::Vec2 thingAt);
    // What is wished now: any kind's wish up to reach away from its point.
    void wish(engine::Vec2 reach);
    // The wished kind's thing, up to reach away and moving at the velocity,
    // in content units (a second).
    void chase(engine::Vec2 reach, engine::Vec2 velocity);
    // Drag n took when the wish has gone from where it was seen.
    void endDragWhenMet(int n, engine::Vec2 reach);
    [[nodiscard]] engine::Vec2 at() const { return at_; }

private:
    void write(const std::string& line);
    void search(const std::string& verb, const std::string& name, engine::Vec2 at, engine::Vec2 reach, float side);
    [[nodiscard]] std::string pixel(engine::Vec2 content) const;
    // A distance or a speed in content units as whole window pixels, away
    // from zero, so that a reach is never too small.
    [[nodiscard]] std::string pixels(engine::Vec2 content) const;

    App* app_;
    engine::Engine* engine_;
    std::ofstream out_;
    Snapshot snapshot_;
    engine::Vec2 at_;
    int lines_ = 0;
};

// The object that a finger coming down at the point would reach first: the
// first one with a touch handler among the hit objects and their ancestors.
engine::Object* receiver(engine::Engine& engine, engine::Vec2 at);
// A point of the piece where a finger reaches the piece itself, not another
// lying over it; searched from its middle out.
std::optional<engine::Vec2> reachablePoint(App& app, engine::Object& piece);
// Still for half a second: where the window will find it too.
bool atRest(engine::Engine& engine, engine::Object& piece);

// A grab on a piece that a real window may have left elsewhere than the
// headless run (fallen by chance, dropped at another frame): searched for
// up to reach content units away on each axis around the point.
struct Search {
    engine::Vec2 grab;
    engine::Vec2 reach;
    float side = 0;  // the square compared, in content units; 0: the script's
    // Compared by its own pixels alone, over whatever lies behind it in the
    // window (a stretch of bank scrolled otherwise, rain that fell elsewhere).
    bool alone = false;
    // Left out of the pictures: what falls elsewhere in the window by chance.
    engine::Object* unseen = nullptr;
};

// One drag of the piece so that its anchor ends at the spot: looked at
// first (searched for, when asked), grabbed where the finger reaches it,
// moved there in hand-sized steps and held until it has followed. Whether
// it was placed.
bool dragPiece(Plan& plan, engine::Object& piece, engine::Vec2 spot, int n,
               const std::optional<Search>& search = std::nullopt);

// Whether the drive is on a ride, or one is about to start or end.
bool riding(levels::Drive& drive);
// A tap that starts a ride, waited out on what the ride does: until it runs
// (with a picture under the name), then until it has stopped by itself,
// within the ride's time and the braking after it. Whether it rode.
bool ride(Plan& plan, levels::Drive& drive, engine::Vec2 at, const std::string& shotName);

// From launch to the level's scene through the home screen and the picker.
bool enterLevel(Plan& plan, int index, const std::string& scene, std::string& note);
// The celebration, the book opened, each page's pictures touched and
// turned, back to the level and out through the exit dialog.
bool celebrateAndRead(Plan& plan, const std::string& scene, const std::string& book, std::string& note);

}  // namespace tam::windowplay
