#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "platform/sdl_audio.hpp"
#include "platform/sound_decoder.hpp"
#include "wav_file.hpp"

namespace tam::platform {
namespace {

namespace fs = std::filesystem;
using test::writeWav;

const fs::path fixtures = fs::path(TAM_SOURCE_DIR) / "tests" / "fixtures";

double rms(const std::vector<std::int16_t>& samples)
{
    double sum = 0;
    for (const std::int16_t v : samples) {
        sum += static_cast<double>(v) * v;
    }
    return std::sqrt(sum / static_cast<double>(samples.size())) / 32768;
}

double rms(const DecodedSound& s)
{
    return rms(s.samples);
}

class AudioDeviceTest : public ::testing::Test {
protected:
    AudioDeviceTest() : dir_(fs::temp_directory_path() / ("tam-audio-" + std::to_string(::getpid())))
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // mixes in real time with no sound card
        fs::create_directories(dir_);
        fs::copy_file(fixtures / "tone-cbr.mp3", dir_ / "cbr.mp3");
        fs::copy_file(fixtures / "tone-vbr.mp3", dir_ / "vbr.mp3");
        writeWav(dir_ / "stereo.wav", 24000, {.rate = 48000, .channels = 2});
        writeWav(dir_ / "byte.wav", 4410, {.rate = 11025, .bits = 8});
        writeWav(dir_ / "short.wav", 17640);  // 400 ms
    }
    ~AudioDeviceTest() override { fs::remove_all(dir_); }
    AudioDeviceTest(const AudioDeviceTest&) = delete;
    AudioDeviceTest& operator=(const AudioDeviceTest&) = delete;
    AudioDeviceTest(AudioDeviceTest&&) = delete;
    AudioDeviceTest& operator=(AudioDeviceTest&&) = delete;

    // Real time passes while the device is fed once a frame, as the app does.
    static void pump(SdlAudioDevice& d, int ms)
    {
        for (int t = 0; t < ms; t += 33) {
            d.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
        }
    }

    // Feeds the device until the condition holds or maxMs have passed: on a
    // busy machine the mixer may run late, so waits end on what is heard.
    template <class Pred>
    static bool pumpUntil(SdlAudioDevice& d, Pred done, int maxMs = 4000)
    {
        for (int t = 0; t < maxMs; t += 33) {
            if (done()) {
                return true;
            }
            pump(d, 33);
        }
        return done();
    }

    fs::path dir_;
};

TEST_F(AudioDeviceTest, DecodesToTheEncodedNumberOfSamples)
{
    struct Case {
        const char* file;
        int rate;
        int channels;
        std::int64_t frames;
    };
    for (const Case c : {Case{"cbr.mp3", 44100, 1, 44100}, Case{"vbr.mp3", 22050, 2, 33075},
                         Case{"stereo.wav", 48000, 2, 24000}, Case{"byte.wav", 11025, 1, 4410}}) {
        SCOPED_TRACE(c.file);
        const auto s = decodeWhole(dir_ / c.file);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->sampleRate, c.rate);
        EXPECT_EQ(s->channels, c.channels);
        EXPECT_EQ(s->frames(), c.frames);
        EXPECT_GT(rms(*s), 0.01);  // a tone, not silence

        auto d = SoundDecoder::open(dir_ / c.file);
        ASSERT_TRUE(d);
        ASSERT_TRUE(d->seek(c.frames / 3));
        std::vector<std::int16_t> buf(static_cast<std::size_t>(4096) * c.channels);
        std::int64_t rest = 0;
        while (const std::size_t n = d->read(buf)) {
            rest += static_cast<std::int64_t>(n);
        }
        EXPECT_EQ(rest, c.frames - c.frames / 3);
    }
    std::ofstream(dir_ / "junk.mp3") << "no frames in here at all";
    EXPECT_FALSE(decodeWhole(dir_ / "junk.mp3"));
    EXPECT_FALSE(decodeWhole(dir_ / "absent.wav"));
}

