// The video helper and the player on the real opening video, drawn
// offscreen, at the pace of real time.
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/engine.hpp"
#include "platform/offscreen.hpp"
#include "platform/pictures.hpp"
#include "platform/video_decoder.hpp"
#include "platform/video_process.hpp"

namespace tam::platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Both paths come from macros that the build has to define: the helper program to start, and the
// folder that holds the app's pictures and videos.
const fs::path helper = TAM_VIDEOPLAY;
const fs::path splash = fs::path(TAM_ASSET_DIR) / "misc/navSplash/splash.mp4";

// This process's children, zombies included.
std::vector<pid_t> children()
{
    // Walks /proc, where each process has a folder named by its pid, and keeps those whose parent
    // is this process. A child that has ended but was not waited for still has its folder, so a
    // forgotten wait shows up here too.
    std::vector<pid_t> out;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        // A process may end between the listing and this read. The line then stays empty, no
        // bracket is found and the entry is skipped.
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The second field is the program's name in brackets and may itself hold spaces or
        // brackets, so fields are counted from the last one. In "42 (a) b) S 7" the scan starts
        // after "b)" and reads state S and parent 7.
        const auto close = line.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == getpid()) {
            out.push_back(std::stoi(name));
        }
    }
    return out;
}

bool decodingLibrariesLoaded()
{
    // Looks through the files mapped into this process alone; what the helper loads appears in its
    // own maps.
    std::ifstream maps("/proc/self/maps");
    const std::string all((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return all.find("libavcodec") != std::string::npos || all.find("libavformat") != std::string::npos;
}

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// What the callbacks of a play reported, in order of arrival. Both times are on the engine's
// clock, not the wall clock, and stay -1 until their event comes.
struct Events {
    std::vector<std::string> log;
    double readyAt = -1;
    double endedAt = -1;
};

// An engine drawing offscreen, with videos by the real helper.
struct VideoRig {
    // The order of the members matters: the decoder takes its renderer from the platform, and the
    // engine takes services from the platform and the decoder's address. Destruction runs the
    // other way, so the engine goes before what it points to. Without a screen the decoder gets a
    // null renderer.
    explicit VideoRig(bool screen = true, fs::path helperPath = helper)
        : decoder(screen ? platform.window().sdlRenderer() : nullptr, std::move(helperPath))
    {
    }
    OffscreenPlatform platform{800, 480, TAM_ASSET_DIR};
    HelperVideoDecoder decoder;
    engine::Engine engine{platform.engineOptions(), withVideo(platform.services(), decoder)};
    Events ev;
    Clock::time_point started = Clock::now();
    int frames = 0;
    double inEngineMs = 0;  // wall-clock time spent inside the engine's steps

    // Changes its own copy of the services, which then holds a bare pointer to the decoder; the
    // decoder must outlive the engine built from them.
    static engine::Services withVideo(engine::Services s, engine::VideoDecoder& d)
    {
        s.video = &d;
        return s;
    }
    // The splash's placing: full visible height at the screen's centre.
    engine::Video play(const std::string& path)
    {
        // 480 / 1080 is about 0.444, which makes the 1920 wide picture about 853 wide: some 27
        // pixels fall outside the 800 wide screen on each side.
        const float s = 480.0F / 1080;
        // The callbacks hold this rig's address, so it must stay where it is for as long as the
        // play can call them.
        return engine.video().play(path,
                                   {.x = 400,
                                    .y = 240,
                                    .width = 1920,
                                    .height = 1080,
                                    .xScale = s,
                                    .yScale = s,
                                    .onReady = [this] { ev.log.emplace_back("ready"), ev.readyAt = engine.now(); },
                                    .onEnded = [this] { ev.log.emplace_back("ended"), ev.endedAt = engine.now(); },
                                    .onError = [this](const std::string& why) { ev.log.push_back("error:" + why); }});
    }
    // One engine frame, then a wait until its time has come.
    void step()
    {
        const auto before = Clock::now();
        engine.step();
        inEngineMs += msSince(before);
        ++frames;
        // The deadline is reckoned from the start, not from the last frame, so neither rounding
        // nor a slow step adds up: frame 1 is due at 33333 microseconds, frame 3 at 100000. After
        // a late frame the next waits are shorter or fall away.
        std::this_thread::sleep_until(started + std::chrono::microseconds(frames * 1000000LL / 30));
    }
    Frame draw() { return platform.drawFrame(engine); }
};

int difference(const Frame& a, const Frame& b)
{
    // Adds up the channel differences of every eighth pixel in both directions, 6000 samples for
    // 800 by 480. The limit of 20000 used below is thus a little over 3 per sample. Both frames
    // must have the same size.
    int total = 0;
    for (int y = 0; y < a.height; y += 8) {
        for (int x = 0; x < a.width; x += 8) {
            const Rgb p = a.at(x, y);
            const Rgb q = b.at(x, y);
            total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    }
    return total;
}

bool allBlack(const Frame& f)
{
    // A channel sum of up to 30 still counts as black. A frame without pixels also passes as
    // black, so callers check for emptiness first.
    for (const Rgb& p : f.pixels) {
        if (p.r + p.g + p.b > 30) {
            return false;
        }
    }
    return true;
}

TEST(VideoPlayback, OpeningVideoShowsItsFramesAndEndsAfterThreeSeconds)
{
    ASSERT_TRUE(fs::exists(splash)) << splash;
    VideoRig rig;
    const auto asked = Clock::now();
    engine::Video v = rig.play("misc/navSplash/splash.mp4");
    EXPECT_LT(msSince(asked), 50) << "play() must not wait on the helper";
    EXPECT_EQ(rig.engine.video().size(), 1U);
    double readyRealMs = -1;
    Frame early;
    Frame middle;
    Frame late;
    // Two events end the loop, or 200 frames, about 6.7 seconds. After an error only one event is
    // logged, so the loop runs to its limit and the comparison of the log then shows the message.
    while (rig.ev.log.size() < 2 && rig.frames < 200) {
        rig.step();
        if (readyRealMs < 0 && rig.ev.readyAt >= 0) {
            readyRealMs = msSince(asked);
        }
        const double t = v.position();
        // Takes one picture at the first step past each of three moments, at most one per step.
        if (early.pixels.empty() && t >= 300) {
            early = rig.draw();
        } else if (middle.pixels.empty() && t >= 1500) {
            middle = rig.draw();
            const fs::path shot = fs::temp_directory_path() / "tavo-video-middle.png";
            EXPECT_TRUE(rig.platform.renderer().saveScreenshot(shot)) << SDL_GetError();
        } else if (late.pixels.empty() && t >= 2800) {
            late = rig.draw();
        }
    }
    ASSERT_EQ(rig.ev.log, (std::vector<std::string>{"ready", "ended"}));
    EXPECT_LT(readyRealMs, 1000) << "the first picture comes quickly";
    // Events arrive in whole engine frames, so the measured length may be off by one frame; the
    // tiny extra is for floating-point rounding.
    EXPECT_NEAR(rig.ev.endedAt - rig.ev.readyAt, 3000, engine::Clock::frameMs + 1e-6);
    ASSERT_FALSE(early.pixels.empty() || middle.pixels.empty() || late.pixels.empty());
    EXPECT_FALSE(allBlack(middle)) << "the picture is drawn";
    EXPECT_GT(difference(early, late), 20000) << "the picture moves";
    EXPECT_GT(difference(early, middle), 20000);
    EXPECT_FALSE(decodingLibrariesLoaded()) << "decoding stays in the helper";
    v.stop();
    EXPECT_TRUE(children().empty());
}

TEST(VideoPlayback, MissingBrokenAndUnstartableGiveTheErrorEventFast)
{
    testing::TempDir dir;
    std::ofstream(dir.path() / "garbage.mp4", std::ios::binary) << std::string(20000, '\x3c');
    struct Case {
        std::string name;
        fs::path file;
        fs::path helperPath;
        std::string says;
    };
    // The last case names a good video but a helper that does not exist, so the start itself is
    // what fails. Only a part of each message is looked for, since the log puts "error:" before
    // it.
    const std::vector<Case> cases{
        {"missing file", dir.path() / "none.mp4", helper, "No such file"},
        {"garbage", dir.path() / "garbage.mp4", helper, "Invalid data"},
        {"no helper", splash, dir.path() / "videoplay", "cannot start"},
    };
    for (const Case& c : cases) {
        VideoRig rig(true, c.helperPath);
        const auto asked = Clock::now();
        engine::Video v = rig.play(c.file.string());  // an absolute path stays as it is under the asset folder
        // Measured apart because inEngineMs counts the steps alone. The sleep that paces the
        // frames is in neither figure.
        const double inPlayMs = msSince(asked);
        while (rig.ev.log.empty() && rig.frames < 60) {
            rig.step();
        }
        ASSERT_EQ(rig.ev.log.size(), 1U) << c.name;
        EXPECT_NE(rig.ev.log[0].find(c.says), std::string::npos) << c.name << ": " << rig.ev.log[0];
        // The helper may start slowly on a busy machine, but the frames never
        // wait for it: a play or a step that waited on the helper's failure
        // would hold the frame for as long as the helper took.
        EXPECT_LT(inPlayMs + rig.inEngineMs, 500) << c.name;
        EXPECT_TRUE(children().empty()) << c.name << ": the helper is reaped";
        // Runs on for longer than the video lasts, so a late ready, ended or second error would
        // show in the log.
        rig.engine.run(4000);
        EXPECT_EQ(rig.ev.log.size(), 1U) << c.name;
    }
}

TEST(VideoPlayback, StoppingOrDroppingTheEngineMidPlayEndsTheHelper)
{
    VideoRig rig;
    engine::Video v = rig.play("misc/navSplash/splash.mp4");
    while (v.position() < 500 && rig.frames < 120) {
        rig.step();
    }
    // Exactly one child proves that the helper is still at work, so that stop() has something to
    // end. The check after it does not wait: the child must be reaped by the time stop() returns.
    ASSERT_EQ(children().size(), 1U);
    v.stop();
    EXPECT_TRUE(children().empty());
    EXPECT_EQ(rig.engine.video().size(), 0U);

    // The engine goes first, with the play still running; the handle after.
    engine::Video outlives;
    {
        VideoRig second;
        outlives = second.play("misc/navSplash/splash.mp4");
        for (int i = 0; i < 10; ++i) {
            second.step();
        }
        EXPECT_EQ(children().size(), 1U);
    }
    EXPECT_TRUE(children().empty());
    EXPECT_FALSE(outlives.exists());
}

TEST(VideoPlayback, WithoutAScreenAVideoRunsItsRealLength)
{
    VideoRig rig(false);
    engine::Video v = rig.play("misc/navSplash/splash.mp4");
    while (rig.ev.log.empty() && rig.frames < 60) {
        rig.step();
    }
    ASSERT_EQ(rig.ev.log, std::vector<std::string>{"ready"});
    EXPECT_TRUE(children().empty()) << "the helper only measured the file";
    const double start = rig.engine.now();
    // The two runs bracket the end: nothing new may have come after 2950 ms, and the end must be
    // there after 3000.
    rig.engine.run(2950);
    EXPECT_EQ(rig.ev.log.size(), 1U);
    rig.engine.run(50);
    EXPECT_EQ(rig.ev.log, (std::vector<std::string>{"ready", "ended"}));
    EXPECT_NEAR(rig.ev.endedAt - start, 3000, 1e-6);
}

// --- the helper's process on its own ----------------------------------------

// Frame i of a 30 fps video, in whole microseconds.
std::int64_t framePts(int i)
{
    // Rounded, not cut off: frame 2 is at 66667, not 66666.
    return std::llround(i * 1e6 / 30);
}

// Generous: a busy machine decodes slowly, and a wait that ends early fails the test.
void waitFor(const std::function<bool()>& done, double ms = 15000)
{
    // Returns in the same way when the time runs out, so each caller has to check afterwards what
    // it waited for.
    const auto t = Clock::now();
    while (!done() && msSince(t) < ms) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(VideoHelper, HeaderFittingAndProbing)
{
    struct Case {
        std::string name;
        VideoProcessOptions options;
        int width, height;
        bool frames;
    };
    // The tighter side decides the fit: 800 / 1280 is 0.625 and 600 / 720 is 0.833, so 0.625
    // applies and gives 800 by 450.
    const std::vector<Case> cases{
        {"as it is", {.helper = helper, .file = splash}, 1280, 720, true},
        {"fitted down", {.helper = helper, .file = splash, .fitWidth = 800, .fitHeight = 600}, 800, 450, true},
        {"never up", {.helper = helper, .file = splash, .fitWidth = 4000, .fitHeight = 4000}, 1280, 720, true},
        {"probe", {.helper = helper, .file = splash, .probe = true}, 1280, 720, false},
    };
    for (const Case& c : cases) {
        VideoProcess p(c.options);
        // A probe queues no frames, so its finish has to end the wait as well.
        waitFor([&] { return p.queued() > 0 || p.state() == VideoProcess::State::finished; });
        const auto h = p.header();
        ASSERT_TRUE(h.has_value()) << c.name << ": " << p.error();
        EXPECT_EQ(h->width, c.width) << c.name;
        EXPECT_EQ(h->height, c.height) << c.name;
        EXPECT_EQ(h->durationUs, 3000000) << c.name;
        EXPECT_EQ(h->rateNum * 1.0 / h->rateDen, 30.0) << c.name;
        EXPECT_EQ(p.queued() > 0, c.frames) << c.name;
    }
}

TEST(VideoHelper, ReadsAFewFramesAheadAndGivesTheNewestDue)
{
    VideoProcess p({.helper = helper, .file = splash, .framesAhead = 3});
    waitFor([&] { return p.queued() == 3; });
    // Time for six more frames, in which a reader that ignored the limit of 3 would overfill the
    // queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(p.queued(), 3U) << "the helper waits for the app";
    EXPECT_EQ(p.lastPtsUs(), framePts(2));
    VideoFrame f;
    // Frame 0 has time 0, so at -1 nothing is due yet.
    EXPECT_FALSE(p.takeDue(-1, f));
    ASSERT_TRUE(p.takeDue(40000, f));  // frames 0 and 1 are due: 1 is taken, 0 dropped
    EXPECT_EQ(f.ptsUs, framePts(1));
    EXPECT_EQ(f.rgba.size(), 1280U * 720 * 4);
    EXPECT_EQ(f.rgba.data()[3], 255) << "opaque";
    // The reader refills the queue as soon as there is room, so what is
    // newest at each take depends on how far it got: at least the next frame.
    ASSERT_TRUE(p.takeDue(10000000, f));
    EXPECT_GE(f.ptsUs, framePts(2));
    const auto taken = f.ptsUs;
    // The full queue now holds three frames newer than the one taken, so the newest is at least
    // 100000 microseconds later.
    waitFor([&] { return p.queued() == 3; });
    ASSERT_TRUE(p.takeDue(10000000, f));
    EXPECT_GE(f.ptsUs, taken + (framePts(3) - framePts(0))) << "the next three came after room was made";
}

TEST(VideoHelper, EndingMidStreamReapsTheChild)
{
    // Once while the helper waits for room, once while it still decodes.
    for (const int wait : {300, 0}) {
        pid_t pid = 0;
        {
            VideoProcess p({.helper = helper, .file = splash});
            pid = p.pid();
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        }
        // Cleared so that an ECHILD left by the destructor's own calls cannot pass for the result.
        // waitpid would give 0 for a child still running and its pid for one not yet reaped.
        errno = 0;
        EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD) << "already reaped";
        EXPECT_TRUE(children().empty());
    }
}

TEST(VideoHelper, ARunToTheEndLeavesNoChild)
{
    // Small frames, so all of them fit in the queue.
    VideoProcess p({.helper = helper, .file = splash, .fitWidth = 64, .fitHeight = 64, .framesAhead = 100});
    // Nobody takes frames here, so the end is reached only because the queue has room for 100 and
    // the video has 90, three seconds at 30 a second. The process object still lives at the last
    // check: the child is reaped at the end of the stream, not by the destructor.
    waitFor([&] { return p.state() == VideoProcess::State::finished; }, 10000);
    EXPECT_EQ(p.state(), VideoProcess::State::finished);
    EXPECT_EQ(p.queued(), 90U);
    EXPECT_EQ(p.lastPtsUs(), framePts(89));
    EXPECT_TRUE(children().empty());
}

}  // namespace
}  // namespace tam::platform
