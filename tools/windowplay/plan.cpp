#include "windowplay/plan.hpp"

#include <cmath>
#include <fstream>
#include <functional>

#include "autoplay/play_core.hpp"
#include "levels/frame/book_scene.hpp"
#include "levels/frame/level_scene.hpp"
#include "navigation/book_button.hpp"
#include "navigation/menus/nav_home.hpp"
#include "navigation/menus/nav_levels.hpp"

namespace tam::windowplay {

namespace {

using engine::TouchPhase;
using engine::Vec2;

constexpr double frameMs = 100.0 / 3;
constexpr double margin = 1500;  // added to every wait for a real window's slowness
constexpr int finger = 1;

// Does each step on the engine and writes it down, so the two stay in step.
class Plan {
public:
    Plan(App& app, const std::filesystem::path& file) : engine_(&app.engine()), out_(file) {}

    [[nodiscard]] bool good() const { return out_.good(); }
    [[nodiscard]] int lines() const { return lines_; }
    void wait(double ms)
    {
        engine_->run(ms);
        write("wait " + std::to_string(static_cast<int>(std::ceil(ms))));
    }
    // Steps until the test holds, then writes the time it took and the margin.
    bool waitUntil(const std::function<bool()>& test, double maxMs)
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
    void down(Vec2 at)
    {
        at_ = at;
        engine_->touch(TouchPhase::began, finger, at);
        engine_->step();
        write("down " + pixel(at));
    }
    void moveTo(Vec2 to, int moves)
    {
        const Vec2 from = at_;
        for (int i = 1; i <= moves; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            at_ = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            engine_->touch(TouchPhase::moved, finger, at_);
            engine_->step();
            write("move " + pixel(at_));
        }
    }
    void up()
    {
        engine_->touch(TouchPhase::ended, finger, at_);
        engine_->step();
        write("up");
    }
    void tap(Vec2 at)
    {
        down(at);
        wait(2 * frameMs);
        up();
    }
    void key()
    {
        engine_->key(engine::Key::back);
        engine_->step();
        write("key Escape");
    }
    void shot(const std::string& name) { write("shot " + name); }
    [[nodiscard]] Vec2 at() const { return at_; }

private:
    void write(const std::string& line)
    {
        out_ << line << '\n';
        ++lines_;
    }
    [[nodiscard]] std::string pixel(Vec2 content) const
    {
        const Vec2 p = engine_->screen().contentToScreen().apply(content);
        return std::to_string(static_cast<int>(std::lround(p.x))) + " " +
               std::to_string(static_cast<int>(std::lround(p.y)));
    }

