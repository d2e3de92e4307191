// The river's stand-in child: puts back the sun and the clouds, drops the
// boat on the river and seats Tavo and Mip in it, and then, for each animal,
// taps the boat's front, waits while it travels until it stops by itself,
// and drags the animal that came. When it rains, it puts the umbrella into
// the boat.

#include "autoplay/play_core.hpp"
#include "levels/river/river_scene.hpp"

namespace tam::autoplay {

namespace {

using levels::river::RainState;
using levels::river::RiverScene;

class RiverPlayer : public PlayCore {
public:
    RiverPlayer(App& app, const LevelPlayOptions& options, LevelReport& report)
        : PlayCore(app, options, report, {.index = 9, .scene = "river", .book = "riverBook"})
    {
    }

private:
    void play() override;
    [[nodiscard]] engine::Vec2 spotFor(RiverScene& scene, engine::Object& piece, const std::string& name);
    bool shelter(RiverScene& scene);
    bool board(RiverScene& scene);
    bool relaunch(RiverScene& scene);
    bool rained_ = false;
};

engine::Vec2 RiverPlayer::spotFor(RiverScene& scene, engine::Object& piece, const std::string& name)
{
    const auto& m = app_->common().metrics;
    const auto jitter = [&](int r) { return static_cast<float>(random_.between(-r, r)); };
    const engine::Group& boat = *scene.boat().group;
    if (name == "sun") {
        return {m.halfW + jitter(60), m.topEdge + 110};
    }
    if (name == "cloud") {
        return {(&piece == scene.cloud(1) ? 230.F : 570.F) + jitter(30), m.topEdge + 80};
    }
    if (name == "boat") {
        return {m.halfW + jitter(40), 250};
    }
    if (name == "boy" || name == "girl") {
        return {boat.x + (name == "girl" ? -60.F : 50.F) + jitter(10), boat.y - 60};
    }
    if (name == "deer") {
        return {560 + jitter(80), 150};
    }
    if (name == "bird") {
        return {m.halfW + jitter(150), 110};
    }
    if (name == "frog") {
        return {250 + jitter(60), 430};
    }
    if (name == "duck") {
        return {520 + jitter(60), 300};
    }
    if (name == "fishGr" || name == "fishOr") {
        return {(name == "fishGr" ? 560.F : 260.F) + jitter(40), 330};
    }
    return {620 + jitter(40), 300};  // the horse, on the front bank
}

// Puts the umbrella into the boat while it rains; true when it tried.
bool RiverPlayer::shelter(RiverScene& scene)
{
    engine::Group* u = scene.umbrella().group.get();
    const auto& m = app_->common().metrics;
    if (scene.rain().state == RainState::stop || scene.umbrella().onBoat || u == nullptr || !u->isVisible ||
        u->x < m.leftEdge + 60 || u->x > m.rightEdge - 60) {
        return false;
    }
    if (!rained_) {
        rained_ = true;
        shot("12-rain");
    }
    const engine::Group& boat = *scene.boat().group;
    if (!dragTo(*u, {boat.x - 29, boat.y - 170})) {
        report_->notes.emplace_back("missed the umbrella");
    }
    engine_->run(1500);
    return true;
}

// Seats again a child who was taken out of the boat; true when it tried.
bool RiverPlayer::board(RiverScene& scene)
{
    if (scene.rain().state != RainState::stop || !scene.boat().settled) {
        return false;
    }
    for (levels::river::Kid* kid : {&scene.girl(), &scene.boy()}) {
        engine::Group* g = kid->group.get();
        const auto* f = app_->common().objects().find(g);
        if (f == nullptr || f->beenPlacedOnce != true || f->valPosName == "boat" || !g->isVisible) {
            continue;
        }
        const engine::Group& boat = *scene.boat().group;
        if (!dragTo(*g, {boat.x + (kid->boy ? 50.F : -60.F), boat.y - 60})) {
            report_->notes.push_back("missed " + f->myName + " to seat again, at " +
                                     std::to_string(static_cast<int>(g->x)) + "," +
                                     std::to_string(static_cast<int>(g->y)));
        }
        engine_->run(1500);
        return true;
    }
    return false;
}

// A boat taken again on its way down to the river and let go elsewhere lies
// where it fell, a child perhaps aboard, until it is put back on the river;
// true when it tried.
bool RiverPlayer::relaunch(RiverScene& scene)
{
    engine::Group* boat = scene.boat().group.get();
    auto& common = app_->common();
    const auto* f = common.objects().find(boat);
    if (scene.boat().settled || f == nullptr || f->beenPlacedOnce != true || f->isFocus ||
        common.transRunning(boat, 1)) {
        return false;
    }
    // Low on the hull, below any child aboard.
    const engine::Vec2 hull{boat->x, boat->y + 55};
    const int id = finger_.down(hull);
    finger_.moveTo(id, {common.metrics.halfW, 250 + 55}, 12);
    engine_->run(700);
    finger_.up(id);
    engine_->run(2500);
    if (!scene.boat().settled && !common.transRunning(boat, 1)) {
        report_->notes.emplace_back("missed the boat to put back on the river");
    }
    return true;
}

void RiverPlayer::play()
{
    auto* scene = dynamic_cast<RiverScene*>(level());
    if (scene == nullptr) {
        return;
    }
    constexpr int seated = 6;  // sun, two clouds, boat, two children
    placeInTurn({
        .minutes = 12,
        .first = [&] { return relaunch(*scene) || shelter(*scene) || board(*scene); },
        // The animals come with the trips of the boat, touched low on the
        // hull, below the children's seats.
        .otherwise =
            [&] {
                if (rideDue(scene->autoAdvance(), scene->drive()) && scene->kidsOnBoat() > 0) {
                    const engine::Group& boat = *scene->boat().group;
                    startRide(scene->drive(), {boat.x, boat.y + 55}, 2500, "10-boat-travelling");
                }
                return false;
            },
        .spot = [&](engine::Object& piece, const std::string& name) { return spotFor(*scene, piece, name); },
        .shots = {{seated, "11-children-seated"}, {11, "19-animals-placed"}},
    });
}

}  // namespace

// The umbrella lying on the bank beyond an edge waits for the next trip: the
// bank's drift brings it in from the right (one beyond the left edge first
// drifts off and comes round to the right).
bool riverUmbrellaWaits(App& app, const engine::Object& piece)
{
    auto* scene = dynamic_cast<RiverScene*>(app.engine().scenes().get("river"));
    const engine::Group* u = scene != nullptr ? scene->umbrella().group.get() : nullptr;
    return u == &piece && !scene->umbrella().onBoat && u->body() != nullptr && !u->body()->isActive();
}

LevelReport playRiver(App& app, const LevelPlayOptions& options, bool fromLaunch)
{
    return playWith<RiverPlayer>(app, options, fromLaunch);
}

}  // namespace tam::autoplay
