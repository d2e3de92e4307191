#include "navigation/store.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace tam::navigation {
namespace {

namespace fs = std::filesystem;

struct StoreFixture : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tam-store-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    StoreFixture() { fs::create_directories(dir); }
    ~StoreFixture() override { fs::remove_all(dir); }
    void put(const char* name, const std::string& content) const { std::ofstream(dir / name) << content; }
    [[nodiscard]] std::string get(const char* name) const
    {
        std::ifstream in(dir / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

const std::string twelveFalse = "[false,false,false,false,false,false,false,false,false,false,false,false]";

TEST_F(StoreFixture, InvalidFilesStartWithDefaultsAndAreWrittenBack)
{
    struct Case {
        const char* what;
        std::string progress, language, review;
    };
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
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
        if (std::string(c.what) != "missing") {
            put(Store::progressFile, c.progress);
            put(Store::languageFile, c.language);
            put(Store::reviewFile, c.review);
        }
        Store store(dir);
        EXPECT_TRUE(store.load()) << c.what;
        EXPECT_EQ(store.getLanguage(), Language::english) << c.what;
        EXPECT_FALSE(store.getLevelCompleted(1)) << c.what;
        EXPECT_EQ(get(Store::progressFile), twelveFalse) << c.what;
        if (std::string(c.what) != "huge") {
            EXPECT_EQ(get(Store::reviewFile), "0") << c.what;
        }
    }
}

TEST_F(StoreFixture, ValidFilesAreTakenAndLeftAlone)
{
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

TEST_F(StoreFixture, ReviewPromptComesAtTheSixthCompletionThenEveryFourth)
{
    Store store(dir);
    store.load();
    std::vector<int> prompts;
    for (int n = 1; n <= 14; ++n) {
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
