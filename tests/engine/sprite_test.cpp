/*
 * Plays short frame sequences on a six-frame sheet and compares the events raised with an expected
 * list. The shared maker puts a sprite on the stage and logs the phase with the frame the sprite
 * shows at that moment, so both timing and order are checked. Playback moves only while the engine
 * runs, and a test calls play before it runs the engine.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"

namespace tam::engine {
namespace {

// A sheet of six 10 x 10 frames, three to a row.
ImageSheet sheet()
{
    return {std::make_shared<Texture>(30, 20), 10, 10, 6};
}

struct SpriteFixture : ::testing::Test {
    Engine engine{EngineOptions{}};
    std::vector<std::string> events;

    Sprite& make(std::vector<Sequence> sequences)
    {
        auto& s = engine.stage().add<Sprite>(sheet(), std::move(sequences), 10.0F, 10.0F);
        s.onSprite = [this, &s](const SpriteEvent& e) {
            static constexpr const char* names[] = {"began", "next", "bounce", "loop", "ended"};
            // The phase's value is the index into names, so the two orders must agree. A new phase
            // needs its name at the same position.
            events.push_back(std::string(names[static_cast<int>(e.phase)]) + ":" + std::to_string(s.frame()));
        };
        return s;
    }
};

TEST_F(SpriteFixture, ASequenceRunsItsFramesAndLoopsAsAsked)
{
    auto& s = make({{.name = "walk", .start = 2, .count = 3, .time = 300, .loopCount = 2}});
    s.play();
    engine.run(1000);
    // Three frames in 300 ms are 100 ms each, so two loops fit well within the 1000 ms run. The
    // sequence starts at sheet frame 2, yet its first frame is logged as 1.
    EXPECT_EQ(events,
              (std::vector<std::string>{"began:1", "next:2", "next:3", "loop:1", "next:2", "next:3", "ended:3"}));
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SpriteFixture, BounceRunsForthAndBack)
{
    auto& s = make({{.name = "trunk",
                     .start = 1,
                     .count = 3,
                     .time = 300,
                     .loopCount = 1,
                     .loopDirection = LoopDirection::bounce}});
    s.play();
    engine.run(1000);
    EXPECT_EQ(events, (std::vector<std::string>{"began:1", "next:2", "next:3", "bounce:2", "next:1", "ended:1"}));
}

TEST_F(SpriteFixture, FramesCountWithinTheSequenceAndPauseHolds)
{
    auto& s = make({{.name = "a", .start = 1, .count = 2}, {.name = "b", .frames = {6, 4, 5}, .time = 300}});
    s.setSequence("b");
    EXPECT_EQ(s.numFrames(), 3);
    s.setFrame(2);  // sheet frame 4: second row, first column
    EXPECT_EQ(s.frame(), 2);
    s.play();
    engine.run(100);
    s.pause();
    const int held = s.frame();
    engine.run(1000);
    EXPECT_EQ(s.frame(), held);
    s.setSequence("none");  // unknown: ignored
    EXPECT_EQ(s.sequence(), "b");
    s.setFrame(99);  // clamped to the sequence
    EXPECT_EQ(s.frame(), 3);
}

TEST_F(SpriteFixture, AnEventHandlerMayRemoveItsSprite)
{
    auto& s = make({{.name = "x", .start = 1, .count = 2, .time = 100}});
    Handle<Sprite> h = s.handleAs<Sprite>();
    // The handler holds a handle and not a reference, since the sprite goes while its own handler
    // runs. A later next event would meet an empty handle.
    s.onSprite = [h](const SpriteEvent& e) {
        if (e.phase == SpritePhase::next) {
            h->removeSelf();
        }
    };
    s.play();
    engine.run(500);
    EXPECT_FALSE(h);
}

}  // namespace
}  // namespace tam::engine
