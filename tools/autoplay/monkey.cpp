#include "autoplay/monkey.hpp"

#include <sstream>

#include "autoplay/driver.hpp"
#include "autoplay/level_player.hpp"
#include "autoplay/monkey_fingers.hpp"
#include "navigation/menus/nav_exit.hpp"
#include "navigation/menus/nav_home.hpp"
#include "navigation/menus/nav_levels.hpp"

namespace tam::autoplay {

namespace {

using engine::Vec2;

constexpr double fps = 30;

Bounds2 visibleScreen(const toolkit::Metrics& m)
{
    return {m.leftEdge, m.topEdge, m.rightEdge, m.botEdge};
}

bool shown(const engine::Object& obj)
{
    for (const engine::Object* o = &obj; o != nullptr; o = o->parent()) {
        if (!o->isVisible || o->alpha <= 0) {
            return false;
        }
    }
    return true;
}

Vec2 somewhereOn(const engine::Object& obj, engine::Random& random)
{
    const auto b = obj.contentBounds();
    return {static_cast<float>(random.real(b.xMin, b.xMax)), static_cast<float>(random.real(b.yMin, b.yMax))};
}

// The pieces the sequencer has shown and that wait for their place.
std::vector<engine::Object*> unplacedPieces(App& app, bool dueOnly)
{
    auto& common = app.common();
    const auto& order = common.currentOrderTable();
    std::vector<engine::Object*> out;
    engine::forEachInTree(app.engine().sceneLayer(), [&](engine::Object& obj) {
        const auto* f = common.objects().find(&obj);
        if (f == nullptr || f->myDropName.empty() || !f->valRegs || f->corrPos.value_or(false) || !shown(obj)) {
            return;
        }
        if (dueOnly && (!order || order->empty() || order->front() != f->myDropName)) {
            return;
        }
        out.push_back(&obj);
    });
    return out;
}

// What a curious finger goes for in a menu: whatever listens to touches.
std::vector<engine::Object*> touchables(App& app)
{
    std::vector<engine::Object*> out;
    engine::forEachInTree(app.engine().stage(), [&](engine::Object& obj) {
        const auto* f = app.common().objects().find(&obj);
        const bool listens = obj.onTouch || obj.onTap || (f != nullptr && (f->hasTL || f->hasTapL));
        if (listens && shown(obj)) {
            out.push_back(&obj);
        }
    });
    return out;
}

std::string nameOf(App& app, const engine::Object& obj)
{
    const auto* f = app.common().objects().find(&obj);
    if (f != nullptr && !f->myName.empty()) {
        return f->myName;
    }
    return f != nullptr && !f->myDropName.empty() ? f->myDropName : "an object";
}

class Monkey {
public:
    Monkey(App& app, const MonkeyOptions& options, MonkeyReport& report)
        : app_(&app),
          engine_(&app.engine()),
          options_(options),
          report_(&report),
          random_(options.seed * 7919 + 17),
          fingers_(app.engine(), random_),
          driver_(app),
          target_(options.level == "all" ? "" : options.level)
    {
    }

    void run();

private:
    [[nodiscard]] std::string scene() const { return engine_->scenes().current(); }
    [[nodiscard]] bool chance(double perSecond) { return random_.unit() < perSecond / fps; }
    void step();
    void play(double ms);
    void newFinger();
    void events();
    void bookTrip();
    void suspendAwhile();
    // Brings the app back to the level when it has strayed too long.
    void goHome(bool urgent);
    bool enterLevel(const std::string& name);
    [[nodiscard]] std::string strayNote();

