// The monkey under the sanitizers: a seed or two of random fingers on every
// level with a player and one roaming the whole app, after which the level's
// player must finish; and the checks it ends with, shown to catch what they
// are for. Odd seeds find the level finished on an earlier day, so the book
// is open to them from the start; a keen seed finishes the level itself.

#include "autoplay/monkey.hpp"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/driver.hpp"
#include "autoplay/level_player.hpp"
#include "levels/frame/book_scene.hpp"
#include "levels/frame/level_scene.hpp"
#include "navigation/book_button.hpp"
#include "navigation/scene_table.hpp"
#include "navigation/store.hpp"
#include "screen_size.hpp"

namespace tam::levels::test {

namespace {

std::filesystem::path freshDocs(const std::string& tag)
{
    auto docs = std::filesystem::temp_directory_path() / ("tam-monkey-" + std::to_string(::getpid()) + "-" + tag);
    std::filesystem::remove_all(docs);
    std::filesystem::create_directories(docs);
    return docs;
}

}  // namespace

struct MonkeyCase {
    std::string level;
    std::uint64_t seed;
    double minutes;
    int completions;  // at least, during the fingers' minutes
};

void PrintTo(const MonkeyCase& c, std::ostream* os)
{
    *os << c.level << " seed " << c.seed << ", " << c.minutes << " minutes";
}

// Seeds picked for what they reach, and one for every other level that has a
// player, so a level gets its seed under the sanitizers once it can be played.
// Its seed is odd or even by its place in the picker, so some find their level
// finished before and some do not.
std::vector<MonkeyCase> monkeyCases()
{
    std::vector<MonkeyCase> out{
        {"beach", 5, 2, 0},       {"beach", 12, 2, 0},      {"beach", 6, 3, 1},    {"jungle", 21, 2, 0},
        {"jungle", 24, 2, 0},     {"grocery", 20, 2, 0},    {"grocery", 23, 2, 0}, {"train", 31, 2, 0},
        {"snowman", 7, 2, 0},     {"snowman", 8, 2, 0},     {"ocean", 5, 2, 0},    {"ocean", 6, 2, 1},
        {"theme_park", 33, 2, 0}, {"theme_park", 36, 2, 0}, {"river", 31, 2, 0},   {"playground", 31, 2, 0},
        {"playground", 32, 2, 0}, {"yard", 41, 2, 0},       {"yard", 44, 2, 0},    {"city", 51, 2, 0},
        {"city", 52, 2, 0},       {"all", 17, 2, 0}};
    for (const std::string_view level : autoplay::playableLevels()) {
        if (std::none_of(out.begin(), out.end(), [&](const MonkeyCase& c) { return c.level == level; })) {
            const auto seed = static_cast<std::uint64_t>(50 + *navigation::sceneIndexOf(level));
            out.push_back({.level = std::string(level), .seed = seed, .minutes = 2, .completions = 0});
        }
    }
    return out;
}

class MonkeyRun : public ::testing::TestWithParam<MonkeyCase> {};

TEST_P(MonkeyRun, LeavesNothingOutOfReachOrHeldAndTheLevelFinishes)
{
    const MonkeyCase c = GetParam();
    const auto docs = freshDocs(c.level + std::to_string(c.seed));
    {
        engine::Engine engine(
            {.assets = TAM_ASSET_DIR, .screen = {.windowWidth = 1280, .windowHeight = 768}, .seed = c.seed});
        App app(engine, {.documents = docs, .temporary = docs / "tmp"});
        const auto report = autoplay::runMonkey(app, {.level = c.level, .seed = c.seed, .minutes = c.minutes});
        EXPECT_TRUE(report.ok()) << report.summary() << "repeat: autoplay monkey --level " << c.level << " --seed "
                                 << c.seed << " --minutes " << c.minutes;
        EXPECT_GT(report.gestures, 100);
        EXPECT_GT(report.backKeys + report.suspensions + report.focusLosses, 3);
        EXPECT_EQ(report.completedBefore, c.seed % 2 == 1);
        if (report.completedBefore) {
            // The book was reached, turned and judged at rest.
            EXPECT_GT(report.bookTrips, 0) << report.summary();
            EXPECT_GT(report.book.turns, 0) << report.summary();
            EXPECT_GT(report.bookChecks, 0) << report.summary();
        }
        if (report.completions > 0) {
            EXPECT_GT(report.bookTrips, 0) << report.summary();  // the new book button was found
        }
        EXPECT_GE(report.completions, c.completions) << report.summary();
    }
    std::filesystem::remove_all(docs);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun, ::testing::ValuesIn(monkeyCases()),
                         [](const ::testing::TestParamInfo<MonkeyCase>& info) {
                             return info.param.level + "_seed" + std::to_string(info.param.seed);
                         });

// A run for one level whose fingers open another level just as their
// minutes end (the picture taken every 30 s of them is that moment): the
// report is on the level asked about, which its player then finishes.
TEST(MonkeyOnOneLevel, ReportsOnItWhenTheMinutesEndInAnother)
{
    const auto docs = freshDocs("elsewhere");
    {
        engine::Engine engine(
            {.assets = TAM_ASSET_DIR, .screen = {.windowWidth = 1280, .windowHeight = 768}, .seed = 2});
        App app(engine, {.documents = docs, .temporary = docs / "tmp"});
        int shots = 0;
        autoplay::MonkeyOptions options{.level = "ocean", .seed = 2, .minutes = 0.5};
        options.shot = [&](const std::string& name) {
            if (name != "monkey-stranded" && ++shots == 2) {
                app.navigation().onChooseLevel(*navigation::sceneIndexOf("beach"));
            }
        };
        const auto report = autoplay::runMonkey(app, options);
        ASSERT_EQ(shots, 2) << report.summary();
        EXPECT_EQ(report.finishedLevel, "ocean") << report.summary();
        EXPECT_TRUE(report.finished) << report.summary();
        EXPECT_NE(std::find(report.scenesSeen.begin(), report.scenesSeen.end(), "beach"), report.scenesSeen.end());
    }
    std::filesystem::remove_all(docs);
}

// A stand-in fault for each check: a piece pushed off the screen, a piece
// left holding a finger that has lifted, a joint left on a piece.
enum class Fault { none, offScreen, focusLeft, fingerLeft };

void PrintTo(Fault f, std::ostream* os)
{
    switch (f) {
    case Fault::none:
        *os << "none";
        break;
    case Fault::offScreen:
        *os << "offScreen";
        break;
    case Fault::focusLeft:
        *os << "focusLeft";
        break;
    case Fault::fingerLeft:
        *os << "fingerLeft";
        break;
    }
}

class MonkeyChecks : public ::testing::TestWithParam<Fault> {};

TEST_P(MonkeyChecks, SeeTheFaultTheyAreFor)
{
    const auto docs = freshDocs("checks");
    {
        engine::Engine engine({.assets = TAM_ASSET_DIR, .screen = {.windowWidth = 1024, .windowHeight = 768}});
        App app(engine, {.documents = docs, .temporary = docs / "tmp"});
        app.start();
        autoplay::Driver(app).waitForScene("navHome", 20000);  // the splash builds the screen's walls
        app.navigation().onChooseLevel(1);
        engine.run(9000);  // the first piece is revealed and comes to rest
        auto* beach = dynamic_cast<LevelScene*>(engine.scenes().get("beach"));
        ASSERT_NE(beach, nullptr);
        engine::Object* piece = nullptr;
        engine::forEachInTree(beach->view(), [&](engine::Object& obj) {
            const auto* f = app.common().objects().find(&obj);
            if (piece == nullptr && f != nullptr && f->myDropName == beach->orderTable().front() && obj.isVisible) {
                piece = &obj;
            }
        });
        ASSERT_NE(piece, nullptr);
        auto& fields = app.common().objects().of(*piece);
        switch (GetParam()) {
        case Fault::none:
            break;
        case Fault::offScreen:
            if (auto* body = piece->body()) {
                body->setActive(false);
            }
            piece->x = app.common().metrics.rightEdge + 400;
            break;
        case Fault::focusLeft:
            fields.isFocus = true;
            break;
        case Fault::fingerLeft:
            fields.touchId = 7;
            break;
        }
        engine.step();
        const auto out = autoplay::piecesOutOfReach(app);
        const auto held = autoplay::piecesHeldByNone(app);
        EXPECT_EQ(out.size(), GetParam() == Fault::offScreen ? 1U : 0U) << (out.empty() ? "" : out.front());
        EXPECT_EQ(held.size(), GetParam() == Fault::focusLeft || GetParam() == Fault::fingerLeft ? 1U : 0U);
        fields.isFocus = false;
        fields.touchId.reset();
    }
    std::filesystem::remove_all(docs);
}

INSTANTIATE_TEST_SUITE_P(Faults, MonkeyChecks,
                         ::testing::Values(Fault::none, Fault::offScreen, Fault::focusLeft, Fault::fingerLeft));

// A book's ring at rest, and a stand-in for each fault the monkey looks for:
// stopped short of its stop, a page taken out of the row, a finger's hold
// never let go, the row's ends not the ones the ring will move. On a 4:3
// screen and on a phone's, where pages stand wider apart than the content.
enum class RingFault { none, offStop, pageOutOfRow, heldForEver, wrongEnds };

void PrintTo(RingFault f, std::ostream* os)
{
    switch (f) {
    case RingFault::none:
        *os << "none";
        break;
    case RingFault::offStop:
        *os << "offStop";
        break;
    case RingFault::pageOutOfRow:
        *os << "pageOutOfRow";
        break;
    case RingFault::heldForEver:
        *os << "heldForEver";
        break;
    case RingFault::wrongEnds:
        *os << "wrongEnds";
        break;
    }
}

class BookChecks : public ::testing::TestWithParam<std::tuple<RingFault, Screen>> {};

TEST_P(BookChecks, SeeTheFaultTheyAreFor)
{
    const auto docs = freshDocs("book");
    {
        navigation::Store store(docs);
        store.load();
        store.markCompleted(1);  // an earlier day's completion: the book button is there
        const auto [fault, screen] = GetParam();
        engine::Engine engine({.assets = TAM_ASSET_DIR, .screen = {.windowWidth = screen.w, .windowHeight = screen.h}});
        App app(engine, {.documents = docs, .temporary = docs / "tmp"});
        autoplay::Driver d(app);
        app.start();
        d.waitForScene("navHome", 20000);
        app.navigation().onChooseLevel(1);
        ASSERT_TRUE(d.waitForScene("beach", 8000));
        engine.run(1500);  // the book button slides in
        d.tap(&app.navigation().bookButton()->group());
        ASSERT_TRUE(d.waitForScene("beachBook", 4000));
        auto* book = d.scene<BookScene>("beachBook");
        ASSERT_TRUE(d.waitFor([&] { return autoplay::bookAtRest(app, *book); }, 6000));
        auto& ring = *book->ring();
        switch (fault) {
        case RingFault::none:
            break;
        case RingFault::offStop:
            ring.group->x += 40;
            break;
        case RingFault::pageOutOfRow:
            ring.holders[2].group->x += 3 * app.common().metrics.fullW;
            break;
        case RingFault::heldForEver:
            ring.isFocus = true;
            break;
        case RingFault::wrongEnds:
            std::swap(ring.lPage, ring.rPage);
            break;
        }
        const auto faults = autoplay::bookFaults(*book);
        EXPECT_EQ(faults.empty(), fault == RingFault::none) << (faults.empty() ? "" : faults.front());
        ring.isFocus = false;
    }
    std::filesystem::remove_all(docs);
}

INSTANTIATE_TEST_SUITE_P(Faults, BookChecks,
                         ::testing::Combine(::testing::Values(RingFault::none, RingFault::offStop,
                                                              RingFault::pageOutOfRow, RingFault::heldForEver,
                                                              RingFault::wrongEnds),
                                            ::testing::Values(Screen{1024, 768}, Screen{1600, 720})));

}  // namespace tam::levels::test
