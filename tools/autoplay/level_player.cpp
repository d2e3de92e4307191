#include "autoplay/level_player.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "levels/beach/beach_book.hpp"
#include "levels/beach/beach_scene.hpp"
#include "navigation/menus/nav_exit.hpp"
#include "navigation/menus/nav_home.hpp"
#include "navigation/menus/nav_levels.hpp"
#include "navigation/shell_scene.hpp"

namespace tam::autoplay {

namespace {

using engine::TouchPhase;
using engine::Vec2;

// --- stand-in menus -----------------------------------------------------

struct Button {
    Vec2 at;
    std::function<void(navigation::Navigation&)> action;
};

class MenuStandIn : public navigation::ShellScene {
public:
    MenuStandIn(navigation::Navigation& nav, std::string name, std::vector<Button> buttons)
        : ShellScene(nav, std::move(name)), buttons_(std::move(buttons))
    {
    }

private:
    void sceneCreate() override
    {
        for (const Button& b : buttons_) {
            auto& rect = view().add<engine::Rect>(120.0F, 120.0F);
            rect.setPosition(b.at.x, b.at.y);
            rect.onTouch = [this, action = b.action](const engine::TouchEvent& e) {
                if (e.phase == TouchPhase::began) {
                    action(nav());
                }
                return true;
            };
        }
    }
    std::vector<Button> buttons_;
};

constexpr Vec2 playButton{400, 240};
constexpr Vec2 yesButton{300, 300};
constexpr Vec2 noButton{500, 300};

// --- fingers ----------------------------------------------------------------

class Finger {
public:
    explicit Finger(engine::Engine& engine) : engine_(&engine) {}
    void tap(Vec2 at)
    {
        const int id = next_++;
        engine_->touch(TouchPhase::began, id, at);
        engine_->step();
        engine_->touch(TouchPhase::ended, id, at);
        engine_->step();
    }
    int down(Vec2 at)
    {
        const int id = next_++;
        engine_->touch(TouchPhase::began, id, at);
        engine_->step();
        at_ = at;
        return id;
    }
    void moveTo(int id, Vec2 to, int moves)
    {
        const Vec2 from = at_;
        for (int i = 1; i <= moves; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            at_ = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            engine_->touch(TouchPhase::moved, id, at_);
            engine_->step();
        }
    }
    void up(int id)
    {
        engine_->touch(TouchPhase::ended, id, at_);
        engine_->step();
    }
    [[nodiscard]] Vec2 at() const { return at_; }

private:
    engine::Engine* engine_;
    int next_ = 1;
    Vec2 at_;
};

Vec2 middle(const engine::Object& obj)
{
    const auto b = obj.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

bool inRegion(const toolkit::ValidRegion& r, Vec2 p)
{
    return p.x >= r.x1 && p.x <= r.x2 && p.y >= r.y1 && p.y <= r.y2;
}

// A point of the piece where a drag may begin, searched from its middle out.
std::optional<Vec2> grabPoint(toolkit::Common& common, engine::Object& piece)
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
                if (b.contains(p) && onScreen(p) && toolkit::Common::touchableArea(p.x, p.y, include, exclude)) {
                    return p;
                }
            }
        }
    }
    return std::nullopt;
}

// --- the beach -----------------------------------------------------------

struct Spot {
    float x;
    float y;
};

// Where a child would put each piece; a seeded jitter keeps runs apart.
Spot preferredSpot(const std::string& name, int region, const toolkit::Metrics& m, engine::Random& random)
{
    static const std::map<std::string, std::map<int, Spot>> spots{
        {"sun", {{1, {420, 110}}}},
        {"cloud", {{1, {400, 140}}}},
        {"branch", {{1, {200, 190}}}},
        {"girl", {{1, {600, 170}}, {2, {620, 380}}}},
        {"boy", {{1, {260, 170}}, {2, {320, 390}}}},
        {"dolphin", {{1, {330, 250}}}},
        {"ball", {{1, {470, 270}}, {2, {480, 130}}, {3, {470, 420}}}},
        {"boat", {{1, {560, 220}}}},
        {"umbrella", {{1, {640, 300}}}},
        {"stereo", {{1, {140, 400}}}},
        {"castle", {{1, {330, 420}}}},
        {"crab", {{1, {520, 380}}}},
        {"bucket", {{1, {720, 420}}}}};
    Spot s{m.halfW, m.halfH};
    if (const auto it = spots.find(name); it != spots.end()) {
        if (const auto jt = it->second.find(region); jt != it->second.end()) {
            s = jt->second;
        }
    }
    s.x += static_cast<float>(random.between(-30, 30));
    s.y += static_cast<float>(random.between(-10, 10));
    return s;
}

