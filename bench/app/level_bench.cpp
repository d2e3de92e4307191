// The logic frame of a finished level: the headless app, the beach played
// to its end and through the celebration by the autoplay player, then one
// engine.step() timed. The level keeps its idle movements, the sea and the
// sky going, so this is what every frame costs once a child is done.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/level_player.hpp"
#include "engine/engine.hpp"

namespace {

using namespace tam;

struct FinishedBeach {
    std::filesystem::path docs =
        std::filesystem::temp_directory_path() / ("tam-level-bench-" + std::to_string(::getpid()));
    engine::Engine engine{{.assets = TAM_ASSET_DIR}};
    std::unique_ptr<App> app;
    bool completed = false;

    FinishedBeach()
    {
        std::filesystem::create_directories(docs / "tmp");
        std::ofstream(docs / "tanmlang.txt") << "\"English\"";
        app = std::make_unique<App>(engine, AppFolders{.documents = docs, .temporary = docs / "tmp"});
        completed = autoplay::playBeach(*app, {.stopAtFinishedLevel = true}).completed;
    }
    FinishedBeach(const FinishedBeach&) = delete;
    FinishedBeach& operator=(const FinishedBeach&) = delete;
    FinishedBeach(FinishedBeach&&) = delete;
    FinishedBeach& operator=(FinishedBeach&&) = delete;
    ~FinishedBeach()
    {
        app.reset();
        std::filesystem::remove_all(docs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FinishedBeach beach;
    if (!beach.completed || beach.engine.scenes().current() != "beach") {
        std::fprintf(stderr, "level_bench: the beach did not finish\n");
        return 1;
    }
    benchmark::RegisterBenchmark("finishedBeachStep", [&](benchmark::State& state) {
        for (auto _ : state) {
            beach.engine.step();
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
