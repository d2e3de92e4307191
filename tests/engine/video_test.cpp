/*
 * Covers video playback from two sides: real and hand-built MP4 files whose length is read from
 * their boxes, and scripted streams that open, fail and end as a test says. The scripted decoder
 * gives its current script to each stream it opens and gathers what they do in one log. Stepping
 * the engine updates the streams, and the player's callbacks become strings in one ordered list
 * that a test compares. A play lasts no longer than its Video handle, so tests keep the handle
 * even where they do not read it.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"

namespace tam::engine {
namespace {

namespace fs = std::filesystem;

// --- a decoder whose streams do what the test says -------------------------

struct Script {
    int framesToOpen = 1;  // updates before ready
    double durationMs = 1000;
    bool fails = false;
    int pixelWidth = 1280;
    int pixelHeight = 720;
};

// Shared by the streams of one decoder: open counts them together, and closed says that at least
// one was closed.
struct StreamLog {
    std::vector<double> updates;
    int open = 0;  // streams alive
    bool closed = false;
};

class ScriptedStream final : public VideoStream {
public:
    // The log is kept by address, so the decoder that owns it has to outlive its streams.
    ScriptedStream(Script s, StreamLog& log) : script_(s), log_(&log), texture_(s.pixelWidth, s.pixelHeight)
    {
        ++log_->open;
    }
    // A copy would lower the open count when destroyed without ever having raised it.
    ScriptedStream(const ScriptedStream&) = delete;
    ScriptedStream& operator=(const ScriptedStream&) = delete;
    ScriptedStream(ScriptedStream&&) = delete;
    ScriptedStream& operator=(ScriptedStream&&) = delete;
    ~ScriptedStream() override { --log_->open; }
    State update(double playMs) override
    {
        log_->updates.push_back(playMs);
        // Compares before counting down: 1 is ready at the first update, while 5 is opening four
        // times and ready at the fifth.
        if (script_.framesToOpen-- > 1) {
            return State::opening;
        }
        return script_.fails ? State::failed : State::ready;
    }
    [[nodiscard]] double durationMs() const override { return script_.durationMs; }
    // Points into the stream, so the picture can be shown for as long as the stream lives, also
    // after close().
    [[nodiscard]] const Texture* picture() const override { return script_.fails ? nullptr : &texture_; }
    [[nodiscard]] std::string error() const override { return "broken"; }
    // Leaves the open count alone, which lets a test tell a closed stream from a destroyed one.
    void close() override { log_->closed = true; }

private:
    Script script_;
    StreamLog* log_;
    Texture texture_;
};

class ScriptedDecoder final : public VideoDecoder {
public:
    // Copied into a stream when it is opened, so a change affects later plays and not those under
    // way.
    Script next;
    StreamLog log;
    Vec2 lastFit;
    std::unique_ptr<VideoStream> open(const fs::path& /*file*/, Vec2 fitPixels) override
    {
        lastFit = fitPixels;
        return std::make_unique<ScriptedStream>(next, log);
    }
};

struct QuadLog final : Renderer {
    struct Drawn {
        const Texture* texture;
        Quad quad;
    };
    std::vector<Drawn> quads;
    Bounds screen{0, 0, 1280, 720};
    void drawQuad(const Texture* texture, Blend /*blend*/, const Quad& quad) override
    {
        quads.push_back({texture, quad});
    }
    [[nodiscard]] Bounds viewport() const override { return screen; }
};

struct Events {
    std::vector<std::string> log;
    // The handlers capture this, so the Events object has to outlive the play.
    VideoParams params(float w = 1920, float h = 1080)
    {
        return {.x = 400,
                .y = 240,
                .width = w,
                .height = h,
                .onReady = [this] { log.emplace_back("ready"); },
                .onEnded = [this] { log.emplace_back("ended"); },
                .onError = [this](const std::string& why) { log.push_back("error:" + why); }};
    }
};

ScreenMetrics window(int w, int h)
{
    return {.contentWidth = 800, .contentHeight = 480, .windowWidth = w, .windowHeight = h};
}

// --- the headless player measures the real file ----------------------------

const fs::path splash = fs::path(TAM_ASSET_DIR) / "misc/navSplash/splash.mp4";

TEST(Mp4Duration, OpeningVideoLastsThreeSeconds)
{
    ASSERT_TRUE(fs::exists(splash)) << splash;
    const auto ms = measureMp4File(splash);
    ASSERT_TRUE(ms.has_value());
    EXPECT_DOUBLE_EQ(*ms, 3000);
}