class BeachPlayer {
public:
    BeachPlayer(App& app, const LevelPlayOptions& options, LevelReport& report)
        : app_(&app),
          engine_(&app.engine()),
          options_(options),
          report_(&report),
          finger_(app.engine()),
          random_(options.seed)
    {
    }

    void run();
    // The play alone, from the state the level is in.
    void finish() { play(); }

private:
    void shot(const std::string& name)
    {
        if (options_.shot) {
            options_.shot(name);
        }
    }
    bool waitFor(const std::function<bool()>& test, double maxMs)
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
    bool waitForScene(const std::string& name, double maxMs = 4000)
    {
        return waitFor([&] { return engine_->scenes().current() == name && !engine_->scenes().changing(); }, maxMs);
    }
    [[nodiscard]] levels::beach::BeachScene* level() const
    {
        return dynamic_cast<levels::beach::BeachScene*>(engine_->scenes().get("beach"));
    }
    // The real menus' buttons once they are ready, or the stand-ins' places.
    void tapMenu(Vec2 standIn, const std::function<const engine::Object*()>& real)
    {
        const engine::Object* button = nullptr;
        waitFor([&] { return (button = real()) != nullptr; }, 12000);
        finger_.tap(button != nullptr ? middle(*button) : standIn);
    }
    [[nodiscard]] const engine::Object* homePlay() const
    {
        auto* home = dynamic_cast<navigation::NavHome*>(engine_->scenes().get("navHome"));
        return home != nullptr && home->enabled() ? home->helpArrow() : nullptr;
    }
    [[nodiscard]] const engine::Object* pickerIcon() const
    {
        auto* picker = dynamic_cast<navigation::NavLevels*>(engine_->scenes().get("navLevels"));
        return picker != nullptr && picker->tapsEnabled() && picker->flyInDone() ? picker->icon(1) : nullptr;
    }
    [[nodiscard]] const engine::Object* dialogAnswer(bool yes)
    {
        auto* dialog = dynamic_cast<navigation::NavExit*>(engine_->scenes().get("navExitLevel"));
        if (dialog == nullptr) {
            return nullptr;
        }
        engine_->run(1500);  // the sun and the cloud slide in
        return yes ? dialog->sun() : dialog->cloud();
    }
    void play();
    bool place(engine::Object& piece, const std::string& name);
    void readBook();
    void leave();

    App* app_;
    engine::Engine* engine_;
    LevelPlayOptions options_;
    LevelReport* report_;
    Finger finger_;
    engine::Random random_;
};

void BeachPlayer::run()
{
    app_->start();
    engine_->run(100);
    waitForScene("navHome", 20000);  // the splash ends by itself
    tapMenu(playButton, [&]() -> const engine::Object* { return homePlay(); });
    waitForScene("navLevels");
    shot("00-picker");
    tapMenu(playButton, [&]() -> const engine::Object* { return pickerIcon(); });
    report_->reachedLevel = waitForScene("beach");
    if (!report_->reachedLevel) {
        report_->notes.emplace_back("the level did not open");
        return;
    }
    play();
    if (!report_->completed) {
        return;
    }
    // The celebration, then the book button.
    engine_->run(2500);
    shot("20-celebration");
    engine_->run(4000);
    shot("21-celebration-photos");
    auto* button = app_->navigation().bookButton();
    const bool opened = waitFor(
        [&] {
            if (button != nullptr && engine_->scenes().current() == "beach") {
                finger_.tap(middle(button->group()));
                engine_->run(600);
            }
            return engine_->scenes().current() == "beachBook";
        },
        30000);
    if (!opened || !waitForScene("beachBook")) {
        report_->notes.emplace_back("the book did not open");
        return;
    }
    readBook();
    leave();
}

