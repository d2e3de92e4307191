// Coming back to a finished level from its book and from the exit dialog:
// the level is as it was left, its life has gone on while hidden, its sounds
// play again, and nothing of it was built, wired or timed a second time.

#include <map>
#include <string>
#include <vector>

#include "autoplay/level_player.hpp"
#include "beach_life_test.hpp"
#include "levels/frame/book_scene.hpp"
#include "navigation/book_button.hpp"

namespace tam::levels::beach::test {

namespace {

// What must not change while the level is away: its layers, in order, the
// objects below them, the animations running in their slots, its timers and
// its frame listeners.
struct Census {
    std::vector<const engine::Object*> layers;
    std::size_t objects = 0;
    std::size_t timers = 0;
    std::vector<std::string> slots;
    std::size_t frameListeners = 0;
};

// Each running animation of the level, by where it is kept.
void busySlots(toolkit::Common& c, engine::Object& obj, const std::string& path, std::vector<std::string>& out)
{
    for (int i = 1; i <= 8; ++i) {
        if (c.transActive(obj.shared(), i)) {
            out.push_back(path + " slot " + std::to_string(i));
        }
    }
    if (obj.isGroup()) {
        int k = 0;
        for (const auto& child : static_cast<engine::Group&>(obj).children()) {
            busySlots(c, *child, path + "/" + std::to_string(k++), out);
        }
    }
}

std::size_t countTree(const engine::Object& obj)
{
    std::size_t n = 1;
    if (obj.isGroup()) {
        for (const auto& child : static_cast<const engine::Group&>(obj).children()) {
            n += countTree(*child);
        }
    }
    return n;
}

}  // namespace

class FrameReturn : public BeachLife {
protected:
    Census census()
    {
        Census c;
        for (const auto& child : scene->view().children()) {
            c.layers.push_back(child.get());
        }
        c.objects = countTree(scene->view());
        busySlots(app.common(), scene->view(), "", c.slots);
        c.timers = engine.timers().size();
        c.frameListeners = engine.frameEvent.size();
        return c;
    }
    // Pieces that stand still once placed, and where they stand.
    std::map<const engine::Object*, engine::Vec2> standing()
    {
        std::map<const engine::Object*, engine::Vec2> out;
        const std::vector<engine::Object*> still{p().castle.get(), p().bucket.get(), p().umbrella.get(),
                                                 p().stereo.get(), p().tree.get(),   p().sun.group.get()};
        for (engine::Object* obj : still) {
            out[obj] = obj->position();
        }
        for (const Branch& b : p().branches) {
            out[b.obj.get()] = b.obj->position();
        }
        return out;
    }
    void expectAsLeft(const Census& before, const std::map<const engine::Object*, engine::Vec2>& stood,
                      const char* from)
    {
        // Its sounds are back: the ocean loops again, the idle wait starts over.
        EXPECT_TRUE(app.sounds().soundPlaying(*fields(p().background.get())->sounds, 1)) << from;
        EXPECT_NEAR(scene->idleDueAt() - engine.now(), 8000, 100) << from;
        for (const auto& [obj, at] : stood) {
            EXPECT_EQ(obj->position().x, at.x) << from;
            EXPECT_EQ(obj->position().y, at.y) << from;
        }
        for (const char* name : {"sun", "cloud", "branch", "girl", "boy", "dolphin", "ball", "boat", "umbrella",
                                 "stereo", "castle", "crab", "bucket"}) {
            for (const auto& child : scene->view().children()) {
                const auto* f = fields(child.get());
                if (f != nullptr && f->myDropName == name) {
                    EXPECT_TRUE(child->isVisible && placed(child.get())) << name << " from " << from;
                }
            }
        }
        const Census now = census();
        EXPECT_EQ(now.layers, before.layers) << from;
        EXPECT_EQ(now.objects, before.objects) << from;
        EXPECT_EQ(now.timers, before.timers) << from;
        EXPECT_EQ(now.frameListeners, before.frameListeners) << from;
        EXPECT_EQ(now.slots, before.slots) << from;
        // Its life went on: the boat drifts and the crab walks.
        const float boatX = p().boat.group->x;
        const float crabX = p().crab->x;
        engine.run(1000);
        EXPECT_NE(p().boat.group->x, boatX) << from;
        EXPECT_NE(p().crab->x, crabX) << from;
    }
    bool openBook()
    {
        auto* button = app.navigation().bookButton();
        return button != nullptr && waitFor(
                                        [&] {
                                            if (engine.scenes().current() == "beach" && !engine.scenes().changing()) {
                                                const auto b = button->group().contentBounds();
                                                tap({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
                                                engine.run(500);
                                            }
                                            return engine.scenes().current() == "beachBook" &&
                                                   !engine.scenes().changing();
                                        },
                                        40000);
    }
    bool backToLevel()
    {
        return waitFor([&] { return engine.scenes().current() == "beach" && !engine.scenes().changing(); }, 4000) &&
               waitFor([&] { return scene->idlePending(); }, 1000);
    }
};

TEST_F(FrameReturn, FromTheBookAndTheDialogTheLevelIsAsItWasLeft)
{
    const auto report = autoplay::levelPlayer("beach")->finish(app, {.seed = 7, .stopAtFinishedLevel = true});
    ASSERT_TRUE(report.completed);
    engine.run(20000);  // the celebration ends
    const Census before = census();
    const auto stood = standing();

    ASSERT_TRUE(openBook());
    auto* book = dynamic_cast<BookScene*>(engine.scenes().get("beachBook"));
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(scene->idlePending());
    engine.run(3000);
    const float pageX = book->ring()->currAreaLeftX;
    engine.key(engine::Key::back);
    ASSERT_TRUE(backToLevel());
    expectAsLeft(before, stood, "the book");

    // Again into the book: the same page, no second turn of its own.
    ASSERT_TRUE(openBook());
    engine.run(2000);
    EXPECT_EQ(book->ring()->currAreaLeftX, pageX);
    EXPECT_EQ(book->ring()->group->x, pageX);
    engine.key(engine::Key::back);
    ASSERT_TRUE(backToLevel());
    expectAsLeft(before, stood, "the book, twice");

    // The dialog, answered no.
    ASSERT_TRUE(openExitDialog());
    EXPECT_FALSE(scene->idlePending());
    ASSERT_TRUE(answerDialogNo());
    ASSERT_TRUE(backToLevel());
    expectAsLeft(before, stood, "the dialog");
}

}  // namespace tam::levels::beach::test