// Writes the low 32 bits, highest byte first. Higher bits are cut off, so a 64-bit value needs two
// calls.
std::string be32(std::uint64_t v)
{
    return {static_cast<char>(v >> 24U), static_cast<char>(v >> 16U), static_cast<char>(v >> 8U), static_cast<char>(v)};
}
// The size includes its own four bytes and the four of the type: a body of 8 gives 16.
std::string box(const std::string& type, const std::string& body)
{
    return be32(8 + body.size()) + type + body;
}
// Version 0 has 32-bit fields: version and flags, two dates, units per second, then the length in
// those units. 1800 at 600 a second is 3000 ms.
std::string mvhd0(std::uint32_t scale, std::uint32_t dur)
{
    return box("mvhd", std::string(4, '\0') + be32(0) + be32(0) + be32(scale) + be32(dur) + std::string(80, '\0'));
}
// Version 1 widens the dates and the length to 64 bits, which moves the scale from offset 12 to
// 20.
std::string mvhd1(std::uint32_t scale, std::uint64_t dur)
{
    // The explicit length 4 keeps the zero bytes; without it the string would end after its first
    // character.
    return box("mvhd", std::string("\x01\0\0\0", 4) + std::string(16, '\0') + be32(scale) + be32(dur >> 32U) +
                           be32(dur & 0xFFFFFFFFU) + std::string(80, '\0'));
}

TEST(Mp4Duration, BoxesAreWalkedAndBadFilesRefused)
{
    const std::string ftyp = box("ftyp", "isom0000");
    const std::string free = box("free", std::string(100, 'x'));
    // A 64-bit sized box in front: size field 1, then the real size.
    const std::string wide = be32(1) + "mdat" + be32(0) + be32(16 + 40) + std::string(40, 'm');
    struct Case {
        std::string name;
        std::string bytes;
        double want;  // < 0: refused
    };
    // In the version 1 row the low 32 bits of the length are 0, so a reader that drops the upper
    // half gets 0 and not 4294967296. The box claiming 9999 bytes sits in a file of 116 and holds
    // a good mvhd, so its size alone must refuse it. The short mvhd stops at byte 12, just where
    // the scale would begin.
    const std::vector<Case> cases{
        {"version 0", ftyp + box("moov", free + mvhd0(600, 1800)), 3000},
        {"version 1, 64-bit duration", ftyp + box("moov", mvhd1(1000, 0x100000000ULL)), 4294967296.0},
        {"moov after a wide mdat", ftyp + wide + box("moov", mvhd0(1000, 2500)), 2500},
        {"no moov", ftyp + free, -1},
        {"moov without mvhd", ftyp + box("moov", free), -1},
        {"zero timescale", ftyp + box("moov", mvhd0(0, 10)), -1},
        {"box larger than the file", be32(9999) + "moov" + mvhd0(600, 1800), -1},
        {"mvhd cut short", ftyp + box("moov", box("mvhd", std::string(12, '\0'))), -1},
        {"garbage", std::string("\x7f\x45\x4c\x46 not a video at all"), -1},
        {"empty", "", -1},
    };
    const fs::path file = fs::temp_directory_path() / "tam-mp4-boxes-test.mp4";
    for (const Case& c : cases) {
        // The unnamed stream closes at the end of this statement, so the bytes are written before
        // they are measured. Opening it also empties the file of the case before.
        std::ofstream(file, std::ios::binary) << c.bytes;
        const auto ms = measureMp4File(file);
        if (c.want < 0) {
            EXPECT_FALSE(ms.has_value()) << c.name;
        } else {
            EXPECT_EQ(ms.value_or(-1), c.want) << c.name;
        }
    }
    fs::remove(file);
}

TEST(HeadlessVideo, PlaysItsRealLengthOnTheEngineClock)
{
    Engine engine({.assets = TAM_ASSET_DIR});
    Events ev;
    Video v = engine.video().play("misc/navSplash/splash.mp4", ev.params());
    EXPECT_TRUE(ev.log.empty()) << "no event inside play()";
    engine.step();
    ASSERT_EQ(ev.log, std::vector<std::string>{"ready"});
    // Taken at the ready event, so the time spent opening is not part of the 3000 ms.
    const double start = engine.now();
    // The limit on the clock ends the loop if the second event never comes.
    while (ev.log.size() < 2 && engine.now() < 10000) {
        engine.step();
    }
    EXPECT_EQ(ev.log, (std::vector<std::string>{"ready", "ended"}));
    EXPECT_NEAR(engine.now() - start, 3000, 1e-6);
    EXPECT_TRUE(v.ended());
    EXPECT_TRUE(engine.assetLog().problems().empty());
}

