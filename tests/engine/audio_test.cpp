/*
 * Checks the engine's audio by stepping frames and comparing positions, volumes, callbacks and
 * history with times worked out by hand. A step is a thirtieth of a second of engine time, so 3
 * frames are 100 ms and nothing waits for a real clock. The fixture writes tones of known length
 * into a temporary asset folder before it builds the engine, which makes exact expectations
 * possible. Tests of the device side build a second engine around a small fake device that records
 * calls or reports failures.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/sound_measure.hpp"

namespace tam::engine {
namespace {

namespace fs = std::filesystem;

const fs::path fixtures = fs::path(TAM_SOURCE_DIR) / "tests" / "fixtures";

// A sine tone as 16-bit PCM, so the true length is known to the sample.
void writeWav(const fs::path& file, double ms, int rate = 44100, int channels = 1)
{
    // A frame is one sample for every channel, so the count does not depend on channels: 1234 ms
    // at 48000 gives 59232.
    const auto frames = static_cast<std::uint32_t>(std::llround(ms * rate / 1000));
    const std::uint32_t dataBytes = frames * channels * 2;
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes in the machine's own order. WAV numbers are little-endian, so this needs a
    // little-endian host.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size counts what follows this field: 36 bytes for the WAVE tag, the fmt chunk and the
    // data header, 26 for the LIST chunk with its padding, then the samples.
    u32(36 + 26 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(rate);
    u32(rate * channels * 2);
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("LIST", 4);  // a chunk the reader must step over
    // An odd size on purpose. Chunks are padded to an even length and the pad byte is not counted,
    // so 18 bytes follow; a reader that skips only 17 misses the data chunk.
    u32(17);
    out.write("INFOISFT\x05\0\0\0tone\0\0", 18);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto s = static_cast<std::int16_t>(8000 * std::sin(i * 0.06));
        for (int c = 0; c < channels; ++c) {
            u16(static_cast<std::uint16_t>(s));
        }
    }
}

std::vector<std::uint8_t> readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AudioTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    // The files are written before the engine is pointed at the folder.
    AudioTest() : dir_(fs::temp_directory_path() / ("tam-audio-" + std::to_string(::getpid())))
    {
        fs::create_directories(dir_ / "s");
        writeWav(dir_ / "s/one.wav", 1000);
        writeWav(dir_ / "s/half.wav", 500);
        // Another rate and two channels, so a length worked out with fixed values would come out
        // wrong.
        writeWav(dir_ / "s/long.wav", 3000, 22050, 2);
        engine_ = std::make_unique<Engine>(EngineOptions{.assets = dir_});
    }
    ~AudioTest() override
    {
        // The engine goes first, so it is no longer using the folder when the files are deleted.
        // Left to the member destructors, it would outlive them.
        engine_.reset();
        fs::remove_all(dir_);
    }
    AudioTest(const AudioTest&) = delete;
    AudioTest& operator=(const AudioTest&) = delete;
    AudioTest(AudioTest&&) = delete;
    AudioTest& operator=(AudioTest&&) = delete;

    Audio& audio() { return engine_->audio(); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine_->step();
        }
    }

    fs::path dir_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(AudioTest, OneSecondEndsAfterThirtyFramesAndCallsBackLater)
{
    const SoundRef one = audio().load("s/one.wav");
    int calls = 0;
    bool completed = false;
    const Channel ch = audio().play(one, {.onComplete = [&](bool c) {
                                        ++calls;
                                        completed = c;
                                    }});
    // 29 frames are 966.7 ms, just short of the end; the thirtieth reaches 1000 and also delivers
    // the callback.
    frames(29);
    EXPECT_TRUE(audio().isPlaying(ch));
    EXPECT_NEAR(audio().position(ch), 966.7, 0.1);
    frames(1);
    EXPECT_FALSE(audio().isPlaying(ch));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(completed);

    // A stop ends the play at once, but its callback waits for the next frame.
    const Channel again = audio().play(one, {.onComplete = [&](bool c) {
                                           ++calls;
                                           completed = c;
                                       }});
    frames(3);
    audio().stop(again);
    EXPECT_FALSE(audio().isActive(again));
    EXPECT_EQ(calls, 1);
    frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(completed);
}

TEST_F(AudioTest, PlayStartedDuringInputStillLastsItsLength)
{
    // Touch handlers run before the audio step of the same frame.
    const SoundRef one = audio().load("s/one.wav");
    engine_->stage().add<Rect>(800.0F, 480.0F).onTouch = [&](const TouchEvent& e) {
        if (e.phase == TouchPhase::began) {
            audio().play(one);
        }
        return true;
    };
    engine_->touch(TouchPhase::began, 1, {10, 10});
    frames(1);
    ASSERT_EQ(audio().history().size(), 1U);
    // endTime stays negative while a play is running, which is what the loop waits on.
    const double start = audio().history()[0].startTime;
    while (audio().history()[0].endTime < 0) {
        frames(1);
    }
    // The frame in which the play began must not be counted as time already played, or this would
    // come out one frame short.
    EXPECT_NEAR(audio().history()[0].endTime - start, 1000, 1e-6);
}

TEST_F(AudioTest, LoopsPlayTheirExtraPasses)
{
    const SoundRef half = audio().load("s/half.wav");
    struct Case {
        int loops;
        int framesToEnd;  // -1: never
    };
    // loops counts the passes after the first: 3 means four passes of 500 ms, which is 2000 ms or
    // 60 frames. The endless case is cut off at 400 frames.
    for (const Case c : {Case{0, 15}, Case{1, 30}, Case{3, 60}, Case{-1, -1}}) {
        SCOPED_TRACE(c.loops);
        const Channel ch = audio().play(half, {.loops = c.loops});
        int n = 0;
        while (audio().isPlaying(ch) && n < 400) {
            frames(1);
            ++n;
        }
        EXPECT_EQ(c.framesToEnd < 0 ? 400 : c.framesToEnd, n);
        EXPECT_EQ(audio().history().back().loops, c.loops);
        // Needed for the endless case, which would otherwise go on playing.
        audio().stop(ch);
    }
}

TEST_F(AudioTest, StaleChannelDoesNothingToTheNextUser)
{
    const SoundRef one = audio().load("s/one.wav");
    const SoundRef longer = audio().load("s/long.wav");
    int firstCalls = 0;
    int secondCalls = 0;
    const Channel first = audio().play(one, {.channel = 5, .onComplete = [&](bool) { ++firstCalls; }});
    frames(30);  // ended; channel 5 is free again
    const Channel second = audio().play(longer, {.channel = 5, .onComplete = [&](bool) { ++secondCalls; }});
    // Both handles name channel 5 and yet differ, so a handle must identify the play and not just
    // the channel.
    ASSERT_EQ(first.number, second.number);
    ASSERT_NE(first, second);
    // Puts the second play at a position of its own, so that the stale seek to 0 below would show.
    // Five frames later it should be at 1000 + 166.7.
    audio().seek(second, 1000);
    audio().stop(first);
    audio().fadeOut(first, 100);
    audio().setVolume(first, 0.1F);
    audio().seek(first, 0);
    audio().pause(first);
    // With a delay of 0, this would end the second play within the next five frames if it got
    // through.
    audio().stopAfter(first, 0);
    frames(5);
    EXPECT_TRUE(audio().isPlaying(second));
    EXPECT_FLOAT_EQ(audio().volume(second), 1);
    EXPECT_NEAR(audio().position(second), 1166.7, 0.1);
    // The one call comes from the natural end; the stale stop adds none.
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(AudioTest, FadeOutEndsOnTimeAndSetVolumeDoesNotCancelIt)
{
    const SoundRef longer = audio().load("s/long.wav");
    for (const double ms : {100.0, 300.0, 1000.0}) {
        SCOPED_TRACE(ms);
        const Channel ch = audio().play(longer, {.volume = 0.8F});
        audio().fadeOut(ch, ms);
        const double start = engine_->now();
        frames(3);
        // After 100 ms of a 300 ms fade a third is gone: 0.8 * 2 / 3 = 0.533. The 100 ms fade is
        // already over.
        EXPECT_NEAR(audio().volume(ch), ms > 100 ? 0.8 * (1 - 100 / ms) : 0, 1e-4);
        audio().setVolume(ch, 0.5F);
        if (ms > 100) {
            // The new volume replaces the one being faded from, while the progress stays: 0.5 * 2
            // / 3 = 0.333.
            EXPECT_NEAR(audio().volume(ch), 0.5 * (1 - 100 / ms), 1e-4);  // still fading
        }
        while (audio().isActive(ch)) {
            frames(1);
        }
        // Changing the volume must not move the end either: the 300 ms fade still ends after 9
        // frames.
        EXPECT_NEAR(engine_->now() - start, ms, 1e-6);
    }
}

TEST_F(AudioTest, FadesAndFadeInReachTheirVolume)
{
    const SoundRef longer = audio().load("s/long.wav");
    const Channel in = audio().play(longer, {.fadeIn = 300, .volume = 0.8F});
    EXPECT_FLOAT_EQ(audio().volume(in), 0);
    frames(6);
    // 6 frames are 200 of the 300 ms, so the volume stands at two thirds of 0.8.
    EXPECT_NEAR(audio().volume(in), 0.8 * 200 / 300, 1e-4);
    frames(3);
    EXPECT_FLOAT_EQ(audio().volume(in), 0.8F);
    audio().fade(in, 200, 0.2F);
    frames(6);
    EXPECT_FLOAT_EQ(audio().volume(in), 0.2F);
    EXPECT_TRUE(audio().isPlaying(in));  // a fade to a volume does not stop
    audio().fade(in, 1000, 1);
    frames(3);
    audio().setVolume(in, 0.6F);  // an explicit volume ends a fade
    // Had the fade to 1 gone on, the volume would have moved away from 0.6 in these frames.
    frames(10);
    EXPECT_FLOAT_EQ(audio().volume(in), 0.6F);
}

TEST_F(AudioTest, SeekMovesThePlayAndSetsWhereASoundStarts)
{
    const SoundRef one = audio().load("s/one.wav");
    Channel ch = audio().play(one);
    frames(3);
    audio().seek(ch, 700);
    // From 700 ms there are 300 left, or 9 frames; after 8 the play is at 966.7.
    frames(8);
    EXPECT_TRUE(audio().isPlaying(ch));
    frames(1);
    EXPECT_FALSE(audio().isPlaying(ch));  // 300 ms after the seek

    // Seeking the sound first starts its next play there; a loop begins again at 0.
    audio().seek(one, 400);
    ch = audio().play(one, {.loops = 1});
    EXPECT_NEAR(audio().position(ch), 400, 1e-9);
    // The first pass has 600 ms left, which is 18 frames. The second starts at 0 and takes the
    // full 30, so the seek shortens the first pass only.
    frames(18);
    EXPECT_NEAR(audio().position(ch), 0, 1e-6);
    frames(30);
    EXPECT_FALSE(audio().isActive(ch));
    ch = audio().play(one);  // the seek was used up
    EXPECT_NEAR(audio().position(ch), 0, 1e-9);
}

TEST_F(AudioTest, SuspendAndPauseHoldTheChannelStill)
{
    const SoundRef one = audio().load("s/one.wav");
    const Channel ch = audio().play(one);
    // This play is limited to 500 ms of a 1000 ms sound, to show that the limit does not run down
    // during a suspension.
    const Channel timed = audio().play(one, {.duration = 500});
    frames(6);
    engine_->suspend();
    engine_->advance(5000);
    frames(30);  // even stepped by hand, the audio stands still
    engine_->resume();
    EXPECT_NEAR(audio().position(ch), 200, 1e-6);
    // 6 frames before the suspension and 8 after make 466.7 ms; the next one reaches the limit of
    // 500.
    frames(8);
    EXPECT_TRUE(audio().isPlaying(timed));
    frames(1);
    EXPECT_FALSE(audio().isPlaying(timed));  // after 500 ms of play

    audio().pause(ch);
    EXPECT_FALSE(audio().isPlaying(ch));
    EXPECT_TRUE(audio().isPaused(ch));
    // Two seconds, longer than what is left of the sound, so a pause that let time through would
    // end the play.
    frames(60);
    EXPECT_NEAR(audio().position(ch), 500, 1e-6);
    audio().resume(ch);
    // The play was paused at 500 ms, so 15 more frames finish it.
    frames(14);
    EXPECT_TRUE(audio().isPlaying(ch));
    frames(1);
    EXPECT_FALSE(audio().isPlaying(ch));
}

TEST_F(AudioTest, StopAfterCountsEngineTime)
{
    const SoundRef longer = audio().load("s/long.wav");
    const Channel ch = audio().play(longer);
    audio().stopAfter(ch, 400);
    // The delay runs on while the channel is paused, so the channel still ends after 12 frames, or
    // 400 ms.
    audio().pause(ch);
    frames(11);
    EXPECT_TRUE(audio().isActive(ch));
    frames(1);
    EXPECT_FALSE(audio().isActive(ch));
}

TEST_F(AudioTest, DurationsAreMeasuredFromHeaders)
{
    // The CBR file again with its Info frame cut out: measured by walking frames.
    const auto cbr = readAll(fixtures / "tone-cbr.mp3");
    // Leaves out the literal's closing zero byte, so only the four letters are searched for.
    const auto info = std::search(cbr.begin(), cbr.end(), std::begin("Info"), std::end("Info") - 1);
    ASSERT_NE(info, cbr.end());
    // Walks back from the tag to the nearest 0xFF, the first byte of an MP3 frame header. base()
    // points one past the byte found, hence the - 1.
    const auto frameStart = std::find(std::make_reverse_iterator(info), cbr.rend(), 0xFF).base() - 1;
    std::vector<std::uint8_t> plain(cbr.begin(), frameStart);
    plain.insert(plain.end(), frameStart + 156, cbr.end());  // 48 kbit/s at 44.1 kHz: 156-byte frames
    plain.insert(plain.end(), {'T', 'A', 'G'});
    // With the three letters before it this makes 128 bytes, the fixed size of such a tag. It must
    // not be counted as sound.
    plain.resize(plain.size() + 125, 0);  // an ID3v1 tag at the end
    std::ofstream(dir_ / "s/plain.mp3", std::ios::binary)
        .write(reinterpret_cast<const char*>(plain.data()), static_cast<std::streamsize>(plain.size()));
    fs::copy_file(fixtures / "tone-cbr.mp3", dir_ / "s/cbr.mp3");
    fs::copy_file(fixtures / "tone-vbr.mp3", dir_ / "s/vbr.mp3");
    writeWav(dir_ / "s/stereo48k.wav", 1234, 48000, 2);

    struct Case {
        const char* file;
        double trueMs;
        SoundKind kind;
    };
    for (const Case c : {Case{"s/cbr.mp3", 1000, SoundKind::sound}, Case{"s/vbr.mp3", 1500, SoundKind::stream},
                         Case{"s/plain.mp3", 1000, SoundKind::sound}, Case{"s/one.wav", 1000, SoundKind::sound},
                         Case{"s/stereo48k.wav", 1234, SoundKind::stream}}) {
        SCOPED_TRACE(c.file);
        const SoundRef ref = audio().load(c.file, c.kind);
        ASSERT_TRUE(ref);
        EXPECT_NEAR(audio().duration(ref), c.trueMs, 30);
        // Plays last that long on the engine clock.
        const Channel ch = audio().play(ref);
        const double start = engine_->now();
        while (audio().isActive(ch)) {
            frames(1);
        }
        // A play ends on a frame boundary, so up to one frame is allowed on top of the 30 ms for
        // the measurement.
        EXPECT_NEAR(engine_->now() - start, c.trueMs, 30 + Clock::frameMs);
    }
    const auto vbr = measureSoundFile(fixtures / "tone-vbr.mp3");
    ASSERT_TRUE(vbr);
    EXPECT_EQ(vbr->sampleRate, 22050);
    EXPECT_EQ(vbr->channels, 2);
    // 33075 / 22050 is exactly 1.5 seconds.
    EXPECT_EQ(vbr->frames, 33075);  // the encoder's delay and padding taken off exactly
}

TEST_F(AudioTest, MissingOrBrokenFilesAreReportedOnceAndPlayAsNothing)
{
    std::ofstream(dir_ / "s/broken.mp3") << "this is no sound at all, not even a frame";
    // Begins like a WAV file but has no format or data chunk to measure.
    std::ofstream(dir_ / "s/broken.wav") << "RIFF....WAVEjunk";
    for (const char* file : {"s/nothing.mp3", "s/broken.mp3", "s/broken.wav"}) {
        SCOPED_TRACE(file);
        const std::size_t before = engine_->assetLog().problems().size();
        EXPECT_FALSE(audio().load(file));
        // The second load asks for the other kind and must fail as well, but without adding
        // another problem to the log.
        EXPECT_FALSE(audio().load(file, SoundKind::stream));
        ASSERT_EQ(engine_->assetLog().problems().size(), before + 1);
        EXPECT_NE(engine_->assetLog().problems().back().find(file), std::string::npos);
    }
    // The problems are in load order: the absent file first, then the two that exist but cannot be
    // read.
    EXPECT_NE(engine_->assetLog().problems()[0].find("missing"), std::string::npos);
    EXPECT_NE(engine_->assetLog().problems()[1].find("unreadable"), std::string::npos);

    int calls = 0;
    // A play that never starts still calls back, one frame later, so code that waits for the end
    // of a sound is not left hanging. It gets no channel and no history entry.
    const Channel ch = audio().play(audio().load("s/nothing.mp3"), {.onComplete = [&](bool) { ++calls; }});
    EXPECT_FALSE(ch);
    EXPECT_FALSE(audio().isPlaying(ch));
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(audio().history().empty());
}

TEST_F(AudioTest, ThirtyTwoChannelsReservedOnesAndReplacing)
{
    const SoundRef one = audio().load("s/one.wav");
    // Channels 1 and 2 are now passed over when a free one is looked for, so the automatic choice
    // begins at 3.
    audio().reserveChannels(2);
    EXPECT_EQ(audio().findFreeChannel(), 3);
    std::vector<Channel> chans;
    chans.reserve(Audio::channelCount);
    for (int i = 0; i < Audio::channelCount - 2; ++i) {
        chans.push_back(audio().play(one));
    }
    EXPECT_EQ(chans.front().number, 3);
    EXPECT_EQ(chans.back().number, 32);
    // 0 means that no channel is free; numbering starts at 1.
    EXPECT_EQ(audio().findFreeChannel(), 0);
    // Starts as true so that a false afterwards proves that the callback ran; replacedCompleted
    // below works the same way.
    bool full = true;
    EXPECT_FALSE(audio().play(one, {.onComplete = [&](bool c) { full = c; }}));
    frames(1);
    EXPECT_FALSE(full);  // told at once that it never played

    // Asked for by number, a reserved channel plays; a busy one is taken over.
    const Channel reserved = audio().play(one, {.channel = 1});
    EXPECT_EQ(reserved.number, 1);
    bool replacedCompleted = true;
    const Channel a = audio().play(one, {.channel = 2, .onComplete = [&](bool c) { replacedCompleted = c; }});
    const Channel b = audio().play(one, {.channel = 2});
    EXPECT_FALSE(audio().isActive(a));
    EXPECT_TRUE(audio().isActive(b));
    // The replaced play is inactive at once, but its callback comes with the next frame, as after
    // a stop.
    frames(1);
    EXPECT_FALSE(replacedCompleted);
    audio().stopAll();
    // Still 3: stopping everything does not lift the reservation.
    EXPECT_EQ(audio().findFreeChannel(), 3);
}

TEST_F(AudioTest, DisposeStopsItsPlaysAndSharedFilesStayUntilTheLastRef)
{
    const SoundRef a = audio().load("s/one.wav");
    const SoundRef b = audio().load("s/one.wav");
    const SoundRef s = audio().load("s/one.wav", SoundKind::stream);
    EXPECT_NE(a, b);
    // The two plain loads share one file while the stream load counts as another, so three refs
    // make two files.
    EXPECT_EQ(audio().loadedFiles(), 2U);
    const Channel ca = audio().play(a);
    const Channel cb = audio().play(b);
    audio().dispose(a);
    EXPECT_FALSE(audio().isActive(ca));
    EXPECT_TRUE(audio().isActive(cb));
    // Still 2, because b goes on holding the file that a shared with it.
    EXPECT_EQ(audio().loadedFiles(), 2U);
    EXPECT_FALSE(audio().play(a));  // a disposed ref plays nothing
    audio().dispose(a);             // twice is harmless
    audio().dispose(b);
    audio().dispose(s);
    EXPECT_EQ(audio().loadedFiles(), 0U);
    const SoundRef again = audio().load("s/one.wav");
    EXPECT_NE(again, a);  // a reused slot still tells old refs apart
    EXPECT_FALSE(audio().play(a));
}

TEST_F(AudioTest, HistoryRecordsWhatPlayedAndHowItEnded)
{
    const SoundRef one = audio().load("s/one.wav");
    const SoundRef half = audio().load("s/half.wav");
    std::vector<std::string> heard;
    const Connection c = audio().played.connect([&](const PlayRecord& r) { heard.push_back(r.path); });
    // Moves the clock to 100 ms first, so a start time counted from the play itself would show up
    // as 0.
    frames(3);
    const Channel first = audio().play(one, {.channel = 4});
    audio().play(half, {.loops = -1});
    frames(3);
    audio().stop(first);
    // The half-second sound has now run for 1100 ms, past two of its ends, and its record must
    // still be open.
    frames(30);
    ASSERT_EQ(audio().history().size(), 2U);
    const PlayRecord& r = audio().history()[0];
    EXPECT_EQ(r.path, "s/one.wav");
    EXPECT_EQ(r.channel, 4);
    EXPECT_NEAR(r.startTime, 100, 1e-6);
    EXPECT_NEAR(r.endTime, 200, 1e-6);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(audio().history()[1].loops, -1);
    EXPECT_LT(audio().history()[1].endTime, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"s/one.wav", "s/half.wav"}));
}

// Records what the engine asks of a device.
class RecordingDevice : public SilentAudioDevice {
public:
    void startVoice(int voice, const VoiceStart& s) override
    {
        log.push_back("start " + std::to_string(voice) + " plays " + std::to_string(s.plays));
    }
    void stopVoice(int voice) override { log.push_back("stop " + std::to_string(voice)); }
    void pauseVoice(int voice) override { log.push_back("pause " + std::to_string(voice)); }
    void resumeVoice(int voice) override { log.push_back("resume " + std::to_string(voice)); }
    void seekVoice(int voice, double ms) override
    {
        log.push_back("seek " + std::to_string(voice) + " " + std::to_string(std::lround(ms)));
    }
    // Kept apart from the log, so the gain changes of a fade do not get between the calls whose
    // order is checked.
    void setVoiceGain(int /*voice*/, float gain) override { gains.push_back(gain); }
    void update() override { ++updates; }
    std::vector<std::string> log;
    std::vector<float> gains;
    int updates = 0;
};

