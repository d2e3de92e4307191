// The theme park as a plan: the moon and the balloon hung in the sky, Tavo
// and Mip stood at the left, clear of the ball's way; then, round after
// round, the ball carried to where a throw starts and flicked at the ducks,
// until the fifth toy has dropped into the basket.
//
// A throw flies with the hand's speed, so the flick is timed on the wall
// clock. Ducks still fall as they will: a window may win a round that the
// headless run did not, or miss one that it won. So each throw first finds
// the ball wherever it rolled, however turned, and after a won round the
// window waits to see that round's gift box leave the tent, or throws
// again.

#include <string>
#include <utility>

#include "autoplay/play_core.hpp"
#include "levels/theme_park/theme_park_scene.hpp"
#include "navigation/book_button.hpp"
#include "windowplay/plan.hpp"

namespace tam::windowplay {

namespace {

using engine::Vec2;
using levels::theme_park::ThemeParkScene;

Vec2 spotFor(App& app, const std::string& name)
{
    const auto& m = app.common().metrics;
    if (name == "moon") {
        return {150, m.topEdge + 75};  // high and left of the tent: it hangs where dropped
    }
    if (name == "balloon") {
        return {330, 160};
    }
    // The children stand at the left, behind the ball's resting place, Tavo
    // where she shows whole on a 5:3 screen and Mip beside her, not over her.
    return {name == "girl" ? 95.F : 205.F, 300};
}

// The ball is the child's to throw, lying still, and the round's ducks
// have come into view.
bool ballReady(App& app, ThemeParkScene& scene)
{
    const auto& p = scene.pieces();
    auto* ball = p.ball.obj.get();
    const auto* f = ball != nullptr ? app.common().objects().find(ball) : nullptr;
    if (f == nullptr || !f->hasTL || !ball->isVisible || p.ball.ring->alpha <= 0 || scene.game().roundDucks.empty()) {
        return false;
    }
    for (const auto& duck : scene.game().roundDucks) {
        if (!duck || duck->alpha < 1) {
            return false;
        }
    }
    return atRest(app.engine(), *ball);
}

// Where a throw starts, held still in the air left of the box, and the
// sweep that throws it, a parent's quick flick: flat at the middle of the
// stack, some 900 units a second.
struct Throw {
    Vec2 from{300, 330};
    Vec2 sweep{220, -10};
    int moves = 24;
    double everyMs = 10;
};

void throwBall(Plan& plan, ThemeParkScene& scene, int n, const Throw& t)
{
    auto* ball = scene.pieces().ball.obj.get();
    const auto grab = reachablePoint(plan.app(), *ball);
    if (!grab) {
        return;
    }
    plan.beginDrag(n);
    // In a window it may have rolled elsewhere and lie turned.
    plan.fetch("ball-" + std::to_string(n), ball->position(), {plan.app().common().metrics.fullW, 130});
    plan.down(*grab);
    const Vec2 hold{t.from.x + grab->x - ball->x, t.from.y + grab->y - ball->y};
    plan.moveTo(hold, 16);
    plan.wait(900);  // it hangs still under the finger
    plan.flick(hold + t.sweep, t.moves, t.everyMs);
}

// Where the round's gift box stands on the tent until its round is won,
// a little above its middle, clear of the lights below it. Which toy it
// brings is shuffled by chance, which a window draws differently.
Vec2 giftOf(ThemeParkScene& scene, int round)
{
    const auto b = scene.pieces().giftBox->child(static_cast<std::size_t>(round - 1))->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2 - 10};
}

}  // namespace

PlanResult writeThemeParkPlan(App& app, const std::filesystem::path& file, const Snapshot& snapshot)
{
    PlanResult result;
    Plan plan(app, file, snapshot);
    if (!enterLevel(plan, 8, "theme_park", result.note)) {
        return result;
    }
    auto* scene = dynamic_cast<ThemeParkScene*>(app.engine().scenes().get("theme_park"));
    if (scene != nullptr) {
        placeDuePieces(plan, *scene,
                       {.done = [&] { return scene->orderTable().front() == "ball"; },
                        .resting = [&] { return restingDuePiece(app, *scene); },
                        .spot = [&](engine::Object& /*piece*/, const std::string& name) { return spotFor(app, name); }},
                       result);
    }
    const Throw t;
    int throws = 0;
    while (scene != nullptr && !scene->completedOnce() && throws < 15) {
        if (!plan.waitUntil([&] { return ballReady(app, *scene); }, 20000)) {
            result.note += "the ball did not come back; ";
            break;
        }
        const int round = scene->game().duckRound;
        const Vec2 gift = giftOf(*scene, round);
        ++throws;
        throwBall(plan, *scene, throws, t);
        const bool won =
            plan.waitUntil([&] { return scene->game().duckRound != round || scene->completedOnce(); }, 9000);
        if (!won) {
            continue;  // ducks left on the box: thrown again
        }
        plan.shot("round-" + std::to_string(round));
        if (scene->completedOnce()) {
            // The celebration covers the basket: the book button that follows
            // it tells the window instead, once it has stopped rocking.
            auto& button = app.navigation().bookButton()->group();
            plan.waitUntil([&] { return button.alpha >= 1; }, 30000);
            plan.wait(1500);
            plan.endThrow(throws, "won-" + std::to_string(throws), autoplay::middle(button));
            break;
        }
        // The gift box gone from the tent tells the window that the round
        // was won.
        plan.endThrow(throws, "won-" + std::to_string(throws), gift);
    }
    return finishPlan(plan, scene != nullptr && scene->completedOnce(), "theme_park", "theme_parkBook",
                      std::move(result));
}

}  // namespace tam::windowplay
