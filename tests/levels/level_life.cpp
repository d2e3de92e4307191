#include "level_life.hpp"

#include <unistd.h>

namespace tam::levels::test {

using engine::TouchPhase;

LevelLife::LevelLife(int index, const std::string& name, std::uint64_t seed, engine::ScreenMetrics screen)
    : docs(std::filesystem::temp_directory_path() / ("tam-" + name + "-life-" + std::to_string(::getpid()))),
      engine({.assets = TAM_ASSET_DIR, .screen = screen, .seed = seed}),
      app(engine, AppFolders{.documents = docs, .temporary = docs / "tmp"})
{
    std::filesystem::remove_all(docs);
    std::filesystem::create_directories(docs);
    app.start();
    engine.run(5000);  // the splash and its video
    app.navigation().onChooseLevel(index);
    waitFor([&] { return (level = dynamic_cast<LevelScene*>(engine.scenes().get(name))) != nullptr; }, 3000);
    waitFor([&] { return level != nullptr && level->idlePending(); }, 3000);
}

LevelLife::~LevelLife()
{
    std::filesystem::remove_all(docs);
}

bool LevelLife::waitFor(const std::function<bool()>& test, double maxMs)
{
    const double end = engine.now() + maxMs;
    while (!test()) {
        if (engine.now() >= end) {
            return false;
        }
        engine.step();
    }
    return true;
}

void LevelLife::drag(engine::Vec2 from, engine::Vec2 to, double holdMs)
{
    engine.touch(TouchPhase::began, 1, from);
    engine.step();
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10;
        engine.touch(TouchPhase::moved, 1, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        engine.step();
    }
    engine.run(holdMs);
    engine.touch(TouchPhase::ended, 1, to);
    engine.step();
}

void LevelLife::tap(engine::Vec2 at)
{
    engine.touch(TouchPhase::began, 1, at);
    engine.step();
    engine.touch(TouchPhase::ended, 1, at);
    engine.step();
}

}  // namespace tam::levels::test
