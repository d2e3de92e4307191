// Entering and leaving a level and its book many times, by touches alone
// (picker, level, book, back, back, yes), must leave the display tree, the
// bodies, tweens, timers, textures and loaded sounds where the first visit
// left them. TAM_LEAK_ROUNDS sets the rounds (the default suits the sanitizers).

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/driver.hpp"
#include "autoplay/level_player.hpp"
#include "navigation/menus/nav_exit.hpp"
#include "navigation/menus/nav_home.hpp"
#include "navigation/menus/nav_levels.hpp"

namespace tam::levels::test {

namespace {

struct Counts {
    std::size_t objects = 0;
    std::size_t bodies = 0;
    std::size_t tweens = 0;
    std::size_t timers = 0;
    std::size_t textures = 0;
    std::size_t sounds = 0;
    // The picker's wiggle is either waiting on its timer or running its
    // tween, so the two are compared together.
    bool operator==(const Counts& o) const
    {
        return objects == o.objects && bodies == o.bodies && tweens + timers == o.tweens + o.timers &&
               textures == o.textures && sounds == o.sounds;
    }
};

std::ostream& operator<<(std::ostream& os, const Counts& c)
{
    return os << "objects " << c.objects << ", bodies " << c.bodies << ", tweens " << c.tweens << ", timers "
              << c.timers << ", textures " << c.textures << ", sounds " << c.sounds;
}

Counts count(engine::Engine& engine)
{
    Counts c;
    engine::forEachInTree(engine.stage(), [&](engine::Object&) { ++c.objects; });
    c.bodies = engine.physics().bodyCount();
    c.tweens = engine.tweens().size();
    c.timers = engine.timers().size();
    c.textures = engine.images().liveCount();
    c.sounds = engine.audio().loadedFiles();
    return c;
}

int rounds()
{
    const char* env = std::getenv("TAM_LEAK_ROUNDS");  // NOLINT(concurrency-mt-unsafe): read once, before threads
    return env != nullptr ? std::max(1, std::atoi(env)) : 10;  // NOLINT(cert-err34-c)
}

class Visits {
public:
    Visits(App& app, std::string level) : d_(app), level_(std::move(level)) {}

    bool toPicker()
    {
        d_.app().start();
        if (!d_.waitForScene("navHome", 20000)) {
            return false;
        }
        auto* home = d_.scene<navigation::NavHome>("navHome");
        d_.waitFor([&] { return home->enabled(); }, 8000);
        d_.tap(home->helpArrow());
        return settleInPicker();
    }
    bool intoLevel()
    {
        auto* picker = d_.scene<navigation::NavLevels>("navLevels");
        return picker != nullptr && d_.tap(picker->icon(*navigation::sceneIndexOf(level_))) &&
               d_.waitForScene(level_, 6000);
    }
    // The book by its button, back to the level, back to the dialog, yes.
    bool bookAndOut()
    {
        auto* button = d_.app().navigation().bookButton();
        const bool shown = d_.waitFor([&] { return button->group().alpha >= 1 && button->group().isVisible; }, 20000);
        d_.wait(300);
        if (!shown || !d_.tap(&button->group()) || !d_.waitForScene(level_ + "Book", 6000)) {
            return false;
        }
        d_.wait(3000);
        d_.backKey();
        if (!d_.waitForScene(level_, 6000)) {
            return false;
        }
        d_.wait(1000);
        d_.backKey();
        if (!d_.waitForScene("navExitLevel", 4000)) {
            return false;
        }
        auto* dialog = d_.scene<navigation::NavExit>("navExitLevel");
        d_.wait(1500);  // the sun slides in
        return d_.tap(dialog->sun()) && settleInPicker();
    }
    autoplay::Driver& driver() { return d_; }

private:
    bool settleInPicker()
    {
        if (!d_.waitForScene("navLevels", 6000)) {
            return false;
        }
        auto* picker = d_.scene<navigation::NavLevels>("navLevels");
        d_.waitFor([&] { return picker->tapsEnabled() && picker->flyInDone(); }, 12000);
        d_.wait(500);
        return true;
    }
    autoplay::Driver d_;
    std::string level_;
};

}  // namespace

class LeakCheck : public ::testing::TestWithParam<std::string_view> {};

TEST_P(LeakCheck, FiftyVisitsLeaveWhatTheFirstLeft)
{
    const std::string level(GetParam());
    const auto docs = std::filesystem::temp_directory_path() / ("tam-leak-" + std::to_string(::getpid()) + level);
    std::filesystem::create_directories(docs);
    {
        engine::Engine engine({.assets = TAM_ASSET_DIR, .screen = {.windowWidth = 1024, .windowHeight = 768}});
        App app(engine, {.documents = docs, .temporary = docs / "tmp"});
        Visits v(app, level);
        ASSERT_TRUE(v.toPicker());
        // The first visit plays the level to its end, so the book button shows.
        ASSERT_TRUE(v.intoLevel());
        const auto played = autoplay::levelPlayer(level)->finish(app, {});
        ASSERT_TRUE(played.completed);
        ASSERT_TRUE(v.bookAndOut());
        const Counts first = count(engine);
        const int n = rounds();
        for (int round = 2; round <= n; ++round) {
            ASSERT_TRUE(v.intoLevel()) << "round " << round;
            ASSERT_TRUE(v.bookAndOut()) << "round " << round;
            EXPECT_EQ(count(engine), first) << "after visit " << round;
        }
        std::cout << level << " after " << n << " visits: " << count(engine) << '\n';
    }
    std::filesystem::remove_all(docs);
}

INSTANTIATE_TEST_SUITE_P(Levels, LeakCheck, ::testing::ValuesIn(autoplay::playableLevels()),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                             return std::string(info.param);
                         });

}  // namespace tam::levels::test
