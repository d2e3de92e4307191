// The logic frame of a finished level: the headless app, the beach (and the
// yard) played to its end and through the celebration by the autoplay
// player, then one engine.step() timed. The level keeps its idle movements,
// the sea and the sky going (the yard its bouncing children, its dog and its
// swaying flowers), so this is what every frame costs once a child is done.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/level_player.hpp"
#include "engine/engine.hpp"

namespace {

using namespace tam;

struct FinishedLevel {
    std::filesystem::path docs;
    engine::Engine engine{{.assets = TAM_ASSET_DIR}};
    std::unique_ptr<App> app;
    bool completed = false;

    explicit FinishedLevel(const std::string& level)
        : docs(std::filesystem::temp_directory_path() / ("tam-level-bench-" + level + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(docs / "tmp");
        std::ofstream(docs / "tanmlang.txt") << "\"English\"";
        app = std::make_unique<App>(engine, AppFolders{.documents = docs, .temporary = docs / "tmp"});
        const autoplay::LevelPlayOptions options{.stopAtFinishedLevel = true};
        completed =
            (level == "yard" ? autoplay::playYard(*app, options) : autoplay::playBeach(*app, options)).completed;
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
    FinishedLevel beach("beach");
    FinishedLevel yard("yard");
    for (const auto& [level, name] : {std::pair{&beach, "beach"}, std::pair{&yard, "yard"}}) {
        if (!level->completed || level->engine.scenes().current() != name) {
            std::fprintf(stderr, "level_bench: the %s did not finish\n", name);
            return 1;
        }
    }
    benchmark::RegisterBenchmark("finishedBeachStep", [&](benchmark::State& state) {
        for (auto _ : state) {
            beach.engine.step();
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("finishedYardStep", [&](benchmark::State& state) {
        for (auto _ : state) {
            yard.engine.step();
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
