// The snowman's stand-in child: puts the cloud in the sky, builds the
// snowman ball by ball and part by part, sets the deer on the ground, stands
// Mip and Tavo on the snow and docks their hats, and once the sledge rests
// on the hill puts Mip into it for the ride that completes the level.

#include "autoplay/play_core.hpp"
#include "levels/snowman/snowman_scene.hpp"

namespace tam::autoplay {

namespace {

using levels::snowman::Kid;
using levels::snowman::SnowmanScene;

struct Spot {
    const char* name;
    float x, y;
};
// Where each piece goes in the scene; the hats go over their child's head.
constexpr Spot spots[] = {{"cloud", 250, 90},       {"ball_big", 595, 380},   {"ball_medium", 595, 262},
                          {"ball_small", 580, 160}, {"hand_right", 715, 290}, {"hand_left", 467, 285},
                          {"buttons", 594, 304},    {"scarf", 590, 236},      {"hat", 594, 92},
                          {"broom", 445, 283},      {"deer", 385, 262},       {"boy", 330, 300},
                          {"girl", 220, 300}};

class SnowmanPlayer : public PlayCore {
public:
    SnowmanPlayer(App& app, const LevelPlayOptions& options, LevelReport& report)
        : PlayCore(app, options, report, {.index = 5, .scene = "snowman", .book = "snowmanBook"})
    {
    }

private:
    void play() override;
    // The piece of the head's name still to place, shown; null: none yet.
    engine::Object* due(SnowmanScene& scene, const std::string& name);
    [[nodiscard]] engine::Vec2 spotFor(SnowmanScene& scene, const std::string& name);
    void ride(SnowmanScene& scene);
    bool rode_ = false;
};

engine::Object* SnowmanPlayer::due(SnowmanScene& scene, const std::string& name)
{
    auto& common = app_->common();
    for (const engine::Group* group :
         {static_cast<const engine::Group*>(&scene.view()), static_cast<const engine::Group*>(scene.snowmanGroup())}) {
        if (group == nullptr) {
            continue;
        }
        for (const auto& child : group->children()) {
            const auto* f = common.objects().find(child.get());
            if (f != nullptr && f->myDropName == name && child->isVisible && !f->corrPos.value_or(false)) {
                return child.get();
            }
        }
    }
    return nullptr;
}

engine::Vec2 SnowmanPlayer::spotFor(SnowmanScene& scene, const std::string& name)
{
    const auto& m = app_->common().metrics;
    const auto jitter = [&](int r) { return static_cast<float>(random_.between(-r, r)); };
    if (name == "hatBoy" || name == "hatGirl") {
        const engine::Object& kid = *scene.kid(name == "hatBoy" ? Kid::boy : Kid::girl).group;
        return {kid.x + jitter(20), kid.y - 120 + jitter(20)};
    }
    for (const Spot& s : spots) {
        if (name == s.name) {
            const float y = name == "cloud" ? m.topEdge + s.y : s.y;
            return {s.x + jitter(4), y + jitter(4)};
        }
    }
    return {m.halfW, m.halfH};
}

void SnowmanPlayer::ride(SnowmanScene& scene)
{
    auto& sledge = scene.sledge();
    if (!sledge.isIdle || !sledge.isEnabled) {
        engine_->run(200);
        return;
    }
    auto& boy = *scene.kid(Kid::boy).group;
    if (dragTo(boy, {160, 150})) {
        ++report_->steps;
    }
    if (!rode_) {
        rode_ = true;
        engine_->run(1800);
        shot("10-sledge-ride");
    }
    engine_->run(500);
}

void SnowmanPlayer::play()
{
    auto* scene = dynamic_cast<SnowmanScene*>(level());
    if (scene == nullptr) {
        return;
    }
    constexpr int built = 10;  // the cloud, three balls and six parts, the broom the last of them
    placeInTurn({
        .first =
            [&] {
                const auto& order = scene->orderTable();
                if (!order.empty() && order.front() != "sledge") {
                    return false;
                }
                if (!order.empty() && !scene->sledge().activated) {
                    engine_->run(200);  // the sledge comes 3 s after Tavo's hat
                } else if (scene->sledge().isIdle) {
                    ride(*scene);
                } else {
                    engine_->run(200);  // the ride goes on; completion follows its end
                }
                return true;
            },
        .due = [&](const std::string& name) { return due(*scene, name); },
        .spot = [&](engine::Object& /*piece*/, const std::string& name) { return spotFor(*scene, name); },
        .shots = {{built, "11-snowman-built"}},
    });
}

}  // namespace

LevelReport playSnowman(App& app, const LevelPlayOptions& options, bool fromLaunch)
{
    return playWith<SnowmanPlayer>(app, options, fromLaunch);
}

}  // namespace tam::autoplay