TEST_F(AudioTest, DeviceFollowsTheChannels)
{
    // Declared before the engine, which is given a pointer to it, so that it is destroyed after
    // the engine.
    RecordingDevice device;
    Engine engine({.assets = dir_}, {.audio = &device});
    Audio& a = engine.audio();
    // The device is told the total number of passes: loops 2 becomes 3 plays, and the endless -1
    // becomes 0. Its voices are numbered from 0.
    const Channel ch = a.play(a.load("s/one.wav"), {.loops = 2});
    const Channel ever = a.play(a.load("s/half.wav"), {.loops = -1});
    a.fadeOut(ch, 100);
    a.seek(ever, 250);
    a.pause(ever);
    a.resume(ever);
    // The 100 ms fade takes three frames: gains of 2/3 and 1/3, then a stop in place of a gain of
    // 0. The fourth frame only calls update.
    for (int i = 0; i < 4; ++i) {
        engine.step();
    }
    EXPECT_EQ(device.log, (std::vector<std::string>{"start 0 plays 3", "start 1 plays 0", "seek 1 250", "pause 1",
                                                    "resume 1", "stop 0"}));
    ASSERT_EQ(device.gains.size(), 2U);  // sent only when it changes
    EXPECT_NEAR(device.gains[0], 2.0 / 3, 1e-4);
    EXPECT_NEAR(device.gains[1], 1.0 / 3, 1e-4);
    EXPECT_EQ(device.updates, 4);
}

