// The audio device decoding sounds on its worker: what the engine sees at
// load, voices on sounds not yet decoded, unloading and broken files. A gate
// holds each decode until the test lets it through, so no check rests on
// how the threads happen to run.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "decode_gate.hpp"
#include "engine/engine.hpp"
#include "platform/sdl_audio.hpp"
#include "wav_file.hpp"

namespace tam::platform {
namespace {

namespace fs = std::filesystem;
using test::writeWav;

const fs::path fixtures = fs::path(TAM_SOURCE_DIR) / "tests" / "fixtures";

class SoundAheadTest : public ::testing::Test {
protected:
    SoundAheadTest() : dir_(fs::temp_directory_path() / ("tam-ahead-" + std::to_string(::getpid())))
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::create_directories(dir_);
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}) {
            fs::copy_file(fixtures / "tone-cbr.mp3", dir_ / name);
        }
        writeWav(dir_ / "short.wav", 17640);  // 400 ms
        writeWav(dir_ / "bad.wav", 17640, {.format = 0x11});
        writeWav(dir_ / "worse.wav", 17640, {.format = 0x11});
    }
    ~SoundAheadTest() override { fs::remove_all(dir_); }
    SoundAheadTest(const SoundAheadTest&) = delete;
    SoundAheadTest& operator=(const SoundAheadTest&) = delete;
    SoundAheadTest(SoundAheadTest&&) = delete;
    SoundAheadTest& operator=(SoundAheadTest&&) = delete;

    // A device whose every decode waits at the gate.
    std::unique_ptr<SdlAudioDevice> gatedDevice()
    {
        return SdlAudioDevice::open({.threads = 1, .decode = [this](const fs::path& file) {
                                         gate_.pass(file.filename().string());
                                         return decodeWhole(file);
                                     }});
    }
    engine::DeviceSound load(SdlAudioDevice& d, const char* name)
    {
        return d.load(dir_ / name, engine::SoundKind::sound);
    }
    // Feeds the device once a frame until the condition holds.
    template <class Pred>
    static bool updateUntil(SdlAudioDevice& d, Pred done)
    {
        for (int i = 0; i < 300 && !done(); ++i) {
            d.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    fs::path dir_;
    DecodeGate gate_;
};

TEST_F(SoundAheadTest, AVoiceOnASoundStillDecodingPlaysAtOnceForItsWholeLength)
{
    auto device = gatedDevice();
    ASSERT_TRUE(device);
    const auto a = load(*device, "a.mp3");
    const auto wav = load(*device, "short.wav");
    ASSERT_TRUE(gate_.awaitBegun("a.mp3"));
    // The lengths come from the headers, before any decode, and are the
    // lengths that decoding gives.
    EXPECT_DOUBLE_EQ(a.durationMs, 1000.0 * static_cast<double>(decodeWhole(dir_ / "a.mp3")->frames()) / 44100);
    EXPECT_DOUBLE_EQ(wav.durationMs, 400);
    EXPECT_FALSE(device->soundReady(a.id));
    EXPECT_FALSE(device->soundReady(wav.id));

    // Queued behind the one under way: decoded here, on the spot.
    gate_.open("short.wav");
    device->startVoice(0, {.sound = wav.id, .fromMs = 100});
    EXPECT_TRUE(gate_.begunHere("short.wav"));
    EXPECT_TRUE(device->voicePlaying(0));
    EXPECT_GE(device->voicePositionMs(0), 100);

    // Under way on the worker: waited for.
    gate_.open("a.mp3");
    device->startVoice(1, {.sound = a.id, .plays = 2});
    EXPECT_FALSE(gate_.begunHere("a.mp3"));
    EXPECT_TRUE(device->voicePlaying(1));
    EXPECT_TRUE(device->soundReady(a.id));
    device->update();  // nothing left to hand over twice
    EXPECT_TRUE(device->takeUnreadable().empty());
}

TEST_F(SoundAheadTest, UnloadingWhileDecodingLeavesTheRestDecoding)
{
    auto device = gatedDevice();
    ASSERT_TRUE(device);
    const auto a = load(*device, "a.mp3");
    const auto b = load(*device, "b.mp3");
    const auto c = load(*device, "c.mp3");
    ASSERT_TRUE(gate_.awaitBegun("a.mp3"));
    device->unload(b.id);  // queued
    device->unload(a.id);  // under way
    gate_.open("a.mp3");
    gate_.open("c.mp3");
    EXPECT_TRUE(updateUntil(*device, [&] { return device->soundReady(c.id); }));
    EXPECT_FALSE(gate_.begun("b.mp3"));
    EXPECT_FALSE(device->soundReady(a.id));
    device->startVoice(0, {.sound = a.id});  // gone: nothing plays
    EXPECT_FALSE(device->voicePlaying(0));

    const auto d = load(*device, "d.mp3");  // finished, not yet handed over
    gate_.open("d.mp3");
    device->unload(d.id);
    device->update();
    EXPECT_FALSE(device->soundReady(d.id));
    EXPECT_TRUE(device->takeUnreadable().empty());
}

TEST_F(SoundAheadTest, AFileThatMeasuresButDoesNotDecodeIsSilentAndReportedOnce)
{
    auto device = gatedDevice();
    ASSERT_TRUE(device);
    engine::Engine engine({.assets = dir_}, {.audio = device.get()});
    engine::Audio& audio = engine.audio();
    const engine::SoundRef worse = audio.load("worse.wav");
    const engine::SoundRef bad = audio.load("bad.wav");
    ASSERT_TRUE(bad);
    EXPECT_DOUBLE_EQ(audio.duration(bad), 400);  // it measures
    const auto& problems = engine.assetLog().problems();
    gate_.open("worse.wav");
    for (int i = 0; i < 300 && problems.empty(); ++i) {
        engine.step();  // fails on the worker, is found by a frame
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    gate_.open("bad.wav");
    const engine::Channel played = audio.play(bad);  // fails as the voice starts
    EXPECT_FALSE(device->voicePlaying(played.number - 1));
    audio.play(worse);
    engine.run(200);
    EXPECT_EQ(problems, (std::vector<std::string>{"unreadable sound: " + (dir_ / "worse.wav").string(),
                                                  "unreadable sound: " + (dir_ / "bad.wav").string()}));
    EXPECT_TRUE(audio.isActive(played));  // silently, for its measured length
    engine.run(300);
    EXPECT_FALSE(audio.isActive(played));
}

TEST_F(SoundAheadTest, ManyLoadsThenASuspendAndResume)
{
    auto device = SdlAudioDevice::open();
    ASSERT_TRUE(device);
    std::vector<int> ids;
    for (int i = 0; i < 12; ++i) {
        const auto s = load(*device, i % 2 == 0 ? "a.mp3" : "short.wav");
        ASSERT_NE(s.id, 0);
        ids.push_back(s.id);
    }
    for (int v = 0; v < 3; ++v) {
        device->startVoice(v, {.sound = ids[v], .plays = 0});
    }
    device->suspend();
    for (int v = 0; v < 3; ++v) {
        EXPECT_FALSE(device->voicePlaying(v));
    }
    EXPECT_TRUE(updateUntil(
        *device, [&] { return std::all_of(ids.begin(), ids.end(), [&](int id) { return device->soundReady(id); }); }));
    device->resume();
    for (int v = 0; v < 3; ++v) {
        EXPECT_TRUE(device->voicePlaying(v)) << v;
    }
    for (int v = 3; v < 12; ++v) {
        device->startVoice(v, {.sound = ids[v]});
        EXPECT_TRUE(device->voicePlaying(v)) << v;
    }
    for (const int id : ids) {
        device->unload(id);
    }
    EXPECT_FALSE(device->voicePlaying(0));
}

}  // namespace
}  // namespace tam::platform
