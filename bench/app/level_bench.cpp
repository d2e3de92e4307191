// The logic frame of a finished level: the headless app, the level played
// to its end and through the celebration by the autoplay player, then one
// engine.step() timed, for every level that has a player. The level keeps
// its idle movements going (the beach's sea and sky, the theme park's
// coaster and chaser light), so this is what every frame costs once a child
// is done.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/level_player.hpp"
#include "engine/engine.hpp"

namespace {

using namespace tam;

struct FinishedLevel {
    std::string name;
    std::filesystem::path docs;
    engine::Engine engine{{.assets = TAM_ASSET_DIR}};
    std::unique_ptr<App> app;
    bool completed = false;

    explicit FinishedLevel(std::string level)
        : name(std::move(level)),
          docs(std::filesystem::temp_directory_path() / ("tam-level-bench-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(docs / "tmp");
        std::ofstream(docs / "tanmlang.txt") << "\"English\"";
        app = std::make_unique<App>(engine, AppFolders{.documents = docs, .temporary = docs / "tmp"});
        const auto* player = autoplay::levelPlayer(name);
        completed = player != nullptr && player->play(*app, {.stopAtFinishedLevel = true}).completed &&
                    engine.scenes().current() == name;
    }
    FinishedLevel(const FinishedLevel&) = delete;
    FinishedLevel& operator=(const FinishedLevel&) = delete;
    FinishedLevel(FinishedLevel&&) = delete;
    FinishedLevel& operator=(FinishedLevel&&) = delete;
    ~FinishedLevel()
    {
        app.reset();
        std::filesystem::remove_all(docs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Every level that has a player, each in its own app.
    std::vector<std::unique_ptr<FinishedLevel>> levels;
    for (const std::string_view name : autoplay::playableLevels()) {
        levels.push_back(std::make_unique<FinishedLevel>(std::string(name)));
        if (!levels.back()->completed) {
            std::fprintf(stderr, "level_bench: the %s did not finish\n", levels.back()->name.c_str());
            return 1;
        }
    }
    for (const auto& level : levels) {
        // This version of the library takes the name as a C string, and copies it.
        const std::string label = "finished_" + level->name;
        benchmark::RegisterBenchmark(label.c_str(), [l = level.get()](benchmark::State& state) {
            for (auto _ : state) {
                l->engine.step();
            }
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
