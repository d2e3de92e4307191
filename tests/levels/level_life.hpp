#pragma once
// A level opened through the real app on a headless engine, and the hand
// that the tests of a level's life share: presses, drags, taps and waits.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app.hpp"
#include "levels/frame/book_scene.hpp"
#include "levels/frame/drive.hpp"
#include "levels/frame/level_scene.hpp"

namespace tam::levels::test {

class LevelLife : public ::testing::Test {
protected:
    // Starts the app, waits out the splash and opens the level at `index`
    // through the router, until its first idle sound is due; on a screen of
    // the content's own shape unless told another.
    LevelLife(int index, const std::string& name, std::uint64_t seed, engine::ScreenMetrics screen = {});
    ~LevelLife() override;
    LevelLife(const LevelLife&) = delete;
    LevelLife& operator=(const LevelLife&) = delete;
    LevelLife(LevelLife&&) = delete;
    LevelLife& operator=(LevelLife&&) = delete;

    toolkit::SceneObject* fields(const engine::Object* obj) { return app.common().objects().find(obj); }
    [[nodiscard]] bool placed(const engine::Object* obj)
    {
        const auto* f = fields(obj);
        return f != nullptr && f->corrPos.value_or(false);
    }
    // Presses at `from`, moves to `to` in ten frames, holds `holdMs` and lets go.
    void drag(engine::Vec2 from, engine::Vec2 to, double holdMs = 600);
    // Presses at `from` and moves to `to` in ten frames, still held.
    void pressAndMove(engine::Vec2 from, engine::Vec2 to);
    void letGo(engine::Vec2 at);
    void tap(engine::Vec2 at);
    // Drags the piece from a point where it takes a touch so that its
    // position ends at `to`, correcting once for the joint's lag.
    void dragPiece(engine::Object& piece, engine::Vec2 to);
    // A point where a finger reaches the piece itself.
    std::optional<engine::Vec2> gripOn(engine::Object& piece);
    // The object whose touch handler a finger at this point reaches first.
    engine::Object* listenerAt(engine::Vec2 at);
    bool waitFor(const std::function<bool()>& test, double maxMs);

    // Where a child puts a step's piece, by the piece and its drop name.
    using PieceSpot = std::function<engine::Vec2(engine::Object& piece, const std::string& name)>;
    // A shown piece of the name among the view's children that is still to
    // be placed; null: none.
    engine::Object* dueInView(const std::string& name);
    // Places the view's pieces of the step now due, until one is missed.
    void placeDueInView(const PieceSpot& spot);
    // Places every step so until `name` heads the order and is shown.
    void playViewUntil(const std::string& name, const PieceSpot& spot);
    // The street levels' traffic light (the train's, the city's): a tap on
    // its head or lower on its pole, where nothing stands before it.
    void tapLight(engine::Object& pole);
    // Once the street stands, the light tapped and the ride it starts waited
    // out, until the next step heads the order, its piece shown and still.
    void rideUntilDue(engine::Object& pole, Drive& drive);
    // After the level's completion: waits out the celebration, taps the book
    // button until the book (scene "<name>Book") shows and waits for its
    // first turn; none when it never came.
    BookScene* openBook(const std::string& name);
    // The back key, and the exit dialog over the level waited for; false
    // when it never came.
    bool openExitDialog();
    // The exit dialog's entrance waited out and its "no", the cloud, tapped;
    // false when there was no dialog or cloud.
    bool answerDialogNo();
    // The number of the page that stands in view at rest; 0 when none does.
    static int pageInView(const BookScene& book);
    // The level played to its end by its stand-in child (seed 7), then its
    // book opened as above; none when either failed.
    BookScene* finishAndOpenBook(const std::string& name);
    // A tap on the page arrow's child, where it takes a touch, and the turn
    // waited out.
    void turnPage(const toolkit::PageArrow& arrow);
    // A page item's figure, the part that answers a touch.
    static engine::Object& pageFigure(engine::Object& item) { return *static_cast<engine::Group&>(item).child(0); }
    // A tap on the middle of the figure's first part (or of the figure, a
    // single picture).
    void touchPageItem(engine::Object& item);
    [[nodiscard]] std::string head() const
    {
        return level->orderTable().empty() ? std::string() : level->orderTable().front();
    }
    [[nodiscard]] int index(const engine::Object* obj) const
    {
        return obj == nullptr ? -1 : static_cast<int>(level->view().indexOf(*obj));
    }

    std::filesystem::path docs;
    engine::Engine engine;
    App app;
    LevelScene* level = nullptr;
};

}  // namespace tam::levels::test