void BeachPlayer::play()
{
    auto* beach = level();
    const auto& m = app_->common().metrics;
    const double deadline = engine_->now() + 8 * 60 * 1000.0;
    std::string lastHead;
    while (beach != nullptr && !beach->completedOnce() && engine_->now() < deadline) {
        const auto& order = beach->orderTable();
        if (order.empty()) {
            break;
        }
        engine::Object* due = nullptr;
        for (const auto& child : beach->view().children()) {
            const auto* f = app_->common().objects().find(child.get());
            if (f != nullptr && f->myDropName == order.front() && child->isVisible && !f->corrPos.value_or(false) &&
                child->y < m.botEdge + 200) {
                due = child.get();
                break;
            }
        }
        if (due == nullptr) {
            engine_->run(100);
            continue;
        }
        if (order.front() != lastHead) {
            lastHead = order.front();
            engine_->run(300);  // let it fall into view a little
        }
        const std::string name = order.front();
        if (place(*due, name)) {
            ++report_->steps;
            engine_->run(500);
            const int n = report_->steps;
            shot((n < 10 ? "0" : "") + std::to_string(n) + "-" + name);
        }
        beach = level();
    }
    report_->completed = beach != nullptr && beach->completedOnce();
    if (!report_->completed) {
        report_->notes.emplace_back("the level did not complete; due: " +
                                    (beach && !beach->orderTable().empty() ? beach->orderTable().front() : "none"));
    }
}

bool BeachPlayer::place(engine::Object& piece, const std::string& name)
{
    auto& common = app_->common();
    const auto& m = common.metrics;
    auto* f = common.objects().find(&piece);
    if (f == nullptr || !f->valRegs || f->valRegs->empty()) {
        return false;
    }
    int region = 1;
    if (name == "girl" || name == "boy") {
        region = random_.between(1, 2);
    } else if (name == "ball") {
        region = random_.between(0, 3) == 0 ? 3 : 1;
    }
    const toolkit::ValidRegion r = (*f->valRegs)[static_cast<std::size_t>(region - 1)];
    Spot s = preferredSpot(name, region, m, random_);
    s.x = std::clamp(s.x, std::max(r.x1, m.leftEdge) + 10, std::min(r.x2, m.rightEdge) - 10);
    s.y = std::clamp(s.y, std::max(r.y1, m.topEdge) + 10, std::min(r.y2, m.botEdge) - 10);
    const auto grab = grabPoint(common, piece);
    if (!grab) {
        return false;
    }
    const int id = finger_.down(*grab);
    // The finger may have picked up another piece of the step lying on top.
    engine::Handle<engine::Object> handle;
    for (const auto& child : level()->view().children()) {
        const auto* cf = common.objects().find(child.get());
        if (cf != nullptr && cf->isFocus) {
            handle = child;
        }
    }
    if (!handle) {
        finger_.up(id);
        engine_->run(200);
        return false;
    }
    const Vec2 start = handle->position();
    const Vec2 offset{grab->x - start.x, grab->y - start.y};
    finger_.moveTo(id, {s.x + offset.x, s.y + offset.y}, 12);
    engine_->run(700);
    // The joint pulls the grabbed point, not the anchor: one correction.
    if (auto* p = handle.get()) {
        const Vec2 at = finger_.at();
        finger_.moveTo(id, {at.x + s.x - p->x, at.y + s.y - p->y}, 4);
        engine_->run(500);
    }
    if (report_->steps == 6) {
        shot("05b-holding-" + name);
    }
    finger_.up(id);
    engine_->run(100);
    auto* fields = handle ? common.objects().find(handle.get()) : nullptr;
    const bool placed = fields != nullptr && fields->corrPos.value_or(false);
    if (!placed) {
        report_->notes.push_back("missed " + name + " at " + std::to_string(static_cast<int>(s.x)) + "," +
                                 std::to_string(static_cast<int>(s.y)) +
                                 (handle && inRegion(r, handle->position()) ? "" : " (off)"));
    }
    return placed;
}

