// How a sound starts (loops, fades, seek) and the controls, clones and
// unloading that act on it.
#include <string>
#include <vector>

#include "sounds_fixture.hpp"

namespace tam::sound::test {
namespace {

TEST_F(SoundsTest, StartOptionsShapeThePlay)
{
    const double boatMs = length(boatSound);
    // endAt counts from the play's start. Natural ends are rounded with frameAt, since the end of
    // a sound is noticed in a frame.
    struct Case {
        std::string key;
        SoundOptions options;
        double probeAt;    // ms
        float volumeThen;  // heard at probeAt
        double endAt;
        bool completed;
    };
    // loops counts the repeats after the first pass, so 1 plays two lengths, and a seek of 1000
    // takes 1000 ms off the end. seek and fadeIn are in milliseconds, duration in seconds. A
    // duration of 4 with volume 0.6 is heard after 1 s at 0.6 * (1 - 1/4) = 0.45; such a play is
    // cut at 4000 and does not count as completed.
    const Case cases[] = {
        {"boat", {}, 1000, 1, frameAt(boatMs), true},
        {"boat", {.loops = 1}, 1000, 1, frameAt(2 * boatMs), true},
        {"boat", {.volume = 0.6F}, 1000, 0.6F, frameAt(boatMs), true},
        {"boat", {.seek = 1000}, 500, 1, frameAt(boatMs - 1000), true},
        // from silence to its volume over the fade-in
        {"boat", {.volume = 0.6F, .fadeIn = 1000}, 500, 0.3F, frameAt(boatMs), true},
        // duration 4: to silence over 4 s from its start
        {"oceanBackgr", {.duration = 4}, 2000, 0.5F, 4000, false},
        {"oceanBackgr", {.volume = 0.6F, .duration = 4}, 1000, 0.45F, 4000, false},
    };
    for (const Case& c : cases) {
        // Each row expects exactly one record, its own.
        engine.audio().clearHistory();
        const double t0 = engine.now();
        auto obj = std::make_shared<ObjectSounds>();
        sounds.initSound(obj, c.key, 1, c.options);
        sounds.playSounds(obj, SoundKind::sound);
        runTo(t0 + c.probeAt);
        EXPECT_NEAR(engine.audio().volume(obj->sounds[1].channel), c.volumeThen, 0.02) << c.key;
        runTo(t0 + 12000);
        ASSERT_EQ(engine.audio().history().size(), 1U);
        const engine::PlayRecord& r = engine.audio().history().front();
        EXPECT_NEAR(r.endTime - t0, c.endAt, 1e-3) << c.key;
        EXPECT_EQ(r.completed, c.completed) << c.key;
        EXPECT_FALSE(sounds.soundPlaying(*obj, 1));
        EXPECT_FALSE(obj->sounds[1].channel) << "the record clears at the end";
        sounds.unloadObjSounds(obj);
    }
}

TEST_F(SoundsTest, PlayingSoundIsNeverDoubled)
{
    auto obj = std::make_shared<ObjectSounds>();
    sounds.initSound(obj, "boat", 1);
    sounds.playSounds(obj, SoundKind::sound);
    runTo(500);
    sounds.playSounds(obj, SoundKind::sound);
    sounds.pauseSound(obj, 1);
    sounds.playSounds(obj, SoundKind::sound);  // paused still counts
    runTo(3000);
    // The two extra requests are dropped, not queued: the single start at 0 remains.
    expectTimes(starts(boatSound), {0}, "one play");
    EXPECT_TRUE(sounds.soundPlaying(*obj, 1));
}

TEST_F(SoundsTest, PauseResumeFadeAndVolume)
{
    const double boatMs = length(boatSound);
    auto obj = std::make_shared<ObjectSounds>();
    sounds.initSound(obj, "boat", 1);
    sounds.playSounds(obj, SoundKind::sound);
    runTo(1000);
    sounds.pauseSound(obj, 1);
    runTo(3000);  // paused: does not move on
    sounds.resumeSound(obj, 1);
    // Acts on the running play at once, without a fade.
    sounds.setVolume(obj, 1, 0.4F);
    EXPECT_NEAR(engine.audio().volume(obj->sounds[1].channel), 0.4F, 1e-6);
    runTo(6000);
    ASSERT_EQ(plays().size(), 1U);
    // The pause from 1000 to 3000 moves the end back by just those 2000 ms.
    EXPECT_NEAR(plays()[0].end, frameAt(boatMs + 2000), 1e-3);

    // resume without a pause starts it; a fade of a paused sound stops it at once
    sounds.resumeSound(obj, 1);
    runTo(6500);
    sounds.pauseSound(obj, 1);
    // The length of 2 s is ignored here: the second play ends at 6500, the moment of the call, as
    // checked below.
    sounds.fadeOutSound(obj, 1, 2);
    EXPECT_FALSE(sounds.soundPlaying(*obj, 1));
    // a fade of a playing one runs its length
    sounds.playSounds(obj, SoundKind::sound);
    sounds.fadeOutSound(obj, 1, 1);
    runTo(7000);
    // Half of the 1 s fade that began at 6500. Hearing 0.5 also shows that the play started at
    // full volume: the 0.4 set on the first play did not carry over.
    EXPECT_NEAR(engine.audio().volume(obj->sounds[1].channel), 0.5F, 0.02);
    runTo(8000);
    ASSERT_EQ(plays().size(), 3U);
    EXPECT_NEAR(plays()[1].end, 6500, 1e-3);
    EXPECT_NEAR(plays()[2].end, 7500, 1e-3);
}

TEST_F(SoundsTest, DelayedStopEndsThatSoundOnly)
{
    auto looped = std::make_shared<ObjectSounds>();
    auto backdrop = std::make_shared<ObjectSounds>();
    auto ball = std::make_shared<ObjectSounds>();
    sounds.initSound(looped, "boat", 1, {.loops = -1});
    sounds.initSound(backdrop, "oceanBackgr", 1, {.loops = -1});
    sounds.initSound(ball, "ball", 1);
    sounds.playSounds(looped, SoundKind::sound);
    sounds.playSounds(backdrop, SoundKind::sound);
    sounds.playSounds(ball, SoundKind::sound);
    // The delay is in seconds. Until it has passed, the sound plays on and counts as playing.
    sounds.stopSound(looped, 1, 1.5);
    sounds.stopSound(ball, 1, 2);  // ends on its own first; the stop must not reach its next play
    runTo(1000);
    // The request neither restarts the sound nor cancels the pending stop, which still comes at
    // 1500.
    sounds.playSounds(looped, SoundKind::sound);  // still counts as playing: not restarted
    runTo(1800);
    EXPECT_FALSE(sounds.soundPlaying(*looped, 1));
    EXPECT_TRUE(sounds.soundPlaying(*backdrop, 1));
    sounds.playSounds(ball, SoundKind::sound);  // again, likely on the same channel
    // Past the ball's stop time of 2000. A stop tied to the channel instead of the play would have
    // cut the second play, begun at 1800, right here.
    runTo(2100);
    EXPECT_TRUE(sounds.soundPlaying(*ball, 1));
    runTo(2500);
    EXPECT_TRUE(sounds.soundPlaying(*backdrop, 1));
    expectTimes(starts(boatSound), {0}, "looped");
    expectTimes(starts(ballSound), {0, 1800}, "ball");
    // Plays are listed in order of their start: looped, backdrop, ball, then the second ball at
    // index 3.
    EXPECT_NEAR(plays()[0].end, 1500, 1e-3);
    EXPECT_NEAR(plays()[3].end, frameAt(1800 + length(ballSound)), 1e-3) << "ended by itself";
    sounds.playSounds(looped, SoundKind::sound);  // stopped: a request starts it again
    EXPECT_TRUE(sounds.soundPlaying(*looped, 1));
}

TEST_F(SoundsTest, CloneActsOnTheSourceAndUnloadsOnlyTheLink)
{
    ObjectSoundsPtr source = boat();
    auto clone = std::make_shared<ObjectSounds>();
    sounds.cloneSound(clone, source);
    // The word comes first and the sound follows it, which is why the word is checked at once and
    // the sound at 1000.
    sounds.playSounds(clone, SoundKind::both);
    EXPECT_TRUE(sounds.wordPlaying(*source));
    runTo(1000);
    EXPECT_TRUE(sounds.soundPlaying(*source, 1));
    sounds.setVolume(clone, 1, 0.3F);
    EXPECT_NEAR(engine.audio().volume(source->sounds[1].channel), 0.3F, 1e-6);
    // Cuts the link and leaves the source's files and its running sound alone.
    sounds.unloadObjSounds(clone);
    EXPECT_FALSE(clone->hasClone());
    EXPECT_TRUE(sounds.soundPlaying(*source, 1));
    EXPECT_TRUE(source->myWord);
    // without the link the clone has nothing of its own
    sounds.stopSound(clone, 1);
    EXPECT_TRUE(sounds.soundPlaying(*source, 1));
    sounds.cloneSound(clone, source);
    // The same call that did nothing without the link now reaches the source's sound.
    sounds.stopSound(clone, 1);
    EXPECT_FALSE(sounds.soundPlaying(*source, 1));
    // a clone whose source is gone plays nothing
    sounds.unloadObjSounds(source);
    // The test's own pointer to the source goes too, while the clone still holds its link.
    // Requests through such a link must do nothing.
    source.reset();
    sounds.playSounds(clone, SoundKind::both, 1);
    sounds.resumeSound(clone, 1);
    runTo(4000);
    // Both plays come from the first request, one word and one sound.
    EXPECT_EQ(plays().size(), 2U);
}

TEST_F(SoundsTest, UnloadStopsAndFreesEverything)
{
    const ObjectSoundsPtr obj = boat();
    sounds.initSound(obj, "tavo", 3, {.loops = -1});  // gaps are allowed
    sounds.playSounds(obj, SoundKind::sound, 3);
    sounds.playSounds(obj, SoundKind::word);
    // The word, sound 1 and sound 3; the empty place at 2 loads no file.
    EXPECT_EQ(engine.audio().loadedFiles(), 3U);
    sounds.unloadObjSounds(obj);
    EXPECT_EQ(engine.audio().loadedFiles(), 0U);
    EXPECT_FALSE(obj->myWord);
    EXPECT_FALSE(obj->hasSounds);
    EXPECT_TRUE(obj->sounds.empty());
    EXPECT_EQ(obj->currSound, 0);
    runTo(2000);
    for (const Play& p : plays()) {
        // No frame passes between the start and the unloading, so both plays end at the time they
        // began, 0.
        EXPECT_NEAR(p.end, 0, 1e-9) << p.path;
    }
    sounds.playSounds(obj, SoundKind::both, 3);
    runTo(3000);
    // The request on the emptied object adds no play to the two from before.
    EXPECT_EQ(plays().size(), 2U);
}

TEST_F(SoundsTest, LoadingAgainReplacesAndKeepsOptionsNotGiven)
{
    auto obj = std::make_shared<ObjectSounds>();
    sounds.initSound(obj, "boat", 1, {.onTouch = TouchMoment::began, .loops = 1, .waitWordToEnd = false});
    // Set to 0 by hand to see whether loading the sound again would change it.
    obj->currSound = 0;
    sounds.initSound(obj, "boat", 1, {.volume = 0.5F});
    sounds.initWord(obj, "boat", {.onTouch = TouchMoment::never, .interval = 0});
    sounds.initWord(obj, "sea");
    // Four loads leave two files: a replaced word or sound gives its old file back.
    EXPECT_EQ(engine.audio().loadedFiles(), 2U);
    const SoundSlot& slot = obj->sounds[1];
    // What was not given splits in two: loops keeps its earlier 1, but onTouch and waitWordToEnd
    // return to their defaults. The word follows the same pattern, with its interval kept and its
    // onTouch back at began.
    EXPECT_EQ(slot.loops, 1);
    EXPECT_EQ(slot.volume, 0.5F);
    EXPECT_EQ(slot.onTouch, TouchMoment::placed);
    EXPECT_TRUE(slot.waitWordToEnd);
    EXPECT_EQ(obj->currSound, 0) << "only the first sound sets it";
    EXPECT_EQ(obj->wOnTouch, TouchMoment::began);
    EXPECT_EQ(obj->wInterval, 0.0);
}

TEST_F(SoundsTest, UnloadOnCompleteFreesTheObjectAtItsEnd)
{
    const ObjectSoundsPtr obj = boat("ball", {.unloadOnComplete = true});
    sounds.playSounds(obj, SoundKind::sound);
    runTo(300);
    EXPECT_TRUE(obj->myWord);
    runTo(1000);
    // The end of the sound frees the whole object: the word goes as well, although it was not
    // played.
    EXPECT_FALSE(obj->myWord);
    EXPECT_FALSE(obj->hasSounds);
    EXPECT_EQ(engine.audio().loadedFiles(), 0U);
}

}  // namespace
}  // namespace tam::sound::test
