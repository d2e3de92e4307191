// The command line and the desktop's system services.
#include "platform/command_line.hpp"

#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "platform/desktop_system.hpp"
#include "platform/pictures.hpp"

namespace tam::platform {
namespace {

// The binary's name starts each error line and names the data and asset folders; the name and
// version make up the --version line.
const AppIdentity app{.name = "Tavo and Mip", .version = "2.6", .binary = "tavo-and-mip"};

TEST(CommandLine, OptionsAndErrors)
{
    // The surroundings are passed in as plain values, so the results don't hang on the variables
    // of the machine that runs the test.
    const Environment env{.xdgDataHome = "/xdg", .home = "/home/kim", .exeDir = "/opt/tam/bin"};
    struct Row {
        std::vector<std::string> args;
        int exitCode;  // -1: runs
        // A piece of text the error must contain: the option at fault, or the stray word itself.
        std::string errorHas;
    };
    const Row rows[] = {
        {{}, -1, ""},
        {{"--window", "1280x768"}, -1, ""},
        {{"--platform", "android:4.4.2", "--store", "amazon"}, -1, ""},
        {{"--window", "12x"}, 2, "--window"},
        {{"--window", "0x480"}, 2, "--window"},
        {{"--window", "800by480"}, 2, "--window"},
        {{"--window"}, 2, "--window"},
        {{"--bogus"}, 2, "--bogus"},
        {{"stray"}, 2, "stray"},
        {{"--platform", ":4.4"}, 2, "--platform"},
        {{"--seed", "seven"}, 2, "--seed"},
        {{"--seed", "1.5"}, 2, "--seed"},
        {{"--help"}, 0, ""},
        {{"--version"}, 0, ""},
    };
    for (const Row& row : rows) {
        const ParseResult r = parseCommandLine(row.args, app, env);
        const std::string what = row.args.empty() ? "(none)" : row.args[0];
        if (row.exitCode < 0) {
            EXPECT_TRUE(r.options) << what << ": " << r.error;
            EXPECT_TRUE(r.error.empty()) << what;
            continue;
        }
        // Options are absent both for a refused line (exit code 2) and for --help and --version
        // (exit code 0), so a caller needs the exit code to tell them apart.
        ASSERT_FALSE(r.options) << what;
        EXPECT_EQ(r.exitCode, row.exitCode) << what;
        if (row.exitCode == 2) {
            EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
            // rfind from position 0 can match only at the very start, so this asks whether the
            // line begins with the prefix.
            EXPECT_EQ(r.error.rfind("tavo-and-mip: ", 0), 0U) << r.error;
            EXPECT_NE(r.error.find(row.errorHas), std::string::npos) << r.error;
            EXPECT_TRUE(r.output.empty());
        }
    }
    EXPECT_EQ(parseCommandLine({"--version"}, app, env).output, "Tavo and Mip 2.6\n");
    EXPECT_NE(parseCommandLine({"--help"}, app, env).output.find("--data-dir"), std::string::npos);
}

// A seed is a whole number that fits in 64 bits; anything else is refused
// the way every bad option is, never taken as some other number.
TEST(CommandLine, SeedsAreWholeNumbersWithin64Bits)
{
    const Environment env{.home = "/home/kim"};
    struct Row {
        const char* text;
        std::optional<std::uint64_t> seed;  // none: refused
    };
    // The third and fourth rows are 2^64 - 1, the largest seed, and one more. The signed and
    // spaced rows matter because strtoull would take them: it skips leading blanks and turns
    // -18446744073709551615 into 1.
    const Row rows[] = {
        {"0", 0U},
        {"42", 42U},
        {"18446744073709551615", std::numeric_limits<std::uint64_t>::max()},
        {"18446744073709551616", std::nullopt},
        {"99999999999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"-18446744073709551615", std::nullopt},
        {"+7", std::nullopt},
        {" 7", std::nullopt},
        {"7 ", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) {
        const ParseResult r = parseCommandLine({"--seed", row.text}, app, env);
        if (row.seed) {
            ASSERT_TRUE(r.options) << row.text << ": " << r.error;
            EXPECT_EQ(r.options->seed, row.seed) << row.text;
            continue;
        }
        EXPECT_FALSE(r.options) << row.text;
        EXPECT_EQ(r.exitCode, 2) << row.text;
        // The refused text is quoted just as it was given, so an empty seed shows as ''.
        EXPECT_EQ(r.error.rfind("tavo-and-mip: --seed: '" + std::string(row.text) + "'", 0), 0U) << r.error;
        EXPECT_TRUE(r.error.ends_with(" (see --help)")) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

TEST(CommandLine, ValuesAndDefaults)
{
    // A real folder, because the build tree's assets are chosen only if they exist; compare
    // "/nowhere/assets" below.
    testing::TempDir built;
    const Environment env{
        .xdgDataHome = "/xdg", .home = "/home/kim", .builtAssets = built.path(), .exeDir = "/opt/tam/bin"};
    // value() throws if the line was refused, which fails the test at once.
    const auto plain = parseCommandLine({}, app, env).options.value();
    EXPECT_FALSE(plain.window) << "full screen";
    EXPECT_EQ(plain.system.platform, "linux");
    EXPECT_EQ(plain.system.platformVersion, "");
    // The binary's name is added to the XDG folder, while a folder given with --data-dir is used
    // as it stands.
    EXPECT_EQ(plain.dataDir, "/xdg/tavo-and-mip");
    EXPECT_EQ(plain.assets, built.path());
    EXPECT_FALSE(plain.seed) << "a fresh start each launch";

    const auto set = parseCommandLine({"--window", "1024x768", "--platform", "android:4.4.2", "--store", "amazon",
                                       "--data-dir", "/tmp/d", "--assets", "/a", "--seed", "12"},
                                      app, env)
                         .options.value();
    EXPECT_EQ(set.window, (WindowSize{1024, 768}));
    EXPECT_EQ(set.system.platform, "android");
    // The text after the colon is the version; without the option it is empty.
    EXPECT_EQ(set.system.platformVersion, "4.4.2");
    EXPECT_EQ(set.system.store, "amazon");
    EXPECT_EQ(set.dataDir, "/tmp/d");
    EXPECT_EQ(set.assets, "/a");
    EXPECT_EQ(set.seed, 12U);

    // No XDG folder, no build tree: the home folder and the installed tree.
    const Environment installed{.home = "/home/kim", .builtAssets = "/nowhere/assets", .exeDir = "/opt/tam/bin"};
    const auto inst = parseCommandLine({}, app, installed).options.value();
    EXPECT_EQ(inst.dataDir, "/home/kim/.local/share/tavo-and-mip");
    // Found from the binary's folder: up from bin, then into share under the binary's name.
    EXPECT_EQ(inst.assets, "/opt/tam/share/tavo-and-mip/assets");

    // Installed on the machine that built it: the copy beside the binary wins.
    testing::TempDir prefix;
    // Both asset folders must really exist here, or the test would not show which one is
    // preferred.
    std::filesystem::create_directories(prefix.path() / "bin");
    std::filesystem::create_directories(prefix.path() / "share" / "tavo-and-mip" / "assets");
    const Environment both{.home = "/home/kim", .builtAssets = built.path(), .exeDir = prefix.path() / "bin"};
    EXPECT_EQ(parseCommandLine({}, app, both).options.value().assets,
              prefix.path() / "share" / "tavo-and-mip" / "assets");
}

TEST(CommandLine, WindowSizes)
{
    EXPECT_EQ(parseWindowSize("1280x768"), (WindowSize{1280, 768}));
    EXPECT_EQ(parseWindowSize("800X480"), (WindowSize{800, 480}));
    // The whole text must be two numbers around one x: blanks, signs, fractions and a third number
    // are refused, and so is a width as large as 99999.
    for (const char* bad :
         {"", "x", "800", "800x", "x480", "-800x480", "800x480x2", "800.5x480", "99999x480", " 800x480"}) {
        EXPECT_FALSE(parseWindowSize(bad)) << bad;
    }
}

TEST(DesktopSystem, OpensOnlyWebLinksWithoutAShell)
{
    // The scheme may be in either case, and shell characters such as $( ) are allowed, since the
    // address reaches the opener as one argument and no shell reads it.
    for (const char* good :
         {"http://example.org", "https://example.org/more-apps?x=1&y=$(id)", "HTTPS://EXAMPLE.ORG"}) {
        EXPECT_TRUE(isWebUrl(good)) << good;
    }
    // Besides other schemes, this refuses an address with nothing after the slashes, one with a
    // line break, and one with a leading dash, which an opener could take for an option.
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "http:/x", "https://", "ftp://x",
                            "https://x\nrm", "-https://x"}) {
        EXPECT_FALSE(isWebUrl(bad)) << bad;
    }

    // A stand-in opener records the one argument it was given.
    testing::TempDir dir;
    const auto log = dir.path() / "opened";
    const auto opener = dir.path() / "opener";
    {
        // The inner scope closes the script before it is run; Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s|' \"$@\" >> '" << log.string() << "'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    DesktopSystem system({.platform = "linux", .store = "none"});
    system.setOpener(opener.string());
    // Had a shell seen this, the part after the semicolon would have created the file that is
    // looked for below.
    system.openUrl("https://example.org/a b;touch " + (dir.path() / "pwned").string());
    system.openUrl("file:///etc/passwd");
    // The openers run on their own, so the log is complete only once they have finished.
    system.waitForOpeners();
    std::ifstream in(log);
    const std::string opened((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(opened, "https://example.org/a b;touch " + (dir.path() / "pwned").string() + "|");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));

    EXPECT_FALSE(system.exitRequested());
    // Only sets the flag; the process goes on, and whoever runs the app has to ask
    // exitRequested().
    system.requestExit();
    EXPECT_TRUE(system.exitRequested());
}

}  // namespace
}  // namespace tam::platform
