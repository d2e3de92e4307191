// The theme park's stand-in child: hangs the moon and the balloon in the
// sky, stands Tavo and Mip in front of the stall, and then, round after
// round, picks up the ball and flicks it at the ducks, lifting it as it goes,
// until the fifth toy has dropped into the basket.

#include <algorithm>
#include <cmath>

#include "autoplay/play_core.hpp"
#include "levels/theme_park/theme_park_scene.hpp"

namespace tam::autoplay {

namespace {

using levels::theme_park::ThemeParkScene;

class ThemeParkPlayer : public PlayCore {
public:
    ThemeParkPlayer(App& app, const LevelPlayOptions& options, LevelReport& report)
        : PlayCore(app, options, report, {.index = 8, .scene = "theme_park", .book = "theme_parkBook"})
    {
    }

private:
    void play() override;
    [[nodiscard]] std::string stalledAt() const override;
    engine::Object* due(ThemeParkScene& scene, const std::string& name);
    [[nodiscard]] engine::Vec2 spotFor(const std::string& name);
    // The ball is the child's to throw.
    [[nodiscard]] bool ballReady(ThemeParkScene& scene);
    // One flick at the ducks still on the box; whether the finger got the ball.
    bool flick(ThemeParkScene& scene);
    int throws_ = 0;
    engine::Vec2 gain_{1, 1};
    bool cheered_ = false;
};

engine::Object* ThemeParkPlayer::due(ThemeParkScene& scene, const std::string& name)
{
    auto& common = app_->common();
    for (const auto& child : scene.view().children()) {
        const auto* f = common.objects().find(child.get());
        if (f != nullptr && f->myDropName == name && child->isVisible && !f->corrPos.value_or(false)) {
            return child.get();
        }
    }
    return nullptr;
}

engine::Vec2 ThemeParkPlayer::spotFor(const std::string& name)
{
    const auto& m = app_->common().metrics;
    const auto jitter = [&](int r) { return static_cast<float>(random_.between(-r, r)); };
    if (name == "moon") {
        return {130 + jitter(30), std::max(m.topEdge + 80, 70.0F) + jitter(10)};
    }
    if (name == "balloon") {
        return {330 + jitter(60), 160 + jitter(20)};
    }
    if (name == "girl") {
        return {110 + jitter(20), 300};
    }
    return {200 + jitter(12), 290};  // the boy, beside her, clear of the basket and the pole
}

bool ThemeParkPlayer::ballReady(ThemeParkScene& scene)
{
    const auto* ball = scene.pieces().ball.obj.get();
    const auto* f = ball != nullptr ? app_->common().objects().find(ball) : nullptr;
    if (f == nullptr || !f->hasTL || !ball->isVisible) {
        return false;
    }
    // Lying still, or nearly.
    const auto* body = ball->body();
    return body == nullptr || std::hypot(body->linearVelocity().x, body->linearVelocity().y) < 60;
}

bool ThemeParkPlayer::flick(ThemeParkScene& scene)
{
    auto* ball = scene.pieces().ball.obj.get();
    auto grab = grabPoint(app_->common(), *ball);
    if (!grab) {
        return false;
    }
    // A child standing over it would take the finger instead: moved aside first.
    for (const auto* kid : {&scene.pieces().boy, &scene.pieces().girl}) {
        auto* fig = kid->fig.group.get();
        if (fig != nullptr && scene.view().indexOf(*fig) > scene.view().indexOf(*ball) &&
            fig->contentBounds().contains(*grab)) {
            dragTo(*fig, {fig->x < 400 ? fig->x + 170 : fig->x - 170, 290});
            engine_->run(1500);
            grab = grabPoint(app_->common(), *ball);
            if (!grab) {
                return false;
            }
        }
    }
    // Lying by or behind the box, it is first carried back to throw from.
    const float boxLeft = scene.pieces().box->contentBounds().xMin;
    if (ball->x > boxLeft - 80) {
        const int id = finger_.down(*grab);
        finger_.moveTo(id, {230 + static_cast<float>(random_.between(-30, 30)), 380}, 14);
        engine_->run(600);
        finger_.up(id);
        engine_->run(1200);
        grab = grabPoint(app_->common(), *ball);
        if (!grab) {
            return false;
        }
    }
    // The lowest duck still standing on the box, or the box itself.
    engine::Vec2 target{scene.pieces().box->x, scene.pieces().box->y - 40};
    float lowest = -1e9F;
    for (const auto& duck : scene.game().roundDucks) {
        if (duck && !scene.duckOffBox(*duck) && duck->y > lowest) {
            lowest = duck->y;
            // High on the duck, so the ball clears the box's edge on its way.
            target = {duck->x, duck->y - 30};
        }
    }
    // The flight a thrown ball needs to land on it: the longer the throw, the
    // longer it flies; lifted against the fall on its way.
    constexpr float gravity = 490;  // units a second squared
    const float dx = target.x - ball->x;
    const float dy = target.y - ball->y;
    const float t =
        std::clamp(std::hypot(dx, dy) / 900, 0.45F, 0.8F) * (1 + static_cast<float>(random_.between(-8, 8)) / 100);
    const engine::Vec2 want{dx / t, dy / t - gravity * t / 2};
    // The finger sweeps the way it wants the ball to go; how hard a sweep
    // throws, it learns from the throws before.
    constexpr int moves = 4;
    const engine::Vec2 step{want.x * gain_.x / 30, want.y * gain_.y / 30};
    const int id = finger_.down(*grab);
    engine_->run(100);
    finger_.moveTo(id, {grab->x + step.x * moves, grab->y + step.y * moves}, moves);
    finger_.up(id);
    engine_->step();
    if (const auto* body = ball->body()) {
        const engine::Vec2 got = body->linearVelocity();
        auto learn = [](float& gain, float wanted, float had) {
            if (std::abs(had) > 50 && wanted * had > 0) {
                gain *= std::sqrt(std::clamp(wanted / had, 0.5F, 2.0F));
            }
        };
        learn(gain_.x, want.x, got.x);
        learn(gain_.y, want.y, got.y);
        gain_.x = std::clamp(gain_.x, 0.3F, 4.0F);
        gain_.y = std::clamp(gain_.y, 0.3F, 4.0F);
    }
    ++throws_;
    // The flight and the tumble; the first cheer is pictured at its height.
    const double until = engine_->now() + 2200;
    while (engine_->now() < until) {
        engine_->step();
        if (!cheered_ && scene.pieces().redlight.isOn) {
            cheered_ = true;
            engine_->run(300);
            shot("12-cheer");
        }
    }
    return true;
}

void ThemeParkPlayer::play()
{
    auto* scene = dynamic_cast<ThemeParkScene*>(level());
    if (scene == nullptr) {
        return;
    }
    bool shotGame = false;
    placeInTurn({
        .minutes = 15,
        // Once the pieces are out, the ball is due round after round.
        .first =
            [&] {
                const auto& order = scene->orderTable();
                if (!order.empty() && order.front() != "ball") {
                    return false;
                }
                if (!ballReady(*scene)) {
                    engine_->run(200);
                } else {
                    if (!shotGame) {
                        shotGame = true;
                        shot("11-ducks-ready");
                    }
                    flick(*scene);
                }
                return true;
            },
        .due = [&](const std::string& name) { return due(*scene, name); },
        .spot = [&](engine::Object& /*piece*/, const std::string& name) { return spotFor(name); },
        .settleMs = 2500,
        .shots = {{1, "10-moon-up"}},
    });
}

std::string ThemeParkPlayer::stalledAt() const
{
    const auto* scene = dynamic_cast<const ThemeParkScene*>(level());
    return "round " + std::to_string(scene != nullptr ? scene->game().duckRound : 0) + " after " +
           std::to_string(throws_) + " throws";
}

}  // namespace

LevelReport playThemePark(App& app, const LevelPlayOptions& options, bool fromLaunch)
{
    return playWith<ThemeParkPlayer>(app, options, fromLaunch);
}

}  // namespace tam::autoplay
