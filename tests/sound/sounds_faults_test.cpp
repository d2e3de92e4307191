// Bad input: no object, unknown keys and numbers, objects that go away or
// unload themselves while their sounds play.
#include <string>
#include <vector>

#include "sounds_fixture.hpp"

namespace tam::sound::test {
namespace {

using Messages = std::vector<std::vector<std::string>>;
// The one message expected for a sound number that the key "tavo" does not have. It is a list with
// a single string, while the messages for unknown keys below are lists of three strings.
const std::vector<std::string> dtMessage{
    "Variable 'dt' in function fileDest is 'nil'. Should be 1 or 2. Sound not loaded!"};

// Every case routes the manager, loads one word or one sound into a fresh object and compares the
// complete message list, so an extra message fails as surely as a missing one. hasSounds must be
// true exactly when nothing was said.
TEST_F(SoundsTest, MissingKeysAndNumbersLoadNothingAndSaySo)
{
    struct Case {
        std::string routing;
        bool word;
        std::string key;
        int n;
        Messages said;
    };
    // An unknown key is reported with an underscore in front, so "jeep" comes back as "_jeep". A
    // known key with a bad number takes the other path: "tavo" loads as 1 or 2, while 5, 0 and -1
    // all give dtMessage.
    const Case cases[] = {
        {"beach", true, "oceanBackgr", 0, {{"word:", "_oceanBackgr", " does not exist in table"}}},
        {"beach", false, "jeep", 1, {{"sound:", "_jeep", " does not exist in table"}}},
        {"nav", true, "pin", 0, {{"word:", "_pin", " does not exist in table"}}},
        {"", false, "boat", 1, {{"sound:", "_boat", " does not exist in table"}}},
        {"beach", false, "tavo", 5, {dtMessage}},
        {"beach", false, "tavo", 0, {dtMessage}},
        {"beach", false, "tavo", -1, {dtMessage}},
        // the fixed names need no table, in any scene
        {"", false, "mainTheme", 1, {}},
        {"bedroom", false, "turn_page", 3, {}},
    };
    for (const Case& c : cases) {
        // Emptied before the scene change, so a message from routing would also count against the
        // case.
        messages.clear();
        sounds.sceneChanged(c.routing, "", LevelType::level);
        auto obj = std::make_shared<ObjectSounds>();
        if (c.word) {
            sounds.initWord(obj, c.key);
        } else {
            sounds.initSound(obj, c.key, c.n);
        }
        EXPECT_EQ(messages, c.said) << c.key;
        EXPECT_FALSE(obj->myWord) << c.key;
        EXPECT_EQ(obj->hasSounds, c.said.empty()) << c.key;
        // The two fixed names do load, so their files have to be given back before the count after
        // the loop can be 0.
        sounds.unloadObjSounds(obj);
    }
    EXPECT_EQ(engine.audio().loadedFiles(), 0U);
}

// Covers each call with a null object, then runs a second of frames so that anything wrongly
// queued would start and show in the history.
TEST_F(SoundsTest, NoObjectDoesNothing)
{
    const Carrier none = static_cast<ObjectSounds*>(nullptr);
    sounds.initWord(nullptr, "boat");
    sounds.initSound(none, "boat", 1);
    sounds.playSounds(nullptr, SoundKind::both, 1, 5);
    sounds.setVolume(none, 1, 0.5F);
    sounds.fadeOutSound(none, 1, 1);
    sounds.pauseSound(none, 1);
    sounds.resumeSound(none, 1);
    sounds.stopSound(none, 1, 1);
    sounds.cloneSound(none, none);
    sounds.unloadObjSounds(none);
    runTo(1000);
    EXPECT_TRUE(plays().empty());
    EXPECT_EQ(engine.audio().loadedFiles(), 0U);
}

// Only sound 1 is loaded, and each control is tried with four other numbers. No frame runs inside
// the loop, so the four requests of kind both fall at the same time and the word's interval lets
// it start once.
TEST_F(SoundsTest, ControlsOnNumbersNotLoadedChangeNothing)
{
    const ObjectSoundsPtr obj = boat();
    sounds.playSounds(obj, SoundKind::sound, 1);
    for (const int n : {0, -1, 2, 99}) {
        sounds.setVolume(obj, n, 0.1F);
        sounds.fadeOutSound(obj, n, 0.1);
        sounds.pauseSound(obj, n);
        sounds.stopSound(obj, n);
        sounds.stopSound(obj, n, 0.1);
        sounds.resumeSound(obj, n);
        sounds.playSounds(obj, SoundKind::both, n);
    }
    // A lookup that inserted an entry for 0, -1, 2 or 99 would raise this count.
    EXPECT_EQ(obj->sounds.size(), 1U);
    // At 1000 ms the 2.4 s boat sound must still be playing, at full volume despite the calls with
    // 0.1.
    runTo(1000);
    EXPECT_TRUE(sounds.soundPlaying(*obj, 1));
    EXPECT_NEAR(engine.audio().volume(obj->sounds[1].channel), 1, 1e-6);
    EXPECT_EQ(plays().size(), 2U) << "the sound, and the word of the first request with a number";
}

// Three objects share one timeline, each lost in a different way while something of its own is
// playing or due.
TEST_F(SoundsTest, ObjectsThatGoAwayMidPlayAreForgotten)
{
    // dropped by its owner while the word (and the sound after it) are due
    auto gone = boat();
    sounds.playSounds(gone, SoundKind::both);
    gone.reset();
    // unloaded by a listener the moment its play ends, before the manager hears of it
    auto selfUnloading = boat("ball");
    const engine::Connection c = engine.audio().ended.connect([&](const engine::PlayRecord& r) {
        // The signal also reports the boat words that play here, so the path picks out the end of
        // this object's sound.
        if (r.path == ballSound) {
            sounds.unloadObjSounds(selfUnloading);
        }
    });
    sounds.playSounds(selfUnloading, SoundKind::sound);
    // unloaded and loaded again while its word plays: the old word's end is not the new one's
    auto reloaded = boat();
    sounds.playSounds(reloaded, SoundKind::both);
    runTo(200);
    sounds.unloadObjSounds(reloaded);
    sounds.initWord(reloaded, "boat");
    sounds.initSound(reloaded, "boat", 1);
    runTo(4000);
    EXPECT_FALSE(selfUnloading->hasSounds);
    EXPECT_EQ(starts(boatSound).size(), 0U) << "neither the dropped nor the reloaded object's sound";
    EXPECT_FALSE(sounds.wordPlaying(*reloaded));
    // A new request must start the word again, which shows that the reload left nothing behind
    // that blocks it.
    sounds.playSounds(reloaded, SoundKind::both);
    EXPECT_TRUE(sounds.wordPlaying(*reloaded));
}

// The inner block destroys the manager while its word and theme play on an engine that lives
// longer. The frames run afterwards deliver those ends, so a callback still tied to the manager
// would touch a dead object.
TEST_F(SoundsTest, EndsAfterTheManagerIsGoneAreHarmless)
{
    auto obj = std::make_shared<ObjectSounds>();
    {
        Sounds shortLived(engine);
        shortLived.sceneChanged("beach", "beach/mySounds/", LevelType::level);
        shortLived.initWord(obj, "boat");
        shortLived.initSound(obj, "boat", 1, {.unloadOnComplete = true});
        shortLived.playSounds(obj, SoundKind::both);
        shortLived.playMainTheme();
    }
    runTo(4000);
    EXPECT_TRUE(obj->myWord) << "nobody is left to unload it";
}

// An object linked to itself would send a lookup that follows links to the end round forever. One
// step gives its own word and sound, hence two plays. Unloading a linked object removes the link
// first and leaves what it loaded.
TEST_F(SoundsTest, CloneOfItselfFollowsOneStep)
{
    const ObjectSoundsPtr obj = boat();
    sounds.cloneSound(obj, obj);
    sounds.playSounds(obj, SoundKind::both);
    runTo(4000);
    EXPECT_EQ(plays().size(), 2U);
    sounds.unloadObjSounds(obj);  // drops only the link
    EXPECT_TRUE(obj->myWord);
}

}  // namespace
}  // namespace tam::sound::test
