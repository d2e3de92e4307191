// The playground's stand-in child: hangs the sun, the clouds, the crown and
// the bird in the sky, sends the dog up the slide and down it with a swipe,
// lets Mip climb the slide and swipes him down, then seats Tavo on the swing
// and swings her, which completes the level. From any other state it plays
// on the same way: whoever still has to play slides or swings.

#include "autoplay/play_core.hpp"
#include "levels/playground/playground_scene.hpp"

namespace tam::autoplay {

namespace {

using engine::Vec2;
using levels::playground::Kid;
using levels::playground::PlaygroundScene;
using levels::playground::SlidePhase;

class PlaygroundPlayer : public PlayCore {
public:
    PlaygroundPlayer(App& app, const LevelPlayOptions& options, LevelReport& report)
        : PlayCore(app, options, report, {.index = 10, .scene = "playground", .book = "playgroundBook"})
    {
    }

private:
    void play() override;
    // The piece of the head's name still to place, shown; null: none yet.
    engine::Object* due(PlaygroundScene& scene, const std::string& name);
    [[nodiscard]] Vec2 spotFor(PlaygroundScene& scene, engine::Object& piece, const std::string& name);
    // One move towards the goal once the pieces are out; false: nothing to do now.
    bool playOn(PlaygroundScene& scene);
    // A press at the grip (from the object's place) and a stroke to the left.
    void swipeLeft(engine::Object& obj, Vec2 grip);
    void swing(const Kid& kid);
    [[nodiscard]] bool standing(const Kid& kid) const;
    bool dogSlid_ = false;
};

engine::Object* PlaygroundPlayer::due(PlaygroundScene& scene, const std::string& name)
{
    auto wanted = [&](engine::Object* obj) {
        return dueAndShown(obj, name) && !app_->common().objects().find(obj)->isFocus;
    };
    for (const auto& child : scene.view().children()) {
        if (wanted(child.get())) {
            return child.get();
        }
    }
    auto* leaf = scene.pieces().leaf.get();
    return wanted(leaf) ? leaf : nullptr;
}

Vec2 PlaygroundPlayer::spotFor(PlaygroundScene& scene, engine::Object& piece, const std::string& name)
{
    const auto& m = app_->common().metrics;
    const auto jitter = [&](int r) { return static_cast<float>(random_.between(-r, r)); };
    if (name == "sun") {
        return {590 + jitter(40), m.topEdge + 110};
    }
    if (name == "cloud") {
        return {(&piece == scene.pieces().cloud1.get() ? 200.F : 560.F) + jitter(30), m.topEdge + 80};
    }
    if (name == "leaf") {
        return {360 + jitter(30), 180 + jitter(20)};
    }
    if (name == "bird") {
        return {280 + jitter(60), m.topEdge + 100};
    }
    if (name == "dog") {
        return {640 + jitter(20), 250};
    }
    if (name == "boy") {
        return {690 + jitter(20), 240};
    }
    return {150 + jitter(20), 300};  // the girl, by the swing
}

bool PlaygroundPlayer::standing(const Kid& kid) const
{
    const auto* fig = kid.fig.get();
    const auto* f = fig != nullptr ? app_->common().objects().find(fig) : nullptr;
    return fig != nullptr && fig->isVisible && fig->alpha > 0.9F && kid.slidePhase == SlidePhase::none &&
           !kid.isOnSwing && f != nullptr && !f->isFocus;
}

void PlaygroundPlayer::swipeLeft(engine::Object& obj, Vec2 grip)
{
    const Vec2 at{obj.x + grip.x, obj.y + grip.y};
    const int id = finger_.down(at);
    finger_.moveTo(id, {at.x - 6, at.y}, 1);
    finger_.moveTo(id, {at.x - 60, at.y}, 4);
    finger_.up(id);
}

void PlaygroundPlayer::swing(const Kid& kid)
{
    auto* fig = kid.swingFig.get();
    if (fig == nullptr) {
        return;
    }
    // Beside the chain, which is drawn over the child and speaks instead.
    const auto b = fig->contentBounds();
    const Vec2 at{b.xMax - 25, (b.yMin + b.yMax) / 2 + 20};
    const int id = finger_.down(at);
    finger_.moveTo(id, {at.x + 110, at.y - 20}, 12);
    engine_->run(600);
    finger_.up(id);
}

bool PlaygroundPlayer::playOn(PlaygroundScene& scene)
{
    const auto& p = scene.pieces();
    if (p.dog.slidePhase == SlidePhase::top && !dogSlid_) {
        dogSlid_ = true;
        shot("08-dog-on-top");
        swipeLeft(*p.dog.fig.group, {});
        engine_->run(1500);
        shot("09-dog-sliding");
        return true;
    }
    const Kid* kids[] = {&p.boy, &p.girl};
    // The slide for Mip, the swing for Tavo; whoever has still to play first.
    // A child the fingers left on the other one plays there only if that
    // helps: Mip swung for ever while Tavo waited at the top of the slide.
    for (const Kid* kid : kids) {
        const bool slideHelps = !p.slideUsed || !kid->playedAtLeastOnce;
        const bool swingHelps = !p.swingUsed || !kid->playedAtLeastOnce;
        const bool swingFree = !(kid->girl ? p.boy : p.girl).isOnSwing;
        // Standing, to the swing if it helps and is free, else to the slide.
        const bool slide = kid->girl ? !(swingHelps && swingFree) : slideHelps || !(swingHelps && swingFree);
        const bool helps = kid->slidePhase == SlidePhase::top ? slideHelps
                           : kid->isOnSwing                   ? swingHelps
                                                              : slideHelps || swingHelps;
        if (!helps) {
            continue;
        }
        if (kid->slidePhase == SlidePhase::top) {
            shot(kid->girl ? "12-girl-on-top" : "10-boy-on-top");
            swipeLeft(*kid->slideFig, {0, -40});
            engine_->run(2500);
            return true;
        }
        if (kid->slidePhase == SlidePhase::bottom) {
            swipeLeft(*kid->slideFig, {0, -40});  // off the foot, to climb again
            engine_->run(1500);
            return true;
        }
        if (kid->isOnSwing && kid->seatWeld) {
            shot(kid->girl ? "11-girl-on-swing" : "13-boy-on-swing");
            swing(*kid);
            engine_->run(1500);
            return true;
        }
        if (standing(*kid)) {
            const Vec2 spot = slide ? Vec2{690, 240} : Vec2{150, 300};
            if (dragTo(*kid->fig, spot)) {
                engine_->run(2500);
            }
            return true;
        }
    }
    return false;
}

void PlaygroundPlayer::play()
{
    auto* scene = dynamic_cast<PlaygroundScene*>(level());
    if (scene == nullptr) {
        return;
    }
    placeInTurn({
        .due = [&](const std::string& name) { return due(*scene, name); },
        .otherwise = [&] { return playOn(*scene); },
        .waitMs = 300,
        .spot = [&](engine::Object& piece, const std::string& name) { return spotFor(*scene, piece, name); },
        .shots = {{4, "07-sky-done"}},
    });
}

}  // namespace

LevelReport playPlayground(App& app, const LevelPlayOptions& options, bool fromLaunch)
{
    return playWith<PlaygroundPlayer>(app, options, fromLaunch);
}

}  // namespace tam::autoplay
