// Every file that the routing tables can name must be built, in both
// languages, decodable and audible.
#include <array>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "decode.hpp"
#include "sound/routing.hpp"

namespace tam::sound {
namespace {

const std::filesystem::path assetDir = TAM_ASSET_DIR;

bool isMusic(const std::string& path)
{
    return path.ends_with("_s1_mainTheme.mp3") || path.ends_with("_s1_stereo.mp3") || path.ends_with("_s1_lullaby.mp3");
}

TEST(SoundAssets, EveryRoutedFileIsBuiltAndAudible)
{
    for (const std::string_view langDir : std::array<std::string_view, 2>{"English/", "Swedish/"}) {
        const auto paths = allPaths(langDir);
        EXPECT_GT(paths.size(), 200U);
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            const auto file = assetDir / path;
            ASSERT_TRUE(std::filesystem::exists(file));
            const auto stats = test::decodeSound(file);
            ASSERT_TRUE(stats.has_value()) << "does not decode";
            EXPECT_EQ(stats->rate, 44100);
            EXPECT_EQ(stats->channels, isMusic(path) ? 2 : 1);
            EXPECT_GT(stats->seconds, 0.1);
            // Levelled sounds sit near -23 LUFS; a silent or broken file falls far below.
            EXPECT_GT(stats->rmsDb, -45.0);
            EXPECT_LT(stats->peakDb, -1.0);
        }
    }
}

TEST(SoundAssets, MissingFilesFailAndTheThemeOutlastsTheCelebrationStart)
{
    EXPECT_FALSE(test::decodeSound(assetDir / "zSounds" / "no_such_file.mp3").has_value());
    const auto theme = test::decodeSound(assetDir / *fixedSoundPath("mainTheme"));
    ASSERT_TRUE(theme.has_value());
    // The celebration starts the theme at 20.4 s, so it must run well past that.
    EXPECT_GT(theme->seconds, 38.0);
    EXPECT_LT(theme->seconds, 44.0);
}

}  // namespace
}  // namespace tam::sound
