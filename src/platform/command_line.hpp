#pragma once
// The app's command line. Parsing has no side effects, so a test can run it
// with any arguments and environment.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system.hpp"
#include "platform/window.hpp"

namespace tam::platform {

struct AppIdentity {
    std::string name;     // "Tavo and Mip"
    std::string version;  // "2.6"
    std::string binary;   // the program's name in messages
};

// What the defaults are made from.
struct Environment {
    std::string xdgDataHome;            // $XDG_DATA_HOME, may be empty
    std::string home;                   // $HOME
    std::filesystem::path builtAssets;  // the build's asset folder, may be empty
    std::filesystem::path exeDir;       // the folder that holds the program
    // The process's own environment and location.
    static Environment current(std::filesystem::path builtAssets);
};

struct LaunchOptions {
    std::optional<WindowSize> window;  // none: full screen
    std::filesystem::path dataDir;
    std::filesystem::path assets;
    engine::SystemInfo system;
    std::string site;  // the maker's site, "https://host"; empty: no requests at all
    // The engine's random numbers start here, so a run can be repeated;
    // none: a fresh start each launch.
    std::optional<std::uint64_t> seed;
};

struct ParseResult {
    std::optional<LaunchOptions> options;  // set: run the app
    int exitCode = 0;                      // otherwise: end with this status
    std::string output;                    // for stdout (help, version)
    std::string error;                     // one line for stderr
};

// args without the program's name.
ParseResult parseCommandLine(const std::vector<std::string>& args, const AppIdentity& app, const Environment& env);

// "1280x768"; none unless both sides are whole numbers from 1 to 16384.
std::optional<WindowSize> parseWindowSize(std::string_view text);

}  // namespace tam::platform
