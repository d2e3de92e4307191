/*
 * Plays steps on the headless engine and writes them down as lines of text for the script, with
 * positions turned from content units into window pixels. The finger's place, at_, is shared: down
 * sets it, moveTo and flick start from it and carry it on, and up lets go there, so a press has to
 * come first. Several kinds of line are written only when a snapshot function was given. Of the
 * free functions, reachablePoint finds where a piece can be grabbed, and dragPiece presses, pulls,
 * corrects and releases, then reports whether the piece was placed.
 */
#include "windowplay/plan_steps.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "autoplay/play_core.hpp"

namespace tam::windowplay {

using engine::TouchPhase;
using engine::Vec2;

namespace {

constexpr double frameMs = 100.0 / 3;
constexpr double margin = 1500;  // added to every open-ended wait for a real window's slowness
constexpr int finger = 1;
constexpr float handStep = 18;  // content units a frame: a two-year-old's steady pull

}  // namespace

Plan::Plan(App& app, const std::filesystem::path& file, Snapshot snapshot)
    : app_(&app), engine_(&app.engine()), out_(file), snapshot_(std::move(snapshot))
{
}

void Plan::wait(double ms)
{
    engine_->run(ms);
    // Rounded up so that the written wait is never shorter than the engine's: 66.7 ms becomes 67.
    write("wait " + std::to_string(static_cast<int>(std::ceil(ms))));
}

// The written wait is the time the engine took plus the margin: met after 2100 ms, it reads 3600,
// and the engine runs on by the same 1500. Time that the test itself spends running the engine
// counts too. The last call of the test decides, so a condition that lapsed during the margin
// gives false, and one that came about in it gives true.
bool Plan::waitUntil(const std::function<bool()>& test, double maxMs)
{
    const double began = engine_->now();
    while (!test() && engine_->now() - began < maxMs) {
        engine_->step();
    }
    const double took = engine_->now() - began;
    write("wait " + std::to_string(static_cast<int>(took + margin)));
    engine_->run(margin);
    return test();
}

bool Plan::waitForScene(const std::string& name, double maxMs)
{
    return waitUntil([&] { return engine_->scenes().current() == name && !engine_->scenes().changing(); }, maxMs);
}

void Plan::down(Vec2 at)
{
    at_ = at;
    engine_->touch(TouchPhase::began, finger, at);
    engine_->step();
    write("down " + pixel(at));
}

void Plan::moveTo(Vec2 to, int moves)
{
    const Vec2 from = at_;
    // Each point is reckoned from the fixed start, so rounding does not add up: from 100 to 200 in
    // 4 moves goes 125, 150, 175, 200.
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        at_ = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        engine_->touch(TouchPhase::moved, finger, at_);
        engine_->step();
        write("move " + pixel(at_));
    }
}

void Plan::up()
{
    engine_->touch(TouchPhase::ended, finger, at_);
    engine_->step();
    write("up");
}

void Plan::flick(Vec2 to, int moves, double everyMs, double phaseMs)
{
    const auto every = static_cast<int>(std::lround(everyMs));
    const Vec2 from = at_;
    std::vector<Vec2> path;
    std::string line = "flick " + std::to_string(every);
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        path.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        line += " " + pixel(path.back());
    }
    write(line);
    // As in a window: each frame takes the moves that came since the one
    // before it, the last of them counting.
    std::size_t next = 0;
    const double release = (moves + 1) * every;
    // With 4 moves 10 ms apart and a phase of 5, the release is due at 50 and the frames fall at
    // 5, 38.3 and 71.7: the first takes nothing, the second three moves, the third the last move
    // and the release. The release is part of the flick, so no up belongs after it.
    for (double frame = phaseMs;; frame += frameMs) {
        while (next < path.size() && static_cast<double>((next + 1) * every) <= frame) {
            at_ = path[next++];
            engine_->touch(TouchPhase::moved, finger, at_);
        }
        const bool done = release <= frame;
        if (done) {
            engine_->touch(TouchPhase::ended, finger, at_);
        }
        engine_->step();
        if (done) {
            return;
        }
    }
}

void Plan::tap(Vec2 at)
{
    down(at);
    wait(2 * frameMs);
    up();
}

void Plan::backKey()
{
    engine_->key(engine::Key::back);
    engine_->step();
    write("key Escape");
}

void Plan::shot(const std::string& name)
{
    write("shot " + name);
}

void Plan::look(const std::string& name, Vec2 at)
{
    if (snapshot_) {
        snapshot_(name);
        write("look " + name + " " + pixel(at));
    }
}

void Plan::find(const std::string& name, Vec2 at, Vec2 reach, float side)
{
    search("find", name, at, reach, side);
}

