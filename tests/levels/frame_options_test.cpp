// What the level frame offers a level beyond the beach's and the jungle's
// needs, on a small probe level shown in the beach's place: no idle sounds
// at all, idle sounds that stop for good while the level says so, and frame
// listeners that live for one show.

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app.hpp"
#include "levels/frame/level_scene.hpp"
#include "navigation/menus/nav_exit.hpp"
#include "navigation/scene_table.hpp"

namespace tam::levels::test {

namespace {

struct ProbeOptions {
    LevelValues values;
    std::function<bool()> halted = [] { return false; };
    int* frames = nullptr;  // counted by a listener for each show
};

// One piece on the beach's name and folders, idle-listed, placed from the
// start; it does nothing else.
class ProbeLevel : public LevelScene {
public:
    ProbeLevel(navigation::Navigation& nav, ProbeOptions options)
        : LevelScene(nav, "beach", {"nothing"}, options.values), options_(std::move(options))
    {
    }

private:
    void buildLevel() override
    {
        auto piece = engine().newRect(60, 60);
        piece->setPosition(400, 240);
        view().insert(piece);
        setIdleList({IdleEntry{.obj = piece->shared()}});
    }
    Cover bookCover() override { return {.figure = engine().newRect(40, 40), .placement = {}}; }
    void loadLevelSounds() override {}
    void levelDidShow() override
    {
        if (options_.frames != nullptr) {
            onFrameWhileShown([n = options_.frames](double) { ++*n; });
        }
    }
    navigation::CompletionItems completionItems() override { return {}; }
    [[nodiscard]] bool idleHalted() const override { return options_.halted(); }

    ProbeOptions options_;
};

class FrameOptions : public ::testing::Test {
protected:
    FrameOptions()
        : docs(std::filesystem::temp_directory_path() / ("tam-frame-options-" + std::to_string(::getpid()))),
          engine({.assets = TAM_ASSET_DIR, .seed = 3}),
          app(engine, AppFolders{.documents = docs, .temporary = docs / "tmp"})
    {
        std::filesystem::remove_all(docs);
        std::filesystem::create_directories(docs);
        app.start();
        engine.run(5000);
    }
    ~FrameOptions() override { std::filesystem::remove_all(docs); }
    FrameOptions(const FrameOptions&) = delete;
    FrameOptions& operator=(const FrameOptions&) = delete;
    FrameOptions(FrameOptions&&) = delete;
    FrameOptions& operator=(FrameOptions&&) = delete;

    void open(ProbeOptions options)
    {
        engine.scenes().add("beach",
                            [this, options] { return std::make_unique<ProbeLevel>(app.navigation(), options); });
        app.navigation().onChooseLevel(navigation::scene::firstLevel);
        ASSERT_TRUE(waitFor([&] { return shown(); }, 5000));
        level = dynamic_cast<LevelScene*>(engine.scenes().get("beach"));
        ASSERT_NE(level, nullptr);
    }
    [[nodiscard]] bool shown() { return engine.scenes().current() == "beach" && !engine.scenes().changing(); }
    bool waitFor(const std::function<bool()>& test, double maxMs)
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
    // Away under the exit dialog for a while, and back by its "no".
    void awayAndBack(const std::function<void()>& whileAway = [] {})
    {
        engine.key(engine::Key::back);
        ASSERT_TRUE(waitFor([&] { return engine.scenes().current() == "navExitLevel"; }, 3000));
        whileAway();
        engine.run(1500);
        auto* dialog = dynamic_cast<navigation::NavExit*>(engine.scenes().get("navExitLevel"));
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->cloud(), nullptr);
        const auto b = dialog->cloud()->contentBounds();
        const engine::Vec2 at{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        engine.touch(engine::TouchPhase::began, 1, at);
        engine.step();
        engine.touch(engine::TouchPhase::ended, 1, at);
        ASSERT_TRUE(waitFor([&] { return shown(); }, 4000));
    }

    std::filesystem::path docs;
    engine::Engine engine;
    App app;
    LevelScene* level = nullptr;
};

}  // namespace

TEST_F(FrameOptions, ALevelWithoutIdleSoundsArmsNoTimerAtAnyShow)
{
    open({.values = {.idleSounds = false}});
    for (int show = 0; show < 2; ++show) {
        for (int i = 0; i < 20 * 30; ++i) {
            engine.step();
            ASSERT_FALSE(level->idlePending()) << "show " << show << " frame " << i;
        }
        awayAndBack();
    }
}

TEST_F(FrameOptions, HaltedIdleSoundsStopForGoodUntilTheNextShow)
{
    bool halted = false;
    open({.halted = [&halted] { return halted; }});
    ASSERT_TRUE(level->idlePending());
    // Running: each firing arms the next.
    const double firstDue = level->idleDueAt();
    ASSERT_TRUE(waitFor([&] { return level->idleDueAt() != firstDue; }, 9000));
    EXPECT_TRUE(level->idlePending());
    // Halted: the next firing arms nothing, and nothing comes back by itself.
    halted = true;
    const double due = level->idleDueAt();
    ASSERT_TRUE(waitFor([&] { return !level->idlePending(); }, 9000));
    EXPECT_GE(engine.now(), due);
    halted = false;
    engine.run(20000);
    EXPECT_FALSE(level->idlePending());
    // The next show starts the chain again with its first delay.
    awayAndBack();
    ASSERT_TRUE(level->idlePending());
    EXPECT_NEAR(level->idleDueAt() - engine.now(), 8000, 100);
}

TEST_F(FrameOptions, AListenerForOneShowEndsAtItsHide)
{
    int frames = 0;
    open({.frames = &frames});
    const std::size_t listeners = engine.frameEvent.size();
    engine.run(1000);
    EXPECT_NEAR(frames, 30, 1);
    // Hidden under the dialog it no longer runs; back, there is one again.
    awayAndBack([&] {
        engine.step();
        const int atHide = frames;
        engine.run(1000);
        EXPECT_EQ(frames, atHide);
    });
    EXPECT_EQ(engine.frameEvent.size(), listeners);
    const int back = frames;
    engine.run(1000);
    EXPECT_NEAR(frames - back, 30, 1);
}

}  // namespace tam::levels::test
