#include "autoplay/monkey.hpp"

#include <sstream>

#include "autoplay/driver.hpp"
#include "autoplay/level_player.hpp"
#include "autoplay/monkey_aims.hpp"
#include "autoplay/monkey_fingers.hpp"
#include "levels/frame/level_scene.hpp"
#include "navigation/menus/nav_exit.hpp"
#include "navigation/menus/nav_home.hpp"
#include "navigation/menus/nav_levels.hpp"
#include "navigation/store.hpp"

namespace tam::autoplay {

namespace {

using engine::Vec2;

constexpr double fps = 30;

class Monkey {
public:
    Monkey(App& app, const MonkeyOptions& options, MonkeyReport& report)
        : app_(&app),
          engine_(&app.engine()),
          options_(options),
          report_(&report),
          random_(options.seed * 7919 + 17),
          fingers_(app.engine(), random_),
          bookFingers_(app, random_, fingers_),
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
    // Writes the progress file as an earlier day's completions would have.
    void completeBefore();
    void carryDuePiece();
    void steerCarriers();
    void watchLevel();
    void checkBook();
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
    BookFingers bookFingers_;
    Driver driver_;
    // A finger carrying a piece, to be steered once as the joint lags.
    struct Carrier {
        int id;
        engine::Handle<engine::Object> piece;
        Vec2 spot;
        bool steered = false;
    };
    std::vector<Carrier> carriers_;
    const levels::LevelScene* lastCompleted_ = nullptr;
    bool bookWasAtRest_ = false;
    double wander_ = 1;  // how readily the fingers leave the level: 1 as often as they come
    double quietUntil_ = 0;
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
        bookFingers_.reset();
    }
    steerCarriers();
    watchLevel();
    checkBook();
}

void Monkey::watchLevel()
{
    const auto* level = dynamic_cast<const levels::LevelScene*>(engine_->scenes().get(scene()));
    if (level != nullptr && level->completedOnce() && level != lastCompleted_) {
        lastCompleted_ = level;
        ++report_->completions;
        for (auto& c : carriers_) {
            c.steered = true;
        }
    }
}

// A book is judged each time its ring comes to rest.
void Monkey::checkBook()
{
    const auto* book = dynamic_cast<const levels::BookScene*>(engine_->scenes().get(scene()));
    const bool atRest = book != nullptr && !engine_->scenes().changing() && bookAtRest(*app_, *book);
    if (atRest && !bookWasAtRest_) {
        ++report_->bookChecks;
        for (const auto& fault : bookFaults(*book)) {
            const std::string line = scene() + ": " + fault;
            if (std::find(report_->bookFaults.begin(), report_->bookFaults.end(), line) == report_->bookFaults.end()) {
                report_->bookFaults.push_back(line + " (after " + std::to_string(report_->book.turns) + " turns, at " +
                                              std::to_string(static_cast<int>(engine_->now() / 1000)) + " s)");
            }
        }
    }
    bookWasAtRest_ = atRest;
}

void Monkey::carryDuePiece()
{
    const auto due = unplacedPieces(*app_, true);
    if (due.empty()) {
        return;
    }
    auto* piece = due[static_cast<std::size_t>(random_.between(0, static_cast<int>(due.size()) - 1))];
    auto aim = placeAim(*app_, *piece, random_);
    if (!aim) {
        return;
    }
    const int id = fingers_.lastId() + 1;
    if (fingers_.startPath(std::move(aim->path))) {
        ++report_->gestures;
        carriers_.push_back({.id = id, .piece = piece->shared(), .spot = aim->spot});
    }
}

// Half-way through the hold the carrier looks where the anchor came to and
// moves its finger by what is still missing, as the player does.
void Monkey::steerCarriers()
{
    for (auto& c : carriers_) {
        auto* f = fingers_.script(c.id);
        auto* piece = c.piece.get();
        if (f == nullptr || piece == nullptr || c.steered || f->frame + 10 != f->path.size()) {
            continue;
        }
        c.steered = true;
        const Vec2 at = f->path.back();
        const Vec2 to{at.x + c.spot.x - piece->x, at.y + c.spot.y - piece->y};
        for (int i = 1; i <= 4; ++i) {
            const float t = static_cast<float>(i) / 4;
            f->path.push_back({at.x + (to.x - at.x) * t, at.y + (to.y - at.y) * t});
        }
        f->path.insert(f->path.end(), 15, to);
    }
    std::erase_if(carriers_, [&](const Carrier& c) {
        const auto* piece = c.piece.get();
        const auto* fields = piece != nullptr ? app_->common().objects().find(piece) : nullptr;
        const bool done = fingers_.script(c.id) == nullptr;
        report_->placed += static_cast<int>(done && fields != nullptr && fields->corrPos.value_or(false));
        return done;
    });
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
    const Vec2 p = at.value_or(Vec2{static_cast<float>(random_.real(screen.x1, screen.x2)),
                                    static_cast<float>(random_.real(screen.y1, screen.y2))});
    // A child busy with the pieces seldom goes for the back button.
    const auto* back = app_->navigation().backButtonImage();
    if (back != nullptr && shown(*back) && back->contentBounds().contains(p) && random_.unit() > wander_) {
        return;
    }
    if (fingers_.start(screen, p)) {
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
    if (chance(wander_ / 20) && scene() != "navHome") {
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
    if (report_->placesPerMinute > 0 && chance(report_->placesPerMinute / 60)) {
        carryDuePiece();
    }
    if (auto* book = dynamic_cast<levels::BookScene*>(engine_->scenes().get(scene()));
        book != nullptr && !engine_->scenes().changing()) {
        bookFingers_.act(*book, report_->book);
    }
}

void Monkey::completeBefore()
{
    navigation::Store store(app_->folders().documents);
    store.load();
    if (!target_.empty()) {
        store.markCompleted(*navigation::sceneIndexOf(target_));
        return;
    }
    // Roaming: the beach or the jungle or both, and every other level with
    // a player, so that wherever the fingers end there is a book to find.
    const int which = random_.between(1, 3);
    for (int level = 1; level <= 2; ++level) {
        if ((which & level) != 0) {
            store.markCompleted(level);
        }
    }
    for (int level = 3; level <= navigation::scene::lastLevel; ++level) {
        const auto name = navigation::sceneName(level);
        if (name && levelPlayer(*name) != nullptr) {
            store.markCompleted(level);
        }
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
    const double patience = urgent || now == "navExitApp" ? 300
                            : inBook                      ? 20000
                            : now == "navExitLevel"       ? 6000 * wander_
                                                          : 3000;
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
        // Now and then the hands rest a moment, and a book's ring with them.
        if (chance(1.0 / 8)) {
            quietUntil_ = engine_->now() + random_.real(1000, 4000);
        }
        if (fingers_.active() < Fingers::maxFingers && engine_->now() >= quietUntil_ && chance(4)) {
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
    // Odd seeds: finished on an earlier day. The carrying fingers come in
    // four strengths, none among them.
    // The keener the child on the pieces, the less it wanders off.
    static constexpr double placesPerMinute[] = {0, 1, 3, 8};
    static constexpr double wander[] = {1, 1, 0.4, 0.15};
    const auto strength = static_cast<std::size_t>((options_.seed / 2) % 4);
    report_->completedBefore = options_.seed % 2 == 1;
    report_->placesPerMinute = placesPerMinute[strength];
    wander_ = wander[strength];
    if (report_->completedBefore) {
        completeBefore();
    }
    app_->start();
    driver_.waitForScene("navHome", 20000);
    if (!target_.empty() && !enterLevel(target_)) {
        report_->notes.push_back("the level " + target_ + " did not open");
        return;
    }
    play(options_.minutes * 60000);
    fingers_.liftAll();
    // A last lift may have started something: the book button's slide, a
    // scene change. It runs its course before the way back is sought.
    engine_->run(1500);
    // A run for one level reports on that level, wherever the fingers left
    // the app; roaming ends in the level it was in, or the first one.
    const std::string now = scene();
    report_->finishedLevel = !target_.empty() ? target_ : levelPlayer(now) != nullptr ? now : "beach";
    if (!enterLevel(report_->finishedLevel)) {
        report_->notes.push_back("could not get back to " + report_->finishedLevel + " from " + scene() + strayNote());
        return;
    }
    engine_->run(3000);  // pieces fall and come to rest
    if (scene() != report_->finishedLevel) {
        report_->notes.push_back("left " + report_->finishedLevel + " for " + scene() + " with every finger up");
        return;
    }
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
    if (!finish.completed && options_.shot) {
        options_.shot("monkey-stranded");
    }
    report_->notes.push_back("the player placed " + std::to_string(finish.steps) + " steps in " +
                             std::to_string(static_cast<int>((engine_->now() - began) / 1000)) + " s");
    for (const auto& n : finish.notes) {
        report_->notes.push_back(n);
    }
}

}  // namespace

MonkeyReport runMonkey(App& app, const MonkeyOptions& options)
{
    MonkeyReport report;
    Monkey(app, options, report).run();
    return report;
}

}  // namespace tam::autoplay