void BeachPlayer::readBook()
{
    auto* book = dynamic_cast<levels::beach::BeachBook*>(engine_->scenes().get("beachBook"));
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
            finger_.tap(middle(g->child(0) != nullptr ? *g->child(0) : *item));
            const auto* f = common.objects().find(item);
            const bool speaking = f != nullptr && app_->sounds().wordPlaying(*f->sounds);
            all = all && speaking;
            engine_->run(200);
        }
        shot("3" + std::to_string(page) + "-page");
        if (page >= 1 && static_cast<std::size_t>(page) < said.size() && all) {
            said[static_cast<std::size_t>(page)] = true;
        }
        ++report_->pagesSeen;
        engine_->run(2500);
        if (auto* boy = book->boyArrow().figure.get()) {
            // The children peek up from the bottom corners: touch the head.
            const auto b = boy->contentBounds();
            finger_.tap({(b.xMin + b.xMax) / 2, b.yMin + 45});
        }
        engine_->run(1500);
    }
    report_->pagesSaid = static_cast<int>(std::count(said.begin(), said.end(), true));
}

void BeachPlayer::leave()
{
    engine_->key(engine::Key::back);
    engine_->step();
    waitForScene("beach");
    engine_->run(1000);
    shot("40-back-from-book");
    engine_->key(engine::Key::back);
    engine_->step();
    waitForScene("navExitLevel");
    tapMenu(noButton, [&]() -> const engine::Object* { return dialogAnswer(false); });
    waitForScene("beach");
    engine_->run(1000);
    shot("41-back-from-dialog");
    engine_->key(engine::Key::back);
    engine_->step();
    waitForScene("navExitLevel");
    tapMenu(yesButton, [&]() -> const engine::Object* { return dialogAnswer(true); });
    report_->leftThroughDialog = waitForScene("navLevels");
}

}  // namespace

void addMissingMenus(App& app)
{
    auto& scenes = app.engine().scenes();
    auto& nav = app.navigation();
    auto add = [&](const std::string& name, std::vector<Button> buttons) {
        if (!scenes.has(name)) {
            scenes.add(name, [&nav, name, buttons] { return std::make_unique<MenuStandIn>(nav, name, buttons); });
        }
    };
    add("navHome", {{playButton, [](navigation::Navigation& n) {
                         n.enableBackButton(false);
                         n.onPlay();
                     }}});
    add("navLevels", {{playButton, [](navigation::Navigation& n) {
                           n.enableBackButton(false);
                           n.onChooseLevel(1);
                       }}});
    add("navExitLevel", {{yesButton,
                          [](navigation::Navigation& n) {
                              n.enableBackButton(false);
                              n.onExitLevel();
                          }},
                         {noButton, [](navigation::Navigation& n) {
                              n.enableBackButton(false);
                              n.onResumeLevel();
                          }}});
}

LevelReport playBeach(App& app, const LevelPlayOptions& options)
{
    LevelReport report;
    BeachPlayer player(app, options, report);
    player.run();
    std::ifstream progress(app.folders().documents / "tanminfo.txt");
    const std::string text((std::istreambuf_iterator<char>(progress)), std::istreambuf_iterator<char>());
    report.progressSaved = text.find("true") != std::string::npos && text.find("true") < text.find(',');
    report.missingAssets = app.engine().assetLog().problems();
    return report;
}

bool hasLevelPlayer(const std::string& level)
{
    return level == "beach";
}

int bookPages(const std::string& level)
{
    return level == "beach" ? 9 : 0;
}

LevelReport playLevel(const std::string& level, App& app, const LevelPlayOptions& options)
{
    if (level == "beach") {
        return playBeach(app, options);
    }
    return {.notes = {"no player for " + level}};
}

LevelReport finishLevel(const std::string& level, App& app, const LevelPlayOptions& options)
{
    LevelReport report;
    if (level != "beach") {
        report.notes.push_back("no player for " + level);
        return report;
    }
    report.reachedLevel = app.engine().scenes().current() == level;
    BeachPlayer player(app, options, report);
    player.finish();
    return report;
}

}  // namespace tam::autoplay