// A file at another rate than the output's is resampled once, whole or a
// chunk at a time, to the same length and loudness; one at the output's
// rate is the decode itself.
TEST_F(AudioDeviceTest, FilesAtOtherRatesAreResampledToTheOutputs)
{
    constexpr int output = 44100;
    struct Case {
        const char* file;
        std::int64_t frames;  // at the output's rate
    };
    for (const Case c : {Case{"stereo.wav", 22050}, Case{"byte.wav", 17640}, Case{"cbr.mp3", 44100}}) {
        SCOPED_TRACE(c.file);
        const auto decoded = decodeWhole(dir_ / c.file);
        ASSERT_TRUE(decoded);
        const auto pcm = toOutputRate(*decoded, output);
        ASSERT_TRUE(pcm);
        EXPECT_EQ(pcm->channels, decoded->channels);
        EXPECT_NEAR(static_cast<double>(pcm->frames()), static_cast<double>(c.frames), 2);
        EXPECT_NEAR(rms(pcm->samples), rms(*decoded), 0.05 * rms(*decoded));
        if (decoded->sampleRate == output) {
            EXPECT_EQ(pcm->samples, decoded->samples);
        }

        auto reader = StreamReader::open(dir_ / c.file, output);
        ASSERT_TRUE(reader);
        std::vector<std::int16_t> chunk(static_cast<std::size_t>(1000) * reader->channels());
        const auto readAll = [&] {
            std::int64_t n = 0;
            while (const std::size_t got = reader->read(chunk)) {
                n += static_cast<std::int64_t>(got);
            }
            return n;
        };
        EXPECT_NEAR(static_cast<double>(readAll()), static_cast<double>(c.frames), 2);
        reader->seek(c.frames / 2);
        EXPECT_NEAR(static_cast<double>(readAll()), static_cast<double>(c.frames - c.frames / 2), 2);
    }
}

TEST_F(AudioDeviceTest, PlaysTwoStreamsAtOnceAndSeeks)
{
    auto device = SdlAudioDevice::open();
    ASSERT_TRUE(device);
    const auto a = device->load(dir_ / "vbr.mp3", engine::SoundKind::stream);
    const auto b = device->load(dir_ / "cbr.mp3", engine::SoundKind::stream);
    ASSERT_NE(a.id, 0);
    ASSERT_NE(b.id, 0);
    EXPECT_NEAR(a.durationMs, 1500, 30);
    EXPECT_NEAR(b.durationMs, 1000, 30);
    device->startVoice(0, {.sound = a.id, .plays = 0});
    device->startVoice(1, {.sound = b.id, .fromMs = 200, .plays = 1});
    // Both play at once, each from where it started.
    ASSERT_TRUE(pumpUntil(*device, [&] { return device->voicePositionMs(0) >= 250; }));
    EXPECT_TRUE(device->voicePlaying(0));
    EXPECT_TRUE(device->voicePlaying(1));
    EXPECT_GT(device->voicePositionMs(1), 200 + device->voicePositionMs(0) - 150);

    device->seekVoice(0, 1300);
    pump(*device, 66);
    EXPECT_GE(device->voicePositionMs(0), 1300);
    // Past its end the looping stream goes round; the single play ends.
    EXPECT_TRUE(pumpUntil(*device, [&] { return device->voicePositionMs(0) < 1300; }));
    EXPECT_TRUE(device->voicePlaying(0));
    EXPECT_TRUE(pumpUntil(*device, [&] { return !device->voicePlaying(1); }));

    device->pauseVoice(0);
    const double held = device->voicePositionMs(0);
    pump(*device, 150);
    EXPECT_DOUBLE_EQ(device->voicePositionMs(0), held);
    device->seekVoice(0, 100);  // a seek while paused waits for the resume
    pump(*device, 100);
    EXPECT_FALSE(device->voicePlaying(0));
    device->resumeVoice(0);
    pump(*device, 100);
    EXPECT_TRUE(device->voicePlaying(0));
    const double resumed = device->voicePositionMs(0);
    EXPECT_GE(resumed, 100);
    EXPECT_LT(resumed, 1300);
}

TEST_F(AudioDeviceTest, SoundsPlayTheirPassesFromMemory)
{
    auto device = SdlAudioDevice::open();
    ASSERT_TRUE(device);
    const auto s = device->load(dir_ / "short.wav", engine::SoundKind::sound);
    ASSERT_NE(s.id, 0);
    EXPECT_DOUBLE_EQ(s.durationMs, 400);
    device->startVoice(2, {.sound = s.id, .plays = 1});
    device->startVoice(3, {.sound = s.id, .plays = 3});
    device->startVoice(4, {.sound = s.id, .plays = 0});
    EXPECT_TRUE(pumpUntil(*device, [&] { return !device->voicePlaying(2); }));
    EXPECT_TRUE(device->voicePlaying(3));  // into its second pass
    device->seekVoice(3, 350);
    EXPECT_NEAR(device->voicePositionMs(3), 350, 1);
    EXPECT_TRUE(pumpUntil(*device, [&] { return !device->voicePlaying(3); }));
    EXPECT_TRUE(device->voicePlaying(4));
    device->unload(s.id);  // takes its voices with it
    EXPECT_FALSE(device->voicePlaying(4));
}

