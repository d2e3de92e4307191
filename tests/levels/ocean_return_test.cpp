// Away in the book or the exit dialog, the sea stands still where it is
// drawn each frame (bubbles, mouths) and goes on where it is tweened; back
// in it, its sounds and idle wait start again and nothing else changes. A
// child left diving stays silent until it comes up and dives again.

#include "autoplay/level_player.hpp"
#include "levels/frame/book_scene.hpp"
#include "ocean_life_test.hpp"

namespace tam::levels::ocean::test {

namespace {

class OceanReturn : public OceanLife {
protected:
    [[nodiscard]] bool settled(const std::string& name)
    {
        return engine.scenes().current() == name && !engine.scenes().changing();
    }
    bool openBook()
    {
        auto* button = app.navigation().bookButton();
        return button != nullptr && waitFor(
                                        [&] {
                                            if (settled("ocean")) {
                                                const auto b = button->group().contentBounds();
                                                tap({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
                                                engine.run(1200);  // its slide out, then the change
                                            }
                                            return settled("oceanBook");
                                        },
                                        20000);
    }
    bool backToLevel()
    {
        return waitFor([&] { return settled("ocean"); }, 4000) && waitFor([&] { return scene->idlePending(); }, 1000);
    }
    void expectBack(std::size_t layers, std::size_t listeners, const char* from)
    {
        EXPECT_TRUE(app.sounds().soundPlaying(*fields(p().sky.get())->sounds, 1)) << from;
        EXPECT_NEAR(scene->idleDueAt() - engine.now(), 8000, 100) << from;
        EXPECT_EQ(scene->view().numChildren(), layers) << from;
        EXPECT_EQ(engine.frameEvent.size(), listeners) << from;
        for (const auto& child : scene->view().children()) {
            const auto* f = fields(child.get());
            if (f != nullptr && !f->myDropName.empty()) {
                EXPECT_TRUE(child->isVisible && f->beenPlacedOnce.value_or(false)) << f->myDropName << " " << from;
            }
        }
        const float x = p().fishOr.group->x;
        engine.run(500);
        EXPECT_NE(p().fishOr.group->x, x) << from;
    }
};

}  // namespace

TEST_F(OceanReturn, FromTheBookAndTheDialogTheSeaIsAsItWasLeft)
{
    ASSERT_TRUE(autoplay::levelPlayer("ocean")->finish(app, {.seed = 7, .stopAtFinishedLevel = true}).completed);
    engine.run(20000);  // the celebration ends
    const std::size_t layers = scene->view().numChildren();
    const std::size_t listeners = engine.frameEvent.size();

    // Tavo dives, and the book opens while she is under water.
    auto* girl = p().girl.fig.group.get();
    place(*girl, {550, 330}, 50);
    ASSERT_TRUE(placed(girl));
    ASSERT_TRUE(p().girl.mouthClosed);
    // The loop waits for her name to end.
    ASSERT_TRUE(waitFor([&] { return app.sounds().soundPlaying(*fields(girl)->sounds, 2); }, 1500));
    ASSERT_TRUE(openBook());
    EXPECT_FALSE(scene->idlePending());
    EXPECT_EQ(engine.frameEvent.size(), listeners - 1);  // no bubbles, no mouths while away
    auto* bubble = p().corals[tubes1].emitter->bubbles->child(0);
    const float bubbleY = bubble->y;
    engine.run(500);
    EXPECT_EQ(bubble->y, bubbleY);
    engine.key(engine::Key::back);
    ASSERT_TRUE(backToLevel());
    expectBack(layers, listeners, "the book");
    // Her sounds came back with her mouth still shut: no loop until she
    // comes up, opens it and dives again.
    EXPECT_TRUE(p().girl.mouthClosed);
    EXPECT_FALSE(app.sounds().soundPlaying(*fields(girl)->sounds, 2));
    ASSERT_TRUE(waitFor([&] { return !p().girl.mouthClosed; }, 10000));
    EXPECT_TRUE(app.sounds().soundPlaying(*fields(girl)->sounds, 1));

    // The dialog, answered no.
    ASSERT_TRUE(openExitDialog());
    ASSERT_TRUE(answerDialogNo());
    ASSERT_TRUE(backToLevel());
    expectBack(layers, listeners, "the dialog");
}

}  // namespace tam::levels::ocean::test
