/*
 * Plays the playground by touch for its tests. One part works through the drop order, finding the
 * visible, unplaced piece of the first step and dragging it to its spot until a wanted step is
 * first; the rest puts a child on the slide or swing, pulls the swing and swipes. The helpers that
 * return bool report a timeout as false and leave the caller to assert it.
 */
#include <map>

#include "autoplay/play_core.hpp"
#include "playground_life_test.hpp"

namespace tam::levels::playground::test {

namespace {

using engine::TouchPhase;
using engine::Vec2;

// Where a child puts each step's pieces: the dog on the ground, the boy on
// the slide and the girl by the swing.
const std::map<std::string, Vec2>& spots()
{
    // The clouds are left out because two pieces share that name; playUntil() gives each its own
    // spot.
    static const std::map<std::string, Vec2> table{{"sun", {590, 110}}, {"leaf", {360, 200}}, {"bird", {280, 100}},
                                                   {"dog", {600, 340}}, {"boy", {690, 240}},  {"girl", {150, 300}}};
    return table;
}

}  // namespace

PlaygroundLife::PlaygroundLife() : LevelLife(10, "playground", 11), scene(dynamic_cast<PlaygroundScene*>(level)) {}

engine::Object* PlaygroundLife::due()
{
    if (scene->orderTable().empty()) {
        return nullptr;
    }
    const std::string& name = scene->orderTable().front();
    auto wanted = [&](engine::Object* obj) {
        const auto* f = obj != nullptr ? fields(obj) : nullptr;
        return f != nullptr && f->myDropName == name && obj->isVisible && !placed(obj);
    };
    for (const auto& child : scene->view().children()) {
        if (wanted(child.get())) {
            return child.get();
        }
    }
    // The leaf is asked for by itself, so it is found even when it is not a direct child of the
    // view.
    return wanted(p().leaf.get()) ? p().leaf.get() : nullptr;
}

void PlaygroundLife::dragPieceTo(engine::Object& piece, Vec2 to, double holdMs)
{
    const auto grip = autoplay::grabPoint(app.common(), piece);
    ASSERT_TRUE(grip.has_value());
    drag(*grip, {to.x + grip->x - piece.x, to.y + grip->y - piece.y}, holdMs);
}

void PlaygroundLife::playUntil(const std::string& name)
{
    while (!scene->orderTable().empty()) {
        ASSERT_TRUE(waitFor([&] { return due() != nullptr; }, 8000)) << "not revealed: " << scene->orderTable().front();
        // A copy, since the front of the order can change while the pieces are dragged.
        const std::string head = scene->orderTable().front();
        if (head == name) {
            return;
        }
        engine.run(300);  // let it fall into view a little
        // A step can have several pieces: due() skips placed ones, so the second cloud follows the
        // first, and null ends the loop.
        while (auto* piece = due()) {
            const Vec2 to = head == "cloud" ? Vec2{piece == p().cloud1.get() ? 200.F : 560.F, 90} : spots().at(head);
            dragPieceTo(*piece, to);
            // A fatal assertion leaves only dragPieceTo(); without this return the same unplaced
            // piece would come up again and again.
            if (HasFatalFailure()) {
                return;
            }
        }
        ASSERT_TRUE(waitFor([&] { return scene->orderTable().empty() || scene->orderTable().front() != head; }, 8000))
            << "not placed: " << head;
    }
}

// The grip is relative to the object's position at the start. Each move goes 30 left and takes one
// frame, so 5 moves end 150 to the left.
void PlaygroundLife::swipeLeft(engine::Object& obj, Vec2 grip, int moves)
{
    Vec2 at{obj.x + grip.x, obj.y + grip.y};
    engine.touch(TouchPhase::began, 1, at);
    engine.step();
    for (int i = 0; i < moves; ++i) {
        at.x -= 30;
        engine.touch(TouchPhase::moved, 1, at);
        engine.step();
    }
    engine.touch(TouchPhase::ended, 1, at);
    engine.step();
}

bool PlaygroundLife::climbToTop(const Kid& kid)
{
    dragPieceTo(*kid.fig, kid.girl ? Vec2{700, 250} : Vec2{690, 240});
    return waitFor([&] { return kid.slidePhase == SlidePhase::top && kid.slideFig->alpha == 1; }, 5000);
}

bool PlaygroundLife::sitOnSwing(const Kid& kid)
{
    dragPieceTo(*kid.fig, {150, 300});
    return waitFor([&] { return kid.seatWeld && kid.swingFig->alpha == 1; }, 5000);
}

bool PlaygroundLife::pullSwingPast(const Kid& kid, float degrees)
{
    Vec2 finger = kid.swingFig->position();
    engine.touch(TouchPhase::began, 1, finger);
    engine.step();
    // The condition itself moves the finger, 4 right and 1 up at each check, until the angle falls
    // below the limit.
    const bool leant = waitFor(
        [&] {
            finger = {finger.x + 4, finger.y - 1};
            engine.touch(TouchPhase::moved, 1, finger);
            return scene->swingAngle() < degrees;
        },
        4000);
    // Let go after a timeout too, so that no touch stays down for the next step.
    engine.touch(TouchPhase::ended, 1, finger);
    engine.step();
    return leant;
}

}  // namespace tam::levels::playground::test
