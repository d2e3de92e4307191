#pragma once
// The steps of a window plan: each is done on the headless engine and written
// down in window pixels, so that the plan and the play stay in step.
//
// Lines: "wait MS", "down X Y", "move X Y", "up", "key NAME", "shot NAME",
// "look NAME X Y" (the screen around the point should look as the headless
// picture NAME does: the script waits until it does), "find NAME X Y RX RY
// [SIDE]" (the same, over a square SIDE pixels wide when given, but the
// piece may lie up to RX, RY pixels away: the script
// searches for it there and does the next press as far off as it found it;
// the moves that follow carry the piece from there to the planned end, the
// release is done where they end), "drag N" and
// "left N X Y" (the end of drag N: the piece has left the point; if it has
// not, the script does the drag again).

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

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
    void beginDrag(int n);
    void endDrag(int n, engine::Vec2 grab);
    [[nodiscard]] engine::Vec2 at() const { return at_; }

private:
    void write(const std::string& line);
    [[nodiscard]] std::string pixel(engine::Vec2 content) const;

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