void Plan::fetch(const std::string& name, Vec2 at, Vec2 reach)
{
    search("fetch", name, at, reach, 0);
}

void Plan::search(const std::string& verb, const std::string& name, Vec2 at, Vec2 reach, float side)
{
    // fetch passes a side of 0, which leaves the last number out of its line. A side of 12.5 at
    // scale 1.5 is written as 19.
    if (snapshot_) {
        snapshot_(name);
        write(verb + " " + name + " " + pixel(at) + " " + pixels(reach) +
              (side > 0 ? " " + std::to_string(static_cast<int>(std::ceil(side * engine_->screen().scale()))) : ""));
    }
}

void Plan::keep(const std::string& name)
{
    if (snapshot_) {
        snapshot_(name);
    }
}

void Plan::kind(const std::string& name, const std::string& wish, Vec2 wishAt, const std::string& thing, Vec2 thingAt)
{
    if (snapshot_) {
        write("kind " + name + " " + wish + " " + pixel(wishAt) + " " + thing + " " + pixel(thingAt));
    }
}

void Plan::wish(Vec2 reach)
{
    if (snapshot_) {
        write("wish " + pixels(reach));
    }
}

void Plan::chase(Vec2 reach, Vec2 velocity)
{
    if (snapshot_) {
        write("chase " + pixels(reach) + " " + pixels(velocity));
    }
}

void Plan::endDragWhenMet(int n, Vec2 reach)
{
    if (snapshot_) {
        write("met " + std::to_string(n) + " " + pixels(reach));
    }
}

void Plan::clearest(const std::string& name, const std::vector<Vec2>& points)
{
    if (snapshot_) {
        snapshot_(name);
        std::string line = "clear " + name;
        for (const Vec2 p : points) {
            line += " " + pixel(p);
        }
        write(line);
    }
}

void Plan::maybe(int n)
{
    write("maybe " + std::to_string(n));
}

void Plan::watch()
{
    write("watch");
}

void Plan::unwatch()
{
    write("unwatch");
}

void Plan::check()
{
    write("check");
}

void Plan::beginDrag(int n)
{
    write("drag " + std::to_string(n));
}

void Plan::endDrag(int n, Vec2 grab)
{
    write("left " + std::to_string(n) + " " + pixel(grab));
}

void Plan::endThrow(int n, const std::string& name, Vec2 at)
{
    if (snapshot_) {
        snapshot_(name);
        write("won " + std::to_string(n) + " " + name + " " + pixel(at));
    }
}

void Plan::write(const std::string& line)
{
    out_ << line << '\n';
    ++lines_;
}

std::string Plan::pixel(Vec2 content) const
{
    const Vec2 p = engine_->screen().contentToScreen().apply(content);
    return std::to_string(static_cast<int>(std::lround(p.x))) + " " +
           std::to_string(static_cast<int>(std::lround(p.y)));
}

// For lengths and speeds, not places: only the scale is applied, and values are rounded away from
// zero so that a reach does not shrink; 10.2 becomes 11 and -10.2 becomes -11.
std::string Plan::pixels(Vec2 content) const
{
    const float s = engine_->screen().scale();
    const auto whole = [s](float v) {
        return std::to_string(static_cast<int>(v < 0 ? std::floor(v * s) : std::ceil(v * s)));
    };
    return whole(content.x) + " " + whole(content.y);
}

engine::Object* receiver(engine::Engine& engine, Vec2 at)
{
    std::set<const engine::Object*> offered;
    for (const auto& hit : engine.touches().hitTest(at)) {
        for (engine::Object* o = hit.get(); o != nullptr; o = o->parent()) {
            // An ancestor shared by several hits is considered once. The first object with a touch
            // handler wins, whether it was hit itself or stands above a hit in the tree.
            if (offered.insert(o).second && o->onTouch) {
                return o;
            }
        }
    }
    return nullptr;
}

std::optional<Vec2> reachablePoint(App& app, engine::Object& piece)
{
    // Not under the screen's edge walls, where a finger would not reach it.
    const auto& m = app.common().metrics;
    constexpr float edge = 30;
    const auto* f = app.common().objects().find(&piece);
    const toolkit::RectList* include = f != nullptr && f->includeRects ? &*f->includeRects : nullptr;
    const toolkit::RectList* exclude = f != nullptr && f->excludeRects ? &*f->excludeRects : nullptr;
    const auto b = piece.contentBounds();
    const Vec2 c{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    // Points are tried in square rings from the middle outwards, so a grab near the middle is
    // preferred. A step is a sixteenth of the size: for a piece 160 wide that is 10 units, and 70
    // at ring 7.
    for (int ring = 0; ring <= 7; ++ring) {
        for (int dx = -ring; dx <= ring; ++dx) {
            for (int dy = -ring; dy <= ring; ++dy) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) {
                    continue;
                }
                const Vec2 p{c.x + static_cast<float>(dx) * b.width() / 16,
                             c.y + static_cast<float>(dy) * b.height() / 16};
                const bool onScreen = p.x > m.leftEdge + edge && p.x < m.rightEdge - edge && p.y > m.topEdge + edge &&
                                      p.y < m.botEdge - edge;
                // A point does not count if another object would take the touch there, even a
                // child of the piece with a handler of its own.
                if (b.contains(p) && onScreen && toolkit::Common::touchableArea(p.x, p.y, include, exclude) &&
                    receiver(app.engine(), p) == &piece) {
                    return p;
                }
            }
        }
    }
    return std::nullopt;
}

