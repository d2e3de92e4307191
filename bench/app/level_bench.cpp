// The logic frame of a finished level: the headless app, the level played
// to its end and through the celebration by the autoplay player, then one
// engine.step() timed. The level keeps its idle movements going (the beach's
// sea and sky, the playground's swing, bird and clouds, the train's sails and
// animals), so this is what every frame costs once a child is done.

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
        : docs(std::filesystem::temp_directory_path() / ("tam-level-bench-" + std::to_string(::getpid()) + "-" + level))
    {
        std::filesystem::create_directories(docs / "tmp");
        std::ofstream(docs / "tanmlang.txt") << "\"English\"";
        app = std::make_unique<App>(engine, AppFolders{.documents = docs, .temporary = docs / "tmp"});
        completed = autoplay::levelPlayer(level)->play(*app, {.stopAtFinishedLevel = true}).completed;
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
    FinishedLevel playground("playground");
    FinishedLevel train("train");
    for (const auto* level : {&beach, &playground, &train}) {
        if (!level->completed) {
            std::fprintf(stderr, "level_bench: a level did not finish\n");
            return 1;
        }
    }
    benchmark::RegisterBenchmark("finishedBeachStep", [&](benchmark::State& state) {
        for (auto _ : state) {
            beach.engine.step();
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("finishedPlaygroundStep", [&](benchmark::State& state) {
        for (auto _ : state) {
            playground.engine.step();
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("finishedTrainStep", [&](benchmark::State& state) {
        for (auto _ : state) {
            train.engine.step();
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
