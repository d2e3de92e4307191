// The main theme: fade-in, fade-out keeping or freeing it, the replay asked
// for during a fade, and the modes.
#include <string>
#include <vector>

#include "sounds_fixture.hpp"

namespace tam::sound::test {
namespace {

class MainThemeTest : public SoundsTest {
protected:
    MainThemeTest() { sounds.sceneChanged("nav", "navigation/mySounds/", LevelType::navig); }

    // Gives -1 when no theme is loaded, a value that no expected volume comes near, so a freed
    // theme cannot pass for a silent one.
    [[nodiscard]] float heard()
    {
        const SoundSlot* theme = sounds.mainThemeHolder().loaded(1);
        return theme != nullptr ? engine.audio().volume(theme->channel) : -1;
    }
    [[nodiscard]] bool loaded() const { return sounds.mainThemeHolder().loaded(1) != nullptr; }
};

TEST_F(MainThemeTest, RisesFromSilenceTo08InTheModesThatPlayIt)
{
    struct Case {
        SoundMode mode;
        bool plays;
    };
    for (const Case c : {Case{SoundMode::both, true}, Case{SoundMode::sound, true}, Case{SoundMode::mute, false}}) {
        // The checks below count plays and look at the first record, so what the previous mode
        // left must go.
        engine.audio().clearHistory();
        sounds.setSoundType(c.mode);
        const double t0 = engine.now();
        sounds.playMainTheme();
        runTo(t0 + 350);
        if (!c.plays) {
            // Muted, the request does not even load the file.
            EXPECT_TRUE(plays().empty());
            EXPECT_FALSE(loaded());
            continue;
        }
        // Half of the 700 ms fade-in gives half of 0.8. The tolerance leaves room for time moving
        // in whole frames.
        EXPECT_NEAR(heard(), 0.4F, 0.02);
        runTo(t0 + 700);
        EXPECT_NEAR(heard(), 0.8F, 1e-5);
        runTo(t0 + 45000);  // past its length: it repeats until stopped
        EXPECT_NEAR(heard(), 0.8F, 1e-5);
        sounds.playMainTheme();  // playing at its volume: nothing
        ASSERT_EQ(plays().size(), 1U);
        EXPECT_EQ(plays()[0].path, mainTheme);
        EXPECT_EQ(engine.audio().history().front().loops, -1);
        // Frees the theme and lets the fade run out, so that the next mode starts with nothing
        // loaded.
        sounds.fadeOutMainSound(true);
        runTo(engine.now() + 1000);
    }
}

TEST_F(MainThemeTest, FadeOutFreesOrKeepsIt)
{
    for (const bool unload : {true, false}) {
        engine.audio().clearHistory();
        const double t0 = engine.now();
        sounds.playMainTheme();
        runTo(t0 + 2000);
        sounds.fadeOutMainSound(unload);
        runTo(t0 + 2350);
        // The fade began at 2000 and lasts 700 ms: half the volume is left at 2350, and the play
        // ends at 2700 whether or not the file is kept.
        EXPECT_NEAR(heard(), 0.4F, 0.02);
        runTo(t0 + 2700);
        EXPECT_EQ(loaded(), !unload);
        EXPECT_EQ(engine.audio().loadedFiles(), unload ? 0U : 1U);
        ASSERT_EQ(plays().size(), 1U);
        EXPECT_NEAR(plays()[0].end - t0, 2700, 1e-3);
        // the next one starts from the beginning with its fade-in
        runTo(t0 + 3000);
        sounds.playMainTheme();
        runTo(t0 + 3350);
        EXPECT_NEAR(heard(), 0.4F, 0.02);
        const double since = engine.now() - (t0 + 3000);
        // The position equals the time since the second start, about 350 ms. A kept theme that
        // resumed where it had stopped would be some 2700 ms in.
        EXPECT_NEAR(engine.audio().position(sounds.mainThemeHolder().loaded(1)->channel), since, 1e-3);
        expectTimes(starts(mainTheme), {t0, t0 + 3000}, unload ? "freed" : "kept");
        sounds.fadeOutMainSound(true);
        runTo(engine.now() + 1000);
    }
}

TEST_F(MainThemeTest, PlayDuringTheFadeReplaysItAtTheFadesEnd)
{
    // marked tells whether the request is remembered for the end of the fade; a replayAt of -1
    // means that no second play follows.
    struct Case {
        bool unload;
        double after;  // ms after the fade began
        bool marked;
        double replayAt;  // ms after the fade began
    };
    const double frame = engine::Clock::frameMs;
    // On a straight ramp, 0.8 falls to 0.75 after 0.05 / 0.8 * 700 = 43.75 ms. By these rows that
    // lies between one frame and two, which is where a request starts to be marked.
    const Case cases[] = {
        // the first part of the fade: still at 0.75 or more, nothing changes
        {false, 0, false, -1},
        {false, frame, false, -1},
        {false, 2 * frame, true, 700},
        {false, 300, true, 700},
        // after the fade: loaded and stopped, it simply plays again
        {false, 1000, false, 1000},
        // a fade that frees it loads it anew
        {true, 300, true, 700},
        {true, 1000, false, 1000},
    };
    for (const Case& c : cases) {
        engine.audio().clearHistory();
        sounds.playMainTheme();
        runTo(engine.now() + 2000);
        const double fadeAt = engine.now();
        sounds.fadeOutMainSound(c.unload);
        runTo(fadeAt + c.after);
        sounds.playMainTheme();
        EXPECT_EQ(sounds.themeReplayMarked(), c.marked) << c.after;
        // Late enough for the slowest row: a replay at 1000 plus its 700 ms fade-in reaches full
        // volume at 1700.
        runTo(fadeAt + 1800);
        std::vector<double> want{fadeAt - 2000};
        if (c.replayAt >= 0) {
            want.push_back(fadeAt + c.replayAt);
        }
        expectTimes(starts(mainTheme), want, "after " + std::to_string(c.after));
        // A replay uses the mark up; left set, it would start the theme again after a later fade.
        EXPECT_FALSE(sounds.themeReplayMarked());
        EXPECT_EQ(loaded(), c.replayAt >= 0 || !c.unload);
        if (c.replayAt >= 0) {
            EXPECT_NEAR(heard(), 0.8F, 1e-5) << "faded in again";
        }
        sounds.fadeOutMainSound(true);
        runTo(engine.now() + 1000);
    }
}

TEST_F(MainThemeTest, FadeAskedForAfterAMarkMeansSilence)
{
    sounds.playMainTheme();
    runTo(100);
    // At 100 ms the rising volume is only about 0.8 * 100 / 700 = 0.11, so the request is marked
    // although no fade-out is running.
    sounds.playMainTheme();  // still fading in: marked
    EXPECT_TRUE(sounds.themeReplayMarked());
    runTo(2000);
    sounds.fadeOutMainSound(false);
    runTo(4000);
    // The later wish for silence wins over the mark. Had the mark survived, a second start would
    // follow the fade's end near 2700.
    EXPECT_EQ(starts(mainTheme).size(), 1U);
}

TEST_F(MainThemeTest, MuteLeavesALoadedThemeSilent)
{
    sounds.fadeOutMainSound(true);  // nothing loaded: nothing
    sounds.playMainTheme();
    runTo(1000);
    sounds.fadeOutMainSound(false);
    runTo(2000);
    sounds.setSoundType("mute");
    sounds.playMainTheme();
    // The theme is already stopped, so there is no fade whose end could free it: the file stays
    // loaded and the slot just carries the wish to unload on completion.
    sounds.fadeOutMainSound(true);
    runTo(4000);
    EXPECT_EQ(starts(mainTheme).size(), 1U);
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(sounds.mainThemeHolder().loaded(1)->unloadOnComplete);
}

TEST_F(MainThemeTest, CelebrationCopyPlaysOnceFromItsSeekAndFreesItself)
{
    auto group = std::make_shared<ObjectSounds>();
    sounds.initSound(group, "mainTheme", 1, {.unloadOnComplete = true, .seek = 20400, .stream = true});
    // Two plays of the same file now run side by side, one from the group's slot and one from the
    // holder's. The group's comes first in the history, so the checks on the first record below
    // are about the copy.
    sounds.playSounds(group, SoundKind::sound, 1);
    sounds.playMainTheme();  // the holder's theme is another object
    runTo(19000);
    EXPECT_NEAR(engine.audio().volume(group->sounds[1].channel), 1, 1e-6);
    runTo(21000);  // 20.4 s of the theme's 40.8 are left
    // The copy's end empties the group alone; the holder's theme stays loaded and repeats.
    EXPECT_FALSE(group->hasSounds);
    EXPECT_TRUE(loaded());
    ASSERT_EQ(plays().size(), 2U);
    EXPECT_NEAR(plays()[0].end, frameAt(length(mainTheme) - 20400), 1e-3);
    EXPECT_TRUE(engine.audio().history().front().completed);
}

TEST_F(MainThemeTest, ModeTextsOtherThanSoundAndMuteGiveBoth)
{
    const std::pair<std::string_view, SoundMode> cases[] = {
        {"both", SoundMode::both}, {"sound", SoundMode::sound}, {"mute", SoundMode::mute},
        {"word", SoundMode::both}, {"", SoundMode::both},       {"Mute", SoundMode::both},
    };
    for (const auto& [text, mode] : cases) {
        // Starts from mute, so a text that was ignored instead of read as both would show.
        // Matching is case-sensitive: "Mute" gives both.
        sounds.setSoundType(SoundMode::mute);
        sounds.setSoundType(text);
        EXPECT_EQ(sounds.getSoundType(), mode) << text;
        // Several texts lead to both, so its name cannot be compared with the text that was given.
        if (mode != SoundMode::both) {
            EXPECT_EQ(Sounds::modeName(mode), text);
        }
    }
}

}  // namespace
}  // namespace tam::sound::test
