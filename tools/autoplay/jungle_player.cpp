// The jungle's stand-in child: puts back the sun, the clouds and the leaves,
// seats Tavo and Mip, and then, for each animal, taps the jeep, waits while
// it rides until it stops by itself, and drags the animal that came.

#include <algorithm>

#include "autoplay/play_core.hpp"
#include "levels/jungle/jungle_scene.hpp"

namespace tam::autoplay {

namespace {

using levels::jungle::JungleScene;

class JunglePlayer : public PlayCore {
public:
    JunglePlayer(App& app, const LevelPlayOptions& options, LevelReport& report)
        : PlayCore(app, options, report, {.index = 2, .scene = "jungle", .book = "jungleBook"})
    {
    }

private:
    void play() override;
    // The piece of the head's name still to place, shown, or a leaf lying
    // loose; null: none yet.
    engine::Object* due(JungleScene& scene, const std::string& name);
    // A leaf put back once and pulled off again, lying loose; null: none.
    engine::Object* looseLeaf(JungleScene& scene);
    [[nodiscard]] engine::Vec2 spotFor(JungleScene& scene, engine::Object& piece, const std::string& name);
};

engine::Object* JunglePlayer::due(JungleScene& scene, const std::string& name)
{
    if (auto* piece = dueIn(scene.view(), name)) {
        return piece;
    }
    for (auto& leaf : scene.leaves()) {  // a leaf lies in the view until it docks
        if (dueAndShown(leaf.image.get(), name)) {
            return leaf.image.get();
        }
    }
    return looseLeaf(scene);  // pulled off its tree again, it may lie over the jeep
}

engine::Object* JunglePlayer::looseLeaf(JungleScene& scene)
{
    std::vector<engine::Object*> loose;
    for (auto& leaf : scene.leaves()) {
        const auto* f = leaf.image ? app_->common().objects().find(leaf.image.get()) : nullptr;
        if (f != nullptr && f->beenPlacedOnce == true && !f->corrPos.value_or(false) &&
            leaf.image->parent() == &scene.view()) {
            loose.push_back(leaf.image.get());
        }
    }
    // One may lie behind the jeep, out of a finger's reach: try them in turn.
    return loose.empty() ? nullptr
                         : loose[static_cast<std::size_t>(random_.between(0, static_cast<int>(loose.size()) - 1))];
}

engine::Vec2 JunglePlayer::spotFor(JungleScene& scene, engine::Object& piece, const std::string& name)
{
    const auto& m = app_->common().metrics;
    const auto jitter = [&](int r) { return static_cast<float>(random_.between(-r, r)); };
    if (name == "sun") {
        return {m.halfW + jitter(40), m.topEdge + 110};
    }
    if (name == "cloud") {
        return {(&piece == scene.cloud(1) ? 250.F : 550.F) + jitter(30), m.topEdge + 90};
    }
    if (name == "girl" || name == "boy") {
        return {(name == "girl" ? 300.F : 460.F) + jitter(20), 350};
    }
    for (auto& leaf : scene.leaves()) {
        if (leaf.image.get() == &piece && leaf.tree) {
            return leaf.tree->localToContent({leaf.jointX, leaf.jointY});
        }
    }
    return {m.halfW + jitter(120), 250 + jitter(20)};  // an animal: anywhere in the clearing
}

void JunglePlayer::play()
{
    auto* scene = dynamic_cast<JungleScene*>(level());
    if (scene == nullptr) {
        return;
    }
    constexpr int seated = 9;  // sun, two clouds, four leaves, two children
    placeInTurn({
        .due = [&](const std::string& name) { return due(*scene, name); },
        // The animals come with the rides; the tiger settles and completion follows.
        .otherwise =
            [&] {
                if (auto* jeep = scene->jeep();
                    jeep != nullptr && !scene->orderTable().empty() && rideDue(scene->autoAdvance(), scene->drive())) {
                    // Low on the jeep, below the children and any animal in front.
                    const auto b = jeep->contentBounds();
                    startRide(scene->drive(), {(b.xMin + b.xMax) / 2, b.yMax - 30}, 2500, "10-jeep-riding");
                }
                return false;
            },
        .spot = [&](engine::Object& piece, const std::string& name) { return spotFor(*scene, piece, name); },
        .shots = {{seated, "11-children-seated"}, {16, "19-animals-placed"}},
    });
}

}  // namespace

LevelReport playJungle(App& app, const LevelPlayOptions& options, bool fromLaunch)
{
    return playWith<JunglePlayer>(app, options, fromLaunch);
}

}  // namespace tam::autoplay
