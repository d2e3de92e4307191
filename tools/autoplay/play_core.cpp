/*
 * Plays a level from the outside: it sends touches and keys, steps the engine and reads the scenes
 * to see what came of them. run goes from the home screen through the picker into the level, then
 * to the book and out by the exit dialog; finish takes over in a level already open and only plays
 * and judges it. Between them stands play, which a level's own player supplies. Time passes only
 * while the engine steps or runs, so a loop must do one of these to reach its deadline.
 */
#include "autoplay/play_core.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "levels/frame/book_scene.hpp"
#include "navigation/menus/nav_exit.hpp"
#include "navigation/menus/nav_home.hpp"
#include "navigation/menus/nav_levels.hpp"

namespace tam::autoplay {

using engine::TouchPhase;
using engine::Vec2;

// Press and release go out in two separate frames. at_ is left alone, so a tap does not disturb
// where a held finger stands.
void Finger::tap(Vec2 at)
{
    const int id = next_++;
    engine_->touch(TouchPhase::began, id, at);
    engine_->step();
    engine_->touch(TouchPhase::ended, id, at);
    engine_->step();
}

// Keeps the place in at_ for moveTo and up. All ids share that one place, so only one finger can
// be held at a time.
int Finger::down(Vec2 at)
{
    const int id = next_++;
    engine_->touch(TouchPhase::began, id, at);
    engine_->step();
    at_ = at;
    return id;
}

// Walks a straight line from at_, one event and one frame a move: 12 moves from x 100 to 220 touch
// 110, 120 and so on up to 220.
void Finger::moveTo(int id, Vec2 to, int moves)
{
    const Vec2 from = at_;
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        at_ = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        engine_->touch(TouchPhase::moved, id, at_);
        engine_->step();
    }
}

void Finger::up(int id)
{
    engine_->touch(TouchPhase::ended, id, at_);
    engine_->step();
}