// This runs the engine for 500 ms without writing a line, so call it inside a waitUntil test,
// whose written wait covers that time; elsewhere the plan would fall behind the engine.
bool atRest(engine::Engine& engine, engine::Object& piece)
{
    const Vec2 was = piece.position();
    const double rot = piece.rotation;
    engine.run(500);
    return std::abs(piece.x - was.x) < 0.5F && std::abs(piece.y - was.y) < 0.5F && std::abs(piece.rotation - rot) < 0.5;
}

bool riding(levels::Drive& drive)
{
    return drive.ridePending() || drive.machine().state() != levels::DriveState::stop;
}

bool ride(Plan& plan, levels::Drive& drive, Vec2 at, const std::string& shotName)
{
    constexpr double braking = 8000;  // the slowing after the automatic stop, with room to spare
    plan.tap(at);
    const bool started = plan.waitUntil([&] { return riding(drive); }, 2000);
    plan.shot(shotName);
    // If no ride is on, this is met at once and costs only the margin; otherwise a rideMs of 5000
    // allows 13000.
    plan.waitUntil([&] { return !riding(drive); }, drive.options().rideMs + braking);
    return started;
}

bool dragPiece(Plan& plan, engine::Object& piece, Vec2 spot, int n, const std::optional<Search>& search)
{
    auto& common = plan.app().common();
    const auto grab = search ? std::optional(search->grab) : reachablePoint(plan.app(), piece);
    if (!grab) {
        return false;
    }
    // The drag runs the engine, and the piece may be gone afterwards; once the hand has moved, it
    // is asked for only through this handle.
    const engine::Handle<engine::Object> held(piece.shared());
    if (search) {
        const bool shown = search->unseen != nullptr && search->unseen->isVisible;
        if (shown) {
            search->unseen->isVisible = false;
        }
        if (search->alone) {
            // The same moment without it, for the window to tell its pixels.
            piece.isVisible = false;
            plan.keep("grab-" + std::to_string(n) + "-bare");
            piece.isVisible = true;
        }
        plan.find("grab-" + std::to_string(n), *grab, search->reach, search->side);
        if (shown) {
            search->unseen->isVisible = true;
        }
    } else {
        plan.look("grab-" + std::to_string(n), *grab);
    }
    plan.beginDrag(n);
    plan.down(*grab);
    // A mouse cannot leave the window: the hand stops at its edge.
    const auto& m = common.metrics;
    const auto inside = [&](Vec2 p) {
        return Vec2{std::clamp(p.x, m.leftEdge + 4, m.rightEdge - 4), std::clamp(p.y, m.topEdge + 4, m.botEdge - 4)};
    };
    // The spot is meant for the piece's own position, so the hand keeps its offset from it: a
    // piece at (100, 100) grabbed at (110, 95) for the spot (300, 200) takes the hand to (310,
    // 195).
    const Vec2 to = inside({spot.x + grab->x - piece.x, spot.y + grab->y - piece.y});
    const float far = std::hypot(to.x - grab->x, to.y - grab->y);
    // That pull is about 224 units, which gives 12 moves. Under 144 units the 8 moves are shorter
    // than handStep, and well over 720 the 40 moves are longer.
    plan.moveTo(to, std::clamp(static_cast<int>(far / handStep), 8, 40));
    plan.wait(900);  // the touch joint catches up
    // The joint pulls the grabbed point, not the anchor: one correction.
    if (auto* p = held.get()) {
        // With the piece left hanging at (296, 203), the hand goes on by 4 and -3.
        const Vec2 at = plan.at();
        plan.moveTo(inside({at.x + spot.x - p->x, at.y + spot.y - p->y}), 4);
        plan.wait(900);
    }
    plan.up();
    // The engine runs on after the release before corrPos is read; a piece that is gone by then
    // counts as not placed.
    plan.wait(400);
    plan.endDrag(n, *grab);
    const auto* after = held ? common.objects().find(held.get()) : nullptr;
    return after != nullptr && after->corrPos.value_or(false);
}

}  // namespace tam::windowplay