    App* app_;
    engine::Engine* engine_;
    MonkeyOptions options_;
    MonkeyReport* report_;
    engine::Random random_;
    Fingers fingers_;
    Driver driver_;
    std::string target_;  // empty: roam everywhere
    std::string lastScene_;
    double sceneSince_ = 0;
    double lastHoming_ = -1e9;
};

void Monkey::step()
{
    fingers_.feed();
    engine_->step();
    if (const std::string now = scene(); now != lastScene_) {
        lastScene_ = now;
        sceneSince_ = engine_->now();
        report_->scenesSeen.push_back(now);
        report_->dialogTrips += static_cast<int>(now == "navExitLevel");
        report_->bookTrips += static_cast<int>(now.ends_with("Book"));
    }
}

void Monkey::newFinger()
{
    const auto screen = visibleScreen(app_->common().metrics);
    std::optional<Vec2> at;
    if (random_.between(0, 1) == 0) {
        auto aims = unplacedPieces(*app_, false);
        if (aims.empty()) {
            aims = touchables(*app_);
        }
        if (!aims.empty()) {
            at = somewhereOn(*aims[static_cast<std::size_t>(random_.between(0, static_cast<int>(aims.size()) - 1))],
                             random_);
        }
    }
    if (fingers_.start(screen, at)) {
        ++report_->gestures;
    }
}

void Monkey::suspendAwhile()
{
    ++report_->suspensions;
    engine_->suspend();
    const int frames = random_.between(1, 60);
    for (int i = 0; i < frames; ++i) {
        step();
    }
    engine_->resume();
}

void Monkey::bookTrip()
{
    auto* button = app_->navigation().bookButton();
    if (button != nullptr && shown(button->group())) {
        driver_.tap(&button->group());
    }
}

void Monkey::events()
{
    // The back key at home closes the app for good, so it is kept for elsewhere.
    if (chance(1.0 / 20) && scene() != "navHome") {
        ++report_->backKeys;
        engine_->key(engine::Key::back);
    }
    if (chance(1.0 / 30)) {
        suspendAwhile();
    }
    if (chance(1.0 / 25)) {
        ++report_->focusLosses;
        engine_->focusLost();
    }
    if (chance(1.0 / 15)) {
        bookTrip();
    }
}

void Monkey::goHome(bool urgent)
{
    const std::string now = scene();
    const double stayed = engine_->now() - sceneSince_;
    if (engine_->scenes().changing() || engine_->now() - lastHoming_ < 2000 || now == target_) {
        return;
    }
    const bool inBook = now == target_ + "Book";
    // Yes in the exit-app dialog closes the app: the grown-up answers it at once.
    const double patience = urgent || now == "navExitApp" ? 300 : inBook ? 20000 : now == "navExitLevel" ? 6000 : 3000;
    if (stayed < patience) {
        return;
    }
    lastHoming_ = engine_->now();
    if (now == "navHome") {
        if (auto* home = driver_.scene<navigation::NavHome>(now); home != nullptr && home->gate().isOpen()) {
            driver_.backKey();  // closes the parental gate
        } else if (home != nullptr && home->enabled()) {
            driver_.tap(home->helpArrow());
        }
    } else if (now == "navLevels") {
        auto* picker = driver_.scene<navigation::NavLevels>(now);
        const auto index = navigation::sceneIndexOf(target_);
        if (picker != nullptr && index && picker->tapsEnabled() && picker->flyInDone()) {
            driver_.tap(picker->icon(*index));
        }
    } else if (now == "navExitLevel" || now == "navExitApp") {
        if (auto* dialog = driver_.scene<navigation::NavExit>(now)) {
            // No, to stay in the level wanted; yes, to leave another one.
            const bool leave = now == "navExitLevel" && engine_->scenes().previous() != target_;
            driver_.tap(leave ? dialog->sun() : dialog->cloud());
        }
    } else {
        driver_.backKey();
    }
}

void Monkey::play(double ms)
{
    const double end = engine_->now() + ms;
    double nextShot = engine_->now();
    while (engine_->now() < end) {
        if (fingers_.active() < Fingers::maxFingers && chance(4)) {
            newFinger();
        }
        events();
        if (!target_.empty()) {
            goHome(false);
        } else if (scene() == "navExitApp") {
            goHome(true);
        } else if (engine_->now() - sceneSince_ > 40000) {
            driver_.backKey();  // roaming, but not stuck for ever in one place
            sceneSince_ = engine_->now();
        }
        step();
        if (options_.shot && engine_->now() >= nextShot) {
            options_.shot("monkey-" + std::to_string(static_cast<int>(engine_->now() / 1000)));
            nextShot += 30000;
        }
    }
}

// Why the way back may be shut, for the failure's message.
std::string Monkey::strayNote()
{
    std::string note = "; scenes:";
    for (const auto& s : report_->scenesSeen) {
        note += " " + s;
    }
    if (auto* home = driver_.scene<navigation::NavHome>("navHome")) {
        note += home->enabled() ? "; home enabled" : "; home disabled";
        note += home->gate().isOpen() ? ", gate open" : "";
    }
    return note;
}

bool Monkey::enterLevel(const std::string& name)
{
    target_ = name;
    const double until = engine_->now() + 60000;
    while (engine_->now() < until) {
        if (scene() == name && !engine_->scenes().changing()) {
            return true;
        }
        goHome(true);
        step();
    }
    return false;
}

void Monkey::run()
{
    app_->start();
    driver_.waitForScene("navHome", 20000);
    if (!target_.empty() && !enterLevel(target_)) {
        report_->notes.push_back("the level " + target_ + " did not open");
        return;
    }
    play(options_.minutes * 60000);
    fingers_.liftAll();
    step();
    // Roaming ends in the level it was in, or the first one.
    const std::string now = scene();
    report_->finishedLevel = levelPlayer(now) != nullptr ? now : target_.empty() ? "beach" : target_;
    if (!enterLevel(report_->finishedLevel)) {
        report_->notes.push_back("could not get back to " + report_->finishedLevel + " from " + scene() + strayNote());
        return;
    }
    engine_->run(3000);  // pieces fall and come to rest
    report_->outOfReach = piecesOutOfReach(*app_);
    report_->heldByNone = piecesHeldByNone(*app_);
    for (int id = Fingers::firstId; id <= fingers_.lastId(); ++id) {
        if (const auto* obj = engine_->touches().focus(id)) {
            report_->heldByNone.push_back(nameOf(*app_, *obj) + " (focus of a lifted finger)");
        }
    }
    const double began = engine_->now();
    const auto finish = levelPlayer(report_->finishedLevel)->finish(*app_, {.seed = options_.seed});
    report_->finished = finish.completed;
    report_->notes.push_back("the player placed " + std::to_string(finish.steps) + " steps in " +
                             std::to_string(static_cast<int>((engine_->now() - began) / 1000)) + " s");
    for (const auto& n : finish.notes) {
        report_->notes.push_back(n);
    }
}

}  // namespace

std::vector<std::string> piecesOutOfReach(App& app)
{
    const auto screen = visibleScreen(app.common().metrics);
    std::vector<std::string> out;
    for (auto* piece : unplacedPieces(app, false)) {
        const auto b = piece->contentBounds();
        if (b.xMax < screen.x1 || b.xMin > screen.x2 || b.yMax < screen.y1 || b.yMin > screen.y2) {
            std::ostringstream s;
            s << nameOf(app, *piece) << " at " << static_cast<int>(piece->x) << "," << static_cast<int>(piece->y);
            out.push_back(s.str());
        }
    }
    return out;
}

std::vector<std::string> piecesHeldByNone(App& app)
{
    std::vector<std::string> out;
    if (app.engine().touches().fingersDown() != 0) {
        return out;  // only meaningful with every finger up
    }
    engine::forEachInTree(app.engine().stage(), [&](engine::Object& obj) {
        const auto* f = app.common().objects().find(&obj);
        if (f == nullptr) {
            return;
        }
        if (f->isFocus || f->touchId || f->tempJoint) {
            out.push_back(nameOf(app, obj) + (f->tempJoint ? " (joint)" : f->isFocus ? " (focus)" : " (finger)"));
        }
    });
    return out;
}

std::string MonkeyReport::summary() const
{
    std::ostringstream s;
    s << "monkey: " << gestures << " gestures, " << backKeys << " back keys, " << suspensions << " suspensions, "
      << focusLosses << " focus losses, " << dialogTrips << " dialog trips, " << bookTrips << " book trips, "
      << scenesSeen.size() << " scene changes\n";
    for (const auto& p : outOfReach) {
        s << "out of reach: " << p << '\n';
    }
    for (const auto& p : heldByNone) {
        s << "held by no finger: " << p << '\n';
    }
    s << "finished " << (finishedLevel.empty() ? "nothing" : finishedLevel) << ": " << (finished ? "yes" : "NO")
      << '\n';
    for (const auto& n : notes) {
        s << "note: " << n << '\n';
    }
    return s.str();
}

MonkeyReport runMonkey(App& app, const MonkeyOptions& options)
{
    MonkeyReport report;
    Monkey(app, options, report).run();
    return report;
}

}  // namespace tam::autoplay
