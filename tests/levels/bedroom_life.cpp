/*
 * Carries the bedroom's pieces by real drags: due finds the piece whose turn it is, dragPieceTo
 * grips it where it can be grabbed, and playUntil repeats the two until the wanted step is
 * revealed. As a refused piece comes due again, the loop goes by the head of the order and not by
 * a count of drops. toysOnFloorBoyInBed stops with the girl due, which is the state girlIntoBed
 * starts from.
 */
#include "autoplay/play_core.hpp"
#include "bedroom_life_test.hpp"

namespace tam::levels::bedroom::test {

using engine::Vec2;

BedroomLife::BedroomLife(std::uint64_t seed, engine::ScreenMetrics screen)
    : LevelLife(12, "bedroom", seed, screen), scene(dynamic_cast<BedroomScene*>(level))
{
}

engine::Object* BedroomLife::due()
{
    if (scene->orderTable().empty()) {
        return nullptr;
    }
    const std::string& name = scene->orderTable().front();
    for (const auto& child : scene->view().children()) {
        const auto* f = fields(child.get());
        // A piece in the hand is not due, so it is not gripped a second time.
        if (f != nullptr && f->myDropName == name && child->isVisible && !placed(child.get()) && !f->isFocus) {
            return child.get();
        }
    }
    return nullptr;
}

void BedroomLife::dragPieceTo(engine::Object& piece, Vec2 to, double holdMs)
{
    const auto grip = autoplay::grabPoint(app.common(), piece);
    ASSERT_TRUE(grip.has_value());
    drag(*grip, {to.x + grip->x - piece.x, to.y + grip->y - piece.y}, holdMs);
}

void BedroomLife::playUntil(const std::string& name, const std::function<Vec2(const std::string&)>& where)
{
    while (!scene->orderTable().empty()) {
        ASSERT_TRUE(waitFor([&] { return due() != nullptr; }, 8000)) << "not revealed: " << head();
        const std::string now = head();
        if (now == name) {
            return;
        }
        engine.run(300);
        auto* piece = due();
        ASSERT_NE(piece, nullptr);
        dragPieceTo(*piece, where(now));
        // A piece let go outside its regions, or refused by a full shelf,
        // falls and is due again; one placed lets the order move on.
        engine::Handle<engine::Object> dropped(piece->shared());
        ASSERT_TRUE(waitFor([&] { return head() != now || (dropped && !placed(dropped.get())); }, 8000))
            << "did not move on from " << now;
        engine.run(1500);
    }
}

void BedroomLife::toysOnFloorBoyInBed()
{
    playUntil("girl", [](const std::string& name) {
        if (name == "boy") {
            return Vec2{110, 250};
        }
        return Vec2{name == "croc" || name == "duck" ? 480.0F : 400.0F, 380};
    });
}

// Moves whichever piece is due, so the girl's step must be at the head. False means that nothing
// was due or that night did not come within 4 seconds.
bool BedroomLife::girlIntoBed()
{
    auto* girl = due();
    if (girl == nullptr) {
        return false;
    }
    dragPieceTo(*girl, {690, 250});
    return waitFor([&] { return scene->night(); }, 4000);
}

}  // namespace tam::levels::bedroom::test