Vec2 middle(const engine::Object& obj)
{
    const auto b = obj.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Tries the middle first, then a growing square grid round it in steps of a fourteenth of the
// piece's size, so the point found lies in the smallest ring that has one. For a piece 140 wide
// the steps are 10 and the last ring is 60 out. An empty reaches sets no further condition.
std::optional<Vec2> grabPoint(toolkit::Common& common, engine::Object& piece, const std::function<bool(Vec2)>& reaches)
{
    // Not under the screen's edge walls, where a finger would not reach it.
    const auto& m = common.metrics;
    constexpr float edge = 30;
    auto onScreen = [&](Vec2 p) {
        return p.x > m.leftEdge + edge && p.x < m.rightEdge - edge && p.y > m.topEdge + edge && p.y < m.botEdge - edge;
    };
    const auto* f = common.objects().find(&piece);
    const toolkit::RectList* include = f != nullptr && f->includeRects ? &*f->includeRects : nullptr;
    const toolkit::RectList* exclude = f != nullptr && f->excludeRects ? &*f->excludeRects : nullptr;
    const auto b = piece.contentBounds();
    const Vec2 c{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    for (int ring = 0; ring <= 6; ++ring) {
        for (int dx = -ring; dx <= ring; ++dx) {
            for (int dy = -ring; dy <= ring; ++dy) {
                const Vec2 p{c.x + static_cast<float>(dx) * b.width() / 14,
                             c.y + static_cast<float>(dy) * b.height() / 14};
                if (b.contains(p) && onScreen(p) && toolkit::Common::touchableArea(p.x, p.y, include, exclude) &&
                    (!reaches || reaches(p))) {
                    return p;
                }
            }
        }
    }
    return std::nullopt;
}

Vec2 pointOn(engine::Engine& engine, const engine::Object& item, const engine::Object& picture)
{
    // A picture's middle may fall between its parts (a train of wagons
    // under its smoke): from the middle out, the first point that reaches it.
    const auto b = picture.contentBounds();
    const Vec2 c = middle(picture);
    auto reaches = [&](Vec2 p) {
        // Any object in the hit list counts, not just the first, and so does a part inside the
        // item, since the climb goes up through the parents.
        for (const auto& hit : engine.touches().hitTest(p)) {
            for (const engine::Object* o = hit.get(); o != nullptr; o = o->parent()) {
                if (o == &item) {
                    return true;
                }
            }
        }
        return false;
    };
    for (int ring = 0; ring <= 6; ++ring) {
        for (int dx = -ring; dx <= ring; ++dx) {
            for (int dy = -ring; dy <= ring; ++dy) {
                const Vec2 p{c.x + static_cast<float>(dx) * b.width() / 14,
                             c.y + static_cast<float>(dy) * b.height() / 14};
                if (reaches(p)) {
                    return p;
                }
            }
        }
    }
    return c;
}

// backButton_ reads names_, not the parameter, which has been moved from. Members are set up in
// the order the class declares them, so names_ must stay declared before backButton_.
PlayCore::PlayCore(App& app, const LevelPlayOptions& options, LevelReport& report, LevelNames names)
    : app_(&app),
      engine_(&app.engine()),
      options_(options),
      report_(&report),
      finger_(app.engine()),
      random_(options.seed),
      names_(std::move(names)),
      backButton_(app, {names_.scene, names_.book})
{
}

void PlayCore::shot(const std::string& name)
{
    if (options_.shot) {
        options_.shot(name);
    }
}

// Tests before each step and once more when the time is up, so a condition that comes true in the
// last frame still counts. The test may run the engine itself.
bool PlayCore::waitFor(const std::function<bool()>& test, double maxMs)
{
    const double end = engine_->now() + maxMs;
    while (engine_->now() < end) {
        if (test()) {
            return true;
        }
        engine_->step();
    }
    return test();
}

bool PlayCore::waitForScene(const std::string& name, double maxMs)
{
    return waitFor([&] { return engine_->scenes().current() == name && !engine_->scenes().changing(); }, maxMs);
}

// Null when the scene is gone or is no LevelScene; placeInTurn fetches it anew each round for that
// reason.
levels::LevelScene* PlayCore::level() const
{
    return dynamic_cast<levels::LevelScene*>(engine_->scenes().get(names_.scene));
}

bool PlayCore::enterLevel()
{
    app_->start();
    if (!waitForScene("navHome", 8000)) {
        report_->notes.emplace_back("the home screen did not open");
        return false;
    }
    auto* home = dynamic_cast<navigation::NavHome*>(engine_->scenes().get("navHome"));
    // The result is not used; the check after the fade decides. A missing home screen just uses up
    // the 4 seconds.
    waitFor([&] { return home != nullptr && home->enabled() && home->helpArrow() != nullptr; }, 4000);
    engine_->run(600);  // the arrow fades in
    if (home == nullptr || home->helpArrow() == nullptr) {
        return false;
    }
    finger_.tap(middle(*home->helpArrow()));
    waitForScene("navLevels");
    auto* picker = dynamic_cast<navigation::NavLevels*>(engine_->scenes().get("navLevels"));
    waitFor([&] { return picker != nullptr && picker->flyInDone() && picker->tapsEnabled(); }, 4000);
    shot("00-picker");
    if (picker == nullptr || picker->icon(names_.index) == nullptr) {
        return false;
    }
    finger_.tap(middle(*picker->icon(names_.index)));
    return waitForScene(names_.scene, 6000);
}

void PlayCore::finish()
{
    report_->reachedLevel = level() != nullptr && engine_->scenes().current() == names_.scene;
    if (report_->reachedLevel) {
        play();
        judgeCompletion();
    }
}

std::string PlayCore::stalledAt() const
{
    const auto* scene = level();
    return "due: " + (scene != nullptr && !scene->orderTable().empty() ? scene->orderTable().front() : "none");
}

void PlayCore::judgeCompletion()
{
    const auto* scene = level();
    report_->completed = scene != nullptr && scene->completedOnce();
    if (!report_->completed) {
        report_->notes.push_back("the level did not complete; " + stalledAt());
    }
    reportBackButton();
}

void PlayCore::reportBackButton()
{
    report_->underBackButton = backButton_.found();
    for (const std::string& name : report_->underBackButton) {
        report_->notes.push_back(name + " rests under the back button");
    }
}

void PlayCore::run()
{
    playThrough();
    reportBackButton();
}

void PlayCore::playThrough()
{
    report_->reachedLevel = enterLevel();
    if (!report_->reachedLevel) {
        report_->notes.emplace_back("the level did not open");
        return;
    }
    shot("01-beginning");
    play();
    judgeCompletion();
    if (!report_->completed) {
        return;
    }
    // The celebration, then the book button.
    engine_->run(2500);
    shot("20-celebration");
    engine_->run(4000);
    shot("21-celebration-photos");
    if (options_.stopAtFinishedLevel) {
        return;
    }
    auto* button = app_->navigation().bookButton();
    // The test does the tapping: while the level is still in front it taps and waits 600 ms, so a
    // tap without effect is followed by another, about fifty at most in the 30 seconds. Without a
    // button the time just runs out.
    const bool opened = waitFor(
        [&] {
            if (button != nullptr && engine_->scenes().current() == names_.scene) {
                finger_.tap(middle(button->group()));
                engine_->run(600);
            }
            return engine_->scenes().current() == names_.book;
        },
        30000);
    if (!opened || !waitForScene(names_.book)) {
        report_->notes.emplace_back("the book did not open");
        return;
    }
    readBook();
    leave();
}

// The result is the corrPos of the piece the finger really held, which may be another than the one
// asked for. It is also false when there was no point to grab or nothing was picked up.
bool PlayCore::dragTo(engine::Object& piece, Vec2 spot)
{
    auto& common = app_->common();
    // Where the piece itself takes the touch, as a child goes for the part
    // of it that shows; else its middle, which may take another piece.
    auto grab = grabPoint(common, piece, [&](Vec2 p) { return listenerAt(p) == &piece; });
    if (!grab) {
        grab = grabPoint(common, piece);
    }
    if (!grab) {
        return false;
    }
    const int id = finger_.down(*grab);
    // The finger may have picked up another piece lying on top.
    engine::Handle<engine::Object> handle;
    for (const auto& child : level()->view().children()) {
        const auto* cf = common.objects().find(child.get());
        if (cf != nullptr && cf->isFocus) {
            handle = child;
        }
    }
    // The finger is lifted here too, or its touch would still be down when the next drag begins.
    if (!handle) {
        finger_.up(id);
        engine_->run(200);
        return false;
    }
    const Vec2 start = handle->position();
    // Keeps the gap between the grabbed point and the anchor: a piece at x 100, grabbed at 120 and
    // meant for 300, sends the finger to 320.
    finger_.moveTo(id, {spot.x + grab->x - start.x, spot.y + grab->y - start.y}, 12);
    engine_->run(700);
    // The joint pulls the grabbed point, not the anchor: one correction.
    if (auto* p = handle.get()) {
        const Vec2 at = finger_.at();
        // In the same example, if the piece has come to 290, the finger goes on by the missing 10
        // to 330.
        finger_.moveTo(id, {at.x + spot.x - p->x, at.y + spot.y - p->y}, 4);
        engine_->run(500);
    }
    finger_.up(id);
    engine_->run(100);
    const auto* fields = handle ? common.objects().find(handle.get()) : nullptr;
    return fields != nullptr && fields->corrPos.value_or(false);
}

// Hands placed back so that a caller can test it at once. The step is counted first, so a picture
// chosen by report_->steps includes this piece. Each miss adds a note, even for the same piece.
bool PlayCore::countStep(bool placed, const std::string& name, double settleMs)
{
    if (placed) {
        ++report_->steps;
        engine_->run(settleMs);
    } else {
        report_->notes.push_back("missed " + name);
        engine_->run(500);
    }
    return placed;
}

bool PlayCore::dueAndShown(const engine::Object* obj, const std::string& name) const
{
    const auto* f = obj != nullptr ? app_->common().objects().find(obj) : nullptr;
    return f != nullptr && f->myDropName == name && obj->isVisible && obj->alpha > 0.5F && !f->corrPos.value_or(false);
}

// Looks at direct children only. Of several pieces with one name it gives the first that is shown
// and not yet placed.
engine::Object* PlayCore::dueIn(const engine::Group& group, const std::string& name) const
{
    for (const auto& child : group.children()) {
        if (dueAndShown(child.get(), name)) {
            return child.get();
        }
    }
    return nullptr;
}

// Climbs from each hit through its parents, and the first object with a touch listener wins. Hits
// without one do not block the search; the next hit is tried.
engine::Object* PlayCore::listenerAt(engine::Vec2 at)
{
    for (const auto& hit : engine_->touches().hitTest(at)) {
        for (engine::Object* o = hit.get(); o != nullptr; o = o->parent()) {
            const auto* f = app_->common().objects().find(o);
            if (f != nullptr && f->hasTL) {
                return o;
            }
        }
    }
    return nullptr;
}

// Probes a grid 10 apart that starts 5 inside the bounds: a width from 0 to 30 gives x 5, 15 and
// 25. Points where another listener answers first are passed over. An object no more than 5 wide
// or high has no point to try.
std::optional<engine::Vec2> PlayCore::pointReaching(engine::Object& obj)
{
    const auto b = obj.contentBounds();
    for (float y = b.yMin + 5; y < b.yMax; y += 10) {
        for (float x = b.xMin + 5; x < b.xMax; x += 10) {
            if (listenerAt({x, y}) == &obj) {
                return engine::Vec2{x, y};
            }
        }
    }
    return std::nullopt;
}

// Each round works on the name at the front of the order table, with the hooks that are set taking
// over single steps. If place is not set, spot must be. When first or otherwise returns true, the
// wait is skipped, so that hook must let engine time pass itself, or the deadline comes no nearer.
void PlayCore::placeInTurn(const Turns& turns)
{
    const double deadline = engine_->now() + turns.minutes * 60 * 1000;
    for (auto* scene = level(); scene != nullptr && !scene->completedOnce() && engine_->now() < deadline;
         scene = level()) {
        if (turns.first && turns.first()) {
            continue;
        }
        const auto& order = scene->orderTable();
        // A copy, since the table may change while the engine runs below.
        const std::string name = order.empty() ? "" : order.front();
        engine::Object* piece = nullptr;
        if (!name.empty()) {
            piece = turns.due ? turns.due(name) : dueIn(scene->view(), name);
        }
        if (piece == nullptr) {
            if (!turns.otherwise || !turns.otherwise()) {
                engine_->run(turns.waitMs);
            }
            continue;
        }
        engine_->run(400);  // let it come into view
        const auto* fields = app_->common().objects().find(piece);
        // due may return a piece with another drop name than the one in front. The carrying goes
        // by its own name, the notes by the name that was due.
        const std::string own = fields != nullptr ? fields->myDropName : name;
        const bool placed = turns.place ? turns.place(*piece, own) : dragTo(*piece, turns.spot(*piece, own));
        if (countStep(placed, name, turns.settleMs)) {
            for (const auto& [steps, picture] : turns.shots) {
                if (steps == report_->steps) {
                    shot(picture);
                }
            }
        }
    }
}

bool PlayCore::rideDue(bool advancesByItself, levels::Drive& drive)
{
    return !advancesByItself && !drive.ridePending() && drive.machine().state() == levels::DriveState::stop;
}

// Only the first ride gets a picture. ridden_ is set once a ride is pending after the tap, so a
// tap without effect leaves the picture to a later one.
void PlayCore::startRide(levels::Drive& drive, engine::Vec2 at, double pictureAfterMs, const std::string& name)
{
    finger_.tap(at);
    if (!ridden_ && drive.ridePending()) {
        ridden_ = true;
        engine_->run(pictureAfterMs);
        shot(name);
    }
}

void PlayCore::rideByLight(engine::Object* light, levels::Drive& drive, const std::string& name)
{
    if (const auto at = light != nullptr ? pointReaching(*light) : std::nullopt) {
        startRide(drive, *at, 3000, name);
    }
}

void PlayCore::readBook()
{
    auto* book = dynamic_cast<levels::BookScene*>(engine_->scenes().get(names_.book));
    if (book == nullptr || book->ring() == nullptr) {
        return;
    }
    engine_->run(1500);  // the first turn, back to the last page
    auto& common = app_->common();
    const auto& m = common.metrics;
    std::vector<bool> said(static_cast<std::size_t>(book->ring()->totalPages + 1), false);
    for (int turn = 0; turn < book->ring()->totalPages; ++turn) {
        // The page in view: its holder's middle nearest the screen's.
        int page = 0;
        float best = 1e9F;
        for (const auto& h : book->ring()->holders) {
            if (auto* g = h.group.get()) {
                const float d = std::abs(middle(*g).x - m.halfW);
                if (d < best) {
                    best = d;
                    page = h.num;
                }
            }
        }
        bool all = true;
        for (auto* item : book->pageItems(page)) {
            auto* g = static_cast<engine::Group*>(item);
            engine::Object* figure = g->child(0) != nullptr ? g->child(0) : item;
            finger_.tap(pointOn(*engine_, *item, *figure));
            const auto* f = common.objects().find(item);
            if (f != nullptr && !app_->sounds().wordPlaying(*f->sounds)) {
                // A figure of loose parts (bubbles) may have nothing at its
                // middle: a child touches one of its parts.
                engine::Object* part = figure;
                // Follows the first child down until it is a plain object or an empty group.
                while (part->isGroup() && static_cast<engine::Group*>(part)->child(0) != nullptr) {
                    part = static_cast<engine::Group*>(part)->child(0);
                }
                finger_.tap(middle(*part));
            }
            all = all && f != nullptr && app_->sounds().wordPlaying(*f->sounds);
            engine_->run(200);
        }
        // Pads the number to two digits: page 7 gives 307-page and page 12 gives 312-page, so the
        // names sort in page order.
        shot(std::string(page < 10 ? "30" : "3") + std::to_string(page) + "-page");
        // A page met twice sets the same entry, so pagesSaid counts different pages while
        // pagesSeen counts turns.
        if (page >= 1 && static_cast<std::size_t>(page) < said.size() && all) {
            said[static_cast<std::size_t>(page)] = true;
        }
        ++report_->pagesSeen;
        engine_->run(2500);
        if (auto* boy = book->boyArrow().figure.get()) {
            // The boy turns forward: touch him near his head.
            const auto b = boy->contentBounds();
            finger_.tap({(b.xMin + b.xMax) / 2, b.yMin + 45});
        }
        engine_->run(1500);
    }
    report_->pagesSaid = static_cast<int>(std::count(said.begin(), said.end(), true));
}

// Returns from the book to the level, then opens the exit dialog twice: the cloud is expected to
// lead back into the level, the sun on to the picker. Only that last arrival sets
// leftThroughDialog.
void PlayCore::leave()
{
    auto answer = [&](bool yes) {
        engine_->key(engine::Key::back);
        engine_->step();
        waitForScene("navExitLevel");
        auto* dialog = dynamic_cast<navigation::NavExit*>(engine_->scenes().get("navExitLevel"));
        engine_->run(1200);  // the sun and the cloud slide in
        engine::Object* button = dialog == nullptr ? nullptr : yes ? dialog->sun() : dialog->cloud();
        if (button != nullptr) {
            finger_.tap(middle(*button));
        }
    };
    engine_->key(engine::Key::back);
    engine_->step();
    waitForScene(names_.scene);
    engine_->run(1000);
    shot("40-back-from-book");
    answer(false);
    waitForScene(names_.scene);
    engine_->run(1000);
    shot("41-back-from-dialog");
    answer(true);
    report_->leftThroughDialog = waitForScene("navLevels");
}

void finishReport(App& app, LevelReport& report, int levelIndex)
{
    // The progress file is a list of twelve flags, one a level.
    std::ifstream progress(app.folders().documents / "tanminfo.txt");
    const std::string text((std::istreambuf_iterator<char>(progress)), std::istreambuf_iterator<char>());
    std::size_t from = 0;
    for (int i = 1; i < levelIndex && from != std::string::npos; ++i) {
        // Each round moves past one comma: for level 3 two are skipped, which leaves the third
        // entry. With too few commas from becomes npos and progressSaved keeps its value.
        from = text.find(',', from);
        from = from == std::string::npos ? from : from + 1;
    }
    if (from != std::string::npos) {
        const std::size_t to = text.find_first_of(",]", from);
        // Without a mark after the entry, to is npos and substr runs to the end of the text.
        report.progressSaved = text.substr(from, to - from).find("true") != std::string::npos;
    }
    report.missingAssets = app.engine().assetLog().problems();
}

}  // namespace tam::autoplay
