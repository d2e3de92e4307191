/*
 * Turns the argument list into either options to run with or an exit status and a text to print.
 * Environment::current() gathers what the defaults depend on beforehand, and parseCommandLine()
 * gets it as a parameter. There the CLI library first sorts the arguments into plain strings, and
 * then the values are checked one after another. The first bad one ends parsing with status 2 and
 * a one-line message.
 */
#include "platform/command_line.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "engine/web.hpp"

namespace tam::platform {

namespace {

constexpr int maxWindowSide = 16384;

// from_chars() stops at the first character it can't use, so the whole text counts only if it
// stopped at the end: "12px" stops at "p" and is refused. A minus sign is accepted, so callers
// must check the range.
std::optional<int> wholeNumber(std::string_view text)
{
    int v = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return v;
}

// Digits only, and within 64 bits: no sign, no spaces, no wrap-around.
std::optional<std::uint64_t> seedNumber(std::string_view text)
{
    std::uint64_t v = 0;
    const auto* end = text.data() + text.size();
    // 18446744073709551616, one above the largest 64-bit value, sets ec to an out-of-range error.
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return v;
}

// Keeps ParseResult::error to one line: "a\nb\n" becomes "a b", the last break having turned into
// a space that is then removed.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

std::filesystem::path defaultDataDir(const Environment& env)
{
    // An unset variable arrives as an empty string, so unset and empty both lead to the folder
    // under home.
    if (!env.xdgDataHome.empty()) {
        return std::filesystem::path(env.xdgDataHome) / "tavo-and-mip";
    }
    return std::filesystem::path(env.home) / ".local" / "share" / "tavo-and-mip";
}

std::filesystem::path defaultAssets(const Environment& env)
{
    // An installed tree (bin/ beside share/) comes first: an installed copy
    // must not read the build folder it was made in, which may have moved on.
    auto installed = (env.exeDir / ".." / "share" / "tavo-and-mip" / "assets").lexically_normal();
    // With an error code, is_directory() answers false for a path it can't examine instead of
    // throwing.
    std::error_code ec;
    // Without a program folder the installed path would be relative, "../share/...", and would
    // depend on the working directory.
    if (!env.exeDir.empty() && std::filesystem::is_directory(installed, ec)) {
        return installed;
    }
    if (!env.builtAssets.empty() && std::filesystem::is_directory(env.builtAssets, ec)) {
        return env.builtAssets;
    }
    // Neither folder exists; the installed path is returned all the same, so a caller can get a
    // path that is not there.
    return installed;
}

}  // namespace

Environment Environment::current(std::filesystem::path builtAssets)
{
    Environment env;
    const char* xdg = std::getenv("XDG_DATA_HOME");  // NOLINT(concurrency-mt-unsafe): read once at start
    const char* home = std::getenv("HOME");          // NOLINT(concurrency-mt-unsafe)
    env.xdgDataHome = xdg != nullptr ? xdg : "";
    // A std::string can't be made from a null pointer, hence the tests. Without HOME the data
    // folder ends up below the working directory.
    env.home = home != nullptr ? home : ".";
    env.builtAssets = std::move(builtAssets);
    // SDL allocates this string and the caller must free it. On null, exeDir stays empty, a case
    // defaultAssets() checks for.
    if (char* base = SDL_GetBasePath(); base != nullptr) {
        env.exeDir = base;
        SDL_free(base);
    }
    return env;
}

std::optional<WindowSize> parseWindowSize(std::string_view text)
{
    // Splits at the first x only. In "1x2x3" the right part is "2x3", which wholeNumber() refuses,
    // as it does the empty left part of "x768".
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto w = wholeNumber(text.substr(0, x));
    const auto h = wholeNumber(text.substr(x + 1));
    const auto fits = [](std::optional<int> v) { return v && *v >= 1 && *v <= maxWindowSide; };
    if (!fits(w) || !fits(h)) {
        return std::nullopt;
    }
    return WindowSize{*w, *h};
}

ParseResult parseCommandLine(const std::vector<std::string>& args, const AppIdentity& app, const Environment& env)
{
    CLI::App cli(app.name + ", a picture-and-word app for young children.", app.binary);
    std::string window;
    std::string dataDir;
    // An option that is not given leaves its string alone, so these starting values are the
    // defaults.
    std::string platform = "linux";
    std::string store = "none";
    std::string assets;
    std::string site;
    std::string seed;
    cli.add_option("--window", window, "Open a window of this many pixels (WIDTHxHEIGHT) instead of full screen");
    // The help text shows the folder worked out from env, so --help prints the paths that would
    // really be used.
    cli.add_option("--data-dir", dataDir,
                   "Where progress and settings are kept (default: " + defaultDataDir(env).string() + ")");
    cli.add_option("--platform", platform, "The platform to report, NAME[:VERSION] (default: linux)");
    cli.add_option("--store", store, "The app store to report (default: none)");
    cli.add_option("--assets", assets,
                   "The folder of pictures and sounds (default: " + defaultAssets(env).string() + ")");
    cli.add_option("--site", site, "The maker's web site, https://HOST (default: none, so nothing is fetched)");
    cli.add_option("--seed", seed, "Start the random numbers from this whole number, to repeat a run (default: fresh)");
    cli.set_version_flag("--version", app.name + " " + app.version);

    const auto fail = [&](const std::string& message) {
        return ParseResult{.exitCode = 2, .error = app.binary + ": " + oneLine(message) + " (see --help)"};
    };
    try {
        // This overload of parse() takes its arguments from the back of the vector, so they must
        // be handed over in reverse.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // Help and version requests are also ParseErrors, so their handlers must come before the
        // general one, or they would end with status 2.
        return {.exitCode = 0, .output = cli.help()};
    } catch (const CLI::CallForVersion& e) {
        return {.exitCode = 0, .output = std::string(e.what()) + "\n"};
    } catch (const CLI::ParseError& e) {
        return fail(e.what());
    }

    LaunchOptions out;
    if (!window.empty()) {
        out.window = parseWindowSize(window);
        if (!out.window) {
            return fail("--window: '" + window + "' is not a size such as 1280x768");
        }
    }
    // "android:4.4" gives the name "android" and version "4.4"; without a colon the whole text is
    // the name. Later colons stay in the version, and ":5" fails for want of a name.
    const auto colon = platform.find(':');
    out.system.platform = platform.substr(0, colon);
    out.system.platformVersion = colon == std::string::npos ? "" : platform.substr(colon + 1);
    if (out.system.platform.empty()) {
        return fail("--platform: '" + platform + "' has no name");
    }
    if (store.empty()) {
        return fail("--store: the store needs a name");
    }
    out.system.store = store;
    while (site.ends_with('/')) {
        site.pop_back();
    }
    if (!site.empty() && (!engine::isAllowedUrl(site) || engine::parseUrl(site)->path != "/")) {
        return fail("--site: '" + site + "' is not an https address such as https://example.org");
    }
    out.site = site;
    // The count catches a --seed given with an empty value, which is then an error and not a
    // silent fresh start.
    if (!seed.empty() || cli.count("--seed") > 0) {
        out.seed = seedNumber(seed);
        if (!out.seed) {
            return fail("--seed: '" + seed + "' is not a whole number from 0 to " +
                        std::to_string(std::numeric_limits<std::uint64_t>::max()));
        }
    }
    out.dataDir = dataDir.empty() ? defaultDataDir(env) : std::filesystem::path(dataDir);
    out.assets = assets.empty() ? defaultAssets(env) : std::filesystem::path(assets);
    // Setting options is what tells the caller to run the app; exitCode just keeps its 0.
    return {.options = std::move(out)};
}

}  // namespace tam::platform
