/*
 * Runs a real Store on a scratch folder and checks the three values it keeps there: the level
 * flags, the language and a review count, each in a small text file of its own. A test plants file
 * contents, builds a Store on the folder and calls load() before it changes anything, then
 * compares both the getters and the exact bytes on disk. A second Store on the same folder stands
 * for a restart. Failed writes are provoked by occupying the ".new" names, where new content goes
 * before it replaces a data file.
 */
#include "navigation/store.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace tam::navigation {
namespace {

namespace fs = std::filesystem;

// The folder name joins the process id and the test's name, so tests running at the same time in
// separate processes don't share files.
struct StoreFixture : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tam-store-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    StoreFixture() { fs::create_directories(dir); }
    ~StoreFixture() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the next line runs. Older content is replaced.
    void put(const char* name, const std::string& content) const { std::ofstream(dir / name) << content; }
    [[nodiscard]] std::string get(const char* name) const
    {
        // A file that can't be opened reads as an empty string, so a match with non-empty text
        // also shows that the file exists.
        std::ifstream in(dir / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Compared byte for byte with what the store writes, so spacing counts; it also serves as a valid
// file to plant.
const std::string twelveFalse = "[false,false,false,false,false,false,false,false,false,false,false,false]";

TEST_F(StoreFixture, InvalidFilesStartWithDefaultsAndAreWrittenBack)
{
    struct Case {
        const char* what;
        std::string progress, language, review;
    };
    // Brackets that balance but nest 100000 deep: a parser that recurses once per bracket without
    // a limit could exhaust the stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Where a row holds flags, the first is true or 1, so a file taken in part would show up as
    // level 1 completed. The wrong length is 13 entries: "true," put before the twelve.
    for (const Case& c : {
             Case{"missing", "", "", ""},
             Case{"empty", "", "", ""},
             Case{"cut short", "[true,false", "\"Engl", "[3"},
             Case{"wrong type", "true", "5", "\"6\""},
             Case{"wrong length or member", "[" + std::string("true,") + twelveFalse.substr(1), "\"english\"", "7"},
             Case{"a number among the flags", "[1,false,false,false,false,false,false,false,false,false,false,false]",
                  "\"Swedish \"", "-1"},
             Case{"deeply nested", deep, deep, deep},
             Case{"huge", "[" + std::string(1 << 20, ' ') + "]", "\"" + std::string(1 << 20, 'a') + "\"", "0"},
         }) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // "missing" and "empty" plant the same strings; only this test on the name makes them
        // differ, so renaming the row would lose the first case.
        if (std::string(c.what) != "missing") {
            put(Store::progressFile, c.progress);
            put(Store::languageFile, c.language);
            put(Store::reviewFile, c.review);
        }
        Store store(dir);
        // true means that load() had to fall back on defaults; with valid files it returns false.
        EXPECT_TRUE(store.load()) << c.what;
        EXPECT_EQ(store.getLanguage(), Language::english) << c.what;
        EXPECT_FALSE(store.getLevelCompleted(1)) << c.what;
        EXPECT_EQ(get(Store::progressFile), twelveFalse) << c.what;
        // The huge row plants a review file that already reads "0", so finding "0" there would not
        // show a write.
        if (std::string(c.what) != "huge") {
            EXPECT_EQ(get(Store::reviewFile), "0") << c.what;
        }
    }
}

TEST_F(StoreFixture, ValidFilesAreTakenAndLeftAlone)
{
    // The first and last flags are set to check both ends: levels count from 1, so level 12 is the
    // last entry and level 13 has none and reads as not completed.
    put(Store::progressFile, "[true,false,false,false,false,false,false,false,false,false,false,true]");
    put(Store::languageFile, "\"Swedish\"");
    put(Store::reviewFile, "6");
    Store store(dir);
    EXPECT_FALSE(store.load());
    EXPECT_EQ(store.getLanguage(), Language::swedish);
    EXPECT_TRUE(store.getLevelCompleted(1));
    EXPECT_TRUE(store.getLevelCompleted(12));
    EXPECT_FALSE(store.getLevelCompleted(13));
    EXPECT_EQ(store.reviewCounter(), 6);
}

TEST_F(StoreFixture, ProgressAndLanguageSurviveARestart)
{
    {
        Store store(dir);
        store.load();
        // Completing a level writes its file by itself, whereas the language reaches the disk
        // through saveLanguage().
        store.markCompleted(3);
        store.setLanguage("Swedish");
        EXPECT_TRUE(store.saveLanguage());
    }
    Store again(dir);
    EXPECT_FALSE(again.load());
    EXPECT_TRUE(again.getLevelCompleted(3));
    EXPECT_EQ(again.getLanguage(), Language::swedish);
    EXPECT_FALSE(fs::exists(dir / "tanminfo.txt.new"));
}

TEST_F(StoreFixture, AFolderThatCannotBeWrittenKeepsValuesInMemoryAndTheOldFiles)
{
    put(Store::languageFile, "\"Swedish\"");
    Store store(dir);
    // Must come before the folders are put in the way, because load() itself writes the defaults
    // for the files not there yet.
    store.load();
    // Where the new file would go stands a folder: no write can succeed,
    // whoever runs the test.
    fs::create_directories(dir / "tanmlang.txt.new");
    fs::create_directories(dir / "tanminfo.txt.new");
    store.setLanguage("English");
    EXPECT_FALSE(store.saveLanguage());
    EXPECT_EQ(get(Store::languageFile), "\"Swedish\"");
    store.markCompleted(2);
    EXPECT_TRUE(store.getLevelCompleted(2));
}

// Whatever lies at the temporary name before a write: the write makes its
// own file, changes nothing that a link there leads to, and leaves the data
// file a plain file.
TEST_F(StoreFixture, WhatLiesAtTheTemporaryNameIsNeitherFollowedNorReused)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path& temp, const fs::path& elsewhere)> plant;
        // Whether the other file is there before the write, and so whether it must be there
        // afterwards. For the link to nowhere, a write through the link would create it.
        bool elsewhereExists;
    };
    const Case cases[] = {
        {"a link to another file", [](const fs::path& t, const fs::path& e) { fs::create_symlink(e, t); }, true},
        {"a link to nowhere", [](const fs::path& t, const fs::path& e) { fs::create_symlink(e, t); }, false},
        {"a hard link to another file", [](const fs::path& t, const fs::path& e) { fs::create_hard_link(e, t); }, true},
        {"a stale file of a killed run", [](const fs::path& t, const fs::path&) { std::ofstream(t) << "[true,tru"; },
         false},
    };
    const std::string kept = "someone else's";
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        put(Store::progressFile, twelveFalse);
        const fs::path elsewhere = dir / "elsewhere.txt";
        if (c.elsewhereExists) {
            put("elsewhere.txt", kept);
        }
        c.plant(dir / "tanminfo.txt.new", elsewhere);
        Store store(dir);
        store.load();
        store.markCompleted(1);
        EXPECT_EQ(get(Store::progressFile).substr(0, 6), "[true,") << c.what;
        // symlink_status looks at the name itself. Plain status would follow a link that had been
        // moved into place and report its target as a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / Store::progressFile))) << c.what;
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "tanminfo.txt.new"))) << c.what;
        EXPECT_EQ(fs::exists(elsewhere), c.elsewhereExists) << c.what;
        if (c.elsewhereExists) {
            EXPECT_EQ(get("elsewhere.txt"), kept) << c.what;
        }
    }
}