TEST(HeadlessVideo, MissingAndBrokenFilesGiveTheErrorEventInTheNextFrame)
{
    const fs::path dir = fs::temp_directory_path() / "tam-video-engine-test";
    fs::create_directories(dir);
    std::ofstream(dir / "garbage.mp4", std::ios::binary) << std::string(5000, '\x5a');
    for (const std::string file : {"none.mp4", "garbage.mp4"}) {
        // A new engine for each file, so its list of problems starts empty and one entry is the
        // exact count.
        Engine engine({.assets = dir});
        Events ev;
        Video v = engine.video().play(file, ev.params());
        EXPECT_TRUE(ev.log.empty());
        engine.step();
        ASSERT_EQ(ev.log.size(), 1U) << file;
        EXPECT_TRUE(ev.log[0].starts_with("error:")) << ev.log[0];
        EXPECT_EQ(engine.assetLog().problems().size(), 1U);
        engine.run(5000);
        EXPECT_EQ(ev.log.size(), 1U) << "an error is the last event";
    }
    fs::remove_all(dir);
}

// --- the player's rules, on scripted streams -------------------------------

struct PlayerFixture : ::testing::Test {
    // Declared before the engine, which is given its address, so it is destroyed after it.
    ScriptedDecoder decoder;
    Engine engine{{.screen = window(1280, 720)}, {.video = &decoder}};
    Events ev;
};

TEST_F(PlayerFixture, TimeStartsWhenReadyAndStandsStillWhilePausedOrSuspended)
{
    decoder.next = {.framesToOpen = 5, .durationMs = 1000};
    Video v = engine.video().play("a.mp4", ev.params());
    engine.run(5 * Clock::frameMs);  // four frames opening, then ready
    EXPECT_EQ(ev.log, std::vector<std::string>{"ready"});
    EXPECT_EQ(v.position(), 0);
    engine.run(500);
    EXPECT_NEAR(v.position(), 500, 1e-6);
    v.pause();
    engine.run(2000);
    EXPECT_FALSE(v.isPlaying());
    EXPECT_NEAR(v.position(), 500, 1e-6);
    v.resume();
    engine.suspend();
    // The video stands at 500 of 1000 ms. If these 5000 counted, it would end within the next 400,
    // where the log must still hold only "ready".
    EXPECT_EQ(engine.advance(5000), 1);
    engine.resume();
    engine.run(400);
    EXPECT_EQ(ev.log, std::vector<std::string>{"ready"});
    engine.run(100);
    EXPECT_EQ(ev.log, (std::vector<std::string>{"ready", "ended"}));
    EXPECT_TRUE(decoder.log.closed) << "the decoder is freed at the end";
    EXPECT_EQ(decoder.log.open, 1) << "the last picture stays until stopped";
    v.stop();
    EXPECT_EQ(decoder.log.open, 0);
}

TEST_F(PlayerFixture, StoppingEndsAPlayAtOnceWithoutEvents)
{
    Video a = engine.video().play("a.mp4", ev.params());
    engine.step();
    {
        Video b = engine.video().play("b.mp4", ev.params());
        EXPECT_EQ(decoder.log.open, 2);
    }
    // Leaving the scope was enough to end b's play. It never saw a step, so the one "ready" at the
    // end is a's.
    EXPECT_EQ(decoder.log.open, 1);
    Video moved = std::move(a);
    EXPECT_FALSE(a.exists());  // NOLINT(bugprone-use-after-move): a moved-from handle is empty
    moved = Video{};
    EXPECT_EQ(decoder.log.open, 0);
    EXPECT_EQ(engine.video().size(), 0U);
    // Three times the scripted length, so a play left behind would report its end here.
    engine.run(3000);
    EXPECT_EQ(ev.log, std::vector<std::string>{"ready"});
}