// Gives every file an id at load, as a device that decodes ahead does, and
// reports the ids it is told to as failed decodes.
class LateFailureDevice : public SilentAudioDevice {
public:
    // Hands the list over and leaves it empty, so each id is reported once for each time a test
    // sets it.
    std::vector<int> takeUnreadable() override { return std::exchange(failing, {}); }
    std::vector<int> failing;
};

TEST_F(AudioTest, ASoundThatFailsToDecodeLaterIsReportedOnceAndPlaysSilentlyItsLength)
{
    LateFailureDevice device;
    Engine engine({.assets = dir_}, {.audio = &device});
    Audio& a = engine.audio();
    const SoundRef one = a.load("s/one.wav");  // the device's sound 1
    // Shares the device's sound with the first load, which is why the half-second file gets id 2
    // and not 3.
    const SoundRef again = a.load("s/one.wav");
    const SoundRef half = a.load("s/half.wav");  // 2
    a.dispose(half);
    bool completed = false;
    const Channel ch = a.play(one, {.onComplete = [&](bool c) { completed = c; }});
    device.failing = {1, 2, 7};  // 2 is gone, 7 never was
    engine.step();
    // The same failure a second time must not add a second problem.
    device.failing = {1};
    engine.step();
    ASSERT_EQ(engine.assetLog().problems().size(), 1U);
    EXPECT_EQ(engine.assetLog().problems()[0], "unreadable sound: " + (dir_ / "s/one.wav").string());
    EXPECT_TRUE(a.isPlaying(ch));
    // The failed decode leaves the measured length alone, so the play keeps its channel and
    // completes as if it had been heard.
    EXPECT_DOUBLE_EQ(a.duration(again), 1000);
    engine.run(1000);
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace tam::engine
