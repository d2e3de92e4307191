// The mixer on its own, without an output: known samples in, the mix read
// back frame by frame. At 1000 frames a second a glide takes 5 frames.
#include "platform/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace tam::platform {
namespace {

constexpr int rate = 1000;
constexpr int ramp = 5;
constexpr float unit = 1.0F / 32768;

Pcm constant(int channels, std::int64_t frames, std::int16_t left, std::int16_t right = 0)
{
    Pcm p{.channels = channels};
    for (std::int64_t i = 0; i < frames; ++i) {
        p.samples.push_back(left);
        if (channels == 2) {
            p.samples.push_back(right);
        }
    }
    return p;
}

// Each frame's value is its own number: where a voice reads shows in what it plays.
Pcm counting(std::int64_t frames)
{
    Pcm p{.channels = 1};
    for (std::int64_t i = 0; i < frames; ++i) {
        p.samples.push_back(static_cast<std::int16_t>(i));
    }
    return p;
}

struct Frame {
    float left = 0;
    float right = 0;
};

std::vector<Frame> mix(Mixer& m, std::size_t frames)
{
    std::vector<float> out(frames * 2, 99.0F);  // whatever was there before is overwritten
    m.mix(out);
    std::vector<Frame> f(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        f[i] = {out[i * 2], out[i * 2 + 1]};
    }
    return f;
}

// The largest step between neighbouring frames, in either channel.
float largestStep(const std::vector<Frame>& f)
{
    float step = 0;
    for (std::size_t i = 1; i < f.size(); ++i) {
        step = std::max({step, std::abs(f[i].left - f[i - 1].left), std::abs(f[i].right - f[i - 1].right)});
    }
    return step;
}

// The frame that a counting voice at this gain plays, as read back from the left channel.
double frameHeard(const Frame& f, float gain)
{
    return f.left / (gain * Mixer::monoGain * unit);
}

TEST(Mixer, GainsAndVoicesSumAndClip)
{
    struct Case {
        const char* what;
        std::vector<Pcm> voices;
        std::vector<float> gains;
        float master;
        Frame expected;
    };
    const float mono = Mixer::monoGain;
    const std::vector<Case> cases{
        {"mono, centred", {constant(1, 100, 16384)}, {1}, 1, {0.5F * mono, 0.5F * mono}},
        {"stereo keeps its sides", {constant(2, 100, 8192, -16384)}, {1}, 1, {0.25F, -0.5F}},
        {"voice and master gains", {constant(2, 100, 16384, 16384)}, {0.5F}, 0.5F, {0.125F, 0.125F}},
        {"two voices summed",
         {constant(2, 100, 8192, 0), constant(1, 100, 16384)},
         {1, 0.5F},
         1,
         {0.25F + 0.25F * mono, 0.25F * mono}},
        {"clipped, not wrapped",
         {constant(2, 100, 32767, -32768), constant(2, 100, 32767, -32768)},
         {1, 1},
         1,
         {1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer m(rate, 4);
        m.setMasterGain(c.master);
        for (std::size_t i = 0; i < c.voices.size(); ++i) {
            m.play(static_cast<int>(i), c.voices[i], 0, 1, c.gains[i]);
        }
        const auto out = mix(m, 50);
        for (std::size_t i = ramp; i < out.size(); ++i) {
            ASSERT_NEAR(out[i].left, c.expected.left, 1e-5) << i;
            ASSERT_NEAR(out[i].right, c.expected.right, 1e-5) << i;
        }
        for (const Frame& f : out) {
            ASSERT_LE(std::abs(f.left), 1.0F);
            ASSERT_LE(std::abs(f.right), 1.0F);
        }
    }
}

// A start rises, a gain change glides and a stop or a pause fades: no step
// larger than a glide's share of the level, where the samples have none.
TEST(Mixer, NothingJumps)
{
    static const Pcm level = constant(1, 1000, 32000);
    const float full = 32000 * unit * Mixer::monoGain;
    const float most = full / ramp + 1e-6F;
    struct Case {
        const char* what;
        void (*change)(Mixer&);
    };
    const std::vector<Case> cases{
        {"gain change", [](Mixer& m) { m.setGain(0, 0.1F); }},
        {"master change", [](Mixer& m) { m.setMasterGain(0); }},
        {"stop", [](Mixer& m) { m.stop(0); }},
        {"pause", [](Mixer& m) { m.pause(0); }},
        {"suspend", [](Mixer& m) { m.suspend(); }},
        {"seek", [](Mixer& m) { m.seek(0, 10); }},
        {"a new start on the same voice", [](Mixer& m) { m.play(0, level, 500, 1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer m(rate, 2);
        m.play(0, level, 0, 1, 1);
        auto out = mix(m, 20);
        EXPECT_FLOAT_EQ(out.front().left, full / ramp);  // rising from silence
        EXPECT_FLOAT_EQ(out.back().left, full);
        c.change(m);
        const auto after = mix(m, 20);
        out.insert(out.end(), after.begin(), after.end());
        EXPECT_LE(largestStep(out), most);
    }
    // Cut again while the first cut still fades: both fade under each other,
    // the two glides' shares at once.
    Mixer m(rate, 2);
    m.play(0, level, 0, 1, 1);
    auto out = mix(m, 20);
    m.seek(0, 0);
    auto more = mix(m, 2);
    out.insert(out.end(), more.begin(), more.end());
    m.stop(0);
    more = mix(m, 20);
    out.insert(out.end(), more.begin(), more.end());
    EXPECT_LE(largestStep(out), 2 * most);
    EXPECT_FLOAT_EQ(out.back().left, 0);
    EXPECT_TRUE(m.silent());
}

TEST(Mixer, SoundsPlayTheirPassesFromWhereTheyStart)
{
    const Pcm count = counting(100);
    Mixer m(rate, 3);
    m.play(0, count, 40, 1, 1);  // once, from frame 40
    m.play(1, count, 0, 3, 1);   // three passes
    m.play(2, count, 0, 0, 1);   // for ever
    mix(m, 70);
    EXPECT_FALSE(m.active(0));
    EXPECT_EQ(m.position(1), 70);
    const auto third = mix(m, 200);
    EXPECT_TRUE(m.active(1));
    EXPECT_EQ(m.position(1), 70);                        // in its third pass
    EXPECT_NEAR(frameHeard(third[30], 1) / 2, 0, 0.01);  // voices 1 and 2 at frame 0 of a pass together
    mix(m, 40);
    EXPECT_FALSE(m.active(1));
    mix(m, 1000);
    EXPECT_TRUE(m.playing(2));
    EXPECT_EQ(m.position(2), 10);
}

TEST(Mixer, SeekPauseAndSuspendHoldThePlace)
{
    const Pcm count = counting(1000);
    Mixer m(rate, 1);
    m.play(0, count, 0, 1, 1);
    mix(m, 100);
    m.seek(0, 500);
    EXPECT_EQ(m.position(0), 500);
    auto out = mix(m, 10);
    EXPECT_NEAR(frameHeard(out[ramp + 2], 1), 507, 1);  // the first frame was 500 - plus what the cut left
    m.pause(0);
    EXPECT_FALSE(m.playing(0));
    mix(m, 100);
    EXPECT_EQ(m.position(0), 510);
    m.seek(0, 700);  // while paused: heard only at the resume
    out = mix(m, 10);
    EXPECT_FLOAT_EQ(out.back().left, 0);
    m.resume(0);
    out = mix(m, 10);
    EXPECT_NEAR(frameHeard(out.back(), 1), 709, 1);

    m.suspend();
    EXPECT_FALSE(m.playing(0));
    mix(m, 100);
    EXPECT_TRUE(m.silent());
    EXPECT_EQ(m.position(0), 710);
    m.play(0, count, 900, 1, 1);  // started while away: waits too
    mix(m, 50);
    EXPECT_EQ(m.position(0), 900);
    m.resume();
    mix(m, 50);
    EXPECT_EQ(m.position(0), 950);
}

// A stream of chunks of 30 frames, fed as a device feeds it: the samples
// run on across the chunks' edges, the place is the file's, and a seek drops
// what was queued.
TEST(Mixer, StreamsPlayAcrossTheirChunks)
{
    constexpr std::int64_t chunkFrames = 30;
    Mixer m(rate, 2);
    std::int64_t fed = 0;
    const auto feed = [&](int chunks) {
        for (int i = 0; i < chunks; ++i) {
            Mixer::Chunk* c = m.nextChunk(0);
            if (c == nullptr) {
                return i;
            }
            EXPECT_EQ(c->samples.size(), static_cast<std::size_t>(chunkFrames));
            for (std::int64_t f = 0; f < chunkFrames; ++f) {
                c->samples[f] = static_cast<std::int16_t>(fed + f);
            }
            c->start = fed;
            c->frames = chunkFrames;
            fed += chunkFrames;
            m.pushChunk(0);
        }
        return chunks;
    };
    m.playStream(0, 1, 0, chunkFrames, 1);
    EXPECT_EQ(feed(10), Mixer::streamChunks);  // the queue holds four
    auto out = mix(m, 100);
    for (std::size_t i = ramp; i < out.size(); ++i) {
        ASSERT_NEAR(frameHeard(out[i], 1), static_cast<double>(i), 0.01) << i;
    }
    EXPECT_EQ(m.position(0), 100);
    EXPECT_EQ(feed(10), 3);  // three played through, room for three
    out = mix(m, 50);
    EXPECT_NEAR(frameHeard(out.back(), 1), 149, 0.01);

    m.seek(0, 1000);
    EXPECT_EQ(m.position(0), 1000);
    EXPECT_NE(m.nextChunk(0), nullptr);
    fed = 1000;
    feed(1);
    m.endStream(0);
    out = mix(m, 40);
    EXPECT_NEAR(frameHeard(out[ramp + 10], 1), 1015, 0.01);
    EXPECT_FALSE(m.active(0));  // its last chunk played: it ends
    EXPECT_EQ(m.position(0), 1030);
}

TEST(Mixer, AStarvedStreamWaitsAndRisesAgain)
{
    Mixer m(rate, 1);
    m.playStream(0, 2, 0, 20, 1);
    mix(m, 20);
    EXPECT_TRUE(m.playing(0));  // nothing yet to play, but not ended
    Mixer::Chunk* c = m.nextChunk(0);
    ASSERT_NE(c, nullptr);
    std::fill(c->samples.begin(), c->samples.end(), std::int16_t{16384});
    c->frames = 20;
    m.pushChunk(0);
    const auto out = mix(m, 20);
    EXPECT_FLOAT_EQ(out.front().left, 0.5F / ramp);
    EXPECT_FLOAT_EQ(out.back().right, 0.5F);
}

}  // namespace
}  // namespace tam::platform