TEST_F(PlayerFixture, HandlersMayStopTheirOwnPlayAndOthers)
{
    // As the splash does: on an error or the end, the video is removed at once.
    decoder.next = {.durationMs = 100};
    Video first;
    Video second;
    VideoParams p = ev.params();
    // The first stop() ends the play whose handler is running, and the handler then goes on to use
    // its captures. Both plays are due to end in the same frame, but the second must stay silent,
    // which leaves a single "ended".
    p.onEnded = [&] {
        first.stop();
        second.stop();
        ev.log.emplace_back("ended");
    };
    first = engine.video().play("a.mp4", p);
    second = engine.video().play("b.mp4", ev.params());
    decoder.next = {.fails = true};
    // The handler can use third because no event comes inside play(), so the handle has been
    // assigned by then.
    Video third = engine.video().play("c.mp4", {.onError = [&](const std::string&) { third.stop(); }});
    engine.run(1000);
    EXPECT_EQ(ev.log, (std::vector<std::string>{"ready", "ready", "ended"}));
    EXPECT_EQ(decoder.log.open, 0);
    EXPECT_EQ(engine.video().size(), 0U);
}

TEST_F(PlayerFixture, DrawnFittedInItsBoxAboveTheWholeTree)
{
    // Full-height on 16:9 and 4:3: 1920 x 1080 scaled by the visible height / 1080.
    struct Case {
        int w = 0;
        int h = 0;
        float visibleH = 0;
        Bounds want;  // pixels
    };
    // At 1024 x 768 a unit is 1.28 pixels and 600 units are visible in height. The box is 1920 *
    // 600 / 1080 = 1066.67 units wide, or 1365.33 pixels, so centred on 512 it reaches past both
    // sides of the window.
    for (const Case& c : {Case{1280, 720, 480, {0, 0, 1280, 720}},
                          Case{1024, 768, 600, {512 - 1365.333F / 2, 0, 512 + 1365.333F / 2, 768}}}) {
        ScriptedDecoder dec;
        Engine e({.screen = window(c.w, c.h)}, {.video = &dec});
        e.stage().add<Rect>(800.0F, 480.0F).setPosition(400, 240);
        const float s = c.visibleH / 1080;
        VideoParams p = ev.params();
        p.xScale = s;
        p.yScale = s;
        Video v = e.video().play("a.mp4", p);
        e.step();
        QuadLog out;
        e.draw(out);
        ASSERT_EQ(out.quads.size(), 2U);
        EXPECT_EQ(out.quads[0].texture, nullptr) << "the tree first";
        ASSERT_NE(out.quads[1].texture, nullptr) << "the video on top";
        const auto& q = out.quads[1].quad.pos;
        EXPECT_NEAR(q[0].x, c.want.xMin, 0.01);
        EXPECT_NEAR(q[0].y, c.want.yMin, 0.01);
        EXPECT_NEAR(q[2].x, c.want.xMax, 0.01);
        EXPECT_NEAR(q[2].y, c.want.yMax, 0.01);
        // The decoder is asked for no more pixels than are shown.
        EXPECT_NEAR(dec.lastFit.x, c.want.width(), 0.01);
    }
}

TEST_F(PlayerFixture, APictureOfAnotherShapeIsLetterboxedInItsBox)
{
    decoder.next = {.pixelWidth = 400, .pixelHeight = 400};
    // The square fits the 800 x 400 box at 400 x 400. Stretched to the box it would be 1200 pixels
    // wide instead of 600.
    Video v = engine.video().play("square.mp4", ev.params(800, 400));
    engine.step();
    QuadLog out;
    engine.draw(out);
    ASSERT_EQ(out.quads.size(), 1U);
    const auto& q = out.quads[0].quad.pos;
    // 400 x 400 content units about (400, 240), at 1.5 pixels a unit, with the
    // content's left edge 26.67 units right of the screen's.
    EXPECT_NEAR(q[2].x - q[0].x, 600, 0.01);
    EXPECT_NEAR(q[2].y - q[0].y, 600, 0.01);
    EXPECT_NEAR((q[0].x + q[2].x) / 2, 640, 0.01);
}

TEST_F(PlayerFixture, TouchesGoThroughTheVideoToTheSceneBelow)
{
    auto& below = engine.stage().add<Rect>(800.0F, 480.0F);
    below.setPosition(400, 240);
    int taps = 0;
    below.onTap = [&](const TapEvent&) { return ++taps > 0; };
    Video v = engine.video().play("a.mp4", ev.params());
    engine.step();
    // The point is the centre of the rectangle and of the video drawn over it.
    engine.touch(TouchPhase::began, 1, {400, 240});
    engine.touch(TouchPhase::ended, 1, {400, 240});
    engine.step();
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace tam::engine
