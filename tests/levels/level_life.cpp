/*
 * Drives the real app on a headless engine: the constructor brings a level up, and the other
 * methods act on it through touches, the back key and engine time. Waiting goes through waitFor,
 * which steps the engine until a condition holds, and touches use finger 1, so one gesture must
 * end before the next begins. Piece placing is layered: playViewUntil calls placeDueInView, which
 * calls dragPiece, which asks gripOn and listenerAt where the piece can be held. The step due is
 * read from the head of the level's order table, so these helpers need `level` set.
 */
#include "level_life.hpp"

#include <cmath>

#include <unistd.h>

#include "autoplay/level_player.hpp"
#include "navigation/menus/nav_exit.hpp"

namespace tam::levels::test {

using engine::TouchPhase;

// The process id in the folder name keeps test processes running side by side apart. The folder is
// emptied before the app starts, so no saved progress from an earlier run is found.
LevelLife::LevelLife(int index, const std::string& name, std::uint64_t seed, engine::ScreenMetrics screen)
    : docs(std::filesystem::temp_directory_path() / ("tam-" + name + "-life-" + std::to_string(::getpid()))),
      engine({.assets = TAM_ASSET_DIR, .screen = screen, .seed = seed}),
      app(engine, AppFolders{.documents = docs, .temporary = docs / "tmp"})
{
    std::filesystem::remove_all(docs);
    std::filesystem::create_directories(docs);
    app.start();
    engine.run(5000);  // the splash and its video
    app.navigation().onChooseLevel(index);
    // The condition itself stores the scene in `level`. A timeout is not reported here: `level`
    // then stays null, and the next wait checks for that before using it.
    waitFor([&] { return (level = dynamic_cast<LevelScene*>(engine.scenes().get(name))) != nullptr; }, 3000);
    waitFor([&] { return level != nullptr && level->idlePending(); }, 3000);
}

LevelLife::~LevelLife()
{
    std::filesystem::remove_all(docs);
}

// Time is the engine's, not the wall clock's. The test runs before the first step, so a condition
// that already holds costs no frame, and it is tried once more at the deadline before false is
// returned.
bool LevelLife::waitFor(const std::function<bool()>& test, double maxMs)
{
    const double end = engine.now() + maxMs;
    while (!test()) {
        if (engine.now() >= end) {
            return false;
        }
        engine.step();
    }
    return true;
}

BookScene* LevelLife::openBook(const std::string& name)
{
    engine.run(20000);  // the celebration ends
    auto* button = app.navigation().bookButton();
    if (button == nullptr) {
        return nullptr;
    }
    const std::string bookName = name + "Book";
    // The condition also acts: while the level is still the current scene and no change is under
    // way, it taps again, reading the button's bounds anew each time. Once the scene starts
    // changing the taps stop, so none lands in the book.
    const bool shown = waitFor(
        [&] {
            if (engine.scenes().current() == name && !engine.scenes().changing()) {
                const auto b = button->group().contentBounds();
                tap({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
                engine.run(500);
            }
            return engine.scenes().current() == bookName && !engine.scenes().changing();
        },
        20000);
    auto* book = shown ? dynamic_cast<BookScene*>(engine.scenes().get(bookName)) : nullptr;
    if (book != nullptr) {
        engine.run(1500);  // the first turn, back to the last page
    }
    return book;
}

BookScene* LevelLife::finishAndOpenBook(const std::string& name)
{
    // The level must have a player. Stopping at the finished level leaves the app where openBook
    // expects it, with the book button in reach.
    const auto report = autoplay::levelPlayer(name)->finish(app, {.seed = 7, .stopAtFinishedLevel = true});
    EXPECT_TRUE(report.completed) << name;
    return report.completed ? openBook(name) : nullptr;
}

void LevelLife::turnPage(const toolkit::PageArrow& arrow)
{
    const auto b = arrow.figure->contentBounds();
    // Y grows downwards, so the tap lands 45 below the arrow's top edge, not at its middle.
    tap({(b.xMin + b.xMax) / 2, b.yMin + 45});
    engine.run(1500);
}

void LevelLife::touchPageItem(engine::Object& item)
{
    engine::Object& figure = pageFigure(item);
    engine::Object* part = figure.isGroup() ? static_cast<engine::Group&>(figure).child(0) : &figure;
    const auto b = part->contentBounds();
    tap({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
}

bool LevelLife::openExitDialog()
{
    engine.key(engine::Key::back);
    return waitFor([&] { return engine.scenes().current() == "navExitLevel"; }, 3000);
}

bool LevelLife::answerDialogNo()
{
    engine.run(1500);
    auto* dialog = dynamic_cast<navigation::NavExit*>(engine.scenes().get("navExitLevel"));
    if (dialog == nullptr || dialog->cloud() == nullptr) {
        return false;
    }
    const auto b = dialog->cloud()->contentBounds();
    tap({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    // True says only that the cloud was tapped, not that the dialog has closed.
    return true;
}

int LevelLife::pageInView(const BookScene& book)
{
    for (const auto& h : book.ring()->holders) {
        // A page's place is its holder's x plus the ring's: a holder at 1024 in a ring at -1024
        // gives 0, so it is in view. The margin of 1 allows for rounding.
        if (std::abs(h.group->x + book.ring()->group->x) < 1) {
            return h.num;
        }
    }
    return 0;
}

void LevelLife::drag(engine::Vec2 from, engine::Vec2 to, double holdMs)
{
    pressAndMove(from, to);
    engine.run(holdMs);
    letGo(to);
}

void LevelLife::pressAndMove(engine::Vec2 from, engine::Vec2 to)
{
    engine.touch(TouchPhase::began, 1, from);
    engine.step();
    for (int i = 1; i <= 10; ++i) {
        // From x 100 to 300 the moves are 120, 140 and so on, the tenth landing exactly on 300.
        const float t = static_cast<float>(i) / 10;
        engine.touch(TouchPhase::moved, 1, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        engine.step();
    }
}

void LevelLife::letGo(engine::Vec2 at)
{
    engine.touch(TouchPhase::ended, 1, at);
    engine.step();
}

engine::Object* LevelLife::dueInView(const std::string& name)
{
    for (const auto& child : level->view().children()) {
        const auto* f = fields(child.get());
        if (f != nullptr && f->myDropName == name && child->isVisible && !placed(child.get())) {
            return child.get();
        }
    }
    return nullptr;
}

void LevelLife::placeDueInView(const PieceSpot& spot)
{
    // The name is kept from the start: when the last piece moves the order on, the loop ends
    // instead of running into the next step.
    const std::string name = head();
    while (engine::Object* piece = dueInView(name)) {
        dragPiece(*piece, spot(*piece, name));
        engine.run(1500);
        if (dueInView(name) == piece) {
            return;  // missed: the caller's wait shows it
        }
    }
}

void LevelLife::playViewUntil(const std::string& name, const PieceSpot& spot)
{
    // A missed piece leaves the head unchanged, so the next round tries it again. The limit of 20
    // rounds keeps a step that never completes from looping for ever.
    for (int guard = 0; guard < 20 && head() != name; ++guard) {
        const std::string now = head();
        waitFor([&] { return dueInView(now) != nullptr; }, 4000);
        engine.run(300);
        placeDueInView(spot);
        waitFor([&] { return head() != now; }, 4500);
    }
    // A fatal assertion leaves only this helper; the calling test runs on unless it checks for the
    // failure.
    ASSERT_EQ(head(), name);
    waitFor([&] { return dueInView(name) != nullptr; }, 4000);
}

void LevelLife::tapLight(engine::Object& pole)
{
    // Tries points down the pole in its own coordinates, from -190 to 120, and taps the first one
    // where the pole itself would get the touch.
    for (float y = -190; y <= 120; y += 10) {
        const engine::Vec2 at = pole.localToContent({0, y});
        if (listenerAt(at) == &pole) {
            tap(at);
            return;
        }
    }
    ADD_FAILURE() << "the light is covered";
}

void LevelLife::rideUntilDue(engine::Object& pole, Drive& drive)
{
    const std::string now = head();
    const auto stands = [&] { return drive.machine().state() == DriveState::stop; };
    waitFor(stands, 4000);
    tapLight(pole);
    ASSERT_TRUE(drive.ridePending()) << now;
    ASSERT_TRUE(waitFor([&] { return head() != now && dueInView(head()) != nullptr; }, 7500)) << now;
    // The next piece can be shown while the street still moves, so the stop is waited for
    // separately.
    waitFor(stands, 4000);
    engine.run(1500);  // it falls and lies still
}

void LevelLife::dragPiece(engine::Object& piece, engine::Vec2 to)
{
    const auto grip = gripOn(piece);
    ASSERT_TRUE(grip.has_value());
    const engine::Vec2 content =
        piece.parent() != nullptr ? piece.parent()->localToContent(piece.position()) : piece.position();
    // The finger keeps its offset from the piece's position: held at 320 with the piece at 300, a
    // target of 500 sends the finger to 520.
    engine::Vec2 finger{grip->x + to.x - content.x, grip->y + to.y - content.y};
    engine.touch(TouchPhase::began, 1, *grip);
    engine.step();
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10;
        engine.touch(TouchPhase::moved, 1, {grip->x + (finger.x - grip->x) * t, grip->y + (finger.y - grip->y) * t});
        engine.step();
    }
    engine.run(700);
    // The joint pulls the gripped point and gravity pulls it down: once more.
    finger = {finger.x + to.x - piece.x, finger.y + to.y - piece.y};
    // If the piece hangs at 492 instead of 500, the finger has gone from 520 to 528.
    for (int i = 0; i < 4; ++i) {
        engine.touch(TouchPhase::moved, 1, finger);
        engine.step();
    }
    engine.run(500);
    engine.touch(TouchPhase::ended, 1, finger);
    engine.step();
}

std::optional<engine::Vec2> LevelLife::gripOn(engine::Object& piece)
{
    // Where the piece takes a touch and nothing above it does: from its
    // middle out, inside the screen's walls.
    const auto& m = app.common().metrics;
    const auto* f = fields(&piece);
    const auto b = piece.contentBounds();
    const engine::Vec2 c{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    // Ring 0 is the middle and ring 10 reaches the edges of the bounds, as 10/20 is half the
    // width. Inner points are tried again in each wider ring, which changes nothing but the work
    // done.
    for (int ring = 0; ring <= 10; ++ring) {
        for (int dx = -ring; dx <= ring; ++dx) {
            for (int dy = -ring; dy <= ring; ++dy) {
                const engine::Vec2 p{c.x + static_cast<float>(dx) * b.width() / 20,
                                     c.y + static_cast<float>(dy) * b.height() / 20};
                const bool inside =
                    p.x > m.leftEdge + 20 && p.x < m.rightEdge - 20 && p.y > m.topEdge + 20 && p.y < m.botEdge - 20;
                const auto* include = f != nullptr && f->includeRects ? &*f->includeRects : nullptr;
                const auto* exclude = f != nullptr && f->excludeRects ? &*f->excludeRects : nullptr;
                if (inside && toolkit::Common::touchableArea(p.x, p.y, include, exclude) && listenerAt(p) == &piece) {
                    return p;
                }
            }
        }
    }
    return std::nullopt;
}

engine::Object* LevelLife::listenerAt(engine::Vec2 at)
{
    // For each hit, in hitTest's order, the climb through the parents finds the nearest one with a
    // touch handler, so a picture inside a piece answers as the piece. A hit with no such parent
    // is passed over for the next.
    for (const auto& hit : engine.touches().hitTest(at)) {
        for (engine::Object* o = hit.get(); o != nullptr; o = o->parent()) {
            const auto* f = fields(o);
            if (f != nullptr && f->hasTL) {
                return o;
            }
        }
    }
    return nullptr;
}

void LevelLife::tap(engine::Vec2 at)
{
    engine.touch(TouchPhase::began, 1, at);
    // The step between gives press and release a frame each.
    engine.step();
    engine.touch(TouchPhase::ended, 1, at);
    engine.step();
}

}  // namespace tam::levels::test
