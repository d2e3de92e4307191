// The monkey under the sanitizers: a few seeds of random fingers on each
// level with a player and one roaming the whole app, after which the level's
// player must finish; and the two checks it ends with, shown to catch what
// they are for.

#include "autoplay/monkey.hpp"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/driver.hpp"
#include "levels/frame/level_scene.hpp"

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
    const char* level;
    std::uint64_t seed;
    double minutes;
};

class MonkeyRun : public ::testing::TestWithParam<MonkeyCase> {};

TEST_P(MonkeyRun, LeavesNothingOutOfReachOrHeldAndTheLevelFinishes)
{
    const MonkeyCase c = GetParam();
    const auto docs = freshDocs(std::string(c.level) + std::to_string(c.seed));
    {
        engine::Engine engine(
            {.assets = TAM_ASSET_DIR, .screen = {.windowWidth = 1280, .windowHeight = 768}, .seed = c.seed});
        App app(engine, {.documents = docs, .temporary = docs / "tmp"});
        const auto report = autoplay::runMonkey(app, {.level = c.level, .seed = c.seed, .minutes = c.minutes});
        EXPECT_TRUE(report.ok()) << report.summary() << "repeat: autoplay monkey --level " << c.level << " --seed "
                                 << c.seed << " --minutes " << c.minutes;
        EXPECT_GT(report.gestures, 100);
        EXPECT_GT(report.backKeys + report.suspensions + report.focusLosses, 3);
    }
    std::filesystem::remove_all(docs);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun,
                         ::testing::Values(MonkeyCase{"beach", 11, 2}, MonkeyCase{"beach", 12, 2},
                                           MonkeyCase{"beach", 13, 2}, MonkeyCase{"jungle", 21, 2},
                                           MonkeyCase{"jungle", 22, 2}, MonkeyCase{"all", 14, 2}));

// A stand-in fault for each check: a piece pushed off the screen, a piece
// left holding a finger that has lifted, a joint left on a piece.
enum class Fault { none, offScreen, focusLeft, fingerLeft };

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

}  // namespace tam::levels::test
