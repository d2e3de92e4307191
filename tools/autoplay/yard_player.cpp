// The yard's stand-in child: places the sun, the flowers, the fence, the
// window and the chimney, waters the wilted flowers with the can, sets down
// the dog house and puts the dog to sleep in it, lets Tavo and Mip go over
// the trampoline so that they bounce, and taps the apples left on the tree
// until a full basket completes the level.

#include "autoplay/play_core.hpp"
#include "levels/yard/yard_scene.hpp"

namespace tam::autoplay {

namespace {

using levels::yard::YardScene;

class YardPlayer : public PlayCore {
public:
    YardPlayer(App& app, const LevelPlayOptions& options, LevelReport& report)
        : PlayCore(app, options, report, {.index = 7, .scene = "yard", .book = "yardBook"})
    {
    }

private:
    void play() override;
    // The piece of the head's name still to place, shown; null: none yet.
    engine::Object* due(YardScene& scene, const std::string& name);
    [[nodiscard]] engine::Vec2 spotFor(YardScene& scene, const std::string& name);
    // Holds the can low beside each wilted flower until it revives, then
    // sets it down in the garden.
    bool water(YardScene& scene, engine::Object& can);
    // Lets a child go over the trampoline; whether it was let go.
    bool drop(engine::Object& kid, engine::Vec2 at);
    void tapApple(YardScene& scene);
    int fences_ = 0;
};

engine::Object* YardPlayer::due(YardScene& scene, const std::string& name)
{
    auto wanted = [&](engine::Object* obj) {
        return dueAndShown(obj, name) && !app_->common().objects().find(obj)->beenPlacedOnce.value_or(false);
    };
    for (const auto* group : {&scene.view(), scene.pieces().trampoline.get()}) {
        if (group == nullptr) {
            continue;
        }
        for (const auto& child : group->children()) {
            if (wanted(child.get())) {
                return child.get();
            }
        }
    }
    return nullptr;
}

engine::Vec2 YardPlayer::spotFor(YardScene& scene, const std::string& name)
{
    const auto& m = app_->common().metrics;
    const auto jitter = [&](int r) { return static_cast<float>(random_.between(-r, r)); };
    if (name == "sun") {
        return {680 + jitter(40), m.topEdge + 110};  // it settles above the house, clear of the tree
    }
    if (name == "flower") {
        return {m.leftEdge + 170 + static_cast<float>(random_.between(0, 300)), 380};
    }
    if (name == "fence") {
        static constexpr float xs[] = {100, 265, 460};
        return {xs[fences_++ % 3], 250};
    }
    if (name == "window") {
        return {675, 254};
    }
    if (name == "chimney") {
        return {600, 90};
    }
    if (name == "dogHouse") {
        return {200 + jitter(40), 300};
    }
    if (name == "dog") {
        const auto* house = scene.pieces().dogHouse.group.get();
        return house != nullptr ? engine::Vec2{house->x + 10, house->y - 20} : engine::Vec2{300, 400};
    }
    return {m.halfW, 300};
}

bool YardPlayer::water(YardScene& scene, engine::Object& can)
{
    const auto grab = grabPoint(app_->common(), can);
    if (!grab) {
        return false;
    }
    const int id = finger_.down(*grab);
    const engine::Vec2 offset{grab->x - can.x, grab->y - can.y};
    for (const auto& flower : scene.pieces().flowers) {
        if (!flower.shrink || !flower.obj) {
            continue;
        }
        // The spout lies about 100 right of the can's centre.
        const engine::Vec2 spot{flower.obj->x - 100, 340};
        finger_.moveTo(id, {spot.x + offset.x, spot.y + offset.y}, 10);
        engine_->run(1800);
    }
    if (report_->steps > 0) {
        shot("10-watering");
    }
    finger_.moveTo(id, {260 + offset.x, 330 + offset.y}, 8);
    engine_->run(600);
    finger_.up(id);
    engine_->run(300);
    const auto* f = app_->common().objects().find(&can);
    return f != nullptr && f->corrPos.value_or(false);
}

bool YardPlayer::drop(engine::Object& kid, engine::Vec2 at)
{
    const auto grab = grabPoint(app_->common(), kid);
    if (!grab) {
        return false;
    }
    const int id = finger_.down(*grab);
    const engine::Vec2 start = kid.position();
    finger_.moveTo(id, {at.x + grab->x - start.x, at.y + grab->y - start.y}, 12);
    engine_->run(600);
    finger_.up(id);
    engine_->run(100);
    const auto* f = app_->common().objects().find(&kid);
    return f != nullptr && f->beenPlacedOnce.value_or(false);
}

void YardPlayer::tapApple(YardScene& scene)
{
    const auto* set = scene.currentApples();
    if (set == nullptr) {
        engine_->run(300);
        return;
    }
    const levels::yard::Apple* hidden = nullptr;
    for (const auto& apple : set->apples) {
        if (!apple.onTree || !apple.obj) {
            continue;
        }
        const auto b = apple.obj->contentBounds();
        for (float fy = 0.9F; fy > 0.1F; fy -= 0.2F) {
            const engine::Vec2 at{(b.xMin + b.xMax) / 2, b.yMin + b.height() * fy};
            if (listenerAt(at) == apple.obj.get()) {
                finger_.tap(at);
                engine_->run(400);
                return;
            }
        }
        hidden = &apple;  // under the back button, or a child passing in front
    }
    auto* kid = scene.pieces().girl.fig.get();
    if (hidden != nullptr && kid != nullptr) {
        // Held up high, a child picks the apples it reaches.
        const engine::Vec2 over{hidden->obj->x + 30, 150};
        if (const auto grab = grabPoint(app_->common(), *kid)) {
            const int id = finger_.down(*grab);
            finger_.moveTo(id, {over.x + grab->x - kid->x, over.y + grab->y - kid->y}, 12);
            engine_->run(1200);
            finger_.up(id);
        }
    }
    engine_->run(300);
}

void YardPlayer::play()
{
    auto* scene = dynamic_cast<YardScene*>(level());
    if (scene == nullptr) {
        return;
    }
    bool bounced = false;
    placeInTurn({
        // The boy's release makes no call of its own: once he has been let
        // go, only the harvest is left.
        .first =
            [&] {
                const auto& order = scene->orderTable();
                const auto* boy = scene->pieces().boy.fig.get();
                const auto* boyFields = boy != nullptr ? app_->common().objects().find(boy) : nullptr;
                const bool boyLetGo = boyFields != nullptr && boyFields->beenPlacedOnce.value_or(false);
                if (!order.empty() && !(order.front() == "boy" && boyLetGo)) {
                    return false;
                }
                if (!bounced) {
                    engine_->run(1500);
                    shot("12-bouncing");
                    bounced = true;
                }
                tapApple(*scene);
                return true;
            },
        .due = [&](const std::string& name) { return due(*scene, name); },
        .place =
            [&](engine::Object& piece, const std::string& name) {
                if (name == "girl" || name == "boy") {
                    // High over the trampoline: let go there, the child bounces.
                    return drop(piece, {name == "girl" ? 230.F : 370.F, 150});
                }
                return name == "potistiri" ? water(*scene, piece) : dragTo(piece, spotFor(*scene, name));
            },
        .settleMs = 1200,
        .shots = {{5, "11-flowers"}, {10, "11-chimney"}, {13, "11-dog"}},
    });
}

}  // namespace

LevelReport playYard(App& app, const LevelPlayOptions& options, bool fromLaunch)
{
    return playWith<YardPlayer>(app, options, fromLaunch);
}

}  // namespace tam::autoplay
