// Requests by mode, scene type and kind; the word's interval and the sound
// that waits for it.
#include <string>
#include <vector>

#include "sounds_fixture.hpp"

namespace tam::sound::test {
namespace {

// What a listener should hear. In wordThenSound the two do not overlap: the sound starts on the
// frame where the word ends.
enum class Heard { nothing, wordThenSound, wordAlone, soundAlone };

// One row of the table: mode and scene are set on the manager, kind goes with the request.
struct ModeCase {
    SoundMode mode;
    LevelType scene;
    SoundKind kind;
    Heard heard;
};

// Each row sets mode and scene, makes a new object, sends one request and compares the start times
// of both files. The new object matters, since a word stamped in an earlier row could otherwise
// still be inside its interval.
TEST_F(SoundsTest, ModeSceneAndKindDecideWhatIsHeard)
{
    using enum SoundKind;
    // In a level the mode filters the request: mode sound turns both into the sound alone and
    // leaves nothing of a request for the word. A book ignores both the kind and mode sound, but
    // mute silences it too.
    const ModeCase cases[] = {
        {SoundMode::both, LevelType::level, both, Heard::wordThenSound},
        {SoundMode::both, LevelType::level, word, Heard::wordAlone},
        {SoundMode::both, LevelType::level, sound, Heard::soundAlone},
        {SoundMode::sound, LevelType::level, both, Heard::soundAlone},
        {SoundMode::sound, LevelType::level, word, Heard::nothing},
        {SoundMode::sound, LevelType::level, sound, Heard::soundAlone},
        {SoundMode::mute, LevelType::level, both, Heard::nothing},
        {SoundMode::mute, LevelType::level, sound, Heard::nothing},
        // a book says the word, then the sound, whatever was asked
        {SoundMode::both, LevelType::book, word, Heard::wordThenSound},
        {SoundMode::both, LevelType::book, sound, Heard::wordThenSound},
        {SoundMode::sound, LevelType::book, sound, Heard::wordThenSound},
        {SoundMode::sound, LevelType::book, word, Heard::wordThenSound},
        {SoundMode::mute, LevelType::book, both, Heard::nothing},
        // the menus follow the mode like a level
        {SoundMode::sound, LevelType::navig, both, Heard::soundAlone},
    };
    // Ends are noticed on frames, so the raw length is rounded up to one. Adding it to t0 works
    // because t0 is itself the time of a frame.
    const double wordEnd = frameAt(length(boatWord));
    for (const ModeCase& c : cases) {
        engine.audio().clearHistory();
        sounds.setSoundType(c.mode);
        sounds.sceneChanged("beach", "beach/mySounds/", c.scene);
        const ObjectSoundsPtr obj = boat();
        const double t0 = engine.now();
        sounds.playSounds(obj, c.kind);
        // Four seconds hold the word, which is shorter than one second, and the 2.4 s boat sound
        // after it, so nothing runs on into the next row.
        runTo(t0 + 4000);
        // Lists left empty mean that silence is expected, because expectTimes compares the sizes
        // first.
        std::vector<double> want;
        std::vector<double> wantWord;
        if (c.heard == Heard::wordThenSound || c.heard == Heard::wordAlone) {
            wantWord = {t0};
        }
        if (c.heard == Heard::wordThenSound) {
            want = {t0 + wordEnd};
        } else if (c.heard == Heard::soundAlone) {
            want = {t0};
        }
        const std::string what = std::string(Sounds::modeName(c.mode)) + " scene " +
                                 std::to_string(static_cast<int>(c.scene)) + " kind " +
                                 std::to_string(static_cast<int>(c.kind));
        expectTimes(starts(boatWord), wantWord, what + " word");
        expectTimes(starts(boatSound), want, what + " sound");
        sounds.unloadObjSounds(obj);
    }
}

// Two requests, as a drag sends them. Placed at 300 ms, the sound is deferred to the end of the
// word; placed at 1000 ms, the word is over and the sound starts at once.
TEST_F(SoundsTest, DefaultObjectSaysItsWordWhenPickedUpAndSoundsWhenPlaced)
{
    const double wordEnd = frameAt(length(boatWord));
    struct Case {
        double placedAt;
        double soundAt;
    };
    // placed while the word plays, the sound waits for its end
    for (const Case c : {Case{300, wordEnd}, Case{1000, 1000}}) {
        engine.audio().clearHistory();
        const double t0 = engine.now();
        const ObjectSoundsPtr obj = boat();
        sounds.playSounds(obj, SoundKind::word);  // touch began
        runTo(t0 + c.placedAt);
        sounds.playSounds(obj, SoundKind::sound);  // released in its place
        // soundPending holds the number of the waiting sound, here 1, and 0 when none waits.
        EXPECT_EQ(obj->soundPending, c.placedAt < wordEnd ? 1 : 0);
        runTo(t0 + 4000);
        expectTimes(starts(boatWord), {t0}, "word");
        expectTimes(starts(boatSound), {t0 + c.soundAt}, "sound");
        sounds.unloadObjSounds(obj);
    }
}

// The sound asked for at 200 ms waits for the word. The request at 400 ms is refused by the word's
// interval, yet it still clears the waiting sound, so nothing follows when the word ends.
TEST_F(SoundsTest, EveryRequestDropsTheDeferredSound)
{
    const ObjectSoundsPtr obj = boat();
    sounds.playSounds(obj, SoundKind::word);
    runTo(200);
    sounds.playSounds(obj, SoundKind::sound);
    EXPECT_EQ(obj->soundPending, 1);
    runTo(400);
    sounds.playSounds(obj, SoundKind::word);  // inside the interval: says nothing
    EXPECT_EQ(obj->soundPending, 0);
    runTo(3000);
    EXPECT_TRUE(starts(boatSound).empty());
}

// A word started by a request for both already has a sound to follow it, here number 1. The later
// request for number 2 is recorded as pending, but at the word's end only number 1 plays.
TEST_F(SoundsTest, WordStartedForBothPlaysItsOwnSoundNotThePendingOne)
{
    auto obj = std::make_shared<ObjectSounds>();
    sounds.initWord(obj, "boat");
    sounds.initSound(obj, "tavo", 1);  // splash
    sounds.initSound(obj, "tavo", 2);  // kid1
    sounds.playSounds(obj, SoundKind::both, 1);
    runTo(200);
    sounds.playSounds(obj, SoundKind::sound, 2);  // waits for the word
    EXPECT_EQ(obj->soundPending, 2);
    runTo(4000);
    expectTimes(starts("zSounds/com_s_splash.mp3"), {frameAt(length(boatWord))}, "its own sound");
    EXPECT_TRUE(starts("zSounds/com_s_kid1.mp3").empty());
}

// The interval is in seconds and an empty one takes the default. The other times are in
// milliseconds from the start of the case.
struct IntervalCase {
    std::optional<double> interval;
    std::vector<double> requests;  // ms, each of kind "both"
    std::vector<double> words;
    std::vector<double> sounds;  // of the ball: 0.5 s
    const char* what;
};

// Sends a series of requests to one object and checks the word and the sound separately, since a
// request inside the interval can skip the word and still play the sound.
TEST_F(SoundsTest, WordIntervalHoldsAcrossRequests)
{
    const double wordEnd = frameAt(length(boatWord));
    // In the default case the ball, 0.5 s long, has ended well before 2000 ms, so the second
    // request finds it free. The third comes 4 s after the first, which is just enough for the
    // word to be said again.
    const IntervalCase cases[] = {
        // 4 s default: at 2 s the word is skipped and the sound plays at once
        {std::nullopt, {0, 2000, 4000}, {0, 4000}, {wordEnd, 2000, 4000 + wordEnd}, "default"},
        // while the sound of the first still plays, the second is dropped
        {std::nullopt, {0, wordEnd + 100}, {0}, {wordEnd}, "sound busy"},
        // 0: every request is accepted; one while the word plays does nothing at all
        {0.0, {0, 300, 1000}, {0, 1000}, {wordEnd, 1000 + wordEnd}, "zero"},
        {1.0, {0, 500, 1000}, {0, 1000}, {wordEnd, 1000 + wordEnd}, "one second"},
    };
    for (const IntervalCase& c : cases) {
        engine.audio().clearHistory();
        // Intervals are counted in whole seconds, so a case has to begin on one for its offsets to
        // mean the same each time. From 7250 ms this gives 9000: 7.25 + 1 is 8.25, rounded up to
        // 9.
        const double t0 = std::ceil(engine.now() / 1000 + 1) * 1000;  // on a whole second
        runTo(t0);
        auto obj = std::make_shared<ObjectSounds>();
        sounds.initWord(obj, "boat", {.interval = c.interval});
        sounds.initSound(obj, "ball", 1);
        for (const double at : c.requests) {
            runTo(t0 + at);
            sounds.playSounds(obj, SoundKind::both);
        }
        // The last request comes at 4000 ms, and word and ball together take less than 1.5 s, so
        // all is quiet by 7000.
        runTo(t0 + 7000);
        std::vector<double> words;
        std::vector<double> balls;
        for (const double w : c.words) {
            words.push_back(t0 + w);
        }
        for (const double s : c.sounds) {
            balls.push_back(t0 + s);
        }
        expectTimes(starts(boatWord), words, std::string(c.what) + " words");
        expectTimes(starts(ballSound), balls, std::string(c.what) + " sounds");
        sounds.unloadObjSounds(obj);
    }
}

// The stamp is the whole second of the request. At 1200 ms that is 1, and 1 - 0 reaches the
// interval of 1, so the request is accepted and stamped though the word is not restarted. At 1700
// ms it is 1 - 1 = 0, too early. Without the second stamp, the word would start again there.
TEST_F(SoundsTest, WordIsStampedWhenAcceptedEvenIfStillPlaying)
{
    auto obj = std::make_shared<ObjectSounds>();
    sounds.initWord(obj, "boat", {.interval = 1});
    runTo(900);
    sounds.playSounds(obj, SoundKind::word);  // stamped at second 0
    runTo(1200);
    sounds.playSounds(obj, SoundKind::word);  // accepted at second 1 while it plays
    EXPECT_EQ(obj->wordTime, 1.0);
    runTo(1700);
    sounds.playSounds(obj, SoundKind::word);  // ended, but second 1 is inside the interval
    runTo(3000);
    expectTimes(starts(boatWord), {900}, "one word");
}

// Loading sound 1 sets currSound to 1. Put back to 0, no sound is chosen: the request for both
// says the word only, and the request for the sound plays nothing.
TEST_F(SoundsTest, CurrentSoundZeroLeavesTheWordAlone)
{
    const ObjectSoundsPtr obj = boat();
    EXPECT_EQ(obj->currSound, 1);
    obj->currSound = 0;
    sounds.playSounds(obj, SoundKind::both);
    // The word is over by now, so the next request cannot be silent merely because it waits.
    runTo(1000);
    sounds.playSounds(obj, SoundKind::sound);
    runTo(4000);
    expectTimes(starts(boatWord), {0}, "word");
    EXPECT_TRUE(starts(boatSound).empty());
}

// A sound has its own interval, counted in whole seconds like the word's, and a request that
// passes it is stamped even when the sound is busy.
TEST_F(SoundsTest, SoundIntervalDropsRequestsAndIsStampedWhilePlaying)
{
    struct Case {
        std::string key;
        double interval;
        std::vector<double> requests;
        std::vector<double> heard;
    };
    // For the ball, 300 and 1000 ms fall in seconds 0 and 1, less than 2 after the first stamp.
    // The request at 2000 passes and stamps second 2, so the one at 2200 is refused.
    const Case cases[] = {
        {"ball", 2, {0, 300, 1000, 2000, 2200}, {0, 2000}},
        // the request at 2 s passes the interval while the boat still plays:
        // it is stamped, so the one at 2.6 s is inside the interval
        {"boat", 2, {0, 2000, 2600}, {0}},
    };
    for (const Case& c : cases) {
        engine.audio().clearHistory();
        const double t0 = std::ceil(engine.now() / 1000 + 1) * 1000;
        runTo(t0);
        auto obj = std::make_shared<ObjectSounds>();
        sounds.initSound(obj, c.key, 1, {.interval = c.interval});
        for (const double at : c.requests) {
            runTo(t0 + at);
            sounds.playSounds(obj, SoundKind::sound);
        }
        runTo(t0 + 6000);
        std::vector<double> want;
        for (const double h : c.heard) {
            want.push_back(t0 + h);
        }
        expectTimes(starts(c.key == "ball" ? ballSound : boatSound), want, c.key);
        sounds.unloadObjSounds(obj);
    }
}

// A chance of n from 1 to 9 plays n requests in 10 on average. Other numbers count as 5, and no
// chance at all means that every request plays.
TEST_F(SoundsTest, ChanceOutsideOneToNineCountsAsFive)
{
    struct Case {
        std::optional<int> chance;
        double share;
    };
    const Case cases[] = {{std::nullopt, 1.0}, {1, 0.1}, {5, 0.5}, {9, 0.9}, {0, 0.5}, {10, 0.5}, {-4, 0.5}};
    // With 400 requests, the tolerance of 0.07 allows 28 plays either way: for a share of 0.5,
    // from 172 to 228.
    constexpr int requests = 400;
    for (const Case& c : cases) {
        engine.audio().clearHistory();
        auto obj = std::make_shared<ObjectSounds>();
        sounds.initSound(obj, "ball", 1);
        for (int i = 0; i < requests; ++i) {
            sounds.playSounds(obj, SoundKind::sound, {}, c.chance);
            sounds.stopSound(obj, 1);  // so that the next request may start it again
        }
        const double share = static_cast<double>(starts(ballSound).size()) / requests;
        // The number -99 only labels the case without a chance in a failure message.
        EXPECT_NEAR(share, c.share, 0.07) << "chance " << c.chance.value_or(-99);
        sounds.unloadObjSounds(obj);
    }
}

// Word and sound are looked up separately under one key. The word is found in the shared folder,
// with the language directory in its path, although the scene names the bedroom's own folder. The
// missing sound is reported and does not stop the word.
TEST_F(SoundsTest, LanguageFolderAndRoutingChooseTheFile)
{
    auto obj = std::make_shared<ObjectSounds>();
    sounds.setLangDir("Swedish/");
    sounds.sceneChanged("bedroom", "bedroom/mySounds/", LevelType::level);
    sounds.initWord(obj, "cloud");
    sounds.initSound(obj, "cloud", 1);  // the bedroom's cloud has no sound
    // A loaded word does not count here: hasSounds speaks of the numbered sounds only.
    EXPECT_FALSE(obj->hasSounds);
    sounds.playSounds(obj, SoundKind::both);
    runTo(100);
    // Stops the test when nothing played, since the next line reads the first element.
    ASSERT_EQ(plays().size(), 1U);
    EXPECT_EQ(plays()[0].path, "zSounds/Swedish/com_w_cloud.mp3");
    EXPECT_EQ(messages, (std::vector<std::vector<std::string>>{{"sound:", "_cloud", " does not exist in table"}}));
}

}  // namespace
}  // namespace tam::sound::test