// With no card the device keeps to real time by its own clock, so a sound
// lasts its length, and the output rests while nothing sounds.
TEST_F(AudioDeviceTest, KeepsRealTimeAndRestsWhileSilent)
{
    auto device = SdlAudioDevice::open();
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->outputRunning());
    const auto s = device->load(dir_ / "short.wav", engine::SoundKind::sound);
    device->startVoice(0, {.sound = s.id});
    EXPECT_TRUE(device->outputRunning());
    const auto start = std::chrono::steady_clock::now();
    while (device->voicePlaying(0) && std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(ms, 395);
    EXPECT_LT(ms, 700);  // a busy machine may hold the clock's thread back a little
    EXPECT_TRUE(pumpUntil(
        *device, [&] { return !device->outputRunning(); }, 500));
    device->startVoice(1, {.sound = s.id, .plays = 0});
    device->pauseVoice(1);
    EXPECT_TRUE(pumpUntil(
        *device, [&] { return !device->outputRunning(); }, 500));  // a paused voice is silent
    device->resumeVoice(1);
    EXPECT_TRUE(device->outputRunning());
    device->suspend();
    EXPECT_FALSE(device->outputRunning());
}

TEST_F(AudioDeviceTest, EngineDrivesTheDevice)
{
    auto device = SdlAudioDevice::open();
    ASSERT_TRUE(device);
    engine::Engine engine({.assets = dir_}, {.audio = device.get()});
    engine::Audio& audio = engine.audio();
    const engine::SoundRef music = audio.load("vbr.mp3", engine::SoundKind::stream);
    const engine::SoundRef word = audio.load("cbr.mp3");
    ASSERT_TRUE(music);
    ASSERT_TRUE(word);
    EXPECT_NEAR(audio.duration(word), 1000, 1);
    const engine::Channel m = audio.play(music, {.loops = -1, .fadeIn = 100});
    const engine::Channel w = audio.play(word);
    engine.step();
    EXPECT_TRUE(device->voicePlaying(m.number - 1));
    EXPECT_TRUE(device->voicePlaying(w.number - 1));
    audio.fadeOut(m, 100);
    engine.suspend();
    EXPECT_FALSE(device->voicePlaying(w.number - 1));
    engine.resume();
    EXPECT_TRUE(device->voicePlaying(w.number - 1));
    engine.run(100);
    EXPECT_FALSE(audio.isActive(m));
    EXPECT_FALSE(device->voicePlaying(m.number - 1));
    audio.dispose(word);
    EXPECT_FALSE(device->voicePlaying(w.number - 1));
}

// A voice started while the app is away stays silent, at its start, on the
// device and on the engine's clock, until the app comes back: a word from
// memory, one played in passes, one for ever, and a stream; and a stream
// moved meanwhile starts from where it was moved to.
TEST_F(AudioDeviceTest, AVoiceStartedWhileSuspendedWaitsForTheResume)
{
    auto device = SdlAudioDevice::open();
    ASSERT_TRUE(device);
    engine::Engine engine({.assets = dir_}, {.audio = device.get()});
    engine::Audio& audio = engine.audio();
    const engine::SoundRef word = audio.load("short.wav");
    const engine::SoundRef music = audio.load("vbr.mp3", engine::SoundKind::stream);
    ASSERT_TRUE(word);
    ASSERT_TRUE(music);
    engine.step();
    engine.suspend();
    const std::vector<engine::Channel> voices{audio.play(word), audio.play(word, {.loops = 2}),
                                              audio.play(word, {.loops = -1}), audio.play(music)};
    const engine::Channel moved = audio.play(music);
    audio.seek(moved, 900);
    pump(*device, 200);
    for (const engine::Channel c : voices) {
        EXPECT_FALSE(device->voicePlaying(c.number - 1)) << c.number;
        EXPECT_DOUBLE_EQ(audio.position(c), 0) << c.number;
    }
    EXPECT_FALSE(device->voicePlaying(moved.number - 1));
    engine.resume();
    for (const engine::Channel c : voices) {
        EXPECT_TRUE(device->voicePlaying(c.number - 1)) << c.number;
        EXPECT_LT(device->voicePositionMs(c.number - 1), 150) << c.number;
    }
    EXPECT_TRUE(device->voicePlaying(moved.number - 1));
    EXPECT_GE(device->voicePositionMs(moved.number - 1), 900);
    engine.run(100);
    EXPECT_NEAR(audio.position(voices.front()), 100, engine::Clock::frameMs);
}

TEST(AudioChoice, FallsBackToSilenceWithOneLine)
{
    // In a fresh process, so that no output opened before stands in the way.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "no-such-backend", 1);
            std::vector<std::string> lines;
            const auto device = openAudioDevice([&](const std::string& l) { lines.push_back(l); });
            const bool silent = dynamic_cast<engine::SilentAudioDevice*>(device.get()) != nullptr;
            std::exit(silent && lines.size() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tam::platform
