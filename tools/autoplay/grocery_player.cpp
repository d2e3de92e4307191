// The grocery's stand-in child: seats Tavo and Mip, and then for each wish
// reads which of the goods the bubble asks for, waits until that thing rolls
// by on the front shelves within reach, and carries it up into the aisle.

#include "autoplay/play_core.hpp"
#include "levels/grocery/grocery_scene.hpp"

namespace tam::autoplay {

namespace {

using levels::grocery::GroceryScene;
using levels::grocery::ShelfItem;

// Works on the engine's stepped time. play() seats a child who is waiting, otherwise asks
// reachable() for the wished item and hands it to carry(). Each pass decides from the scene's
// present state, so a play can start partway through and a miss needs no undoing.
class GroceryPlayer : public PlayCore {
public:
    GroceryPlayer(App& app, const LevelPlayOptions& options, LevelReport& report)
        : PlayCore(app, options, report, {.index = 3, .scene = "grocery", .book = "groceryBook"})
    {
    }

private:
    void play() override;
    [[nodiscard]] std::string stalledAt() const override;
    void seat(GroceryScene& scene, engine::Object& kid);
    // The wished thing, once it stands on the screen clear of the list.
    [[nodiscard]] ShelfItem* reachable(GroceryScene& scene);
    // Takes the thing by one of its pictures, as a finger would, never by a
    // gap between two of them, and lets go at the spot.
    bool carry(engine::Object& product, engine::Vec2 spot);
    bool shotShopping_ = false;
};

void GroceryPlayer::seat(GroceryScene& scene, engine::Object& kid)
{
    const auto& m = app_->common().metrics;
    // Told apart by object identity: whatever is not the girl's own group counts as the boy. With
    // a jitter of 40 she is dropped at x 290 to 370 and he at 160 to 240, so the two ranges never
    // meet.
    const bool girl = &kid == scene.girl().fig.group.get();
    const auto jitter = [&](int r) { return static_cast<float>(random_.between(-r, r)); };
    if (dragTo(kid, {(girl ? 330.F : 200.F) + jitter(40), m.topEdge + 200 + jitter(30)})) {
        ++report_->steps;
    } else {
        // A miss is only noted; play() finds the child still unplaced on a later pass and tries
        // again.
        report_->notes.emplace_back(girl ? "missed the girl" : "missed the boy");
    }
}

ShelfItem* GroceryPlayer::reachable(GroceryScene& scene)
{
    const auto kind = scene.wishedKind();
    ShelfItem* item = kind ? scene.stockItem(*kind) : nullptr;
    // No wish, no stock item, a hidden one and one outside the scene tree all give null, which
    // play() takes as a reason to wait.
    if (item == nullptr || !item->group->isVisible || item->group->parent() == nullptr) {
        return nullptr;
    }
    const auto& m = app_->common().metrics;
    const engine::Bounds b = item->group->contentBounds();
    const float listLeft = m.rightEdge - 150;  // the list may slide in at the right
    // The whole width must be clear, but only the middle of the height counts. With edges at 0 and
    // 1024, an item from x 800 to 870 is in reach, while one ending at 880 is past the limit of
    // 874.
    const bool inReach = b.xMin > m.leftEdge + 10 && b.xMax < listLeft && (b.yMin + b.yMax) / 2 < m.botEdge - 20;
    return inReach ? item : nullptr;
}

bool GroceryPlayer::carry(engine::Object& product, engine::Vec2 spot)
{
    // The group test must come first, since the casts to Group here and below rely on it.
    if (!product.isGroup() || static_cast<engine::Group&>(product).numChildren() == 0) {
        return false;
    }
    // The piece nearest the middle of the screen.
    const auto& m = app_->common().metrics;
    engine::Vec2 grab{};
    float best = 1e9F;
    for (const auto& part : static_cast<engine::Group&>(product).children()) {
        const engine::Vec2 c = middle(*part);
        const float d = std::abs(c.x - m.halfW);
        if (c.x > m.leftEdge + 30 && c.x < m.rightEdge - 160 && d < best) {
            best = d;
            grab = c;
        }
    }
    // Still near its starting value, so no piece had its middle in the allowed band; a real
    // distance is far smaller.
    if (best > 1e8F) {
        return false;
    }
    const int id = finger_.down(grab);
    const auto* f = app_->common().objects().find(&product);
    // Without the focus the press did not take this item, so the finger is lifted again before
    // giving up and none stays down for the next try.
    if (f == nullptr || !f->isFocus) {
        finger_.up(id);
        engine_->run(200);
        return false;
    }
    // The scene runs on during the drag and may let the item go, so afterwards it is looked up
    // through the handle and not the reference. An empty handle counts as not carried.
    engine::Handle<engine::Object> handle(product.shared());
    const engine::Vec2 start = product.position();
    // Keeps the finger's offset from the item's origin, so that the origin and not the grabbed
    // piece ends at the spot. With the origin at (400, 500), the grab at (430, 480) and the spot
    // (512, 150), the finger goes to (542, 130).
    finger_.moveTo(id, {spot.x + grab.x - start.x, spot.y + grab.y - start.y}, 12);
    engine_->run(500);
    finger_.up(id);
    engine_->run(100);
    const auto* after = handle ? app_->common().objects().find(handle.get()) : nullptr;
    return after != nullptr && after->corrPos.value_or(false);
}

void GroceryPlayer::play()
{
    auto* scene = dynamic_cast<GroceryScene*>(level());
    const double deadline = engine_->now() + 10 * 60 * 1000.0;
    while (scene != nullptr && !scene->completedOnce() && engine_->now() < deadline) {
        auto& girl = *scene->girl().fig.group;
        auto& boy = *scene->boy().fig.group;
        const auto* gf = app_->common().objects().find(&girl);
        const auto* bf = app_->common().objects().find(&boy);
        if (girl.isVisible && gf != nullptr && !gf->corrPos.value_or(false) && gf->hasTL) {
            engine_->run(400);
            seat(*scene, girl);
            continue;
        }
        if (boy.isVisible && bf != nullptr && !bf->corrPos.value_or(false) && bf->hasTL) {
            engine_->run(400);
            seat(*scene, boy);
            engine_->run(2500);
            shot("11-children-seated");
            continue;
        }
        ShelfItem* item = reachable(*scene);
        if (item == nullptr) {
            // The clock moves only when the engine is run; without this step the shelves would
            // stand still and the deadline would never come.
            engine_->run(100);
            continue;
        }
        const auto& m = app_->common().metrics;
        const engine::Vec2 spot{m.halfW + static_cast<float>(random_.between(-150, 150)),
                                m.topEdge + 120 + static_cast<float>(random_.between(0, 60))};
        const int before = scene->wishIndex();
        // A drop counts only if the wish is met while the index is still the one read before the
        // carry.
        if (carry(*item->group, spot) && scene->wishMet() && scene->wishIndex() == before) {
            ++report_->steps;
            if (!shotShopping_ && report_->steps == 5) {
                shotShopping_ = true;
                engine_->run(700);
                shot("12-shopping");
            }
        } else {
            report_->notes.emplace_back("missed a wished thing");
        }
        engine_->run(300);
        // The level may have changed during the runs; if it is no longer a grocery, the cast gives
        // null and the loop ends.
        scene = dynamic_cast<GroceryScene*>(level());
    }
}

std::string GroceryPlayer::stalledAt() const
{
    const auto* scene = dynamic_cast<const GroceryScene*>(level());
    return "wish " + std::to_string(scene != nullptr ? scene->wishIndex() : -1);
}

}  // namespace

LevelReport playGrocery(App& app, const LevelPlayOptions& options, bool fromLaunch)
{
    return playWith<GroceryPlayer>(app, options, fromLaunch);
}

}  // namespace tam::autoplay
