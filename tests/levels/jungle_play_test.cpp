// The jungle played through the real app on a headless engine: the opening
// pieces dragged into place by touches, the children seated, each ride
// started by a tap on the jeep, every animal placed, up to the completion.

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "app.hpp"
#include "levels/jungle/jungle_scene.hpp"

namespace tam::levels::jungle {
namespace {

// Opens the level by its number and drives it with raw touches at fixed points. Members are
// initialised before the constructor's body runs, so the app already exists when its folder is
// emptied, but it is started only afterwards.
struct JunglePlay : ::testing::Test {
    JunglePlay()
    {
        std::filesystem::remove_all(docs);
        std::filesystem::create_directories(docs);
        app.start();
        engine.run(5000);  // the splash and its video
        app.navigation().onChooseLevel(2);
        engine.run(1000);
        // The cast gives null for a scene of another type, which the test's first assertion
        // catches.
        scene = dynamic_cast<JungleScene*>(engine.scenes().get("jungle"));
    }
    ~JunglePlay() override { std::filesystem::remove_all(docs); }
    JunglePlay(const JunglePlay&) = delete;
    JunglePlay& operator=(const JunglePlay&) = delete;
    JunglePlay(JunglePlay&&) = delete;
    JunglePlay& operator=(JunglePlay&&) = delete;

    // Drags the object's centre to (x, y) over a few frames and lets go.
    void drag(engine::Object& obj, float x, float y, std::optional<engine::Vec2> grip = {})
    {
        const engine::Bounds b = obj.contentBounds();
        // A grip is an offset from the object's own position, not from the centre of its bounds.
        // With one, it is the finger that ends at (x, y).
        engine::Vec2 from = grip ? engine::Vec2{obj.x + grip->x, obj.y + grip->y}
                                 : engine::Vec2{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        engine.touch(engine::TouchPhase::began, 1, from);
        engine.step();
        // Ten equal moves, each followed by a frame: from x 100 to 400 the finger passes 130, 160
        // and so on, and the tenth lands on 400 itself.
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10;
            engine.touch(engine::TouchPhase::moved, 1, {from.x + (x - from.x) * t, from.y + (y - from.y) * t});
            engine.step();
        }
        engine.touch(engine::TouchPhase::ended, 1, {x, y});
        engine.step();
    }
    void tapJeep()
    {
        engine.touch(engine::TouchPhase::began, 1, {400, 430});
        engine.step();
        engine.touch(engine::TouchPhase::ended, 1, {400, 430});
        engine.step();
    }
    bool shown(engine::Object* obj) const { return obj != nullptr && obj->isVisible; }

    // The order of these members matters: the app takes both the folder and the engine, so they
    // come first, and the engine outlives the app on destruction.
    std::filesystem::path docs = std::filesystem::temp_directory_path() / "tam-jungle-play";
    engine::Engine engine{{.assets = TAM_ASSET_DIR}};
    App app{engine, AppFolders{.documents = docs, .temporary = docs / "tmp"}};
    JungleScene* scene = nullptr;
};

// Each step waits a fixed time before its piece is checked and dragged, so a longer animation in
// the level may need a longer wait here.
TEST_F(JunglePlay, FromTheSunToTheTigerByTouches)
{
    ASSERT_NE(scene, nullptr);
    engine.run(2200);
    ASSERT_TRUE(shown(scene->sun()));
    drag(*scene->sun(), 400, 120);
    engine.run(3200);
    ASSERT_TRUE(shown(scene->cloud(1)));
    drag(*scene->cloud(1), 250, 90);
    // Both clouds belong to one step, so the second needs no wait of its own.
    drag(*scene->cloud(2), 550, 90);
    engine.run(3200);
    auto& leaves = scene->leaves();
    // The first two leaves share the first tree. The other pair becomes due only once both of
    // these have docked.
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(shown(leaves.at(i).image.get()));
        auto* tree = leaves.at(i).tree.get();
        drag(*leaves.at(i).image, tree->x, tree->y - 60);
        engine.run(1500);
    }
    EXPECT_EQ(leaves[0].image->parent(), leaves[0].tree.get());
    engine.run(2000);
    for (std::size_t i = 2; i < 4; ++i) {
        ASSERT_TRUE(shown(leaves.at(i).image.get()));
        auto* tree = leaves.at(i).tree.get();
        drag(*leaves.at(i).image, tree->x, tree->y - 40);
        engine.run(1500);
    }
    engine.run(2000);
    ASSERT_TRUE(shown(scene->girl()));
    drag(*scene->girl(), 300, 350);
    engine.run(3200);
    ASSERT_TRUE(shown(scene->boy()));
    drag(*scene->boy(), 450, 350);
    engine.run(2000);
    EXPECT_FALSE(scene->autoAdvance());
    EXPECT_TRUE(scene->drive().glowLit());

    // This must be the order in which the rides bring the animals, as each pass expects its own
    // animal after one tap.
    for (const Animal a : {Animal::elephant, Animal::gorilla, Animal::zebra, Animal::lion, Animal::croc, Animal::rhino,
                           Animal::giraffe, Animal::tiger}) {
        tapJeep();
        EXPECT_NE(scene->drive().machine().state(), DriveState::stop);
        // A ride ends 7400 ms after the tap, so the animal has just been revealed by now.
        engine.run(7600);
        AnimalPiece& piece = scene->animal(a);
        ASSERT_TRUE(shown(piece.group.get())) << static_cast<int>(a);
        // Lets the animal finish falling in and the jeep come to a stand before the drag.
        engine.run(2000);
        // A grip inside each animal's touchable area.
        const engine::Vec2 grip =
            a == Animal::zebra ? engine::Vec2{-10, -20} : engine::Vec2{0, a == Animal::giraffe ? 40.F : 0.F};
        drag(*piece.group, 400, 250, grip);
        // Checked right after the release, so it tells that the drop was accepted, not where the
        // animal comes to rest.
        EXPECT_TRUE(app.common().objects().of(*piece.group).beenPlacedOnce == true) << static_cast<int>(a);
        engine.run(4000);
    }
    // The tiger's bounce completes the level. Dropped near 250 it falls about 10 units to 240 at
    // 25 per 100 ms, some 40 ms, then makes ten runs of 125 ms, so the waits leave ample room.
    engine.run(3000);
    EXPECT_TRUE(scene->completedOnce());
    EXPECT_TRUE(app.store().getLevelCompleted(2));
}

}  // namespace
}  // namespace tam::levels::jungle