    engine::Engine* engine_;
    std::ofstream out_;
    Vec2 at_;
    int lines_ = 0;
};

bool current(engine::Engine& engine, const std::string& name)
{
    return engine.scenes().current() == name && !engine.scenes().changing();
}

// The due piece, shown and unplaced; null while none is.
engine::Object* duePiece(App& app, levels::LevelScene& level)
{
    if (level.orderTable().empty()) {
        return nullptr;
    }
    for (const auto& child : level.view().children()) {
        const auto* f = app.common().objects().find(child.get());
        if (f != nullptr && f->myDropName == level.orderTable().front() && child->isVisible &&
            !f->corrPos.value_or(false)) {
            return child.get();
        }
    }
    return nullptr;
}

// Still for half a second: where the window will find it too.
bool atRest(engine::Engine& engine, engine::Object& piece)
{
    const Vec2 was = piece.position();
    const double rot = piece.rotation;
    engine.run(500);
    return std::abs(piece.x - was.x) < 0.5F && std::abs(piece.y - was.y) < 0.5F && std::abs(piece.rotation - rot) < 0.5;
}

// One drag of the piece's anchor to the middle of its first region, with a
// correction for the joint's lag; whether the piece was placed.
bool dragToRegion(App& app, Plan& plan, engine::Object& piece)
{
    auto& common = app.common();
    const auto* f = common.objects().find(&piece);
    const auto grab = autoplay::grabPoint(common, piece);
    if (f == nullptr || !f->valRegs || f->valRegs->empty() || !grab) {
        return false;
    }
    const auto& r = f->valRegs->front();
    const auto& m = common.metrics;
    Vec2 spot{(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2};
    if (const auto* g = r.groupToInsert.get()) {
        spot = {spot.x + g->x, spot.y + g->y};
    }
    // On the screen, but never out of the region for it.
    spot.x = std::clamp(spot.x, std::min(m.leftEdge + 60, r.x2 - 5), std::max(m.rightEdge - 60, r.x1 + 5));
    spot.y = std::clamp(spot.y, std::min(m.topEdge + 60, r.y2 - 5), std::max(m.botEdge - 60, r.y1 + 5));
    const engine::Handle<engine::Object> held(piece.shared());
    plan.down(*grab);
    plan.moveTo({spot.x + grab->x - piece.x, spot.y + grab->y - piece.y}, 12);
    plan.wait(1200);
    if (auto* p = held.get()) {
        const Vec2 at = plan.at();
        plan.moveTo({at.x + spot.x - p->x, at.y + spot.y - p->y}, 4);
        plan.wait(1000);
    }
    plan.up();
    plan.wait(200);
    const auto* after = held ? common.objects().find(held.get()) : nullptr;
    return after != nullptr && after->corrPos.value_or(false);
}

void readBook(Plan& plan, levels::BookScene& book, PlanResult& result)
{
    plan.wait(2000);  // the first turn, back to the last page
    for (int turn = 0; turn < book.ring()->totalPages; ++turn) {
        const float x = book.ring()->group->x;
        for (const auto& h : book.ring()->holders) {
            if (auto* g = h.group.get(); g != nullptr && std::abs(g->x + x) < 1) {
                for (auto* item : book.pageItems(h.num)) {
                    auto* group = static_cast<engine::Group*>(item);
                    plan.tap(autoplay::middle(group->child(0) != nullptr ? *group->child(0) : *item));
                    plan.wait(800);
                }
                plan.shot("page-" + std::to_string(h.num));
            }
        }
        if (auto* boy = book.boyArrow().figure.get()) {
            const auto b = boy->contentBounds();
            plan.tap({(b.xMin + b.xMax) / 2, b.yMin + 45});
        }
        plan.wait(2500);
        ++result.steps;
    }
}

}  // namespace

PlanResult writeBeachPlan(App& app, const std::filesystem::path& file)
{
    PlanResult result;
    Plan plan(app, file);
    auto& engine = app.engine();
    app.start();
    auto* home = [&]() -> navigation::NavHome* {
        plan.waitUntil([&] { return current(engine, "navHome"); }, 20000);
        return dynamic_cast<navigation::NavHome*>(engine.scenes().get("navHome"));
    }();
    if (home == nullptr || !plan.waitUntil([&] { return home->enabled() && home->helpArrow() != nullptr; }, 8000)) {
        result.note = "the home screen did not open";
        return result;
    }
    plan.shot("home");
    plan.tap(autoplay::middle(*home->helpArrow()));
    auto* picker = [&]() -> navigation::NavLevels* {
        plan.waitUntil([&] { return current(engine, "navLevels"); }, 6000);
        return dynamic_cast<navigation::NavLevels*>(engine.scenes().get("navLevels"));
    }();
    if (picker == nullptr || !plan.waitUntil([&] { return picker->flyInDone() && picker->tapsEnabled(); }, 6000)) {
        result.note = "the picker did not open";
        return result;
    }
    plan.shot("picker");
    plan.tap(autoplay::middle(*picker->icon(1)));
    plan.waitUntil([&] { return current(engine, "beach"); }, 8000);
    auto* beach = dynamic_cast<levels::LevelScene*>(engine.scenes().get("beach"));
    if (beach == nullptr) {
        result.note = "the beach did not open";
        return result;
    }
    plan.shot("beach");
    int misses = 0;
    while (!beach->completedOnce() && misses < 20) {
        engine::Object* piece = nullptr;
        plan.waitUntil([&] { return (piece = duePiece(app, *beach)) != nullptr && atRest(engine, *piece); }, 20000);
        if (piece == nullptr) {
            result.note = "no piece came";
            break;
        }
        const std::string name = beach->orderTable().front();
        ++result.drags;
        if (dragToRegion(app, plan, *piece)) {
            plan.shot("placed-" + std::to_string(result.drags) + "-" + name);
        } else {
            ++misses;
        }
    }
    result.completed = beach->completedOnce();
    if (!result.completed) {
        result.note = "the beach did not complete";
        return result;
    }
    plan.wait(3000);
    plan.shot("celebration");
    auto* button = app.navigation().bookButton();
    plan.waitUntil([&] { return button->group().alpha >= 1 && current(engine, "beach"); }, 30000);
    plan.wait(1500);  // the button slides in and rocks
    plan.shot("book-button");
    plan.tap(autoplay::middle(button->group()));
    result.bookOpened = plan.waitUntil([&] { return current(engine, "beachBook"); }, 6000);
    if (auto* book = dynamic_cast<levels::BookScene*>(engine.scenes().get("beachBook")); book != nullptr) {
        readBook(plan, *book, result);
    }
    plan.key();
    plan.waitUntil([&] { return current(engine, "beach"); }, 4000);
    plan.shot("back-in-beach");
    result.steps = plan.lines();
    if (!plan.good()) {
        result.note = "the plan could not be written";
    }
    return result;
}

}  // namespace tam::windowplay