// A write that failed (a full disk) is made again at the next change and at
// the end, and what was written before stays.
TEST_F(StoreFixture, AFailedWriteIsMadeAgainAtTheNextChangeAndAtTheEnd)
{
    Store store(dir);
    store.load();
    // Folders at all three temporary names make each file's write fail; removing them lets writes
    // through again.
    const auto block = [&](bool on) {
        for (const char* name : {"tanminfo.txt.new", "tanmrev.txt.new", "tanmlang.txt.new"}) {
            if (on) {
                fs::create_directories(dir / name);
            } else {
                fs::remove_all(dir / name);
            }
        }
    };
    block(true);
    store.markCompleted(2);
    EXPECT_EQ(get(Store::progressFile), twelveFalse);
    EXPECT_EQ(get(Store::reviewFile), "0");
    EXPECT_TRUE(store.unsaved());
    block(false);
    // The next change is the same level completed again: no flag turns, yet
    // the flag of the failed write reaches the file.
    store.markCompleted(2);
    EXPECT_EQ(get(Store::progressFile), "[false,true,false,false,false,false,false,false,false,false,false,false]");
    // Both completions count, although the first could not be written and the second turned no
    // flag.
    EXPECT_EQ(get(Store::reviewFile), "2");
    EXPECT_FALSE(store.unsaved());

    block(true);
    store.markCompleted(5);
    store.setLanguage("Swedish");
    EXPECT_FALSE(store.saveLanguage());
    EXPECT_FALSE(store.flush());
    block(false);
    // Writes all that is still pending: level 5, the count 2 + 1 = 3, and the language.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(get(Store::progressFile), "[false,true,false,false,true,false,false,false,false,false,false,false]");
    EXPECT_EQ(get(Store::reviewFile), "3");
    EXPECT_EQ(get(Store::languageFile), "\"Swedish\"");
}

TEST_F(StoreFixture, ReviewPromptComesAtTheSixthCompletionThenEveryFourth)
{
    Store store(dir);
    store.load();
    std::vector<int> prompts;
    for (int n = 1; n <= 14; ++n) {
        // Runs through levels 2 to 12, then 1, 2 and 3 (n = 12 gives 1), so the last two
        // completions repeat levels and still count.
        if (store.markCompleted(1 + n % 12)) {
            prompts.push_back(n);
        }
    }
    EXPECT_EQ(prompts, (std::vector<int>{6, 10, 14}));
    Store relaunched(dir);
    relaunched.load();
    prompts.clear();
    for (int n = 1; n <= 8; ++n) {
        if (relaunched.markCompleted(1)) {
            prompts.push_back(n);
        }
    }
    // The count outlives the restart: the last prompt came at 14, so the next is four completions
    // on, not six.
    EXPECT_EQ(prompts, (std::vector<int>{4, 8}));
}

TEST(Language, OnlyTheExactNamesAreLanguages)
{
    EXPECT_EQ(languageFromName("Swedish"), Language::swedish);
    EXPECT_EQ(languageFromName("English"), Language::english);
    EXPECT_FALSE(languageFromName("english").has_value());
    EXPECT_FALSE(languageFromName("").has_value());
}

}  // namespace
}  // namespace tam::navigation
